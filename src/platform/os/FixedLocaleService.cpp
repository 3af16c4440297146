/*
 * Fixes the locale, date pattern and currency format at construction, then writes and reads dates
 * with that same locale and pattern.
 */
#include "platform/os/FixedLocaleService.h"

FixedLocaleService::FixedLocaleService(const QLocale &locale)
    : m_locale(locale), m_shortDatePattern(locale.dateFormat(QLocale::ShortFormat)),
      m_currency(CurrencyFormat::FromLocale(locale)) {}

FixedLocaleService::FixedLocaleService(const QString &shortDatePattern, const CurrencyFormat &currency)
    : m_locale(QLocale::c()), m_shortDatePattern(shortDatePattern), m_currency(currency) {}

QString FixedLocaleService::FormatShortDate(const QDate &date) const {
    // The stored pattern is passed because, with the second constructor, it is not the locale's
    // own.
    return m_locale.toString(date, m_shortDatePattern);
}

std::optional<QDate> FixedLocaleService::ParseShortDate(const QString &text) const {
    return ParseDateInPattern(m_locale, text, m_shortDatePattern);
}
