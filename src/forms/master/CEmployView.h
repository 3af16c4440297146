// The view of the Employees form: the master form with the employee's picture and a memo text beside
// its grid. The memo is edited in its box while the grid edits or adds, and written with the record.
#pragma once

#include "forms/master/CPictureFormView.h"

#include <QRect>

class QPlainTextEdit;

class CEmployView : public CPictureFormView {
public:
    CEmployView();

    void FindSpecialColumns() override;
    void OnZoomText();
    void OnPrintText();
    void OnMemoSetFocus();
    void OnMemoChange();
    // TRUE takes the box's text into m_strMemo, FALSE shows m_strMemo in the box without a change notice.
    void UpdateData(bool saveAndValidate);

    QRect m_rcMemoNormal;
    QRect m_rcMemoZoomed;
    QRect m_rcMemoClient;
    int m_nMemoField = -1;
    QString m_strMemoCaption;
    bool m_bMemoChanged = false;
    bool m_bMemoZoomed = false;
    QPlainTextEdit *m_wndMemo = nullptr;
    QString m_strMemo;
    CBitmapCmdButton *m_pZoomTextBtn = nullptr;
    CBitmapCmdButton *m_pPrintTextBtn = nullptr;

protected:
    bool HasMemoField() const override { return m_nMemoField != -1; }
    bool HasPanelFields() const override { return HasPictureField() || HasMemoField(); }
    bool OwnDataPending() const override { return m_bMemoChanged || m_bPictureChanged; }
    void CreatePanels() override;
    void UpdatePanelButtons() override;
    void DrawPanelCaptions(QPainter &painter) override;
    void ShowStoredMemo(bool none) override;
    void WriteMemo() override;
    void DropOwnChanges() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceMemo();
};
