// What the screen shows of the main frame, read from an Xvfb screen file: the items of the menu bar, the
// form commands' tiles on the toolbar, the one child window at the top left of the MDI area, and the
// record grids drawn in it with their current cells.
// Found from a few rows and columns of pixels each, never by comparing whole pictures.
#pragma once

#include "XwdScreen.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

class MdiScreen {
public:
    // The colour the toolbar tiles of the form commands are drawn in while the command is enabled.
    static constexpr quint32 kFormTileColour = 0xC0702A;
    // A record grid's current cell while the user is not typing into it.
    static constexpr quint32 kCurrentCellColour = 0x000078;
    // The gold of the grid in the forms' window icon.
    static constexpr quint32 kFormIconColour = 0xC19124;

    // Reads the screen again; frame is the main frame's place on it.
    bool Load(const QString &screenFile, const QRect &frame);
    // Reads the screen every 200 ms until it shows what is waited for, for up to timeoutMs; the last
    // look when it never does.
    static MdiScreen WaitFor(const QString &screenFile, const QRect &frame, int timeoutMs,
                             const std::function<bool(const MdiScreen &)> &shown);

    // The texts of the menu bar's items, left to right, to click them.
    QList<QRect> MenuBarItems() const;
    // The left columns of the enabled form tiles, left to right.
    const QList<int> &FormTiles() const { return m_tiles; }
    // The middle of the enabled form tile whose left column is x, to click it; null when none is there.
    QPoint TileMiddle(int x) const;
    // The child window at the top left of the MDI area; empty when the area shows none.
    QRect Child() const { return m_child; }
    // Rows of the child window crossed by a record grid's dotted line.
    int DottedRows() const;
    // The top left of the form inside the child window, below its title bar; null when not found.
    QPoint FormOrigin() const;
    // The current cells of the record grids in the child window, top to bottom.
    QList<QRect> CurrentCells() const;
    // Where the icons of the child windows' title bars show in the MDI area, a minimized window's too,
    // top to bottom: each icon's first pixel of its gold colour. A window another one covers shows none.
    QList<QPoint> FormIcons() const;
    // The last column of the MDI area drawn over on row y: the right end of the lowest title bar there.
    int RowEnd(int y) const;

private:
    bool FindMdiArea();
    void FindFormTiles();
    void FindChild();
    bool IsDottedRow(int y) const;
    QRect CellAt(int x, int y) const;

    XwdScreen m_screen;
    QRect m_frame;
    int m_mdiTop = -1;
    quint32 m_background = 0;
    QList<int> m_tiles;
    QRect m_child;
};
