// The checks of an edited Config row and the field description it becomes.
#include "platform/dao/DaoConstants.h"
#include "setups/ColumnLabel.h"
#include "setups/ColumnRowRules.h"
#include "setups/NumberText.h"

#include <gtest/gtest.h>

namespace {

ConfigRow Row(const char *name, const char *type, const char *chars = "0", const char *def = "none set",
              const char *rule = "none set", const char *required = "FALSE", const char *zero = "FALSE") {
    ConfigRow row;
    row[kColPos] = QStringLiteral("1");
    row[kColName] = QString::fromLatin1(name);
    row[kDataType] = QString::fromLatin1(type);
    row[kNumTextChars] = QString::fromLatin1(chars);
    row[kGridColWidth] = QStringLiteral("60");
    row[kDefValue] = QString::fromLatin1(def);
    row[kValidatnRule] = QString::fromLatin1(rule);
    row[kRequired] = QString::fromLatin1(required);
    row[kZeroFldLen] = QString::fromLatin1(zero);
    return row;
}

} // namespace

TEST(ColumnRowRules, RuleFormIsCheckedOnlyForTheOperatorsUsed) {
    struct Case {
        const char *rule;
        bool refused;
    };
    const Case cases[] = {
        {"Like 'Main*'", false}, // "in" inside a word or a text is no In
        {"Like \"*in*\"", false},
        {"In (\"A\", \"B\")", false},
        {"In (1, 2)", false},
        {"IN (1, 2)", true}, // the form asks for "In " as written
        {"In(1, 2)", true},
        {"Not In 1", true},
        {"Between 1 And 5", false},
        {"Between (1) And (5)", true},
        {"between 1 and 5", true},
        {">= 0", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(ColumnRowRules::RuleFormRefusal(QString::fromLatin1(c.rule)).has_value(), c.refused);
    }
}

TEST(ColumnRowRules, ColumnNamesMustBeIdentifiersAndNoWordsOfTheQueryLanguage) {
    struct Case {
        QString name;
        bool refused;
    };
    const Case cases[] = {
        {QStringLiteral("UnitPrice"), false},   {QStringLiteral("Unit_Price2"), false},
        {QStringLiteral("2nd"), true},          {QStringLiteral("Unit Price"), true},
        {QString(64, QLatin1Char('a')), false}, {QString(65, QLatin1Char('a')), true},
        {QStringLiteral("_Hidden"), true},      {QStringLiteral("Price$"), true},
        {QStringLiteral("Order"), true},        {QStringLiteral("select"), true},
        {QStringLiteral("Date"), true},         {QStringLiteral("Table"), true},
        {QStringLiteral("OrderDate"), false},   {QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ColumnRowRules::NameRefusal(c.name).has_value(), c.refused);
    }
}

TEST(ColumnRowRules, PositionAndSizeTexts) {
    struct Case {
        const char *text;
        std::optional<int> position;
    };
    const Case cases[] = {{"+3", 3},
                          {"3", 3},
                          {"0", 0},
                          {"", 0},
                          {"-3", std::nullopt},
                          {"3x", std::nullopt},
                          {"+", std::nullopt},
                          {"99999999999", std::numeric_limits<int>::max()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColumnRowRules::ColumnPosition(QString::fromLatin1(c.text)), c.position);
    }
    EXPECT_FALSE(ColumnRowRules::SizeRefusal(QStringLiteral("255")).has_value());
    EXPECT_TRUE(ColumnRowRules::SizeRefusal(QStringLiteral("256")).has_value());
    EXPECT_TRUE(ColumnRowRules::SizeRefusal(QStringLiteral("99999999999")).has_value());
}

TEST(ColumnRowRules, DescriptionsByDataTypeWord) {
    struct Case {
        ConfigRow row;
        const char *name;
        short type;
        long size;
        bool required;
        const char *rule;
        const char *def;
    };
    const Case cases[] = {
        {Row("Start", "Date"), "StartDate", dbLong, 0, true, "", "0"},
        {Row("ArrivalTime", "Text", "2"), "ArrivalTime", dbText, 5, false, "", "\"\""},
        {Row("Shipped", "on/off"), "Shipped", dbBoolean, 0, true, "In (Yes, No)", "No"},
        {Row("Active", "on/off", "0", "on", "in (on, off)"), "Active", dbBoolean, 0, true, "In (On, Off)",
         "On"},
        {Row("Note", "Text"), "Note", dbText, 25, false, "", "\"\""},
        {Row("Code", "Text", "8", "\"AB\"", "none set", "YES"), "Code", dbText, 8, true, "", "\"AB\""},
        {Row("Price", "Currency"), "Price", dbCurrency, 0, true, "", "0.0"},
        {Row("Qty", "Numb", "0", "5", "Between 1 And 9"), "Qty", dbInteger, 0, true, "Between 1 And 9", "5"},
        {Row("Site", "HyperLink"), "Site", dbMemo, 0, false, "", "\"\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnRowRules::Described described = ColumnRowRules::Describe(c.row, 3);
        ASSERT_TRUE(described.refusal.isEmpty()) << described.refusal.toStdString();
        EXPECT_EQ(described.field.m_strName, QString::fromLatin1(c.name));
        EXPECT_EQ(described.field.m_nType, c.type);
        EXPECT_EQ(described.field.m_lSize, c.size);
        EXPECT_EQ(described.field.m_bRequired, c.required);
        EXPECT_EQ(described.field.m_strValidationRule, QString::fromLatin1(c.rule));
        EXPECT_EQ(described.field.m_strDefaultValue, QString::fromLatin1(c.def));
        EXPECT_EQ(described.field.m_nOrdinalPosition, 3);
    }
}

TEST(ColumnRowRules, DefaultsMustSuitTheTypeAndUnknownTypesAreRefused) {
    struct Case {
        ConfigRow row;
        bool refused;
    };
    const Case cases[] = {
        {Row("Qty", "Numb", "0", "abc"), true},
        {Row("Qty", "Numb", "0", "70000"), true},
        {Row("Qty", "L-Numb", "0", "70000"), false},
        {Row("Price", "Float-L", "0", "1.5"), false},
        {Row("Price", "Float-L", "0", "1,5"), true},
        {Row("Code", "Text", "3", "\"ABCD\""), true},
        {Row("Flag", "on/off", "0", "maybe", "In (Yes, No)"), false},
        {Row("Thing", "Byte"), true},
        {Row("Thing", ""), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.row[kColName] + QLatin1Char(' ') + c.row[kDefValue]).toStdString());
        EXPECT_EQ(!ColumnRowRules::Describe(c.row, 1).refusal.isEmpty(), c.refused);
    }
}

TEST(ColumnRowRules, ListedRowsShowTheTypeWordsAndNoneSet) {
    CDaoFieldInfo field;
    field.m_strName = QStringLiteral("OrderDate");
    field.m_nType = dbLong;
    field.m_bRequired = true;
    const ConfigRow row = ColumnRowRules::ListedRow(field, 4, 70);
    EXPECT_EQ(row[kColPos], QStringLiteral("4"));
    EXPECT_EQ(row[kDataType], QStringLiteral("Date"));
    EXPECT_EQ(row[kNumTextChars], QStringLiteral("0"));
    EXPECT_EQ(row[kGridColWidth], QStringLiteral("70"));
    EXPECT_EQ(row[kDefValue], QStringLiteral("none set"));
    EXPECT_EQ(row[kValidatnRule], QStringLiteral("none set"));
    EXPECT_EQ(row[kRequired], QStringLiteral("TRUE"));
    EXPECT_EQ(row[kZeroFldLen], QStringLiteral("FALSE"));
}

TEST(SetupTexts, ColumnLabelsAndNumberTexts) {
    const std::pair<const char *, const char *> labels[] = {{"Unit_Price", "Unit-Price"},
                                                            {"Qty_Per_", "Qty<Per>"},
                                                            {"Item_", "Item>"},
                                                            {"A_B_C", "A-B_C"},
                                                            {"Name", "Name"}};
    for (const auto &[name, label] : labels)
        EXPECT_EQ(MakeColumnLabel(QString::fromLatin1(name)), QString::fromLatin1(label)) << name;
    EXPECT_TRUE(NumberText::IsNumberText(QStringLiteral("-"), true));
    EXPECT_FALSE(NumberText::IsNumberText(QStringLiteral("-5"), false));
    EXPECT_FALSE(NumberText::IsNumberText(QStringLiteral("1 2"), false));
    EXPECT_FALSE(NumberText::IsNumberText(QStringLiteral("+5"), true));
    EXPECT_EQ(NumberText::ToInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(NumberText::ToInt(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(NumberText::ToInt(QStringLiteral("-")), 0);
}
