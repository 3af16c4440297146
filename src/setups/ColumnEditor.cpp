/*
 * Turns a grid row into a change of the edited table's structure. A commit first decides whether
 * only the grid width may change, then runs the refusals, works out the target position and hands
 * a request to ApplyStructureChange, which shifts the widths by the plan that comes back. A change
 * that was tried, done or failed, ends in ReloadRows, which reads the table again and rebuilds
 * m_Rows, m_Columns and the Config table. Positions count from 1, while rows, fields and links
 * count from 0; m_nFirstField is the offset between a grid row and its field.
 */
#include "setups/ColumnEditor.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoConstants.h"
#include "platform/ui/MessageBox.h"
#include "setups/ColumnRowRules.h"
#include "setups/ConfigTable.h"
#include "setups/NumberText.h"

#include <algorithm>

namespace {

const QString kCorruptText = QStringLiteral("The database seem to be corrupted !!\nYou can correct this "
                                            "problem with an SQLite tool,\nor alternatively, restart "
                                            "the application,\nand recreate your database !!");
const QString kIndexedNote = QStringLiteral(
    "This is an indexed field !!\nOnly the \"GridColWidth\" field value wil be\nupdated !! The rest will be "
    "restored back to \ntheir original values !!");
const QString kColPosText = QStringLiteral(
    "Invalid ColPos number entered !!\nThis number must be positive !!\nProperties restored !!");
const QString kIndexedPositions = QStringLiteral("The first %1 position(s) are indexed fields !!\nThe column "
                                                 "position will be altered to the\nfirst position "
                                                 "after the indexed fields !!");
const QString kLinkNameText = QStringLiteral("Fields with similar names exist as LINKS\nin the %1 table(s) "
                                             "and must be\nchanged as well to maintain program "
                                             "functionality.\n\nDo you still wish to continue ?");
const QString kLinkPositionText = QStringLiteral(
    "Fields with similar names exist as LINKS\nin the %1 table(s). Ensure that\nthe name and column position "
    "integrity is\nmaintained to ensure program functionality.\nTake note of the field position and "
    "description,\nand experiment. If it does not work restore it !!\n\nDo you still wish to continue ?");
const QString kWidthText =
    QStringLiteral("Invalid Number or Character !!\nThe \"GridColWidth\" value is not a width !!");
// Given to a new column and to the print entries past the last column alike.
constexpr int kNewPrintWidth = 7;

// A field counts wherever an index names it, not only as the index's first field, and letter case
// does not matter.
bool InAnyIndex(CDaoTableDef &tableDef, const QString &name) {
    for (int i = 0; i < tableDef.GetIndexCount(); ++i) {
        CDaoIndexInfo index;
        tableDef.GetIndexInfo(i, index);
        if (index.m_strFieldNames.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The result is empty both for text that is no number and for digits that ToInt cannot take, so
// callers need one test only.
std::optional<int> Width(const QString &text) {
    const QString trimmed = text.trimmed();
    if (!NumberText::IsNumberText(trimmed, false))
        return std::nullopt;
    return NumberText::ToInt(trimmed);
}

} // namespace

ColumnEditor::ColumnEditor(CDaoDatabase *database, const QString &tableName, QWidget *owner)
    : m_pDatabase(database), m_strTableName(tableName), m_pOwner(owner) {}

QString ColumnEditor::ActiveRecordsNote(const QString &table) {
    return QStringLiteral(
               "This %1 table contain active records and\ncannot be Edited !!. However, Adding, or "
               "Deleting\ncolumns are permitted. The only field that you can Edit\nhere is the "
               "\"GridColWidth\" field. The Edit function is\nused mostly after you have created "
               "a new database\nand wish to configure it before use !! To Edit columns\nof live "
               "tables, use an SQLite tool if installed.")
        .arg(table);
}

QString ColumnEditor::AddedLastNote(const QString &table) {
    return ActiveRecordsNote(table) +
           QStringLiteral("\n\nThe new column was added as the last column,\nas on every table with "
                          "records !!");
}

void ColumnEditor::TellAddedLast() {
    MessageBox(m_pOwner, AddedLastNote(m_strTableName), QString(), MB_OK);
}

void ColumnEditor::Refuse(const QString &text, const QString &caption) {
    MessageBox(m_pOwner, text, caption, MB_OK);
}

// The flag is cleared where an operation starts: in LoadConfigRows, CommitColumnRow and
// DeleteColumn. ReloadRows must not clear it, because it also runs after a failed change and the
// same trouble would then be shown a second time.
void ColumnEditor::ReportFailure(const QString &description) {
    if (m_bFailureShown)
        return;
    m_bFailureShown = true;
    Refuse(description);
}

void ColumnEditor::SaveSettings() {
    if (m_saveSettings)
        m_saveSettings();
}

// Reads the fields, TableID included, and sets the two numbers the editing rules depend on: the
// last record and the length of the indexed block at the front. After a failure the list may be
// partly filled, so callers must stop at false.
bool ColumnEditor::ReadTable(std::vector<CDaoFieldInfo> &fields) {
    fields.clear();
    try {
        CDaoTableDef tableDef(m_pDatabase);
        tableDef.Open(m_strTableName);
        // Kept as an index: an empty table gives -1, which is why HasRecords tests for zero or
        // more.
        m_nTableLastRecord = int(tableDef.GetRecordCount()) - 1;
        m_nIndexedCount = 0;
        // Only an unbroken run from the first field counts. For indexed, indexed, plain, indexed
        // the count is 2: the third field clears the flag and the fourth cannot set it again.
        bool leading = true;
        for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
            CDaoFieldInfo field;
            tableDef.GetFieldInfo(i, field, AFX_DAO_ALL_INFO);
            fields.push_back(field);
            if (ColumnStructureChange::IsTableId(field))
                continue;
            // The auto-numbered field is the row number, the table's key whether or not an index names it.
            leading =
                leading && ((field.m_lAttributes & dbAutoIncrField) || InAnyIndex(tableDef, field.m_strName));
            if (leading)
                ++m_nIndexedCount;
        }
        return true;
    } catch (const CDaoException &error) {
        ReportFailure(m_strTableName.isEmpty() ? kCorruptText : error.GetDescription());
        return false;
    }
}

bool ColumnEditor::LoadConfigRows() {
    m_bFailureShown = false;
    return ReloadRows();
}

// The rows are emptied before the database is touched, so a closed database or a failed read
// leaves none. Only a failure of the last step, writing the Config table, leaves them filled.
bool ColumnEditor::ReloadRows() {
    for (ColumnEdit &column : m_Columns)
        column = ColumnEdit();
    m_Rows.clear();
    m_bHasTableId = false;
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return false;
    try {
        if (const auto refusal = ConfigTable::Prepare(*m_pDatabase)) {
            Refuse(*refusal);
            return false;
        }
    } catch (const CDaoException &error) {
        ReportFailure(error.GetDescription());
        return false;
    }
    std::vector<CDaoFieldInfo> fields;
    if (!ReadTable(fields))
        return false;
    // The loop below skips TableID, so a row's index matches its field's index only while TableID
    // stands behind the other fields. After the move the table must be read again, as the list
    // still has the old order.
    if (!TableIdIsLast(fields)) {
        ColumnStructureChange::Request request;
        request.kind = ColumnStructureChange::Kind::KeepTableIdLast;
        if (!ApplyStructureChange(request, 0) || !ReadTable(fields))
            return false;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        const CDaoFieldInfo &field = fields[i];
        if (ColumnStructureChange::IsTableId(field)) {
            m_TableIdInfo = field;
            m_nTableIdValue = NumberText::ToInt(field.m_strDefaultValue.trimmed()).value_or(0);
            m_bHasTableId = true;
            continue;
        }
        const int row = int(m_Rows.size());
        // m_Rows and m_Columns share this index, and m_Columns has no entry beyond the twentieth,
        // so further columns are not listed.
        if (row >= kMaxFields)
            break;
        m_Columns[row].infoCurrent = field;
        const int width = m_pGridWidths ? m_pGridWidths[m_nFirstField + row] : 0;
        m_Rows.push_back(ColumnRowRules::ListedRow(field, m_nFirstField + row + 1, width));
    }
    try {
        ConfigTable::Replace(*m_pDatabase, m_Rows);
    } catch (const CDaoException &error) {
        ReportFailure(error.GetDescription());
        return false;
    }
    return true;
}

// Adds up the fields before the first row, the rows present, the new one and TableID. With no
// offset and a TableID, last = 17 gives 18 + 1 + 1 = 20 and still fits; last = 18 gives 21 and is
// full.
bool ColumnEditor::IsFull(int last) const {
    return m_nFirstField + (last + 1) + 1 + (m_bHasTableId ? 1 : 0) > kMaxFields;
}

// The route for rows whose structure is closed to editing. A bad width is refused and the stored
// one stays. In both cases the reload puts the row's other cells back to what the table holds.
void ColumnEditor::ApplyWidthOnly(int row, const ConfigRow &texts, bool indexedNote) {
    if (indexedNote)
        Refuse(kIndexedNote);
    const std::optional<int> width = Width(texts[kGridColWidth]);
    if (!width)
        Refuse(kWidthText);
    else if (m_pGridWidths)
        m_pGridWidths[m_nFirstField + row] = *width;
    SaveSettings();
    ReloadRows();
}

// Turns the typed position into one the table can take; 0 becomes 1 and numbers above 20 become 20
// before the other limits apply. Take no offset, two indexed fields and last = 4, so five columns,
// in a table without records: typing 1 gives the message and then 3, and typing 9 gives 5 for an
// edit but 6 for a new column.
ColumnEditor::Placed ColumnEditor::Position(Mode mode, int row, int last, int typed) {
    Q_UNUSED(row);
    int p = std::min(typed, kMaxFields);
    if (p == 0)
        p = 1;
    // Without rows there is only one place to go, whatever was typed.
    if (p - 1 < m_nFirstField || last == -1)
        p = m_nFirstField + 1;
    // A table with records takes a new column at its end only, whether asked for among the indexed
    // fields or after them.
    const int end = m_nFirstField + last + 2;
    // With five columns, end is 6: typing 3 returns 6 with movedLast set, while typing 6 or more
    // goes on and arrives at 6 below without the notice. Returning here also skips the message
    // about indexed fields.
    if (mode == Mode::Add && HasRecords() && last >= 0 && p < end)
        return {end, true};
    const int firstFree = m_nFirstField + m_nIndexedCount + 1;
    if (p < firstFree) {
        Refuse(kIndexedPositions.arg(m_nIndexedCount));
        p = firstFree;
    }
    if (last >= 0) {
        const int lastPosition = m_nFirstField + last + 1;
        if (mode == Mode::Edit && !HasRecords() && p > lastPosition)
            p = lastPosition;
        if (mode == Mode::Add && (p > lastPosition || HasRecords()))
            p = lastPosition + 1;
    }
    return {p, false};
}

// A change of letter case alone counts as a rename. When name and position both change, the
// position question is asked, since its text covers both. Without linked tables nothing is asked,
// but a move still shifts the link entries so that they stay with their columns.
bool ColumnEditor::WarnLinkedField(const QString &oldName, const QString &newName, int oldPos, int newPos) {
    const bool renamed = oldName != newName;
    const bool moved = oldPos != newPos;
    if (!renamed && !moved)
        return true;
    const int field = oldPos - 1;
    QString tables;
    if (field >= 0 && field < kMaxFields) {
        tables = m_strFirstLinks[field];
        if (!m_strSecondLinks[field].isEmpty())
            tables += (tables.isEmpty() ? QString() : QStringLiteral(" and ")) + m_strSecondLinks[field];
    }
    if (!tables.isEmpty()) {
        const QString question = (moved ? kLinkPositionText : kLinkNameText).arg(tables);
        if (MessageBox(m_pOwner, question, QString(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    if (moved)
        MoveLinks(oldPos - 1, newPos - 1);
    return true;
}

// Takes one entry out, closes the gap and puts it in at the new index, in both link lists. From 1
// to 3, entries 2 and 3 slide to 1 and 2, and the old entry 1 lands on 3.
void ColumnEditor::MoveLinks(int from, int to) {
    if (from < 0 || to < 0 || from >= kMaxFields || to >= kMaxFields)
        return;
    for (QString *links : {m_strFirstLinks, m_strSecondLinks}) {
        const QString moved = links[from];
        // Source and target ranges overlap, so the copying direction matters: front to back when
        // entries slide down, back to front when they slide up. The other way round would
        // overwrite entries not yet moved.
        if (from < to)
            std::move(links + from + 1, links + to + 1, links + from);
        else
            std::move_backward(links + to, links + from, links + from + 1);
        links[to] = moved;
    }
}

// Only the first refusal found is shown. Most leave the typed row to be corrected and set
// m_bRowRefused; those that restore the properties reload the rows instead and, for a new row, set
// m_bEndAddPending.
bool ColumnEditor::CommitColumnRow(Mode mode, int row, int last, const ConfigRow &texts) {
    m_bFailureShown = false;
    m_bRowRefused = false;
    if (mode == Mode::Edit && (row < 0 || row >= RowCount()))
        return false;
    // A table with records, or an indexed column of an empty one, takes a new width only. The
    // result is false even when the width was saved, because the structure did not change.
    if (mode == Mode::Edit && (HasRecords() || row < m_nIndexedCount)) {
        ApplyWidthOnly(row, texts, !HasRecords());
        return false;
    }
    const QString name = texts[kColName].trimmed();
    std::optional<QString> refusal = ColumnRowRules::RuleFormRefusal(texts[kValidatnRule].trimmed());
    QString caption;
    if (!refusal)
        refusal = ColumnRowRules::SizeRefusal(texts[kNumTextChars]);
    if (!refusal && (refusal = ColumnRowRules::NameRefusal(name)))
        caption = ColumnRowRules::kNameRefusalCaption;
    const std::optional<int> typedPosition = ColumnRowRules::ColumnPosition(texts[kColPos]);
    // The position's and the links' refusals say that the row's properties were restored.
    bool restores = false;
    if (!refusal && !typedPosition) {
        refusal = kColPosText;
        restores = true;
    }
    ColumnRowRules::Described described;
    int p = 0;
    bool movedLast = false;
    if (!refusal) {
        const Placed placed = Position(mode, row, last, *typedPosition);
        p = placed.position;
        movedLast = placed.movedLast;
        // Describe may append Time, Date or DateTime to the name, so the name is tested a second
        // time below. A name of 62 letters passes the first test, but with Time added it has 66
        // and exceeds the limit of 64.
        described = ColumnRowRules::Describe(texts, p);
        if (!described.refusal.isEmpty())
            refusal = described.refusal;
        else if ((refusal = ColumnRowRules::NameRefusal(described.field.m_strName)))
            caption = ColumnRowRules::kNameRefusalCaption;
    }
    if (!refusal && mode == Mode::Edit &&
        !WarnLinkedField(m_Columns[row].infoCurrent.m_strName, described.field.m_strName,
                         m_nFirstField + row + 1, p)) {
        refusal = QStringLiteral("Field Properties restored !!");
        restores = true;
    }
    const std::optional<int> width = Width(texts[kGridColWidth]);
    if (!refusal && !width)
        refusal = kWidthText;
    if (refusal) {
        Refuse(*refusal, caption);
        m_bRowRefused = !restores;
        if (!restores)
            return false;
        if (mode == Mode::Add)
            m_bEndAddPending = true;
        ReloadRows();
        return false;
    }
    // A new row uses the entry after the last one. With 20 rows that would be index 20, past the
    // end of m_Columns, hence the test.
    const int target = mode == Mode::Edit ? row : last + 1;
    if (target >= kMaxFields)
        return false;
    // Must run before the field is copied into infoEdited and the request, as it puts stored
    // properties back where the cells were not touched.
    if (mode == Mode::Edit)
        ColumnRowRules::KeepUnchanged(m_Rows.at(size_t(row)), texts, m_Columns[row].infoCurrent,
                                      described.field);
    m_Columns[target].infoEdited = described.field;
    m_Columns[target].bChanged = true;
    ColumnStructureChange::Request request;
    request.kind = mode == Mode::Edit ? ColumnStructureChange::Kind::Edit : ColumnStructureChange::Kind::Add;
    request.column = m_nFirstField + row;
    request.edited = described.field;
    request.position = p;
    // Says what was known when the table was read. Records that arrived since then come back in
    // the outcome as tableHoldsRecords or addedLast.
    request.plannedOnEmptyTable = !HasRecords();
    const bool applied = ApplyStructureChange(request, *width);
    if (applied && movedLast)
        TellAddedLast();
    if (!applied && mode == Mode::Add)
        m_bEndAddPending = true;
    ReloadRows();
    return applied;
}

// Unlike an edit, a delete is not turned down here because the table holds records; only the
// indexed columns at the front are protected.
bool ColumnEditor::DeleteColumn(int row) {
    m_bFailureShown = false;
    if (row < 0 || row >= RowCount())
        return false;
    if (row < m_nIndexedCount) {
        Refuse(QStringLiteral("This is an indexed field !!\nDeleting this field is not allowed !!"));
        return false;
    }
    m_Columns[row].bChanged = true;
    ColumnStructureChange::Request request;
    request.kind = ColumnStructureChange::Kind::Delete;
    request.column = m_nFirstField + row;
    const bool applied = ApplyStructureChange(request, 0);
    ReloadRows();
    return applied;
}

// Also true for a table without TableID or without fields. The loop compares i + 1, because size()
// - 1 would wrap around on an empty list.
bool ColumnEditor::TableIdIsLast(const std::vector<CDaoFieldInfo> &fields) {
    for (size_t i = 0; i + 1 < fields.size(); ++i)
        if (ColumnStructureChange::IsTableId(fields[i]))
            return false;
    return true;
}

bool ColumnEditor::ApplyStructureChange(const ColumnStructureChange::Request &request, int width) {
    const ColumnStructureChange::Outcome outcome =
        ColumnStructureChange::Apply(*m_pDatabase, m_strTableName, request);
    if (outcome.tableHoldsRecords) {
        // Another user's rows came after the table was read: the edit is one of a table with records.
        ReportFailure(ActiveRecordsNote(m_strTableName));
        if (m_pGridWidths)
            m_pGridWidths[request.column] = width;
        SaveSettings();
        return false;
    }
    if (!outcome.applied) {
        ReportFailure(outcome.description);
        return false;
    }
    const bool edit = request.kind == ColumnStructureChange::Kind::Edit;
    // Reached only after success, so a failed change leaves the widths in step with the old
    // columns. An edit names its old index to have that width replaced; an added column needs no
    // index, as the plan marks it with a negative source.
    ShiftWidths(outcome.plan, edit ? request.column : -1, width);
    if (outcome.addedLast)
        TellAddedLast();
    return true;
}

// plan.from gives the old index for each new field index, negative for a new column. Widths 10,
// 20, 30 with a column of width 15 put in at index 1 have the plan 0, -1, 1, 2 and become 10, 15,
// 20, 30. The result is built in a copy, since in place a width could be overwritten before it is
// read.
void ColumnEditor::ShiftWidths(const ColumnStructureChange::Plan &plan, int changedFrom, int width) {
    if (m_pGridWidths) {
        std::vector<int> grid(size_t(kMaxFields), 0);
        for (size_t j = 0; j < plan.from.size() && j < grid.size(); ++j) {
            const int from = plan.from[j];
            grid[j] = from < 0 || from == changedFrom ? width : m_pGridWidths[from];
        }
        std::copy(grid.begin(), grid.end(), m_pGridWidths);
    }
    if (m_pPrintWidths) {
        // Entry 0 belongs to "Seq" and is left alone, so field n has its print width at n + 1.
        std::vector<int> print(m_pPrintWidths + 1, m_pPrintWidths + 1 + kMaxFields);
        for (size_t j = 0; j < plan.from.size() && j < print.size(); ++j) {
            const int from = plan.from[j];
            print[j] = from < 0 ? kNewPrintWidth : m_pPrintWidths[from + 1];
        }
        for (size_t j = plan.from.size(); j < print.size(); ++j)
            print[j] = kNewPrintWidth;
        std::copy(print.begin(), print.end(), m_pPrintWidths + 1);
    }
    SaveSettings();
}
