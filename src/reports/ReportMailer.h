// Sending a report by e-mail: the choice between the mail program's own address entry and a customer
// from the Customers table, the ".rtf" attachment, and the hand-off to the desktop's mail client with
// the subject "Invoice/Statement" and a note naming the customer and the contact.
#pragma once

#include "platform/os/MailClient.h"

#include <QString>

class InvoiceSettings;
class MailableReport;
class QWidget;

class ReportMailer {
public:
    // The "Send e-mail" command: says so when the desktop has no mail client, else SendMail.
    static void OnFileSendMail(MailableReport &report, QWidget *owner);
    // False when nothing was handed over (cancelled, refused or failed; the user was told). A mail
    // client that fails after the hand-off is told of when it ends.
    static bool SendMail(MailableReport &report, QWidget *owner);

    // Dialog 131: true for "Continue" (address book), false for "Customers Select", Esc or close.
    static bool RunAddressChoice(QWidget *owner);
    // The message of the last recipient with the attachment at path.
    static MailMessage BuildMessage(const InvoiceSettings &invoicing, const QString &attachment);
    // The attachment file for the report, in a folder of its own among the user's mail attachments, which
    // outlives the program for the mail client; empty when it could not be made.
    static QString PrepareAttachment(MailableReport &report);

    static QString NotAvailableText();
    static QString FailedText();

private:
    static void ShowFailed();
};
