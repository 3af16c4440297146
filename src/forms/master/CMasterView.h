// The view of a master-data form: the main record grid over the document's recordset, the navigation
// bar, the command buttons and the search and sort status box; record commands, search and sort,
// print listing, hyperlinks, and the link checks and cascades that keep the related tables in step.
#pragma once

#include "core/CDaoRecordView.h"
#include "core/LinkedValueCarry.h"
#include "forms/master/MasterFormTraits.h"
#include "forms/master/NoteLayout.h"
#include "forms/master/PanelPlacement.h"
#include "platform/dao/COleVariant.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordGridCore.h"
#include "toolkit/SearchSortBlock.h"
#include "toolkit/ShownRows.h"

#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CBitmapCmdButton;
class CMasterDoc;
class CRecordGrid;
class CRecordNavBar;

class CMasterView : public CDaoRecordView {
public:
    explicit CMasterView(MasterForm form);
    ~CMasterView() override;

    void OnInitialUpdate() override;
    void OnDraw(QPainter &painter) override;
    // The hint lines painted at the form's top, placed in the view's width.
    std::vector<NoteLine> NoteLines() const;
    CDaoRecordset *OnGetRecordset() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HasPendingEdits() const override;
    bool SavePendingEdits() override;

    CMasterDoc *GetDocument() const;
    // Re-opens the main recordset with the search and sort clause (or runs the block delete).
    bool Requery(bool bResetColumns, bool bDelete);
    // The search and sort clause of what the block holds now.
    Criteria BuildCriteria() const;
    void ResetSearch();
    void ResetSort();
    // -1 the related table could not be opened, 0 no row carries the record's first linked value, 1 rows.
    int CountLinkedRecords(int related = 0);
    // The web address a stored hyperlink value opens: its address part, "http://" (and "www." when
    // missing) before one without a scheme; empty for a scheme other than http, https, ftp and mailto.
    static QString HyperlinkAddress(QString text);

    const MasterFormTraits &m_spec;
    int m_nFieldCount = 0;
    int m_nGridRows = 0;
    int m_nTrailingCount = 0;
    int m_nHyperlinkCol = -1;
    bool m_bSingleDelete = false;
    int m_nEndEditAnswer = 0;
    bool m_bNoGridStateYet = true;
    CRecordGrid *m_pGrid = nullptr;
    CRecordNavBar *m_pNavBar = nullptr;
    QString m_strRights;
    std::map<UINT, CBitmapCmdButton *> m_buttons;
    SortOrder m_nSortOrder{};
    CDaoRecordset *m_pSet = nullptr;
    std::unique_ptr<CDaoRecordset> m_pPrintSet;
    int m_GridSettings[GridSettings::kSize] = {};
    SearchSortBlock m_SearchSort;
    // What the grid shows: the search and sort the recordset was last opened with.
    ShownRows m_shown;

protected:
    // The recordset on the grid's current record, found by its key (throws when another user deleted it).
    void AlignToGridRecord();
    void resizeEvent(QResizeEvent *event) override;
    void FocusBack();

    // What the picture and memo forms add to the family; the other forms have no panels.
    virtual void FindSpecialColumns() {}
    virtual bool HasPictureField() const { return false; }
    virtual bool HasMemoField() const { return false; }
    virtual void CreatePanels() {}
    // After the command buttons follow the grid's state.
    virtual void UpdatePanelButtons() {}
    virtual void DrawPanelCaptions(QPainter &painter) { (void)painter; }
    // Before and after a record is deleted: the panels show the new current record.
    virtual void RefreshPanels() {}

    PanelPlacement m_placement;

private:
    LayoutVariant Variant() const { return m_placement.variant; }
    void CreateControls();
    void FillSettingsAndBlock();
    void CountSearchableFields();
    void OnEditRec();
    void OnAddRec();
    void OnCancelEdits();
    void OnGenHelp();
    void OnGridNavigate(WPARAM button);
    void OnGridStateChanged();
    void OnSortRecs();
    void OnSearch();
    bool RefuseWhileEditing();
    void OnPrintListing();
    bool OpenPrintRecordset();
    void OnGridDblClk(WPARAM gridId, LPARAM field);
    LRESULT OnGridKeyChange(WPARAM gridId, LPARAM colAndCode);
    void OnGridBeforeUpdate();
    void OnDeleteRec();
    bool NoShownRecordLinked();
    int CountLinkedRows(int related, const COleVariant &value);
    bool AnyRowLinked(CDaoRecordset &rows);
    QString TableList(const QStringList &found) const;
    void RefuseDeleteLinkedSince();
    bool DeleteCascades();
    QString LinkedDeleteText(const QString &tables) const;
    bool ConfirmCascadeDelete();
    void RunCascadeDelete();
    CarriedValues CopyInto(int related);
    void CarryLinkedValues();
    void PostRefreshes(const std::vector<int> &linkedSlots);
    void SnapshotStoredValues();
    // The value the record holds in the file, also while a failed save left another in the buffer.
    COleVariant StoredValue(int column) const;
    int FirstLinkedColumn(int related = 0) const;
    // The criterion on the first linked column of the related table, its value bound as a parameter.
    QString LinkCriterion(int related, const COleVariant &value, std::vector<COleVariant> &parameters);
    void DrawStatusBox(QPainter &painter);
    void DrawNote(QPainter &painter) const;

    // The current record's values as stored before the edit now being saved.
    std::vector<COleVariant> m_storedValues;
    bool m_bCascadeDeletePending = false;
    bool m_bRecheckLinksOnDelete = false;
    QString m_strLinkFieldNames[2];
};
