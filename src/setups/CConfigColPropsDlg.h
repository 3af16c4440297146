// "Reconfigure Table Column Properties" (dialog 139): the columns of one table as rows of the temporary
// "Config" table in a record grid; adding, editing and deleting a row changes the table's structure
// (ColumnEditor), after which the rows are read again from the table.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageTarget.h"
#include "setups/ColumnEditor.h"
#include "toolkit/RecordGridCore.h"

#include <memory>
#include <span>

class CDaoDatabase;
class CDaoRecordset;
class CRecordGrid;
class CRecordNavBar;
class QPushButton;
enum class AccessRight : char;

class CConfigColPropsDlg : public CDialog, public CMessageTarget {
public:
    static constexpr UINT kGridId = 32933;
    static constexpr UINT kNavBarId = 32934;
    static constexpr int kPrintSettingsId = 1165;
    static constexpr int kAddColumnId = 1156;
    static constexpr int kEditColumnId = 1157;
    static constexpr int kDeleteColumnId = 1158;
    static constexpr int kCancelEditsId = 1159;
    static constexpr int kHelpId = 1160;
    static constexpr UINT kHelpContext = 98444;

    CConfigColPropsDlg(QWidget *parent, CDaoDatabase *database, const QString &tableName);
    ~CConfigColPropsDlg() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnEditColumn();
    void OnAddColumn();
    void OnDeleteColumn();
    void OnCancelEdits();
    void OnHelp();
    void OnPrintSettings();

    ColumnEditor m_editor;
    std::unique_ptr<CDaoRecordset> m_pConfigSet;
    std::unique_ptr<CRecordGrid> m_pGrid;
    CRecordNavBar *m_pNavBar = nullptr;
    int m_GridSettings[GridSettings::kSize] = {};
    int m_nGridRows = 8;
    int m_nGridX = 8;
    int m_nGridY = 92;
    int m_nNavX = 8;
    int m_nNavY = 62;
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    // The user's rights on the table ("R", "E", "C", "D" as the access control gives them).
    QString m_strRights;
    // The table's structure was changed while the dialog ran.
    bool m_bChanged = false;
    bool m_bModeEntered = false;
    bool m_bClosing = false;
    bool m_bPrinted = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *AddButton(const QString &text, int id, const QRect &units,
                           void (CConfigColPropsDlg::*handler)());
    bool OpenConfigTable();
    void CreateGrid();
    void PlaceButtonsBelowGrid();
    void ShowPageAsStored();
    void ShowStoredRowsAboveNewRow();
    void CommitColumnRow();
    // A change of the table's structure changes every row: each right it takes, or the refusal shown.
    bool IsCleared(std::span<const AccessRight> rights) const;
    void StartAddColumn();
    // The new row an empty table starts with, when the user may add a column at all.
    void OfferFirstColumn();
    void OnGridRecordChanged(LPARAM lParam);
    // After the grid's own operation has ended: the rows read again, a refused new row dropped.
    void ScheduleGridRefresh();
    void RefreshGrid();
    bool EndPendingEdit();
    void FocusGrid();
    void DestroyGrid();
    // Where the "Start Here" picture is painted: just right of the Help button.
    QRect StartHereRect() const;

    QPushButton *m_pHelpBtn = nullptr;
    QPushButton *m_pExitBtn = nullptr;
    QPushButton *m_pMenuBtn = nullptr;
    bool m_bRefreshScheduled = false;
    bool m_bDropNewRow = false;
};
