/*
 * Holds the print choices and hands out pointers straight into its width tables, so callers write
 * widths in place; the report printer is made on first request.
 */
#include "core/PrintSettings.h"

#include "platform/ui/CDialog.h"

#include <QPrinter>

namespace {

bool IsTableSlot(int slot) {
    return slot >= 0 && slot < kTableSlotCount;
}

} // namespace

PrintSettings::PrintSettings() = default;

// Defined here, where QPrinter and CDialog are complete types, as the unique_ptr members need to
// delete them.
PrintSettings::~PrintSettings() = default;

int *PrintSettings::PrintColWidths(int slot) {
    return IsTableSlot(slot) ? m_nPrintColWidths[slot] : nullptr;
}

const int *PrintSettings::PrintColWidths(int slot) const {
    return IsTableSlot(slot) ? m_nPrintColWidths[slot] : nullptr;
}

int *PrintSettings::GridColWidths(int slot) {
    return IsTableSlot(slot) ? m_nGridColWidths[slot] : nullptr;
}

const int *PrintSettings::GridColWidths(int slot) const {
    return IsTableSlot(slot) ? m_nGridColWidths[slot] : nullptr;
}

void PrintSettings::SetPageSetup(std::unique_ptr<CDialog> pageSetup) {
    // Destroys the previous dialog, so pointers from PageSetup() end here.
    m_pPageSetup = std::move(pageSetup);
}

QPrinter &PrintSettings::ReportPrinter() {
    if (!m_pReportPrinter)
        m_pReportPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pReportPrinter;
}
