/*
 * Checks which typed cell texts CellValidator accepts and the exact message it gives for the
 * others. Each fixture test builds a CDaoFieldInfo with Field, and most hand it to ExpectCases
 * with a table of texts and expected messages; ExpectCases makes a validator for one date order
 * and runs the rows through Validate. What a column accepts follows from its type, size and rule,
 * but also from its name, table and position, so the names used in the tests are part of the
 * input. Warnings about a badly defined column differ in caption, box type and owner flag, so
 * their test calls Validate itself.
 */
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CellValidator.h"

#include <gtest/gtest.h>

namespace {

// The name goes into both m_strName and m_strSourceField, and the table is Customers until a test
// changes it on the returned copy. Name and rule are read as Latin-1, so keep them to plain ASCII.
CDaoFieldInfo Field(short type, long size, const char *name, const char *rule = "", bool required = false) {
    CDaoFieldInfo field;
    field.m_strName = QLatin1String(name);
    field.m_strSourceField = QLatin1String(name);
    field.m_strSourceTable = QStringLiteral("Customers");
    field.m_nType = type;
    field.m_lSize = size;
    field.m_strValidationRule = QLatin1String(rule);
    field.m_bRequired = required;
    return field;
}

// A row: the text typed and the message it must give; nullptr means accepted.
struct Case {
    // Must not be null, even in a row that expects no message: the trace in ExpectCases joins it
    // to a std::string first.
    const char *text;
    // Compared whole, line breaks and runs of blanks included.
    const char *refusal;
};

class CellValidation : public ::testing::Test {
protected:
    // The default index 3 stays clear of column 0, where the key field check applies, and of
    // column 1, where column names are checked, so a row fails only for the reason its test is
    // about.
    void ExpectCases(const CDaoFieldInfo &field, std::initializer_list<Case> cases, int fieldIndex = 3,
                     bool forceUpper = false, const QString &order = QStringLiteral("dd/mm/yyyy")) {
        // The date order is fixed when the validator is built, so a test of another order needs
        // its own call.
        const CellValidator validator(GridFormats::ForDateOrder(order));
        for (const Case &c : cases) {
            // Without the trace a failure would point at the same line for every row; this names
            // the field and the typed text.
            SCOPED_TRACE(std::string(field.m_strSourceField.toStdString()) + ": \"" + c.text + "\"");
            const std::optional<UserMessage> refusal =
                validator.Validate(field, fieldIndex, forceUpper, QString::fromUtf8(c.text));
            if (!c.refusal) {
                // The streamed part runs only when the expectation fails, which is exactly when
                // refusal holds a value to read.
                EXPECT_FALSE(refusal.has_value()) << refusal->text.toStdString();
                continue;
            }
            // A missing message ends this call here, because the lines below read the value. The
            // rows left in the table are then not run, but the calling test goes on with its next
            // call.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->text.toStdString(), std::string(c.refusal));
            // An ordinary refusal is a plain OK box that does not belong to the grid, unlike the
            // warnings about badly defined columns.
            EXPECT_FALSE(refusal->ownedByGrid);
            EXPECT_EQ(refusal->type, MB_OK);
        }
    }
};

// Both ends are part of the range: 32767 and -32768 pass, 32768 and -32769 get this text.
const char *const kIntegerRange = "Not a Number or out of bounds !!\nValid range : -32768 to 32767";
// The low end is one above the smallest 32-bit number, so -2147483647 passes while -2147483648 is
// refused.
const char *const kLongRange = "Not a Number or out of bounds !!\nValid range : -2147483647 to 2147483647";
// The same text answers a number outside the range and a text that is no number at all.
const char *const kSingleRange = "Not a Number or out of bounds !!\nValid range : +/- 3.4e +/- 38 (7 digits)";
const char *const kDoubleRange =
    "Not a Number or out of bounds !!\nValid range : +/- 1.7e +/- 308 (15 digits)";
const char *const kCurrency =
    "Not a valid currency format !!\nFormat: decimal number with or without decimal point.";
// The last line repeats the date order given to the validator, so this constant fits only the
// default dd/mm/yyyy; tests with another order spell out their own text.
const char *const kDate =
    "Date not in correct format or invalid !!\nIf Format not shown, check Region & Language (LC_TIME) "
    "format.\nFormat : dd/mm/yyyy";
const char *const kTime =
    "Time not in correct format or invalid !!\nIf Format not shown, check Region & Language (LC_TIME) "
    "format.\nFormat : hh:mm";
// A date and time column has one message for each half, so a row also fixes which half is reported
// as wrong.
const char *const kDateTimeTime =
    "Time portion not in correct format or invalid !!\nIf Format not shown, check "
    "Region & Language (LC_TIME) format.\nFormat : dd/mm/yyyy,hh:mm";
const char *const kDateTimeDate =
    "Date portion not in correct format or invalid !!\nIf Format not shown, check "
    "Region & Language (LC_TIME) format.\nFormat : dd/mm/yyyy,hh:mm";
const char *const kPosition = "Latitude not in correct format or invalid !!\nFormat : deg:min:sec.tenths "
                              "direction <dd:mm:ss.t [N;S;E;W]>";
const char *const kBetween = "Invalid Entry !!\nNumbr not within the Validation Rule range.";
const char *const kIn = "Invalid Entry !!\nText not within the Validation Rule defaults.";

// One leading sign and blanks around the number are accepted, but not a blank or a second sign
// within it: "5-3" is refused as a whole, not read as 5 or as 2. An empty text passes because the
// field is not required.
TEST_F(CellValidation, IntegerFields) {
    ExpectCases(Field(dbInteger, 2, "Quantity"), {
                                                     {"32767", nullptr},
                                                     {"-32768", nullptr},
                                                     {"+12", nullptr},
                                                     {"  42  ", nullptr},
                                                     {"", nullptr},
                                                     {"32768", kIntegerRange},
                                                     {"-32769", kIntegerRange},
                                                     {"1 000", kIntegerRange},
                                                     {"5-3", kIntegerRange},
                                                     {"10-3", kIntegerRange},
                                                     {"- 5", kIntegerRange},
                                                     {"+-5", kIntegerRange},
                                                     {"-", kIntegerRange},
                                                     {"+", kIntegerRange},
                                                     {"1.5", kIntegerRange},
                                                     {"12abc", kIntegerRange},
                                                 });
}

// The text of twenty nines is too large even for 64 bits and must still give the range message,
// not wrap round to a number that fits. A decimal point is refused even when the fraction is zero,
// as in "1.0".
TEST_F(CellValidation, LongFields) {
    ExpectCases(Field(dbLong, 4, "UnitsInStock"), {
                                                      {"2147483647", nullptr},
                                                      {"-2147483647", nullptr},
                                                      {"0", nullptr},
                                                      {"2147483648", kLongRange},
                                                      {"-2147483648", kLongRange},
                                                      {"99999999999999999999", kLongRange},
                                                      {"1.0", kLongRange},
                                                      {".", kLongRange},
                                                  });
}

// The long fraction is not zero but smaller than the least size the message names, so it is
// refused while a plain 0 passes. A comma does not stand in for the decimal point, and an exponent
// is not read: "1e5" is refused although its value would fit.
TEST_F(CellValidation, SingleAndDoubleFields) {
    ExpectCases(Field(dbSingle, 4, "Discount"),
                {
                    {"0", nullptr},
                    {"0.25", nullptr},
                    {"-1.5", nullptr},
                    {".5", nullptr},
                    {"0.00000000000000000000000000000000000000001", kSingleRange},
                    {"1.2.3", kSingleRange},
                    {".", kSingleRange},
                    {"1,5", kSingleRange},
                    {"1e5", kSingleRange},
                });
    // A sign, or a sign and a point, without a digit is not a number and must not be taken as
    // zero.
    ExpectCases(Field(dbDouble, 8, "Weight"), {
                                                  {"123456.789012", nullptr},
                                                  {"-0.000001", nullptr},
                                                  {"-", kDoubleRange},
                                                  {"+.", kDoubleRange},
                                              });
}

// The amount has to be bare: a thousands separator or a currency sign is refused, even where the
// digits around it make a good number. Four decimals are kept as valid, as in "0.0001".
TEST_F(CellValidation, CurrencyFields) {
    ExpectCases(Field(dbCurrency, 8, "UnitPrice"), {
                                                       {"1234.50", nullptr},
                                                       {"-1234", nullptr},
                                                       {"0.0001", nullptr},
                                                       {"1,234.50", kCurrency},
                                                       {"$12", kCurrency},
                                                       {"1.2.3", kCurrency},
                                                       {".", kCurrency},
                                                   });
}

// Blanks around the text do not count towards its length: "  Rome  " is eight characters as typed
// but passes in a field of five, because only four are left. "London" has six and is refused with
// both numbers in the message.
TEST_F(CellValidation, TextAndMemoLengths) {
    ExpectCases(Field(dbText, 5, "City"),
                {
                    {"Paris", nullptr},
                    {"  Rome  ", nullptr},
                    {"ON", nullptr},
                    {"No", nullptr},
                    {"London",
                     "Max characters exceed field length !!\nCharacters entered = 6\nMaximum allowed    = 5"},
                });
    // The size given is 0, so the limit of 64000 in the message cannot come from the field's own
    // size.
    CDaoFieldInfo memo = Field(dbMemo, 0, "Notes");
    const std::string longText(64001, 'x');
    // The temporary string of the first row lives until the whole call has returned, so its
    // c_str() stays valid while ExpectCases reads it. The two rows sit on either side of the
    // limit, 64000 and 64001 characters.
    ExpectCases(memo,
                {{std::string(64000, 'x').c_str(), nullptr},
                 {longText.c_str(), "Max characters exceed field length !!\nCharacters entered = 64001\n"
                                    "Maximum allowed    = 64000"}});
    // With the hyperlink attribute set, the 64001 characters that were refused above pass.
    memo.m_lAttributes = dbHyperlinkField;
    ExpectCases(memo, {{longText.c_str(), nullptr}});
}

// A long field whose name ends in Date is checked as a date, not as a number. Years run from 1000
// to 2099, and the day is checked against its month and the leap year: 29 February passes in 2004
// and fails in 2003. 00/00/0000 is accepted although the calendar has no such day. "20/4/2001" has
// nine characters and gets the length message instead of the one about the format.
TEST_F(CellValidation, DateColumns) {
    ExpectCases(
        Field(dbLong, 4, "ShipDate"),
        {
            {"20/04/2001", nullptr},
            {"29/02/2004", nullptr},
            {"00/00/0000", nullptr},
            {"", nullptr},
            {"31/12/2099", nullptr},
            {"01/01/1000", nullptr},
            {"31/04/2001", kDate},
            {"29/02/2003", kDate},
            {"30/02/2001", kDate},
            {"01/13/2001", kDate},
            {"01/01/0999", kDate},
            {"01/01/2100", kDate},
            {"2a/04/2001", kDate},
            {"20-04-2001", kDate},
            {"20/4/2001", "Incorrect field length !!\nCharacters entered = 9\nMaximum allowed    = 10"},
        });
    const char *const yearFirst =
        "Date not in correct format or invalid !!\nIf Format not shown, check Region & Language "
        "(LC_TIME) format.\nFormat : yyyy/mm/dd";
    // With the year first the slashes belong in the fifth and eighth places, so the text that
    // passed above, 20/04/2001, is now the one refused.
    ExpectCases(Field(dbLong, 4, "OrderDate"), {{"2001/04/20", nullptr}, {"20/04/2001", yearFirst}}, 3, false,
                QStringLiteral("yyyy/mm/dd"));
}

// Without a date order there is no format to read a date by, so a filled-in date is refused and
// the message ends after "Format : ". The all-zero date and an empty text need no order and still
// pass.
TEST_F(CellValidation, DatesNeedAnOrderFromTheLocale) {
    const char *const noOrder =
        "Date not in correct format or invalid !!\nIf Format not shown, check Region & Language "
        "(LC_TIME) format.\nFormat : ";
    ExpectCases(Field(dbLong, 4, "ShipDate"),
                {{"00/00/0000", nullptr}, {"04/20/2001", noOrder}, {"", nullptr}}, 3, false, QString());
}

// A text field of size 5 whose name ends in Time takes hh:mm from 00:00 to 23:59. The hour needs
// its leading zero: "1:30" has four characters and gets the length message, not the one about the
// time.
TEST_F(CellValidation, TimeColumns) {
    ExpectCases(Field(dbText, 5, "StartTime"),
                {
                    {"23:59", nullptr},
                    {"00:00", nullptr},
                    {"24:00", kTime},
                    {"12:60", kTime},
                    {"ab:cd", kTime},
                    {"12.30", kTime},
                    {"1:30", "Incorrect field length !!\nCharacters entered = 4\nMaximum allowed    = 5"},
                });
}

// A comma joins the two halves, and a blank in its place is reported as a fault of the time
// portion. The date half follows the validator's date order, so a date with the year first is a
// date fault. Each text has the full sixteen characters, so no row depends on the length check.
TEST_F(CellValidation, DateTimeColumns) {
    ExpectCases(Field(dbLong, 4, "OrderDateTime"), {
                                                       {"20/04/2001,14:05", nullptr},
                                                       {"00/00/0000,00:00", nullptr},
                                                       {"20/04/2001 14:05", kDateTimeTime},
                                                       {"20/04/2001,24:05", kDateTimeTime},
                                                       {"31/04/2001,14:05", kDateTimeDate},
                                                       {"2001/04/20,14:05", kDateTimeDate},
                                                   });
}

// The twelve characters have fixed places: two digits each for degrees, minutes and seconds, then
// the tenths, a blank and a capital direction letter. Degrees stay below 90, minutes and seconds
// below 60.
TEST_F(CellValidation, PositionColumns) {
    ExpectCases(Field(dbText, 12, "Latitude"), {
                                                   {"45:30:15.5 N", nullptr},
                                                   {"00:00:00.0 S", nullptr},
                                                   {"89:59:59.9 W", nullptr},
                                                   {"90:00:00.0 N", kPosition},
                                                   {"45:60:00.0 N", kPosition},
                                                   {"45:30:60.0 N", kPosition},
                                                   {"45:30:15.5 n", kPosition},
                                                   {"4a:30:15.5 N", kPosition},
                                                   {"45-30-15.5 N", kPosition},
                                               });
}

TEST_F(CellValidation, KeyFieldConfigTableAndRequired) {
    const CDaoFieldInfo name = Field(dbText, 40, "CompanyName");
    // The same name is refused in column 0, which holds the key, and accepted in column 1.
    ExpectCases(name, {{"O'Brien", "ERROR IN DATA ENTERED !!\n\nApostrophes not allowed in a Key Field !!"}},
                0);
    ExpectCases(name, {{"O'Brien", nullptr}}, 1);

    CDaoFieldInfo column = Field(dbText, 40, "ColName");
    // The check for blanks in column names goes by table and position: it applies in column 1 of
    // Config, while column 2 of the same table takes the blank.
    column.m_strSourceTable = QStringLiteral("Config");
    ExpectCases(column, {{"Unit Price", "Spaces not allowed in column names !!"}, {"UnitPrice", nullptr}}, 1);
    ExpectCases(column, {{"Unit Price", nullptr}}, 2);

    // Blanks alone count as nothing entered, so they do not satisfy a required field.
    ExpectCases(Field(dbText, 40, "Phone", "", true),
                {{"   ", "This is a required field !!\nPlease fill this field.."}, {"555", nullptr}});
    // An empty text in a field that is not required passes whatever rule or kind the field has.
    ExpectCases(Field(dbText, 1, "Grade", "In (\"A\",\"B\")"), {{"", nullptr}});
}

TEST_F(CellValidation, InRules) {
    const CDaoFieldInfo grade = Field(dbText, 1, "Grade", "In (\"A\",\"B\",\"C\")");
    // The entry must match a listed value in case too, so "a" is not found although "A" is listed.
    ExpectCases(grade, {{"A", nullptr}, {"C", nullptr}, {"a", kIn}, {"D", kIn}});
    // With forceUpper set, "a" is compared as "A", so the entry refused above is now in the list.
    ExpectCases(grade, {{"a", nullptr}}, 3, true);
    // A yes/no field is held to the values its rule lists: "ON" is refused because the list has
    // only Yes and No.
    ExpectCases(Field(dbBoolean, 1, "Discontinued", "IN (\"Yes\", \"No\")"), {{"Yes", nullptr}, {"ON", kIn}});
    ExpectCases(Field(dbText, 10, "Region", "in (\"A\")"), {{"Z", nullptr}}); // not a rule the grid reads
}

TEST_F(CellValidation, BetweenRules) {
    // Both limits belong to the range, so 1 and 100 pass and their neighbours 0 and 101 do not.
    // The named list keeps its rows alive for the whole test, which lets the three calls share
    // them.
    const std::initializer_list<Case> cases = {
        {"1", nullptr}, {"100", nullptr}, {"0", kBetween}, {"101", kBetween}};
    ExpectCases(Field(dbLong, 4, "Quantity", "Between 1 And 100"), cases);
    ExpectCases(Field(dbLong, 4, "Quantity", "BETWEEN 1 AND 100"), cases);
    ExpectCases(Field(dbInteger, 2, "Quantity", "Between 1 AND 100"), cases);
    // The limits and the value must keep their fractions: cut to whole numbers, 0.49 would be 0 in
    // a range of 0 to 1 and would pass.
    ExpectCases(Field(dbDouble, 8, "Rate", "Between 0.5 And 1.5"),
                {{"0.5", nullptr}, {"1.5", nullptr}, {"0.49", kBetween}, {"1.51", kBetween}});
    // Without its "And" the rule gives no range here; the database checks it when the record is saved.
    ExpectCases(Field(dbLong, 4, "Quantity", "Between 1 and 100"), {{"500", nullptr}});
}

// A field whose name marks it as a date, time or position needs a fitting type and size. The
// definition is judged before the text: the typed "x" would be refused as well, yet the warning
// about the field is what comes back.
TEST_F(CellValidation, BadlyDefinedSpecialColumnsGiveTheirWarning) {
    struct Definition {
        CDaoFieldInfo field;
        const char *warning;
    };
    // The second row is wrong in both type and size, 4 where 5 is needed, and the message about
    // the type wins. Date and time columns are named in capitals in the message, the position
    // column as it is written.
    const Definition definitions[] = {
        {Field(dbText, 4, "StartTime"), "Minimum Field size incorrect for \"STARTTIME\". Must be at\n least "
                                        "= 5!! Use menu commands to correct."},
        {Field(dbLong, 4, "StartTime"),
         "Field type incorrect for \"STARTTIME\". Must be \"Text \" !!\n Use menu commands to correct."},
        {Field(dbText, 10, "ShipDate"),
         "Field type incorrect for \"SHIPDATE\". Must be \"Long \" !!\n Use menu commands to correct."},
        {Field(dbText, 16, "OrderDateTime"),
         "Field type incorrect for \"ORDERDATETIME\". Must be \"Long \" !!\n Use menu commands to correct."},
        {Field(dbText, 8, "Longitude"), "Minimum Field size incorrect for \"Longitude\". Must be at\n least "
                                        "= 12!! Use menu commands to correct."},
    };
    const CellValidator validator(GridFormats::ForDateOrder(QStringLiteral("dd/mm/yyyy")));
    for (const Definition &d : definitions) {
        SCOPED_TRACE(d.field.m_strSourceField.toStdString());
        const std::optional<UserMessage> refusal = validator.Validate(d.field, 2, false, QStringLiteral("x"));
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->text.toStdString(), std::string(d.warning));
        EXPECT_EQ(refusal->caption, QStringLiteral("ERROR"));
        EXPECT_EQ(refusal->type, MB_ICONWARNING);
        EXPECT_TRUE(refusal->ownedByGrid);
    }
}

// Blanks and tabs go from both ends, but a no-break space stays, even as the last character.
// QString::trimmed() would remove it there, so it cannot replace this function.
TEST(CellValidatorText, PrepareTextTrimsBlanksButKeepsNoBreakSpaces) {
    EXPECT_EQ(CellValidator::PrepareText(QStringLiteral("  abc \t"), false).toStdString(), "abc");
    EXPECT_EQ(CellValidator::PrepareText(QStringLiteral("a\u00A0b\u00A0"), false),
              QStringLiteral("a\u00A0b\u00A0"));
    EXPECT_EQ(CellValidator::PrepareText(QStringLiteral(" ab "), true), QStringLiteral("AB"));
}

} // namespace
