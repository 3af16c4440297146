// The report font commands of the view.
#include "reports/CReportView.h"

#include "platform/ui/CWaitCursor.h"
#include "platform/ui/UiHost.h"
#include "reports/CReportDoc.h"
#include "reports/ReportFontSettings.h"

#include <QTextDocument>

#include <cmath>

namespace {

bool HasFace(const LOGFONT &lf) {
    // A font never chosen has no height or no face name; OnSelectPrinterFont then starts from
    // another font.
    return lf.lfHeight != 0 && !lf.lfFaceName.isEmpty();
}

LOGFONT LogfontFromCharFormat(const QTextCharFormat &format, int dpi) {
    LOGFONT lf;
    // A negative lfHeight means character height rather than cell height. At 96 dpi, 12 points
    // give 12 * 96 / 72 = 16, stored as -16.
    lf.lfHeight = -static_cast<int>(std::lround(format.fontPointSize() * dpi / 72.0));
    lf.lfWeight = format.fontWeight() > QFont::Normal ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = format.fontItalic() ? 1 : 0;
    lf.lfUnderline = format.fontUnderline() ? 1 : 0;
    lf.lfStrikeOut = format.fontStrikeOut() ? 1 : 0;
    const QStringList families = format.fontFamilies().toStringList();
    // LF_FACESIZE counts the terminating null, so the name is cut one character shorter.
    lf.lfFaceName = families.isEmpty() ? QString() : families.first().left(LF_FACESIZE - 1);
    return lf;
}

} // namespace

void CReportView::OnSelectTextFont() {
    ReportFontSettings &fonts = ReportFonts();
    const LOGFONT initial =
        m_bRtfReport ? LogfontFromCharFormat(m_cfText, DisplayDpi()) : fonts.textFont.current;
    const std::optional<LOGFONT> chosen = CurrentUiHost().fontDialog(this, initial);
    if (chosen) {
        m_cfText = CharFormatFromLogfont(*chosen);
        // Only a plain-text report writes the shared font setting. The mirror font is derived from
        // that setting, so it is rebuilt at once; a rich-text report keeps the choice in its own
        // format.
        if (!m_bRtfReport) {
            fonts.textFont.current = *chosen;
            RebuildMirrorFont();
        }
        QTextCursor cursor = textCursor();
        cursor.mergeCharFormat(m_cfText);
        m_pDocument->SetModifiedFlag(true);
        SetReportChanged(true);
    }
    moveCursor(QTextCursor::Start);
}

void CReportView::OnSelectPrinterFont() {
    CWaitCursor wait;
    ReportFontSettings &fonts = ReportFonts();
    LOGFONT source = fonts.printFont.current;
    // Header selection without a usable header font falls through and offers the print font as the
    // starting point.
    if (m_bSelectingHeaderFont && HasFace(fonts.headerFont.current))
        source = fonts.headerFont.current;
    else if (m_bMirroring)
        source = fonts.mirrorFont.current;
    // In mirroring mode no dialog appears: the font that RebuildMirrorFont placed in mirrorFont is
    // scaled from screen to printer resolution and stored back.
    if (m_bMirroring) {
        fonts.mirrorFont.current = ScaleLogFont(source, kReportScreenDpi, kReportPrinterDpi);
        return;
    }
    // Stored print fonts are in printer units, so the dialog gets a screen-sized copy and its
    // answer is scaled back before it is stored.
    const LOGFONT onScreen = ScaleLogFont(source, kReportPrinterDpi, kReportScreenDpi);
    const std::optional<LOGFONT> chosen = CurrentUiHost().fontDialog(this, onScreen);
    if (!chosen)
        return;
    const LOGFONT forPrinter = ScaleLogFont(*chosen, kReportScreenDpi, kReportPrinterDpi);
    if (m_bSelectingHeaderFont) {
        fonts.headerFont.current = forPrinter;
        return;
    }
    fonts.printFont.current = forPrinter;
    // An explicit body font ends mirroring; otherwise PrintBodyLogfont would go on returning the
    // mirror font.
    fonts.mirrorState = false;
    SetReportChanged(true);
}

void CReportView::OnSelectHeaderFont() {
    // The flag redirects both the starting font and the place where the result is stored, and must
    // be cleared again so that the next plain call sets the body font.
    m_bSelectingHeaderFont = true;
    OnSelectPrinterFont();
    m_bSelectingHeaderFont = false;
}

void CReportView::OnMirrorDisplayFont() {
    ReportFontSettings &fonts = ReportFonts();
    fonts.mirrorState = !fonts.mirrorState;
    if (fonts.mirrorState)
        RebuildMirrorFont();
    SetReportChanged(true);
}

void CReportView::RebuildMirrorFont() {
    m_bMirroring = true;
    // The text font is copied in first because OnSelectPrinterFont takes its source from
    // mirrorFont while m_bMirroring is set. mirrorState is not touched here.
    ReportFonts().mirrorFont.current = ReportFonts().textFont.current;
    OnSelectPrinterFont();
    m_bMirroring = false;
}

LOGFONT CReportView::PrintBodyLogfont() const {
    const ReportFontSettings &fonts = ReportFonts();
    return fonts.mirrorState ? fonts.mirrorFont.current : fonts.printFont.current;
}
