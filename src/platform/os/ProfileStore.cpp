/*
 * Keeps settings as text in an INI file through QSettings, which exists only after SetRegistryKey.
 * Integers pass through the string methods in both directions, so the handling of missing values
 * and lists lies in GetProfileString alone. Writes and deletions change the values in memory and
 * then report the store's status.
 */
#include "platform/os/ProfileStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <charconv>
#include <optional>

namespace {

QString KeyOf(const QString &section, const QString &entry) {
    return section + QLatin1Char('/') + entry;
}

// The whole trimmed text must be a number that fits an int: " 42 " gives 42, while "42px", "+5"
// and "3000000000" give nothing.
std::optional<int> ParseWholeNumber(const QString &text) {
    const QByteArray digits = text.trimmed().toLatin1();
    int value = 0;
    const char *end = digits.constData() + digits.size();
    const auto [last, error] = std::from_chars(digits.constData(), end, value);
    if (digits.isEmpty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace

// Defined here, where QSettings is a complete type, as the unique_ptr needs for deleting it.
ProfileStore::ProfileStore() = default;
ProfileStore::~ProfileStore() = default;

void ProfileStore::SetRegistryKey(const QString &key, const QString &applicationTitle) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString path = folder + QLatin1Char('/') + key + QLatin1Char('/') + applicationTitle + ".ini";
    // Setting another key destroys the previous QSettings, which writes out its pending changes
    // first.
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A crash or a full disk during a write must leave the previous file intact.
    m_settings->setAtomicSyncRequired(true);
}

QString ProfileStore::GetProfilePath() const {
    return m_settings ? m_settings->fileName() : QString();
}

QString ProfileStore::GetProfileString(const QString &section, const QString &entry,
                                       const QString &defaultValue) const {
    if (!m_settings)
        return defaultValue;
    const QVariant value = m_settings->value(KeyOf(section, entry));
    // An invalid value means the entry is absent; an entry stored as empty text is returned as
    // empty, not as the default.
    if (!value.isValid())
        return defaultValue;
    // A hand-edited file may hold a list without quotes, which QSettings splits at the commas.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

int ProfileStore::GetProfileInt(const QString &section, const QString &entry, int defaultValue) const {
    // An absent entry comes back as empty text, which is no number, so it ends in defaultValue
    // too.
    const QString text = GetProfileString(section, entry);
    return ParseWholeNumber(text).value_or(defaultValue);
}

bool ProfileStore::WriteProfileString(const QString &section, const QString &entry, const QString &value) {
    if (!m_settings)
        return false;
    m_settings->setValue(KeyOf(section, entry), value);
    return Stored();
}

bool ProfileStore::WriteProfileInt(const QString &section, const QString &entry, int value) {
    return WriteProfileString(section, entry, QString::number(value));
}

bool ProfileStore::DeleteProfileEntry(const QString &section, const QString &entry) {
    if (!m_settings)
        return false;
    m_settings->remove(KeyOf(section, entry));
    return Stored();
}

bool ProfileStore::Flush() {
    if (!m_settings)
        return false;
    m_settings->sync();
    return Stored();
}

// Reports the status QSettings holds at this moment. After a plain write that is the outcome of
// earlier file access, as the new value may not have reached the disk yet.
bool ProfileStore::Stored() const {
    return m_settings->status() == QSettings::NoError;
}
