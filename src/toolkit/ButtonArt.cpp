/*
 * Draws the button glyphs from rectangles, lines and polygons, in coordinates relative to the
 * glyph's top-left corner. PaintGlyph guards the painter's state, Glyph picks the drawing for the
 * enum value, and small shape functions, some shared between glyphs, paint it. Colours pass
 * through the ButtonInk, so one drawing serves natural and flat ink; a colour used directly would
 * show up unchanged in a grayed face. Later shapes cover earlier ones, so the order of calls
 * matters.
 */
#include "toolkit/ButtonArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// Changing one of these colours can move it across the lightness limit in ButtonInk and so alter
// the grayed drawing as well.
const QColor kOutline(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kRed(200, 0, 0);
const QColor kGreen(0, 150, 0);
const QColor kBlue(0, 0, 200);
const QColor kSky(96, 160, 255);
const QColor kGrass(0, 160, 64);
const QColor kMetal(128, 128, 128);
const QColor kYellow(255, 210, 0);
const QColor kLens(176, 224, 255);

// Fills the whole rectangle with outline colour, then the inside one pixel in, which leaves a
// one-pixel border without a pen. It takes at least 3 pixels each way for any fill to show.
void Box(QPainter &p, const ButtonInk &ink, const QRect &r, const QColor &fill) {
    p.fillRect(r, ink(kOutline));
    p.fillRect(r.adjusted(1, 1, -1, -1), ink(fill));
}

// A landscape in a frame: the picture buttons' common part, at (x, y), w by h.
void Picture(QPainter &p, const ButtonInk &ink, int x, int y, int w, int h) {
    Box(p, ink, QRect(x, y, w, h), kSky);
    // For a picture 9 high at y 4 the grass covers rows 9 to 11, just above the bottom outline on
    // row 12.
    p.fillRect(x + 1, y + h / 2 + 1, w - 2, h - h / 2 - 2, ink(kGrass));
    p.fillRect(x + w - 4, y + 2, 2, 2, ink(kYellow));
}

// A sheet of paper with lines of text.
void Sheet(QPainter &p, const ButtonInk &ink, int x, int y, int w, int h) {
    Box(p, ink, QRect(x, y, w, h), kPaper);
    // A sheet 11 high at y 0 gets its lines on rows 2, 4, 6 and 8, clear of the outline.
    for (int line = y + 2; line < y + h - 2; line += 2)
        p.fillRect(x + 2, line, w - 4, 1, ink(kOutline));
}

// A printer with its sheet showing above: the listing sheet has a grid, the text sheet lines and the
// invoice sheet a red total.
void Printer(QPainter &p, const ButtonInk &ink, ButtonGlyph glyph) {
    Box(p, ink, QRect(3, 0, 7, 6), kPaper);
    if (glyph == ButtonGlyph::PrintListing) {
        p.fillRect(4, 2, 5, 1, ink(kOutline));
        p.fillRect(6, 1, 1, 4, ink(kOutline));
    } else if (glyph == ButtonGlyph::PrintText) {
        p.fillRect(4, 2, 5, 1, ink(kOutline));
        p.fillRect(4, 4, 4, 1, ink(kOutline));
    } else {
        p.fillRect(6, 2, 3, 2, ink(kRed));
    }
    // The body goes over the upper sheet's bottom outline on row 5, so the sheet seems to come out
    // of it; the lower sheet then covers the body's edge on row 10.
    Box(p, ink, QRect(0, 5, 13, 6), kMetal);
    p.fillRect(2, 7, 9, 1, ink(kOutline));
    p.fillRect(10, 6, 1, 1, ink(kGreen));
    Box(p, ink, QRect(2, 10, 9, 3), kPaper);
}

// A magnifying glass whose lens sits at (x, y), d across.
void Magnifier(QPainter &p, const ButtonInk &ink, int x, int y, int d, bool plus) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink(kOutline), 2, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn first so that the lens outline lies over its rounded inner end.
    p.drawLine(QPointF(x + d - 1, y + d - 1), QPointF(x + d + 2.5, y + d + 2.5));
    p.setPen(QPen(ink(kOutline), 1));
    p.setBrush(ink(kLens));
    // The half-pixel inset makes room for the pen: a lens 9 across spans exactly 9 pixels with its
    // outline.
    p.drawEllipse(QRectF(x + 0.5, y + 0.5, d - 1, d - 1));
    p.restore();
    if (plus) {
        // An odd d gives the plus a true middle pixel: for a lens 7 across at (3, 3) it is (6, 6).
        const int c = x + d / 2;
        p.fillRect(c - 1, y + d / 2, 3, 1, ink(kOutline));
        p.fillRect(c, y + d / 2 - 1, 1, 3, ink(kOutline));
    }
}

void Cross(QPainter &p, const ButtonInk &ink, int x, int y, int size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink(kRed), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, y), QPointF(x + size, y + size));
    p.drawLine(QPointF(x + size, y), QPointF(x, y + size));
    p.restore();
}

void Triangle(QPainter &p, const ButtonInk &ink, const QPolygon &points) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink(kOutline));
    p.drawPolygon(points);
    p.restore();
}

void Add(QPainter &p, const ButtonInk &ink) {
    // Both dark bars must come before the green ones; otherwise the second dark bar would cut
    // across the green centre of the plus.
    p.fillRect(4, 1, 5, 11, ink(kOutline));
    p.fillRect(1, 4, 11, 5, ink(kOutline));
    p.fillRect(5, 2, 3, 9, ink(kGreen));
    p.fillRect(2, 5, 9, 3, ink(kGreen));
}

// An arrow turning back: the edit is undone.
void Cancel(QPainter &p, const ButtonInk &ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink(kBlue), 2, Qt::SolidLine, Qt::FlatCap));
    QPainterPath arc;
    arc.moveTo(3, 5);
    arc.cubicTo(6, 1, 12, 3, 11, 8);
    arc.cubicTo(10, 11, 7, 12, 4, 11);
    p.drawPath(arc);
    p.restore();
    // Painted after restore(), so the head takes the caller's render hints as the navigation
    // arrows do, and covers the arc's start at (3, 5).
    Triangle(p, ink, QPolygon({QPoint(0, 6), QPoint(6, 6), QPoint(1, 1)}));
}

void Edit(QPainter &p, const ButtonInk &ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pencil is laid out along the x axis around the box's centre, then turned 45 degrees
    // anticlockwise. The tip at x -6.5 therefore ends up at the lower left and the red end at the
    // upper right.
    p.translate(6.5, 6.5);
    p.rotate(-45);
    p.setPen(QPen(ink(kOutline), 1));
    p.setBrush(ink(kYellow));
    p.drawRect(QRectF(-3.5, -2, 8, 4));
    p.setBrush(ink(kRed));
    p.drawRect(QRectF(4.5, -2, 2, 4));
    p.setBrush(ink(kPaper));
    p.drawPolygon(QPolygonF({QPointF(-3.5, -2), QPointF(-3.5, 2), QPointF(-6.5, 0)}));
    p.restore();
}

void Help(QPainter &p, const ButtonInk &ink) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink(kBlue));
    p.drawEllipse(QRectF(0, 0, 13, 13));
    p.restore();
    // The question mark is made of whole-pixel rectangles, so it does not depend on an installed
    // font.
    const QColor mark = ink(kPaper);
    p.fillRect(4, 2, 5, 2, mark);
    p.fillRect(8, 3, 2, 3, mark);
    p.fillRect(6, 5, 3, 2, mark);
    p.fillRect(6, 7, 2, 1, mark);
    p.fillRect(6, 9, 2, 2, mark);
}

// Bars growing down beside an arrow pointing down.
void Sort(QPainter &p, const ButtonInk &ink) {
    p.fillRect(0, 1, 3, 2, ink(kOutline));
    p.fillRect(0, 5, 5, 2, ink(kOutline));
    p.fillRect(0, 9, 7, 2, ink(kOutline));
    p.fillRect(9, 0, 2, 9, ink(kBlue));
    Triangle(p, ink, QPolygon({QPoint(7, 8), QPoint(13, 8), QPoint(10, 12)}));
}

// The picture and sheet glyphs paint a base first and their mark over it. The switch has no
// default, so a compiler can point out an enumerator added without a case.
void Glyph(QPainter &p, ButtonGlyph glyph, const ButtonInk &ink) {
    switch (glyph) {
    case ButtonGlyph::Add:
        return Add(p, ink);
    case ButtonGlyph::Cancel:
        return Cancel(p, ink);
    case ButtonGlyph::Delete:
        return Cross(p, ink, 2, 2, 9);
    case ButtonGlyph::Edit:
        return Edit(p, ink);
    case ButtonGlyph::Help:
        return Help(p, ink);
    case ButtonGlyph::Sort:
        return Sort(p, ink);
    case ButtonGlyph::Search:
        return Magnifier(p, ink, 0, 0, 9, false);
    case ButtonGlyph::PrintListing:
    case ButtonGlyph::PrintText:
    case ButtonGlyph::PrintInvoice:
        return Printer(p, ink, glyph);
    case ButtonGlyph::LoadPicture:
        Picture(p, ink, 0, 4, 13, 9);
        p.fillRect(5, 0, 3, 4, ink(kGreen));
        return Triangle(p, ink, QPolygon({QPoint(3, 3), QPoint(10, 3), QPoint(6, 7)}));
    case ButtonGlyph::SavePicture:
        Box(p, ink, QRect(0, 0, 13, 13), kBlue);
        p.fillRect(3, 1, 7, 5, ink(kPaper));
        return p.fillRect(4, 8, 5, 4, ink(kMetal));
    case ButtonGlyph::DeletePicture:
        Picture(p, ink, 0, 2, 13, 9);
        return Cross(p, ink, 2, 1, 9);
    case ButtonGlyph::ZoomPicture:
        Picture(p, ink, 0, 0, 10, 8);
        return Magnifier(p, ink, 3, 3, 7, true);
    case ButtonGlyph::ZoomText:
        Sheet(p, ink, 0, 0, 9, 11);
        return Magnifier(p, ink, 3, 3, 7, true);
    case ButtonGlyph::First:
        // First is the Prev triangle moved one pixel right to make room for the bar; Last is Next
        // moved one pixel left.
        p.fillRect(2, 2, 2, 8, ink(kOutline));
        return Triangle(p, ink, QPolygon({QPoint(9, 2), QPoint(9, 10), QPoint(5, 6)}));
    case ButtonGlyph::Prev:
        return Triangle(p, ink, QPolygon({QPoint(8, 2), QPoint(8, 10), QPoint(4, 6)}));
    case ButtonGlyph::Next:
        return Triangle(p, ink, QPolygon({QPoint(4, 2), QPoint(4, 10), QPoint(8, 6)}));
    case ButtonGlyph::Last:
        p.fillRect(8, 2, 2, 8, ink(kOutline));
        return Triangle(p, ink, QPolygon({QPoint(3, 2), QPoint(3, 10), QPoint(7, 6)}));
    case ButtonGlyph::None:
        return;
    }
}

} // namespace

QColor ButtonInk::operator()(const QColor &natural) const {
    if (!m_flat)
        return natural;
    // Lightness is the mean of the largest and smallest channel. kSky gives (96 + 255) / 2, about
    // 175, and takes the face colour; kYellow gives about 127 and takes the ink, bright as it
    // looks.
    return natural.lightness() >= 160 ? m_face : *m_flat;
}

void PaintGlyph(QPainter &painter, ButtonGlyph glyph, const ButtonInk &ink) {
    painter.save();
    Glyph(painter, glyph, ink);
    painter.restore();
}
