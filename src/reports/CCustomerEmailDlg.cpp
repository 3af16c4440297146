/*
 * Lets the user type or pick a mail recipient and stores it in the application's invoicing data.
 * The constructor does the heavy work in a fixed order: boxes, table search, recordset, grid,
 * labels. The dialog opens with the grid hidden; Select Address enlarges it and shows the grid,
 * whose notifications copy the current row into the boxes. OK checks the address and writes the
 * three values back. Without a recordset there is no grid, and the boxes serve for typing only.
 */
#include "reports/CCustomerEmailDlg.h"

#include "core/COrdersApp.h"
#include "core/TableRoleScan.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoFieldInfo.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "reports/MailRecipient.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

const QPoint kGridPosition(19, 105);
const QPoint kScreenPosition(238, 123);
// Pixels taken off the built width while the grid is hidden; OnSelectAddress gives them back and
// also places the buttons by this value.
constexpr int kWidthCut = 107;
constexpr int kGridColumnWidth = 120;
constexpr int kLabelX = 35;
// Room between the widest label and the boxes beside it.
constexpr int kLabelGap = 4;
const COLORREF kMissingText = RGB(128, 128, 128);
const COLORREF kMissingField = RGB(192, 192, 192);

// A negative field, meaning no such column, gives an empty text, and so does a cell that reads
// "NULL", so that word never lands in a box.
QString CellText(CRecordGrid &grid, int field) {
    if (field < 0)
        return QString();
    const QString text = grid.GetFieldValueText(field, true, true).trimmed();
    return text == QLatin1String("NULL") ? QString() : text;
}

void GreyOut(QLineEdit *edit) {
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    // Text and background get the same grey, so a value in the box is still there but cannot be
    // seen.
    palette.setColor(QPalette::Base, ToQColor(kMissingField));
    palette.setColor(QPalette::Text, ToQColor(kMissingField));
    edit->setPalette(palette);
}

} // namespace

CCustomerEmailDlg::CCustomerEmailDlg(QWidget *pParent) : CDialog(pParent) {
    setWindowTitle(QStringLiteral("Select Customers e-mail Address"));
    setFixedSize(DialogUnitsToPixelsX(305), DialogUnitsToPixelsY(87));
    m_pNameEdit = AddEdit("Name", QRect(63, 7, 136, 13), &m_strName);
    m_pAddressEdit = AddEdit("Address", QRect(63, 26, 136, 13), &m_strAddress);
    m_pContactEdit = AddEdit("Contact", QRect(63, 44, 136, 14), &m_strContact);
    m_pSelect = new QPushButton(QStringLiteral("Select Address"), this);
    m_pSelect->setObjectName(QStringLiteral("SelectAddress"));
    m_pSelect->setGeometry(MapDialogRect(QRect(30, 65, 50, 14)));
    connect(m_pSelect, &QPushButton::clicked, this, [this] { OnSelectAddress(); });
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    m_pOK->setObjectName(QStringLiteral("IDOK"));
    m_pOK->setDefault(true);
    m_pOK->setGeometry(MapDialogRect(QRect(91, 65, 50, 14)));
    connect(m_pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("IDCANCEL"));
    m_pCancel->setGeometry(MapDialogRect(QRect(146, 65, 50, 14)));
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    if (COrdersApp *app = AfxGetApp())
        m_pDatabase = app->Session().Database();
    // Both steps come before the grid and the labels: the grid needs the open recordset, and the
    // labels need the column names found with it.
    if (FindCustomersTable())
        OpenCustomersRecordset();
    CreateGrid();
    AddLabels();
    // The button's label in the installed font; OK and Cancel keep their gaps after it.
    DialogTextFit::FitRow({m_pSelect, m_pOK, m_pCancel});
    // The built size is the base for both later layouts: OnInitDialog narrows it, and
    // OnSelectAddress starts from it again and adds the grid's height.
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

CCustomerEmailDlg::~CCustomerEmailDlg() {
    DestroyWindow();
}

QLineEdit *CCustomerEmailDlg::AddEdit(const char *name, const QRect &units, QString *member) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(MapDialogRect(units));
    // The member drops the blanks around what was typed; the box keeps them.
    connect(edit, &QLineEdit::textEdited, this, [this, member] {
        UpdateData(true);
        *member = member->trimmed();
    });
    return edit;
}

// Each box's label is the chosen column's name, grey when the table has no such column. The boxes move
// right as far as the widest label needs, all three together so that they stay aligned.
void CCustomerEmailDlg::AddLabels() {
    const QFont font = StockVariableFont();
    // Without a recordset every column name is empty, yet the labels stay black because the boxes
    // can still be typed in; grey is kept for a table that was read and lacks the column.
    const bool hasSet = m_pSet != nullptr;
    const auto add = [&](int y, const QString &field, const char *fallback) {
        const bool missing = field.isEmpty();
        return DialogTextFit::AddStaticText(
            this, missing ? QLatin1String(fallback) : field + QStringLiteral(" : "), QPoint(kLabelX, y),
            missing && hasSet ? kMissingText : RGB(0, 0, 0), &font);
    };
    int labelsRight = 0;
    for (const QLabel *label :
         {add(18, m_Columns.m_strNameField, "Name : "), add(48, m_Columns.m_strMailField, "Address : "),
          add(78, m_Columns.m_strContactField, "Contact : ")})
        labelsRight = std::max(labelsRight, label->geometry().right() + 1);
    // With the labels ending at 110 and the boxes at 100, the shift is 110 + 4 - 100 = 14; when
    // the labels already fit, it is 0 and nothing moves.
    const int shift = std::max(0, labelsRight + kLabelGap - m_pNameEdit->x());
    for (QLineEdit *edit : {m_pNameEdit, m_pAddressEdit, m_pContactEdit})
        edit->move(edit->x() + shift, edit->y());
}

bool CCustomerEmailDlg::IsDatabaseReady() const {
    return COrdersApp::IsDatabaseUsable(m_pDatabase);
}

bool CCustomerEmailDlg::FindCustomersTable() {
    COrdersApp *app = AfxGetApp();
    if (!app || !m_pDatabase || !IsDatabaseReady())
        return false;
    TableScheme &scheme = app->Scheme();
    // The scan calls back with a slot and a table name; only the customers slot is taken, and the
    // scheme is written only when the name differs.
    const bool withinLimit =
        TableRoleScan::RunAndReport(*m_pDatabase, this, [&scheme](int slot, const QString &table) {
            if (slot == SLOT_CUSTOMERS && scheme.TableName(SLOT_CUSTOMERS) != table)
                scheme.SetTableName(SLOT_CUSTOMERS, table);
        });
    const QString &slotName = scheme.TableName(SLOT_CUSTOMERS);
    // A scan that reports false counts as no table, even if the slot already holds a name.
    if (!withinLimit || slotName.isEmpty())
        return false;
    m_strTable = QLatin1Char(' ') + slotName + QLatin1Char(' ');
    return true;
}

void CCustomerEmailDlg::OpenCustomersRecordset() {
    if (!IsDatabaseReady())
        return;
    try {
        m_pSet = std::make_unique<CDaoRecordset>(m_pDatabase);
        // The recordset is opened twice. The first pass selects everything just to collect the
        // source field names; the second selects only the columns that were recognised, so field
        // positions in the grid differ from those in the table.
        m_pSet->Open(dbOpenDynaset,
                     CriteriaBuilder::BuildSql(QStringLiteral("SELECT * "), m_strTable, QString(), false));
        QStringList names;
        for (int i = 0; i < m_pSet->GetFieldCount(); ++i) {
            CDaoFieldInfo info;
            m_pSet->GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
            names << info.m_strSourceField;
        }
        m_Columns = CustomerEmailColumns::Find(names);
        const QString select = m_Columns.SelectText(m_strTable);
        // The same object is opened again below, so the first query has to be closed before that.
        m_pSet->Close();
        // No usable column is treated like no table: without the recordset there is no grid, and
        // the boxes stay open for typing.
        if (select.isEmpty()) {
            m_pSet.reset();
            return;
        }
        m_pSet->Open(dbOpenDynaset, select);
        m_nFieldCount = m_pSet->GetFieldCount();
    } catch (const CDaoException &error) {
        AfxMessageBox(error.GetDescription(), MB_OK);
        // Whatever step failed, the dialog ends up with no recordset and cleared columns, which
        // the later methods take as the typing-only state.
        if (m_pSet && m_pSet->IsOpen())
            CloseRecordset(m_pSet.get());
        m_pSet.reset();
        m_Columns = CustomerEmailColumns();
    }
}

void CCustomerEmailDlg::CreateGrid() {
    if (!m_pSet)
        return;
    std::fill(std::begin(m_GridSettings), std::end(m_GridSettings), 0);
    m_GridSettings[0] = -1;
    for (int field = 0; field < GridGeometry::kMaxFields; ++field) {
        // Only fields the reduced query returns are linked: with three of them, entries 0 to 2 get
        // 1 and the rest 0. Widths are filled in for every entry.
        m_GridSettings[GridSettings::kLinked + field] = field < m_nFieldCount ? 1 : 0;
        m_GridSettings[GridSettings::kWidth + field] = kGridColumnWidth;
    }
    // The grid receives a bare pointer to the recordset, so it must be destroyed before m_pSet is;
    // DestroyWindow keeps to that order.
    m_pGrid = std::make_unique<CRecordGrid>(this, kGridId, kGridPosition.x(), kGridPosition.y(), m_pSet.get(),
                                            kGridRows, m_GridSettings, 0, -1, nullptr, false,
                                            kGridColumnWidth, 5, 0);
    m_nGridExtraWidth = m_pGrid->width() + 7;
    m_nGridExtraHeight = m_pGrid->height() + 18;
}

LRESULT CCustomerEmailDlg::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    // The id check keeps notifications of other grids from overwriting the boxes.
    if (message == WM_GRID_EDITNOTIFY && wParam == kGridId)
        FillFromCurrentRow();
    return 0;
}

bool CCustomerEmailDlg::DoDataExchange(bool saveAndValidate) {
    if (saveAndValidate) {
        m_strName = m_pNameEdit->text();
        m_strAddress = m_pAddressEdit->text();
        m_strContact = m_pContactEdit->text();
    } else {
        m_pNameEdit->setText(m_strName);
        m_pAddressEdit->setText(m_strAddress);
        m_pContactEdit->setText(m_strContact);
    }
    return true;
}

void CCustomerEmailDlg::ShowMissingColumns() {
    // Without a Customers recordset there is nothing to pick from; the fields stay for typing.
    m_pSelect->setEnabled(m_pSet != nullptr);
    if (!m_pSet)
        return;
    if (m_Columns.m_nNameCol < 0)
        GreyOut(m_pNameEdit);
    if (m_Columns.m_nMailCol < 0)
        GreyOut(m_pAddressEdit);
    if (m_Columns.m_nContactCol < 0)
        GreyOut(m_pContactEdit);
}

bool CCustomerEmailDlg::OnInitDialog() {
    // Starts from the values last stored with the invoicing data; they reach the boxes only at
    // UpdateData(false) below.
    if (const COrdersApp *app = AfxGetApp()) {
        m_strAddress = app->Invoicing().MailAddress();
        m_strName = app->Invoicing().MailAttachFor();
        m_strContact = app->Invoicing().MailAttention();
    }
    if (m_pGrid)
        m_pGrid->hide();
    ShowMissingColumns();
    // The narrow width is set first, then grown if a child would be cut off.
    setFixedSize(m_nCreateWidth - kWidthCut, m_nCreateHeight);
    DialogTextFit::GrowToChildren(this);
    move(kScreenPosition);
    UpdateData(false);
    return true;
}

void CCustomerEmailDlg::OnSelectAddress() {
    // This goes one way only: the button hides itself, and nothing in the dialog folds the grid
    // away again.
    if (!m_pGrid)
        return;
    setFixedSize(m_nCreateWidth, m_nCreateHeight + m_nGridExtraHeight);
    move(kScreenPosition);
    m_pGrid->show();
    m_pSelect->hide();
    const QSize buttonSize = m_pOK->size();
    // Has to be read after the resize above, since the buttons are placed 38 pixels from the new
    // bottom edge.
    const int buttonY = height() - 38;
    m_pOK->setGeometry(kWidthCut + 50, buttonY, buttonSize.width(), buttonSize.height());
    m_pCancel->setGeometry(width() - kWidthCut - 112, buttonY, buttonSize.width(), buttonSize.height());
    DialogTextFit::GrowToChildren(this);
}

void CCustomerEmailDlg::FillFromCurrentRow() {
    if (!m_pGrid)
        return;
    // A column the table lacks leaves its member alone, so that value survives the choice of a
    // row. A column that exists but is empty in this row clears its value.
    if (m_Columns.m_nNameCol >= 0)
        m_strName = CellText(*m_pGrid, m_Columns.GridFieldOfName());
    if (m_Columns.m_nMailCol >= 0)
        m_strAddress = CellText(*m_pGrid, m_Columns.GridFieldOfMail());
    if (m_Columns.m_nContactCol >= 0)
        m_strContact = CellText(*m_pGrid, m_Columns.GridFieldOfContact());
    UpdateData(false);
}

void CCustomerEmailDlg::OnOK() {
    // Reads the boxes afresh, since they may hold blanks that the members dropped while typing.
    UpdateData(true);
    m_strName = m_strName.trimmed();
    m_strAddress = m_strAddress.trimmed();
    m_strContact = m_strContact.trimmed();
    // An empty address is accepted. A refused one leaves the dialog open with nothing stored, as
    // the values are written only after this check.
    if (!m_strAddress.isEmpty() && !MailRecipient::IsPlainAddress(m_strAddress)) {
        MessageBox(this, MailRecipient::RefusalText(), QStringLiteral("WARNING"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (COrdersApp *app = AfxGetApp()) {
        app->Invoicing().SetMailAddress(m_strAddress);
        app->Invoicing().SetMailAttachFor(m_strName);
        app->Invoicing().SetMailAttention(m_strContact);
    }
    EndDialog(IDOK);
}

void CCustomerEmailDlg::done(int result) {
    // Releases the grid and the recordset as soon as the dialog ends, even if the object lives on.
    // The destructor's second call then finds both pointers null and does nothing.
    DestroyWindow();
    CDialog::done(result);
}

void CCustomerEmailDlg::DestroyWindow() {
    // The grid goes first because it was built on the recordset closed next.
    m_pGrid.reset();
    if (m_pSet)
        CloseRecordset(m_pSet.get());
    m_pSet.reset();
}
