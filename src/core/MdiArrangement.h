// The Window menu's arrangements of the child windows. Cascade staggers them without resizing them: a table
// form stores its size whenever it is resized, so the stock cascade, which shrinks windows, would leave forms
// that reopen too small to use. Arrange Icons lines up the minimized windows along the bottom of the area.
#pragma once

class QMdiArea;

class MdiArrangement {
public:
    // Every child, minimized and maximized ones given back their normal size, each offset from the last
    // by a title bar, the active one on top.
    static void Cascade(QMdiArea &area);
    // The minimized children in rows from the bottom left; no other window moves.
    static void ArrangeIcons(QMdiArea &area);
};
