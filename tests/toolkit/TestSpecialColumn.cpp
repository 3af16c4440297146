/*
 * Checks how a column's special kind is told from its source field name, and that suitably defined
 * columns report no fault. Classify settles on one kind per name, while Matches tests a single
 * rule by itself, so the two can differ for a name that fits several rules. DefinitionFault takes
 * a kind together with the field's name, type and size.
 */
#include "platform/dao/DaoConstants.h"
#include "toolkit/SpecialColumn.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialColumn, RecognisesColumnsByTheirSourceFieldName) {
    struct Case {
        const char *name;
        SpecialColumnKind kind;
    };
    // Letter case counts for some rules: "shipdate" is still a date, but "LONGITUDE" and "Along"
    // are not positions, whereas "HomeLong" is. "TimeLong" fits both the time and position rules,
    // and Classify answers Time.
    const Case cases[] = {
        {"UnitsInStock", SpecialColumnKind::None}, {"ShipDate", SpecialColumnKind::Date},
        {"shipdate", SpecialColumnKind::Date},     {"OrderDateTime", SpecialColumnKind::DateTime},
        {"StartTime", SpecialColumnKind::Time},    {"Latitude", SpecialColumnKind::LatLong},
        {"Longitude", SpecialColumnKind::LatLong}, {"HomeLong", SpecialColumnKind::LatLong},
        {"LONGITUDE", SpecialColumnKind::None},    {"Along", SpecialColumnKind::None},
        {"TimeLong", SpecialColumnKind::Time},     {"UpdateLat", SpecialColumnKind::LatLong},
        {"LastDate", SpecialColumnKind::Date},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpecialColumn::Classify(QLatin1String(c.name)), c.kind);
    }
    // A name can match more than one rule; each rule on its own still answers.
    EXPECT_TRUE(SpecialColumn::Matches(SpecialColumnKind::LatLong, QStringLiteral("TimeLong")));
    EXPECT_FALSE(SpecialColumn::Matches(SpecialColumnKind::Date, QStringLiteral("OrderDateTime")));
}

TEST(SpecialColumn, WellDefinedColumnsHaveNoFault) {
    CDaoFieldInfo field;
    field.m_strSourceField = QStringLiteral("ShipDate");
    field.m_nType = dbLong;
    EXPECT_FALSE(SpecialColumn::DefinitionFault(SpecialColumnKind::Date, field));
    // The name does not make a time column, so no time fault either.
    EXPECT_FALSE(SpecialColumn::DefinitionFault(SpecialColumnKind::Time, field));
    field.m_strSourceField = QStringLiteral("Latitude");
    field.m_nType = dbText;
    field.m_lSize = 12;
    EXPECT_FALSE(SpecialColumn::DefinitionFault(SpecialColumnKind::LatLong, field));
}

} // namespace
