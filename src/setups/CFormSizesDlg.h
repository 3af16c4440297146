// "Setup Form Sizes" (dialog 125): width, height and row offset of the eight table forms, edited in
// the application's table slots. Cancel puts all sixteen slots back; OK refuses sizes a form cannot use.
#pragma once

#include "core/TableSlot.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/CDialog.h"

#include <QList>
#include <QString>

class QLineEdit;

class CFormSizesDlg : public CDialog {
public:
    static constexpr int kRows = 8;
    static constexpr int kBoxes = kRows * 3;
    // Control ids by row: width, height, row offset.
    static const int kBoxIds[kRows][3];
    // Where the form labels are painted, left of their rows of boxes.
    static constexpr int kLabelX = 9;

    explicit CFormSizesDlg(QWidget *parent);

    static bool IsNumberText(const QString &text, bool allowMinus);
    // The change handler of box i (row i / 3, column i % 3).
    void OnChangeValue(int box);

    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;
    int m_nNamedSlots = 0;
    int m_nRowPitch = 28;
    TableSlot m_SavedSizes[kTableSlotCount];
    QString m_strValues[kBoxes];

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void OnOK() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasLabel(int row) const;
    static QString LabelText(int row);
    void PlaceBoxesBesideLabels();
    QLineEdit *m_pBoxes[kBoxes] = {};
    // The boxes and their headings, which move together.
    QList<QWidget *> m_columnControls;
    bool m_bExchanging = false;
};
