// Dialog 132, "Select Customers e-mail Address": a customer's name, e-mail address and contact, typed or
// picked from a grid of the Customers table, for the report about to be mailed.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageTarget.h"
#include "reports/CustomerEmailColumns.h"
#include "toolkit/RecordGridCore.h"

#include <QString>

#include <memory>

class CDaoDatabase;
class CDaoRecordset;
class CRecordGrid;
class QLineEdit;
class QPushButton;

class CCustomerEmailDlg : public CDialog, public CMessageTarget {
public:
    // Sent by the grid as wParam; WindowProc answers only to this id.
    static constexpr UINT kGridId = 32795;
    static constexpr int kGridRows = 5;

    explicit CCustomerEmailDlg(QWidget *pParent);
    ~CCustomerEmailDlg() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsDatabaseReady() const;
    bool FindCustomersTable();
    void OpenCustomersRecordset();
    void OnSelectAddress();
    void FillFromCurrentRow();

    // The three values as last read from the boxes, the grid or the invoicing data; OnOK trims
    // them before storing.
    QString m_strName;
    QString m_strAddress;
    QString m_strContact;
    // A negative column number in here means the table has no such column.
    CustomerEmailColumns m_Columns;
    // Fields of the reduced query, not of the whole table; 0 when it was not opened.
    int m_nFieldCount = 0;
    QString m_strTable;
    // Null when no usable table was found. Declared before m_pGrid so that the grid is also
    // destroyed first by member order.
    std::unique_ptr<CDaoRecordset> m_pSet;
    std::unique_ptr<CRecordGrid> m_pGrid;
    // Borrowed from the application's session, never deleted here; null without an application.
    CDaoDatabase *m_pDatabase = nullptr;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void done(int result) override;

private:
    QLineEdit *AddEdit(const char *name, const QRect &units, QString *member);
    void AddLabels();
    void CreateGrid();
    void ShowMissingColumns();
    void DestroyWindow();

    // Size at the end of the constructor, before the width cut.
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    int m_nGridExtraWidth = 0;
    int m_nGridExtraHeight = 0;
    int m_GridSettings[GridSettings::kSize] = {};
    QLineEdit *m_pNameEdit = nullptr;
    QLineEdit *m_pAddressEdit = nullptr;
    QLineEdit *m_pContactEdit = nullptr;
    QPushButton *m_pOK = nullptr;
    QPushButton *m_pCancel = nullptr;
    QPushButton *m_pSelect = nullptr;
};
