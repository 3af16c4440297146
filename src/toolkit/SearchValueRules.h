// The rules of the Search Options dialog for one column's search value: what may be typed for the
// column's DAO type and special kind, and the conversion of date values between the packed numbers
// kept in the search-sort block and the date text the user reads and types. "~" separates the two
// bounds of a range.
#pragma once

#include "toolkit/GridFormats.h"
#include "toolkit/SpecialColumn.h"
#include "toolkit/UserMessage.h"

#include <QString>
#include <optional>

struct SearchColumn {
    QString name;
    int type = 0; // DAO field type
    int size = 0; // DAO field size
};

class SearchValueRules {
public:
    explicit SearchValueRules(GridFormats formats) : m_formats(std::move(formats)) {}

    // The message of the first rule the value breaks; nothing for a value that may be searched for.
    std::optional<UserMessage> Validate(const SearchColumn &column, const QString &value) const;
    // Date and date-time columns of type Long change between the stored and the shown form; any
    // other value comes back as it was.
    QString ConvertDateValue(const SearchColumn &column, const QString &value, bool toDisplay) const;

    static bool IsTimeColumn(const QString &name);
    static bool IsDateTimeColumn(const QString &name);
    static bool IsLatLongColumn(const QString &name);
    static bool IsDateColumn(const QString &name);

    static bool IsNumericText(const QString &text, bool allowPoint);
    static int CountRangeChars(const QString &text);
    // A range bound that goes into SQL bare: a whole number (with a decimal point where the type has
    // decimals) within the range of the DAO type. Anything else is to be written as a quoted literal.
    static bool IsSearchNumber(const QString &bound, int type);

    const GridFormats &Formats() const { return m_formats; }

private:
    std::optional<UserMessage> CheckTimes(const SearchColumn &column, SpecialColumnKind kind,
                                          const QString &bound) const;
    std::optional<UserMessage> CheckDate(const SearchColumn &column, SpecialColumnKind kind,
                                         const QString &bound) const;
    std::optional<UserMessage> CheckPosition(const SearchColumn &column, const QString &bound) const;
    static std::optional<UserMessage> CheckLikePattern(const SearchColumn &column, const QString &value);
    QString ConvertBound(const QString &bound, bool withTime, bool toDisplay) const;

    GridFormats m_formats;
};
