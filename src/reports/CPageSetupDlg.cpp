/*
 * Keeps the header, footer and company texts of printed pages in one profile section and fills
 * page number and file path into them. LoadSettings reads the texts into public members, the
 * dialog edits those members directly, and SaveSettings writes back the ones that differ from the
 * copies taken at loading. FormatHeader and FormatFooter only read the members, so LoadSettings
 * has to run before they give useful text. Until then the texts are empty and m_nPageSel is -1,
 * which means no footer.
 */
#include "reports/CPageSetupDlg.h"

#include "core/COrdersApp.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <charconv>
#include <optional>

namespace {

const QString kSection = QStringLiteral("PageSetup");

// Null without an application; loading then leaves the members alone and saving does nothing.
ProfileStore *Store() {
    COrdersApp *app = AfxGetApp();
    return app ? &app->Profile() : nullptr;
}

QLineEdit *AddEdit(QWidget *parent, int id, const QRect &units) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(MapDialogRect(units));
    return edit;
}

// Returns the label so that the caller can give it a buddy once the matching control exists.
QLabel *AddLabel(QWidget *parent, const char *text, const QRect &units) {
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(MapDialogRect(units));
    return label;
}

// The trimmed text must be one whole int: " 12 " gives 12, while an empty text, "12a", "+5" and
// 99999999999 give nothing. "-3" does parse and is left to the range check in DoDataExchange.
std::optional<int> ParseOffset(const QString &text) {
    const QByteArray digits = text.trimmed().toLatin1();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (digits.isEmpty() || error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

} // namespace

// The texts are fitted last, when all controls exist.
CPageSetupDlg::CPageSetupDlg(QWidget *parent) : CDialog(parent) {
    setWindowTitle(QStringLiteral("Page Setup"));
    setFixedSize(DialogUnitsToPixelsX(195), DialogUnitsToPixelsY(103));
    AddLabel(this, "C-Type = Any Title or Company Name.", QRect(7, 7, 130, 8));
    // A label shows its "&" as a mnemonic only with a buddy to take the focus.
    QLabel *companyLabel = AddLabel(this, "&C-Type:", QRect(7, 23, 28, 8));
    m_pCompanyEdit = AddEdit(this, 1001, QRect(37, 20, 106, 12));
    companyLabel->setBuddy(m_pCompanyEdit);
    QLabel *headerLabel = AddLabel(this, "&Header:", QRect(7, 40, 28, 8));
    m_pHeaderEdit = AddEdit(this, 1000, QRect(37, 38, 106, 13));
    headerLabel->setBuddy(m_pHeaderEdit);
    AddLabel(this, "Page Offset:", QRect(7, 61, 44, 8));
    m_pOffsetEdit = AddEdit(this, 1003, QRect(52, 57, 40, 14));
    AddLabel(this, "= Add offset to printed page-", QRect(96, 57, 98, 8));
    AddLabel(this, "numbers.", QRect(96, 66, 40, 8));
    QLabel *footerLabel = AddLabel(this, "&Footer:", QRect(7, 82, 28, 8));
    m_pFooterRadio = new QRadioButton(QStringLiteral("Toggle Page Number Display In Footer."), this);
    footerLabel->setBuddy(m_pFooterRadio);
    m_pFooterRadio->setObjectName(QStringLiteral("1002"));
    // An exclusive radio button cannot be switched off by clicking it. Without exclusivity this
    // one works as an on/off switch.
    m_pFooterRadio->setAutoExclusive(false);
    m_pFooterRadio->setGeometry(MapDialogRect(QRect(37, 81, 150, 10)));
    connect(m_pFooterRadio, &QRadioButton::clicked, this, [this] { OnTogglePageNumber(); });
    // A keystroke in one of these edits reads all three, so the offset is checked even while the
    // header is being typed.
    for (QLineEdit *edit : {m_pCompanyEdit, m_pHeaderEdit, m_pOffsetEdit})
        connect(edit, &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(147, 20, 40, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(MapDialogRect(QRect(147, 38, 40, 14)));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    DialogTextFit::SpreadToTexts(this);
}

// A fresh profile gives the header "File: &f", the footer "Page: &p" and a page selection of 1,
// which is footer off. The page offset is not read, so it keeps its value. The stored copies are
// taken last and are what SaveSettings compares against.
void CPageSetupDlg::LoadSettings() {
    ProfileStore *store = Store();
    if (!store)
        return;
    m_strHeader = store->GetProfileString(kSection, QStringLiteral("Header"), QStringLiteral("File: &f"));
    m_strFooter = store->GetProfileString(kSection, QStringLiteral("Footer"), QStringLiteral("Page: &p"));
    m_strCompany = store->GetProfileString(kSection, QStringLiteral("CompanyName"));
    m_nPageSel = store->GetProfileInt(kSection, QStringLiteral("PageSel"), 1);
    m_strHeaderStored = m_strHeader;
    m_strFooterStored = m_strFooter;
    m_strCompanyStored = m_strCompany;
    m_nPageSelStored = m_nPageSel;
}

// Writing only differences keeps an untouched default out of the profile. The stored copies are
// not renewed here; the next LoadSettings does that.
void CPageSetupDlg::SaveSettings() {
    ProfileStore *store = Store();
    if (!store)
        return;
    if (m_strHeader != m_strHeaderStored)
        store->WriteProfileString(kSection, QStringLiteral("Header"), m_strHeader);
    if (m_strFooter != m_strFooterStored)
        store->WriteProfileString(kSection, QStringLiteral("Footer"), m_strFooter);
    if (m_strCompany != m_strCompanyStored)
        store->WriteProfileString(kSection, QStringLiteral("CompanyName"), m_strCompany);
    if (m_nPageSel != m_nPageSelStored)
        store->WriteProfileInt(kSection, QStringLiteral("PageSel"), m_nPageSel);
}

// Replaces the first occurrence only and does not search the inserted value: "&p of &p" with 3
// becomes "3 of &p". A text without the token stays as it is.
void CPageSetupDlg::ReplaceToken(QString &text, const QString &token, const QString &value) {
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text = text.left(at) + value + text.mid(at + token.size());
}

// With an offset of 10, page 3 turns "&p" into "Page 13". The path goes in after the page number,
// so a "&p" inside a file name is not taken for the token. With a null path "&f" stays in the
// header.
void CPageSetupDlg::FormatHeader(QString &header, QString &company, const QString *path, int page) const {
    company = m_strCompany;
    header = m_strHeader;
    ReplaceToken(header, QStringLiteral("&p"), QStringLiteral("Page %1").arg(m_nPageOffset + page));
    if (path)
        ReplaceToken(header, QStringLiteral("&f"), *path);
}

// Only a page selection of 0 shows the footer; any other value gives an empty one. The number goes
// in without a word before it, as the default text brings its own: page 3 with offset 10 gives
// "Page: 13".
void CPageSetupDlg::FormatFooter(QString &footer, int page) const {
    footer.clear();
    if (m_nPageSel != 0)
        return;
    footer = m_strFooter;
    ReplaceToken(footer, QStringLiteral("&p"), QString::number(page + m_nPageOffset));
}

// Returns false only for a bad offset. Company and header have been taken over by then, and
// m_nPageOffset keeps its last accepted value; 0 and 100 are both accepted. The flag stays set
// while the message box is open, so a nested call does nothing.
bool CPageSetupDlg::DoDataExchange(bool saveAndValidate) {
    if (m_bExchanging)
        return true;
    m_bExchanging = true;
    bool ok = true;
    if (saveAndValidate) {
        m_strCompany = m_pCompanyEdit->text();
        m_strHeader = m_pHeaderEdit->text();
        const std::optional<int> offset = ParseOffset(m_pOffsetEdit->text());
        if (!offset) {
            AfxMessageBox(QStringLiteral("Please enter an integer."), MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        } else if (*offset < 0 || *offset > 100) {
            AfxMessageBox(QStringLiteral("Please enter an integer between 0 and 100."),
                          MB_OK | MB_ICONEXCLAMATION);
            ok = false;
        } else {
            m_nPageOffset = *offset;
        }
    } else {
        m_pCompanyEdit->setText(m_strCompany);
        m_pHeaderEdit->setText(m_strHeader);
        m_pOffsetEdit->setText(QString::number(m_nPageOffset));
        // The radio button is only written, never read back, because OnTogglePageNumber keeps
        // m_nPageSel up to date by itself.
        m_pFooterRadio->setChecked(m_nPageSel == 0);
    }
    m_bExchanging = false;
    return ok;
}

bool CPageSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadSettings();
    return true;
}

// Any value other than 0 becomes 0, and 0 becomes 1. Keeping the old value as the stored one makes
// SaveSettings see a change. The push sets the radio button to match and also puts the last
// accepted offset back over a refused one.
void CPageSetupDlg::OnTogglePageNumber() {
    m_nPageSelStored = m_nPageSel;
    m_nPageSel = m_nPageSel == 0 ? 1 : 0;
    UpdateData(false);
}

// A refused offset keeps the dialog open and nothing is saved.
void CPageSetupDlg::OnOK() {
    if (!UpdateData(true))
        return;
    SaveSettings();
    EndDialog(IDOK);
}

// The edits went straight into the members used for printing, so they are undone by reading the
// profile again. The offset is not in the profile and stays as last accepted.
void CPageSetupDlg::OnCancel() {
    LoadSettings();
    EndDialog(IDCANCEL);
}

// Closing the window keeps the edits, unlike the Cancel button. A refused offset brings its
// message but does not stop the closing.
void CPageSetupDlg::OnClose() {
    UpdateData(true);
    SaveSettings();
}

void CPageSetupDlg::closeEvent(QCloseEvent *event) {
    OnClose();
    EndDialog(IDCANCEL);
    event->accept();
}

// The cast relies on the print settings holding no other type of page setup than the one made
// here.
CPageSetupDlg &AppPageSetup() {
    PrintSettings &printing = AfxGetApp()->Printing();
    if (!printing.PageSetup())
        printing.SetPageSetup(std::make_unique<CPageSetupDlg>());
    return static_cast<CPageSetupDlg &>(*printing.PageSetup());
}
