// Like patterns matched over UTF-8 text: the shortcut for literal patterns against the walk over the
// tokens, characters outside ASCII and outside the basic plane, and bytes that are not UTF-8.
#include "platform/dao/LikePattern.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <string>

namespace {

const char *const kPatterns[] = {
    "",       "*",     "**",     "abc",   "ABC*",    "*bc",   "*B*",  "a*c",  "äpfel", "ÄP*",
    "*PFEL",  "*pf*",  "*äp*",   "k",     "K*",      "*s",    "*K*",  "?",    "??",    "a?c",
    "#",      "#*",    "*#",     "[a-c]", "[!a-c]*", "*[*]*", "[?]*", "[#]1", "[]a",   "[!]",
    "*a*a*a", "a[ä]*", "[à-ä]*", "𐐀*",    "*😀",      "100%",  "a_c",  "O'B*", "*ſ*",   "[k]",
};

const char *const kTexts[] = {
    "",        "a",      "abc",    "ABC",      "abcd",    "xabc",     "ab",  "Äpfel", "äpfel", "ÄPFEL",
    "apfel",   "K",      "\u212A", "\u212Ax",  "Hauſ",    "HAUS",     "3",   "٣",     "3com",  "x3",
    "a*b",     "?x",     "#1",     "banana",   "bananas", "𐐨x",       "𐐀",   "😀",     "a😀",    "100%",
    "abc\xFF", "a\377c", "a\303c", "\xE2\x84", "O'Brien", "\xC0\xAF", "aäc", "b",     "d",     "ſ",
};

// Text that is well-formed UTF-8, which QString carries over unchanged.
bool IsUtf8(const char *text) {
    return QString::fromUtf8(text).toUtf8() == QByteArray(text);
}

} // namespace

TEST(LikePatterns, MatchTheSystemsWildcardsIgnoringCase) {
    struct Case {
        const char *pattern;
        const char *text;
        bool match;
    };
    const Case cases[] = {
        {"Al*", "alfa", true},
        {"Al*", "Balfa", false},
        {"a?fa", "ALFA", true},
        {"a?fa", "afa", false},
        {"#*", "3com", true},
        {"#*", "x3", false},
        {"*#", "x3", true},
        {"#", "٣", true},
        {"[a-c]*", "Bravo", true},
        {"[!a-c]*", "bravo", false},
        {"[!a-c]*", "delta", true},
        {"*[*]*", "a*b", true},
        {"*[*]*", "ab", false},
        {"a[?]", "a?", true},
        {"a[?]", "ab", false},
        {"[#]1", "#1", true},
        {"[!]", "x", true},
        {"[]a", "a", true},
        {"", "", true},
        {"", "a", false},
        {"*", "", true},
        {"*", "Äpfel", true},
        {"?", "", false},
        {"*ar*", "Charlie", true},
        {"*a*a*a", "banana", true},
        {"*a*a*a", "bananas", false},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"ABC*", "abcd", true},
        {"*bc", "xABC", true},
        {"*B*", "ab", true},
        {"100%", "100%", true},
        {"a_c", "abc", false},
        {"äP*", "Äpfel", true},
        {"äpfel", "ÄPFEL", true},
        {"*PFEL", "Äpfel", true},
        {"*äp*", "apfel", false},
        {"a[ä]*", "aÄc", true},
        {"[à-ä]*", "Ä", true},
        // Signs that fold onto ASCII letters: the Kelvin sign onto "k", the long s onto "s".
        {"k", "\u212A", true},
        {"K*", "\u212Ax", true},
        {"*s", "Hauſ", true},
        {"*ſ*", "HAUS", true},
        {"[k]", "\u212A", true},
        // Outside the basic plane: one character each, folded like the rest.
        {"?", "😀", true},
        {"??", "😀", false},
        {"*😀", "a😀", true},
        {"𐐀*", "𐐨x", true},
        {"𐐨*", "𐐀x", true},
        // A byte that is not UTF-8 is one character of its own.
        {"a?c", "a\377c", true},
        {"a?c", "a\303c", true},
        {"??", "\xC0\xAF", true},
        {"abc", "abc\xFF", false},
        {"*bc", "abc\xFF", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        const LikePattern like{std::string_view(c.pattern)};
        EXPECT_EQ(like.Matches(std::string_view(c.text)), c.match);
        EXPECT_EQ(like.MatchesByTokens(c.text), c.match);
        if (IsUtf8(c.text)) {
            EXPECT_EQ(LikePattern(QString::fromUtf8(c.pattern)).Matches(QString::fromUtf8(c.text)), c.match);
        }
    }
    EXPECT_FALSE(LikePattern(QStringLiteral("[abc")).IsValid());
}

TEST(LikePatterns, TheLiteralShortcutAgreesWithTheTokenWalk) {
    for (const char *pattern : kPatterns) {
        const LikePattern like{std::string_view(pattern)};
        for (const char *text : kTexts) {
            SCOPED_TRACE(std::string(pattern) + " / " + text);
            EXPECT_EQ(like.Matches(std::string_view(text)), like.MatchesByTokens(text));
            if (IsUtf8(text)) {
                EXPECT_EQ(like.Matches(std::string_view(text)), like.Matches(QString::fromUtf8(text)));
            }
        }
    }
}
