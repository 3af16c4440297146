// The reader over RTF written by hand from the format's rules, over broken input, and over files that
// other programs wrote.
#include "platform/richedit/RtfReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// One input with the plain text expected from it. The flag says whether the reader should reach
// the proper end of the outer group; text can be expected even when it does not.
struct ReadCase {
    const char *name;
    QByteArray rtf;
    QString text;
    bool complete;
};

// Reads into a throwaway document and returns its text. The result is handed out only if the
// caller passes a place for it.
QString Read(const QByteArray &rtf, RtfReadResult *result = nullptr) {
    QTextDocument document;
    const RtfReadResult read = RtfReader::Read(rtf, document);
    if (result)
        *result = read;
    return document.toPlainText();
}

QTextCharFormat FormatAt(QTextDocument &document, const QString &text) {
    QTextCursor found = document.find(text);
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it, so it is put one past the start of
    // the match.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

QByteArray Fixture(const char *name) {
    // The macro has to be a string literal, because it is joined to the slash at compile time.
    QFile file(QStringLiteral(RICHEDIT_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(RtfReader, ReadsTheTextOfHandWrittenRtf) {
    const ReadCase cases[] = {
        {"paragraphs", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World}", "Hello\nWorld", true},
        {"cp1252 bytes", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80 \\'9c}", QStringLiteral("café € œ"),
         true},
        {"header code page", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", QStringLiteral("Аб"), true},
        {"font charset", "{\\rtf1{\\fonttbl{\\f1\\fcharset204 Arial Cyr;}}\\f1 \\'c0}", QStringLiteral("А"),
         true},
        {"raw 8-bit bytes", "{\\rtf1 na\xefve}", QStringLiteral("naïve"), true},
        {"unicode with one stand-in", "{\\rtf1\\uc1\\u8364?x}", QStringLiteral("€x"), true},
        {"unicode without stand-in", "{\\rtf1\\uc0\\u8364 x}", QStringLiteral("€x"), true},
        {"unicode with two hex stand-ins", "{\\rtf1\\uc2\\u8364\\'80\\'80y}", QStringLiteral("€y"), true},
        {"negative unicode", "{\\rtf1\\u-3913?}", QString(QChar(0xF0B7)), true},
        {"stand-in count per group", "{\\rtf1{\\uc2 \\u937??}\\u937?}", QStringLiteral("ΩΩ"), true},
        {"ignorable destination", "{\\rtf1 a{\\*\\unknowndest hidden {nested}}b}", "ab", true},
        {"bookmarks", "{\\rtf1 a{\\*\\bkmkstart x}b{\\*\\bkmkend x}c}", "abc", true},
        {"style sheet and info", "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}text}", "text", true},
        {"unknown words", "{\\rtf1\\foobar42 \\zzz text\\unknownword-7 more}", "textmore", true},
        {"symbols", "{\\rtf1 a\\tab b\\line c\\~d\\emdash e\\{\\}\\\\}", QStringLiteral("a\tb\nc d—e{}\\"),
         true},
        {"binary data skipped", "{\\rtf1 a\\bin3 xyzb}", "ab", true},
        {"field result kept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link", true},
        {"trailing bytes ignored", "{\\rtf1 done}garbage", "done", true},
        {"cut short", "{\\rtf1 abc{\\b def", "abcdef", false},
        {"cut inside a word", "{\\rtf1 abc\\pa", "abc", false},
        {"cut inside a hex byte", "{\\rtf1 abc\\'e", "abc", false},
        {"no group at all", "plain words", "", false},
        {"binary junk", QByteArray("{\\rtf1 ab\x00\x01\x02\xff}", 14), QStringLiteral("abÿ"), true},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        RtfReadResult result;
        EXPECT_EQ(Read(c.rtf, &result), c.text);
        EXPECT_EQ(result.complete, c.complete);
        // An error text is present exactly when the reading is incomplete, and the same flag
        // checks both.
        EXPECT_EQ(result.error.isEmpty(), c.complete);
    }
}

TEST(RtfReader, StopsAtTheGroupDepthLimitKeepingWhatCameBefore) {
    QByteArray rtf = "{\\rtf1 kept";
    // These braces open inside the outer group, and the closing run has one more to match it. The
    // input is balanced, so the depth is the sole reason for an incomplete result.
    rtf += QByteArray(RtfReader::kMaxGroupDepth + 50, '{');
    rtf += "lost";
    rtf += QByteArray(RtfReader::kMaxGroupDepth + 51, '}');
    RtfReadResult result;
    EXPECT_EQ(Read(rtf, &result), QStringLiteral("kept"));
    EXPECT_FALSE(result.complete);
    EXPECT_TRUE(result.error.contains(QStringLiteral("deep"))) << result.error.toStdString();

    QByteArray deepButAllowed = "{\\rtf1 ";
    // With the outer group this nests kMaxGroupDepth - 1 levels, just under the limit, and must
    // read in full.
    deepButAllowed += QByteArray(RtfReader::kMaxGroupDepth - 2, '{') + "in" +
                      QByteArray(RtfReader::kMaxGroupDepth - 2, '}') + "}";
    EXPECT_EQ(Read(deepButAllowed, &result), QStringLiteral("in"));
    EXPECT_TRUE(result.complete);
}

TEST(RtfReader, ReadsCharacterFormatsAndColours) {
    QTextDocument document;
    // The colour table opens with a lone semicolon, an empty entry 0 for the automatic colour, so
    // \cf1 is the red and \cf2 the blue. Sizes are in half points: \fs17 is 8.5 points and \fs28
    // is 14.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fswiss Arial;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue120;}"
                           "\\f0\\fs17 plain {\\b bold}{\\i italic}{\\ul under}{\\strike struck}"
                           "{\\f1\\fs28\\cf1 red}{\\cf2 blue}\\b\\b0 unbold\\ul\\ulnone plainagain}";
    ASSERT_TRUE(RtfReader::Read(rtf, document).complete);
    EXPECT_EQ(FormatAt(document, "plain").fontFamilies().toStringList().value(0),
              QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(FormatAt(document, "plain").fontPointSize(), 8.5);
    // The search stops at the first match, so "bold" must come before "unbold" in the text, and
    // "plain" before "plainagain".
    EXPECT_EQ(FormatAt(document, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatAt(document, "italic").fontItalic());
    EXPECT_TRUE(FormatAt(document, "under").fontUnderline());
    EXPECT_TRUE(FormatAt(document, "struck").fontStrikeOut());
    const QTextCharFormat red = FormatAt(document, "red");
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(red.fontPointSize(), 14);
    EXPECT_EQ(FormatAt(document, "blue").foreground().color(), QColor(0, 0, 120));
    // Here \b is switched on and straight off again by \b0, so the text after it has to be of
    // normal weight.
    EXPECT_EQ(FormatAt(document, "unbold").fontWeight(), QFont::Normal);
    EXPECT_FALSE(FormatAt(document, "plainagain").fontUnderline());
}

TEST(RtfReader, SurvivesEveryCutOfAValidFile) {
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                           "\\f0\\cf1 caf\\'e9\\u8364?{\\*\\x y}{\\pict\\pngblip 89504e47}\\par end}";
    // Runs from the empty input to the full text. The last byte closes the outer group, so a text
    // even one byte shorter must be reported as incomplete.
    for (int length = 0; length <= rtf.size(); ++length) {
        SCOPED_TRACE(length);
        RtfReadResult result;
        // The text is not looked at: what counts is that the reader returns and sets the flag
        // correctly.
        Read(rtf.left(length), &result);
        EXPECT_EQ(result.complete, length == rtf.size());
    }
}

TEST(RtfReader, ReadsFilesOtherProgramsWrote) {
    struct FixtureCase {
        const char *file;
        const char *firstText;
        const char *boldText;
        const char *lastText;
    };
    // The first and last texts show that reading got from one end to the other, and the bold one
    // that formats were applied on the way.
    const FixtureCase cases[] = {
        {"writer-report.rtf", "Suppliers List", "Bold heading", "Müller & Søn – 12,50 €"},
        {"writer-table.rtf", "Seq", "Total", "Ω"},
    };
    for (const FixtureCase &c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument document;
        const RtfReadResult result = RtfReader::Read(Fixture(c.file), document);
        EXPECT_TRUE(result.complete) << result.error.toStdString();
        // The expected strings are UTF-8 in this source, hence the conversion; read as Latin-1,
        // "Müller" and the omega would not match.
        const QString text = document.toPlainText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.firstText))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.lastText))) << text.toStdString();
        EXPECT_EQ(FormatAt(document, QString::fromUtf8(c.boldText)).fontWeight(), QFont::Bold);
    }
}
