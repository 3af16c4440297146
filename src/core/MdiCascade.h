// Window > Cascade that staggers the child windows without resizing them: a table form stores its
// size whenever it is resized, so the stock cascade, which shrinks windows, would leave forms that
// reopen too small to use.
#pragma once

class QMdiArea;

class MdiCascade {
public:
    static void Cascade(QMdiArea &area);
};
