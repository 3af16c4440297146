/*
 * Describes, draws and caches the button faces. FaceOf gives an index its glyph, caption, grayed
 * flag and size, and Draw paints that through PaintFace, twice for a grayed face. Load only notes
 * the face colour and fills the table with null pixmaps; Bitmap draws a face on first request, and
 * DrawNext goes through Bitmap to fill the table bit by bit. Load must come before either of them
 * has anything to give. A pointer from Bitmap keeps its picture only until Unload or a Load with a
 * changed colour.
 */
#include "toolkit/ButtonBitmaps.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Logfont.h"
#include "toolkit/ButtonArt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kDisabledInk(128, 128, 128);
const QColor kDisabledShadow(255, 255, 255);
const QColor kStartHereRed(128, 0, 0);

struct Face {
    ButtonGlyph glyph;
    const char *caption;
    bool grayed;
    QSize size;
};

constexpr QSize kShortFace(68, 17);  // Add, Cancel, Delete, Edit: 74 by 23 buttons
constexpr QSize kNarrowFace(54, 17); // Sort, Search: 60 by 23
constexpr QSize kWideFace(74, 17);   // 80 by 23 buttons
constexpr QSize kArrowFace(kArrowGlyphSize, kArrowGlyphSize);

// The row order is the numbering the forms use, so rows cannot be moved. Pairs from 26 to 37 put
// the grayed face first and the other pairs put it second, so read the flag rather than testing
// for an odd index. The index is not checked here; callers test the range first.
Face FaceOf(int index) {
    using G = ButtonGlyph;
    static const Face faces[ButtonBitmaps::kCount] = {
        {G::None, "Start Here", false, QSize(74, 27)},
        {G::None, "", false, QSize(31, 31)},
        {G::Add, "Add Rec.", false, kShortFace},
        {G::Add, "Add Rec.", true, kShortFace},
        {G::Cancel, "Cancel Edits", false, kShortFace},
        {G::Cancel, "Cancel Edits", true, kShortFace},
        {G::DeletePicture, "Delete Pic.", false, kWideFace},
        {G::DeletePicture, "Delete Pic.", true, kWideFace},
        {G::Delete, "Delete Rec.", false, kShortFace},
        {G::Delete, "Delete Rec.", true, kShortFace},
        {G::Edit, "Edit Rec.", false, kShortFace},
        {G::Edit, "Edit Rec.", true, kShortFace},
        {G::Help, "Help", false, kWideFace},
        {G::Help, "Help", true, kWideFace},
        {G::LoadPicture, "Load Picture", false, kWideFace},
        {G::LoadPicture, "Load Picture", true, kWideFace},
        {G::PrintListing, "Print Listing", false, kWideFace},
        {G::PrintListing, "Print Listing", true, kWideFace},
        {G::SavePicture, "Save Picture", false, kWideFace},
        {G::SavePicture, "Save Picture", true, kWideFace},
        {G::Sort, "Sort", false, kNarrowFace},
        {G::Sort, "Sort", true, kNarrowFace},
        {G::Search, "Search", false, kNarrowFace},
        {G::Search, "Search", true, kNarrowFace},
        {G::First, "", false, kArrowFace},
        {G::First, "", true, kArrowFace},
        {G::Last, "", true, kArrowFace},
        {G::Last, "", false, kArrowFace},
        {G::Next, "", true, kArrowFace},
        {G::Next, "", false, kArrowFace},
        {G::Prev, "", true, kArrowFace},
        {G::Prev, "", false, kArrowFace},
        {G::ZoomPicture, "Zoom Picture", true, kWideFace},
        {G::ZoomPicture, "Zoom Picture", false, kWideFace},
        {G::ZoomText, "Zoom Text", true, kWideFace},
        {G::ZoomText, "Zoom Text", false, kWideFace},
        {G::PrintText, "Print Text", true, kWideFace},
        {G::PrintText, "Print Text", false, kWideFace},
        {G::PrintInvoice, "Print Invoice", false, kWideFace},
        {G::PrintInvoice, "Print Invoice", true, kWideFace},
    };
    return faces[index];
}

QFont CaptionFont(bool bold) {
    LOGFONT lf;
    // In a LOGFONT a negative height asks for the character height, without the internal leading.
    lf.lfHeight = -11;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfFaceName = QStringLiteral("MS Sans Serif");
    return FontFromLogfont(lf);
}

// The text in the box, squeezed across when the installed font writes it wider than the box.
void Caption(QPainter &p, const QRect &box, const QString &text, const QFont &font, const QColor &colour) {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    // Centres ascent and descent together: in a box 17 high, ascent 11 and descent 3 put the
    // baseline (17 + 11 - 3) / 2 = 12 pixels below the top.
    const int baseline = box.top() + (box.height() + metrics.ascent() - metrics.descent()) / 2;
    // The origin moves to the start of the text before scaling, so the squeeze keeps the left edge
    // in place. Text 60 wide in a box of 49 is scaled by 49/60.
    p.translate(box.left(), baseline);
    if (width > box.width())
        p.scale(double(box.width()) / width, 1.0);
    p.drawText(0, 0, text);
    p.restore();
}

// The setup picture: a table sheet with a cog over its corner.
void SetupPicture(QPainter &p, const ButtonInk &ink) {
    p.fillRect(1, 2, 22, 18, ink(Qt::black));
    p.fillRect(2, 3, 20, 16, ink(Qt::white));
    p.fillRect(2, 3, 20, 4, ink(QColor(0, 0, 200)));
    // The grid lines fall at x 8 and 15 and at y 11 and 15, below the blue band that ends on row
    // 6.
    for (int x = 8; x < 22; x += 7)
        p.fillRect(x, 7, 1, 12, ink(Qt::black));
    for (int y = 11; y < 19; y += 4)
        p.fillRect(2, y, 20, 1, ink(Qt::black));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The teeth reach 9 from this centre and the pen adds a half, so the cog ends at 31, the full
    // size of the face.
    p.translate(21.5, 21.5);
    QPainterPath cog;
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath one;
        one.addRect(QRectF(-1.8, -9, 3.6, 4));
        // Each tooth is one rectangle turned a further 45 degrees. It reaches in to 5 from the
        // centre, inside the hub's radius of 6.5, so the two overlap and can merge.
        cog.addPath(QTransform().rotate(tooth * 45).map(one));
    }
    cog.addEllipse(QPointF(0, 0), 6.5, 6.5);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 2.5, 2.5);
    p.setPen(QPen(ink(Qt::black), 1));
    p.setBrush(ink(QColor(128, 128, 128)));
    // simplified() removes the edges inside the overlapping shapes, so the pen follows only the
    // outer contour and the hole.
    p.drawPath(cog.simplified().subtracted(hole));
    p.restore();
}

void StartHere(QPainter &p, const ButtonInk &ink) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink(kStartHereRed));
    p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(11, 3), QPoint(11, 9), QPoint(21, 9), QPoint(21, 18),
                            QPoint(11, 18), QPoint(11, 24)}));
    p.restore();
    const QFont font = CaptionFont(true);
    // Both words get 48 pixels from x 25, which ends at 73 inside the 74-pixel face.
    Caption(p, QRect(25, 1, 48, 12), QStringLiteral("Start"), font, ink(kStartHereRed));
    Caption(p, QRect(25, 14, 48, 12), QStringLiteral("Here"), font, ink(kStartHereRed));
}

void PaintFace(QPainter &p, int index, const Face &face, const ButtonInk &ink) {
    // Faces 0 and 1 have glyph None, so the general path below would give them no picture.
    if (index == 0)
        return StartHere(p, ink);
    if (index == 1)
        return SetupPicture(p, ink);
    // The size alone marks an arrow face; another face given 12 by 12 would lose its caption here.
    if (face.size == kArrowFace)
        return PaintGlyph(p, face.glyph, ink);
    const int top = (face.size.height() - kGlyphSize) / 2;
    p.save();
    p.translate(2, top);
    PaintGlyph(p, face.glyph, ink);
    p.restore();
    // The glyph covers columns 2 to 14 and the caption starts at 18, three pixels on. On a face 68
    // wide the box is 49 wide and leaves one column free at the right.
    const QRect box(kGlyphSize + 5, 0, face.size.width() - kGlyphSize - 6, face.size.height());
    Caption(p, box, QLatin1String(face.caption), CaptionFont(false), ink(Qt::black));
}

} // namespace

QSize ButtonBitmaps::SizeOf(int index) {
    return index >= 0 && index < kCount ? FaceOf(index).size : QSize();
}

bool ButtonBitmaps::IsGrayed(int index) {
    return index >= 0 && index < kCount && FaceOf(index).grayed;
}

QPixmap ButtonBitmaps::Draw(int index, const QColor &face) {
    if (index < 0 || index >= kCount)
        return QPixmap();
    const Face spec = FaceOf(index);
    QPixmap pixmap(spec.size);
    pixmap.fill(face);
    QPainter painter(&pixmap);
    if (!spec.grayed) {
        PaintFace(painter, index, spec, ButtonInk::Natural());
        return pixmap;
    }
    // The grayed face: the same drawing, once lit from below right and once in grey over it.
    painter.save();
    painter.translate(1, 1);
    // The white copy, one pixel down and right, must come first so that the grey one leaves only
    // its fringe showing. Light parts of the grey pass are painted in the face colour and wipe the
    // white from inside the shape.
    PaintFace(painter, index, spec, ButtonInk::Flat(kDisabledShadow, face));
    painter.restore();
    PaintFace(painter, index, spec, ButtonInk::Flat(kDisabledInk, face));
    return pixmap;
}

QPixmap ButtonBitmaps::DrawSelectorArrow(const QColor &face) {
    QPixmap pixmap(10, 17);
    pixmap.fill(face);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(3, 4), QPoint(3, 12), QPoint(7, 8)}));
    return pixmap;
}

void ButtonBitmaps::Load() {
    const QColor face = ToQColor(GetSysColor(COLOR_BTNFACE));
    // With an unchanged colour the drawn faces stay, so a repeated call costs little and pointers
    // handed out keep their pictures.
    if (IsLoaded() && face == m_face)
        return;
    m_face = face;
    // Null entries mark faces still to be drawn; having entries at all is what makes IsLoaded
    // true.
    m_bitmaps.assign(kCount, QPixmap());
}

bool ButtonBitmaps::DrawNext() const {
    // An unloaded table is empty, so the search ends at once and the result is false.
    const auto undrawn = std::find_if(m_bitmaps.begin(), m_bitmaps.end(),
                                      [](const QPixmap &bitmap) { return bitmap.isNull(); });
    if (undrawn == m_bitmaps.end())
        return false;
    Bitmap(int(undrawn - m_bitmaps.begin()));
    return true;
}

void ButtonBitmaps::Unload() {
    m_bitmaps.clear();
}

const QPixmap *ButtonBitmaps::Bitmap(int index) const {
    if (!IsLoaded() || index < 0 || index >= kCount)
        return nullptr;
    // The table is mutable, so this const method can fill the entry in place. Nothing resizes it
    // between Load and Unload, which keeps the returned address steady.
    QPixmap &bitmap = m_bitmaps[static_cast<size_t>(index)];
    if (bitmap.isNull())
        bitmap = Draw(index, m_face);
    return &bitmap;
}
