// The application's settings store: sections and values under a registry key and the application's
// subkey, kept as an INI file in the user's configuration directory ($XDG_CONFIG_HOME).
#pragma once

#include <QString>

#include <memory>

class QSettings;

class ProfileStore {
public:
    ProfileStore();
    ~ProfileStore();
    ProfileStore(const ProfileStore &) = delete;
    ProfileStore &operator=(const ProfileStore &) = delete;

    // From now on values lie in <config dir>/<key>/<applicationTitle>.ini. Until a key is set, reads give
    // their defaults and writes are refused.
    void SetRegistryKey(const QString &key, const QString &applicationTitle);
    QString GetProfilePath() const;

    // An absent value gives defaultValue. A list such as "1,2,3" is one string both ways.
    QString GetProfileString(const QString &section, const QString &entry,
                             const QString &defaultValue = QString()) const;
    // An absent value, or one that is not a whole decimal number, gives defaultValue.
    int GetProfileInt(const QString &section, const QString &entry, int defaultValue) const;

    // Writes are seen by every later read at once and reach the disk together when control returns to the
    // event loop, at Flush and when the store goes; the file is replaced atomically, never rewritten in
    // place. (One rewrite costs some milliseconds; a form resize writes forty values.) False when no key
    // is set or the last rewrite failed.
    bool WriteProfileString(const QString &section, const QString &entry, const QString &value);
    bool WriteProfileInt(const QString &section, const QString &entry, int value);
    bool DeleteProfileEntry(const QString &section, const QString &entry);
    // Rewrites the file now; false when it could not be written.
    bool Flush();

private:
    bool Stored() const;

    std::unique_ptr<QSettings> m_settings;
};
