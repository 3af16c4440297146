// The master form with a picture panel beside its grid (Categories, and Employees with its memo): the
// picture window, its four buttons, and the picture's way between the record and the window. What was
// loaded, pasted or deleted stays pending until a save writes it; a failed save keeps it, any other
// record shown drops it.
#pragma once

#include "forms/master/CMasterView.h"
#include "forms/master/SpecialFields.h"
#include "platform/dao/COleVariant.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

class CPictureWnd;

class CPictureFormView : public CMasterView {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnLoadPicture();
    void OnSavePicture();
    void OnDeletePicture();
    void OnZoomPicture();
    void OnGridRecordChanged(WPARAM gridId, LPARAM newRow);
    // A click into the grid.
    void OnGridActivated();
    LRESULT OnGridHasPending();

    int m_nPictureX = 87;
    int m_nPictureY = 23;
    int m_nPictureField = -1;
    QString m_strPictureCaption;
    QByteArray m_lbPicture;
    bool m_bPictureChanged = false;
    CPictureWnd *m_pPictureWnd = nullptr;
    CBitmapCmdButton *m_pLoadPictureBtn = nullptr;
    CBitmapCmdButton *m_pSavePictureBtn = nullptr;
    CBitmapCmdButton *m_pDeletePictureBtn = nullptr;
    CBitmapCmdButton *m_pZoomPictureBtn = nullptr;

protected:
    CPictureFormView(MasterForm form, UINT pictureWndId);

    bool HasPictureField() const override { return m_nPictureField != -1; }
    void BeforeCommand(UINT commandId) override;
    void CreatePanels() override;
    void UpdatePanelButtons() override;
    void RefreshPanels() override;
    // The special fields among the trailing ones.
    SpecialFields FindFields();
    void ShowPicturePanel(bool show);
    // A field of the record shown, as stored; a failed read is told (once a record) and gives nothing.
    std::optional<COleVariant> StoredValue(int field);

    // The memo side of Employees, empty in Categories.
    virtual bool HasPanelFields() const { return HasPictureField(); }
    virtual bool OwnDataPending() const { return m_bPictureChanged; }
    virtual void ShowStoredMemo(bool none) { (void)none; }
    virtual void WriteMemo() {}
    virtual void DropOwnChanges() { m_bPictureChanged = false; }

private:
    bool StartPictureCommand();
    void SettleSave();
    void ShowStoredOwnData(bool none);
    void WriteOwnData();

    UINT m_nPictureWndId;
    // The pending data went into a save's record buffer; it is dropped once that save went through.
    bool m_bWrittenInSave = false;
    bool m_bReadFailed = false;
    // The key of the record the panels show.
    std::int64_t m_nPanelRecord = -1;
};
