/*
 * Routes each date and currency request through one process-wide service pointer, falling back to
 * a system service built on first use. Nothing is cached here, so a newly installed service takes
 * effect on the next call.
 */
#include "platform/os/LocaleService.h"

#include "platform/os/SystemLocaleService.h"

namespace {

const LocaleService &SystemLocale() {
    static const SystemLocaleService service;
    return service;
}

// Borrowed, so an installed service must outlive its installation.
const LocaleService *g_installed = nullptr;

} // namespace

const LocaleService &CurrentLocale() {
    return g_installed ? *g_installed : SystemLocale();
}

const LocaleService *InstallLocaleService(const LocaleService *service) {
    const LocaleService *previous = g_installed;
    g_installed = service;
    return previous;
}

DateOrder GetUserDateOrder() {
    const LocaleService &locale = CurrentLocale();
    return DateOrderOf(locale.FormatShortDate(DateOrderProbe()), locale.ShortDatePattern());
}

QString FormatUserShortDate(const QDate &date) {
    return CurrentLocale().FormatShortDate(date);
}

std::optional<QDate> ParseUserShortDate(const QString &text) {
    return CurrentLocale().ParseShortDate(text);
}

std::optional<QDate> ParseDateInPattern(const QLocale &locale, const QString &text, const QString &pattern) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || pattern.isEmpty())
        return std::nullopt;
    QString longYears = pattern;
    // "dd/MM/yy" widens to "dd/MM/yyyy"; a pattern with four year digits stays as it is, which
    // also switches off the century shift below.
    if (!pattern.contains(QLatin1String("yyyy")))
        longYears.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    // With "dd/MM/yy", "05/03/49" is read as 1949 and becomes 2049, while "05/03/50" stays 1950.
    if (const QDate date = locale.toDate(trimmed, pattern); date.isValid())
        // Two-digit years read as 1900 to 1999.
        return longYears != pattern && date.year() < 1950 ? date.addYears(100) : date;
    // "05/03/2031" fails the two-digit pattern, because digits are left over, and is read here.
    const QDate date = locale.toDate(trimmed, longYears);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QString> GetCurrencyFormat(const QString &value) {
    return FormatCurrencyText(CurrentLocale().Currency(), value);
}
