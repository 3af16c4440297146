/*
 * Keeps one process-wide set of report fonts and moves it between memory and the settings store.
 * Loading fills a font's current copy and then its stored copy, so that saving can compare the two
 * and write just the entries that differ. The defaults change the current copies alone, so a
 * default counts as a difference at the next save. Loading has to come before the defaults,
 * because a font is judged missing by what the load left in it, and a later load would overwrite
 * them. ScaleLogFont uses none of this shared state.
 */
#include "reports/ReportFontSettings.h"

#include "platform/os/ProfileStore.h"

#include <cstdlib>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kMirrorState = QStringLiteral("MirrorState");

// Saving and the defaults share this test. A negative height passes; a height of 0 or an empty
// face name makes the font count as missing.
bool HasFace(const LOGFONT &lf) {
    return lf.lfHeight != 0 && !lf.lfFaceName.isEmpty();
}

void WriteIfChanged(ProfileStore &store, const QString &section, const QString &entry, int current,
                    int stored) {
    if (current != stored)
        store.WriteProfileInt(section, entry, current);
}

} // namespace

ReportFontSettings &ReportFonts() {
    static ReportFontSettings settings;
    return settings;
}

LOGFONT BaseReportLogfont(int height) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x31;
    lf.lfFaceName = QStringLiteral("Lucida Console");
    return lf;
}

LOGFONT DefaultHeaderLogfont() {
    LOGFONT lf;
    lf.lfHeight = -34;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = 0x22;
    lf.lfFaceName = QStringLiteral("Arial");
    return lf;
}

void ReadFontSection(const ProfileStore &store, const QString &section, LOGFONT &lf) {
    lf.lfHeight = store.GetProfileInt(section, QStringLiteral("Height"), 0);
    const QString face =
        store.GetProfileString(section, QStringLiteral("FaceName"), QStringLiteral("System"));
    // A section without a usable height or face stops here: lf then holds the height just read,
    // while its other members stay as the caller passed them.
    if (lf.lfHeight == 0 || face.isEmpty())
        return;
    lf.lfWeight = store.GetProfileInt(section, QStringLiteral("Weight"), 0);
    lf.lfItalic = static_cast<unsigned char>(store.GetProfileInt(section, QStringLiteral("Italic"), 0));
    lf.lfUnderline = static_cast<unsigned char>(store.GetProfileInt(section, QStringLiteral("Underline"), 0));
    lf.lfPitchAndFamily =
        static_cast<unsigned char>(store.GetProfileInt(section, QStringLiteral("PitchAndFamily"), 0));
    lf.lfCharSet = static_cast<unsigned char>(store.GetProfileInt(section, QStringLiteral("CharSet"), 1));
    // LF_FACESIZE counts the terminating null of the Windows structure, so a name may have one
    // character less.
    lf.lfFaceName = face.left(LF_FACESIZE - 1);
}

void WriteFontSection(ProfileStore &store, const QString &section, StoredLogfont &font) {
    const LOGFONT &lf = font.current;
    const LOGFONT &stored = font.stored;
    // A missing font writes nothing, so the entries already in the store keep their values.
    if (HasFace(lf)) {
        WriteIfChanged(store, section, QStringLiteral("Height"), lf.lfHeight, stored.lfHeight);
        WriteIfChanged(store, section, QStringLiteral("Weight"), lf.lfWeight, stored.lfWeight);
        WriteIfChanged(store, section, QStringLiteral("Italic"), lf.lfItalic, stored.lfItalic);
        WriteIfChanged(store, section, QStringLiteral("Underline"), lf.lfUnderline, stored.lfUnderline);
        WriteIfChanged(store, section, QStringLiteral("PitchAndFamily"), lf.lfPitchAndFamily,
                       stored.lfPitchAndFamily);
        WriteIfChanged(store, section, QStringLiteral("CharSet"), lf.lfCharSet, stored.lfCharSet);
        if (lf.lfFaceName != stored.lfFaceName)
            store.WriteProfileString(section, QStringLiteral("FaceName"), lf.lfFaceName);
    }
    // The next save compares with this copy, so saving twice without a change in between writes
    // nothing the second time.
    font.stored = lf;
}

void LoadReportFontSettings(const ProfileStore &store) {
    ReportFontSettings &fonts = ReportFonts();
    fonts.mirrorState = store.GetProfileInt(kSettings, kMirrorState, 0) != 0;
    fonts.mirrorStateStored = fonts.mirrorState;
    const std::pair<const char *, StoredLogfont *> sections[] = {{"Font", &fonts.textFont},
                                                                 {"PrintFont", &fonts.printFont},
                                                                 {"HeaderFont", &fonts.headerFont},
                                                                 {"MirrorFont", &fonts.mirrorFont}};
    for (const auto &[section, font] : sections) {
        ReadFontSection(store, QString::fromLatin1(section), font->current);
        font->stored = font->current;
    }
}

void SaveReportFontSettings(ProfileStore &store) {
    ReportFontSettings &fonts = ReportFonts();
    // The generator sets the text font for the width of each print list; only a plain-text report the
    // user changed stores it.
    if (!fonts.reportIsRtf && fonts.reportChanged) {
        if (fonts.mirrorState != fonts.mirrorStateStored) {
            store.WriteProfileInt(kSettings, kMirrorState, fonts.mirrorState ? 1 : 0);
            fonts.mirrorStateStored = fonts.mirrorState;
        }
        WriteFontSection(store, QStringLiteral("Font"), fonts.textFont);
        WriteFontSection(store, QStringLiteral("PrintFont"), fonts.printFont);
        WriteFontSection(store, QStringLiteral("MirrorFont"), fonts.mirrorFont);
    }
    // Outside the condition above, so a changed header font is stored for an RTF or unchanged
    // report too.
    WriteFontSection(store, QStringLiteral("HeaderFont"), fonts.headerFont);
}

void ApplyReportFontDefaults() {
    ReportFontSettings &fonts = ReportFonts();
    // The text font comes first because the mirror test below compares face names with it.
    if (!HasFace(fonts.textFont.current))
        fonts.textFont.current = BaseReportLogfont(-8);
    LOGFONT &mirror = fonts.mirrorFont.current;
    // Unlike the other fonts, a mirror font with no face name stays unset; the default replaces
    // one that shares the text font's face but has height 0.
    if (mirror.lfHeight == 0 && !mirror.lfFaceName.isEmpty() &&
        mirror.lfFaceName == fonts.textFont.current.lfFaceName)
        mirror = BaseReportLogfont(-25);
    if (!HasFace(fonts.printFont.current))
        fonts.printFont.current = BaseReportLogfont(-25);
    if (!HasFace(fonts.headerFont.current))
        fonts.headerFont.current = DefaultHeaderLogfont();
}

namespace {

// Half the denominator is added away from zero before the truncating division, which rounds to the
// nearest whole number. For -34 * 96 / 300 the product is -3264, less 150 is -3414, and the result
// is -11. The 64-bit product cannot overflow.
int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::abs(static_cast<long long>(denominator)) / 2;
    const long long rounded = (product >= 0) == (denominator > 0)
                                  ? product + (denominator > 0 ? half : -half)
                                  : product - (denominator > 0 ? half : -half);
    return static_cast<int>(rounded / denominator);
}

} // namespace

// The sign of the height survives, which matters because a negative LOGFONT height means character
// height and a positive one cell height. A width of 0 stays 0; a fromDpi of 0 makes both values
// -1.
LOGFONT ScaleLogFont(const LOGFONT &lf, int fromDpi, int toDpi) {
    LOGFONT scaled = lf;
    scaled.lfHeight = MulDiv(lf.lfHeight, toDpi, fromDpi);
    scaled.lfWidth = MulDiv(lf.lfWidth, toDpi, fromDpi);
    return scaled;
}
