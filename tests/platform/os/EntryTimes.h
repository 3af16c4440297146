// Sets a file's or folder's times back, for the tests of what is removed once old.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

// Puts the entry's own times back, a link's too and not what it points to.
inline void MakeOlder(const QString &path, int minutes) {
    const timespec when{time(nullptr) - minutes * 60, 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}
