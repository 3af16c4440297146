/*
 * Moves settings between the profile store and the objects held by the application, as text lists,
 * strings and integers. Tables pair the invoice and dependency entries with their defaults, and
 * one loop reads each table while another writes it, so both directions use the same names. Values
 * that do not depend on the database are read first; column widths follow once a database is
 * selected, since their section names derive from it. Loading widths also records which database
 * they belong to, and saving checks that record. Writing and flushing are separate steps: the
 * result of WriteSettings is meant to be handed to FlushOrTell.
 */
#include "core/AppSettings.h"

#include "core/COrdersApp.h"
#include "core/DatabasePaths.h"
#include "core/NumberList.h"
#include "core/WindowPlacement.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/Amount.h"

#include <QLocale>

#include <cmath>

namespace {

// Section names as they stand in the store. Changing one cuts off the values already saved under
// it, and the defaults come back.
const QString kValueAddedTax = QStringLiteral("ValueAddedTax");
const QString kInvoice = QStringLiteral("InvoiceDocSettings");
const QString kDatabasePath = QStringLiteral("DataBasePathName");
const QString kWindowSizes = QStringLiteral("WindowSizes");
const QString kDependencies = QStringLiteral("DependencyTblColSel");
const QString kSettings = QStringLiteral("Settings");
// Entries 0 to 19 of each grid-width row are kept; the rest of the row is never stored.
constexpr int kStoredGridWidths = 20;

// One row per table slot, in slot order, each with the 20 numbers that kStoredGridWidths covers.
// Reordering the slots means reordering these rows.
const char *const kGridWidthDefaults[kAppTableCount] = {
    "40,130,110,110,180,80,50,65,80,90,90,120,0,0,0,0,0,0,0,0",
    "50,130,110,110,170,80,50,65,80,90,90,120,0,0,0,0,0,0,0,0",
    "220,330,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "50,110,110,40,80,80,170,80,50,80,65,90,50,0,0,110,0,0,0,0",
    "50,40,60,170,170,70,70,70,0,0,0,0,0,0,0,0,0,0,0,0",
    "40,140,40,140,70,85,50,66,70,70,70,0,0,0,0,0,0,0,0,0",
    "40,50,170,120,70,70,70,90,50,90,140,70,70,80,65,0,0,0,0,0",
    "330,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
};

// Indexed by slot like the grid defaults, but read and written over kPrintWidthCols entries.
const char *const kPrintWidthDefaults[kAppTableCount] = {
    "4,6,15,12,15,16,11,7,6,9,12,12,17,7,7,7,7,7,7,7,7",
    "3,6,15,12,15,16,11,7,6,9,12,12,15,7,7,7,7,7,7,7,7",
    "4,15,40,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7",
    "4,12,19,15,5,10,10,22,10,10,6,10,12,5,7,28,10,7,7,7,7",
    "4,7,6,7,18,15,10,9,9,7,7,7,7,7,7,7,7,7,7,7,7",
    "4,11,10,7,10,11,10,10,4,10,8,7,9,11,10,7,7,7,7,7,7",
    "4,7,6,14,12,12,12,12,12,10,14,20,10,10,10,10,7,7,7,7,7",
    "4,20,15,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7",
};

// The row selects the column array in the scheme, so the order of the table below need not follow
// the row constants.
struct DependencyValue {
    int row;
    const char *name;
    const char *defaultList;
};

// In the order they are read and written.
const DependencyValue kDependencyValues[kDependencyRows] = {
    {DEP_SUPPLIERS, "SupplDependncySel", "1,1,1,1,0,0,1,1,1,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_CUSTOMERS, "CustomerDependncySel", "1,1,1,1,0,1,0,0,0,1,1,0,0,0,0,0,0,0,0,0"},
    {DEP_CUSTOMER_INVOICE, "CustomerInvDependncySel", "1,1,0,0,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_CATEGORIES, "CatgryDependncySel", "1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_EMPLOYEES, "EmployDependncySel", "1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_PRODUCTS, "ProductsDependncySel", "1,1,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_SHIPPERS, "ShipperDependncySel", "1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    {DEP_ORDERS, "OrdersDependncySel", "1,1,1,1,1,1,1,0,0,0,0,0,0,0,1,0,0,0,0,0"},
};

// Pairs an entry name with the getter and setter of one invoice value. The read loop calls set and
// the write loop get, so a new text value needs just one more line in the table.
struct InvoiceValue {
    const char *name;
    const QString &(InvoiceSettings::*get)() const;
    void (InvoiceSettings::*set)(const QString &);
    const char *defaultValue;
};

const InvoiceValue kInvoiceValues[] = {
    {"CmpnyLogoPath", &InvoiceSettings::LogoPath, &InvoiceSettings::SetLogoPath, ""},
    {"CmpnyTaxNumb", &InvoiceSettings::CompanyTaxNo, &InvoiceSettings::SetCompanyTaxNo, "VAT 4120 1234 56"},
    {"InvoiceTitle", &InvoiceSettings::InvoiceTitle, &InvoiceSettings::SetInvoiceTitle, "VAT"},
    {"CmpnyName", &InvoiceSettings::CompanyName, &InvoiceSettings::SetCompanyName, "Zarvo Trading Ltd"},
    {"CmpnyAddress", &InvoiceSettings::CompanyAddress, &InvoiceSettings::SetCompanyAddress,
     "12 Harbour Road\r\nPort Elsby\r\n8001"},
    {"CmpnyPhone", &InvoiceSettings::CompanyPhone, &InvoiceSettings::SetCompanyPhone, "+27 21 555 0142"},
    {"CmpnyFax", &InvoiceSettings::CompanyFax, &InvoiceSettings::SetCompanyFax, "+27 21 555 0143"},
    {"CmpnyEMail", &InvoiceSettings::CompanyEMail, &InvoiceSettings::SetCompanyEMail,
     "orders@zarvo.example.com"},
    {"InvoiceClause", &InvoiceSettings::InvoiceClause, &InvoiceSettings::SetInvoiceClause,
     "Payments strictly 30 days cash. All\r\noverdue amounts will be calculated\r\nat 3% interest per month. "
     "Unpaid\r\naccounts older than 90 days\r\nwill be handed over."},
};

// Entry names are the slot's prefix followed by a fixed ending, so the slots can share one section
// without overwriting each other as long as their prefixes differ.
QString Name(const char *prefix, const char *name) {
    return QLatin1String(prefix) + QLatin1String(name);
}

// A list value parsed over the entries it names; a malformed list keeps the entries after its first bad
// number as they were.
void ReadList(const ProfileStore &store, const QString &section, const QString &entry,
              const char *defaultList, int *values, int count) {
    // Writes straight into the caller's array, which must have room for count numbers.
    NumberList::Parse(store.GetProfileString(section, entry, QLatin1String(defaultList)), values, count);
}

} // namespace

// Built anew from the session's current title suffix on each call, so the answer changes as soon
// as another database is selected. The same holds for the print section.
QString AppSettings::GridWidthSection(const COrdersApp &app) {
    return DatabasePaths::SectionBase(app.Session().TitleSuffix()) + QStringLiteral("WidthSel");
}

QString AppSettings::PrintWidthSection(const COrdersApp &app) {
    return DatabasePaths::SectionBase(app.Session().TitleSuffix()) + QStringLiteral("PrnWidthSel");
}

QString AppSettings::TaxRateText(double rate) {
    // NaN equals nothing, itself included, so it would fail the comparison below and be stored as
    // a word instead of a number.
    if (!std::isfinite(rate))
        return QStringLiteral("0.00");
    const QString twoDecimals = QString::number(rate, 'f', 2);
    // The exact comparison is intended: it asks whether two decimals lose anything. 14 gives
    // "14.00", which reads back as 14 and is kept; 7.125 does not survive two decimals, so the
    // shortest text that reads back as the same double is used.
    return twoDecimals.toDouble() == rate ? twoDecimals
                                          : QString::number(rate, 'g', QLocale::FloatingPointShortest);
}

// The result speaks of the window placement alone; the other values have been set in the
// application by then, from the store or from their defaults.
bool AppSettings::ReadSettings(COrdersApp &app, WINDOWPLACEMENT *placement) {
    ProfileStore &store = app.Profile();
    InvoiceSettings &invoicing = app.Invoicing();
    invoicing.SetTaxRate(ParseAmount(
        store.GetProfileString(kValueAddedTax, QStringLiteral("VATSelected"), QStringLiteral("14.0"))));
    invoicing.SetTitleColour(NumberList::Atoi(
        store.GetProfileString(kInvoice, QStringLiteral("TitleColours"), QStringLiteral("11"))));
    for (const InvoiceValue &value : kInvoiceValues)
        (invoicing.*value.set)(store.GetProfileString(kInvoice, QLatin1String(value.name),
                                                      QString::fromUtf8(value.defaultValue)));
    app.Session().SetDbPath(
        store.GetProfileString(kDatabasePath, QStringLiteral("SelectedDBPath"), QStringLiteral("igwj")));
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        const TableSlotInfo &info = SlotInfo(slot);
        // Works on a copy of the slot and puts it back whole, so the fields not read here keep
        // their values.
        TableSlot tableSlot = app.Scheme().Slot(slot);
        tableSlot.nFormWidth =
            store.GetProfileInt(kWindowSizes, Name(info.registryPrefix, "FormWdth"), info.defaultFormWidth);
        tableSlot.nFormHeight =
            store.GetProfileInt(kWindowSizes, Name(info.registryPrefix, "FormHght"), info.defaultFormHeight);
        tableSlot.nRowOffset = store.GetProfileInt(kWindowSizes, Name(info.registryPrefix, "FormRow"), 0);
        app.Scheme().SetSlot(slot, tableSlot);
    }
    // The numbers land directly in the scheme's own rows, so there is nothing to set afterwards.
    for (const DependencyValue &value : kDependencyValues)
        ReadList(store, kDependencies, QLatin1String(value.name), value.defaultList,
                 app.Scheme().DependencyCols(value.row), kDependencyCols);
    const QString stored = store.GetProfileString(kSettings, QStringLiteral("FrameWndPos"));
    // Parsed into a local first: a text that breaks off half way must not leave the caller's
    // placement partly changed.
    WINDOWPLACEMENT read;
    if (stored.isEmpty() || !read.Parse(stored))
        return false;
    *placement = read;
    return true;
}

// Needs a placement that is not null, as it is formatted without a check. Form sizes and column
// widths are left to SaveFormSettings, and nothing is flushed here.
bool AppSettings::WriteSettings(COrdersApp &app, const WINDOWPLACEMENT *placement) {
    ProfileStore &store = app.Profile();
    bool written = true;
    const auto write = [&](const QString &section, const QString &entry, const QString &value) {
        // The store is called before the old result is looked at. With the operands swapped, one
        // refused value would keep all later ones from being written.
        written = store.WriteProfileString(section, entry, value) && written;
    };
    const InvoiceSettings &invoicing = app.Invoicing();
    // Stored through TaxRateText, not with fixed decimals, so that the next start reads the same
    // rate.
    write(kValueAddedTax, QStringLiteral("VATSelected"), TaxRateText(invoicing.TaxRate()));
    write(kInvoice, QStringLiteral("TitleColours"), QString::number(invoicing.TitleColour()));
    for (const InvoiceValue &value : kInvoiceValues)
        write(kInvoice, QLatin1String(value.name), (invoicing.*value.get)());
    write(kDatabasePath, QStringLiteral("SelectedDBPath"), app.Session().DbPath());
    for (const DependencyValue &value : kDependencyValues)
        write(kDependencies, QLatin1String(value.name),
              NumberList::Format(app.Scheme().DependencyCols(value.row), kDependencyCols));
    write(kSettings, QStringLiteral("FrameWndPos"), placement->Format());
    return written;
}

bool AppSettings::FlushOrTell(COrdersApp &app, bool written) {
    // The flush comes first in the condition so that it is tried even when a value was refused:
    // the accepted ones still get their chance to reach the disk. The message appears if either
    // step failed.
    if (app.Profile().Flush() && written)
        return true;
    AfxMessageBox(QStringLiteral("The settings (window and form sizes, column widths, invoice and company "
                                 "details) could not be saved in \"%1\". The disk may be full or the file "
                                 "read-only. The settings saved before are kept.")
                      .arg(app.Profile().GetProfilePath()),
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void AppSettings::LoadColumnWidths(COrdersApp &app) {
    // Marks the widths as belonging to this database. SaveFormSettings compares this mark before
    // it writes them, so it has to change together with the arrays filled below.
    app.Printing().SetWidthsDatabase(DatabasePaths::SectionBase(app.Session().TitleSuffix()));
    const QString gridSection = GridWidthSection(app);
    const QString printSection = PrintWidthSection(app);
    // Sets at most the first 20 entries of each grid row; any beyond them keep what they held.
    for (int slot = 0; slot < kAppTableCount; ++slot)
        ReadList(app.Profile(), gridSection, Name(SlotInfo(slot).registryPrefix, "TableColWidths"),
                 kGridWidthDefaults[slot], app.Printing().GridColWidths(slot), kStoredGridWidths);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        ReadList(app.Profile(), printSection, Name(SlotInfo(slot).registryPrefix, "PrtColWidthSel"),
                 kPrintWidthDefaults[slot], app.Printing().PrintColWidths(slot), kPrintWidthCols);
}

// Form sizes do not depend on the database and are written in every case; the widths have a
// condition of their own. Flushing is left to the caller.
void AppSettings::SaveFormSettings(COrdersApp &app) {
    ProfileStore &store = app.Profile();
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        const char *prefix = SlotInfo(slot).registryPrefix;
        const TableSlot &tableSlot = app.Scheme().Slot(slot);
        store.WriteProfileInt(kWindowSizes, Name(prefix, "FormWdth"), tableSlot.nFormWidth);
        store.WriteProfileInt(kWindowSizes, Name(prefix, "FormHght"), tableSlot.nFormHeight);
        store.WriteProfileInt(kWindowSizes, Name(prefix, "FormRow"), tableSlot.nRowOffset);
    }
    // Widths never read, or read for another database, would overwrite the stored ones.
    if (app.Printing().WidthsDatabase() != DatabasePaths::SectionBase(app.Session().TitleSuffix()))
        return;
    // Past the check, the loaded widths and these section names rest on the same section base.
    const QString gridSection = GridWidthSection(app);
    const QString printSection = PrintWidthSection(app);
    for (int slot = 0; slot < kAppTableCount; ++slot)
        store.WriteProfileString(gridSection, Name(SlotInfo(slot).registryPrefix, "TableColWidths"),
                                 NumberList::Format(app.Printing().GridColWidths(slot), kStoredGridWidths));
    for (int slot = 0; slot < kAppTableCount; ++slot)
        store.WriteProfileString(printSection, Name(SlotInfo(slot).registryPrefix, "PrtColWidthSel"),
                                 NumberList::Format(app.Printing().PrintColWidths(slot), kPrintWidthCols));
}
