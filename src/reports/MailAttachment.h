// The name of the file a mailed report travels as: its ".rtf" name, in a form no mail client's command
// line can read as more than a name.
#pragma once

#include <QString>

class MailAttachment {
public:
    // The report's file name with a ".trf" extension (any case) made ".rtf", else ".rtf" appended.
    static QString NameForPath(const QString &documentPath);
    // "zv", day, month and two-digit year from the date text, hours and minutes from "hh:mm", ".rtf".
    static QString DefaultName(const QString &todayText, const QString &timeText);
    // Either of the two, cut to 259 characters keeping the extension. Only letters, digits, blanks, "-",
    // "_" and "." are kept, every other character becoming "_": a quote, a comma or a backslash would
    // change what xdg-email hands some mail clients.
    static QString AttachmentName(const QString &documentPath, const QString &todayText,
                                  const QString &timeText);
};
