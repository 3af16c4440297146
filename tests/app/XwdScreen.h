// The screen of an Xvfb server as the server keeps it in its screen file (-fbdir): an XWD picture
// whose header is big-endian, then a colour map, then the rows of pixels top to bottom. The server draws
// into the file as it goes, so each Load is a fresh look at the screen.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

class XwdScreen {
public:
    // False (and an empty screen) unless the file holds a 32-bit-per-pixel true-colour picture.
    bool Load(const QString &path);

    QRect Rect() const { return {0, 0, m_width, m_height}; }
    // The colour as 0xRRGGBB; 0 outside the screen.
    quint32 Pixel(int x, int y) const;
    // Pixels of the rectangle that differ between two looks at the screen.
    static int ChangedPixels(const XwdScreen &before, const XwdScreen &now, const QRect &rect);

private:
    quint32 HeaderField(int index) const;
    static int Shift(quint32 mask);

    QByteArray m_data;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerLine = 0;
    qsizetype m_pixelsAt = 0;
    bool m_lsbFirst = true;
    quint32 m_masks[3] = {};
};
