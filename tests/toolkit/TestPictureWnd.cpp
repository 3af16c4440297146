// The picture window: loading, pasting, saving, copying, deleting and zooming through the scripted
// UI host, with a failed load or paste keeping the picture that was there.
#include "ScriptedUiHost.h"
#include "TestBitmapBuilder.h"

#include "platform/ui/CMessageTarget.h"
#include "toolkit/BitmapHelpers.h"
#include "toolkit/CPictureWnd.h"
#include "toolkit/DibClipboard.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// Acts as the parent that receives the window's notices. It keeps the wParam of each state change,
// which the tests expect to be 77, the number the window was built with, and answers 0 to
// everything.
class FormView : public QWidget, public CMessageTarget {
public:
    FormView() { resize(800, 600); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_GRID_STATECHANGED)
            notices.push_back(int(wParam));
        return 0;
    }
    std::vector<int> notices;
};

// The box text is compared with this as a whole, so every line break and space counts.
const QString kNotABitmap = QStringLiteral(
    "Unable to read picture file !!\nPicture file must be in bitmap format (.bmp).\nSelect an image editor "
    "from the Applications menu,\nload your picture and save as bitmap (.bmp).\nCameras save pictures in "
    "JPEG "
    "(.JPG) format.\nUse your Camera's browser program on your\ncomputer and export to a bitmap file. Set "
    "the\npixels to roughly 500x500 before exporting.\n\nAlways convert to bitmap before loading !!");

QByteArray Picture(int width, int height, std::uint16_t bits = 24) {
    TestDib spec;
    spec.width = width;
    spec.height = height;
    spec.bits = bits;
    return spec.Build();
}

// Its bits end 100 bytes early: more than the 14 zero bytes a file's block ends in.
QByteArray MalformedPicture() {
    // A 20 by 20 picture at 24 bits needs 60 bytes a row, 1200 in all, so the header promises more
    // bits than the 1100 left after the cut.
    TestDib spec;
    spec.width = spec.height = 20;
    spec.bits = 24;
    spec.cut = 100;
    return spec.Build();
}

QByteArray FileOf(const QByteArray &dib) {
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    WriteBmpFile(dib, buffer);
    return file;
}

// Raw bytes as a file: a bitmap file's header in front of any DIB, sound or not.
QByteArray RawFileOf(const QByteArray &dib) {
    // The two letters and 12 zero bytes make up the 14-byte file header by hand, so a damaged DIB
    // reaches the loader without going through WriteBmpFile. The size and offset fields stay 0.
    QByteArray header("BM", 2);
    header.append(QByteArray(12, '\0'));
    return header + dib;
}

std::vector<QString> BoxTexts() {
    std::vector<QString> texts;
    for (const auto &box : ScriptedUiHost::Instance().Boxes())
        texts.push_back(box.text);
    return texts;
}

class PictureWndTest : public ::testing::Test {
protected:
    QString WriteFile(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void ShowStoredPicture() {
        window.SetFromDatabase(stored);
        // Cleared last, so that a test counts only the notices sent by the step it checks.
        view.notices.clear();
    }

    QTemporaryDir dir;
    FormView view;
    // Declared after view, so it is destroyed first, while the parent it was given still exists.
    CPictureWnd window{&view, 77, 10, 20};
    ScriptedUiHost &host = ScriptedUiHost::Instance();
    const QByteArray stored = Picture(4, 4);
};

} // namespace

TEST_F(PictureWndTest, LoadsABitmapFile) {
    const QByteArray dib = Picture(5, 3, 8);
    host.AnswerFileDialog(WriteFile("new.bmp", FileOf(dib)));
    window.LoadFromFile();

    ASSERT_EQ(host.FileDialogs().size(), 1u);
    const FileDialogRequest &request = host.FileDialogs().front();
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.fileName, "*.bmp");
    EXPECT_EQ(request.filter, "Bitmap Files (*.bmp)|*.bmp|Picture Files (*.dib)|*.dib|All Files (*.*)|*.*||");
    // Only the first dib.size() bytes are compared, because the block read from a file ends in
    // extra zero bytes.
    EXPECT_EQ(window.m_hDib.left(dib.size()), dib);
    EXPECT_TRUE(window.m_bChanged);
    EXPECT_EQ(view.notices, std::vector<int>{77});
    EXPECT_EQ(window.ShownWidth(), 5);
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(PictureWndTest, FailedLoadKeepsThePictureThatWasThere) {
    struct Case {
        const char *name;
        QByteArray file; // empty: the chosen file does not exist
        std::vector<QString> boxes;
    };
    TestDib topDown;
    topDown.height = -2;
    // A missing file and a file that does not begin with BM bring up one box each. The three
    // damaged DIBs carry the BM header, so they fail later and bring up two boxes, the specific
    // one first. The header size of 64 is built with an explicit length of 4, since the zeros
    // inside the literal would otherwise end it early.
    const Case cases[] = {
        {"missing file", {}, {"Error encountered loading picture"}},
        {"not a bitmap", "GIF89a, a picture in another format", {kNotABitmap}},
        {"bits cut short",
         RawFileOf(MalformedPicture()),
         {"Picture is too large", "Error encountered loading picture"}},
        {"top-down",
         RawFileOf(topDown.Build()),
         {"Picture is too large", "Error encountered loading picture"}},
        {"header size 64",
         RawFileOf(QByteArray("\x40\0\0\0", 4) + QByteArray(80, '\1')),
         {"Picture is too large", "Error encountered loading picture"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShowStoredPicture();
        // The host is shared and collects boxes, so without a reset BoxTexts would also return
        // those of the case before. The answers are queued afterwards, one for each box the case
        // expects.
        host.Reset();
        const QString path = c.file.isEmpty() ? dir.filePath("none.bmp") : WriteFile("bad.bmp", c.file);
        host.AnswerFileDialog(path);
        for (size_t i = 0; i < c.boxes.size(); ++i)
            host.AnswerBox(IDOK);
        window.LoadFromFile();
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(window.m_hDib, stored);
        EXPECT_FALSE(window.m_bChanged);
        EXPECT_EQ(window.ShownWidth(), 4);
        EXPECT_TRUE(view.notices.empty());
    }
    for (const auto &box : host.Boxes())
        EXPECT_EQ(box.icon, MB_ICONINFORMATION);
}

TEST_F(PictureWndTest, CancelledFileDialogChangesNothing) {
    ShowStoredPicture();
    // nullopt plays a dialog that the user cancels, and each of the two calls gets its own.
    host.AnswerFileDialog(std::nullopt);
    window.LoadFromFile();
    host.AnswerFileDialog(std::nullopt);
    window.SaveToFile();
    EXPECT_EQ(window.m_hDib, stored);
    EXPECT_FALSE(window.m_bChanged);
}

TEST_F(PictureWndTest, PastesFromTheClipboardAndKeepsThePictureWhenItCannot) {
    ShowStoredPicture();
    // Emptied first, so that content left there earlier cannot be pasted.
    QGuiApplication::clipboard()->clear();
    host.AnswerBox(IDOK);
    window.PasteFromClipboard();

    // The clipboard takes ownership in setMimeData, so the test must not delete this object.
    auto *bad = new QMimeData;
    bad->setData(QString::fromLatin1(kDibClipboardFormat), MalformedPicture());
    QGuiApplication::clipboard()->setMimeData(bad);
    // A damaged DIB brings up two boxes and the empty clipboard above just one, which makes the
    // three texts expected below.
    host.AnswerBox(IDOK);
    host.AnswerBox(IDOK);
    window.PasteFromClipboard();

    EXPECT_EQ(BoxTexts(), (std::vector<QString>{"Unable to paste picture file !!", "Picture is too large",
                                                "Unable to paste picture file !!"}));
    EXPECT_EQ(window.m_hDib, stored);
    EXPECT_FALSE(window.m_bChanged);

    const QByteArray dib = Picture(6, 2, 4);
    PutDibOnClipboard(dib);
    window.PasteFromClipboard();
    // Unlike a picture loaded from a file, a pasted one must match in full, with nothing added at
    // the end.
    EXPECT_EQ(window.m_hDib, dib);
    EXPECT_TRUE(window.m_bChanged);
    // A single 77 shows that the two failed pastes sent no notice.
    EXPECT_EQ(view.notices, std::vector<int>{77});
}

TEST_F(PictureWndTest, SavesAndCopiesThePicture) {
    ShowStoredPicture();
    const QString path = dir.filePath("saved.bmp");
    host.AnswerFileDialog(path);
    window.SaveToFile();
    EXPECT_EQ(host.FileDialogs().back().fileName, "Picture.bmp");
    EXPECT_FALSE(host.FileDialogs().back().open);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadBmpFile(file).left(stored.size()), stored);

    window.CopyToClipboard();
    EXPECT_EQ(TakeDibFromClipboard(), stored);
    EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(PictureWndTest, CoreHeaderPictureShowsButCannotBeSaved) {
    TestDib core;
    core.headerSize = kCoreHeaderSize;
    window.SetFromDatabase(core.Build());
    EXPECT_EQ(window.ShownWidth(), 3);
    // The target exists beforehand, so a save that emptied the file before finding that it could
    // not write the picture would be caught.
    const QString path = WriteFile("old.bmp", "old contents");
    host.AnswerFileDialog(path);
    host.AnswerBox(IDOK);
    window.SaveToFile();
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Error encountered saving picture"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old contents") << "a failed save leaves the old file whole";
}

TEST_F(PictureWndTest, DeletingAndStoredPictures) {
    ShowStoredPicture();
    EXPECT_EQ(window.ShownWidth(), 4);
    // Deleting counts as a change to the record's picture, whereas SetFromDatabase below clears
    // m_bChanged even when it is given no picture.
    window.DeletePicture();
    EXPECT_TRUE(window.m_hDib.isEmpty());
    EXPECT_TRUE(window.m_bChanged);
    EXPECT_EQ(window.ShownWidth(), -1);
    EXPECT_TRUE(view.notices.empty()) << "no notice for a window left without a picture";

    window.SetFromDatabase(QByteArray());
    EXPECT_FALSE(window.m_bChanged);
    EXPECT_TRUE(host.Boxes().empty());

    // A damaged picture from the database brings up one box and leaves the window empty; a failed
    // load or paste adds a second box and keeps the old picture.
    host.AnswerBox(IDOK);
    window.SetFromDatabase(MalformedPicture());
    EXPECT_EQ(BoxTexts(), std::vector<QString>{"Picture is too large"});
    EXPECT_TRUE(window.m_hDib.isEmpty());
    EXPECT_EQ(window.ShownWidth(), -1);
}

// The window starts at 209 by 144, and the first step adds 40 to the side that leads. For 800 by
// 400 that is the height, 184, and the width follows as 184 * 800 / 400 = 368; for 300 by 600 it
// is the width, 249, and the height follows as 498. A square picture takes both, 249 by 184. A
// picture smaller than the window goes straight to its own size and keeps its place, while the
// zoomed ones move up to y = 0.
TEST_F(PictureWndTest, ZoomKeepsThePictureProportions) {
    struct Case {
        const char *name;
        int width, height;
        QRect firstZoom;
    };
    const Case cases[] = {
        {"smaller than the window", 100, 50, QRect(10, 20, 100, 50)},
        {"wide zooms by height", 800, 400, QRect(10, 0, 368, 184)},
        {"tall zooms by width", 300, 600, QRect(10, 0, 249, 498)},
        {"square", 500, 500, QRect(10, 0, 249, 184)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window.SetFromDatabase(Picture(c.width, c.height));
        window.ZoomStep();
        EXPECT_EQ(window.geometry(), c.firstZoom);
        // Brings back the first place, size and step, so that each case zooms from the same state.
        window.RestoreSize();
        EXPECT_EQ(window.geometry(), QRect(10, 20, 209, 144));
        EXPECT_EQ(window.ZoomStepValue(), 0);
    }
    window.SetFromDatabase(Picture(100, 50));
    window.ZoomStep();
    window.ZoomStep();
    EXPECT_EQ(window.geometry(), QRect(10, 20, 209, 144))
        << "at the picture's own size the next zoom goes back";

    window.DeletePicture();
    window.ZoomStep();
    EXPECT_EQ(window.geometry(), QRect(10, 20, 209, 144)) << "no picture, no zoom";
}

TEST_F(PictureWndTest, PaintsThePictureStretchedOnWhite) {
    // Two by two pixels are far smaller than the window, so red away from the centre can only come
    // from stretching.
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QImage empty = window.grab().toImage();
    EXPECT_EQ(empty.pixelColor(empty.width() / 2, empty.height() / 2), QColor(Qt::white));
    window.SetFromDatabase(DibFromImage(red));
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(209, 144));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    // A point near the lower left corner shows that the picture fills more than the middle.
    EXPECT_EQ(shown.pixelColor(20, shown.height() - 20), QColor(Qt::red));
}
