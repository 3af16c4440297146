// Reports written as RTF and read back keep their text and the formatting the writer carries.
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace {

// Sets one family in the list, which is why the checks below compare its first item.
QTextCharFormat Format(const QString &face, double points) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{face});
    format.setFontPointSize(points);
    return format;
}

// The format of the first character of the text's first occurrence.
QTextCharFormat FormatAt(QTextDocument &document, const QString &text) {
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor cursor(&document);
    // The cursor reports the format of the character before it, so it goes one past the first
    // character of the match.
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}

// A failed assertion leaves this helper but not the test that called it, whose own checks still
// run.
void RoundTrip(const QTextDocument &source, QTextDocument &target) {
    const RtfReadResult result = RtfReader::Read(RtfWriter::Write(source), target);
    ASSERT_TRUE(result.complete) << result.error.toStdString();
}

} // namespace

// Sizes are kept exactly, the reports' pixel sizes (11 pixels are 8.25 points) among them.
TEST(RtfRoundTrip, KeepsFacesSizesAndCharacterStyles) {
    QTextDocument source;
    QTextCursor cursor(&source);
    struct Case {
        const char *text;
        const char *face;
        double points;
        bool bold, italic, underline, strike;
    };
    const Case cases[] = {
        {"plain courier", "Courier New", 8.5, false, false, false, false},
        {"bold arial", "Arial", 8.5, true, false, false, false},
        {"italic lucida", "Lucida Console", 6, false, true, false, false},
        {"underlined", "Courier New", 10, false, false, true, false},
        {"struck", "Arial", 14.5, false, false, false, true},
        {"everything", "Times New Roman", 12, true, true, true, true},
        {"eleven pixels", "Courier New", 8.25, false, false, false, false},
        {"nine pixels", "Lucida Console", 6.75, false, false, false, false},
    };
    for (const Case &c : cases) {
        // Weight and the three styles are set outright, off as well as on, so one case's
        // formatting does not depend on the previous one.
        QTextCharFormat format = Format(QString::fromLatin1(c.face), c.points);
        format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(c.italic);
        format.setFontUnderline(c.underline);
        format.setFontStrikeOut(c.strike);
        cursor.insertText(QString::fromLatin1(c.text), format);
        // Gives each text a paragraph of its own, so the formats are also carried across paragraph
        // ends.
        cursor.insertBlock();
    }
    QTextDocument target;
    RoundTrip(source, target);
    // Other readers take the nearest half point.
    const QByteArray rtf = RtfWriter::Write(source);
    // RTF sizes are in half points, and 8.25 points is 16.5 of them, written as 17. The extra word
    // keeps the exact size in twentieths of a point: 8.25 * 20 = 165. A size of 8.5 points is
    // exactly 17 half points, so the next check expects no extra word there.
    EXPECT_TRUE(rtf.contains("\\fs17\\zarvofstwips165 eleven pixels"));
    EXPECT_TRUE(rtf.contains("\\fs17 plain courier"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QTextCharFormat format = FormatAt(target, QString::fromLatin1(c.text));
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), QString::fromLatin1(c.face));
        // Without the extra word, 8.25 points would come back from \fs17 as 8.5 and fail here.
        EXPECT_DOUBLE_EQ(format.fontPointSize(), c.points);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, c.bold);
        EXPECT_EQ(format.fontItalic(), c.italic);
        EXPECT_EQ(format.fontUnderline(), c.underline);
        EXPECT_EQ(format.fontStrikeOut(), c.strike);
    }
}

TEST(RtfRoundTrip, KeepsColoursAndTheAutomaticColour) {
    QTextDocument source;
    QTextCursor cursor(&source);
    QTextCharFormat red = Format(QStringLiteral("Arial"), 10);
    red.setForeground(QColor(255, 0, 0));
    QTextCharFormat darkBlue = Format(QStringLiteral("Arial"), 10);
    darkBlue.setForeground(QColor(0, 0, 120));
    cursor.insertText(QStringLiteral("red "), red);
    // This text has no foreground set and stands between two coloured ones, so a colour that runs
    // on past its end would be noticed.
    cursor.insertText(QStringLiteral("automatic "), Format(QStringLiteral("Arial"), 10));
    cursor.insertText(QStringLiteral("dark blue"), darkBlue);
    QTextDocument target;
    RoundTrip(source, target);
    EXPECT_EQ(FormatAt(target, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    // Tests for the property and not for a colour, because an unset brush also reports black and
    // would look the same as black set on purpose.
    EXPECT_FALSE(FormatAt(target, QStringLiteral("automatic")).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(FormatAt(target, QStringLiteral("dark blue")).foreground().color(), QColor(0, 0, 120));
}

TEST(RtfRoundTrip, KeepsLinesTabsSpecialCharactersAndNonAscii) {
    // Holds what RTF itself uses as syntax (braces and backslashes), tabs, an empty line, and
    // characters beyond Latin-1. The last symbol on the second line lies above 0xFFFF and takes
    // two UTF-16 units, which must both return in order.
    const QString text = QStringLiteral("|Seq|Name\t:\tValue|\n{braces} and \\backslash\\\n"
                                        "Café 12,50 € — Ørsted ÿ Ω 漢字 😀\n\nlast line");
    QTextDocument source;
    source.setPlainText(text);
    QTextDocument target;
    RoundTrip(source, target);
    EXPECT_EQ(target.toPlainText(), text);
    const QByteArray rtf = RtfWriter::Write(source);
    // Non-ASCII text has to leave the writer as escapes, so the bytes do not depend on a code
    // page.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "the writer emits 7-bit text only";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\"));
    EXPECT_TRUE(rtf.contains("\\deftab720"));
    EXPECT_TRUE(rtf.contains("\\tab "));
    EXPECT_TRUE(rtf.contains("\\u8364\\'80"));
}

TEST(RtfRoundTrip, KeepsPicturesAsPng) {
    // Width and height differ, so swapped dimensions would fail the size check.
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    // One pixel away from the centre gets another colour, so a mirrored or shifted picture is told
    // apart from a correct one.
    image.setPixelColor(3, 4, QColor(250, 0, 0));
    QTextDocument source;
    // The document keeps the pixels under this name, and the image format below refers to them by
    // the same name; without the resource there would be no pixels to write.
    source.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), image);
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("before "));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("logo"));
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral(" after"));
    const QByteArray rtf = RtfWriter::Write(source);
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip"));
    QTextDocument target;
    RoundTrip(source, target);
    // In plain text a picture stands as one object replacement character between the words.
    EXPECT_EQ(target.toPlainText(), QStringLiteral("before ") + QChar(QChar::ObjectReplacementCharacter) +
                                        QStringLiteral(" after"));
    QTextCursor at(&target);
    // "before " takes positions 0 to 6 and the picture is the character at 7. Position 8 is right
    // behind it, where the cursor reports the picture's format.
    at.setPosition(8);
    ASSERT_TRUE(at.charFormat().isImageFormat());
    // The name is taken from the document that was read, since the reader need not keep "logo".
    const QImage read =
        target.resource(QTextDocument::ImageResource, QUrl(at.charFormat().toImageFormat().name()))
            .value<QImage>();
    // Must hold before the pixels are read, as their coordinates have to lie inside the picture.
    // PNG loses nothing, so the colours are compared exactly.
    ASSERT_EQ(read.size(), image.size());
    EXPECT_EQ(read.pixelColor(3, 4), QColor(250, 0, 0));
    EXPECT_EQ(read.pixelColor(0, 0), QColor(10, 200, 30));
}
