// The user's folder of the files handed to the mail client. A mail client reads an attachment when it
// gets to it, after the hand-off and maybe after this program has ended, so each stays a day; the older
// ones go at the next start and the next send, whichever run left them.
#pragma once

#include <QDateTime>
#include <QString>

class MailAttachmentFolder {
public:
    // How long an attachment is kept.
    static constexpr qint64 kKeptForSecs = 24 * 60 * 60;

    // In the user's cache folder, readable by the user alone.
    static QString Path();
    // A new empty folder inside it for one attachment, so that two sends of one name never share a file;
    // empty when none can be made, or when the folder or the program's cache folder is a symbolic link
    // or another user's.
    static QString NewSendFolder();
    // Removes what was put there more than a day before now: the files and links directly inside it and
    // in its send folders, never what a link points to. What cannot be removed is logged and tried again
    // next time; a folder refused as NewSendFolder refuses it is told to the user and nothing is removed.
    static void RemoveExpired(const QDateTime &now = QDateTime::currentDateTimeUtc());
};
