/*
 * Runs a dialog modally and keeps the code given to EndDialog apart from Qt's own result, so that
 * a run ended during OnInitDialog also returns it.
 */
#include "platform/ui/CDialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"

CDialog::CDialog(QWidget *parent) : QDialog(parent) {
    setModal(true);
}

int CDialog::DoModal() {
    m_bEnded = false;
    m_nResult = IDCANCEL;
    setResult(0);
    OnInitDialog();
    if (m_bEnded)
        return m_nResult;
    const int result = CurrentUiHost().runModal(*this);
    // A dialog closed without EndDialog yields the host's result instead.
    return m_bEnded ? m_nResult : result;
}

void CDialog::EndDialog(int result) {
    m_bEnded = true;
    m_nResult = result;
    done(result);
}

bool CDialog::UpdateData(bool saveAndValidate) {
    return DoDataExchange(saveAndValidate);
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    // A refused value leaves the dialog open.
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::DoDataExchange(bool /*saveAndValidate*/) {
    return true;
}
