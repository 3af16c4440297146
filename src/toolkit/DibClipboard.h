// Pictures on the clipboard: a packed DIB of this program is put there byte for byte under the
// DIB clipboard format, together with the image for other programs to paste.
#pragma once

#include <QByteArray>

// The name Qt gives the DIB clipboard format.
inline constexpr char kDibClipboardFormat[] =
    "application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"";

// Replaces what the clipboard holds; nothing for an empty or unreadable picture.
void PutDibOnClipboard(const QByteArray &dib);
// A copy of the clipboard's DIB, or a DIB made from the image another program put there; empty when
// it holds neither.
QByteArray TakeDibFromClipboard();
