/*
 * Runs a record grid over a DAO recordset: it sets up fields, layout and first page, turns stored
 * values into cell texts and tells the owner window what happens. Operations open an
 * OperationScope, and the outermost one settles the cursor and the title when it closes.
 * InitFields matches field names to the special column kinds once; the later column tests read
 * those flags and check the field's definition. Messages to the owner go through Owner(), which
 * yields null once that window is gone.
 */
#include "toolkit/RecordGridCore.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/DaoTransaction.h"
#include "platform/os/LocaleService.h"
#include "platform/ui/CMessageTarget.h"
#include "toolkit/CurrencyDisplay.h"
#include "toolkit/DateFormats.h"
#include "toolkit/GridMessages.h"
#include "toolkit/PackedDate.h"
#include "toolkit/SpecialColumn.h"
#include "toolkit/UntouchedText.h"
#include "toolkit/UserMessage.h"
#include "toolkit/ValueText.h"

#include <algorithm>

using namespace GridGeometry;

const char *const RecordGridCore::kCancelText = "CANCEL";

// Scopes nest when one operation calls another; only the first one in runs the begin hook and only
// the last one out the end hook.
RecordGridCore::OperationScope::OperationScope(RecordGridCore &grid) : m_grid(grid) {
    if (++m_grid.m_nOperationDepth == 1)
        m_grid.OnOperationBegin();
}

RecordGridCore::OperationScope::~OperationScope() {
    // The depth still counts this scope during the closing work, so a scope opened in there is a
    // nested one and does not start the hooks again.
    if (m_grid.m_nOperationDepth == 1) {
        m_grid.KeepCursorOnARecord();
        // A page read may have passed over rows deleted elsewhere: the number follows the record.
        if (m_grid.m_pSet)
            m_grid.UpdateTitle();
        m_grid.OnOperationEnd();
    }
    --m_grid.m_nOperationDepth;
}

// m_edits is built from m_settings, so the class must declare m_settings before it: members are
// initialised in the order of declaration, not of this list.
RecordGridCore::RecordGridCore(CMessageTarget *pOwner, UINT nID, CDaoRecordset *pSet, int nRows,
                               int *pSettings, int nHiddenFields, int nRecordMode, const QString *pHeadings,
                               bool bBrowseOnly, int nFormFieldWidth, int nMaxFormFields, int nWidthExtra,
                               int parentRight)
    : m_nID(nID), m_nRecordMode(nRecordMode), m_bBrowseOnly(bBrowseOnly), m_pParent(pOwner),
      m_settings(pSettings), m_edits(m_settings), m_cursor(nRows), m_pLifetimeOf(pOwner),
      m_ownerLifetime(pOwner ? pOwner->Lifetime() : std::weak_ptr<const void>()) {
    // Without a recordset the rest of the set-up is left out, so no layout, page or title is made.
    if (!pSet)
        return;
    m_pSet = pSet;
    InitFormats();
    // Taken before FitLayout, where SettleRows may give up a row: a grid asked for with two rows
    // stays in the row layout even if one is left.
    m_bFormLayout = m_cursor.Rows() == 1;
    m_nPosition = 0;
    m_nLastIndex = GetLastIndex();
    // An empty table starts in add mode, unless the grid only browses or the owner refuses. The
    // owner is asked only when the first two conditions leave the question open.
    if (!IsEmptyTable())
        m_pSet->MoveFirst();
    else if (!m_bBrowseOnly && !OwnerRefusesAdd())
        m_bAddMode = true;

    // The order matters from here on: InitFields sets the widths that FitLayout adds up, and the
    // size, the bars and the geometry depend on how many columns fitted.
    InitFields(nHiddenFields, pHeadings, nFormFieldWidth, nWidthExtra);
    FindOwnKeyFields();
    FitLayout(parentRight, nMaxFormFields);
    // Entry 0 of the headings is the title; the field captions start at entry 1.
    m_strTitle = m_bHeadings ? pHeadings[0] : m_fieldInfo[0].m_strSourceTable + QStringLiteral(" Table");
    m_nTitleNumber = -1; // the title text is made again with the title
    CalcSize(&m_nWidth, &m_nHeight);
    // Mode 1 is the single-record mode, as CalcSize treats it too, so there are no other records
    // to scroll to.
    m_recordBar.present = m_nRecordMode != 1;
    m_fieldBar.present = m_layout.HasMoreFields();
    InitGeometry();

    for (int row = 0; row < m_cursor.Rows(); ++row)
        for (int col = 0; col < m_layout.VisibleCols(); ++col)
            m_cells[row][col].editable = m_settings.IsEditable(col);
    // The settings block belongs to the owner and may arrive with changed flags set; left alone
    // they would make fields look pending.
    m_edits.Clear(m_layout.FieldCount());
    MakeCurrent(0, 0);
    LoadHeaderCaptions();

    LoadPage();
    MarkRow(0);
    UpdateScrollRange(kRecordBar);
    UpdateScrollRange(kFieldBar);
    UpdateTitle();
    UpdateHint();
    // The defaults are written into the cells of row 0, so they wait until the page has been
    // loaded.
    if (m_bAddMode)
        ApplyDefaults(0);
}

RecordGridCore::~RecordGridCore() = default;

void RecordGridCore::InitFields(int nHiddenFields, const QString *pHeadings, int nFormFieldWidth,
                                int nWidthExtra) {
    if (pHeadings) {
        m_bHeadings = true;
        int count = 0;
        // The list ends at the first empty heading, so it needs one unless it names kMaxFields
        // fields. The headings "Stock", "Code", "Name", "" give a count of 2.
        while (count < kMaxFields && !pHeadings[count + 1].isEmpty()) {
            m_strHeadings[count] = pHeadings[count + 1];
            ++count;
        }
        m_layout.SetFieldCount(count);
        // This path reads no field descriptions, matches no special names and fills in no default
        // widths; the widths in the settings stand as given.
        return;
    }
    // The hidden fields are the last ones of the recordset: 12 fields with 3 hidden leave fields 0
    // to 8.
    m_layout.SetFieldCount(std::clamp(m_pSet->GetFieldCount() - nHiddenFields, 0, kMaxFields));
    for (int field = 0; field < m_layout.FieldCount(); ++field) {
        m_pSet->GetFieldInfo(field, m_fieldInfo[field], AFX_DAO_ALL_INFO);
        // The name rules are looked at for every cell shown: matched once here.
        for (const auto kind : {SpecialColumnKind::Time, SpecialColumnKind::DateTime,
                                SpecialColumnKind::LatLong, SpecialColumnKind::Date})
            if (SpecialColumn::Matches(kind, m_fieldInfo[field].m_strSourceField))
                m_specialNames[field] |= 1u << int(kind);
        // The form layout overwrites the width in the settings for each field; the row layout
        // replaces only a width of 0.
        if (m_cursor.Rows() == 1) {
            m_settings.SetWidth(field, nFormFieldWidth);
        } else if (m_settings.Width(field) == 0) {
            const CDaoFieldInfo &info = m_fieldInfo[field];
            // The type is tested before the column kind because IsDateColumn and IsDateTimeColumn
            // can put up a message about the field's definition.
            const bool longType = info.m_nType == dbLong || info.m_nType == dbSingle;
            m_settings.SetWidth(field, DefaultFieldWidth(info.m_nType, info.m_lSize, nWidthExtra,
                                                         longType && IsDateColumn(field),
                                                         longType && IsDateTimeColumn(field)));
        }
    }
}

void RecordGridCore::FitLayout(int parentRight, int nMaxFormFields) {
    if (m_bFormLayout) {
        m_layout.Fit(std::clamp(nMaxFormFields, 1, kMaxFields));
        m_cursor.SettleRows(false);
    } else {
        bool tooWide = false;
        m_layout.Fit(FitColumns(m_settings.Widths(), m_layout.FieldCount(), parentRight, &tooWide));
        m_cursor.SettleRows(tooWide);
    }
}

void RecordGridCore::InitGeometry() {
    if (m_bFormLayout)
        m_layout.PlaceFieldLines(FieldWidth(0), HasHintLine());
    else
        m_layout.PlaceColumns(m_settings, HasHintLine());
}

void RecordGridCore::CalcSize(int *pWidth, int *pHeight) const {
    const QSize size = m_bFormLayout
                           ? FormLayoutSize(FieldWidth(0), m_layout.VisibleCols(), m_layout.HasMoreFields(),
                                            m_nRecordMode == 1, HasHintLine())
                           : RowLayoutSize(m_settings.Widths(), m_layout.VisibleCols(), m_cursor.Rows(),
                                           m_layout.HasMoreFields(), HasHintLine());
    *pWidth = size.width();
    *pHeight = size.height();
}

bool RecordGridCore::HasHintLine() const {
    return m_settings.HasHintLine();
}

QSize RecordGridCore::ClientSize() const {
    // The bars change places between the layouts: records scroll vertically in rows but
    // horizontally in the form, where the fields run downwards.
    const bool verticalBar = m_bFormLayout ? m_fieldBar.present : m_recordBar.present;
    const bool horizontalBar = m_bFormLayout ? m_recordBar.present : m_fieldBar.present;
    // A window 300 wide with a vertical bar leaves 300 - 4 - 13 = 283 pixels.
    return {m_nWidth - 2 * kClientEdge - (verticalBar ? kScrollBarExtent : 0),
            m_nHeight - 2 * kClientEdge - (horizontalBar ? kScrollBarExtent : 0)};
}

QRect RecordGridCore::TitleRect() const {
    const int width = (m_bFormLayout && !m_layout.HasMoreFields()) ? m_nWidth - 2 : m_nWidth - 17;
    return {0, 0, width - 1, kRowHeight + 1};
}

QRect RecordGridCore::HintRect() const {
    const QRect title = TitleRect();
    return {0, kRowHeight + 1, title.width(), kRowHeight};
}

QRect RecordGridCore::CellRect(int row, int col) const {
    // In the form col counts the lines downwards and row plays no part in the position.
    const int top = m_bFormLayout ? FieldLineTop(col, HasHintLine()) : RowTop(row, HasHintLine());
    return {m_layout.CellX(col), top, m_layout.CellWidth(col), kRowHeight - 1};
}

QString RecordGridCore::FieldCaption(int field) const {
    return m_bHeadings ? m_strHeadings[field] : m_fieldInfo[field].m_strSourceField;
}

void RecordGridCore::LoadHeaderCaptions() {
    // After scrolling to the last fields there may be more columns than fields left; those get an
    // empty caption.
    for (int col = 0; col < m_layout.VisibleCols(); ++col)
        m_strHeaderCaptions[col] = m_layout.FirstField() + col < m_layout.FieldCount()
                                       ? FieldCaption(m_layout.FirstField() + col)
                                       : QString();
}

void RecordGridCore::UpdateTitle() {
    const QString &suffix = m_bAddMode ? m_strAddSuffix : m_bEditMode ? m_strEditSuffix : m_strBrowseSuffix;
    // The numbers shown start at 1. With 10 records the last index is 9, so a new record is shown
    // as 11.
    const int number = m_bAddMode ? m_nLastIndex + 2 : m_nPosition + 1;
    // The suffix is compared by address, as each mode has its own string. Code that changes the
    // text of m_strTitle or of a suffix must set m_nTitleNumber to -1, or the old title stays.
    if (&suffix == m_pTitleSuffix && number == m_nTitleNumber)
        return;
    m_pTitleSuffix = &suffix;
    m_nTitleNumber = number;
    m_strTitleText = m_strTitle + suffix + QString::number(number);
}

void RecordGridCore::UpdateHint() {
    OperationScope scope(*this);
    // A grid with given headings has read no field descriptions, so it has no rule to show.
    if (!HasHintLine() || m_bHeadings)
        return;
    if (!IsEditing()) {
        m_strHintText.clear();
        return;
    }
    const int field = CurrentField();
    if (field >= m_layout.FieldCount())
        return;
    QString text = m_fieldInfo[field].m_strValidationRule;
    // The format of a special column takes the place of its validation rule.
    if (IsTimeColumn(field))
        text = m_strTimeFormat;
    else if (IsDateTimeColumn(field))
        text = m_strDateTimeFormat;
    else if (IsLatLongColumn(field))
        text = m_strLatLongFormat;
    else if (IsDateColumn(field))
        text = m_strDateFormat;
    m_strHintText = text.replace(u'"', u' ');
}

void RecordGridCore::ApplyDefaults(int row) {
    OperationScope scope(*this);
    const bool noAutoDate = m_settings.NoAutoDate();
    for (int field = 0; field < m_layout.FieldCount(); ++field) {
        // The old default goes even when no new one follows, or the field would be compared with a
        // default from an earlier new record.
        m_edits.DropDefault(field);
        QString value;
        // Today's date and the present time fill the special columns unless the settings switch
        // that off; then the field's own default is used as for other columns.
        if (!noAutoDate && IsDateColumn(field))
            value = GetTodayString();
        else if (!noAutoDate && IsTimeColumn(field))
            value = GetTimeString();
        else if (!noAutoDate && IsDateTimeColumn(field))
            value = GetTodayString() + u',' + GetTimeString();
        else
            value = m_fieldInfo[field].m_strDefaultValue;
        // A default of "abc" in quotes becomes abc. A lone quote is too short for this and is
        // passed over below as no default.
        if (value.size() >= 2 && value.startsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty() || value == QStringLiteral("\""))
            continue;
        value = FormatCurrency(value, field);
        // A field scrolled off the screen has no cell, so its default is held by the edit buffer
        // alone.
        if (m_layout.FieldOnScreen(field))
            m_cells[row][field - m_layout.FirstField()].text = value;
        m_edits.SetDefault(field, value);
    }
}

// Looks first at cells modified on the screen, then at pending values that are not just their
// default, and last asks the owner for data of its own. Defaults nobody touched therefore do not
// count as typed.
bool RecordGridCore::HasTypedValues(int row) {
    for (int col = 0; col < m_layout.VisibleCols(); ++col)
        if (m_cells[row][col].modified)
            return true;
    for (int field = 0; field < m_layout.FieldCount(); ++field)
        if (m_edits.DiffersFromDefault(field))
            return true;
    return HasPendingData();
}

// A field of -1 asks about the current cell and gives back its visible column; any other field
// gives back its own number. With first field 3 and the cell in column 1, field 4 is tested and 1
// returned. Outside an edit the answer is -1.
int RecordGridCore::GetLinkedColumn(int field) {
    OperationScope scope(*this);
    if (!IsEditing())
        return -1;
    if (field == -1) {
        int row, col;
        GetCurrentCell(&row, &col);
        return m_settings.IsLinked(m_layout.FirstField() + col) ? col : -1;
    }
    return m_settings.IsLinked(field) ? field : -1;
}

int RecordGridCore::CurrentField() {
    int row, col;
    GetCurrentCell(&row, &col);
    return m_layout.FirstField() + col;
}

// Value formats on the grid's field descriptions.

void RecordGridCore::InitFormats() {
    m_formats = GridFormats::ForDateOrder(GetDateFormatString());
    // Taken with the date order, once: asking the locale costs more than formatting a page of amounts.
    m_nCurrencyDecimals = CurrentLocale().Currency().decimals;
    m_strDateFormat = m_formats.m_strDateFormat;
    m_strTimeFormat = m_formats.m_strTimeFormat;
    m_strDateTimeFormat = m_formats.m_strDateTimeFormat;
    m_strLatLongFormat = m_formats.m_strLatLongFormat;
}

void RecordGridCore::ShowMessage(const UserMessage &message) {
    message.Show(m_pBoxOwner);
}

// The answer follows the name alone: a field whose name fits but whose definition does not still
// counts as that kind. In that case each call shows the message and sets m_bValidationFailed, so
// these tests are not free of side effects.
bool RecordGridCore::CheckDefinition(int field, int kind) {
    if (field < 0 || field >= m_layout.FieldCount())
        return false;
    const auto special = SpecialColumnKind(kind);
    // InitFields sets the flags with the same shift, so kind has to be a SpecialColumnKind value.
    if (!(m_specialNames[field] & (1u << kind)))
        return false;
    if (const auto fault = SpecialColumn::DefinitionFault(special, m_fieldInfo[field])) {
        ShowMessage(*fault);
        m_bValidationFailed = true;
    }
    return true;
}

bool RecordGridCore::IsTimeColumn(int field) {
    return CheckDefinition(field, int(SpecialColumnKind::Time));
}
bool RecordGridCore::IsDateColumn(int field) {
    return CheckDefinition(field, int(SpecialColumnKind::Date));
}
bool RecordGridCore::IsDateTimeColumn(int field) {
    return CheckDefinition(field, int(SpecialColumnKind::DateTime));
}
bool RecordGridCore::IsLatLongColumn(int field) {
    return CheckDefinition(field, int(SpecialColumnKind::LatLong));
}

void RecordGridCore::ConvertPackedDate(int field, QString &text, bool toDisplay) {
    if (text.isEmpty() || field < 0 || field >= m_layout.FieldCount())
        return;
    const bool longField = m_fieldInfo[field].m_nType == dbLong;
    // Date-time is asked first and wins, so a field matching both kinds is converted once and with
    // its time. Only Long fields are converted; in other types the text is left as it is.
    const bool dateTime = IsDateTimeColumn(field) && longField;
    const bool date = !dateTime && IsDateColumn(field) && longField;
    if (!date && !dateTime)
        return;
    if (toDisplay) {
        text = PackedDate::Decode(text, dateTime, m_strDateFormat);
        return;
    }
    // Text that is no date of the order stays as typed, so that the save refuses it.
    if (const auto stored = PackedDate::Encode(text, dateTime, m_strDateFormat))
        text = *stored;
}

QString RecordGridCore::FormatCurrency(QString text, int field) const {
    if (field < 0 || field >= m_layout.FieldCount() || m_fieldInfo[field].m_nType != dbCurrency)
        return text;
    return CurrencyDisplayText(text, m_nCurrencyDecimals);
}

// A record being added may have a negative bookmark as well, yet its fields can be read, which is
// why dbEditAdd is let through.
QString RecordGridCore::StoredCellText(int field) {
    // No record to read (another user deleted it): nothing, and the next command on it says so.
    if (m_pSet->GetBookmark() < 0 && m_pSet->GetEditMode() != dbEditAdd)
        return {};
    const COleVariant value = m_pSet->GetFieldValue(field);
    return FormatFieldText(value.IsNull() ? QString() : FormatVariant(value), field);
}

QString RecordGridCore::FormatFieldText(QString text, int field) {
    text = UntouchedText::ToCellText(text);
    if (field >= 0 && field < m_layout.FieldCount() && m_fieldInfo[field].m_nType == dbBoolean) {
        // The word shown is searched for in the validation rule as a plain substring, in the order
        // of the chain. The rule "In (Yes, No)" turns ON into "Yes" and OFF into "No"; a rule
        // without any of the words leaves the text alone.
        const QString rule = m_fieldInfo[field].m_strValidationRule.toUpper();
        if (rule.contains(QStringLiteral("IN"))) {
            if (text == QStringLiteral("ON")) {
                const QString word = rule.contains(QStringLiteral("ON"))     ? QStringLiteral("On")
                                     : rule.contains(QStringLiteral("TRUE")) ? QStringLiteral("True")
                                     : rule.contains(QStringLiteral("YES"))  ? QStringLiteral("Yes")
                                                                             : text;
                text = word;
            } else if (text == QStringLiteral("OFF")) {
                const QString word = rule.contains(QStringLiteral("OFF"))     ? QStringLiteral("Off")
                                     : rule.contains(QStringLiteral("FALSE")) ? QStringLiteral("False")
                                     : rule.contains(QStringLiteral("NO"))    ? QStringLiteral("No")
                                                                              : text;
                text = word;
            }
        }
    }
    return FormatCurrency(text, field);
}

// Notifications.

CMessageTarget *RecordGridCore::Owner() {
    // The lifetime token belongs to one particular owner, so it is taken again when m_pParent has
    // changed. A new parent must be alive at the first call after the change, as its Lifetime() is
    // read here.
    if (m_pParent != m_pLifetimeOf) {
        m_pLifetimeOf = m_pParent;
        m_ownerLifetime = m_pParent ? m_pParent->Lifetime() : std::weak_ptr<const void>();
    }
    // An empty weak_ptr counts as expired, so a null parent ends up here as null too.
    return m_ownerLifetime.expired() ? nullptr : m_pParent;
}

void RecordGridCore::NotifyStateChanged() {
    SendMessage(Owner(), WM_GRID_STATECHANGED, m_nID, 0);
}

void RecordGridCore::NotifyRecordChanged(LPARAM lParam) {
    // The start values are taken before the owner hears of the change, so anything it does in
    // reply already finds them renewed.
    TakeEditStartValues();
    SendMessage(Owner(), WM_GRID_RECORDCHANGED, m_nID, lParam);
}

void RecordGridCore::NotifyEdit(int code) {
    // Read once before sending: the owner may move the focus while it handles the first message,
    // and both messages have to name the same field.
    const int field = CurrentField();
    const LPARAM lParam = code == kNotifyCancel ? reinterpret_cast<LPARAM>(kCancelText) : LPARAM(field);
    SendMessage(Owner(), WM_GRID_EDITNOTIFY, m_nID, lParam);
    NotifyKeyChange(field, GRID_KEY_NOTICE);
}

bool RecordGridCore::NotifyKeyChange(int field, int code) {
    // Field 3 with code 10 travels as 3 * 65536 + 10 = 196618. The message is sent, not posted, so
    // the owner's answer is known on return.
    return SendMessage(Owner(), WM_GRID_KEYCHANGE, m_nID, MakeKeyChangeParam(field, code)) != 0;
}

bool RecordGridCore::OwnerRefusesAdd() {
    // A zero answer lets the add go ahead, so an owner that does not handle the message and
    // returns 0 permits it.
    return SendMessage(Owner(), WM_GRID_ADDREFUSED, m_nID, 0) != 0;
}

bool RecordGridCore::HasPendingData() {
    return SendMessage(Owner(), WM_GRID_HASPENDING, 0, 0) != 0;
}

void RecordGridCore::NotifyBeforeUpdate() {
    SendMessage(Owner(), WM_GRID_BEFOREUPDATE, m_nID, 0);
}
