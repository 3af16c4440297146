// How the forms and reports print: the print order dialog's choices, the column widths per table slot
// (print-list widths in characters, grid widths in pixels), whether a report preview runs, and the
// report side's page setup and printer, made on first use and kept for the run.
#pragma once

#include "core/TableSlotScheme.h"

#include <QString>

#include <memory>
#include <optional>

class CDialog;
class QPrinter;

class PrintSettings {
public:
    PrintSettings();
    ~PrintSettings();
    PrintSettings(const PrintSettings &) = delete;
    PrintSettings &operator=(const PrintSettings &) = delete;

    // A report print preview is running; Page Setup waits for its end.
    bool IsPrinting() const { return m_bPrinting; }
    void SetPrinting(bool printing) { m_bPrinting = printing; }
    // The print order dialog's choices: list layout (else grid) and small fonts.
    bool ListPrintFormat() const { return m_bListPrintFormat; }
    void SetListPrintFormat(bool list) { m_bListPrintFormat = list; }
    bool SmallPrintFonts() const { return m_bSmallPrintFonts; }
    void SetSmallPrintFonts(bool small) { m_bSmallPrintFonts = small; }

    // The slot's row: kPrintWidthCols print-list widths ([0] the "Seq" column) and kGridWidthCols grid
    // widths by field index. Null outside the table slots.
    int *PrintColWidths(int slot);
    const int *PrintColWidths(int slot) const;
    int *GridColWidths(int slot);
    const int *GridColWidths(int slot) const;
    // The database part of the sections the widths were read from; none until they are read.
    const std::optional<QString> &WidthsDatabase() const { return m_strWidthsDatabase; }
    void SetWidthsDatabase(const QString &database) { m_strWidthsDatabase = database; }

    // The table combination each order form prints, one flag a box of the print order dialog.
    int *PrintCombOrdDetails() { return m_nPrintCombOrdDetails; }
    const int *PrintCombOrdDetails() const { return m_nPrintCombOrdDetails; }
    int *PrintCombProducts() { return m_nPrintCombProducts; }
    const int *PrintCombProducts() const { return m_nPrintCombProducts; }
    int *PrintCombOrders() { return m_nPrintCombOrders; }
    const int *PrintCombOrders() const { return m_nPrintCombOrders; }

    // The report side's page setup dialog; null until one is given.
    CDialog *PageSetup() const { return m_pPageSetup.get(); }
    void SetPageSetup(std::unique_ptr<CDialog> pageSetup);
    QPrinter &ReportPrinter();

private:
    bool m_bPrinting = false;
    bool m_bListPrintFormat = true;
    bool m_bSmallPrintFonts = false;
    int m_nPrintColWidths[kTableSlotCount][kPrintWidthCols] = {};
    int m_nGridColWidths[kTableSlotCount][kGridWidthCols] = {};
    std::optional<QString> m_strWidthsDatabase;
    int m_nPrintCombOrdDetails[kTableSlotCount] = {1};
    int m_nPrintCombProducts[kTableSlotCount] = {1};
    int m_nPrintCombOrders[kTableSlotCount] = {0, 1};
    std::unique_ptr<CDialog> m_pPageSetup;
    std::unique_ptr<QPrinter> m_pReportPrinter;
};
