/*
 * Converts between LOGFONT and QFont, with one family table read in both directions. Going to
 * QFont, the substitutions are registered first and the size is set last, because a cell height
 * can only be matched once the face and style are known. Going back, the height always comes out
 * as a negative character height or zero.
 */
#include "platform/ui/Logfont.h"

#include <QFontMetrics>
#include <mutex>

namespace {
constexpr int kFixedPitch = 0x01;
constexpr int kVariablePitch = 0x02;
constexpr int kPitchMask = 0x03;
constexpr int kFamilyMask = 0xF0;

struct FamilyHint {
    int family;
    QFont::StyleHint hint;
};
constexpr FamilyHint kFamilies[] = {
    {0x10, QFont::Serif},   {0x20, QFont::SansSerif},  {0x30, QFont::Monospace},
    {0x40, QFont::Cursive}, {0x50, QFont::Decorative},
};

QFont::StyleHint hintForFamily(int family) {
    for (const FamilyHint &entry : kFamilies)
        if (entry.family == family)
            return entry.hint;
    return QFont::AnyStyle;
}

int familyForHint(QFont::StyleHint hint) {
    // TypeWriter is a second fixed-width hint that the table does not list, so it is mapped here
    // to the same family as Monospace.
    if (hint == QFont::TypeWriter)
        return 0x30;
    for (const FamilyHint &entry : kFamilies)
        if (entry.hint == hint)
            return entry.family;
    return 0;
}

// A positive height is the cell (ascent + descent); find the pixel size whose cell comes closest.
int pixelSizeForCellHeight(QFont font, int cellHeight) {
    int best = cellHeight;
    int bestError = INT_MAX;
    // Tries each size from half the cell height up to it, so 16 tests 8 to 16; on a tie the
    // smaller size stays.
    for (int size = qMax(1, cellHeight / 2); size <= cellHeight; ++size) {
        font.setPixelSize(size);
        const int error = qAbs(QFontMetrics(font).height() - cellHeight);
        if (error < bestError) {
            best = size;
            bestError = error;
        }
    }
    return best;
}
} // namespace

void InstallFontSubstitutions() {
    struct Substitution {
        const char *face;
        const char *installed;
    };
    static const Substitution substitutions[] = {
        {"Courier New", "Liberation Mono"},      {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Lucida Console", "DejaVu Sans Mono"},
        {"MS Sans Serif", "Liberation Sans"},    {"System", "DejaVu Sans"},
    };
    // Every FontFromLogfont call comes through here; the flag keeps the inserts to a single run,
    // also across threads.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitution &entry : substitutions)
            QFont::insertSubstitution(QString::fromLatin1(entry.face), QString::fromLatin1(entry.installed));
    });
}

QFont FontFromLogfont(const LOGFONT &lf) {
    InstallFontSubstitutions();
    QFont font;
    if (!lf.lfFaceName.isEmpty())
        font.setFamily(lf.lfFaceName);
    const int family = lf.lfPitchAndFamily & kFamilyMask;
    const int pitch = lf.lfPitchAndFamily & kPitchMask;
    font.setStyleHint(hintForFamily(family));
    // Either the pitch bits or the family alone makes the font fixed: 0x31 does by both, 0x30 by
    // family only.
    font.setFixedPitch(pitch == kFixedPitch || family == 0x30);
    // Zero or less means no weight was asked for; the rest is held within the 1 to 1000 that Qt
    // accepts.
    font.setWeight(lf.lfWeight > 0 ? QFont::Weight(qBound(1, lf.lfWeight, 1000)) : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // Must follow the face, weight and italic settings, since the cell height is measured with
    // this font. Zero leaves the default size.
    if (lf.lfHeight < 0)
        font.setPixelSize(-lf.lfHeight);
    else if (lf.lfHeight > 0)
        font.setPixelSize(pixelSizeForCellHeight(font, lf.lfHeight));
    return font;
}

LOGFONT LogfontFromFont(const QFont &font, const LOGFONT &base) {
    LOGFONT lf = base;
    // pixelSize() is -1 for a font sized in points; 9 points then give 9 * 96 / 72 = 12, stored as
    // -12.
    if (font.pixelSize() > 0)
        lf.lfHeight = -font.pixelSize();
    else
        lf.lfHeight = -qRound(font.pointSizeF() * 96.0 / 72.0);
    lf.lfWidth = 0;
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const int family = familyForHint(font.styleHint());
    // Variable pitch is claimed only beside a known family: a proportional serif font gives 0x10 |
    // 0x02 = 0x12, an unknown one gives 0.
    const int pitch = font.fixedPitch() ? kFixedPitch : (family != 0 ? kVariablePitch : 0);
    lf.lfPitchAndFamily = (unsigned char)(family | pitch);
    lf.lfFaceName = font.family().left(LF_FACESIZE - 1);
    return lf;
}
