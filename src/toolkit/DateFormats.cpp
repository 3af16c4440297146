/*
 * Joins the user's date order, read afresh at each call, to the formatting in DateText and the
 * decoding in PackedDate, so that shown dates follow a changed setting.
 */
#include "toolkit/DateFormats.h"

#include "platform/os/LocaleService.h"
#include "toolkit/DateText.h"
#include "toolkit/PackedDate.h"

#include <QDateTime>

QString GetDateFormatString() {
    switch (GetUserDateOrder()) {
    case DateOrder::DayFirst:
        return QStringLiteral("dd/mm/yyyy");
    case DateOrder::MonthFirst:
        return QStringLiteral("mm/dd/yyyy");
    case DateOrder::YearFirst:
        return QStringLiteral("yyyy/mm/dd");
    }
    return QString();
}

QString GetTodayString() {
    const QDate today = QDate::currentDate();
    return FormatDateText(DateParts{today.year(), today.month(), today.day()}, GetDateFormatString());
}

QString GetTimeString() {
    const QTime now = QTime::currentTime();
    // Passed as minutes of the day: 9:05 is 545 and comes back as "09:05".
    return FormatTimeText(now.hour() * 60 + now.minute());
}

void ConvertDateField(QString &text) {
    if (text.isEmpty() || text == QLatin1String("NULL"))
        return;
    const QString order = GetDateFormatString();
    // Empty dates are settled before decoding. Month first also gets "0000/00/00"; only day first
    // has its own form.
    if (PackedDate::IsPlaceholder(text) || text == QLatin1String("0000/00/00") ||
        text == QLatin1String("0000/00/00,00:00")) {
        text = order == QLatin1String("dd/mm/yyyy") ? QStringLiteral("00/00/0000")
                                                    : QStringLiteral("0000/00/00");
        return;
    }
    text = PackedDate::Decode(text, false, order);
}
