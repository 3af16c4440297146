// Formats that stay as given, whatever the user's locale: a named locale's, or a short date pattern and
// currency format of one's own. Tests install one to pin the formats.
#pragma once

#include "platform/os/LocaleService.h"

#include <QLocale>

class FixedLocaleService : public LocaleService {
public:
    explicit FixedLocaleService(const QLocale &locale);
    // pattern in QDate's format syntax, written with C-locale names and digits.
    FixedLocaleService(const QString &shortDatePattern, const CurrencyFormat &currency);

    QString FormatShortDate(const QDate &date) const override;
    std::optional<QDate> ParseShortDate(const QString &text) const override;
    QString ShortDatePattern() const override { return m_shortDatePattern; }
    CurrencyFormat Currency() const override { return m_currency; }

private:
    QLocale m_locale;
    QString m_shortDatePattern;
    CurrencyFormat m_currency;
};
