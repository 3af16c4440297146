/*
 * Reads the logo file into an image and, as a separate step, places that image in a document. A
 * null image stands for every failure, and InsertAt refuses it, so the result of Load can be
 * passed on unchecked. Load tells the user what went wrong; InsertAt only returns false.
 */
#include "reports/InvoiceLogo.h"

#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

QImage InvoiceLogo::Load(const QString &path) {
    if (path.isEmpty())
        return QImage();
    QFile file(path);
    // The isFile test also turns away directories.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(QStringLiteral("Error encountered loading logo !!"), MB_OK | MB_ICONINFORMATION);
        return QImage();
    }
    QImage image;
    {
        // The wait cursor lives only in this inner block, so it is gone before the message box
        // below appears.
        CWaitCursor wait;
        QImageReader reader(&file);
        const QString suffix = QFileInfo(path).suffix().toLower();
        // A ".dib" is a bitmap file under another name; a ".bmp" must be one.
        if (suffix == QLatin1String("dib") || suffix == QLatin1String("bmp")) {
            reader.setFormat("bmp");
            // With detection from content off, a PNG renamed to ".bmp" fails to read and ends as a
            // null image.
            reader.setDecideFormatFromContent(false);
        }
        image = reader.read();
    }
    if (image.isNull())
        AfxMessageBox(QStringLiteral("Unable to read logo file !!"), MB_OK | MB_ICONINFORMATION);
    return image;
}

bool InvoiceLogo::InsertAt(QTextDocument &document, int blockNumber, const QImage &image) {
    const QTextBlock block = document.findBlockByNumber(blockNumber);
    if (image.isNull() || !block.isValid())
        return false;
    // Each logo a name of its own, so a second invoice in the report keeps its own picture.
    const QUrl name(QStringLiteral("zarvo-logo:%1").arg(image.cacheKey()));
    // The text holds only the picture's name, so the image must be registered in the document
    // under that same name.
    document.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(image.width());
    format.setHeight(image.height());
    QTextCursor cursor(block);
    // The picture goes in as a single character, so no block is added and later block numbers stay
    // valid.
    cursor.insertImage(format);
    return true;
}
