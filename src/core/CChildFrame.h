// The MDI child window of every table form: the stored size of the form being opened, the top left
// corner of the main window's client area, no maximize box, and always the normal state.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QMdiSubWindow>

class COrdersApp;

inline constexpr UINT WS_MAXIMIZEBOX = 0x00010000;
inline constexpr int SW_SHOWNORMAL = 1;

// The place, size and style a frame window is about to be created with.
struct CREATESTRUCT {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT style = WS_MAXIMIZEBOX;
};

class CChildFrame : public QMdiSubWindow {
public:
    explicit CChildFrame(COrdersApp &app);

    // Takes the size of the slot of TableForms::OpeningForm (any other code keeps cs's size), the
    // corner (0, 0) and no maximize box.
    virtual bool PreCreateWindow(CREATESTRUCT &cs);
    // Places the frame as cs says, around view, in area (hidden until activated).
    bool Create(const CREATESTRUCT &cs, QWidget *view, class QMdiArea *area);
    // Shows and activates the frame in the normal state, whatever show command is asked.
    virtual void ActivateFrame(int nCmdShow = -1);

protected:
    void changeEvent(QEvent *event) override;

private:
    COrdersApp &m_app;
};
