// The file a mailed report travels as: its ".rtf" name, and a copy kept in a folder of this run
// until the program ends, because the mail client reads it after the hand-off has returned.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class MailAttachment {
public:
    // The report's file name with a ".trf" extension (any case) made ".rtf", else ".rtf" appended.
    static QString NameForPath(const QString &documentPath);
    // "zv", day, month and two-digit year from the date text, hours and minutes from "hh:mm", ".rtf".
    static QString DefaultName(const QString &todayText, const QString &timeText);
    // Either of the two, cut to 259 characters keeping the extension.
    static QString AttachmentName(const QString &documentPath, const QString &todayText,
                                  const QString &timeText);
};

// The run's folder of mail attachments: made at the first send, removed with everything in it when
// the holder goes, which for the process-wide one is at exit.
class ReportMailState {
public:
    static ReportMailState &Instance();

    // A new empty folder inside the run's folder for one attachment; empty when none can be made.
    QString NewAttachmentFolder();
    QString RunFolder() const;

private:
    std::unique_ptr<QTemporaryDir> m_pRunFolder;
    int m_nSends = 0;
};
