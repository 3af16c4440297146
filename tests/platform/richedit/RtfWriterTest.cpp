// The bytes the RTF writer writes, as other RTF readers take them: \u as a signed 16-bit number with
// the Windows 1252 byte (or a question mark) after it as \'hh, and characters past U+FFFF as their two
// surrogates; and the mark that tells its files from others.
#include "platform/richedit/RtfWriter.h"
#include "platform/richedit/RtfOrigin.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

QByteArray Written(const QString &text) {
    QTextDocument document;
    document.setPlainText(text);
    return RtfWriter::Write(document);
}

} // namespace

TEST(RtfWriter, WritesUnicodeAsSignedSixteenBitNumbersWithTheCodePageByteAfter) {
    struct Case {
        const char *what;
        QString text;
        const char *bytes;
    };
    const Case cases[] = {
        {"u umlaut", QStringLiteral("ü"), "\\u252\\'fc"},
        {"sharp s", QStringLiteral("ß"), "\\u223\\'df"},
        {"o slash", QStringLiteral("ø"), "\\u248\\'f8"},
        {"no-break space, the page's first above 0x9F", QString(QChar(0xA0)), "\\u160\\'a0"},
        {"y diaeresis, its last", QStringLiteral("ÿ"), "\\u255\\'ff"},
        {"euro, in the page's 0x80 row", QStringLiteral("€"), "\\u8364\\'80"},
        {"Y diaeresis, the last of that row", QString(QChar(0x0178)), "\\u376\\'9f"},
        {"low double quote", QStringLiteral("„"), "\\u8222\\'84"},
        {"L stroke, not in the page", QStringLiteral("Ł"), "\\u321\\'3f"},
        {"a control the page leaves undefined", QString(QChar(0x81)), "\\u129\\'3f"},
        {"first above ASCII, a control", QString(QChar(0x80)), "\\u128\\'3f"},
        {"largest positive", QString(QChar(0x7FFF)), "\\u32767\\'3f"},
        {"smallest negative", QString(QChar(0x8000)), "\\u-32768\\'3f"},
        {"replacement character", QString(QChar(0xFFFD)), "\\u-3\\'3f"},
        {"emoji as two surrogates", QStringLiteral("😀"), "\\u-10179\\'3f\\u-8704\\'3f"},
        {"CJK past U+FFFF", QString::fromUcs4(U"\U00020000"), "\\u-10176\\'3f\\u-9216\\'3f"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray rtf = Written(QStringLiteral("a") + c.text + QStringLiteral("b"));
        EXPECT_TRUE(rtf.contains(QByteArray("a") + c.bytes + "b")) << rtf.toStdString();
    }
    EXPECT_FALSE(Written(QStringLiteral("😀")).contains("\\u55357")) << "never unsigned";
}

TEST(RtfWriter, MarksItsFilesAndTellsThemFromOthers) {
    const QByteArray rtf = Written(QStringLiteral("line\twith tab\nand {braces} \\ 😀"));
    const qsizetype mark = rtf.indexOf(RtfOrigin::GeneratorGroup());
    ASSERT_GE(mark, 0);
    EXPECT_LT(mark, rtf.indexOf("\\pard")) << "the mark belongs to the header";
    EXPECT_TRUE(RtfOrigin::IsOwnFile(rtf));
    QByteArray unmarked = rtf;
    unmarked.remove(mark, RtfOrigin::GeneratorGroup().size());
    // The writer put a plain question mark after each \u then.
    unmarked.replace("\\'3f", "?");
    EXPECT_TRUE(RtfOrigin::IsOwnFile(unmarked)) << "a file written before the mark";

    const QByteArray others[] = {
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}text\\par}",
        unmarked + "{\\footnote x}",
        QByteArray(unmarked).replace("\\pard", "\\pard\\qc"),
        QByteArray(unmarked).replace("line", "\\'e9"),
        // A mark in the text does not count.
        unmarked.left(unmarked.lastIndexOf('}')) + RtfOrigin::GeneratorGroup() + "}",
    };
    for (const QByteArray &other : others)
        EXPECT_FALSE(RtfOrigin::IsOwnFile(other)) << other.toStdString();
}
