// What the screen shows of the main frame, read from an Xvfb screen file: the form commands' tiles on
// the toolbar, the one child window at the top left of the MDI area, and the record grids drawn in it.
// Found from a few rows and columns of pixels each, never by comparing whole pictures.
#pragma once

#include "XwdScreen.h"

#include <QList>
#include <QRect>

class MdiScreen {
public:
    // The colour the toolbar tiles of the form commands are drawn in while the command is enabled.
    static constexpr quint32 kFormTileColour = 0xC0702A;

    // Reads the screen again; frame is the main frame's place on it.
    bool Load(const QString &screenFile, const QRect &frame);

    // The left columns of the enabled form tiles, left to right.
    const QList<int> &FormTiles() const { return m_tiles; }
    // The child window at the top left of the MDI area; empty when the area shows none.
    QRect Child() const { return m_child; }
    // Rows of the child window crossed by a record grid's dotted line.
    int DottedRows() const;

private:
    bool FindMdiArea();
    void FindFormTiles();
    void FindChild();
    bool IsDottedRow(int y) const;

    XwdScreen m_screen;
    QRect m_frame;
    int m_mdiTop = -1;
    quint32 m_background = 0;
    QList<int> m_tiles;
    QRect m_child;
};
