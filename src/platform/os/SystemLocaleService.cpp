/*
 * Answers each question from QLocale::system(), with dates written and read in the locale's short
 * format.
 */
#include "platform/os/SystemLocaleService.h"

#include <QLocale>

QString SystemLocaleService::FormatShortDate(const QDate &date) const {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

// Parsing goes through ShortDatePattern, so a change to that pattern also changes which texts are
// accepted.
std::optional<QDate> SystemLocaleService::ParseShortDate(const QString &text) const {
    return ParseDateInPattern(QLocale::system(), text, ShortDatePattern());
}

QString SystemLocaleService::ShortDatePattern() const {
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

CurrencyFormat SystemLocaleService::Currency() const {
    return CurrencyFormat::FromLocale(QLocale::system());
}
