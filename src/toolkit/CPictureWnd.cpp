/*
 * Holds one picture as DIB bytes together with the image decoded from them, and paints, loads,
 * saves, copies and zooms it. Pictures from a file or the clipboard go through TakeNewPicture and
 * mark the window changed; those from the database go through CheckPicture and clear the mark.
 * Both paths end in ShowPicture, which records the sizes and notifies the parent. Zooming changes
 * only the window's geometry, and painting stretches the image to fit.
 */
#include "toolkit/CPictureWnd.h"

#include "platform/ui/CFileDialog.h"
#include "platform/ui/CMessageTarget.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/BitmapHelpers.h"
#include "toolkit/DibClipboard.h"
#include "toolkit/GridMessages.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>

namespace {

const QString kPictureFilter =
    QStringLiteral("Bitmap Files (*.bmp)|*.bmp|Picture Files (*.dib)|*.dib|All Files (*.*)|*.*||");
const QString kTooLarge = QStringLiteral("Picture is too large");
const QString kLoadError = QStringLiteral("Error encountered loading picture");
const QString kSaveError = QStringLiteral("Error encountered saving picture");
const QString kPasteError = QStringLiteral("Unable to paste picture file !!");
const QString kNotABitmap = QStringLiteral(
    "Unable to read picture file !!\nPicture file must be in bitmap format (.bmp).\nSelect an image editor "
    "from the Applications menu,\nload your picture and save as bitmap (.bmp).\nCameras save pictures in "
    "JPEG "
    "(.JPG) format.\nUse your Camera's browser program on your\ncomputer and export to a bitmap file. Set "
    "the\npixels to roughly 500x500 before exporting.\n\nAlways convert to bitmap before loading !!");

void Inform(const QString &text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

} // namespace

CPictureWnd::CPictureWnd(QWidget *parent, UINT id, int x, int y)
    : QFrame(parent), m_nID(id), m_nLeft(x), m_nTop(y), m_pParent(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setGeometry(x, y, kNormalWidth, kNormalHeight);
    if (parent)
        show();
}

void CPictureWnd::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The contents rectangle leaves out the frame, so the white fill does not cover the border the
    // base class has just drawn.
    const QRect client = contentsRect();
    painter.fillRect(client, Qt::white);
    if (!m_image.isNull())
        painter.drawImage(client, m_image); // stretched; the zoom keeps the proportions
}

// A width of -1 stands for no picture, and ZoomStep does nothing while m_nShownWidth holds it.
void CPictureWnd::ClearSizes() {
    m_nShownWidth = m_nShownHeight = -1;
    m_nZoomedWidth = m_nZoomedHeight = -1;
}

// Leaves m_bChanged to its callers, because it serves new pictures and stored ones alike.
void CPictureWnd::ShowPicture(const QByteArray &dib, const QImage &image) {
    m_hDib = dib;
    m_image = image;
    m_nPictureWidth = m_nShownWidth = image.width();
    m_nPictureHeight = m_nShownHeight = image.height();
    update();
    SendMessage(dynamic_cast<CMessageTarget *>(m_pParent), WM_GRID_STATECHANGED, m_nID, 0);
}

// Brings the image and sizes in line with m_hDib. Bytes that cannot be decoded are dropped, so
// m_hDib never stays without a matching image. The empty and failing branches do not repaint; the
// callers do that.
void CPictureWnd::CheckPicture() {
    if (m_hDib.isEmpty()) {
        m_image = QImage();
        ClearSizes();
        return;
    }
    const QImage image = DibToImage(m_hDib);
    if (image.isNull()) {
        m_hDib.clear();
        m_image = QImage();
        ClearSizes();
        Inform(kTooLarge);
        return;
    }
    ShowPicture(m_hDib, image);
}

// Decodes before touching any member, so a picture that fails leaves the present one and its
// changed mark as they were.
bool CPictureWnd::TakeNewPicture(const QByteArray &dib) {
    const QImage image = DibToImage(dib);
    if (image.isNull()) {
        Inform(kTooLarge);
        return false;
    }
    ShowPicture(dib, image);
    m_bChanged = true;
    return true;
}

void CPictureWnd::LoadFromFile() {
    CFileDialog dialog(true, QStringLiteral(".bmp"), QStringLiteral("*.bmp"),
                       OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kPictureFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    QFile file(dialog.GetPathName());
    if (!file.open(QIODevice::ReadOnly)) {
        Inform(kLoadError);
        return;
    }
    QByteArray dib;
    {
        // The inner block ends the wait cursor before any message box opens.
        CWaitCursor wait;
        dib = ReadBmpFile(file);
    }
    if (dib.isEmpty()) {
        Inform(kNotABitmap);
        return;
    }
    if (!TakeNewPicture(dib))
        Inform(kLoadError);
}

void CPictureWnd::PasteFromClipboard() {
    QByteArray dib;
    {
        CWaitCursor wait;
        dib = TakeDibFromClipboard();
    }
    if (dib.isEmpty() || !TakeNewPicture(dib))
        Inform(kPasteError);
}

void CPictureWnd::SaveToFile() {
    CFileDialog dialog(false, QStringLiteral(".bmp"), QStringLiteral("Picture.bmp"),
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_CREATEPROMPT, kPictureFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Written beside the target and renamed over it, so a failed save leaves any old file whole.
    QSaveFile file(dialog.GetPathName());
    if (!file.open(QIODevice::WriteOnly)) {
        Inform(kSaveError);
        return;
    }
    bool saved = false;
    {
        CWaitCursor wait;
        // The commit runs only after a complete write; without it QSaveFile discards what was
        // written.
        saved = WriteBmpFile(m_hDib, file) && file.commit();
    }
    if (!saved)
        Inform(kSaveError);
}

void CPictureWnd::CopyToClipboard() {
    if (m_hDib.isEmpty())
        return;
    CWaitCursor wait;
    PutDibOnClipboard(m_hDib);
}

void CPictureWnd::DeletePicture() {
    // Emptied first, so that CheckPicture takes its empty branch and clears the image and sizes
    // too.
    m_hDib.clear();
    CheckPicture();
    m_bChanged = true;
    update();
}

void CPictureWnd::SetFromDatabase(const QByteArray &dib) {
    m_hDib = dib;
    CheckPicture();
    m_bChanged = false;
    update();
}

// At step 0 the window has its normal size whatever the picture's shape. Otherwise the shorter
// side grows by the step and the longer follows the proportions: a 400x200 picture gets a width
// twice its height, until both sides reach the picture's own size together. A square picture adds
// the step to both normal sides.
QSize CPictureWnd::ZoomedSize() const {
    if (m_nZoomStep == 0)
        return QSize(kNormalWidth, kNormalHeight);
    const double pictureWidth = m_nPictureWidth, pictureHeight = m_nPictureHeight;
    double width = kNormalWidth + m_nZoomStep, height = kNormalHeight + m_nZoomStep;
    if (pictureWidth > pictureHeight)
        width = (kNormalHeight + m_nZoomStep) * pictureWidth / pictureHeight;
    else if (pictureHeight > pictureWidth)
        height = (kNormalWidth + m_nZoomStep) * pictureHeight / pictureWidth;
    // Capped before the truncation, so a very long picture cannot overflow the int.
    return QSize(int(std::min(width, pictureWidth)), int(std::min(height, pictureHeight)));
}

// Each call grows the window one increment or, at the end of the range, returns it to normal size.
// The tests look at the size left by the previous call, so one size wider than the parent can be
// shown before the return. With a parent 600 wide, a step above 290 also ends the growth.
void CPictureWnd::ZoomStep() {
    if (m_nShownWidth == -1)
        return;
    const int available = m_pParent ? m_pParent->width() : kNormalWidth;
    const bool atPictureSize = m_nZoomedWidth == m_nPictureWidth && m_nZoomedHeight == m_nPictureHeight;
    if (m_nZoomedWidth > available || m_nZoomStep > available / 2 - 10 || atPictureSize)
        m_nZoomStep = 0;
    else
        m_nZoomStep += kZoomIncrement;
    const QSize size = ZoomedSize();
    m_nZoomedWidth = size.width();
    m_nZoomedHeight = size.height();
    // A zoomed window taller than normal moves to the parent's top edge to gain room; otherwise it
    // keeps its own top.
    const bool toTop = m_nZoomStep != 0 && size.height() > kNormalHeight;
    setGeometry(m_nLeft, toTop ? 0 : m_nTop, size.width(), size.height());
    update();
}

// Step 0 means the window already has its normal place and size, so nothing needs to move.
void CPictureWnd::RestoreSize() {
    if (m_nZoomStep == 0)
        return;
    setGeometry(m_nLeft, m_nTop, kNormalWidth, kNormalHeight);
    m_nZoomStep = 0;
    // The next zoom starts again from the normal size.
    m_nZoomedWidth = m_nZoomedHeight = -1;
}
