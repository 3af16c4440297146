/*
 * Edits the search values of a SearchSortBlock in place. OnInitDialog turns stored dates into
 * display text inside the block and fills the boxes; each edit then goes from the box through
 * m_strValues to the block, where the rules check the field the user has left. StoreValues is the
 * way back to stored form, reached from OK, Cancel or, failing both, the destructor.
 * m_bDisplayForm records which of the two forms the block is in.
 */
#include "toolkit/CSearchOptionsDlg.h"

#include "platform/os/WindowHelp.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/DateFormats.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/SearchSortDlgLayout.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

QPushButton *AddButton(QWidget *dialog, const QString &text, int x, int id) {
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(MapDialogRect(QRect(x, 278, 40, 14)));
    DialogTextFit::WidenToText(button);
    return button;
}

std::array<QLineEdit *, SearchSortBlock::kColumns> AddValueEdits(QWidget *dialog) {
    std::array<QLineEdit *, SearchSortBlock::kColumns> edits;
    for (int col = 0; col < SearchSortBlock::kColumns; ++col) {
        auto *edit = new QLineEdit(dialog);
        edit->setObjectName(QString::number(CSearchOptionsDlg::kFirstEditId + col));
        edit->setMaxLength(100);
        // Two boxes share a row, even columns on the left: column 5 gets x 110 and y 22 + 26 * 2 =
        // 74, in dialog units.
        edit->setGeometry(MapDialogRect(QRect(col % 2 == 0 ? 7 : 110, 22 + 26 * (col / 2), 96, 14)));
        edits[col] = edit;
    }
    return edits;
}

} // namespace

CSearchOptionsDlg::CSearchOptionsDlg(QWidget *parent, SearchSortBlock *block, const QString &title,
                                     bool excludeLast)
    : CDialog(parent), m_bExcludeLast(excludeLast), m_strTitle(title), m_pBlock(block),
      m_rules(GridFormats::ForDateOrder(GetDateFormatString())), m_editValues(AddValueEdits(this)),
      m_btnOK(AddButton(this, QStringLiteral("OK"), 42, IDOK)),
      m_btnCancel(AddButton(this, QStringLiteral("Cancel"), 87, IDCANCEL)),
      m_btnResetAll(AddButton(this, QStringLiteral("Reset All"), 132, kResetAllId)) {
    InitFormats();
    const QSize createSize = MapDialogRect(QRect(0, 0, 213, 300)).size();
    m_nCreateWidth = createSize.width();
    m_nCreateHeight = createSize.height();
    resize(createSize);
    m_btnOK->setDefault(true);
    // Only the user's typing counts: refilling the edits goes through setText and is not seen here.
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        connect(m_editValues[col], &QLineEdit::textEdited, this, [this, col] { OnValueChange(col); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_btnResetAll, &QPushButton::clicked, this, [this] { OnResetAll(); });
    const QFont noteFont = StockVariableFont();
    DialogTextFit::AddStaticText(
        this, QStringLiteral("Note : See General Help for explanation to do Range Searches !!"), QPoint(9, 5),
        kNoteColour, &noteFont);
    DialogTextFit::GrowToChildren(this);
    // OnInitDialog hands this width to FitDialogToRows, so it has to be the one the children may
    // have widened.
    m_nCreateWidth = width();
    // F1 opens the General Help at its range searches, where the note sends the user.
    SetWindowHelp(this, {QStringLiteral("index"), QStringLiteral("search")});
}

// The dialog does not own the block but may still write to it here, so the block must outlive the
// dialog. If OnInitDialog never ran, m_bDisplayForm is false and the block is left alone.
CSearchOptionsDlg::~CSearchOptionsDlg() {
    // A run that ended without OK or Cancel still leaves the block as its owner reads it.
    if (m_bDisplayForm)
        StoreValues();
}

void CSearchOptionsDlg::InitFormats() {
    const GridFormats &formats = m_rules.Formats();
    m_strDateFormat = formats.m_strDateFormat;
    m_strTimeFormat = formats.m_strTimeFormat;
    m_strDateTimeFormat = formats.m_strDateTimeFormat;
    m_strLatLongFormat = formats.m_strLatLongFormat;
}

SearchColumn CSearchOptionsDlg::Column(int col) const {
    return {m_pBlock->names[col], m_pBlock->types[col], m_pBlock->sizes[col]};
}

QLineEdit *CSearchOptionsDlg::GetValueEdit(int col) const {
    return col >= 0 && col < SearchSortBlock::kColumns ? m_editValues[col] : nullptr;
}

void CSearchOptionsDlg::ConvertDateValue(int col, QString &value, bool toDisplay) const {
    value = m_rules.ConvertDateValue(Column(col), value, toDisplay);
}

bool CSearchOptionsDlg::ValidateValue(int col) {
    // The rules see the block's value, not the box's text, so a caller must bring the block up to
    // date first.
    const std::optional<UserMessage> message = m_rules.Validate(Column(col), m_pBlock->values[col]);
    if (!message)
        return true;
    message->Show(this);
    return false;
}

bool CSearchOptionsDlg::OnInitDialog() {
    setWindowTitle(m_strTitle.isEmpty() ? QStringLiteral("Search Options") : m_strTitle);
    m_nColumns = 0;
    // Copied before any date is converted, so that StoreValues can put these back without a
    // conversion.
    m_openedValues = m_pBlock->values;
    for (int col = 0; col < SearchSortBlock::kColumns; ++col) {
        // The name decides here, not m_nColumns: a last column left out by m_bExcludeLast is
        // converted too, and StoreValues converts it back by the same test.
        if (m_pBlock->names[col].isEmpty())
            continue;
        ConvertDateValue(col, m_pBlock->values[col], true);
        ++m_nColumns;
    }
    m_bDisplayForm = true;
    // With 6 named columns and m_bExcludeLast set, m_nColumns becomes 5, and ValidateShown checks
    // columns 0 to 4.
    if (m_bExcludeLast && m_nColumns > 0)
        --m_nColumns;
    m_strValues = m_pBlock->values;
    const int cut = HideUnusedRows(AsColumnControls(m_editValues), m_nColumns, m_nRowStep);
    FitDialogToRows(*this, QSize(m_nCreateWidth, m_nCreateHeight), cut, QPoint(345, 96),
                    {m_btnOK, m_btnCancel, m_btnResetAll}, {65, 132, 199});
    FillEdits();
    return true;
}

void CSearchOptionsDlg::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    DrawColumnLabels(painter, *m_pBlock, m_nColumns, 23, m_nRowStep, 12, 167, QStringLiteral(" :"));
}

void CSearchOptionsDlg::ReadEdits() {
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        m_strValues[col] = m_editValues[col]->text();
}

void CSearchOptionsDlg::FillEdits() {
    for (int col = 0; col < SearchSortBlock::kColumns; ++col)
        m_editValues[col]->setText(m_strValues[col]);
}

// Column k is being typed in; m_nLastField is the one typed in before it, or -1 at the start.
// Typing on in the same field validates nothing; the first key in another field validates the one
// left. If column 2 is invalid and "7" is typed into an empty column 4, column 4 goes back to
// empty, the focus returns to column 2 and m_nLastField stays 2.
void CSearchOptionsDlg::OnValueChange(int k) {
    // All boxes are read, because FillEdits below may rewrite all of them from m_strValues.
    ReadEdits();
    m_pBlock->values[k] = m_strValues[k];
    if (m_nLastField == -1 || m_nLastField == k || ValidateValue(m_nLastField)) {
        m_nLastField = k;
        return;
    }
    // The field left behind is still invalid: the key just typed elsewhere is taken back.
    m_strValues[k].chop(1);
    m_pBlock->values[k] = m_strValues[k];
    FillEdits();
    m_editValues[m_nLastField]->setFocus();
}

// Block and m_strValues are cleared directly, since emptying the boxes does not run OnValueChange
// and would leave the old values in the block.
void CSearchOptionsDlg::OnResetAll() {
    for (int col = 0; col < SearchSortBlock::kColumns; ++col) {
        m_pBlock->values[col].clear();
        m_strValues[col].clear();
    }
    FillEdits();
    m_editValues[0]->setFocus();
}

// Stops at the first refused column, so the user gets one message at a time, with the focus on the
// box it concerns.
bool CSearchOptionsDlg::ValidateShown() {
    for (int col = 0; col < m_nColumns; ++col) {
        if (!ValidateValue(col)) {
            m_editValues[col]->setFocus();
            return false;
        }
    }
    return true;
}

void CSearchOptionsDlg::StoreValues() {
    for (int col = 0; col < SearchSortBlock::kColumns; ++col) {
        if (m_pBlock->names[col].isEmpty())
            continue;
        QString &value = m_pBlock->values[col];
        // Only a value the rules take is kept, so that no later re-query runs on a refused one.
        if (m_rules.Validate(Column(col), value)) {
            value = m_openedValues[col];
            continue;
        }
        value = value.trimmed();
        ConvertDateValue(col, value, false);
    }
    // Keeps the destructor from converting values that are already back in stored form.
    m_bDisplayForm = false;
}

void CSearchOptionsDlg::OnOK() {
    if (!ValidateShown())
        return;
    // Any answer but Yes keeps the dialog running on display text, so StoreValues has to wait
    // until after the question.
    if (MessageBox(this, QStringLiteral("OK to continue ?"), QStringLiteral("Final Check "), MB_YESNO) !=
        IDYES) {
        m_editValues[m_nLastField == -1 ? 0 : m_nLastField]->setFocus();
        return;
    }
    StoreValues();
    EndDialog(IDOK);
}

// Cancel, Esc and the close box leave whatever the boxes hold; a refused value keeps what it had.
void CSearchOptionsDlg::OnCancel() {
    StoreValues();
    EndDialog(IDCANCEL);
}
