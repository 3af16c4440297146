// The Search Options dialog's rules for a column's value, and the date conversion between the stored
// packed numbers and the date text the user reads.
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/PackedDate.h"
#include "toolkit/SearchSortDlgLayout.h"
#include "toolkit/SearchValueRules.h"

#include <gtest/gtest.h>

namespace {

// Shared by the tests that read dates as dd/mm/yyyy; tests for another order build their own
// rules.
const SearchValueRules kDayFirst(GridFormats::ForDateOrder(QStringLiteral("dd/mm/yyyy")));

// Gives the stored form as text: year * 416 + month * 32 + day, so 17 March 2000 becomes 832113.
QString Packed(int year, int month, int day) {
    return QString::number(PackedDate::Pack({year, month, day}));
}

} // namespace

// Runs Validate over columns of many types. A column is judged by its type and also by its name:
// ShipTime is a text column, yet its value must be a time, and OrderDate is a number, yet its
// value must be a date.
TEST(SearchValueRules, RefusesWhatCannotBeSearchedFor) {
    struct Case {
        const char *name;
        int type;
        int size;
        const char *value;
        const char *message; // start of the refusal; null: the value is taken
        // An empty caption marks the date, time and latitude messages, which come without the
        // exclamation icon.
        const char *caption;
    };
    // Limits worth knowing: a range is checked at both ends, so 1~40000 fails although 1 is fine.
    // Times may have 5 characters at each end whatever the field size, so 10:000~1:00 is refused
    // with counts 6 and 4. Dates need two digits for day and month, slashes and a real day:
    // 29/02/2000 passes, 29/02/2001 and 29/02/1900 do not. Latitude checks depend on the case of
    // the name, so LongDescription is checked and longdescription is not.
    const Case cases[] = {
        {"Quantity", dbInteger, 2, "40000", "\"Quantity\" val is not a Number or out of bounds !!", "ERROR"},
        {"Quantity", dbInteger, 2, "1.5", "\"Quantity\" val is not a Number", "ERROR"},
        {"Quantity", dbInteger, 2, "-32768~32767", nullptr, nullptr},
        {"Quantity", dbInteger, 2, "5 ~ 9", nullptr, nullptr},
        {"Quantity", dbInteger, 2, "1~40000", "One of \"Quantity\" range vals", "ERROR"},
        {"Quantity", dbInteger, 2, "1~2~3", "Only x1 Range character allowed in field \"Quantity\".",
         "WARNING"},
        {"Quantity", dbInteger, 2, "--5", "\"Quantity\" val is not a Number", "ERROR"},
        {"Quantity", dbInteger, 2, "- 5", "\"Quantity\" val is not a Number", "ERROR"},
        {"Quantity", dbInteger, 2, "5 Or 1", "\"Quantity\" val is not a Number", "ERROR"},
        {"Freight", dbCurrency, 8, "1~2~3", nullptr, nullptr},
        {"Freight", dbCurrency, 8, "12.50", nullptr, nullptr},
        {"Freight", dbCurrency, 8, "1-2", "\"Freight\" val is not in Currency Format !!", "ERROR"},
        {"Freight", dbCurrency, 8, "1~--2", "One of \"Freight\" range vals is not in Currency Format",
         "ERROR"},
        {"OrderID", dbLong, 4, "2147483647", nullptr, nullptr},
        {"OrderID", dbLong, 4, "-2147483648", "\"OrderID\" val is not a Number", "ERROR"},
        {"Weight", dbSingle, 4, "1e5", "\"Weight\" val is not a Number", "ERROR"},
        {"Weight", dbSingle, 4, "0.000000000000000000000000000000000000001", "\"Weight\" val", "ERROR"},
        {"Weight", dbSingle, 4, "0", nullptr, nullptr},
        {"Ratio", dbDouble, 8, "-0.25~.5", nullptr, nullptr},
        {"CompanyName", dbText, 10, "A~B", "Range character not used in field \"CompanyName\" since",
         "WARNING"},
        {"CompanyName", dbText, 10, "O'Brien's", nullptr, nullptr},
        // A text value is a Like pattern: a "[" must be closed, and "[[]" finds the "[" itself.
        {"CompanyName", dbText, 10, "[", "Field \"CompanyName\" holds a \"[\" without its \"]\" !!", "ERROR"},
        {"CompanyName", dbText, 10, "a[b-c", "Field \"CompanyName\" holds a \"[\"", "ERROR"},
        {"Notes", dbMemo, 0, "[x", "Field \"Notes\" holds a \"[\"", "ERROR"},
        {"CompanyName", dbText, 10, "[[]", nullptr, nullptr},
        {"CompanyName", dbText, 10, "[a-c]*", nullptr, nullptr},
        {"CompanyName", dbText, 10, "a]", nullptr, nullptr},
        {"Notes", dbMemo, 0, "[a~[z", nullptr, nullptr},
        {"CompanyName", dbText, 5, "Bottom",
         "Max characters in field \"CompanyName\" exceed field length "
         "!!\nCharacters entered = 6\nMaximum allowed   = 5",
         "ERROR"},
        {"ShipTime", dbText, 20, "10:00~12:30", nullptr, nullptr},
        {"ShipTime", dbText, 20, "10:000~1:00",
         "Max characters in field \"ShipTime\" exceed field length !!\nStartRange characters entered = "
         "6\nEndRange "
         "characters entered  = 4\nMaximum allowed    = 5",
         "ERROR"},
        {"ShipTime", dbText, 20, "25:00", "Time of field \"ShipTime\" incorrect format or invalid !!", ""},
        {"ShipTime", dbText, 20, "1230", "Time of field \"ShipTime\"", ""},
        {"ShipTime", dbText, 20, "1~2~3", "Only x1 Range character", "WARNING"},
        {"OrderDateTime", dbLong, 4, "12:30", "Time portion of field \"OrderDateTime\" incorrect format", ""},
        {"OrderDateTime", dbLong, 4, "1/1/2000,12:30", "Date portion of field \"OrderDateTime\"", ""},
        {"OrderDateTime", dbLong, 4, "17/03/2000,12:30", nullptr, nullptr},
        {"OrderDate", dbLong, 4, "00/00/0000", nullptr, nullptr},
        {"OrderDate", dbLong, 4, "00/00/0000~01/01/2001", nullptr, nullptr},
        {"OrderDate", dbLong, 4, "17/03/2000~", nullptr, nullptr},
        {"OrderDate", dbLong, 4, "29/02/2000", nullptr, nullptr},
        // A day the month does not have in that year, as the cell refuses it.
        {"OrderDate", dbLong, 4, "29/02/2001", "Date of field \"OrderDate\" incorrect format or invalid !!",
         ""},
        {"OrderDate", dbLong, 4, "31/04/2000~", "Date of field \"OrderDate\"", ""},
        {"OrderDateTime", dbLong, 4, "29/02/1900,10:00", "Date portion of field \"OrderDateTime\"", ""},
        {"OrderDate", dbLong, 4, "30/02/2000", "Date of field \"OrderDate\" incorrect format or invalid !!",
         ""},
        {"OrderDate", dbLong, 4, "17-03-2000", "Date of field \"OrderDate\"", ""},
        {"OrderDate", dbLong, 4, "17/03/0999", "Date of field \"OrderDate\"", ""},
        {"OrderDate", dbLong, 4, "1~2~3", "Only x1 Range character", "WARNING"},
        {"LongDescription", dbText, 50, "12:30:15.5 N", nullptr, nullptr},
        {"LongDescription", dbText, 50, "12:30:15.5 X",
         "Latitude of field \"LongDescription\" not in correct", ""},
        {"LongDescription", dbText, 50, "Big", "Latitude of field \"LongDescription\"", ""},
        {"longdescription", dbText, 50, "Big", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const std::optional<UserMessage> message =
            kDayFirst.Validate({QString::fromLatin1(c.name), c.type, c.size}, QString::fromLatin1(c.value));
        // On a taken value there is no message to compare, so the loop moves on.
        if (!c.message) {
            EXPECT_FALSE(message.has_value()) << message->text.toStdString();
            continue;
        }
        // The lines below read the message, so the test must stop if there is none.
        ASSERT_TRUE(message.has_value());
        // The table holds just the beginning of most texts, so a prefix is compared and not the
        // whole message.
        EXPECT_TRUE(message->text.startsWith(QString::fromLatin1(c.message))) << message->text.toStdString();
        EXPECT_EQ(message->caption, QString::fromLatin1(c.caption));
        // The icon goes with a caption: ERROR and WARNING have the exclamation mark, an empty
        // caption has plain MB_OK.
        EXPECT_EQ(message->type, *c.caption ? MB_ICONEXCLAMATION : MB_OK);
    }
}

TEST(SearchValueRules, DatesWithoutAKnownDateOrderAreRefusedInPackedColumns) {
    // Rules for a system whose date order is not known.
    const SearchValueRules noOrder(GridFormats::ForDateOrder(QString()));
    EXPECT_TRUE(noOrder.Validate({"OrderDate", dbLong, 4}, "17/03/2000").has_value());
    // The zero date is taken even here; it stands for no date and is stored as 0.
    EXPECT_FALSE(noOrder.Validate({"OrderDate", dbLong, 4}, "00/00/0000").has_value());
    // In a text column the date is plain text, so neither the missing order nor the dots matter.
    EXPECT_FALSE(noOrder.Validate({"OrderDate", dbText, 10}, "17.03.2000").has_value());
}

// Each case is converted both ways, so a pair belongs in the table only if neither direction loses
// anything. Conversions that work one way are checked after the loop.
TEST(SearchValueRules, DateValuesChangeBetweenStoredAndShownForm) {
    struct Case {
        const char *order;
        const char *name;
        int type;
        QString stored;
        QString shown;
    };
    const QString march17 = Packed(2000, 3, 17);
    // The time is passed as minutes of the day, 12 * 60 + 30 = 750. The packed number is 832113 *
    // 1440 + 750 = 1198243470.
    const QString dateTime = QString::number(PackedDate::PackDateTime({2000, 3, 17}, 12 * 60 + 30));
    // The same stored 832113 shows differently for each date order. An open end of a range stays
    // open on either side, and an empty value stays empty. Text columns and columns named for a
    // time alone keep their value as it is, even one that looks like a packed date.
    const Case cases[] = {
        {"dd/mm/yyyy", "OrderDate", dbLong, "832113~", "17/03/2000~"},
        {"mm/dd/yyyy", "OrderDate", dbLong, "832113~", "03/17/2000~"},
        {"yyyy/mm/dd", "OrderDate", dbLong, "832113~", "2000/03/17~"},
        {"dd/mm/yyyy", "OrderDate", dbLong, "~" + march17, "~17/03/2000"},
        {"dd/mm/yyyy", "OrderDate", dbLong, march17 + "~" + Packed(2001, 1, 1), "17/03/2000~01/01/2001"},
        {"dd/mm/yyyy", "OrderDate", dbLong, "0", "00/00/0000"},
        {"dd/mm/yyyy", "RequiredDateTime", dbLong, "0", "00/00/0000,00:00"},
        {"dd/mm/yyyy", "RequiredDateTime", dbLong, dateTime, "17/03/2000,12:30"},
        {"dd/mm/yyyy", "OrderDate", dbLong, "", ""},
        {"dd/mm/yyyy", "OrderDate", dbText, "17/03/2000", "17/03/2000"},
        {"dd/mm/yyyy", "ShipTime", dbLong, "832113", "832113"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.name + " " + c.stored.toStdString());
        // Built for each case, since the date order belongs to the rules and not to the column.
        const SearchValueRules rules(GridFormats::ForDateOrder(QString::fromLatin1(c.order)));
        const SearchColumn column{QString::fromLatin1(c.name), c.type, 4};
        // The last argument gives the direction: true turns the stored form into the shown one,
        // false turns it back.
        EXPECT_EQ(rules.ConvertDateValue(column, c.stored, true), c.shown);
        EXPECT_EQ(rules.ConvertDateValue(column, c.shown, false), c.stored);
    }
    // An empty date inside a range stores as an empty bound, not as "0".
    EXPECT_EQ(kDayFirst.ConvertDateValue({"OrderDate", dbLong, 4}, "00/00/0000~01/01/2001", false),
              "~" + Packed(2001, 1, 1));
    // Spaces around the ~ are dropped, and an end holding nothing but spaces counts as open, so
    // 832113~ is stored.
    EXPECT_EQ(kDayFirst.ConvertDateValue({"OrderDate", dbLong, 4}, "17/03/2000  ~  ", false), march17 + "~");
}

TEST(SearchValueRules, NumericTextAndSearchNumbers) {
    struct Case {
        const char *text;
        // The two flags are the results for the same text with the decimal point allowed and not
        // allowed; 1.5 is the case where they differ.
        bool numericWithPoint;
        bool numericWithoutPoint;
    };
    // An empty text passes, and so does a range with spaces around the ~ or a minus before each
    // number. A space or minus inside a number, as in 1 2 or 12-5, fails, and so does a decimal
    // comma.
    const Case cases[] = {
        {"", true, true},       {"5 ~ 9", true, true}, {"-3~-1", true, true}, {"1 2", false, false},
        {"12-5", false, false}, {"1.5", true, false},  {"1,5", false, false}, {"x", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SearchValueRules::IsNumericText(c.text, true), c.numericWithPoint);
        EXPECT_EQ(SearchValueRules::IsNumericText(c.text, false), c.numericWithoutPoint);
    }
    // Stricter than IsNumericText: the text must be one complete number that suits the column
    // type. Spaces around it and a leading plus are accepted.
    EXPECT_TRUE(SearchValueRules::IsSearchNumber(" 42 ", dbLong));
    EXPECT_TRUE(SearchValueRules::IsSearchNumber("+1.25", dbCurrency));
    // The same text passes for a currency column above; an integer column takes no decimal point.
    EXPECT_FALSE(SearchValueRules::IsSearchNumber("1.25", dbInteger));
    // A number at the start is not enough; whatever follows it makes the value fail.
    EXPECT_FALSE(SearchValueRules::IsSearchNumber("1;DROP TABLE Orders", dbLong));
    EXPECT_FALSE(SearchValueRules::IsSearchNumber("--1", dbDouble));
    // For a text column the answer is no, even when the text is a number.
    EXPECT_FALSE(SearchValueRules::IsSearchNumber("1", dbText));
    // A ~ at the end counts too, although no value follows it.
    EXPECT_EQ(SearchValueRules::CountRangeChars("1~2~"), 2);
}

TEST(SearchValueRules, ColumnKindsGoByNameAlone) {
    EXPECT_TRUE(SearchValueRules::IsTimeColumn("ShipTime"));
    // The name holds Time, but as part of DateTime, which makes it a date-time column instead.
    EXPECT_FALSE(SearchValueRules::IsTimeColumn("DateTimeSent"));
    // Date and date-time names are found in any case, so lower case works here.
    EXPECT_TRUE(SearchValueRules::IsDateTimeColumn("datetimesent"));
    EXPECT_TRUE(SearchValueRules::IsDateColumn("orderdate"));
    EXPECT_TRUE(SearchValueRules::IsLatLongColumn("Latitude"));
    // Latitude names must match in case, unlike the date names above.
    EXPECT_FALSE(SearchValueRules::IsLatLongColumn("latitude"));
}

// As the cases show, an underscore at the end becomes > and the one before it <, as in Ship<Via>.
// Without one at the end the first underscore becomes a hyphen and later ones stay, so A_B_C gives
// A-B_C. A lone underscore counts as the one at the end.
TEST(SearchValueRules, LabelsShowUnderscoresAsTheColumnNamesMean) {
    const std::pair<const char *, const char *> cases[] = {
        {"CompanyName", "CompanyName"},
        {"Unit_Price", "Unit-Price"},
        {"Ship_Via_", "Ship<Via>"},
        {"A_B_C", "A-B_C"},
        {"_", ">"},
    };
    for (const auto &[name, label] : cases)
        EXPECT_EQ(MakeLabel(name), label) << name;
}
