// "Select Table Print Order" (dialog 128), shown by the print listing of the Order Details, Orders
// Received and Products forms: which table combination prints (the form's table alone, or grouped under
// its related table), and whether heading records print as lists and the report in small fonts. A click
// on a combination writes the application's choice at once and Cancel puts it back; the two switches
// are stored only on a confirmed OK.
#pragma once

#include "core/PrintOrderVariant.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/WinTypes.h"

#include <QString>

class QCheckBox;
class QPushButton;
class QRadioButton;

class CPrintOrderDlg : public CDialog {
public:
    static constexpr int kBoxes = 16;
    static constexpr int kFirstBoxId = 1097;
    static constexpr int kListRadioId = 1138;
    static constexpr int kFontRadioId = 1139;

    // nVariant: one of PrintOrderVariant; nCombinations: how many combinations are offered.
    CPrintOrderDlg(QWidget *pParent, UINT nVariant, int nCombinations);

    void OnListFormatRadio();
    void OnSmallFontsRadio();
    void OnCombinationBox(int k);

    int m_nCombinations = 0;
    int m_nRowHeight = 19;
    UINT m_nVariant = 0;
    int *m_pCombinations = nullptr;
    int m_nSavedCombinations[kBoxes] = {};
    QString m_strCombinationTexts[kBoxes];
    int m_nCombChecked[kBoxes] = {};
    QCheckBox *m_btnBoxes[kBoxes] = {};
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QRadioButton *m_btnListRadio = nullptr;
    QRadioButton *m_btnFontRadio = nullptr;
    // 0 while the radio shows checked.
    int m_nListRadio = -1;
    int m_nFontRadio = -1;
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;

protected:
    bool DoDataExchange(bool saveAndValidate) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void BuildControls();
    void WidenToTheSwitches();
    QRadioButton *AddSwitch(int id, const QString &text, const QRect &units);
    void ChooseCombinations();
    int HideUnusedBoxes();
    void PlaceButtons();

    // What an unknown variant works on, so that it changes nothing of the application.
    int m_nOwnCombinations[kBoxes] = {};
    bool m_bExchanging = false;
};
