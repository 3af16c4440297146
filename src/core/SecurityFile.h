// The 300-byte record of the security file and its hidden copy: a plain warning text, then the database
// password among fixed texts, every byte scrambled by its position, then random filler.
#pragma once

#include <QByteArray>
#include <QString>

class SecurityFile {
public:
    static constexpr int kRecordSize = 300;
    static constexpr int kPlainSize = 86;

    // The longest password (in UTF-8 bytes) the record holds.
    static int MaxPasswordBytes();
    static bool FitsPassword(const QString &password);

    // The record for password; empty when the password does not fit.
    static QByteArray BuildRecord(const QString &password);
    // The password held in bytes (at most the first 300 are looked at). A damaged record gives a
    // password that will not open the database, never a read past the bytes given.
    static QString ParseRecord(const QByteArray &bytes);

    // Writes record to path through a checked temporary renamed over it, so that neither a reader nor a
    // full disk ever leaves half a record. The file is readable by its owner only, and by the group of
    // database too where the database's group may write to it. False (the old file left as it was) when
    // the file cannot be written.
    static bool WriteRecordFile(const QString &path, const QByteArray &record,
                                const QString &database = QString());
};
