// The application settings in the settings store: read into the application object at start-up, the
// column widths per database whenever a form opens, and written back at a clean close (form sizes and
// widths also at each form resize and confirmed print-width change).
#pragma once

#include <QString>

class COrdersApp;
struct WINDOWPLACEMENT;

class AppSettings {
public:
    // Every value but the per-database widths. True when a complete window placement was read into
    // placement (left untouched otherwise).
    static bool ReadSettings(COrdersApp &app, WINDOWPLACEMENT *placement);
    // The tax rate, invoice and company values, database path, dependency displays and placement.
    // False when any of them was refused.
    static bool WriteSettings(COrdersApp &app, const WINDOWPLACEMENT *placement);
    // Puts what was written on the disk now; when that fails (or written is false) the user is told that
    // the settings were not saved. The earlier settings file stays as it was.
    static bool FlushOrTell(COrdersApp &app, bool written);
    // Both per-database sections of the selected database, for the eight slots.
    static void LoadColumnWidths(COrdersApp &app);
    // "WindowSizes" and both per-database sections, for the eight slots; the widths only when they were
    // read for the selected database.
    static void SaveFormSettings(COrdersApp &app);

    // database + "WidthSel" and database + "PrnWidthSel" for the selected database.
    static QString GridWidthSection(const COrdersApp &app);
    static QString PrintWidthSection(const COrdersApp &app);

    // The tax rate as it is stored and shown: two decimals, and more when the rate has them (7.125 stays
    // 7.125, so a restart never changes the tax of an invoice).
    static QString TaxRateText(double rate);
};
