#include "toolkit/DibClipboard.h"

#include "toolkit/BitmapHelpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// The name Qt gives the DIB clipboard format.
const QString kDibMimeType =
    QStringLiteral("application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"");
} // namespace

void PutDibOnClipboard(const QByteArray &dib) {
    const QImage image = DibToImage(dib);
    if (image.isNull())
        return;
    auto *data = new QMimeData;
    data->setData(kDibMimeType, CopyGlobalBlock(dib));
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray TakeDibFromClipboard() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(kDibMimeType))
        return CopyGlobalBlock(data->data(kDibMimeType));
    if (data->hasImage())
        return DibFromImage(qvariant_cast<QImage>(data->imageData()));
    return {};
}
