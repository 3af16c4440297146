// The picture window of the Categories and Employees forms: shows one packed DIB stretched to its
// client area and carries out the picture buttons (load, paste, save, copy, zoom, delete).
#pragma once

#include "platform/ui/WinTypes.h"

#include <QByteArray>
#include <QFrame>
#include <QImage>

class CPictureWnd : public QFrame {
public:
    static constexpr int kNormalWidth = 209;
    static constexpr int kNormalHeight = 144;
    static constexpr int kZoomIncrement = 40;

    // Placed at (x, y) in the normal size; without a parent the window is not shown.
    CPictureWnd(QWidget *parent, UINT id, int x, int y);

    void LoadFromFile();
    void PasteFromClipboard();
    void SaveToFile();
    void CopyToClipboard();
    void ZoomStep();
    void RestoreSize();
    void DeletePicture();
    // Takes dib (empty: none) as the stored picture of the current record.
    void SetFromDatabase(const QByteArray &dib);
    // Checks the held picture; a refused one is dropped with a message.
    void CheckPicture();

    int ZoomStepValue() const { return m_nZoomStep; }
    int ShownWidth() const { return m_nShownWidth; }
    int ShownHeight() const { return m_nShownHeight; }

    QByteArray m_hDib;       // the picture shown; empty for none
    bool m_bChanged = false; // set by load, paste and delete; cleared by SetFromDatabase

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Takes a picture the user brought in; a refused one leaves the window as it was.
    bool TakeNewPicture(const QByteArray &dib);
    void ShowPicture(const QByteArray &dib, const QImage &image);
    void ClearSizes();
    QSize ZoomedSize() const;

    UINT m_nID;
    int m_nLeft;
    int m_nTop;
    int m_nZoomStep = 0;
    int m_nShownWidth = -1;
    int m_nShownHeight = -1;
    int m_nZoomedHeight = -1;
    int m_nZoomedWidth = -1;
    QWidget *m_pParent;
    int m_nPictureWidth = 1;
    int m_nPictureHeight = 1;
    QImage m_image; // m_hDib decoded, painted at every paint
};
