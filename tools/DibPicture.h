// A small picture drawn in code and written as a packed DIB: a BITMAPINFOHEADER, the colour table,
// then the bottom-up rows, with no file header. This is the byte form the picture fields store.
#pragma once

#include <QByteArray>
#include <QRgb>

#include <vector>

class DibPicture {
public:
    DibPicture(int width, int height, QRgb background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QRgb Pixel(int x, int y) const { return m_pixels[Index(x, y)]; }

    void SetPixel(int x, int y, QRgb colour);
    void FillRect(int x, int y, int width, int height, QRgb colour);
    void FillEllipse(int x, int y, int width, int height, QRgb colour);
    void Frame(QRgb colour);

    // 24 bits a pixel, no colour table.
    QByteArray ToPackedDib24() const;
    // 8 bits a pixel with a table of tableSize entries (its first entries the picture's colours, the
    // rest black); biClrUsed is 0 for a full table of 256, else tableSize. Throws std::length_error
    // when the picture has more colours than the table holds.
    QByteArray ToPackedDib8(int tableSize) const;

private:
    int Index(int x, int y) const { return y * m_width + x; }
    std::vector<QRgb> DistinctColours() const;

    int m_width;
    int m_height;
    std::vector<QRgb> m_pixels; // top row first
};
