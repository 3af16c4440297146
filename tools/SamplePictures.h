// The pictures of the sample database, as packed DIBs. Each has different colours at its top-left
// and bottom-left pixels, so a reader can tell top from bottom; all but the two-colour one are framed.
#pragma once

#include <QByteArray>
#include <QRgb>

namespace SamplePictures {

inline constexpr QRgb kTopLeft = qRgb(255, 0, 0);
inline constexpr QRgb kBottomLeft = qRgb(0, 0, 255);

QByteArray CupIcon8();      // 32 x 32, 8 bits, full 256-entry table
QByteArray LoafIcon24();    // 64 x 48, 24 bits
QByteArray CheeseIcon8();   // 48 x 32, 8 bits, 4-entry table
QByteArray PantryBanner8(); // 240 x 160, 8 bits, 16-entry table: larger than the picture window
QByteArray Portrait24();    // 48 x 64, 24 bits
QByteArray Silhouette8();   // 32 x 32, 8 bits, 2-entry table
QByteArray Badge8();        // 40 x 40, 8 bits, 8-entry table

} // namespace SamplePictures
