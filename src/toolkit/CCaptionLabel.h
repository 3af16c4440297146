// The small static window the record grid uses for its title, hint line, column headers, field names
// and row selectors: a button-face rectangle with a one-pixel 3-D frame and a text at a fixed offset, or,
// when asked, its bitmap (the current-row arrow). Underscores in the text show as "<", ">" and "-".
#pragma once

#include "platform/ui/Colors.h"

#include <QString>
#include <QWidget>

class QFont;
class QPixmap;

class CCaptionLabel : public QWidget {
    Q_OBJECT
public:
    // The window spans (x, y) to (x + w - 1, y + h - 1). bitmap and boldFont belong to the caller; weight
    // 700 draws the text in boldFont (the stock font when there is none), any other weight in the stock
    // font.
    CCaptionLabel(QWidget *parent, int x, int y, int w, int h, const QPixmap *bitmap, const QString &text,
                  COLORREF textColour, bool sunken, int textX, int textY, int weight, const QFont *boldFont);

    void SetText(const QString &text);
    void ShowBitmap();
    void HideBitmap();

    const QString &Text() const { return m_strText; }
    bool IsBitmapShown() const { return m_bShowBitmap; }

    // Two or more underscores: the first becomes '<', the second '>', the rest '-'; a single one '-'.
    static QString ApplyUnderscoreRule(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bSunken = false;
    int m_nWeight = 0;
    COLORREF m_crText = 0;
    int m_nTextX = 0;
    int m_nTextY = 0;
    bool m_bShowBitmap = false;
    QString m_strText;
    // The text as given, before the underscore rule: setting it again costs no rewriting.
    QString m_strGivenText;
    const QFont *m_pBoldFont = nullptr;
    const QPixmap *m_pBitmap = nullptr;
};
