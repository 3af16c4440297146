// The Sort Options dialog: a box per column of a grid's search-sort block, ranked in the order they
// are ticked, and one direction for all. Every click is written into the block at once; Cancel
// undoes nothing.
#pragma once

#include "platform/ui/CDialog.h"
#include "toolkit/SearchSortBlock.h"

#include <array>

class QCheckBox;
class QPushButton;

class CSortOptionsDlg : public CDialog {
public:
    static constexpr int kFirstBoxId = 1030;
    static constexpr int kResetAllId = 1050;
    static constexpr int kAscendingId = 1059;
    static constexpr int kDescendingId = 1060;

    CSortOptionsDlg(QWidget *parent, SearchSortBlock *block, const QString &title, bool excludeLast);

    // The box of column col; null outside 0 to 19.
    QCheckBox *GetTickBox(int col) const;

    int m_nCreateWidth;
    int m_nCreateHeight;
    int m_nColumns = 0;
    int m_nRowStep = 19;
    int m_nTickCounter = 0;
    bool m_bExcludeLast;
    QString m_strTitle;
    SearchSortBlock *m_pBlock;
    std::array<bool, SearchSortBlock::kColumns> m_bChecked{};
    bool m_bAscending = true;
    bool m_bDescending = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnTick(int k);
    void OnAscending();
    void OnDescending();
    void OnResetAll();

    // Made in this order, which Tab follows: the column boxes first, where the user starts.
    std::array<QCheckBox *, SearchSortBlock::kColumns> m_btnChecks;
    QCheckBox *m_pAscendingBox;
    QCheckBox *m_pDescendingBox;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    QPushButton *m_btnResetAll;
};
