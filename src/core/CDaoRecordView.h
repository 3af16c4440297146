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

private:
    UINT m_nIDTemplate;
};
