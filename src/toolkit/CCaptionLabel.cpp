/*
 * Draws a framed caption or, in its place, a bitmap. Text passes through the underscore rule once,
 * when it is set, and painting uses the result; the setters only store state and ask for a
 * repaint.
 */
#include "toolkit/CCaptionLabel.h"

#include "platform/ui/Logfont.h"
#include "toolkit/DrawingHelpers.h"

#include <QPainter>
#include <QPixmap>

CCaptionLabel::CCaptionLabel(QWidget *parent, int x, int y, int w, int h, const QPixmap *bitmap,
                             const QString &text, COLORREF textColour, bool sunken, int textX, int textY,
                             int weight, const QFont *boldFont)
    : QWidget(parent), m_bSunken(sunken), m_nWeight(weight), m_crText(textColour), m_nTextX(textX),
      m_nTextY(textY), m_strText(ApplyUnderscoreRule(text)), m_strGivenText(text), m_pBoldFont(boldFont),
      m_pBitmap(bitmap) {
    setGeometry(x, y, qMax(0, w - 1), qMax(0, h - 1));
}

// The underscores are counted before any is replaced, because the first one's sign depends on
// whether a second follows: "A_B_C_D" becomes "A<B>C-D", while "A_B" becomes "A-B".
QString CCaptionLabel::ApplyUnderscoreRule(const QString &text) {
    const qsizetype count = text.count(u'_');
    QString result = text;
    int seen = 0;
    for (QChar &c : result) {
        if (c != u'_')
            continue;
        if (count >= 2 && seen == 0)
            c = u'<';
        else if (count >= 2 && seen == 1)
            c = u'>';
        else
            c = u'-';
        ++seen;
    }
    return result;
}

void CCaptionLabel::SetText(const QString &text) {
    // Compared with the text as given, since the shown one may differ: "A_B" is shown as "A-B" and
    // would never match.
    if (text == m_strGivenText)
        return;
    m_strGivenText = text;
    m_strText = ApplyUnderscoreRule(text);
    update();
}

void CCaptionLabel::ShowBitmap() {
    m_bShowBitmap = true;
    update();
}

void CCaptionLabel::HideBitmap() {
    m_bShowBitmap = false;
    update();
}

void CCaptionLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // The bitmap appears only on a label without text. It is drawn unscaled from its top left
    // corner and cut to the label's size.
    if (m_bShowBitmap && m_strText.isEmpty() && m_pBitmap && !m_pBitmap->isNull()) {
        painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
        painter.drawPixmap(0, 0, *m_pBitmap, 0, 0, w, h);
        return;
    }
    painter.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    DrawFrameLines(&painter, 0, 0, w, h, m_bSunken ? black : white, m_bSunken ? white : black);
    const QFont *font = m_nWeight == FW_BOLD ? m_pBoldFont : nullptr;
    DrawTextAt(&painter, m_nTextX, m_nTextY, m_strText, font, m_crText);
}
