// A form view over one recordset: the base of every table form's view. Its dialog template id names it
// (the view id, which also names the sender on the refresh bus).
#pragma once

#include "core/CView.h"

class CDaoRecordset;

class CDaoRecordView : public CView {
public:
    explicit CDaoRecordView(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nIDTemplate; }
    // The recordset the form shows.
    virtual CDaoRecordset *OnGetRecordset() = 0;

protected:
    // The note that a resized form lays its controls out anew only when opened again. It comes once the
    // resize is over: a box opened inside the resize, or while a button still drags the frame's edge,
    // left the frame and the windows it uncovered unpainted until the form was minimized and restored.
    void ShowResizeNoteAfterResize();

private:
    void ShowResizeNoteOnceReleased();

    UINT m_nIDTemplate;
    bool m_bResizeNotePending = false;
};
