// The application's 40 button bitmaps and the record grid's current-row arrow, drawn by the program on
// the palette's button-face colour. The application loads the table once and hands it to the navigation
// bars and command buttons; index i is the bitmap the forms name by number.
//
//   0 "Start Here" with an arrow pointing left (74 x 27)     1 the setup picture (31 x 31)
//   2/3 Add Rec.       4/5 Cancel Edits     6/7 Delete Pic.    8/9 Delete Rec.    10/11 Edit Rec.
//   12/13 Help         14/15 Load Picture   16/17 Print Listing                  18/19 Save Picture
//   20/21 Sort         22/23 Search         24/25 first        26/27 last (grayed, normal)
//   28/29 next (grayed, normal)             30/31 previous (grayed, normal)
//   32/33 Zoom Picture (grayed, normal)     34/35 Zoom Text (grayed, normal)
//   36/37 Print Text (grayed, normal)       38/39 Print Invoice
// A pair's grayed face is the normal face's drawing in the embossed disabled look.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

#include <vector>

class ButtonBitmaps {
public:
    static constexpr int kCount = 40;

    // Takes the palette's current button-face colour for all 40 faces; each is drawn when it is first
    // asked for, or by DrawNext. Loaded again after a colour change, the faces are drawn anew.
    void Load();
    void Unload();
    bool IsLoaded() const { return !m_bitmaps.empty(); }
    // Draws one face not drawn yet, for work done a little at a time while the program waits for the
    // user; false when every face was drawn already (or the table is not loaded).
    bool DrawNext() const;
    // The face, drawn now if it was not yet; its place stays the same until the table is unloaded. Null
    // when the table is not loaded or the index is out of range.
    const QPixmap *Bitmap(int index) const;

    static QSize SizeOf(int index);
    static bool IsGrayed(int index);
    static QPixmap Draw(int index, const QColor &face);
    // Bitmap 157: the arrow on the current row's selector, 10 by 17.
    static QPixmap DrawSelectorArrow(const QColor &face);

private:
    // Empty until loaded: a pixmap may only exist once the GUI application does, and the application
    // object that holds this table can be built before it. A null face is one not drawn yet.
    mutable std::vector<QPixmap> m_bitmaps;
    QColor m_face;
};
