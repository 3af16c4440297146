/*
 * Leads the user from the mail command to a message handed to the desktop's mail client. The
 * recipient travels through the application's invoice settings, which BuildMessage reads, so the
 * choice of recipient has to be finished before the message is built. In between,
 * PrepareAttachment puts a copy of the report into a folder for this send. A failure at any of
 * these steps ends the sending.
 */
#include "reports/ReportMailer.h"

#include "core/COrdersApp.h"
#include "platform/os/MailAttachmentFolder.h"
#include "platform/os/WindowHelp.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogTextFit.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "reports/CCustomerEmailDlg.h"
#include "reports/MailAttachment.h"
#include "reports/MailableReport.h"
#include "res/Resources.h"
#include "toolkit/DateFormats.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kMaxNoteLength = 259;

// F1 in the mail dialogs opens the report window's page at its part on e-mail.
HelpTopic MailHelp() {
    return {QStringLiteral("report"), QStringLiteral("mail")};
}

QPushButton *AddButton(CDialog &dialog, const QString &text, const char *name, const QRect &units) {
    // The dialog is the button's parent and deletes it. The rectangle is in dialog units,
    // converted to pixels below.
    auto *button = new QPushButton(text, &dialog);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(MapDialogRect(units));
    return button;
}

// The settings belong to the application and outlast one send. Without this, a message meant to be
// addressed in the mail program would still carry the address and note of an earlier customer.
void EmptyMailFields(InvoiceSettings &invoicing) {
    invoicing.SetMailAddress(QString());
    invoicing.SetMailAttachFor(QString());
    invoicing.SetMailAttention(QString());
}

} // namespace

QString ReportMailer::NotAvailableText() {
    return QStringLiteral("Unable to load mail system support.\nNo desktop mail program (xdg-email) was "
                          "found.");
}

QString ReportMailer::FailedText() {
    return QStringLiteral("Send Mail failed to send message.");
}

void ReportMailer::ShowFailed() {
    AfxMessageBox(FailedText(), MB_OK | MB_ICONEXCLAMATION);
}

void ReportMailer::OnFileSendMail(MailableReport &report, QWidget *owner) {
    // Asked before any dialog opens, so the user does not pick a recipient in vain.
    if (FindMailClient().isEmpty()) {
        AfxMessageBox(NotAvailableText(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SendMail(report, owner);
}

bool ReportMailer::RunAddressChoice(QWidget *owner) {
    CDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Select e-mail Address"));
    dialog.setFixedSize(DialogUnitsToPixelsX(235), DialogUnitsToPixelsY(69));
    auto *icon = new QLabel(&dialog);
    icon->setPixmap(LoadIconResource(IDI_MAINFRAME).pixmap(32, 32));
    icon->setGeometry(MapDialogRect(QRect(9, 15, 21, 20)));
    // No address book on this desktop: the mail program asks for the address.
    auto *book =
        new QLabel(QStringLiteral("Press \"Continue\" to enter the address in the mail program."), &dialog);
    book->setGeometry(MapDialogRect(QRect(40, 12, 190, 9)));
    auto *customers =
        new QLabel(QStringLiteral("Press \"Customer Select\" to select from Customers tables."), &dialog);
    customers->setGeometry(MapDialogRect(QRect(40, 26, 190, 9)));
    QPushButton *continueButton =
        AddButton(dialog, QStringLiteral("Continue"), "IDOK", QRect(67, 47, 50, 14));
    continueButton->setDefault(true);
    QObject::connect(continueButton, &QPushButton::clicked, &dialog, [&dialog] { dialog.accept(); });
    QPushButton *select =
        AddButton(dialog, QStringLiteral("Customers Select"), "IDCANCEL", QRect(120, 47, 60, 14));
    // Rejecting is not a cancel here: SendMail takes the false result as the wish to pick a
    // customer, and the sending can be cancelled in that next dialog. Esc and closing the window
    // therefore lead there too.
    QObject::connect(select, &QPushButton::clicked, &dialog, [&dialog] { dialog.reject(); });
    DialogTextFit::SpreadToTexts(&dialog);
    SetWindowHelp(&dialog, MailHelp());
    return dialog.DoModal() == IDOK;
}

MailMessage ReportMailer::BuildMessage(const InvoiceSettings &invoicing, const QString &attachment) {
    QString note;
    // Empty fields add no line, so after "Continue" the message has neither address nor note.
    if (!invoicing.MailAttachFor().isEmpty())
        note += QStringLiteral("File orders attachment for  : ") + invoicing.MailAttachFor() +
                QStringLiteral(".\n\n");
    if (!invoicing.MailAttention().isEmpty())
        note += QStringLiteral("Attention : ") + invoicing.MailAttention() + QStringLiteral(".\n\n");
    // The cut takes from the end, so a long customer name costs the attention line first.
    return {invoicing.MailAddress(), QStringLiteral("Invoice/Statement"), note.left(kMaxNoteLength),
            attachment};
}

QString ReportMailer::PrepareAttachment(MailableReport &report) {
    // The new attachment is not deleted after the hand-off, since the mail client may still be
    // reading it. Old ones are cleared away when the next report is sent.
    MailAttachmentFolder::RemoveExpired();
    const QString folder = MailAttachmentFolder::NewSendFolder();
    if (folder.isEmpty()) {
        ShowFailed();
        return QString();
    }
    const QString path = report.MailPathName();
    const QString attachment =
        QDir(folder).filePath(MailAttachment::AttachmentName(path, GetTodayString(), GetTimeString()));
    // The file on disk can stand for the report just when it exists and there are no unsaved
    // changes. Otherwise the report writes its present contents straight to the attachment.
    if (path.isEmpty() || report.MailIsModified() || !QFile::exists(path))
        return report.MailSaveCopy(attachment) ? attachment : QString();
    // QFile::copy does not overwrite, so it relies on the folder holding no file of this name yet.
    if (QFile::copy(path, attachment))
        return attachment;
    ShowFailed();
    return QString();
}

bool ReportMailer::SendMail(MailableReport &report, QWidget *owner) {
    COrdersApp *app = AfxGetApp();
    if (!app)
        return false;
    if (RunAddressChoice(owner)) {
        EmptyMailFields(app->Invoicing());
    } else {
        CCustomerEmailDlg customers(owner);
        SetWindowHelp(&customers, MailHelp());
        if (customers.DoModal() != IDOK) {
            AfxMessageBox(QStringLiteral("Send Mail Operation cancelled !!."), MB_OK);
            return false;
        }
    }
    // Created after the dialogs have closed, so the wait cursor covers the file work and the start
    // of the mail client, until the function returns.
    CWaitCursor wait;
    const QString attachment = PrepareAttachment(report);
    if (attachment.isEmpty())
        return false;
    // ShowFailed is passed along for a client that fails later and called below for one that does
    // not start. A true result therefore means handed over, not sent.
    if (!StartMailClient(BuildMessage(app->Invoicing(), attachment), ShowFailed)) {
        ShowFailed();
        return false;
    }
    return true;
}
