/*
 * Picks one dependency table with a single click and hands the choice back as a table slot. The
 * base class works with box numbers; OnOK then looks up the chosen name in the application's
 * scheme and rewrites the caller's flags so that the index set is the slot.
 */
#include "setups/CDependencyTableDlg.h"

#include "core/COrdersApp.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>

#include <array>

namespace {

// With firstName 1, box 0 gets tableNames[1] and the last entry stays empty.
std::array<QString, TableChoice::kBoxes> Shifted(const QString *tableNames, int firstName) {
    std::array<QString, TableChoice::kBoxes> names;
    for (int k = 0; k + firstName < TableChoice::kBoxes; ++k)
        names[size_t(k)] = tableNames[k + firstName];
    return names;
}

} // namespace

CDependencyTableDlg::CDependencyTableDlg(QWidget *parent, const QString *tableNames, int *choice,
                                         int firstName)
    : CTableChoiceDlg(parent, QStringLiteral("Select Dependency Table To Update"), 150, 128,
                      Shifted(tableNames, firstName).data(), choice),
      m_nFirstName(firstName) {}

bool CDependencyTableDlg::OnInitDialog() {
    // Set before the base class copies the flags into its boxes, so OK without a click takes the
    // first name.
    m_pChoice[0] = 1;
    return CTableChoiceDlg::OnInitDialog();
}

void CDependencyTableDlg::OnClickTable(int k) {
    CTableChoiceDlg::OnClickTable(k);
    OnOK();
}

void CDependencyTableDlg::OnOK() {
    const int box = TableChoice::Chosen(m_pChoice);
    const int chosen = box < TableChoice::kBoxes ? box : 0;
    // Box numbers and slots share this array, so the box flag must go before the slot flag is set.
    std::fill(m_pChoice, m_pChoice + TableChoice::kBoxes, 0);
    const COrdersApp *app = AfxGetApp();
    const auto slotOf = [app](const QString &name) {
        for (int slot = 0; app && slot < kTableSlotCount; ++slot)
            if (app->Scheme().TableName(slot) == name.trimmed())
                return slot;
        return -1;
    };
    // A name without a slot falls back to the first one; if that has none either, the flags stay 0
    // and the dialog still ends with IDOK.
    int slot = slotOf(m_strNames[chosen]);
    if (slot < 0)
        slot = slotOf(m_strNames[0]);
    if (slot >= 0)
        m_pChoice[slot] = 1;
    EndDialog(IDOK);
}

void CDependencyTableDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawTextAt(&painter, 8, 4, QStringLiteral("Select dependency table to set up with new display"), nullptr,
               RGB(120, 0, 0));
    DrawTextAt(&painter, 8, 16, QStringLiteral("columns."), nullptr, RGB(120, 0, 0));
    PaintNames(painter);
}
