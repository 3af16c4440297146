/*
 * Builds a master form's controls over the document's recordset and keeps them in step with the
 * grid. OnInitialUpdate takes over the recordset, describes its columns in the grid settings and
 * the search block, picks a placement and then creates the controls. From then on the grid reports
 * through window messages, which WindowProc hands to the handlers; OnGridStateChanged uses them to
 * switch the buttons. Commands run the other way, from a button to the grid. Most handlers test
 * m_pGrid, since they can be called while there is no grid.
 */
#include "forms/master/CMasterView.h"

#include "core/CMainFrame.h"
#include "core/COrdersApp.h"
#include "core/LoginRules.h"
#include "forms/master/CMasterDoc.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/DrawingHelpers.h"
#include "toolkit/GridMessages.h"
#include "toolkit/RecordsetHelpers.h"

#include <QMdiSubWindow>
#include <QPainter>

namespace {

struct ButtonPlace {
    UINT id;
    // Numbers of the button faces for the enabled and the disabled state, passed on to
    // CBitmapCmdButton.
    int normal;
    int grayed;
    ButtonRect rect;
};

struct Layout {
    std::vector<ButtonPlace> buttons;
    QRect statusBox; // left, top, right, bottom as the forms give it
    QPoint statusText;
};

// CreateControls takes the buttons from here and DrawStatusBox the box and text place. Both pass
// the same variant and form, so what is painted fits between the buttons.
Layout LayoutOf(LayoutVariant variant, MasterForm form) {
    switch (variant) {
    case LayoutVariant::A:
        return {{{ID_ADD_REC, 2, 3, {96, 37, 170, 60}},
                 {ID_DELETE_REC, 8, 9, {175, 37, 249, 60}},
                 {ID_EDIT_REC, 10, 11, {95, 64, 170, 87}},
                 {ID_CANCEL_EDITS, 4, 5, {175, 64, 249, 87}},
                 {ID_PRINT_LISTING, 16, 17, {384, 37, 464, 60}},
                 {ID_SORT_RECS, 20, 21, {254, 64, 314, 87}},
                 {ID_SEARCH, 22, 23, {319, 64, 379, 87}},
                 {ID_GEN_HELP, 12, 13, {384, 64, 464, 87}}},
                QRect(QPoint(253, 36), QPoint(383, 60)),
                QPoint(260, 41)};
    case LayoutVariant::B: {
        // Suppliers has the print and help buttons the other way round: print at x 492 and help at
        // 578, where the other forms of this variant have print at 578 and help at 492.
        const bool suppliers = form == MasterForm::Suppliers;
        const ButtonRect left{492, 55, 572, 78};
        const ButtonRect right{578, 55, 658, 78};
        return {{{ID_PRINT_LISTING, 16, 17, suppliers ? left : right},
                 {ID_ADD_REC, 2, 3, {185, 27, 259, 50}},
                 {ID_DELETE_REC, 8, 9, {265, 27, 339, 50}},
                 {ID_EDIT_REC, 10, 11, {185, 55, 259, 78}},
                 {ID_CANCEL_EDITS, 4, 5, {265, 55, 339, 78}},
                 {ID_SORT_RECS, 20, 21, {353, 55, 413, 78}},
                 {ID_SEARCH, 22, 23, {419, 55, 479, 78}},
                 {ID_GEN_HELP, 12, 13, suppliers ? right : left}},
                QRect(QPoint(352, 26), QPoint(482, 50)),
                QPoint(359, 32)};
    }
    case LayoutVariant::C:
        return {{{ID_PRINT_LISTING, 16, 17, {452, 55, 532, 78}},
                 {ID_ADD_REC, 2, 3, {145, 27, 219, 50}},
                 {ID_DELETE_REC, 8, 9, {225, 27, 299, 50}},
                 {ID_EDIT_REC, 10, 11, {145, 55, 219, 78}},
                 {ID_CANCEL_EDITS, 4, 5, {225, 55, 299, 78}},
                 {ID_SORT_RECS, 20, 21, {313, 55, 373, 78}},
                 {ID_SEARCH, 22, 23, {379, 55, 439, 78}},
                 {ID_GEN_HELP, 12, 13, {452, 26, 532, 49}}},
                QRect(QPoint(312, 26), QPoint(442, 50)),
                QPoint(319, 32)};
    case LayoutVariant::D:
        return {{{ID_PRINT_LISTING, 16, 17, {465, 143, 545, 166}},
                 {ID_ADD_REC, 2, 3, {305, 116, 379, 139}},
                 {ID_DELETE_REC, 8, 9, {385, 116, 459, 139}},
                 {ID_EDIT_REC, 10, 11, {305, 143, 379, 166}},
                 {ID_CANCEL_EDITS, 4, 5, {385, 143, 459, 166}},
                 {ID_SORT_RECS, 20, 21, {305, 89, 365, 112}},
                 {ID_SEARCH, 22, 23, {371, 89, 431, 112}},
                 {ID_GEN_HELP, 12, 13, {465, 116, 545, 139}}},
                QRect(QPoint(304, 61), QPoint(434, 85)),
                QPoint(311, 67)};
    case LayoutVariant::E:
        return {{{ID_PRINT_LISTING, 16, 17, {474, 201, 554, 224}},
                 {ID_ADD_REC, 2, 3, {182, 173, 256, 196}},
                 {ID_DELETE_REC, 8, 9, {262, 173, 336, 196}},
                 {ID_EDIT_REC, 10, 11, {182, 201, 256, 224}},
                 {ID_CANCEL_EDITS, 4, 5, {262, 201, 336, 224}},
                 {ID_SORT_RECS, 20, 21, {342, 201, 402, 224}},
                 {ID_SEARCH, 22, 23, {408, 201, 468, 224}},
                 {ID_GEN_HELP, 12, 13, {474, 173, 554, 196}}},
                QRect(QPoint(341, 173), QPoint(471, 197)),
                QPoint(348, 179)};
    }
    // Reached only by a value outside the cases above; the form then gets no buttons and an empty
    // status box.
    return {};
}

} // namespace

CMasterView::CMasterView(MasterForm form) : CDaoRecordView(SpecOf(form).viewId), m_spec(SpecOf(form)) {
    COrdersApp &app = *AfxGetApp();
    m_strRights = app.Security().Rights(m_spec.slot);
    // The stored offset may be negative, but the grid starts from at least two rows: a default of
    // 5 with an offset of -4 gives 1, which becomes 2. The placement may adjust the count again in
    // CreateControls.
    m_nGridRows = std::max(2, m_spec.defaultRows + app.Scheme().Slot(m_spec.slot).nRowOffset);
    m_nSortOrder.fill(-1);
    AddCommand(ID_EDIT_REC, [this] { OnEditRec(); });
    AddCommand(ID_ADD_REC, [this] { OnAddRec(); });
    AddCommand(ID_CANCEL_EDITS, [this] { OnCancelEdits(); });
    AddCommand(ID_GEN_HELP, [this] { OnGenHelp(); });
    AddCommand(ID_DELETE_REC, [this] { OnDeleteRec(); });
    AddCommand(ID_PRINT_LISTING, [this] { OnPrintListing(); });
    AddCommand(ID_SORT_RECS, [this] { OnSortRecs(); });
    AddCommand(ID_SEARCH, [this] { OnSearch(); });
}

CMasterView::~CMasterView() {
    // The application object can already be gone when the view is destroyed, so it is tested
    // first.
    if (COrdersApp *app = AfxGetApp())
        app->Forms().SetOpen(m_spec.slot, false);
    // The grid may still save a pending edit: it goes while the recordset is open.
    delete m_pGrid;
    // Anything that still asks for the grid during the rest of the destruction then finds none.
    m_pGrid = nullptr;
    if (m_pPrintSet)
        CloseRecordset(m_pPrintSet.get());
}

bool CMasterView::HasPendingEdits() const {
    return m_pGrid && m_pGrid->IsEditing();
}

bool CMasterView::SavePendingEdits() {
    // With no grid there is nothing to save, which counts as success.
    return !m_pGrid || m_pGrid->SaveBeforeClose();
}

CMasterDoc *CMasterView::GetDocument() const {
    // The cast is unchecked: this view must only ever be attached to a CMasterDoc.
    return static_cast<CMasterDoc *>(CView::GetDocument());
}

CDaoRecordset *CMasterView::OnGetRecordset() {
    if (m_pSet)
        return m_pSet;
    CMasterDoc *document = GetDocument();
    if (!document || !document->IsDatabaseOpen())
        return nullptr;
    // The recordset is a member of the document. The view only borrows it and must not delete it.
    m_pSet = &document->m_rsMain;
    return m_pSet;
}

void CMasterView::OnInitialUpdate() {
    CMasterDoc *document = GetDocument();
    if (!document || !document->IsDatabaseOpen())
        return;
    m_pSet = &document->m_rsMain;
    m_pSet->m_pDatabase = document->GetDatabase();
    m_nTrailingCount = document->m_nTrailingCount;
    CDaoRecordView::OnInitialUpdate();
    // The order matters. The grid receives the settings in its constructor, so they must be
    // complete before CreateControls. The placement asks whether there is a picture or memo field,
    // which a form with panels knows only after FindSpecialColumns.
    FillSettingsAndBlock();
    FindSpecialColumns();
    m_placement = PanelPlacement::Of(m_spec.form, HasPictureField(), HasMemoField());
    CreateControls();
}

void CMasterView::FillSettingsAndBlock() {
    CMasterDoc &document = *GetDocument();
    m_GridSettings[0] = -1;
    m_GridSettings[GridSettings::kHintLine] = 1;
    m_GridSettings[GridSettings::kNoAutoDate] = 0;
    const int count = m_pSet->GetFieldCount();
    // All 20 places are filled, not just those in use; the ones past the last field are neither
    // editable nor linked.
    for (int i = 0; i < 20; ++i) {
        bool linked = false;
        // A match in any one of the related tables is enough to mark the column as linked.
        for (int r = 0; r < int(m_spec.related.size()); ++r)
            linked = linked || document.LinkOf(i, r) != -1;
        m_GridSettings[GridSettings::kEditable + i] = i < count ? 1 : 0;
        m_GridSettings[GridSettings::kLinked + i] = i < count && linked ? 1 : 0;
        m_GridSettings[GridSettings::kUpperCase + i] = 0;
        m_GridSettings[GridSettings::kWidth + i] = document.m_nColWidths[i];
    }
    // The trailing columns are not counted. For the picture forms CountSearchableFields works the
    // number out again.
    m_nFieldCount = count - m_nTrailingCount;
    for (int i = 0; i < count; ++i) {
        CDaoFieldInfo info;
        m_pSet->GetFieldInfo(i, info, AFX_DAO_ALL_INFO);
        // The engine numbers these itself; a changed number would orphan the related rows.
        if (info.m_lAttributes & dbAutoIncrField) {
            m_GridSettings[GridSettings::kEditable + i] = 0;
            // Marked as linked even when no related table has a matching field.
            m_GridSettings[GridSettings::kLinked + i] = 1;
        }
        // Forms without pictures leave their trailing columns out of the search block. Picture
        // forms enter all of them, and CountSearchableFields then takes the picture out.
        if (i >= m_nFieldCount && !m_spec.pictures)
            continue;
        m_SearchSort.names[size_t(i)] =
            info.m_strSourceField.isEmpty() ? info.m_strName : info.m_strSourceField;
        m_SearchSort.sizes[size_t(i)] = int(info.m_lSize);
        m_SearchSort.types[size_t(i)] = info.m_nType;
        // The first hyperlink column wins: with such fields at 3 and 5, the result stays 3.
        if (m_nHyperlinkCol < 0 && m_spec.hyperlinkColumn && (info.m_lAttributes & dbHyperlinkField))
            m_nHyperlinkCol = i;
    }
    m_SearchSort.ascending = true;
    if (m_spec.pictures)
        CountSearchableFields();
}

// The picture forms search every field but the picture, which the document puts last.
void CMasterView::CountSearchableFields() {
    const int count = m_pSet->GetFieldCount();
    bool picture = false;
    for (int i = 0; i < count; ++i)
        picture = picture || m_SearchSort.types[size_t(i)] == dbLongBinary;
    // Without a picture nothing has to be left out, so trailing fields can be searched as well.
    if (!picture) {
        m_nFieldCount = count;
        return;
    }
    // Relies on the picture being the very last field; any other order would blank the name of the
    // wrong one.
    m_SearchSort.names[size_t(count - 1)].clear();
    // Of 8 fields with a memo and a picture trailing, 8 - 2 + 1 = 7 remain, so the memo is kept.
    // With only the picture trailing it is 8 - 1 = 7 too. Either way the last field, index 7,
    // drops out.
    m_nFieldCount = count - m_nTrailingCount + (m_nTrailingCount > 1 ? 1 : 0);
}

void CMasterView::CreateControls() {
    COrdersApp &app = *AfxGetApp();
    const int navY = m_spec.navY + m_placement.navDy;
    const int gridY = m_spec.gridY + m_placement.gridDy;
    // Done before the grid is created, because the row count is one of its constructor's
    // arguments.
    m_nGridRows = m_placement.Rows(m_nGridRows);
    m_pNavBar = new CRecordNavBar(this, m_spec.navBarId, m_spec.navX, navY, app.ButtonFaces());
    m_pGrid = new CRecordGrid(this, m_spec.gridId, m_spec.gridX, gridY, m_pSet, m_nGridRows, m_GridSettings,
                              m_nTrailingCount, -1, nullptr, false, 120, 5, 0);
    // Stored by command id, which is how OnGridStateChanged finds them again.
    for (const ButtonPlace &place : LayoutOf(Variant(), m_spec.form).buttons)
        m_buttons[place.id] =
            new CBitmapCmdButton(this, place.id, place.rect, place.normal, place.grayed, app.ButtonFaces());
    // The panels must exist before RefreshPanels can show the current record in them.
    CreatePanels();
    RefreshPanels();
}

void CMasterView::OnDraw(QPainter &painter) {
    switch (m_spec.form) {
    case MasterForm::Shippers:
    case MasterForm::Customers:
        DrawStatusBox(painter);
        DrawNote(painter);
        break;
    case MasterForm::Suppliers:
        DrawStatusBox(painter);
        DrawNote(painter);
        // The picture is drawn only if the button faces supply it.
        if (const QPixmap *startHere = AfxGetApp()->ButtonFaces().Bitmap(0))
            painter.drawPixmap(663, 55, *startHere);
        break;
    default:
        DrawPanelCaptions(painter);
        DrawStatusBox(painter);
    }
}

std::vector<NoteLine> CMasterView::NoteLines() const {
    const QString text = QStringLiteral("NB: HyperLink fields could contain partial or full URL entries ie: "
                                        "\"http..\", or \"www.example.com\".");
    std::vector<NoteLine> lines;
    switch (m_spec.form) {
    case MasterForm::Shippers:
        lines = {{QPoint(75, 3), text},
                 {QPoint(96, 15), QStringLiteral("Double click to open if column active.")}};
        break;
    case MasterForm::Suppliers:
        lines = {{QPoint(120, 3), text + QStringLiteral(" Double click to open.")}};
        break;
    case MasterForm::Customers:
        lines = {{QPoint(120, 3), text + QStringLiteral(" Double click to open if column active..")}};
        break;
    default:
        break;
    }
    // The installed font may be wider than the one the places were chosen for.
    return NoteLayout::Fit(lines, QFontMetrics(StockVariableFont()), width());
}

void CMasterView::DrawNote(QPainter &painter) const {
    // Grey when the table has no hyperlink column, dark blue when there is one to open.
    const COLORREF hint = m_nHyperlinkCol < 0 ? RGB(128, 128, 128) : RGB(0, 0, 120);
    for (const NoteLine &line : NoteLines())
        DrawTextAt(&painter, line.topLeft.x(), line.topLeft.y(), line.text, nullptr, hint);
}

void CMasterView::DrawStatusBox(QPainter &painter) {
    if (!m_pGrid)
        return;
    const Layout layout = LayoutOf(Variant(), m_spec.form);
    const QRect box = layout.statusBox;
    // A QRect made from two points includes both, so 253 to 383 is 131 wide. Taking one off leaves
    // the right and bottom edge unpainted, as the forms' coordinates mean them.
    painter.fillRect(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)),
                     palette().color(QPalette::Button));
    DrawFrameLines(&painter, box.left() + 1, box.top() + 1, box.right() - 4, box.bottom() - 1,
                   RGB(128, 128, 128), RGB(255, 255, 255));
    QPoint origin = layout.statusText;
    // Asks m_shown, not the search block: the block may already hold choices that the recordset
    // has not been opened with.
    if (!m_shown.SearchActive() && !m_shown.SortActive()) {
        DrawTextAt(&painter, origin.x(), origin.y(), QStringLiteral("Search+Sort Inactive."), nullptr,
                   RGB(128, 128, 128));
        return;
    }
    painter.fillRect(QRect(QPoint(box.left() + 2, box.top() + 2), QPoint(box.right() - 6, box.bottom() - 3)),
                     QColor(0, 120, 0));
    // Stands only when a sort is active without a search; the tests below replace it otherwise. In
    // that one case the Customers form moves the text a pixel to the left.
    QString text = QStringLiteral("Sort Active.");
    if (m_shown.SearchActive())
        text =
            m_shown.SortActive() ? QStringLiteral("Search+Sort Active.") : QStringLiteral("Search Active.");
    else if (m_spec.form == MasterForm::Customers)
        origin.rx() -= 1;
    DrawTextAt(&painter, origin.x(), origin.y(), text, nullptr, RGB(255, 255, 255));
}

LRESULT CMasterView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GRID_NAVIGATE:
        OnGridNavigate(wParam);
        return 0;
    case WM_GRID_STATECHANGED:
        OnGridStateChanged();
        return 0;
    case WM_GRID_ADDREFUSED:
        // The answer is nonzero when the add right is missing, hence the negation.
        return !AfxGetApp()->Security().Grants(m_strRights, AccessRight::Add);
    case WM_GRID_KEYCHANGE:
        return OnGridKeyChange(wParam, lParam);
    case WM_GRID_BEFOREUPDATE:
        // A notice carrying another grid's id is answered with 0 and nothing else happens.
        if (wParam == m_spec.gridId)
            OnGridBeforeUpdate();
        return 0;
    case WM_GRID_DBLCLK:
        OnGridDblClk(wParam, lParam);
        return 0;
    default:
        return CDaoRecordView::WindowProc(message, wParam, lParam);
    }
}

void CMasterView::FocusBack() {
    if (m_pGrid)
        m_pGrid->SetCurrentColumn(-1);
}

void CMasterView::OnEditRec() {
    // The grid is tested first, so access is checked only when there is something to edit.
    if (m_pGrid && AfxGetApp()->CheckAccess(m_strRights, AccessRight::Edit))
        m_pGrid->BeginEdit();
}

void CMasterView::OnAddRec() {
    if (m_pGrid && AfxGetApp()->CheckAccess(m_strRights, AccessRight::Add))
        m_pGrid->BeginAdd();
}

void CMasterView::OnCancelEdits() {
    if (m_pGrid)
        m_pGrid->EndEdit(true, m_nEndEditAnswer);
    // The preset answer serves one cancel only. Left standing, it would also decide the next one,
    // which the user starts from the button.
    m_nEndEditAnswer = 0;
}

void CMasterView::OnGenHelp() {
    if (!m_pGrid)
        return;
    AfxGetApp()->WinHelp(UINT(m_spec.helpContext));
    FocusBack();
}

void CMasterView::OnGridNavigate(WPARAM button) {
    if (!m_pGrid)
        return;
    CRecordNavBar::MoveGrid(*m_pGrid, UINT(button));
    // Moving to another record lets the resize note appear again at the next resize.
    m_bResizeNoteArmed = true;
}

void CMasterView::OnGridStateChanged() {
    // A notice sent from within the grid's constructor arrives before m_pGrid is assigned and is
    // ignored here.
    if (!m_pGrid)
        return;
    if (m_pNavBar)
        m_pNavBar->SetPosition(m_pGrid->CurrentPosition(), m_pGrid->LastIndex());
    // From this first notice on, resizeEvent treats a changed size as one to keep.
    m_bNoGridStateYet = false;
    // A last index of -1 is the grid's sign for no records.
    const bool records = m_pGrid->LastIndex() != -1;
    const bool editing = m_pGrid->IsEditing();
    const auto enable = [this](UINT id, bool on) {
        // Looking up an id without a button adds a null entry to the map, so the pointer has to be
        // tested.
        if (CBitmapCmdButton *button = m_buttons[id])
            button->Enable(on);
    };
    enable(ID_PRINT_LISTING, records);
    // Adding is also off while the grid shows a search result; the search must be lifted first.
    enable(ID_ADD_REC, !editing && !m_shown.SearchActive());
    enable(ID_EDIT_REC, !editing && records);
    enable(ID_CANCEL_EDITS, editing);
    // Tests add mode rather than editing: a stored record can be deleted while it is being edited,
    // but a new one not yet stored cannot.
    enable(ID_DELETE_REC, !m_pGrid->m_bAddMode && records);
    // An empty grid disables sort and search, except where that very setting is active. If a
    // search finds nothing, its button keeps its state, so the user can still open it and lift the
    // search; disabling it would leave the form stuck on the empty result.
    if (records || !m_shown.SortActive())
        enable(ID_SORT_RECS, records);
    if (records || !m_shown.SearchActive())
        enable(ID_SEARCH, records);
    // Comes after the command buttons, as a form with panels goes by the same grid state.
    UpdatePanelButtons();
    update();
    m_bResizeNoteArmed = true;
}

void CMasterView::resizeEvent(QResizeEvent *event) {
    CDaoRecordView::resizeEvent(event);
    COrdersApp &app = *AfxGetApp();
    QWidget *frame = GetParentFrame();
    // A minimised or maximised frame does not have the size the user chose for the form, so that
    // size is not stored.
    const bool normal = frame && !(frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    // Sizes set while the form is being built, before the grid's first notice, bring up no note
    // and are not stored.
    if (normal && !m_bNoGridStateYet) {
        if (m_bResizeNoteArmed) {
            // Cleared before the note is shown, so a further resize in the meantime does not bring
            // it up twice. A record move or a grid notice arms it again.
            m_bResizeNoteArmed = false;
            ShowResizeNoteAfterResize();
        }
        app.Scheme().SetFormSize(m_spec.slot, frame->width(), frame->height());
    }
    // Runs on every resize, including those whose size was not taken over above.
    if (CMainFrame *mainFrame = app.MainFrame())
        mainFrame->SaveFormSettings();
}
