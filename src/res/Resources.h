// Icons and pictures by resource id. All are the project's own, drawn in code in one style.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Icons.
inline constexpr int IDI_MAINFRAME = 300;
inline constexpr int IDI_MAINFRAME_LARGE = 306;
inline constexpr int IDI_NOTICE = 307;

// Pictures.
inline constexpr int IDB_SPLASH_CONTINUE = 160;
inline constexpr int IDB_SPLASH_EXIT = 161;
inline constexpr int IDB_ABOUT_LOGO_CLASSIC = 202; // for the classic grey button face
inline constexpr int IDB_ABOUT_LOGO = 203;         // for any other button face
inline constexpr int IDB_SPLASH_LOGO = 204;

// The light grey that picture resources map to the current button face.
inline constexpr QRgb kResourceGrey = 0xFFC0C0C0;

QIcon LoadIconResource(int id);
// The toolbar picture of a command (21 x 17).
QIcon LoadToolbarIcon(unsigned int commandId);
// An empty picture for an unknown id.
QPixmap LoadBitmapResource(int id);
// The picture with its light grey parts in the given button-face colour.
QPixmap LoadMappedBitmapResource(int id, const QColor &buttonFace);
