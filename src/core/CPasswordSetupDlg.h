// "Setup System & Application Passwords" (dialog 133): the administrator edits the one row of the
// "PASSWORD" table in a single-record grid. The password columns are shown masked and are written only
// as verifiers; the administrator password, which is the database password, changes only through the
// database-password change, never by saving the grid's cell.
#pragma once

#include "core/CSecurityGridDlg.h"
#include "platform/dao/COleVariant.h"

#include <QString>

#include <optional>

class CPasswordSetupDlg : public CSecurityGridDlg {
public:
    static constexpr UINT kGridId = 32857;
    static constexpr int kEditRecordId = 1148;
    static constexpr int kCancelEditsId = 1149;
    static constexpr int kHelpContext = 98435;

    explicit CPasswordSetupDlg(QWidget *parent);
    ~CPasswordSetupDlg() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Opens the dynaset and finds the password, date and switch columns.
    bool OpenPasswordTable();
    void EnterGridPhase();
    // "Cancel Edits": ends the grid's edit and carries a new administrator password into the database.
    // False while the edit stays pending (the save question cancelled, or a value or the save refused).
    bool OnSaveEdits();
    void OnEditRecord();
    void OnHelp();
    // Puts the remembered date back into the row after a failed password change.
    void RollBackRow();

    int m_nAdminCol = -1;
    int m_nDateCol = -1;
    int m_nAclCol = -1;
    // The application password's column, kept as a verifier like the administrator's.
    int m_nAppCol = -1;
    // The administrator password the row was last saved with (typed text, trimmed; empty for none).
    QString m_strNewAdminPassword;
    // The administrator password in force when the second phase began.
    QString m_strOldAdminPassword;
    QString m_strOldDate;
    bool m_bAclValue = false;
    bool m_bEdited = false;
    bool m_bRolledBack = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DestroyWindow() override;

private:
    void CreateGrid();
    void OnGridEditNotify();
    // Inside the grid's save, before the record is written: a typed application password becomes its
    // verifier, a typed administrator password is taken aside and the stored one kept.
    void ProtectPasswordFields();
    std::optional<QString> TypedText(int field) const;
    // The typed administrator password of a save that did not fail becomes the row's new one.
    void KeepTypedAdminPassword();
    bool ChangeAdministratorPassword();
    void StoreAdministratorVerifier();
    // The dynaset is open again (it closes with the database at a password change).
    bool TableReady();
    void ShowTable();
    QString RowText(int column) const;
    std::optional<bool> RowSwitchValue() const;

    QPushButton *m_pEditRecord = nullptr;
    QPushButton *m_pCancelEdits = nullptr;
    // The administrator column's value as stored; only this dialog writes it.
    COleVariant m_varStoredAdmin;
    // The administrator password of the save in progress, until that save is known to have failed.
    std::optional<QString> m_typedAdminPassword;
};
