// The company logo of an invoice: read from its bitmap file with Qt's image reader and put into the
// report as a picture at the invoice's own first line. A logo that cannot be had leaves the invoice
// without a picture; nothing else ever takes its place.
#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

class InvoiceLogo {
public:
    // The picture of the file; a null image when the path is empty (silently) or when the file cannot
    // be opened or read (the user is told which).
    static QImage Load(const QString &path);
    // Puts the picture at the start of the block; false when there is no such block or no picture.
    static bool InsertAt(QTextDocument &document, int blockNumber, const QImage &image);
};
