/*
 * Runs the window of an order form: a main grid on top, a list grid for each related table below
 * it, and a one-record grid that shares its recordset with one of those lists. OnInitialUpdate
 * borrows the document's recordsets, fills the column settings and search blocks, and only then
 * builds the child windows that read them. From there the grids drive the view through messages
 * that WindowProc hands to the handlers, which refresh the buttons and ask for a repaint. OnDraw
 * works out its texts afresh from the current flags through Status, so nothing painted is stored.
 */
#include "forms/orders/OrderView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "forms/orders/OrderDocument.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/os/Help.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkGreen = RGB(0, 120, 0);
constexpr COLORREF kDarkRed = RGB(120, 0, 0);

// Keeps a negative row offset from shrinking a grid to nothing: a base of 8 with an offset of -7
// gives 1, which becomes 2.
int AtLeastTwo(int rows) {
    return std::max(2, rows);
}

// A COLORREF holds red in its lowest byte, the reverse of Qt's packed colour, so the three parts
// are taken out one by one.
QColor Colour(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

// The message texts are put together once, from the table's words in the traits, so later code can
// show them without knowing which table it handles.
OrderView::RelatedTable::RelatedTable(const RelatedTableTraits &traits)
    : slot(traits.slot), gridId(traits.gridId), pair(traits.pair), rowsBase(traits.rowsBase),
      noneText(QStringLiteral("No %1 available for selection !!\n\n OPERATION CANCELLED !!\n\n")
                   .arg(QLatin1String(traits.pickName))),
      emptySortText(QStringLiteral("No %1 records found to sort !!").arg(QLatin1String(traits.recordsName))),
      emptySearchText(
          QStringLiteral("No %1 records found to search !!").arg(QLatin1String(traits.recordsName))),
      bothOnText(QLatin1String(traits.bothOnText)), sortOnText(QLatin1String(traits.sortOnText)),
      searchOnText(QLatin1String(traits.searchOnText)) {}

// The record and the open mark are looked up by main slot and their pointers dereferenced at once,
// so the slot must be one that Forms() knows. The command handlers capture this and must not run
// once the view is gone.
OrderView::OrderView(const Traits &traits)
    : CDaoRecordView(static_cast<UINT>(traits.layout.viewId)),
      m_related(traits.related.begin(), traits.related.end()), m_layout(traits.layout),
      m_deferred([this] { return IsMainEditing(); }),
      m_record(*AfxGetApp()->Forms().ViewRecord(traits.layout.mainSlot)),
      m_bOpenMark(*AfxGetApp()->Forms().OpenMark(traits.layout.mainSlot)) {
    std::fill(std::begin(m_nSortOrder), std::end(m_nSortOrder), -1);
    m_record.Set(this, this);
    AddCommand(ID_EDIT_REC, [this] { OnEditRec(); });
    AddCommand(ID_ADD_REC, [this] { OnAddRec(); });
    AddCommand(ID_DELETE_REC, [this] { OnDeleteRec(); });
    // The grid's state notice at the edit's end arms the note.
    AddCommand(ID_CANCEL_EDITS, ResizeNote::Keep, [this] { OnCancelEdits(); });
    AddCommand(ID_PRINT_LISTING, [this] { OnPrintListing(); });
    AddCommand(ID_SORT_RECS, [this] { OnSortRecs(); });
    AddCommand(ID_SEARCH, [this] { OnSearch(); });
    AddCommand(ID_SORT_DEPENDENCY, [this] { OnSortDependency(); });
    AddCommand(ID_SEARCH_DEPENDENCY, [this] { OnSearchDependency(); });
    AddCommand(ID_GEN_HELP, [this] { OnGenHelp(); });
}

// The grids go before the recordsets are closed, because a grid may still save a pending edit into
// its set. The main and related sets belong to the document and are only closed here; the print
// and link sets are the view's own and are freed with its members.
OrderView::~OrderView() {
    m_bOpenMark = false;
    m_record.Clear();
    DestroyGrids();
    CloseRecordset(m_pSet);
    for (RelatedTable &table : m_related)
        CloseRecordset(table.set);
    for (const std::unique_ptr<CDaoRecordset> *own : {&m_pPrintSet, &m_pPrintRelatedSet, &m_pLinkSet})
        CloseRecordset(own->get());
}

// A grid saves a pending edit when it goes, through the save hooks of the view that made it: each view
// destroys its grids in its own destructor, the main grid first, as those hooks need every grid.
void OrderView::DestroyGrids() {
    // Each pointer is cleared straight after its delete. Once the main grid is gone HasAllGrids
    // answers false, so handlers that test it ignore notices from grids still to be destroyed, and
    // a second call from the base destructor deletes only nulls.
    delete m_pGrid;
    m_pGrid = nullptr;
    for (RelatedTable &table : m_related) {
        delete table.grid;
        table.grid = nullptr;
    }
    delete m_pOneRecordGrid;
    m_pOneRecordGrid = nullptr;
}

// Gives the grids in a fixed order: main, related, one-record. Grids that do not exist yet are
// dropped, so callers can use each pointer without a test.
std::vector<CRecordGrid *> OrderView::Grids() const {
    std::vector<CRecordGrid *> grids{m_pGrid};
    for (const RelatedTable &table : m_related)
        grids.push_back(table.grid);
    grids.push_back(m_pOneRecordGrid);
    grids.erase(std::remove(grids.begin(), grids.end(), nullptr), grids.end());
    return grids;
}

bool OrderView::HasPendingEdits() const {
    const std::vector<CRecordGrid *> grids = Grids();
    return std::any_of(grids.begin(), grids.end(), [](CRecordGrid *grid) { return grid->IsEditing(); });
}

// The first grid that keeps its edit keeps the form.
bool OrderView::SavePendingEdits() {
    // all_of stops at the first refusal: grids before it have already been through
    // SaveBeforeClose, those after it are not asked. With no grids at all the answer is true.
    const std::vector<CRecordGrid *> grids = Grids();
    return std::all_of(grids.begin(), grids.end(), [](CRecordGrid *grid) { return grid->SaveBeforeClose(); });
}

// The set is "being edited" only between the grid's Edit/AddNew and its Update.
bool OrderView::IsMainEditing() const {
    // The order of the tests matters: the set is null until it is bound, and its edit mode is read
    // only when it is open. Either case counts as not editing.
    return m_pSet && m_pSet->IsOpen() && m_pSet->GetEditMode() != dbEditNone;
}

// Null when there is no document or it is of another class. OnInitialUpdate and OnGetRecordset
// test for that; the setup steps after them rely on the test having been made.
OrderDocument *OrderView::Document() const {
    return dynamic_cast<OrderDocument *>(GetDocument());
}

// The guard of the message handlers. A grid pointer is set only after its constructor returns, so
// a notice sent while the grids are still being built finds one missing and is dropped.
bool OrderView::HasAllGrids() const {
    if (!m_pGrid || !m_pOneRecordGrid)
        return false;
    return std::all_of(m_related.begin(), m_related.end(), [](const RelatedTable &t) { return t.grid; });
}

// The pointer leads into m_related itself, so it holds only as long as that vector is not resized.
// The main slot is not among these tables and normally gives null.
OrderView::RelatedTable *OrderView::Related(int slot) {
    for (RelatedTable &table : m_related)
        if (table.slot == slot)
            return &table;
    return nullptr;
}

// One related table has two grids, its list and the one-record grid; m_bOneRecordShown decides
// which of them stands for the slot at the moment.
CRecordGrid *OrderView::GridOfSlot(int slot) {
    if (IsMainSlot(slot))
        return m_pGrid;
    RelatedTable *table = Related(slot);
    if (!table)
        return nullptr;
    if (table == &OneRecordTable() && m_bOneRecordShown)
        return m_pOneRecordGrid;
    return table->grid;
}

// The order is binding: the recordsets must be in place before the base class asks for one, and
// all column settings, including the widths changed in InitSearchBlocks, must be ready before the
// grids are constructed with them. Without an open database the view stops early and has no grids,
// which the handlers guard against.
void OrderView::OnInitialUpdate() {
    OrderDocument *doc = Document();
    COrdersApp *app = AfxGetApp();
    const int rowOffset = app->Scheme().Slot(m_layout.mainSlot).nRowOffset;
    m_nGridRows = AtLeastTwo(8 + rowOffset);
    m_nOneRecordFields = AtLeastTwo(5 + rowOffset);
    for (RelatedTable &table : m_related)
        table.rows = AtLeastTwo(table.rowsBase + rowOffset);
    m_strRights = app->Security().Rights(m_layout.mainSlot);
    if (!doc || !doc->IsDatabaseOpen())
        return;
    BindRecordsets();
    CDaoRecordView::OnInitialUpdate();
    InitMainSettings();
    InitRelatedSettings();
    InitSearchBlocks();
    CreateChildWindows();
    SetActiveGrid(m_layout.mainSlot, true);
    ChooseDependencyGrid(-1);
}

// Takes over pointers to the document's recordsets without owning them. A related table that the
// document does not list gets a null set. The trailing count is copied here because both the
// search blocks and the main grid need it later.
void OrderView::BindRecordsets() {
    OrderDocument *doc = Document();
    m_pSet = doc->MainSet();
    m_pSet->m_pDatabase = doc->GetDatabase();
    for (RelatedTable &table : m_related) {
        const OrderDocument::RelatedTable *source = doc->RelatedOfSlot(table.slot);
        table.set = source ? source->set : nullptr;
        if (table.set)
            table.set->m_pDatabase = doc->GetDatabase();
    }
    m_nTrailingCount = doc->m_nTrailingCount;
}

// Derives the flags of each main column from its link map row. The settings are one flat array in
// which width, editable, linked and upper-case each form a block, indexed by column from the
// block's start.
void OrderView::InitMainSettings() {
    const OrderDocument *doc = Document();
    m_MainCols[0] = -1;
    m_MainCols[GridSettings::kHintLine] = 1;
    m_MainCols[GridSettings::kNoAutoDate] = 0;
    const int fieldCount = m_pSet->GetFieldCount();
    // Each link takes two cells of a row, so with two related tables their columns stand in cells
    // 0 and 2. On forms other than Order Details the pair for the Order Details table comes after
    // them, here in cell 4.
    const int gridPairs = static_cast<int>(m_related.size());
    const bool orderDetailsPairLast = m_layout.mainSlot != OrderDocument::kOrderDetailsSlot;
    // The loop covers the whole block, not just the fields present: places past the last field get
    // zero flags, and their widths are left alone.
    for (int i = 0; i < GridSettings::kChanged - GridSettings::kWidth; ++i) {
        bool editable = false;
        bool linked = false;
        if (i < fieldCount) {
            const int *row = doc->LinkRow(i);
            bool gridLink = false;
            for (int p = 0; p < gridPairs; ++p)
                gridLink = gridLink || row[2 * p] >= 0;
            const bool orderDetailsLink = orderDetailsPairLast && row[2 * gridPairs] >= 0;
            linked = gridLink || orderDetailsLink;
            // A column linked to a related grid is not editable. One linked only to Order Details
            // stays editable unless it is the first: column 0 gets linked 1 and editable 0, column
            // 3 with the same link gets linked 1 and editable 1.
            editable = !gridLink && !(orderDetailsLink && i == 0);
            m_MainCols[GridSettings::kWidth + i] = doc->m_nColWidths[0][i];
        }
        m_MainCols[GridSettings::kEditable + i] = editable ? 1 : 0;
        m_MainCols[GridSettings::kLinked + i] = linked ? 1 : 0;
        m_MainCols[GridSettings::kUpperCase + i] = 0;
    }
}

// Turns the link map round: where a main column points to a related column, that related column is
// marked as linked. The zero fill leaves the editable flags off, so no column of a related grid is
// set as editable here.
void OrderView::InitRelatedSettings() {
    const OrderDocument *doc = Document();
    for (RelatedTable &table : m_related) {
        std::fill(std::begin(table.cols), std::end(table.cols), 0);
        table.cols[0] = -1;
        const OrderDocument::RelatedTable *source = doc->RelatedOfSlot(table.slot);
        for (int c = 0; c < OrderDocument::kMaxFields && source; ++c)
            table.cols[GridSettings::kWidth + c] = doc->m_nColWidths[source->tableIndex][c];
        for (int i = 0; i < kLinkMapRows; ++i) {
            const int related = doc->LinkRow(i)[2 * table.pair];
            // -1 means no link. The test also keeps the column inside the range of fields a table
            // may have before it is used as an index.
            if (related >= 0 && related < OrderDocument::kMaxFields)
                table.cols[GridSettings::kLinked + related] = 1;
        }
    }
    std::fill(std::begin(m_OneRecordCols), std::end(m_OneRecordCols), 0);
    m_OneRecordCols[0] = -1;
}

// Decides how many main columns take part in search and sort, then resets the blocks of all
// tables. It has to follow InitRelatedSettings, whose widths it partly replaces.
void OrderView::InitSearchBlocks() {
    const int fieldCount = m_pSet->GetFieldCount();
    m_nFieldCount = fieldCount - m_nTrailingCount;
    if (m_layout.mainSlot == 6) {
        m_nFieldCount = fieldCount;
        for (int f = 0; f < fieldCount; ++f) {
            CDaoFieldInfo info;
            m_pSet->GetFieldInfo(f, info, AFX_DAO_PRIMARY_INFO);
            if (info.m_nType == dbLongBinary) {
                // With a long binary field present, the trailing fields are left out except for
                // one when there are several: 18 fields with 3 trailing give 18 - 3 + 1 = 16, with
                // 1 trailing 17. Without such a field all 18 count.
                m_nFieldCount = fieldCount - m_nTrailingCount + (m_nTrailingCount > 1 ? 1 : 0);
                break;
            }
        }
    }
    // Resets a block to no values, no sort columns and ascending order. The count is capped at the
    // block's size, and with a count of 0 the set is never touched, so it may then be null.
    auto fill = [](CDaoRecordset *set, SearchSortBlock &block, int count) {
        for (int f = 0; f < count && f < SearchSortBlock::kColumns; ++f) {
            CDaoFieldInfo info;
            // The source field name is part of the secondary information, so the primary level
            // would not be enough. It is preferred over the field's own name, which may be an
            // alias in the query.
            set->GetFieldInfo(f, info, AFX_DAO_SECONDARY_INFO);
            block.names[f] = info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
            block.sizes[f] = static_cast<int>(info.m_lSize);
            block.types[f] = info.m_nType;
            block.values[f].clear();
            block.sortChecked[f] = false;
            block.sortSequence[f] = 0;
        }
        block.ascending = true;
    };
    fill(m_pSet, m_MainSearch, std::min(fieldCount, m_nFieldCount));
    // When fields were left out, the last one still counted keeps its place but loses its name:
    // with a count of 16, names[15] becomes empty.
    if (m_nFieldCount < fieldCount && m_nFieldCount > 0 && m_layout.mainSlot == 6)
        m_MainSearch.names[m_nFieldCount - 1].clear();
    for (RelatedTable &table : m_related) {
        // A missing or closed set counts as having no fields, which keeps the fill below from
        // reading it.
        table.fieldCount = table.set && table.set->IsOpen() ? table.set->GetFieldCount() : 0;
        fill(table.set, table.search, table.fieldCount);
        std::fill(std::begin(table.sortOrder), std::end(table.sortOrder), -1);
        if (table.slot == 3 && m_layout.mainSlot == 6)
            for (int c = 0; c < table.fieldCount; ++c) {
                const QString upper = table.search.names[c].toUpper();
                // These widths override the document's. The loop does not stop at a match, so a
                // name containing both EMPLOYEENAM and TITLE ends up with 110, the last one that
                // fits.
                for (const auto &[word, width] :
                     {std::pair{"EMPLOYEENAM", 210}, {"POSTDESCR", 180}, {"TITLE", 110}})
                    if (upper.contains(QLatin1String(word)))
                        table.cols[GridSettings::kWidth + c] = width;
            }
    }
}

// The main grid must come first, as its height fixes where everything below it begins.
void OrderView::CreateChildWindows() {
    COrdersApp *app = AfxGetApp();
    m_pNavBar = new CRecordNavBar(this, m_layout.navBarId, m_nNavX, m_nNavY, app->ButtonFaces());
    m_pGrid = new CRecordGrid(this, m_layout.mainGridId, m_nGridX, m_nGridY, m_pSet, m_nGridRows, m_MainCols,
                              m_nTrailingCount, -1, nullptr, false, 120, 5, 0);
    // The one reference for the lower half: the related grids, the two dependency buttons and the
    // painted hint and status box are all placed from this value.
    m_nDependencyTop = m_nGridY + m_pGrid->m_nHeight;
    for (RelatedTable &table : m_related)
        table.grid = new CRecordGrid(this, table.gridId, 5, m_nDependencyTop + m_layout.relatedGridOffset,
                                     table.set, table.rows, table.cols, 0, -1, nullptr, true, 120, 5, 0);
    // Works on the same recordset object as the list grid of that table, showing a single record.
    m_pOneRecordGrid = new CRecordGrid(this, m_layout.oneRecordGridId, 5,
                                       m_nDependencyTop + m_layout.oneRecordOffset, OneRecordTable().set, 1,
                                       m_OneRecordCols, 0, 1, nullptr, true, 190, m_nOneRecordFields, 0);
    CreateButtons();
}

// One layout serves all forms. With the Order Details buttons most of the top row moves 34 pixels
// right, so Add runs from 134 to 208 instead of 100 to 174.
void OrderView::CreateButtons() {
    const ButtonBitmaps &bitmaps = AfxGetApp()->ButtonFaces();
    const bool od = m_layout.orderDetailsButtons;
    const int top = m_nDependencyTop;
    const int shift = od ? 34 : 0;
    // Each button uses two neighbouring faces, the given one and the next: Delete passes 8 and so
    // gets 8 and 9.
    auto make = [&](UINT id, ButtonRect rect, int normal) {
        return new CBitmapCmdButton(this, id, rect, normal, normal + 1, bitmaps);
    };
    m_pAddButton = make(ID_ADD_REC, {100 + shift, 8, 174 + shift, 31}, 2);
    m_pDeleteButton = make(ID_DELETE_REC, {180 + shift, 8, 254 + shift, 31}, 8);
    m_pEditButton = make(ID_EDIT_REC, {100 + shift, 36, 174 + shift, 59}, 10);
    m_pCancelButton = make(ID_CANCEL_EDITS, {180 + shift, 36, 254 + shift, 59}, 4);
    m_pPrintButton = make(ID_PRINT_LISTING, {501 + shift, 36, 581 + shift, 59}, 16);
    // The invoice button exists on this layout only, so other code must test its pointer. Its
    // place already includes the shift: it ends at 529, and Print starts at 501 + 34 = 535.
    if (od)
        m_pInvoiceButton = make(ID_PRINT_INVOICE, {449, 36, 529, 59}, 38);
    m_pSortButton = make(ID_SORT_RECS, {271 + shift, 36, 331 + shift, 59}, 20);
    m_pSearchButton = make(ID_SEARCH, {337 + shift, 36, 397 + shift, 59}, 22);
    m_pHelpButton = make(ID_GEN_HELP, od ? ButtonRect{449, 8, 529, 31} : ButtonRect{415, 36, 495, 59}, 12);
    m_pSortDependencyButton =
        make(ID_SORT_DEPENDENCY,
             od ? ButtonRect{425, top + 6, 485, top + 29} : ButtonRect{455, top + 12, 515, top + 35}, 20);
    m_pSearchDependencyButton =
        make(ID_SEARCH_DEPENDENCY,
             od ? ButtonRect{491, top + 6, 551, top + 29} : ButtonRect{521, top + 12, 581, top + 35}, 22);
}

// The main set is always the document's own, opened here when the document has not opened it yet.
CDaoRecordset *OrderView::OnGetRecordset() {
    if (m_pSet)
        return m_pSet;
    OrderDocument *doc = Document();
    if (!doc || !doc->IsDatabaseOpen())
        return nullptr;
    CDaoRecordset *set = doc->MainSet();
    set->m_pDatabase = doc->GetDatabase();
    if (!set->IsOpen()) {
        // On failure the user sees the database's message and m_pSet stays null, so a later call
        // tries to open the set again.
        try {
            set->Open(dbOpenDynaset, doc->BuildSql(m_layout.mainSlot, QString(), false), 0);
        } catch (const CDaoException &e) {
            AfxMessageBox(e.GetDescription(), MB_OK);
            return nullptr;
        }
    }
    m_pSet = set;
    return m_pSet;
}

// Null can mean an unknown command or a button this form does not have, such as the invoice
// button; callers must allow for both.
CBitmapCmdButton *OrderView::Button(UINT commandId) const {
    const std::pair<UINT, CBitmapCmdButton *> buttons[] = {
        {ID_ADD_REC, m_pAddButton},
        {ID_DELETE_REC, m_pDeleteButton},
        {ID_EDIT_REC, m_pEditButton},
        {ID_CANCEL_EDITS, m_pCancelButton},
        {ID_PRINT_LISTING, m_pPrintButton},
        {ID_PRINT_INVOICE, m_pInvoiceButton},
        {ID_SORT_RECS, m_pSortButton},
        {ID_SEARCH, m_pSearchButton},
        {ID_GEN_HELP, m_pHelpButton},
        {ID_SORT_DEPENDENCY, m_pSortDependencyButton},
        {ID_SEARCH_DEPENDENCY, m_pSearchDependencyButton},
    };
    for (const auto &[id, button] : buttons)
        if (id == commandId)
            return button;
    return nullptr;
}

// Computes every status text from the current flags and changes nothing. While the main grid is
// not editing the dependency text stays empty, and OnDraw then leaves out that box.
OrderView::StatusTexts OrderView::Status() const {
    StatusTexts status;
    const bool search = m_shown.SearchActive();
    const bool sort = m_shown.SortActive();
    status.mainActive = search || sort;
    status.main = search && sort ? QStringLiteral("Search+Sort Active.")
                  : search       ? QStringLiteral("Search Active.")
                  : sort         ? QStringLiteral("Sort Active.")
                                 : QStringLiteral("Search+Sort Inactive.");
    const bool editing = m_pGrid && m_pGrid->IsEditing();
    if (editing) {
        // Kind 0 is nothing on, 2 is something on but not for a flagged table, 1 is on for a
        // flagged table. A table with only its search on gives 2 without columnFlag, and 1 with
        // its own search text once flagged. If several flagged tables are on, the last one
        // supplies the text.
        const bool anyOn = std::any_of(m_related.begin(), m_related.end(),
                                       [](const RelatedTable &t) { return t.searchActive || t.sortActive; });
        status.dependencyKind = anyOn ? 2 : 0;
        status.dependency = QStringLiteral("Inactive.");
        if (anyOn) {
            status.dependency = QStringLiteral("Some on but Inactive--->");
            for (const RelatedTable &table : m_related) {
                if (!table.columnFlag || !(table.searchActive || table.sortActive))
                    continue;
                status.dependencyKind = 1;
                status.dependency = table.searchActive && table.sortActive ? table.bothOnText
                                    : table.sortActive                     ? table.sortOnText
                                                                           : table.searchOnText;
            }
        }
    }
    // The hint needs an edit in progress, the list grids in view and a linked column in the main
    // grid. A flagged table whose grid is empty also turns it off, since there is nothing to
    // choose from.
    bool refused = !editing || m_bOneRecordShown || !m_pGrid || m_pGrid->GetLinkedColumn(-1) < 0;
    for (const RelatedTable &table : m_related)
        refused = refused || (table.columnFlag && table.grid && table.grid->LastIndex() < 0);
    status.hintActive = !refused;
    return status;
}

// This and the next two only request a repaint. Qt merges such requests, so calling them one after
// another costs a single pass through OnDraw.
void OrderView::DrawStatusBox() {
    update();
}

void OrderView::DrawDependencyStatus() {
    update();
}

void OrderView::DrawSelectionHint() {
    update();
}

// Painting shows the state and never moves the keyboard focus.
void OrderView::OnDraw(QPainter &painter) {
    // A paint can arrive before the child windows exist, and until then there is no position for
    // the lower half.
    if (!m_pGrid)
        return;
    const StatusTexts status = Status();
    const int left = m_layout.statusLeft;
    painter.fillRect(QRect(left, 7, 130, 24), Colour(GetSysColor(COLOR_BTNFACE)));
    DrawFrameLines(&painter, left + 1, 8, left + 126, 30, kGray, kWhite);
    // The texts stay inside the coloured box, whatever width the font here gives them.
    constexpr int kMainRoom = 123 - 5 - 1;
    // The room is 123 - 5 - 1 = 117 pixels: the box covers left + 2 to left + 124, and text
    // starting at left + 7 ends at left + 123 at the latest, one pixel inside the edge.
    if (status.mainActive) {
        painter.fillRect(QRect(left + 2, 9, 123, 20), Colour(kDarkGreen));
        DrawTextWithin(&painter, left + 7, 12, kMainRoom, status.main, kWhite);
    } else {
        DrawTextWithin(&painter, left + 7, 12, kMainRoom, status.main, kGray);
    }
    const int top = m_nDependencyTop;
    DrawTextAt(&painter, 5, top + (m_layout.orderDetailsButtons ? 13 : 18), m_layout.hintText, nullptr,
               status.hintActive ? kDarkRed : kGray);
    if (status.dependency.isEmpty() || !m_pGrid->IsEditing())
        return;
    const int boxLeft = m_layout.dependencyStatusLeft;
    const int boxTop = top + m_layout.dependencyStatusTop;
    painter.fillRect(QRect(boxLeft, boxTop, 122, 24), Colour(GetSysColor(COLOR_BTNFACE)));
    DrawFrameLines(&painter, boxLeft + 1, boxTop + 1, boxLeft + 121, boxTop + 23, kGray, kWhite);
    const int textTop = boxTop + 5;
    // 116 pixels from boxLeft + 3, which leaves one pixel free on either side of the 118 wide
    // coloured box.
    constexpr int kDependencyRoom = 118 - 1 - 1;
    if (status.dependencyKind == 1) {
        painter.fillRect(QRect(boxLeft + 2, boxTop + 2, 118, 20), Colour(kDarkGreen));
        DrawTextWithin(&painter, boxLeft + 3, textTop, kDependencyRoom, status.dependency, kWhite);
    } else if (status.dependencyKind == 2) {
        DrawTextWithin(&painter, boxLeft + 3, textTop, kDependencyRoom, status.dependency, kDarkRed);
    } else {
        DrawTextAt(&painter, boxLeft + 12, textTop, status.dependency, nullptr, kGray);
    }
}

// The current column is reset both when the view gains and when it loses activation, as the
// activate flag is not looked at.
void OrderView::OnActivateView(bool activate, CView *activateView, CView *deactiveView) {
    if (m_pGrid)
        m_pGrid->SetCurrentColumn(-1);
    CDaoRecordView::OnActivateView(activate, activateView, deactiveView);
}

void OrderView::OnGridStateChanged(UINT senderId) {
    if (!HasAllGrids())
        return;
    if (senderId == m_layout.mainGridId) {
        m_pNavBar->SetPosition(m_pGrid->CurrentPosition(), m_pGrid->LastIndex());
        // The first main grid notice with the one-record grid in view loads that grid. The flag is
        // cleared before the refresh, so a notice raised by the refresh itself cannot start it
        // again.
        if (m_bOneRecordShown && m_bNoGridStateYet) {
            m_bNoGridStateYet = false;
            RefreshTable(OneRecordTable().slot, {.resetColumns = true});
        }
    }
    SetButtonStates();
    DrawStatusBox();
    DrawDependencyStatus();
    m_bResizeNoteArmed = true;
}

// Expects all grids and buttons to exist, apart from the invoice button. Adding is barred during
// an edit and while a search is on; deleting is barred only in add mode or without records.
void OrderView::SetButtonStates() {
    const bool editing = m_pGrid->IsEditing();
    const bool hasRecords = m_pGrid->LastIndex() != -1;
    m_pPrintButton->Enable(hasRecords);
    if (m_pInvoiceButton)
        m_pInvoiceButton->Enable(hasRecords);
    m_pAddButton->Enable(!editing && !m_shown.SearchActive());
    m_pEditButton->Enable(!editing && hasRecords);
    m_pCancelButton->Enable(editing);
    m_pDeleteButton->Enable(!m_pGrid->m_bAddMode && hasRecords);
    // With no records but a sort or search still on, the matching button keeps its present state.
    // A search that finds nothing therefore does not grey out the Search button.
    if (hasRecords || !m_shown.SortActive())
        m_pSortButton->Enable(hasRecords);
    if (hasRecords || !m_shown.SearchActive())
        m_pSearchButton->Enable(hasRecords);
    const bool anyFlag =
        std::any_of(m_related.begin(), m_related.end(), [](const RelatedTable &t) { return t.columnFlag; });
    // Off only when the one-record grid is shown and no related table is flagged; every other
    // combination leaves both dependency buttons on.
    const bool dependency = !(m_bOneRecordShown && !anyFlag);
    m_pSortDependencyButton->Enable(dependency);
    m_pSearchDependencyButton->Enable(dependency);
}

void OrderView::OnGridNavigate(UINT buttonId) {
    if (HasAllGrids()) {
        CRecordNavBar::MoveGrid(*m_pGrid, buttonId);
        if (m_bOneRecordShown)
            RefreshTable(OneRecordTable().slot, {.resetColumns = true});
    }
    m_bResizeNoteArmed = true;
}

void OrderView::resizeEvent(QResizeEvent *event) {
    CDaoRecordView::resizeEvent(event);
    const QWidget *frame = GetParentFrame();
    // Uses the Windows size codes: 0 restored, 1 minimised, 2 maximised. Without a parent frame
    // the size counts as restored.
    const int type = frame && frame->isMinimized() ? 1 : frame && frame->isMaximized() ? 2 : 0;
    ResizeEvent(type, event->size().width(), event->size().height());
}

// Only a restored size is remembered, so maximising or minimising does not overwrite it, and
// nothing is stored while m_bNoGridStateYet is set. A view of 600 by 400 is stored as 610 by 430.
// The settings are saved for every size type once there is a main frame.
void OrderView::ResizeEvent(int type, int cx, int cy) {
    COrdersApp *app = AfxGetApp();
    if (type == 0 && !m_bNoGridStateYet) {
        if (m_bResizeNoteArmed) {
            // Disarmed before the note is shown, so a resize caused by the note does not bring it
            // up again; the next grid notice or navigation arms it anew.
            m_bResizeNoteArmed = false;
            ShowResizeNoteAfterResize();
        }
        app->Scheme().SetFormSize(m_layout.mainSlot, cx + 10, cy + 30);
    }
    if (CMainFrame *frame = app->MainFrame())
        frame->SaveFormSettings();
}

void OrderView::OnGenHelp() {
    if (!HasAllGrids())
        return;
    AfxGetApp()->WinHelp(m_layout.helpContext, HELP_CONTEXT);
    SetActiveGrid(-1, true);
}

// Grid messages carry the sending grid's id in wParam. Most are answered with 0; for key changes
// and refused adds the result itself goes back to the sender.
LRESULT OrderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GRID_NAVIGATE:
        OnGridNavigate(static_cast<UINT>(wParam));
        return 0;
    case WM_GRID_STATECHANGED:
        OnGridStateChanged(static_cast<UINT>(wParam));
        return 0;
    case WM_GRID_ACTIVATED:
        OnGridActivated(static_cast<UINT>(wParam));
        return 0;
    case WM_GRID_EDITNOTIFY:
        OnGridEditNotify(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_GRID_RECORDCHANGED:
        // A picked key belongs to one record. It survives notices while the main grid stays on
        // that record, and is dropped on moving to another or whenever lParam is 1.
        if (static_cast<UINT>(wParam) == m_layout.mainGridId && m_pGrid &&
            (lParam == 1 || m_pGrid->CurrentBookmark() != m_nPickRecord))
            ClearPickedKey();
        return 0;
    case WM_GRID_BEFOREUPDATE:
        OnGridBeforeUpdate(static_cast<UINT>(wParam));
        return 0;
    case WM_GRID_AFTERUPDATE:
        OnGridAfterUpdate(static_cast<UINT>(wParam));
        return 0;
    case WM_GRID_KEYCHANGE:
        return OnGridKeyChange(static_cast<UINT>(wParam), lParam);
    case WM_GRID_ADDREFUSED:
        // Nonzero means refused, so the result is the negated right to add, checked against the
        // rights read in OnInitialUpdate.
        return !AfxGetApp()->Security().Grants(m_strRights, AccessRight::Add);
    default:
        return CDaoRecordView::WindowProc(message, wParam, lParam);
    }
}

LRESULT OrderView::OnGridKeyChange(UINT, LPARAM) {
    return 0;
}

void OrderView::OnGridAfterUpdate(UINT) {}

// Key and record are reset together, as the key has meaning only for the record it was picked on;
// -1 stands for no record.
void OrderView::ClearPickedKey() {
    m_strPickedKey.clear();
    m_nPickRecord = -1;
}

// Needs the main grid, whose add flag chooses the word: in add mode the text reads "in Add Mode",
// otherwise "in Edit Mode".
void OrderView::ShowEditModeRefusal() {
    const QString mode = m_pGrid->m_bAddMode ? QStringLiteral("Add") : QStringLiteral("Edit");
    MessageBox(
        this,
        QStringLiteral("%1 in %2 Mode !!\nCancel first before continuing !!").arg(m_layout.tableWord, mode),
        QStringLiteral("WARNING"), MB_OK);
    SetActiveGrid(-1, true);
}

// Takes an index into the document's table names, not a slot, and needs a document to be present.
// The name comes back as stored, with the blanks that BareTableName would take off.
QString OrderView::TitleOf(int tableIndex) const {
    return Document()->m_strTableNames[tableIndex];
}
