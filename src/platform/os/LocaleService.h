// The user's regional formats as the system reads them: the short date and the currency format. One
// service is installed at a time; the system locale unless a test installs a fixed one.
#pragma once

#include "platform/os/CurrencyFormat.h"
#include "platform/os/DateOrder.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

class LocaleService {
public:
    virtual ~LocaleService() = default;

    virtual QString FormatShortDate(const QDate &date) const = 0;
    // Reads a date written as FormatShortDate writes it (a two-digit year pattern also takes four).
    virtual std::optional<QDate> ParseShortDate(const QString &text) const = 0;
    virtual QString ShortDatePattern() const = 0;
    virtual CurrencyFormat Currency() const = 0;
};

// The installed service.
const LocaleService &CurrentLocale();
// Installs service (not owned; null restores the system locale) and returns the one it replaces.
const LocaleService *InstallLocaleService(const LocaleService *service);

// Installs a service for the lifetime of the scope.
class LocaleServiceScope {
public:
    explicit LocaleServiceScope(const LocaleService &service) : m_previous(InstallLocaleService(&service)) {}
    explicit LocaleServiceScope(const LocaleService &&service) = delete;
    ~LocaleServiceScope() { InstallLocaleService(m_previous); }
    LocaleServiceScope(const LocaleServiceScope &) = delete;
    LocaleServiceScope &operator=(const LocaleServiceScope &) = delete;

private:
    const LocaleService *m_previous;
};

// The user's short date order, found from 20 April 2001 in the user's short date format.
DateOrder GetUserDateOrder();
// The user's short date text of a date, and the date of such a text.
QString FormatUserShortDate(const QDate &date);
std::optional<QDate> ParseUserShortDate(const QString &text);
// Reads text in a QDate pattern with C-locale digits; a pattern with a two-digit year also takes four,
// and two digits are years from 1950 to 2049.
std::optional<QDate> ParseDateInPattern(const QLocale &locale, const QString &text, const QString &pattern);
// A plain C-locale number in the user's currency format, or nothing when value is no plain number.
std::optional<QString> GetCurrencyFormat(const QString &value);
