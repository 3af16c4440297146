// What sending a report by e-mail needs of its document.
#pragma once

#include <QString>

class MailableReport {
public:
    virtual ~MailableReport() = default;
    // The file the report was saved as; empty when it never was.
    virtual QString MailPathName() const = 0;
    virtual bool MailIsModified() const = 0;
    // Saves the report to path as its own save would (asking what that asks), without taking path as
    // its file and leaving its modified state as it was; false when the save failed (it said why).
    virtual bool MailSaveCopy(const QString &path) = 0;
};
