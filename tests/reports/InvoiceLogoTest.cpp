// The invoice logo: read with Qt's image reader, each failure told and never replaced by anything else,
// and put at the first line of its own invoice.
#include "ScriptedUiHost.h"

#include "platform/ui/MessageBox.h"
#include "reports/InvoiceLogo.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace {

// Checks loading a logo from disk and putting it into an invoice's text. Small one-colour pictures
// are written to a temporary folder of the test's own, read back through InvoiceLogo::Load, and
// told apart by size and colour. Notices go to the shared scripted host, where the tests count and
// read them. InsertAt is then checked on plain text documents, with ImageAtStart looking at what
// each block begins with.
QImage Picture(QColor colour) {
    QImage image(24, 12, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The image format of the block's first character, if it is a picture.
QTextImageFormat ImageAtStart(const QTextDocument &document, int blockNumber) {
    const QTextBlock block = document.findBlockByNumber(blockNumber);
    // Returns in the first pass: the first fragment holds the block's first character, so its
    // format is the one wanted. The blocks asked about here all have text, so there is a first
    // fragment.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        return it.fragment().charFormat().toImageFormat();
    return QTextImageFormat();
}

class InvoiceLogoTest : public ::testing::Test {
protected:
    // The QFile closes as it goes out of scope, so the bytes are on disk before the returned path
    // is loaded. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString Write(const char *name, const QByteArray &bytes) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString WriteBitmap(const char *name, QColor colour) {
        const QString path = m_dir.filePath(QLatin1String(name));
        // The format is named outright, so the file's content does not depend on the suffix in the
        // name.
        EXPECT_TRUE(Picture(colour).save(path, "BMP"));
        return path;
    }
    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }
    QTemporaryDir m_dir;
};

TEST_F(InvoiceLogoTest, BitmapsAndDibsAreRead) {
    const QImage bmp = InvoiceLogo::Load(WriteBitmap("logo.bmp", Qt::red));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(24, 12));
    EXPECT_EQ(bmp.pixelColor(3, 3), QColor(Qt::red));
    const QString dib = m_dir.filePath("logo.dib");
    // The same bitmap bytes under the other suffix; blue instead of red shows that this file was
    // read and not the first one.
    ASSERT_TRUE(QFile::copy(WriteBitmap("source.bmp", Qt::blue), dib));
    EXPECT_EQ(InvoiceLogo::Load(dib).pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_TRUE(Host().Boxes().empty());
}

TEST_F(InvoiceLogoTest, ProblemsGiveNoPictureAndANotice) {
    // Set before any case runs, so a load or an insert that fell back on the clipboard would find
    // a picture there and fail the checks.
    QGuiApplication::clipboard()->setImage(Picture(Qt::green));
    struct Case {
        const char *what;
        QString path;
        const char *notice; // nullptr: none
    };
    // PNG bytes under a bitmap name: the content has to decide, not the suffix.
    const QString png = m_dir.filePath("logo-png.bmp");
    ASSERT_TRUE(Picture(Qt::red).save(png, "PNG"));
    const Case cases[] = {
        {"no logo set", QString(), nullptr},
        {"missing file", m_dir.filePath("gone.bmp"), "Error encountered loading logo !!"},
        {"a folder", m_dir.path(), "Error encountered loading logo !!"},
        {"not a bitmap", Write("text.bmp", "BM but not really a bitmap"), "Unable to read logo file !!"},
        {"a PNG named .bmp", png, "Unable to read logo file !!"},
        {"empty file", Write("empty.dib", ""), "Unable to read logo file !!"},
    };
    // An empty path means no logo and gives no notice. A path that cannot be opened as a file,
    // missing or a folder, gives the loading notice; a file that opens but holds no bitmap gives
    // the reading one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The host is shared, so its boxes must be cleared for the count below to belong to this
        // case alone.
        Host().Reset();
        if (c.notice)
            Host().AnswerBox(IDOK);
        EXPECT_TRUE(InvoiceLogo::Load(c.path).isNull());
        // ASSERT, because the lines below read element 0.
        ASSERT_EQ(Host().Boxes().size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(Host().Boxes()[0].text, c.notice);
            EXPECT_EQ(Host().Boxes()[0].icon, MB_ICONINFORMATION);
        }
    }
    QTextDocument document(QStringLiteral("line\nline"));
    EXPECT_FALSE(InvoiceLogo::InsertAt(document, 0, QImage()));
    EXPECT_FALSE(ImageAtStart(document, 0).isValid()) << "the clipboard's picture is never pasted";
}

TEST_F(InvoiceLogoTest, EachInvoiceHasItsLogoAtItsOwnFirstLine) {
    QTextDocument document(QStringLiteral("first invoice\ntotal\nsecond invoice\ntotal"));
    const QImage first = Picture(Qt::red);
    const QImage second = Picture(Qt::blue);
    ASSERT_TRUE(InvoiceLogo::InsertAt(document, 0, first));
    // Block 2 is still the second invoice here, since the first logo went into block 0 without
    // adding a block.
    ASSERT_TRUE(InvoiceLogo::InsertAt(document, 2, second));
    const QTextImageFormat atFirst = ImageAtStart(document, 0);
    const QTextImageFormat atSecond = ImageAtStart(document, 2);
    ASSERT_TRUE(atFirst.isValid());
    ASSERT_TRUE(atSecond.isValid());
    EXPECT_FALSE(ImageAtStart(document, 1).isValid());
    // The name is the key of the picture in the document's resources; with one shared name, both
    // invoices would show the same logo.
    EXPECT_NE(atFirst.name(), atSecond.name());
    const QImage shown =
        document.resource(QTextDocument::ImageResource, QUrl(atSecond.name())).value<QImage>();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::blue));
    // The picture takes up a character ahead of the words, so the text ends with them but does not
    // equal them.
    EXPECT_TRUE(document.findBlockByNumber(2).text().endsWith("second invoice"));
    // The document has blocks 0 to 3, so block 9 does not exist and the insert must report
    // failure.
    EXPECT_FALSE(InvoiceLogo::InsertAt(document, 9, first));
}

} // namespace
