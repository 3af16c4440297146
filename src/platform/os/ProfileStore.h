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

    // Each write reaches the disk before it returns (the file is replaced atomically); false when it could
    // not be stored.
    bool WriteProfileString(const QString &section, const QString &entry, const QString &value);
    bool WriteProfileInt(const QString &section, const QString &entry, int value);
    bool DeleteProfileEntry(const QString &section, const QString &entry);

private:
    bool Flush();

    std::unique_ptr<QSettings> m_settings;
};
