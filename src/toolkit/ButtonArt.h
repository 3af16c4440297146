// The pictures on the button faces: small glyphs in one style (one-pixel dark outlines, flat colours),
// painted either in their own colours or, for a grayed face, in one flat ink so that the same drawing
// gives the embossed disabled look.
#pragma once

#include <QColor>
#include <optional>

class QPainter;

enum class ButtonGlyph {
    None,
    Add,
    Cancel,
    Delete,
    Edit,
    Help,
    Sort,
    Search,
    PrintListing,
    PrintText,
    PrintInvoice,
    LoadPicture,
    SavePicture,
    DeletePicture,
    ZoomPicture,
    ZoomText,
    First,
    Prev,
    Next,
    Last,
};

// How a face is inked: natural colours, or every dark part in one colour and every light part in the
// face colour.
class ButtonInk {
public:
    static ButtonInk Natural() { return ButtonInk(); }
    static ButtonInk Flat(const QColor &ink, const QColor &face) { return ButtonInk(ink, face); }

    QColor operator()(const QColor &natural) const;
    bool IsFlat() const { return m_flat.has_value(); }

private:
    ButtonInk() = default;
    ButtonInk(const QColor &ink, const QColor &face) : m_flat(ink), m_face(face) {}
    std::optional<QColor> m_flat;
    QColor m_face;
};

// Glyphs fill a 13 by 13 box, the navigation arrows a 12 by 12 one, with the painter's origin at the
// box's top-left corner.
inline constexpr int kGlyphSize = 13;
inline constexpr int kArrowGlyphSize = 12;
void PaintGlyph(QPainter &painter, ButtonGlyph glyph, const ButtonInk &ink);
