// The desktop's mail client, reached through xdg-email: a new message with a file attached, which the
// user completes and sends there.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct MailMessage {
    QString recipient; // may be empty
    QString subject;
    QString body;
    QString attachment; // full path; must outlive the hand-off, the client reads it later
};

// Where xdg-email lies; empty when it is not installed (mail is then not offered).
QString FindMailClient();

// The arguments given to xdg-email. The recipient goes in as a mailto address with every character
// that could add a header or an attachment escaped.
QStringList MailClientArguments(const MailMessage &message);

// Starts the hand-off without waiting for it, since xdg-email may run the mail client until the user
// closes it; false when xdg-email is missing or cannot start. When xdg-email ends in failure later (a
// non-zero exit, as when the desktop has no mail client, or a crash), failed is called on this thread.
bool StartMailClient(const MailMessage &message, const std::function<void()> &failed);
