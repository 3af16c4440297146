#include "platform/os/SystemLocaleService.h"

#include <QLocale>

QString SystemLocaleService::FormatShortDate(const QDate &date) const {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString SystemLocaleService::ShortDatePattern() const {
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

CurrencyFormat SystemLocaleService::Currency() const {
    return CurrencyFormat::FromLocale(QLocale::system());
}
