// What the Order Details, Products and Orders Received views share: the main grid with its navigation
// bar and buttons, one read-only grid per related table of which at most one shows below the main grid
// while a linked column is edited, the one-record grid in their place otherwise, picking a related row
// into the edited record, search and sort per table, the record commands, the link checks against
// Order Details and the refresh bus entries. Each view describes its tables and texts; the work is
// done here.
#pragma once

#include "core/CDaoRecordView.h"
#include "core/PrintOrderVariant.h"
#include "core/RemoteUpdateTarget.h"
#include "forms/orders/DeferredRefreshes.h"
#include "forms/orders/OneRecordFilter.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CriteriaBuilder.h"
#include "toolkit/RecordGridCore.h"
#include "toolkit/SearchSortBlock.h"
#include "toolkit/ShownRows.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CDaoDatabase;
class CDaoRecordset;
class CMainFrame;
class CRecordGrid;
class CRecordNavBar;
class OrderDocument;
class RemoteUpdateTargetPtr;
struct PrintListRequest;

class OrderView : public CDaoRecordView, public RemoteUpdateTarget {
public:
    static constexpr int kSortSize = SearchSortBlock::kColumns;

    // A related table as its view describes it; the refusal texts are made from its names.
    struct RelatedTableTraits {
        int slot = 0;
        UINT gridId = 0;
        int pair = 0;                 // its pair in the document's link map
        int rowsBase = 4;             // grid rows before the row offset
        const char *pickName = "";    // "No <pickName> available for selection"
        const char *recordsName = ""; // "No <recordsName> records found to sort"
        // The related status box.
        const char *bothOnText = "";
        const char *sortOnText = "";
        const char *searchOnText = "";
    };

    struct RelatedTable {
        explicit RelatedTable(const RelatedTableTraits &traits);

        int slot = 0;
        UINT gridId = 0;
        int pair = 0;     // its pair in the document's link map
        int rowsBase = 4; // grid rows before the row offset
        QString noneText; // the refusal of a pick from its empty grid
        QString emptySortText;
        QString emptySearchText;
        QString bothOnText, sortOnText, searchOnText; // the related status box
        CDaoRecordset *set = nullptr;
        CRecordGrid *grid = nullptr;
        int cols[GridSettings::kSize] = {};
        SearchSortBlock search;
        int sortOrder[kSortSize];
        int fieldCount = 0;
        int rows = 0;
        bool searchActive = false;
        bool sortActive = false;
        bool gridActive = false;
        bool columnFlag = false;
    };

    // What differs between the three views.
    struct Layout {
        int mainSlot = 0;
        int viewId = 0;
        UINT mainGridId = 0;
        UINT navBarId = 0;
        UINT oneRecordGridId = 0;
        int oneRecord = 0;          // index of the one-record table in the related tables
        int relatedGridOffset = 39; // below the main grid
        int oneRecordOffset = 42;
        int helpContext = 0;
        bool orderDetailsButtons = false;
        int statusLeft = 270;           // the main status box
        int dependencyStatusLeft = 297; // the related status box
        int dependencyStatusTop = 11;
        QString tableWord; // "Order Details table" or "Table"
        QString emptySortText, emptySearchText;
        QString remoteNotice;
        QString hintText;
        // A second and third main column after the first linked one that count for that table.
        int wideLinkTable = -1;
        int wideLinkExtra = 0;
        // The print: the related table it groups under, its report kind and print order dialog.
        int printRelatedSlot = 0;
        int printReportKind = 0;
        UINT printDialogVariant = 0;
    };

    // One view's constant description.
    struct Traits {
        Layout layout;
        std::vector<RelatedTableTraits> related; // in the order their grids take precedence
    };

    // The view records itself, and keeps its open mark, in the application's forms under its main slot.
    explicit OrderView(const Traits &traits);
    ~OrderView() override;

    void OnInitialUpdate() override;
    CDaoRecordset *OnGetRecordset() override;
    void OnDraw(QPainter &painter) override;
    void OnActivateView(bool activate, CView *activateView, CView *deactiveView) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HasPendingEdits() const override;
    bool SavePendingEdits() override;

    // The refresh bus entries.
    void EndEditForRemoteUpdate() override;
    bool RefreshTable(int slot, RefreshOptions options) override;

    // Record commands.
    void OnEditRec();
    void OnAddRec();
    void OnDeleteRec();
    void OnCancelEdits();
    void OnGridNavigate(UINT buttonId);
    void OnGridStateChanged(UINT senderId);
    void OnGenHelp();

    // Re-query and criteria.
    bool Requery(int slot, bool bDelete);
    // With parameters, the one-record grid's filter compares with ?1 and gives its value there;
    // without, the slot's criteria take no parameter. A related table's search and sort flags follow.
    Criteria BuildCriteria(int slot, std::vector<COleVariant> *parameters = nullptr);
    void BuildSortOrder(int slot);

    // Dependency grids and picking.
    void OnGridActivated(UINT gridId);
    void OnGridEditNotify(UINT gridId, LPARAM lParam);
    void SetActiveGrid(int code, bool firstColumn);
    void ChooseDependencyGrid(int column);
    void PickDependencyRow(UINT gridId);
    void FillOneRecordGrid();
    bool LocateLinkedRecord();
    int FirstLinkedColumn(int slot, bool keyOnly) const;
    int FindFieldByName(const QString &name) const;
    QString GetCurrentCellText(int field) const;

    // Search and sort.
    void OnSortRecs();
    void OnSearch();
    void OnSortDependency();
    void OnSearchDependency();
    void ResetSearch(int slot);
    void ResetSort(int slot);

    // Link checks against Order Details (Products and Orders Received).
    int CountLinkedRecords(const std::optional<QString> &keyValue = std::nullopt);
    std::optional<QString> OrderDetailsFieldOf(int column) const;
    bool CascadeDelete();
    bool DeleteCascades();
    bool AnyShownRecordLinked();
    bool AnyRowLinked(CDaoRecordset &rows);

    // Printing: the print order dialog of the report side chooses the combination and the format.
    void OnPrintListing();
    // Opens the print recordsets of the rows the grid shows in the format (1 alone, 2 grouped under the
    // related table) and, with a main frame, fills the request and makes the grid-line mode check;
    // false when nothing can be printed (a database error has been shown).
    bool OpenPrintRequest(int format, PrintListRequest &request);
    bool OpenPrintRecordset(int *linkColumn, int format);
    // The order of a grouped listing: by the link column alone, so that each group keeps the grid's
    // order, whatever was edited or added since the grid was sorted.
    static QString BuildPrintOrderBy(const QString &firstColumn);
    // False after a database error, which has been shown.
    bool CopyPrintColumnWidths();
    void CheckPrintLineMode(CMainFrame &frame);

    // Status boxes.
    void DrawStatusBox();
    void DrawDependencyStatus();
    void DrawSelectionHint();

    bool HasAllGrids() const;
    RelatedTable *Related(int slot);
    RelatedTable &OneRecordTable() { return m_related[m_layout.oneRecord]; }
    OrderDocument *Document() const;
    QString PickedKey() const { return m_strPickedKey; }

    // What the status areas show; the widget paints it.
    struct StatusTexts {
        QString main;
        bool mainActive = false;
        QString dependency;     // empty: no box
        int dependencyKind = 0; // 0 inactive, 1 active, 2 some on but inactive
        bool hintActive = false;
    };
    StatusTexts Status() const;

    // What tests, the benchmarks and the setups read of the view.
    CRecordGrid *Grid() const { return m_pGrid; }
    CRecordGrid *OneRecordGrid() const { return m_pOneRecordGrid; }
    CRecordNavBar *NavBar() const { return m_pNavBar; }
    CDaoRecordset *MainSet() const { return m_pSet; }
    bool IsOneRecordShown() const { return m_bOneRecordShown; }
    int GridRows() const { return m_nGridRows; }
    const std::vector<RelatedTable> &RelatedTables() const { return m_related; }
    SearchSortBlock &MainSearch() { return m_MainSearch; }
    // The button of a command (ID_ADD_REC, ...); null for none.
    CBitmapCmdButton *Button(UINT commandId) const;
    // How the next OnCancelEdits answers the save question: 0 asks, 1 No, 2 Yes.
    void SetEndEditAnswer(int answer) { m_nEndEditAnswer = answer; }

protected:
    // The save and key-change hooks of each view.
    virtual void OnGridBeforeUpdate(UINT gridId) = 0;
    // The main grid has written the record, inside the save's transaction.
    virtual void OnGridAfterUpdate(UINT gridId);
    virtual LRESULT OnGridKeyChange(UINT gridId, LPARAM lParam);
    // The print combination setting the print order dialog reads and writes.
    virtual int *PrintCombination() const = 0;
    // False ends a print without a search (after the view's own message or question).
    virtual bool ConfirmPrintWithoutSearch() = 0;
    // Which related table's column flag a main column sets.
    virtual void SetColumnFlags(int column);
    // Clears the picked key, so it never reaches a later record.
    void ClearPickedKey();
    void DestroyGrids();
    // The grids made so far, in the order they go.
    std::vector<CRecordGrid *> Grids() const;
    void ShowEditModeRefusal();
    bool RunOptionsDialog(SearchSortBlock &block, const QString &title, bool sort);
    void ResizeEvent(int type, int cx, int cy);
    void resizeEvent(QResizeEvent *event) override;
    void PostRefreshOrderDetails();
    // The current record's values of the main set as stored, for the save hooks.
    std::optional<QString> StoredKeyValue(int column) const;
    // The main grid's current record's value of a linked column as the grid shows it; a hidden trailing
    // column, which the grid does not hold, is read from the set.
    QString LinkedValueText(int column);
    // Puts the main set on the grid's current record, outside a save; false when it cannot.
    bool PositionOnCurrentRecord() const;
    // A grid reads its values from its recordset, which its page loads may have moved off the current
    // record: put it back first. False, after the reason is shown, when it cannot.
    static bool PositionOnCurrentRecord(CRecordGrid *grid);
    // A main column whose value a save copies into the Order Details field linked to it.
    struct LinkedCopy {
        int column;
        int linkedField;
    };
    std::vector<LinkedCopy> LinkedCopies(int firstColumn) const;
    // Refused, with nothing written, when lines would change and the user may not edit them.
    void CopyLinkedValuesToOrderDetails(int firstColumn);
    // Inside a single delete's transaction: the Order Details rows of a confirmed cascade delete go, or
    // lines linked to the record since its delete was asked for refuse it.
    void BeforeRecordDelete();
    void RunCascadeDelete();
    void RefuseDeleteLinkedSince();
    // Inside a block delete's transaction, before the rows the condition selects go.
    virtual void BeforeBlockDelete(const BoundCondition &rows);

    CRecordGrid *m_pGrid = nullptr;
    CRecordGrid *m_pOneRecordGrid = nullptr;
    // The document's main dynaset, which the document owns.
    CDaoRecordset *m_pSet = nullptr;
    // The print listing's own dynasets.
    std::unique_ptr<CDaoRecordset> m_pPrintSet;
    int m_nFieldCount = 0;
    // What the main grid shows: the search and sort its set was last re-queried with.
    ShownRows m_shown;
    bool m_bOneRecordShown = false;
    bool m_bSingleDelete = false;
    SearchSortBlock m_MainSearch;
    std::vector<RelatedTable> m_related; // in the order their grids take precedence
    Layout m_layout;
    QString m_strPickedKey;
    // The key of the main record the picked key was picked into.
    std::int64_t m_nPickRecord = -1;
    // The key of the record as stored when its save began.
    std::optional<QString> m_savedKey;
    // Set at the delete question; the Order Details rows go in the delete's own transaction.
    bool m_bCascadeDeletePending = false;
    // Set when the delete question found no order lines: they are looked for again as the record goes.
    bool m_bRecheckLinksOnDelete = false;
    DeferredRefreshes m_deferred;

private:
    int m_nGridRows = 8;
    int m_nTrailingCount = 0;
    int m_nGridX = 5, m_nGridY = 67;
    int m_nOneRecordFields = 5;
    int m_nShownLinkColumn = -1;
    int m_nDependencyTop = 0;
    int m_nNavX = 6, m_nNavY = 42;
    bool m_bMainGridActive = true;
    bool m_bNoGridStateYet = true;
    bool m_bEditEndNoticed = false;
    int m_nEndEditAnswer = 0;
    CRecordNavBar *m_pNavBar = nullptr;
    QString m_strRights;
    QString m_strLinkCriterion;
    std::vector<COleVariant> m_linkParameters; // what m_strLinkCriterion binds
    CBitmapCmdButton *m_pCancelButton = nullptr, *m_pAddButton = nullptr, *m_pEditButton = nullptr,
                     *m_pDeleteButton = nullptr, *m_pPrintButton = nullptr, *m_pInvoiceButton = nullptr,
                     *m_pSortButton = nullptr, *m_pSearchButton = nullptr, *m_pSortDependencyButton = nullptr,
                     *m_pSearchDependencyButton = nullptr, *m_pHelpButton = nullptr;
    int m_nSortOrder[kSortSize];
    int m_nPrintWidths[2][21] = {};
    std::unique_ptr<CDaoRecordset> m_pPrintRelatedSet;
    // The link checks' set over Order Details.
    std::unique_ptr<CDaoRecordset> m_pLinkSet;
    int m_MainCols[GridSettings::kSize] = {};
    int m_OneRecordCols[GridSettings::kSize] = {};

    void BindRecordsets();
    void InitMainSettings();
    void InitRelatedSettings();
    void InitSearchBlocks();
    void CreateChildWindows();
    void CreateButtons();
    void SetButtonStates();
    bool RequeryRecordset(CDaoRecordset *set, int slot, QString clause,
                          const std::vector<COleVariant> &parameters = {});
    bool DeleteShownRecords(CDaoDatabase &database, int slot);
    std::optional<OneRecordFilter> OneRecordLinkFilter(bool *noKeyLink);
    RelatedTable *ShownRelated();
    RelatedTable *FlaggedRelated();
    bool IsMainSlot(int slot) const { return slot == m_layout.mainSlot; }
    CRecordGrid *GridOfSlot(int slot);
    void ResetMainSearchValues();
    QString TitleOf(int tableIndex) const;
    bool IsMainEditing() const;

    RemoteUpdateTargetPtr &m_record;
    bool &m_bOpenMark;
};
