// The report fonts every report view shares: the text, printer, header and mirror fonts and the mirror
// state, read once at start-up and written when a report document closes. Each setting keeps the value
// last read from or written to the settings store, and only a setting that differs from it is written.
#pragma once

#include "platform/ui/Logfont.h"

class ProfileStore;

struct StoredLogfont {
    LOGFONT current;
    LOGFONT stored;
};

struct ReportFontSettings {
    StoredLogfont textFont;   // "Font"
    StoredLogfont printFont;  // "PrintFont"
    StoredLogfont headerFont; // "HeaderFont"
    StoredLogfont mirrorFont; // "MirrorFont"
    bool mirrorState = false;
    bool mirrorStateStored = false;
    // The report whose fonts are about to be stored is RTF.
    bool reportIsRtf = false;
    // Text or fonts of a report changed since its view's initial update.
    bool reportChanged = false;
};

// The process-wide settings (all zero at start).
ReportFontSettings &ReportFonts();

// The base report font: Lucida Console, weight 400, pitch and family 0x31, with the given height.
LOGFONT BaseReportLogfont(int height);
// The default header font: Arial bold, height -34.
LOGFONT DefaultHeaderLogfont();

void LoadReportFontSettings(const ProfileStore &store);
// Writes the header font, and for a changed plain-text report the text, print and mirror fonts and the
// mirror state, each where it differs from its stored copy.
void SaveReportFontSettings(ProfileStore &store);
void ReadFontSection(const ProfileStore &store, const QString &section, LOGFONT &lf);
void WriteFontSection(ProfileStore &store, const QString &section, StoredLogfont &font);
// Print and header font heights are in the device units of a printer of this resolution, as the fonts
// were chosen for; printing converts them to the real printer's resolution.
inline constexpr int kReportPrinterDpi = 300;
inline constexpr int kReportScreenDpi = 96;
// The height and width scaled from one resolution to another, rounded as MulDiv rounds.
LOGFONT ScaleLogFont(const LOGFONT &lf, int fromDpi, int toDpi);
// Fills the fonts a first report view finds missing with their defaults.
void ApplyReportFontDefaults();
