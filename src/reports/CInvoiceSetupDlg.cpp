/*
 * Keeps a set of input widgets and the form's fields in step. Each edit by the user copies the
 * widgets into the fields at once, and code that changes a field pushes the fields back, both
 * through DoDataExchange. The constructor builds the widgets, OnInitDialog fills the fields
 * through Load, and OnOK checks them with CheckForOk before Store hands them to the application's
 * invoicing settings. The add-to-totals switch travels separately, because it lives on the main
 * frame. m_bExchanging marks a running transfer, so that one cannot start another.
 */
#include "reports/CInvoiceSetupDlg.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PlainTextBox.h"
#include "toolkit/DrawingHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Typing limit for the rate, so 12.345 just fits; DoDataExchange raises it when the stored rate is
// longer.
constexpr int kTaxPercentMaxChars = 6;
constexpr int kColourItemHeight = 14;
const QPoint kScreenPosition(90, 72);

// One caption, with y as its top in dialog units. A caption of two lines takes two rows, such as
// 31 and 39 for the logo.
struct Label {
    const char *text;
    int y;
};

// The labels left of the controls, in dialog units.
const Label kLabels[] = {
    {"Set Co.Title colours :", 20},
    {"Optional Company", 31},
    {"Logo with Address :", 39},
    {"Tax percentage :", 54},
    {"VAT or GST No :", 73},
    {"Key : VAT, GST or", 87},
    {"STATEMENT :", 95},
    {"Co.Title Name :", 110},
    {"Co.Title Address :", 129},
    {"Co.Title Phone :", 147},
    {"Co.Title Fax :", 166},
    {"Co.Title e-mail :", 185},
    {"Legal clause at the", 204},
    {"bottom of invoice :", 212},
};

// Null without an application or without a frame. Callers then take add-to-totals as true.
CMainFrame *CurrentMainFrame() {
    COrdersApp *app = AfxGetApp();
    return app ? app->MainFrame() : nullptr;
}

} // namespace

// SpreadToTexts needs the finished controls, and the size is recorded after it, because
// OnInitDialog resizes the dialog to the recorded values.
CInvoiceSetupDlg::CInvoiceSetupDlg(QWidget *pParent) : CDialog(pParent) {
    setWindowTitle(QStringLiteral(" Print Invoice Setup"));
    setFixedSize(DialogUnitsToPixelsX(232), DialogUnitsToPixelsY(262));
    BuildControls();
    DialogTextFit::SpreadToTexts(this);
    m_nCreateWidth = width();
    m_nCreateHeight = height();
}

// Connects to textEdited, which fires for typing but not for setText, so a push from the fields
// does not come back as an edit. The dialog owns the widget as its parent.
QLineEdit *CInvoiceSetupDlg::AddEdit(int id, const char *name, const QRect &units) {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setProperty("controlId", id);
    edit->setGeometry(MapDialogRect(units));
    connect(edit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    return edit;
}

// A label runs from x 7 to 75, which leaves two units before the controls at 77.
void CInvoiceSetupDlg::AddLabel(const QString &text, int y) {
    auto *label = new QLabel(text, this);
    label->setGeometry(MapDialogRect(QRect(7, y, 68, 9)));
}

// Qt's default tab order follows the order of creation, so moving a block here also moves its
// place in the tab sequence.
void CInvoiceSetupDlg::BuildControls() {
    for (const Label &label : kLabels)
        AddLabel(QLatin1String(label.text), label.y);
    auto *percent = new QLabel(QStringLiteral("%"), this);
    percent->setGeometry(MapDialogRect(QRect(120, 54, 10, 9)));

    m_cbTitleColours = new QComboBox(this);
    m_cbTitleColours->setObjectName(QStringLiteral("TitleColours"));
    m_cbTitleColours->setGeometry(MapDialogRect(QRect(77, 18, 66, 14)));
    // activated reports only choices by the user, so filling the list or setting the index in code
    // starts no transfer.
    connect(m_cbTitleColours, &QComboBox::activated, this, [this] { UpdateData(true); });

    m_pLogoFile = AddEdit(1196, "LogoFile", QRect(77, 34, 81, 14));
    auto *browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("Browse"));
    browse->setGeometry(MapDialogRect(QRect(163, 34, 41, 14)));
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowseLogo(); });

    // Built without AddEdit, because each edit of the rate must pass the check in
    // OnTaxPercentChange instead of being copied straight into the fields.
    m_pTaxPercent = new QLineEdit(this);
    m_pTaxPercent->setObjectName(QStringLiteral("TaxPercent"));
    m_pTaxPercent->setGeometry(MapDialogRect(QRect(77, 52, 40, 14)));
    connect(m_pTaxPercent, &QLineEdit::textEdited, this, [this] { OnTaxPercentChange(); });

    m_pAddToTotals = new QCheckBox(QStringLiteral("Add to Totals."), this);
    m_pAddToTotals->setObjectName(QStringLiteral("AddToTotals"));
    m_pAddToTotals->setGeometry(MapDialogRect(QRect(143, 55, 60, 10)));
    connect(m_pAddToTotals, &QCheckBox::clicked, this, [this] { UpdateData(true); });

    m_pTaxNumber = AddEdit(1199, "TaxNumber", QRect(77, 71, 128, 14));
    m_pTitleKeyword = AddEdit(1189, "TitleKeyword", QRect(77, 89, 128, 14));
    m_pName = AddEdit(1190, "Name", QRect(77, 108, 128, 14));
    m_pAddress = AddEdit(1191, "Address", QRect(77, 127, 128, 14));
    m_pPhone = AddEdit(1192, "Phone", QRect(77, 145, 84, 14));
    m_pFax = AddEdit(1193, "Fax", QRect(77, 164, 84, 14));
    m_pEMail = AddEdit(1194, "EMail", QRect(77, 183, 128, 14));

    m_pClause = new PlainTextBox(this);
    m_pClause->setObjectName(QStringLiteral("Clause"));
    m_pClause->setGeometry(MapDialogRect(QRect(77, 202, 129, 28)));
    // Unlike textEdited, textChanged also fires for setPlainText. The flag keeps a push to the
    // widgets from asking for the reverse transfer halfway through.
    connect(m_pClause, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            UpdateData(true);
    });

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(64, 239, 50, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(MapDialogRect(QRect(119, 239, 50, 14)));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// With toName, code is left untouched and a missing application counts as colour code 0. Otherwise
// the held name is returned as it is, and a null code just skips the lookup.
QString CInvoiceSetupDlg::MapTitleColour(bool toName, int *code) const {
    if (toName) {
        const COrdersApp *app = AfxGetApp();
        return TitleColourName(app ? app->Invoicing().TitleColour() : 0);
    }
    if (code)
        *code = TitleColourCode(m_strTitleColourName);
    return m_strTitleColourName;
}

// Copies the whole set in one direction and refuses nothing; bad rates are caught by
// OnTaxPercentChange and CheckForOk. A nested call returns true without copying.
bool CInvoiceSetupDlg::DoDataExchange(bool saveAndValidate) {
    if (m_bExchanging)
        return true;
    m_bExchanging = true;
    if (saveAndValidate) {
        m_nAddToTotals = m_pAddToTotals->isChecked() ? 1 : 0;
        m_strTaxPercent = m_pTaxPercent->text();
        m_strTitleColourName = m_cbTitleColours->currentText();
        m_strLogoFile = m_pLogoFile->text();
        m_strTaxNumber = m_pTaxNumber->text();
        m_strTitleKeyword = m_pTitleKeyword->text();
        m_strName = m_pName->text();
        m_strAddress = m_pAddress->text();
        m_strPhone = m_pPhone->text();
        m_strFax = m_pFax->text();
        m_strEMail = m_pEMail->text();
        m_strClause = m_pClause->toPlainText();
    } else {
        m_pAddToTotals->setChecked(m_nAddToTotals != 0);
        // A loaded rate may need more room than a typed one.
        m_pTaxPercent->setMaxLength(std::max<int>(kTaxPercentMaxChars, m_strTaxPercent.size()));
        // Must follow the new limit, since QLineEdit cuts text to its maximum length: under a
        // limit of 6, a stored 12.34567 would become 12.345.
        m_pTaxPercent->setText(m_strTaxPercent);
        // Matches by prefix, so a shortened colour name still finds its entry. No match gives -1,
        // which leaves the box without a selection.
        const int colour = m_cbTitleColours->findText(m_strTitleColourName, Qt::MatchStartsWith);
        m_cbTitleColours->setCurrentIndex(colour);
        m_pLogoFile->setText(m_strLogoFile);
        m_pTaxNumber->setText(m_strTaxNumber);
        m_pTitleKeyword->setText(m_strTitleKeyword);
        m_pName->setText(m_strName);
        m_pAddress->setText(m_strAddress);
        m_pPhone->setText(m_strPhone);
        m_pFax->setText(m_strFax);
        m_pEMail->setText(m_strEMail);
        m_pClause->setPlainText(m_strClause);
    }
    m_bExchanging = false;
    return true;
}

// The colour names must be in the box before UpdateData(false), which looks the current one up
// there. Clearing first keeps a second showing from listing them twice.
bool CInvoiceSetupDlg::OnInitDialog() {
    move(kScreenPosition);
    resize(m_nCreateWidth, m_nCreateHeight);
    m_cbTitleColours->clear();
    m_cbTitleColours->addItems(TitleColourNames());
    for (int i = 0; i < m_cbTitleColours->count(); ++i)
        m_cbTitleColours->setItemData(i, QSize(0, kColourItemHeight), Qt::SizeHintRole);
    const COrdersApp *app = AfxGetApp();
    const CMainFrame *frame = CurrentMainFrame();
    // Without an application the fields keep what they hold, and the widgets then show that.
    if (app)
        Load(app->Invoicing(), frame ? frame->m_bAddToTotals : true);
    UpdateData(false);
    return true;
}

// The base class paints first, so that the notice lies on top of its background.
void CInvoiceSetupDlg::paintEvent(QPaintEvent *event) {
    CDialog::paintEvent(event);
    QPainter painter(this);
    DrawTextAt(&painter, 20, 5, QStringLiteral("The following changes will be saved by the application."),
               nullptr, RGB(120, 0, 0));
}

// Runs at each keystroke, with the field still holding the last accepted text. If 12 becomes 12x
// and the check refuses it, the user is warned and both field and box return to 12. Only the field
// is trimmed; the box keeps its blanks while the text is accepted. Writing the old text back with
// setText does not trigger this handler again.
void CInvoiceSetupDlg::OnTaxPercentChange() {
    const QString previous = m_strTaxPercent;
    UpdateData(true);
    m_strTaxPercent = m_strTaxPercent.trimmed();
    if (IsValidPercentText(m_strTaxPercent))
        return;
    MessageBox(this, QStringLiteral("Invalid Number or Character !!\nRestoring to Previous Value..."),
               QStringLiteral("WARNING"), MB_OK | MB_ICONWARNING);
    m_strTaxPercent = previous;
    UpdateData(false);
}

// UpdateData(false) rewrites the other widgets as well. Nothing typed is lost, because each edit
// has already reached its field. Cancelling the file dialog leaves the logo path as it was.
void CInvoiceSetupDlg::OnBrowseLogo() {
    CFileDialog dialog(true, QStringLiteral(".bmp"), QStringLiteral("*.bmp"),
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       QStringLiteral("Bitmap Files (*.bmp)|*.bmp|Picture Files (*.dib)|*.dib|All Files "
                                      "(*.*)|*.*||"),
                       this);
    dialog.SetTitle(QStringLiteral("Get Location of Bitmap for Company Logo."));
    if (dialog.DoModal() != IDOK)
        return;
    m_strLogoFile = dialog.GetPathName();
    UpdateData(false);
}

// A refusal text keeps the dialog open with nothing stored.
void CInvoiceSetupDlg::OnOK() {
    UpdateData(true);
    const QString refusal = CheckForOk();
    if (!refusal.isEmpty()) {
        // The warning icon appears only when the rate cannot be parsed; other refusals come
        // without an icon.
        AfxMessageBox(refusal, ParseTaxPercent(m_strTaxPercent) ? MB_OK : MB_OK | MB_ICONWARNING);
        return;
    }
    if (COrdersApp *app = AfxGetApp()) {
        CMainFrame *frame = CurrentMainFrame();
        // Carries the frame's present value into Store, and what it holds afterwards goes back to
        // the frame. Without a frame it starts as true and is dropped.
        bool addToTotals = frame ? frame->m_bAddToTotals : true;
        Store(app->Invoicing(), addToTotals);
        if (frame)
            frame->m_bAddToTotals = addToTotals;
    }
    EndDialog(IDOK);
}
