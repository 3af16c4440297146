// Writes a whole file so that no reader, crash or full disk ever finds half of it: the content goes to
// a new temporary file beside the target, readable by nobody but its owner, is flushed to the disk and
// checked, takes its final permissions and group, and only then is renamed over the target. A failure
// leaves the old file as it was and says why.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class AtomicFile {
public:
    struct Access {
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // When not empty, the new file takes the group of this file; where the user may not give it
        // that group, the group bits are dropped rather than granted to the user's own group.
        QString groupOf;
    };

    // True when path holds content now; otherwise false with the system's reason in *error.
    static bool Write(const QString &path, const QByteArray &content, const Access &access,
                      QString *error = nullptr);
};
