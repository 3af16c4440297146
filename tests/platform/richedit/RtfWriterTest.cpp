// The bytes the RTF writer writes, as other RTF readers take them: \u as a signed 16-bit number and
// characters past U+FFFF as their two surrogates; and the mark that tells its files from others.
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

TEST(RtfWriter, WritesUnicodeAsSignedSixteenBitNumbers) {
    struct Case {
        const char *what;
        QString text;
        const char *bytes;
    };
    const Case cases[] = {
        {"first above ASCII", QString(QChar(0x80)), "\\u128?"},
        {"e acute", QStringLiteral("é"), "\\u233?"},
        {"euro", QStringLiteral("€"), "\\u8364?"},
        {"largest positive", QString(QChar(0x7FFF)), "\\u32767?"},
        {"smallest negative", QString(QChar(0x8000)), "\\u-32768?"},
        {"replacement character", QString(QChar(0xFFFD)), "\\u-3?"},
        {"emoji as two surrogates", QStringLiteral("😀"), "\\u-10179?\\u-8704?"},
        {"CJK past U+FFFF", QString::fromUcs4(U"\U00020000"), "\\u-10176?\\u-9216?"},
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
