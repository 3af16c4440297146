// The font description the system stores and passes around, and its conversion to and from QFont.
// Heights follow the logical-font rule at 96 dpi: negative = character height in pixels, positive =
// cell height (ascent + descent), 0 = the default size.
#pragma once

#include <QFont>
#include <QString>

struct LOGFONT {
    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    unsigned char lfItalic = 0;
    unsigned char lfUnderline = 0;
    unsigned char lfStrikeOut = 0;
    unsigned char lfCharSet = 0;
    unsigned char lfOutPrecision = 0;
    unsigned char lfClipPrecision = 0;
    unsigned char lfQuality = 0;
    unsigned char lfPitchAndFamily = 0;
    QString lfFaceName; // as the system names it, at most 31 characters

    bool operator==(const LOGFONT &) const = default;
};

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int LF_FACESIZE = 32;

// The font to draw with; the face keeps its given name and is mapped to an installed one when rendered.
QFont FontFromLogfont(const LOGFONT &lf);
// What the font describes; fields a QFont does not carry (character set, precisions, quality,
// escapement) are taken from base.
LOGFONT LogfontFromFont(const QFont &font, const LOGFONT &base = LOGFONT());
// Registers the installed stand-ins for the faces the system names; safe to call more than once.
void InstallFontSubstitutions();
