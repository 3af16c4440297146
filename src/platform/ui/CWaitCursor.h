// Shows the wait cursor for as long as the object lives; nests. Boxes and dialogs the host shows
// meanwhile get the normal cursor.
#pragma once

class QWidget;

class CWaitCursor {
public:
    CWaitCursor();
    // Also paints the window of repaintFirst at once: no paint comes while the work runs, so the image a
    // dialog just closed over it would stay on the screen until the work ends.
    explicit CWaitCursor(QWidget *repaintFirst);
    ~CWaitCursor();
    // Paints the widget's window and all it shows at once, taking no input meanwhile.
    static void RepaintWindowOf(QWidget *widget);
    CWaitCursor(const CWaitCursor &) = delete;
    CWaitCursor &operator=(const CWaitCursor &) = delete;
};
