/*
 * Asks for the application password and ends with IDOK only when the typed text matches the stored
 * value. Each change in the edit box is copied to m_strPassword, which OnOK compares; a mismatch
 * shows a warning and counts towards the limit that cancels the dialog.
 */
#include "core/CAppPasswordDlg.h"

#include "core/LoginRules.h"

#include "platform/dao/PasswordVerifier.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kPasswordEditId = 1147;

// The form of the stored value decides the test: a verifier is checked by PasswordVerifier, and
// anything else is compared as plain text, case included. An empty stored text that is not a
// verifier therefore matches an empty entry.
bool PasswordMatches(const QString &stored, const QString &typed) {
    if (LoginRules::IsPasswordVerifier(stored))
        return PasswordVerifier::Matches(stored, typed);
    return stored == typed;
}

} // namespace

CAppPasswordDlg::CAppPasswordDlg(QWidget *parent, QString verifier)
    : CDialog(parent), m_strVerifier(std::move(verifier)) {
    setWindowTitle(QStringLiteral("Application Password Control"));
    setFixedSize(DialogUnitsToPixelsX(206), DialogUnitsToPixelsY(57));
    auto *label = new QLabel(QStringLiteral("Enter Application Password : "), this);
    label->setGeometry(MapDialogRect(QRect(7, 10, 95, 10)));
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(kPasswordEditId));
    m_pEdit->setEchoMode(QLineEdit::Password);
    m_pEdit->setGeometry(MapDialogRect(QRect(103, 8, 96, 13)));
    connect(m_pEdit, &QLineEdit::textChanged, this, [this](const QString &text) { m_strPassword = text; });
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    ok->setGeometry(MapDialogRect(QRect(47, 34, 50, 14)));
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(MapDialogRect(QRect(109, 34, 50, 14)));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The label takes the width its text needs in the installed font; the box moves along beside it.
    DialogTextFit::FitRow({label, m_pEdit});
    DialogTextFit::GrowToChildren(this);
}

bool CAppPasswordDlg::OnInitDialog() {
    move(2, 73);
    m_pEdit->setFocus();
    return CDialog::OnInitDialog();
}

void CAppPasswordDlg::OnOK() {
    if (PasswordMatches(m_strVerifier, m_strPassword)) {
        EndDialog(IDOK);
        return;
    }
    MessageBox(this, QStringLiteral("Invalid Password !!"), QStringLiteral("WARNING"),
               MB_OK | MB_ICONEXCLAMATION);
    // The count rises before the test, so failures 1 to 3 leave the prompt open and the fourth
    // ends it with IDCANCEL, after its warning has been shown.
    if (++m_nFailures >= kAllowedFailures)
        EndDialog(IDCANCEL);
}
