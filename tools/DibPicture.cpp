/*
 * Pictures are drawn into a buffer of QRgb values, top row first, and turned into DIB bytes on
 * request. Every drawing call ends in SetPixel, which does the clipping. Both writers get their
 * header from InfoHeader, then walk the rows from last to first and pad each to its stride.
 * Writing leaves the pixels unchanged, so one picture can be written in both depths.
 */
#include "DibPicture.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kInfoHeaderSize = 40;

// Bytes in one stored row, rounded up to a multiple of 4 as the DIB format requires: 5 pixels at
// 24 bits are 120 bits, so (120 + 31) / 32 * 4 = 16 bytes, 15 of colour and 1 of padding.
int RowStride(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

void AppendLE32(QByteArray &bytes, quint32 value) {
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void AppendLE16(QByteArray &bytes, quint16 value) {
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

// Positive height: the rows are stored bottom-up.
QByteArray InfoHeader(int width, int height, int bitsPerPixel, int colourCount) {
    const int imageSize = RowStride(width, bitsPerPixel) * height;
    QByteArray header;
    AppendLE32(header, kInfoHeaderSize);
    AppendLE32(header, quint32(width));
    AppendLE32(header, quint32(height));
    AppendLE16(header, 1);
    AppendLE16(header, quint16(bitsPerPixel));
    AppendLE32(header, 0); // BI_RGB
    AppendLE32(header, quint32(imageSize));
    AppendLE32(header, 2835); // 72 dpi
    AppendLE32(header, 2835);
    AppendLE32(header, quint32(colourCount));
    AppendLE32(header, 0);
    return header;
}

void AppendBgr(QByteArray &bytes, QRgb colour) {
    bytes.append(char(qBlue(colour)));
    bytes.append(char(qGreen(colour)));
    bytes.append(char(qRed(colour)));
}

void PadRow(QByteArray &bytes, int written, int stride) {
    bytes.append(stride - written, '\0');
}

} // namespace

DibPicture::DibPicture(int width, int height, QRgb background)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * std::size_t(height), background) {}

// Points outside the picture are ignored, which lets the fill methods take shapes that overlap the
// edge.
void DibPicture::SetPixel(int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[Index(x, y)] = colour;
}

void DibPicture::FillRect(int x, int y, int width, int height, QRgb colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            SetPixel(column, row, colour);
}

void DibPicture::FillEllipse(int x, int y, int width, int height, QRgb colour) {
    const double rx = width / 2.0, ry = height / 2.0;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            // The 0.5 tests the pixel's centre: in a 4 by 4 box the corner pixel gives -0.75 both
            // ways, 1.125 as the sum of squares, and stays unpainted.
            const double dx = (column + 0.5 - x - rx) / rx, dy = (row + 0.5 - y - ry) / ry;
            if (dx * dx + dy * dy <= 1.0)
                SetPixel(column, row, colour);
        }
}

void DibPicture::Frame(QRgb colour) {
    FillRect(0, 0, m_width, 1, colour);
    FillRect(0, m_height - 1, m_width, 1, colour);
    FillRect(0, 0, 1, m_height, colour);
    FillRect(m_width - 1, 0, 1, m_height, colour);
}

QByteArray DibPicture::ToPackedDib24() const {
    QByteArray dib = InfoHeader(m_width, m_height, 24, 0);
    const int stride = RowStride(m_width, 24);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x)
            AppendBgr(dib, Pixel(x, y));
        PadRow(dib, m_width * 3, stride);
    }
    return dib;
}

QByteArray DibPicture::ToPackedDib8(int tableSize) const {
    const std::vector<QRgb> colours = DistinctColours();
    // The limit of 256 keeps each index within the single byte written per pixel.
    if (tableSize < 1 || tableSize > 256 || int(colours.size()) > tableSize)
        throw std::length_error("colour table too small for the picture");
    QByteArray dib = InfoHeader(m_width, m_height, 8, tableSize == 256 ? 0 : tableSize);
    for (int entry = 0; entry < tableSize; ++entry) {
        AppendBgr(dib, entry < int(colours.size()) ? colours[entry] : qRgb(0, 0, 0));
        dib.append('\0');
    }
    const int stride = RowStride(m_width, 8);
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) {
            // Always found, since the table was gathered from these same pixels; the position is
            // the index.
            const auto found = std::find(colours.begin(), colours.end(), Pixel(x, y));
            dib.append(char(found - colours.begin()));
        }
        PadRow(dib, m_width, stride);
    }
    return dib;
}

// Colours in order of first appearance, top row first. Alpha takes part in the comparison, though
// it is never written.
std::vector<QRgb> DibPicture::DistinctColours() const {
    std::vector<QRgb> colours;
    for (QRgb pixel : m_pixels)
        if (std::find(colours.begin(), colours.end(), pixel) == colours.end())
            colours.push_back(pixel);
    return colours;
}
