// "Setup Dependency Table Displays" (dialog 126): one check box per offered field of a dependency table;
// each click writes the form's display row at once, Cancel puts the row back.
#pragma once

#include "core/ColumnRef.h"
#include "platform/ui/CDialog.h"

#include <QString>

class QCheckBox;
class QPushButton;

class CDependencyColumnsDlg : public CDialog {
public:
    static constexpr int kBoxes = 20;
    static constexpr int kFirstBoxId = 1061;

    // selection: a row of the application's dependency-display flags; columns: that table's 20 offers.
    CDependencyColumnsDlg(QWidget *parent, const QString &caption, int *selection, const ColumnRef *columns);

    void OnClickColumn(int i);

    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    int m_nColumnCount = 0;
    int m_nRowPitch = 19;
    QString m_strCaption;
    const ColumnRef *m_pColumns = nullptr;
    int *m_pSelection = nullptr;
    int m_SavedSelection[kBoxes] = {};
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QCheckBox *m_btnBoxes[kBoxes] = {};
    int m_bChecked[kBoxes] = {};

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    int HideUnusedBoxes();
    bool m_bExchanging = false;
};
