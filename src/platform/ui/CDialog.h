// A modal dialog of the system. DoModal runs it through the UI host, so tests drive it like a user;
// OK and Cancel end it through OnOK and OnCancel, which a dialog overrides to check its fields.
#pragma once

#include <QDialog>

class CDialog : public QDialog {
public:
    explicit CDialog(QWidget *parent = nullptr);

    // IDOK, IDCANCEL or the code given to EndDialog.
    int DoModal();
    void EndDialog(int result);
    // Moves values from the controls to the members (true) or back (false); false when a value is refused.
    bool UpdateData(bool saveAndValidate = true);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // Called as each run begins; ending the dialog here returns at once without showing it.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual bool DoDataExchange(bool saveAndValidate);

private:
    bool m_bEnded = false;
    int m_nResult = 0;
};
