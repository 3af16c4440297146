// "Setup User Access Control" (dialog 135): the administrator maintains the "ACCESSCONTROL" table, one
// row of rights per logon name, in a record grid of five rows. The rights are read at start-up only, so
// the dialog says on closing that changes wait for the next start.
#pragma once

#include "core/CSecurityGridDlg.h"

class CUserAccessDlg : public CSecurityGridDlg {
public:
    static constexpr UINT kGridId = 32858;
    static constexpr int kEditRecordId = 1150;
    static constexpr int kCancelEditsId = 1151;
    static constexpr int kDeleteRecordId = 1152;
    static constexpr int kAddRecordId = 1153;
    static constexpr int kHelpContext = 98436;
    static constexpr int kGridRows = 5;
    static constexpr int kWidthStep = 190;

    explicit CUserAccessDlg(QWidget *parent);
    ~CUserAccessDlg() override;

    bool OpenAccessTable();
    void EnterGridPhase();
    void OnEditRecord();
    void OnCancelEdits();
    void OnDeleteRecord();
    void OnAddRecord();
    void OnHelp();

    bool m_bClosedByBox = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void DestroyWindow() override;
    void PaintGridPhase(QPainter &painter) override;

private:
    void CreateGrid();
    // Runs a grid command, then gives the grid's current cell the focus.
    template <typename Command> void RunGridCommand(Command command);

    QPushButton *m_pEditRecord = nullptr;
    QPushButton *m_pCancelEdits = nullptr;
    QPushButton *m_pAddRecord = nullptr;
    QPushButton *m_pDeleteRecord = nullptr;
};
