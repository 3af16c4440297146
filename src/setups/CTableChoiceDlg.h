// What the two table choosers of the setups share (dialogs 129 and 141): sixteen check boxes without
// text, one per table slot, acting as one choice written at once into the caller's flags; the slot
// names painted beside them; unused boxes hidden and the window shortened.
#pragma once

#include "platform/ui/CDialog.h"
#include "setups/TableChoice.h"

#include <QString>

class QCheckBox;
class QPainter;
class QPushButton;

class CTableChoiceDlg : public CDialog {
public:
    static constexpr int kFirstBoxId = 1081;

    virtual void OnClickTable(int k);

    QString m_strNames[TableChoice::kBoxes];
    int *m_pChoice = nullptr;
    int m_bChecked[TableChoice::kBoxes] = {};
    int m_nNameCount = 0;
    int m_nRowPitch = 19;
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QCheckBox *m_btnBoxes[TableChoice::kBoxes] = {};

protected:
    // heightUnits and buttonY in dialog units.
    CTableChoiceDlg(QWidget *parent, const QString &title, int heightUnits, int buttonY,
                    const QString names[], int *choice);

    bool OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    // The height the hidden boxes free (a row pitch for each hidden box that starts a row).
    int HideUnusedBoxes();
    void PaintNames(QPainter &painter);

private:
    bool m_bExchanging = false;
};
