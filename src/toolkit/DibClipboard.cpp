/*
 * Exchanges pictures with the clipboard, as the raw DIB block and as an image.
 */
#include "toolkit/DibClipboard.h"

#include "toolkit/BitmapHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void PutDibOnClipboard(const QByteArray &dib) {
    const QImage image = DibToImage(dib);
    // Leaves the clipboard's present content alone when the picture can't be read.
    if (image.isNull())
        return;
    // The clipboard takes ownership in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kDibClipboardFormat), CopyGlobalBlock(dib));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray TakeDibFromClipboard() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    // Preferred over the image, which would have to be converted.
    if (data->hasFormat(QString::fromLatin1(kDibClipboardFormat)))
        return CopyGlobalBlock(data->data(QString::fromLatin1(kDibClipboardFormat)));
    if (data->hasImage())
        return DibFromImage(qvariant_cast<QImage>(data->imageData()));
    return {};
}
