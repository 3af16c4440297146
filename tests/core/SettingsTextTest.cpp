/*
 * Checks the two text forms in which numbers are stored in the settings: plain comma lists and the
 * window placement. Parsing is tested with complete, short and malformed text, and formatting with
 * exact strings. The two parsers treat short input differently: a number list keeps what it read,
 * a placement takes all or nothing.
 */
#include "core/NumberList.h"
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NumberList, ReadsUntilTheFirstNumberThatDoesNotParse) {
    struct Case {
        const char *text;
        int read;
        std::vector<int> values; // entries 0 to 3 after reading over {9, 9, 9, 9}
    };
    // Blanks and a sign may precede a number, but a blank after it ends the reading: "5 ,6" yields
    // only 5. "12abc" still yields 12 and then stops. A number too large for an int counts as
    // unreadable, and numbers beyond the capacity of 4 are ignored.
    const Case cases[] = {
        {"1,2,3,4", 4, {1, 2, 3, 4}},       {"1,1", 2, {1, 1, 9, 9}},          {"", 0, {9, 9, 9, 9}},
        {"5,x,7,8", 1, {5, 9, 9, 9}},       {" 5, 6,-7,+8", 4, {5, 6, -7, 8}}, {"5 ,6", 1, {5, 9, 9, 9}},
        {"12abc,4", 1, {12, 9, 9, 9}},      {"1,2,3,4,5,6", 4, {1, 2, 3, 4}},  {"--1", 0, {9, 9, 9, 9}},
        {"99999999999,1", 0, {9, 9, 9, 9}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The 9s show which entries were left untouched.
        int values[4] = {9, 9, 9, 9};
        EXPECT_EQ(NumberList::Parse(QString::fromLatin1(c.text), values, 4), c.read);
        EXPECT_EQ(std::vector<int>(values, values + 4), c.values);
    }
}

TEST(NumberList, WritesWithoutBlanksOrTrailingComma) {
    const int values[] = {40, 0, -3};
    EXPECT_EQ(NumberList::Format(values, 3), QStringLiteral("40,0,-3"));
}

// Nine numbers, or a tenth that cannot be read, leave the placement as constructed, with
// normalLeft and length still 0. An eleventh number is ignored. On success the seventh number, 10,
// arrives in normalLeft and length is set to the size of the structure.
TEST(WindowPlacement, NeedsTenNumbers) {
    struct Case {
        const char *text;
        bool applied;
    };
    const Case cases[] = {
        {"0,1,-1,-1,-1,-1,10,20,810,620", true}, {"0,1,-1,-1,-1,-1,10,20,810,620,77", true},
        {"0,1,-1,-1,-1,-1,10,20,810", false},    {"", false},
        {"0,1,-1,-1,-1,-1,10,20,810,x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WINDOWPLACEMENT placement;
        EXPECT_EQ(placement.Parse(QString::fromLatin1(c.text)), c.applied);
        EXPECT_EQ(placement.normalLeft, c.applied ? 10 : 0);
        EXPECT_EQ(placement.length, c.applied ? sizeof(WINDOWPLACEMENT) : 0u);
    }
}

TEST(WindowPlacement, FormatsWhatItParses) {
    WINDOWPLACEMENT placement;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.normalLeft = 4;
    placement.normalTop = 5;
    placement.normalRight = 804;
    placement.normalBottom = 605;
    // The order is flags, show command, minimum and maximum position, then left, top, right and
    // bottom.
    EXPECT_EQ(placement.Format(), QStringLiteral("2,3,-1,-1,-1,-1,4,5,804,605"));
    WINDOWPLACEMENT back;
    ASSERT_TRUE(back.Parse(placement.Format()));
    EXPECT_EQ(back.Format(), placement.Format());
}
