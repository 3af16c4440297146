// File attributes as the system sets and tests them. Read-only is the absence of every write permission;
// hidden, system and archive have no counterpart here and are accepted and ignored.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QString>

inline constexpr UINT FILE_ATTRIBUTE_READONLY = 0x0001;
inline constexpr UINT FILE_ATTRIBUTE_HIDDEN = 0x0002;
inline constexpr UINT FILE_ATTRIBUTE_SYSTEM = 0x0004;
inline constexpr UINT FILE_ATTRIBUTE_DIRECTORY = 0x0010;
inline constexpr UINT FILE_ATTRIBUTE_ARCHIVE = 0x0020;
inline constexpr UINT FILE_ATTRIBUTE_NORMAL = 0x0080;
inline constexpr UINT INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// INVALID_FILE_ATTRIBUTES when the path does not exist; FILE_ATTRIBUTE_NORMAL when no other one applies.
UINT GetFileAttributes(const QString &path);
// Sets or clears read-only on a file (a folder keeps its permissions); false when the path does not
// exist or its permissions cannot be changed.
bool SetFileAttributes(const QString &path, UINT attributes);
