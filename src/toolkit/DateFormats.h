// The user's date order as the grid and the forms use it, and today's date and the time as default
// texts for new records.
#pragma once

#include <QString>

// "dd/mm/yyyy", "mm/dd/yyyy" or "yyyy/mm/dd", from the user's short date format at each call.
QString GetDateFormatString();
// Today's local date as a date text in the user's order.
QString GetTodayString();
// The local time as "hh:mm".
QString GetTimeString();
// Decodes the text of a stored packed date in place into a date text in the user's order; the empty
// text and "NULL" stay, "0" and the placeholders become "00/00/0000" (day first) or "0000/00/00".
void ConvertDateField(QString &text);
