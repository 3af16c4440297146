/*
 * Plays steps of a clerk and of another user on a form's grid, drawn by seed or listed, and after
 * each step taken compares the form with a model of it. Run passes the step to Take, which
 * foretells the boxes, acts on the grid and moves the model on; Check then compares the file, the
 * title and the rows. m_mode, m_current and m_pending hold the clerk's mode, record and unsaved
 * typing. Start comes before Run, and Close ends a sequence. The functions at the end choose
 * seeds, and Sweep spreads many of them over child processes.
 */
#include "RecordSequence.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "TestSeed.h"
#include "platform/ui/MessageBox.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CRecordNavBar.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/CSortOptionsDlg.h"
#include "toolkit/GridMessages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <set>
#include <thread>

namespace record_sequence {
namespace {

ScriptedUiHost &Host() {
    return ScriptedUiHost::Instance();
}

// Another program holding a read lock on the file for a moment: a save meanwhile waits for it to go
// (the connection's busy timeout is far longer) and then goes through.
class ReadLockHold {
public:
    explicit ReadLockHold(const QString &path, const QString &table) {
        std::promise<void> held;
        std::future<void> ready = held.get_future();
        // The strings are copied because the thread outlives the constructor, and the lambda is
        // mutable because set_value changes the promise moved into it.
        m_thread = std::thread([path, table, held = std::move(held)]() mutable {
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                // In SQLite a plain BEGIN takes no lock yet; this first read does, and the open
                // transaction keeps it until COMMIT.
                sqlite3_exec(db,
                             QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table).toUtf8().constData(),
                             nullptr, nullptr, nullptr);
            }
            held.set_value();
            // The hold goes on after the constructor has returned, so that a save started in the
            // next 400 milliseconds meets the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        // Without this wait the caller's save could be over before the lock is taken.
        ready.wait();
    }
    // Joining waits for the COMMIT, so the lock is gone when the hold ends; a std::thread
    // destroyed unjoined would end the program.
    ~ReadLockHold() { m_thread.join(); }
    ReadLockHold(const ReadLockHold &) = delete;
    ReadLockHold &operator=(const ReadLockHold &) = delete;

private:
    std::thread m_thread;
};

// Counts the failed parts of the running test so far, fatal or not, and gives 0 outside a test.
// Callers take the count before some work and compare it afterwards to learn whether that work
// failed.
int FailedParts() {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return 0;
    const ::testing::TestResult &result = *info->result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failed += result.GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

// Skips as many failures as before says and takes the next one: with 2, the third failed part. Its
// message is cut to its last line, and there to what stands ahead of " after ", which leaves out
// the log of steps. It needs a running test, which ReportSeed has shown by finding the count
// changed.
QString FirstFailureSince(int before) {
    const ::testing::TestResult &result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult &part = result.GetTestPartResult(i);
        if (part.failed() && failed++ == before)
            return QString::fromUtf8(part.message())
                .trimmed()
                .section(QLatin1Char('\n'), -1)
                .section(QStringLiteral(" after "), 0, 0);
    }
    return {};
}

// A text ending in "rec: 12 ?" loses its last two characters, and what follows the last space
// gives 12. A text without a number at its end gives 0.
int NumberAtEnd(const QString &text) {
    QString digits = text;
    if (digits.endsWith(QLatin1String(" ?")))
        digits.chop(2);
    return digits.mid(digits.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
}

} // namespace

// The names stand in the order of Step, whose number is the index. A step added without a name
// here would leave a null pointer at the end of the array.
const char *Name(Step step) {
    static const char *const names[kStepCount] = {"Down",
                                                  "Up",
                                                  "PageDown",
                                                  "PageUp",
                                                  "PageDownToLast",
                                                  "BarFirst",
                                                  "BarPrev",
                                                  "BarNext",
                                                  "BarLast",
                                                  "Thumb",
                                                  "Click",
                                                  "ClickBelow",
                                                  "Right",
                                                  "Left",
                                                  "RightToLastField",
                                                  "AddRec",
                                                  "EditRec",
                                                  "TypeText",
                                                  "TypeLinked",
                                                  "TypeQuantity",
                                                  "CancelYes",
                                                  "CancelNo",
                                                  "CancelCancel",
                                                  "CloseForm",
                                                  "DeleteYes",
                                                  "DeleteNo",
                                                  "Search",
                                                  "Sort",
                                                  "BlockDelete",
                                                  "OtherDeletesAbove",
                                                  "OtherDeletesBelow",
                                                  "OtherDeletesCurrent",
                                                  "OtherDeletesFirst",
                                                  "OtherInsertsAbove",
                                                  "OtherInsertsBetween",
                                                  "OtherInsertsBelow",
                                                  "OtherUpdatesCurrent",
                                                  "OtherChangesKey",
                                                  "OtherReusesLastRowid",
                                                  "OtherHoldsReadLock"};
    return names[int(step)];
}

// m_model is built from m_form, since form has been moved from by then; m_form must therefore be
// declared before m_model in the class.
Sequence::Sequence(Form form)
    : m_form(std::move(form)), m_model(*m_form.database, m_form.table, m_form.ownKey) {}

Sequence::~Sequence() = default;

// Opens the form and puts the model at its beginning: browse mode, nothing typed, no search, the
// first record. CloseForm calls this in mid-sequence, so the log, the versions seen, the used
// rowids and the typing counter are kept; texts typed later then still differ from earlier ones.
// Without a grid the assertion ends this function alone, and later calls of Take return false.
void Sequence::Start() {
    ResetBoxes();
    m_grid = m_form.open();
    ASSERT_NE(m_grid, nullptr);
    CheckBoxes();
    m_mode = Mode::Browse;
    m_pending.clear();
    m_changed.clear();
    m_model.SetSearch(QString());
    m_model.SetSort(QString());
    m_model.TakeStored();
    m_model.Requery();
    Remember();
    const std::vector<std::int64_t> live = m_model.Live();
    // In an empty table the clerk stands on no record, which an empty RecordKey means here.
    m_current = live.empty() ? RecordKey{} : m_model.RecordAt(live.front());
    Check();
}

bool Sequence::Run(Step step, std::mt19937_64 &random) {
    // Logged before the step runs, so that failures inside it name it too; a step that is not
    // taken leaves the log again and nothing is checked.
    m_log << QLatin1String(Name(step));
    ResetBoxes();
    bool taken = false;
    // The hold applies to a step of the clerk, and those stand before OtherDeletesAbove in Step,
    // so that order matters. A step that cannot be taken leaves the flag set for the next one.
    if (m_readLockNext && step < Step::OtherDeletesAbove) {
        ReadLockHold hold(m_form.path, m_form.table);
        taken = Take(step, random);
        m_readLockNext = !taken;
    } else {
        taken = Take(step, random);
    }
    if (!taken) {
        m_log.removeLast();
        ResetBoxes();
        return false;
    }
    Check();
    return true;
}

// A false return means the step does not apply in the present mode or place; the grid and the
// model are then as they were, though random numbers and the typing counter may have moved on.
bool Sequence::Take(Step step, std::mt19937_64 &random) {
    if (!m_grid)
        return false;
    const int page = m_grid->Cursor().LastRow();
    // These helpers build targets and actions without running them. Move asks the target first,
    // while the model still stands where the grid does, and then runs the action. The values are
    // captured by copy because the inner lambdas outlive the helper's call.
    const auto byOne = [this](int direction) {
        return [this, direction] { return m_model.Neighbour(m_current.rowid, direction); };
    };
    const auto key = [this](UINT vk) { return [this, vk] { m_grid->OnCellKey(vk); }; };
    const auto bar = [this](UINT arrow) { return [this, arrow] { m_form.navigate(arrow); }; };
    const auto first = [this]() -> std::optional<std::int64_t> {
        const auto live = m_model.Live();
        return live.empty() ? std::nullopt : std::optional(live.front());
    };
    const auto last = [this]() -> std::optional<std::int64_t> {
        const auto live = m_model.Live();
        return live.empty() ? std::nullopt : std::optional(live.back());
    };
    // A page that leads back to the current record counts as no move, so Move treats it as
    // standing at an end.
    const auto paged = [this, last](int count) {
        return [this, count, last]() -> std::optional<std::int64_t> {
            const auto to = m_model.PagedFrom(m_current.rowid, count);
            // From a record gone at the end, a page on goes to the last one there.
            if (!to && count > 0)
                return last();
            return to == m_current.rowid ? std::nullopt : to;
        };
    };
    // In add mode the clerk's other steps are refused here; those that break and the other user's
    // steps go on to the second switch. Down saves the new record and the mode stays Add, so
    // typing afterwards begins another one.
    if (m_mode == Mode::Add) {
        switch (step) {
        case Step::Down:
            if (m_pending.empty())
                return false;
            m_grid->OnCellKey(VK_DOWN);
            CheckBoxes();
            // Compares the stored row with m_pending, so the typed texts are cleared after it.
            AdoptAddedRecord();
            m_pending.clear();
            return true;
        case Step::TypeText:
        case Step::CancelYes:
        case Step::CancelNo:
        case Step::CancelCancel:
        case Step::CloseForm:
            break;
        default:
            if (step < Step::OtherDeletesAbove)
                return false;
        }
    }
    switch (step) {
    case Step::Down:
        return Move(byOne(+1), key(VK_DOWN));
    case Step::Up:
        return Move(byOne(-1), key(VK_UP));
    case Step::PageDown:
        return Move(paged(page), key(VK_NEXT));
    case Step::PageUp:
        return Move(paged(-page), key(VK_PRIOR));
    case Step::PageDownToLast:
        if (!m_model.Neighbour(m_current.rowid, +1))
            return false;
        // The bound on pages ends the loop when the moves get nowhere, for example when a save is
        // refused and the clerk stays on the same record. It also ends once the current record has
        // gone.
        for (size_t pages = 0; m_model.Exists(m_current) && m_model.Neighbour(m_current.rowid, +1) &&
                               pages < m_model.Order().size();
             ++pages)
            Move(paged(page), key(VK_NEXT));
        return true;
    case Step::BarFirst:
        return Move(first, bar(ID_REC_FIRST));
    case Step::BarPrev:
        return Move(byOne(-1), bar(ID_REC_PREV));
    case Step::BarNext:
        return Move(byOne(+1), bar(ID_REC_NEXT));
    case Step::BarLast:
        return Move(last, bar(ID_REC_LAST));
    case Step::Thumb:
        return Thumb(random);
    case Step::Click:
        // The row may be the marked one or one the model cannot identify; Click then refuses it.
        return Click(int(random() % unsigned(Rows())));
    case Step::ClickBelow:
        return Click(m_grid->MarkedRow() + 1);
    case Step::Right:
    case Step::Left:
        return Sideways(step == Step::Right ? VK_RIGHT : VK_LEFT, random, false);
    case Step::RightToLastField:
        return Sideways(VK_RIGHT, random, true);
    case Step::AddRec:
        return AddRec();
    case Step::EditRec:
        return EditRec();
    case Step::TypeText:
        // The running number keeps the typed texts apart, so that typing differs from what is
        // stored. The counter is shared with the linked texts and the other user's updates.
        return Type(m_form.textField, QStringLiteral("T%1").arg(++m_typings));
    case Step::TypeLinked:
        return TypeLinked();
    case Step::TypeQuantity: {
        if (m_form.quantityField < 0 || m_mode != Mode::Edit || !m_model.Exists(m_current))
            return false;
        const QString stored = m_model.Rows().at(m_current.rowid)[m_form.quantityField];
        const auto pending = m_pending.find(m_form.quantityField);
        QString quantity;
        // Draws 1 to 6 until the number differs from the stored one and from the one already
        // typed, so that the typing is a real change. At most two of the six are ruled out, so the
        // loop ends.
        do
            quantity = QString::number(1 + random() % 6);
        while (quantity == stored || (pending != m_pending.end() && pending->second == quantity));
        return Type(m_form.quantityField, quantity);
    }
    case Step::CancelYes:
        return CancelEdits(IDYES);
    case Step::CancelNo:
        return CancelEdits(IDNO);
    case Step::CancelCancel:
        return CancelEdits(IDCANCEL);
    case Step::CloseForm:
        return CloseForm();
    case Step::DeleteYes:
        return Delete(IDYES);
    case Step::DeleteNo:
        return Delete(IDNO);
    case Step::Search:
        return Search();
    case Step::Sort:
        return Sort();
    case Step::BlockDelete:
        return BlockDelete();
    default:
        return OtherUser(step, random);
    }
}

// Checks.

void Sequence::Check() {
    CheckFile(false);
    if (!m_grid)
        return;
    CheckTitle();
    CheckMarkedRow();
    CheckPageOrder();
    LookAtScreen();
    // The versions this step stored are noted after the checks, so that the next step can identify
    // rows that show them.
    Remember();
}

void Sequence::CheckFile(bool everyTable) {
    (void)everyTable; // every table is read after each step: the file is small enough
    const FileRows stored = m_model.ReadFile();
    const std::string differences = SequenceModel::Differences(m_model.Stored(), stored);
    if (!differences.empty()) {
        ADD_FAILURE() << "the file holds what the model does not expect:\n"
                      << differences << "after " << Log().toStdString();
        // What is stored stands from now on, so that one fault is told once.
        m_model.TakeStored();
    }
}

void Sequence::CheckTitle() {
    const QString title = m_grid->TitleText();
    const char *mode = m_mode == Mode::Add    ? " - add new - rec: "
                       : m_mode == Mode::Edit ? " - edit - rec: "
                                              : " - browse - rec: ";
    EXPECT_TRUE(title.contains(QLatin1String(mode)))
        << "the title " << title.toStdString() << " is not in" << mode << "after " << Log().toStdString();
    // The model gives a range because it cannot tell the one number: with 4 to 6, a title ending
    // in 5 passes. A current record that has gone has no number to compare.
    std::pair<int, int> range;
    if (m_mode == Mode::Add)
        range = m_model.NewRowNumberRange();
    else if (m_model.Exists(m_current))
        range = m_model.NumberRange(m_current.rowid);
    else
        return;
    const int number = NumberAtEnd(title);
    EXPECT_TRUE(number >= range.first && number <= range.second)
        << "the title " << title.toStdString() << " should number the record " << range.first
        << (range.second > range.first ? QStringLiteral(" to %1").arg(range.second).toStdString() : "")
        << " (" << m_current.ownKey.toStdString() << ") after " << Log().toStdString();
}

void Sequence::CheckMarkedRow() {
    const int marked = m_grid->MarkedRow();
    EXPECT_EQ(m_grid->FocusRow(), marked)
        << "the focused cell is on another row than the marker after " << Log().toStdString();
    const GridColumnLayout &layout = m_grid->Layout();
    const auto plain = [this](int field) {
        return std::find(m_form.plainFields.begin(), m_form.plainFields.end(), field) !=
               m_form.plainFields.end();
    };
    if (m_mode == Mode::Add) {
        // The new record's row shows what was typed into it and nothing of another record.
        for (int col = 0; col < layout.VisibleCols(); ++col) {
            const int field = layout.FieldAt(col);
            const auto typed = m_pending.find(field);
            const QString expected = typed == m_pending.end() ? QString() : typed->second;
            if (plain(field) && m_grid->Cell(marked, col).text != expected) {
                ADD_FAILURE() << "the new record's row " << marked << " shows \""
                              << m_grid->Cell(marked, col).text.toStdString() << "\" in field " << field
                              << " where \"" << expected.toStdString() << "\" was typed, after "
                              << Log().toStdString();
                return;
            }
        }
        return;
    }
    if (!m_model.Exists(m_current))
        return;
    // A record another user changed may still show as its row read it.
    std::vector<const Fields *> shown{&m_model.Rows().at(m_current.rowid)};
    // Earlier versions count only under the same own key: a version of another record that once
    // had this rowid must not excuse a wrong row.
    if (m_changed.count(m_current.rowid))
        for (const auto &[ownKey, fields] : m_versions[m_current.rowid])
            if (ownKey == m_current.ownKey)
                shown.push_back(&fields);
    const auto showsVersion = [&](const Fields &fields) {
        // A field with pending typing is passed over, since its cell shows the typed text.
        for (int col = 0; col < layout.VisibleCols(); ++col) {
            const int field = layout.FieldAt(col);
            if (plain(field) && !m_pending.count(field) && m_grid->Cell(marked, col).text != fields[field])
                return false;
        }
        return true;
    };
    // One version has to fit all the compared cells. A row that mixes cells of two versions and
    // fits neither is a failure.
    if (std::none_of(shown.begin(), shown.end(),
                     [&](const Fields *fields) { return showsVersion(*fields); })) {
        QStringList cells;
        for (int col = 0; col < layout.VisibleCols(); ++col)
            cells << m_grid->Cell(marked, col).text;
        ADD_FAILURE() << "the marked row " << marked << " shows ["
                      << cells.join(QLatin1Char('|')).toStdString() << "] (fields from "
                      << layout.FirstField() << ") where the record " << m_current.ownKey.toStdString()
                      << " holds ["
                      << m_model.Rows()
                             .at(m_current.rowid)
                             .mid(layout.FirstField(), layout.VisibleCols())
                             .join(QLatin1Char('|'))
                             .toStdString()
                      << "] after " << Log().toStdString();
    }
}

void Sequence::CheckPageOrder() {
    const std::vector<std::int64_t> &order = m_model.Order();
    // The places of the rows in the order must rise from row to row, with gaps allowed: 4, 6, 7
    // pass, while 4, 4 or 5, 3 fail. Rows that cannot be identified are skipped. Starting at -1
    // lets the first row have place 0.
    long previous = -1;
    for (int row = 0; row < Rows(); ++row) {
        const std::optional<RecordKey> shown = IdentifyRow(row);
        if (!shown)
            continue;
        const long at = long(std::find(order.begin(), order.end(), shown->rowid) - order.begin());
        if (at <= previous) {
            ADD_FAILURE() << "row " << row << " shows a record out of the grid's order ("
                          << shown->ownKey.toStdString() << ") after " << Log().toStdString();
            return;
        }
        previous = at;
    }
}

// What the clerk's row shows of a record another user changed: the old text still, or the stored one.
void Sequence::LookAtScreen() {
    // A row with typing in the text field is left out, as its cell shows the clerk's text and
    // tells nothing of the record's.
    const auto changed = m_changed.find(m_current.rowid);
    if (changed == m_changed.end() || m_mode == Mode::Add || !m_model.Exists(m_current) ||
        m_pending.count(m_form.textField) || !m_grid->Layout().FieldOnScreen(m_form.textField))
        return;
    const QString shown = ShownText(m_grid->MarkedRow(), m_form.textField);
    // A cell equal to the stored text does not settle whether a save would be refused, so the
    // state becomes Unknown and PlanSave allows both outcomes. A different text means the row is
    // still the old one, and PlanSave expects the refusal.
    changed->second =
        shown == m_model.Rows().at(m_current.rowid)[m_form.textField] ? Shown::Unknown : Shown::Old;
}

void Sequence::Remember() {
    for (const auto &[rowid, fields] : m_model.Rows()) {
        // Nothing takes a rowid out of this set again, so the rows the other user inserts can
        // avoid the rowids of deleted records as well.
        m_usedRowids.insert(rowid);
        std::vector<std::pair<QString, Fields>> &versions = m_versions[rowid];
        const std::pair<QString, Fields> version{m_model.OwnKeyOf(rowid), fields};
        // Compared with the latest version alone, so a row unchanged since the last step adds
        // nothing.
        if (versions.empty() || versions.back() != version)
            versions.push_back(version);
    }
}

QString Sequence::ShownText(int row, int field) const {
    // The field must be on screen: with 3 as the first field shown, field 5 is in column 2.
    return m_grid->Cell(row, field - m_grid->Layout().FirstField()).text;
}

// The record a row shows, told by its plain cells as the clerk reads them (with its own key as it was
// when the row could have read it); none when they fit no record of the grid's order or more than one.
std::optional<RecordKey> Sequence::IdentifyRow(int row) const {
    const GridColumnLayout &layout = m_grid->Layout();
    std::vector<std::pair<int, QString>> cells;
    bool blank = true;
    for (int col = 0; col < layout.VisibleCols(); ++col) {
        const int field = layout.FieldAt(col);
        if (std::find(m_form.plainFields.begin(), m_form.plainFields.end(), field) ==
            m_form.plainFields.end())
            continue;
        // A cell with pending typing shows the clerk's text, so the row cannot be matched to a
        // stored version.
        if (row == m_grid->MarkedRow() && m_pending.count(field))
            return std::nullopt;
        cells.emplace_back(field, m_grid->Cell(row, col).text);
        blank = blank && cells.back().second.isEmpty();
    }
    // The flag is also still set when none of the plain fields is on screen; with no cells to
    // compare, the row would otherwise fit every version.
    if (blank)
        return std::nullopt;
    std::optional<RecordKey> found;
    for (const std::int64_t rowid : m_model.Order()) {
        const auto versions = m_versions.find(rowid);
        if (versions == m_versions.end())
            continue;
        for (const auto &[ownKey, fields] : versions->second) {
            const bool fits = std::all_of(cells.begin(), cells.end(), [&](const auto &cell) {
                return fields[cell.first] == cell.second;
            });
            if (!fits)
                continue;
            const RecordKey record{rowid, ownKey};
            // Two versions of one record may both fit; it takes a second record to make the row
            // ambiguous.
            if (found && !(*found == record))
                return std::nullopt;
            found = record;
        }
    }
    return found;
}

int Sequence::Rows() const {
    return m_grid->Cursor().Rows();
}

// The place is sought by rowid among the records still there, counted from 0; it is -1 when the
// current one is not among them.
int Sequence::CurrentLiveIndex() const {
    const std::vector<std::int64_t> live = m_model.Live();
    const auto at = std::find(live.begin(), live.end(), m_current.rowid);
    return at == live.end() ? -1 : int(at - live.begin());
}

// Boxes.

void Sequence::ExpectBox(const QString &start, int answer) {
    // Queues the answer before the action that shows the box. CheckBoxes compares the boxes with
    // m_expected by position, so calls must follow the order in which the form asks.
    Host().AnswerBox(answer);
    m_expected.push_back(start);
}

void Sequence::AllowBox(const QString &contains, int answer) {
    // One such box is possible at a time and it must be the last one shown, so this comes after
    // the ExpectBox calls. It is matched anywhere in its text, while expected boxes are matched at
    // the start.
    Host().AnswerBox(answer);
    m_allowed = contains;
}

bool Sequence::CheckBoxes() {
    // Returns whether the box that AllowBox announced came up. With one expected and two shown,
    // the second must contain m_allowed and the first must begin as expected. The texts are copied
    // into shown because the host is reset at the end.
    const std::vector<ScriptedUiHost::Box> &boxes = Host().Boxes();
    QStringList shown;
    for (const ScriptedUiHost::Box &box : boxes)
        shown << box.text;
    bool allowedShown = false;
    bool fits =
        boxes.size() == m_expected.size() || (!m_allowed.isEmpty() && boxes.size() == m_expected.size() + 1 &&
                                              (allowedShown = boxes.back().text.contains(m_allowed)));
    for (size_t i = 0; fits && i < m_expected.size(); ++i)
        fits = boxes[i].text.startsWith(m_expected[i]);
    if (!fits) {
        QStringList expected(m_expected.begin(), m_expected.end());
        if (!m_allowed.isEmpty())
            expected << QStringLiteral("(perhaps) ...") + m_allowed + QStringLiteral("...");
        ADD_FAILURE() << "boxes shown: [" << shown.join(QStringLiteral("] [")).toStdString()
                      << "], expected: [" << expected.join(QStringLiteral("] [")).toStdString()
                      << "] (the model stands on rowid " << m_current.rowid << " "
                      << m_current.ownKey.toStdString()
                      << ", stored there: " << m_model.OwnKeyOf(m_current.rowid).toStdString() << ") after "
                      << Log().toStdString();
    }
    // Kept for CancelEdits, which reads the record number from the question after the boxes are
    // reset.
    m_lastBoxes = shown;
    ResetBoxes();
    return allowedShown;
}

void Sequence::ResetBoxes() {
    // Run before a step as well as after it, so that no expectation carries over to the next one.
    Host().Reset();
    m_expected.clear();
    m_allowed.clear();
}

// Saves.

Sequence::Save Sequence::PlanSave() {
    // Foretells what the coming action will do with the typed text and announces the box it
    // brings, so it must run before the action and after a question that comes first has been
    // queued. It changes neither m_pending nor m_current; ApplySave does that once the outcome is
    // known.
    if (m_pending.empty())
        return Save::Nothing;
    if (m_mode == Mode::Add)
        return Save::Written;
    if (!m_model.Exists(m_current)) {
        ExpectBox(QLatin1String(kGone), IDOK);
        return Save::Gone;
    }
    const auto changed = m_changed.find(m_current.rowid);
    if (changed == m_changed.end())
        return Save::Written;
    // Shown::Old means the clerk's row still has the text from before another user's update, and
    // the form is expected to refuse the save with a box.
    if (changed->second == Shown::Old) {
        ExpectBox(QLatin1String(kChanged), IDOK);
        return Save::Refused;
    }
    // The row may have been read again since: the save may go through or be refused.
    AllowBox(QLatin1String(kChanged), IDOK);
    return Save::Written;
}

Sequence::Save Sequence::SaveOutcome(Save planned, bool allowedShown) {
    // Where the save could go either way, the box that came up decides: a planned Written becomes
    // Refused. Other plans stand.
    return planned == Save::Written && allowedShown ? Save::Refused : planned;
}

void Sequence::ApplySave(Save outcome) {
    // Runs while m_current is still the record saved; callers move to another record after it. A
    // refused save keeps m_pending and drops the change mark, so the next PlanSave expects it to
    // be written unless the record changes again.
    switch (outcome) {
    case Save::Written:
        if (m_mode == Mode::Add)
            AdoptAddedRecord();
        else
            WritePending();
        m_pending.clear();
        m_changed.erase(m_current.rowid);
        break;
    case Save::Gone:
        LeaveGone();
        break;
    case Save::Refused:
        // The row shows what is stored now; what was typed stays, to be saved over it.
        m_changed.erase(m_current.rowid);
        break;
    case Save::Nothing:
        break;
    }
}

void Sequence::WritePending() {
    // Does in the model what the form's save should do in the file, so that CheckFile finds no
    // difference: the typed fields, the copies in kProducts and the booking of a changed quantity.
    Fields &row = m_model.Stored()[m_form.table][m_current.rowid];
    for (const auto &[field, text] : m_pending) {
        // Taken before the field is overwritten: changing 2 to 5 hands both numbers to
        // BookQuantityChange.
        const QString before = row[field];
        row[field] = text;
        // A linked text is repeated in the products that carry this row's key, so those copies
        // change with it; other products keep theirs.
        if (field == m_form.linkedField)
            for (auto &[rowid, product] : m_model.Stored()[QLatin1String(kProducts)])
                if (product[m_form.productsKeyField] == row[m_form.linkedKeyField] &&
                    product[m_form.productsLinkedField] != text)
                    product[m_form.productsLinkedField] = text;
        if (field == m_form.quantityField)
            m_model.BookQuantityChange(m_current.rowid, row[m_form.productField], before.toLongLong(),
                                       text.toLongLong());
    }
}

// The record added is the one row of the table the model did not hold, with what was typed into it.
void Sequence::AdoptAddedRecord() {
    // When no single new row is found the model takes over the file as it is, so the same fault
    // does not show up again in CheckFile. m_current is left alone; leaving add mode sets it.
    const std::optional<std::int64_t> added = m_model.AdoptNewRow();
    if (!added) {
        ADD_FAILURE() << "the new record was not added as one row after " << Log().toStdString();
        m_model.TakeStored();
        return;
    }
    const Fields &row = m_model.Rows().at(*added);
    for (const auto &[field, text] : m_pending)
        EXPECT_EQ(row[field].toStdString(), text.toStdString())
            << "the new record holds what was typed into field " << field << " after " << Log().toStdString();
}

void Sequence::LeaveGone() {
    // The typed text is lost with its record. PlaceOf needs the old rowid, so it is asked before
    // m_current changes; if it gives no place, the clerk stands on no record.
    m_pending.clear();
    m_mode = Mode::Browse;
    const std::optional<std::int64_t> place = m_model.PlaceOf(m_current.rowid);
    m_current = place ? m_model.RecordAt(*place) : RecordKey{};
}

// In browse mode a move at an end may leave a record another user deleted for its place, with nothing
// to tell, or stay on it: the marked row tells which.
void Sequence::MayHaveLeftGone() {
    const std::optional<std::int64_t> place = m_model.PlaceOf(m_current.rowid);
    // When the marked row cannot be identified or shows some other record, the model stays on the
    // gone one.
    const std::optional<RecordKey> shown = IdentifyRow(m_grid->MarkedRow());
    if (place && shown && *shown == m_model.RecordAt(*place))
        m_current = *shown;
}

// Steps.

// A move to the record target gives (none: the grid stays, at an end), saving what was typed first.
bool Sequence::Move(const std::function<std::optional<std::int64_t>()> &target,
                    const std::function<void()> &action) {
    // Asked before the action, while m_current and the order are those the clerk starts from.
    const std::optional<std::int64_t> to = target();
    // A target equal to the current rowid is no move if the record is still there. If it is not,
    // another record has taken the rowid, and going to it is a real move.
    if (!to || (*to == m_current.rowid && m_model.Exists(m_current))) {
        // At an end the edit stays; an edited record another user deleted is told at once.
        const bool gone = m_mode == Mode::Edit && !m_model.Exists(m_current);
        if (gone)
            ExpectBox(QLatin1String(kGone), IDOK);
        action();
        CheckBoxes();
        if (gone)
            LeaveGone();
        else if (m_mode == Mode::Browse && !m_model.Exists(m_current))
            MayHaveLeftGone();
        return true;
    }
    const Save planned = PlanSave();
    // Nothing typed on a record another user deleted: in edit mode, or where the move's record is the
    // one another user put in its rowid, the grid may tell it has gone, and then stands on its place.
    const bool mayTellGone = planned == Save::Nothing && !m_model.Exists(m_current) &&
                             (m_mode == Mode::Edit || *to == m_current.rowid);
    if (mayTellGone)
        AllowBox(QLatin1String(kGone), IDOK);
    action();
    const bool allowedShown = CheckBoxes();
    if (mayTellGone && allowedShown) {
        LeaveGone();
        return true;
    }
    const Save outcome = SaveOutcome(planned, allowedShown);
    // The save belongs to the record being left, so it is applied before m_current moves. After a
    // refusal the clerk stays there, and after Gone LeaveGone has chosen the place.
    ApplySave(outcome);
    if (outcome == Save::Written || outcome == Save::Nothing)
        m_current = m_model.RecordAt(*to);
    return true;
}

// The record bar's thumb dragged from the current record's place to another, through every place
// between, as a slow drag sends them.
bool Sequence::Thumb(std::mt19937_64 &random) {
    const std::vector<std::int64_t> live = m_model.Live();
    const int from = CurrentLiveIndex();
    if (!m_pending.empty() || from < 0 || live.size() < 2)
        return false;
    // A draw that hits the present place takes the next one, wrapping round: from 4 of five
    // records it goes to 0.
    int to = int(random() % live.size());
    if (to == from)
        to = (to + 1) % int(live.size());
    // From 3 to 0 this sends 2, 1 and 0, one message for each place.
    for (int pos = from; pos != to;) {
        pos += to > pos ? 1 : -1;
        m_grid->OnVScroll(SB_THUMBTRACK, pos);
    }
    CheckBoxes();
    // Rows another user deleted may still take places on the bar: the thumb's place names any record
    // from the one at it to as many before it as there are rows gone.
    const int gone = int(m_model.Order().size() - live.size());
    std::set<std::int64_t> candidates;
    // With two rows gone and the thumb at 5, the places 3, 4 and 5 are allowed; max keeps the
    // lowest from falling below 0.
    for (int i = std::max(0, to - gone); i <= to; ++i)
        candidates.insert(live[size_t(i)]);
    if (gone == 0) {
        m_current = m_model.RecordAt(live[size_t(to)]);
        return true;
    }
    const std::optional<RecordKey> landed = IdentifyRow(m_grid->MarkedRow());
    const bool there = landed && candidates.count(landed->rowid);
    EXPECT_TRUE(there) << "the thumb at " << to << " should land on the record at that place after "
                       << Log().toStdString();
    // After a failure the model goes to the record at the thumb's plain place, so that the
    // sequence has a record to stand on.
    m_current = m_model.RecordAt(there ? landed->rowid : live[size_t(to)]);
    return true;
}

bool Sequence::Click(int row) {
    if (row < 0 || row >= Rows() || row == m_grid->MarkedRow())
        return false;
    // The record the row showed: one another user deleted, or put another in the rowid of, is gone.
    const std::optional<RecordKey> clicked = IdentifyRow(row);
    // A row that fits no single record is not clicked, as the model could not tell where the clerk
    // then stands.
    if (!clicked || *clicked == m_current)
        return false;
    const Save planned = PlanSave();
    // The focused column is kept, so the click changes the row alone.
    m_grid->OnCellClicked(row, m_grid->FocusCol());
    const Save outcome = SaveOutcome(planned, CheckBoxes());
    ApplySave(outcome);
    if (outcome == Save::Written || outcome == Save::Nothing)
        m_current = *clicked;
    return true;
}

bool Sequence::Sideways(UINT key, std::mt19937_64 &random, bool toTheEnd) {
    if (m_mode == Mode::Add)
        return false;
    const int field = m_grid->Layout().FieldAt(m_grid->FocusCol());
    // The number of fields left in the direction pressed. Of ten fields, field 2 has 7 to its
    // right and 2 to its left; the presses stay between 1 and that number, so they do not run past
    // the end.
    const int room = key == VK_RIGHT ? m_grid->Layout().FieldCount() - 1 - field : field;
    if (room <= 0)
        return false;
    const int presses = toTheEnd ? room : 1 + int(random() % unsigned(room));
    for (int i = 0; i < presses; ++i)
        m_grid->OnCellKey(key);
    // No box was announced, so one that comes up while moving between fields is a failure.
    CheckBoxes();
    return true;
}

bool Sequence::AddRec() {
    // A form without newRecord fields takes no new records here. Once adding has begun, m_current
    // stays on the record left behind until the mode ends.
    if (m_form.newRecord.empty() || m_mode != Mode::Browse)
        return false;
    m_form.command(ID_ADD_REC);
    CheckBoxes();
    m_mode = Mode::Add;
    m_pending.clear();
    return true;
}

bool Sequence::EditRec() {
    if (m_mode != Mode::Browse)
        return false;
    if (!m_model.Exists(m_current)) {
        ExpectBox(QLatin1String(kGone), IDOK);
        m_form.command(ID_EDIT_REC);
        CheckBoxes();
        LeaveGone();
        return true;
    }
    // A change another user made since the row showed the record may be told now, before any typing.
    const bool changed = m_changed.count(m_current.rowid) > 0;
    if (changed)
        AllowBox(QLatin1String(kChanged), IDOK);
    m_form.command(ID_EDIT_REC);
    // The box means the clerk has been told of the other user's change, so a later save of this
    // record is expected to go through.
    if (CheckBoxes())
        m_changed.erase(m_current.rowid);
    m_mode = Mode::Edit;
    return true;
}

// The clerk types into a cell on the screen.
bool Sequence::Type(int field, const QString &text) {
    if (m_mode == Mode::Browse || !m_grid->Layout().FieldOnScreen(field))
        return false;
    // The first text typed into a new record is preceded by a value for each field in newRecord,
    // so that a record saved later holds them. Typing into one of those fields then replaces its
    // value.
    if (m_mode == Mode::Add && m_pending.empty())
        for (const auto &[newField, value] : m_form.newRecord) {
            const QString typed = value(++m_typings);
            m_grid->SetFieldTextAndCommit(typed, newField);
            m_pending[newField] = typed;
        }
    m_grid->SetFieldTextAndCommit(text, field);
    m_pending[field] = text;
    CheckBoxes();
    return true;
}

// A linked field's change: on a record another user deleted told at once, and where rows hold its
// copies, asked about first.
bool Sequence::TypeLinked() {
    if (m_form.linkedField < 0 || m_mode != Mode::Edit || !m_grid->Layout().FieldOnScreen(m_form.linkedField))
        return false;
    const QString text = QStringLiteral("L%1").arg(++m_typings);
    if (!m_model.Exists(m_current)) {
        ExpectBox(QLatin1String(kGone), IDOK);
        m_grid->SetFieldTextAndCommit(text, m_form.linkedField);
        CheckBoxes();
        LeaveGone();
        return true;
    }
    // linkedRows is asked before the typing, because the question has to be expected by then;
    // answered Yes, the new text stays and becomes pending.
    if (m_form.linkedRows(m_current.rowid))
        ExpectBox(QLatin1String(kLiveKey), IDYES);
    m_grid->SetFieldTextAndCommit(text, m_form.linkedField);
    CheckBoxes();
    m_pending[m_form.linkedField] = text;
    return true;
}

bool Sequence::CancelEdits(int answer) {
    if (m_mode == Mode::Browse)
        return false;
    const bool adding = m_mode == Mode::Add;
    // After adding, the clerk stands on the last record there. The list is read when endMode runs,
    // so a record just saved must be adopted by ApplySave first.
    const auto endMode = [this, adding] {
        m_mode = Mode::Browse;
        if (adding) {
            const std::vector<std::int64_t> live = m_model.Live();
            m_current = live.empty() ? RecordKey{} : m_model.RecordAt(live.back());
        }
    };
    if (m_pending.empty()) {
        // With nothing typed no question is asked, so the three cancel steps would be alike; one
        // of them is taken and the others are refused.
        if (answer != IDYES)
            return false;
        m_form.command(ID_CANCEL_EDITS);
        CheckBoxes();
        endMode();
        return true;
    }
    // Taken before the command, since a save may change the numbering. For a record that has gone
    // the model has no number, and 0 to 1 << 30 is wide enough to leave the one in the question
    // practically untested.
    const std::pair<int, int> range = adding                      ? m_model.NewRowNumberRange()
                                      : m_model.Exists(m_current) ? m_model.NumberRange(m_current.rowid)
                                                                  : std::pair{0, 1 << 30};
    // This question comes first and the boxes of the save after it, so it is queued before
    // PlanSave adds its own.
    ExpectBox(adding ? QStringLiteral("Save Added New Rec.No: ") : QStringLiteral("Save Edited Rec.No: "),
              answer);
    const Save planned = answer == IDYES ? PlanSave() : Save::Nothing;
    m_form.command(ID_CANCEL_EDITS);
    const bool allowedShown = CheckBoxes();
    if (!m_lastBoxes.isEmpty()) {
        const int number = NumberAtEnd(m_lastBoxes.front());
        EXPECT_TRUE(number >= range.first && number <= range.second)
            << "\"" << m_lastBoxes.front().toStdString() << "\" should name the record " << range.first
            << " after " << Log().toStdString();
    }
    // Cancel goes back to the edit: mode, record and typed text stay.
    if (answer == IDCANCEL)
        return true;
    if (answer == IDNO) {
        m_pending.clear();
        endMode();
        return true;
    }
    const Save outcome = SaveOutcome(planned, allowedShown);
    ApplySave(outcome);
    // After Refused the clerk is still editing, and after Gone LeaveGone has already gone back to
    // browse mode.
    if (outcome == Save::Written)
        endMode();
    return true;
}

bool Sequence::CloseForm() {
    Close();
    Start();
    return true;
}

void Sequence::Close() {
    if (!m_grid)
        return;
    ResetBoxes();
    const Save planned = PlanSave();
    const bool closed = m_form.close();
    const Save outcome = SaveOutcome(planned, CheckBoxes());
    // A refused save is not applied yet, because CancelEdits below needs the typed text in
    // m_pending to expect the form's question.
    if (outcome == Save::Written)
        ApplySave(outcome);
    if (!closed) {
        // A save that failed keeps the form open on what its box left: the clerk drops the edit and
        // closes it again.
        EXPECT_NE(outcome, Save::Written)
            << "a form whose save went through closes, after " << Log().toStdString();
        // The clerk answers No: the edit is dropped, and the form can close with nothing pending.
        if (outcome == Save::Refused)
            CancelEdits(IDNO);
        ResetBoxes();
        EXPECT_TRUE(m_form.close()) << "closed again with nothing pending, after " << Log().toStdString();
        CheckBoxes();
    }
    // From here on Check compares the file alone, and a second Close returns at once.
    m_grid = nullptr;
    m_pending.clear();
    m_mode = Mode::Browse;
    // Compared after closing, so that a write made while the form closes is seen too.
    CheckFile(true);
}

bool Sequence::Delete(int answer) {
    if (m_mode != Mode::Browse)
        return false;
    // After a search the form asks first whether all its rows go; No goes on to this record alone.
    const bool blockQuestion = m_model.Searching() && m_form.blockDelete;
    // A record another user deleted is told before any question.
    if (!m_model.Exists(m_current)) {
        ExpectBox(QLatin1String(kGone), IDOK);
        m_form.command(ID_DELETE_REC);
        CheckBoxes();
        LeaveGone();
        return true;
    }
    if (!m_form.deletable(m_current.rowid))
        return false;
    // The questions are queued in the order the form asks them: the block, this record, then the
    // confirmation.
    if (blockQuestion)
        ExpectBox(QStringLiteral("Do yo wish to delete all the records displayed"), IDNO);
    ExpectBox(QStringLiteral("The record with the cursor on will"), IDOK);
    ExpectBox(QStringLiteral("Are You Sure ?"), answer);
    Save planned = Save::Written;
    if (answer == IDYES) {
        const auto changed = m_changed.find(m_current.rowid);
        // A confirmed delete meets the other user's change as a save does: it is refused on an old
        // row and may go either way on an unknown one.
        if (changed != m_changed.end() && changed->second == Shown::Old) {
            ExpectBox(QLatin1String(kChanged), IDOK);
            planned = Save::Refused;
        } else if (changed != m_changed.end()) {
            AllowBox(QLatin1String(kChanged), IDOK);
        }
    }
    // The records beside it as the grid's order stood before the delete.
    const std::optional<std::int64_t> after = m_model.Neighbour(m_current.rowid, +1);
    const std::optional<std::int64_t> above = m_model.Neighbour(m_current.rowid, -1);
    m_form.command(ID_DELETE_REC);
    const Save outcome = SaveOutcome(planned, CheckBoxes());
    // Answered No, the boxes are the whole step and nothing changes in the model.
    if (answer != IDYES)
        return true;
    if (outcome == Save::Refused) {
        // The clerk has now been told of the change, so another try at the delete is expected to
        // go through.
        m_changed.erase(m_current.rowid);
        return true;
    }
    // GiveBack is told rowids, not quantities, so it runs while the row is still in the model.
    if (m_form.quantityField >= 0)
        m_model.GiveBack({m_current.rowid}, m_form.productField, m_form.quantityField);
    m_model.Stored()[m_form.table].erase(m_current.rowid);
    m_model.Requery();
    // The grid has read its rows again, after which no row is taken to show an older text.
    m_changed.clear();
    // The grid stands on the record that was after the one deleted, else the one before, where the order
    // read again still holds it, else on the first: the rows another user inserted beside it join the
    // order then, and standing on one the clerk never saw there would be as right, but the grid keeps
    // to the records the clerk saw around it.
    const std::vector<std::int64_t> &order = m_model.Order();
    const auto inOrder = [&order](const std::optional<std::int64_t> &rowid) {
        return rowid && std::find(order.begin(), order.end(), *rowid) != order.end();
    };
    // With the order 3, 5, 8 and 5 deleted, the choice is 8, then 3, then the first of the new
    // order. An empty order leaves the clerk on no record.
    const std::optional<std::int64_t> next = inOrder(after)   ? after
                                             : inOrder(above) ? above
                                             : order.empty()  ? std::nullopt
                                                              : std::optional(order.front());
    m_current = next ? m_model.RecordAt(*next) : RecordKey{};
    return true;
}

// A search of the whole table (one over a search asks first whether to reset it).
bool Sequence::Search() {
    if (m_mode != Mode::Browse || m_form.searchText.isEmpty() || m_model.Searching())
        return false;
    const QString text = m_form.searchText;
    // Set in the model before the dialog runs, so that ReadOrder can tell beforehand whether the
    // search finds nothing and a further box is due.
    m_model.SetSearch(m_form.searchCondition);
    // A search that selects nothing says so and, answered Yes, shows the whole table again.
    const bool nothingFound = m_model.ReadOrder().empty();
    RunOptionsDialog(
        ID_SEARCH,
        [text](QDialog &dialog) {
            QLineEdit *edit = static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0);
            edit->setText(text);
            // In Qt setText does not emit textEdited, so the signal that typing would send is
            // emitted by hand.
            emit edit->textEdited(text);
        },
        nothingFound ? QStringLiteral("NO RECORDS FOUND !!") : QString());
    // The form is back on the whole table, so the condition must go before the order is read
    // again.
    if (nothingFound)
        m_model.SetSearch(QString());
    StandOnFirstReadAgain();
    return true;
}

// A sort of the rows a search selected, whose sort values differ from one another.
bool Sequence::Sort() {
    // Sorting is refused without a search, and on a form that gives a negative sortColumn.
    if (m_mode != Mode::Browse || m_form.sortColumn < 0 || !m_model.Searching())
        return false;
    const int column = m_form.sortColumn;
    RunOptionsDialog(ID_SORT_RECS, [column](QDialog &dialog) {
        static_cast<CSortOptionsDlg &>(dialog).GetTickBox(column)->click();
    });
    m_model.SetSort(m_form.sortOrder);
    StandOnFirstReadAgain();
    return true;
}

// Search or Sort Options filled in by fill, closed with OK and its final check answered Yes, then the
// box answeredYes begins with, where one is given, answered Yes.
void Sequence::RunOptionsDialog(UINT command, const std::function<void(QDialog &)> &fill,
                                const QString &answeredYes) {
    // Installed before the command that shows the dialog; CheckBoxes right after the command
    // counts on the dialog having ended by then.
    Host().DriveDialog([fill](QDialog &dialog) {
        fill(dialog);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    ExpectBox(QStringLiteral("OK to continue ?"), IDYES);
    if (!answeredYes.isEmpty())
        ExpectBox(answeredYes, IDYES);
    m_form.command(command);
    CheckBoxes();
}

// The grid read its rows again and stands on the first; the rows as read are what a block delete takes.
void Sequence::StandOnFirstReadAgain() {
    m_model.Requery();
    m_changed.clear();
    // The own keys noted here let BlockDelete notice a rowid that has come to hold another record:
    // with key A noted and key B found, the row is to be kept.
    m_searchRead.clear();
    for (const std::int64_t rowid : m_model.Order())
        m_searchRead[rowid] = m_model.OwnKeyOf(rowid);
    const std::vector<std::int64_t> live = m_model.Live();
    m_current = live.empty() ? RecordKey{} : m_model.RecordAt(live.front());
}

// The rows the search read are deleted but those whose own key is not what it read (a rowid reused),
// those that no longer match it, and those another user changed since the grid showed them; the kept
// are counted.
bool Sequence::BlockDelete() {
    if (m_mode != Mode::Browse || !m_form.blockDelete || !m_model.Searching())
        return false;
    // A current record another user deleted is told before anything is asked, and nothing goes.
    if (!m_model.Exists(m_current)) {
        ExpectBox(QLatin1String(kGone), IDOK);
        m_form.command(ID_DELETE_REC);
        CheckBoxes();
        LeaveGone();
        return true;
    }
    // Order still holds the rows as the search read them, while ReadOrder gives what matches now;
    // a row missing from the second no longer fits the search.
    const std::vector<std::int64_t> matching = m_model.ReadOrder();
    std::vector<std::int64_t> deleted;
    int kept = 0, mayKeep = 0;
    for (const std::int64_t rowid : m_model.Order()) {
        if (!m_model.Alive(rowid))
            continue;
        // One row that may not be deleted rules out the step, before a box has been queued.
        if (!m_form.deletable(rowid))
            return false;
        // A row is kept for certain, deleted for certain, or undecided where another user changed
        // it, since the model cannot know whether the grid has read it again.
        if (m_model.OwnKeyOf(rowid) != m_searchRead[rowid] ||
            std::find(matching.begin(), matching.end(), rowid) == matching.end())
            ++kept;
        else if (m_changed.count(rowid))
            ++mayKeep;
        else
            deleted.push_back(rowid);
    }
    if (deleted.empty() && mayKeep == 0)
        return false;
    ExpectBox(QStringLiteral("Do yo wish to delete all the records displayed"), IDYES);
    ExpectBox(QStringLiteral("Are You Sure ?"), IDYES);
    // With 2 kept and none undecided the box must begin "2 of the ". With undecided rows the
    // number is open, so a box containing " of the " is allowed but not required.
    if (kept > 0 && mayKeep == 0)
        ExpectBox(QStringLiteral("%1 of the ").arg(kept), IDOK);
    else if (kept + mayKeep > 0)
        AllowBox(QStringLiteral(" of the "), IDOK);
    m_form.command(ID_DELETE_REC);
    CheckBoxes();
    // A row another user changed off the page may have gone or stayed: what is stored tells.
    const FileRows stored = m_model.ReadFile();
    // An undecided row that is missing from the file has been deleted, and joins the list so that
    // its quantity is given back as well. Rows the model already lacks are passed over.
    for (const auto &[rowid, state] : m_changed)
        if (m_model.Alive(rowid) && !stored.at(m_form.table).count(rowid) &&
            std::find(deleted.begin(), deleted.end(), rowid) == deleted.end())
            deleted.push_back(rowid);
    if (m_form.quantityField >= 0)
        m_model.GiveBack(deleted, m_form.productField, m_form.quantityField);
    for (const std::int64_t rowid : deleted)
        m_model.Stored()[m_form.table].erase(rowid);
    // After the block delete the whole table is shown again, without search or sort.
    m_model.SetSearch(QString());
    m_model.SetSort(QString());
    StandOnFirstReadAgain();
    return true;
}

bool Sequence::OtherUser(Step step, std::mt19937_64 &random) {
    const std::vector<std::int64_t> live = m_model.Live();
    const std::vector<std::int64_t> &order = m_model.Order();
    const auto at = std::find(order.begin(), order.end(), m_current.rowid);
    std::vector<std::int64_t> above, below;
    // Splits the records still there by their place in the order, leaving out the current one. If
    // the current record is not in the order, at is its end and the others count as above.
    for (auto i = order.begin(); i != order.end(); ++i)
        if (m_model.Alive(*i) && i != at)
            (i < at ? above : below).push_back(*i);
    const auto pick = [&random](const std::vector<std::int64_t> &from) {
        return from[random() % from.size()];
    };
    const QString table = QStringLiteral("\"%1\"").arg(m_form.table);
    const auto deleteOf = [&](std::int64_t rowid) {
        return QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(table).arg(rowid);
    };
    std::vector<std::int64_t> rowids;
    for (const auto &[rowid, fields] : m_model.Rows())
        rowids.push_back(rowid);
    QStringList statements;
    // The clerk's steps need some records left.
    const bool mayDelete = live.size() > 4;
    switch (step) {
    case Step::OtherDeletesAbove:
        if (!mayDelete || above.empty())
            return false;
        statements << deleteOf(pick(above));
        break;
    case Step::OtherDeletesBelow:
        if (!mayDelete || below.empty())
            return false;
        statements << deleteOf(pick(below));
        break;
    case Step::OtherDeletesCurrent:
        if (!mayDelete || !m_model.Exists(m_current))
            return false;
        statements << deleteOf(m_current.rowid);
        break;
    case Step::OtherDeletesFirst:
        if (!mayDelete)
            return false;
        statements << deleteOf(live.front());
        break;
    // A new row takes a rowid no row held before, so that no keyset the grid read holds it already: one
    // among the rows above the current record, one right after it, or one after the last. (Not below
    // rowid 0: the grid takes a negative rowid for no record at all.)
    case Step::OtherInsertsAbove:
    case Step::OtherInsertsBetween: {
        const auto free = [this](std::int64_t from, std::int64_t to) -> std::optional<std::int64_t> {
            // Finds the smallest unused rowid in the range, its upper end left out. With 1, 2, 5
            // and 6 used, between 2 and 5 gives 3, and above 5 gives 0.
            for (std::int64_t rowid = std::max<std::int64_t>(from, 0); rowid < to; ++rowid)
                if (!m_usedRowids.count(rowid))
                    return rowid;
            return std::nullopt;
        };
        const bool between = step == Step::OtherInsertsBetween;
        if (!m_model.Exists(m_current))
            return false;
        const std::optional<std::int64_t> next = m_model.Neighbour(m_current.rowid, +1);
        const std::optional<std::int64_t> rowid =
            between ? (next ? free(m_current.rowid + 1, *next) : std::nullopt) : free(0, m_current.rowid);
        // Under a sort the next record can have a smaller rowid than the current one; the range is
        // then empty and the step is refused.
        if (!rowid)
            return false;
        statements << m_form.insertRow(++m_inserted, *rowid);
        break;
    }
    case Step::OtherInsertsBelow:
        // One more than the largest rowid seen, those of deleted rows included.
        statements << m_form.insertRow(++m_inserted, *m_usedRowids.rbegin() + 1);
        break;
    case Step::OtherUpdatesCurrent:
        // In add mode the clerk's row is the new record, not m_current, so the text on screen
        // would say nothing about the changed row.
        if (!m_model.Exists(m_current) || m_mode == Mode::Add)
            return false;
        statements << QStringLiteral("UPDATE %1 SET \"%2\" = 'U%3' WHERE rowid = %4")
                          .arg(table, m_form.textColumn)
                          .arg(++m_typings)
                          .arg(m_current.rowid);
        // Typed over, or shown on the row: the clerk saw the old text.
        m_changed[m_current.rowid] =
            m_pending.count(m_form.textField) || m_grid->Layout().FieldOnScreen(m_form.textField)
                ? Shown::Old
                : Shown::Unknown;
        break;
    case Step::OtherChangesKey: {
        if (m_form.keyColumn.isEmpty())
            return false;
        // The current record is taken about half the time when it is there, and otherwise one
        // drawn from the live records.
        const std::int64_t rowid = m_model.Exists(m_current) && random() % 2 ? m_current.rowid : pick(live);
        statements << QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE rowid = %4")
                          .arg(table, m_form.keyColumn, m_form.changedKey(++m_inserted))
                          .arg(rowid);
        break;
    }
    case Step::OtherReusesLastRowid:
        // Where the own key is the rowid, the new record could not be told from the deleted one.
        // Both statements run in one transaction, so the table is not seen without the row.
        if (m_form.ownKeyIsRowid || !mayDelete)
            return false;
        statements << deleteOf(rowids.back()) << m_form.insertRow(++m_inserted, rowids.back());
        break;
    case Step::OtherHoldsReadLock:
        if (m_readLockNext)
            return false;
        // Nothing is executed now: Run takes the lock during the clerk's next step that can be
        // taken.
        m_readLockNext = true;
        return true;
    default:
        return false;
    }
    OtherUserExecutes(m_form.path, statements);
    // The model takes the file's new contents but keeps its order, since the grid has not read its
    // rows again; deleted rows stay in that order and count as gone.
    m_model.TakeStored();
    return true;
}

// Running sequences.

namespace {

// How often each step is drawn: moves and typing most, the other user's statements often enough that
// most sequences meet several.
int Weight(Step step) {
    switch (step) {
    case Step::Down:
    case Step::Up:
    case Step::EditRec:
    case Step::TypeText:
        return 6;
    case Step::PageDown:
    case Step::PageUp:
    case Step::Click:
    case Step::CancelYes:
    case Step::OtherDeletesAbove:
    case Step::OtherDeletesBelow:
    case Step::OtherDeletesCurrent:
    case Step::OtherUpdatesCurrent:
        return 3;
    case Step::Search:
    case Step::Sort:
    case Step::BlockDelete:
    case Step::CloseForm:
    case Step::OtherHoldsReadLock:
        return 1;
    default:
        return 2;
    }
}

Step Draw(std::mt19937_64 &random) {
    // Holds each step as often as its weight, so a plain pick follows the weights: Down has six
    // entries, Search one. The list is built once, in the order of Step; a change to the steps or
    // their weights makes a seed give another sequence.
    static const std::vector<Step> steps = [] {
        std::vector<Step> all;
        for (int s = 0; s < kStepCount; ++s)
            for (int w = 0; w < Weight(Step(s)); ++w)
                all.push_back(Step(s));
        return all;
    }();
    return steps[random() % steps.size()];
}

} // namespace

void RunRandom(Sequence &sequence, std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    // Counted before Start, so a failure while opening ends the run at once.
    const int before = FailedParts();
    sequence.Start();
    // A step counts once it has been taken. The limit on tries ends the run if hardly a step
    // applies: 40 steps allow 2000 draws. The first failure stops it, since the model may no
    // longer stand where the form does.
    for (int taken = 0, tries = 0; taken < count && FailedParts() == before && tries < 50 * count; ++tries)
        if (sequence.Run(Draw(random), random))
            ++taken;
}

void RunFixed(Sequence &sequence, std::initializer_list<Step> steps) {
    const int before = FailedParts();
    // The seed is constant, so the steps that draw numbers draw the same ones in each run.
    std::mt19937_64 random(1);
    sequence.Start();
    for (const Step step : steps) {
        if (FailedParts() > before)
            return;
        // In a given list a step that cannot be taken is a failure, unlike in RunRandom, which
        // draws another.
        EXPECT_TRUE(sequence.Run(step, random))
            << Name(step) << " could not be taken after " << sequence.Log().toStdString();
    }
}

std::vector<std::uint64_t> SeedsToRun(const char *variable, std::uint64_t first, int count) {
    // A slice comes first, then a single seed for a replay, then the caller's own seeds. "5:3"
    // gives 5, 6 and 7; without a number after the colon the count is 0 and nothing runs.
    const QByteArray slice = qgetenv("ZARVO_SEQUENCE_SEEDS");
    if (!slice.isEmpty()) {
        first = slice.split(':').value(0).toULongLong();
        count = slice.split(':').value(1).toInt();
    } else if (!qgetenv(variable).isEmpty()) {
        first = TestSeed(variable, first);
        count = 1;
    }
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(first + std::uint64_t(i));
    return seeds;
}

int StepsToRun(int fallback) {
    // A value that is set but is no number gives 0 steps, not the fallback.
    const QByteArray steps = qgetenv("ZARVO_SEQUENCE_STEPS");
    return steps.isEmpty() ? fallback : steps.toInt();
}

bool SweepRequested() {
    return qgetenv("ZARVO_SEQUENCE_SWEEP").toInt() > 0;
}

bool Sweep(const char *seedVariable, const QString &filter, const QString &form) {
    const int seeds = qgetenv("ZARVO_SEQUENCE_SWEEP").toInt();
    // With no sweep asked for there is nothing to fail.
    if (seeds <= 0)
        return true;
    const int jobs = std::max(
        1, qEnvironmentVariableIsSet("ZARVO_SEQUENCE_JOBS") ? qgetenv("ZARVO_SEQUENCE_JOBS").toInt() : 4);
    const int steps = StepsToRun(120);
    const std::uint64_t first = TestSeed("ZARVO_SEQUENCE_FIRST", 1);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::unique_ptr<QProcess>> children;
    // Rounded up so that the slices cover the seeds: 10 seeds in 4 jobs give slices of 3, 3, 3 and
    // 1. There may be fewer children than jobs, as 5 seeds in 4 jobs give 2, 2 and 1.
    const int each = (seeds + jobs - 1) / jobs;
    for (int start = 0; start < seeds; start += each) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Left in place, it would make a child that reaches SweepOrSkip start a sweep of its own.
        environment.remove(QStringLiteral("ZARVO_SEQUENCE_SWEEP"));
        environment.remove(QLatin1String(seedVariable));
        environment.insert(
            QStringLiteral("ZARVO_SEQUENCE_SEEDS"),
            QStringLiteral("%1:%2").arg(first + std::uint64_t(start)).arg(std::min(each, seeds - start)));
        environment.insert(QStringLiteral("ZARVO_SEQUENCE_STEPS"), QString::number(steps));
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same program, so the filter has to select tests that take their seeds
        // from SeedsToRun.
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        children.push_back(std::move(child));
    }
    int failed = 0;
    for (const auto &child : children) {
        // The children run side by side from the loop above; they are waited for one after
        // another, without a time limit.
        child->waitForFinished(-1);
        // ReportSeed writes this phrase once for a failing seed and on one line, so counting the
        // lines counts the seeds; the two texts must change together.
        for (const QByteArray &line : child->readAll().split('\n'))
            if (line.contains("replay with ")) {
                std::cout << line.trimmed().toStdString() << '\n';
                ++failed;
            }
    }
    std::cout << form.toStdString() << " sweep: " << seeds << " seeds of " << steps << " steps in " << jobs
              << " processes, " << failed << " failed, " << timer.elapsed() / 1000.0 << " s" << std::endl;
    return failed == 0;
}

static void ReportSeed(const char *variable, std::uint64_t seed, int failuresBefore,
                       const Sequence &sequence) {
    // A sequence that failed gets one more failure with its seed, the first fault and the steps on
    // a single line, from which the run can be repeated.
    if (FailedParts() == failuresBefore)
        return;
    ADD_FAILURE() << "replay with " << variable << "=" << seed << ": "
                  << FirstFailureSince(failuresBefore).toStdString()
                  << " | steps: " << sequence.Log().toStdString();
}

void RunSeeds(const char *variable, const std::function<Form()> &freshForm) {
    // Without environment settings three consecutive seeds run, with 40 steps each.
    for (const std::uint64_t seed : SeedsToRun(variable, 20261218, 3)) {
        // freshForm is called for each seed, so one seed replayed alone starts as it did among the
        // others, provided that freshForm gives the same rows each time.
        Sequence sequence(freshForm());
        const int before = FailedParts();
        RunRandom(sequence, seed, StepsToRun(40));
        // Closed before the report, so that a failure found while closing is told with its seed.
        sequence.Close();
        ReportSeed(variable, seed, before, sequence);
    }
}

void RunCases(std::initializer_list<FixedCase> cases,
              const std::function<Form(const FixedCase &)> &freshForm) {
    for (const FixedCase &c : cases) {
        // Puts the case's text into the failures of its steps, which would otherwise not say which
        // case they belong to.
        SCOPED_TRACE(c.what);
        Sequence sequence(freshForm(c));
        RunFixed(sequence, c.steps);
        sequence.Close();
    }
}

void SweepOrSkip(const char *variable, const QString &filter, const QString &form) {
    // GTEST_SKIP returns from this function, so no child is started; code a caller has after the
    // call would still run.
    if (!SweepRequested())
        GTEST_SKIP() << "set ZARVO_SEQUENCE_SWEEP to the number of seeds";
    EXPECT_TRUE(Sweep(variable, filter, form));
}

} // namespace record_sequence
