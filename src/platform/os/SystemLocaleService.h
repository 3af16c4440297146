// The formats of the user's own locale, read afresh at every call.
#pragma once

#include "platform/os/LocaleService.h"

class SystemLocaleService : public LocaleService {
public:
    QString FormatShortDate(const QDate &date) const override;
    std::optional<QDate> ParseShortDate(const QString &text) const override;
    QString ShortDatePattern() const override;
    CurrencyFormat Currency() const override;
};
