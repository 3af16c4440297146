// A clerk's steps on one table form, with another user's deletes and inserts (a program of its own)
// between any two of them, each checked against a model: every write went onto the record the clerk was
// on when typing, or nothing was written and "The record has been deleted by another user." was shown;
// nothing else changed; the marked row and the title name the current record. A random sequence draws
// its steps from a seed; a fixed one replays a sequence seen going wrong.
#pragma once

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinTypes.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/GridMessages.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace record_sequence {

inline constexpr char kGone[] = "The record has been deleted by another user.";

// What sets one form apart for the sequence.
struct Form {
    std::function<CRecordGrid *()> open; // the form opened afresh, its grid on the first record
    std::function<void(UINT)> command;   // a command button of the open form
    std::function<bool()> close;         // the form's window closed, as the user closes it; false: it stays
    CDaoDatabase *database = nullptr;    // the test's own connection, for reading what is stored
    QString path;                        // the file, for the other user's program
    QString table;
    QString ownKey;     // an SQL expression of the table's own key
    int typedField = 0; // the grid field the clerk types into
    // The other user's new row, each call another.
    std::function<QString()> insertRow;
    // Whether the clerk may delete the record of that key with no question but "Are You Sure ?".
    std::function<bool(const QString &key)> deletable;
    // The box the form shows before the grid's own when the clerk deletes, and its answer; none when empty.
    QString deleteNotice;
};

enum class Step {
    Down,
    Up,
    PageDown,
    PageUp,
    PageDownToLast,
    Right,
    Left,
    RightToLastField,
    Click,
    ClickBelow,
    EditRec,
    Type,
    CancelEdits,
    CloseForm,
    Delete,
    OtherDeletesAbove,
    OtherDeletesBelow,
    OtherDeletesCurrent,
    OtherReusesLastRowid,
    OtherInserts,
};

inline const char *Name(Step step) {
    static const char *const names[] = {"Down",
                                        "Up",
                                        "PageDown",
                                        "PageUp",
                                        "PageDownToLast",
                                        "Right",
                                        "Left",
                                        "RightToLastField",
                                        "Click",
                                        "ClickBelow",
                                        "EditRec",
                                        "Type",
                                        "CancelEdits",
                                        "CloseForm",
                                        "Delete",
                                        "OtherDeletesAbove",
                                        "OtherDeletesBelow",
                                        "OtherDeletesCurrent",
                                        "OtherReusesLastRowid",
                                        "OtherInserts"};
    return names[int(step)];
}

class Sequence {
public:
    explicit Sequence(Form form) : m_form(std::move(form)) {}

    void Start() {
        m_grid = m_form.open();
        ASSERT_NE(m_grid, nullptr);
        m_editing = false;
        m_typed.reset();
        Read(m_stored);
        m_current = KeyOfRowid(m_grid->CurrentBookmark());
        m_currentRowid = m_grid->CurrentBookmark();
        m_seen = m_grid->Recordset()->Rowids();
    }

    // Runs the step if it can be taken now; false when it cannot (it is then not a step of the sequence).
    bool Run(Step step, std::mt19937_64 &random) {
        m_log << Name(step);
        if (Take(step, random))
            return true;
        m_log.removeLast();
        return false;
    }

    bool Take(Step step, std::mt19937_64 &random) {
        switch (step) {
        case Step::Down:
        case Step::Up:
            return MoveByOne(step == Step::Down ? +1 : -1);
        case Step::PageDown:
        case Step::PageUp:
            return PageMove(step == Step::PageDown ? VK_NEXT : VK_PRIOR);
        case Step::PageDownToLast:
            if (!PageMove(VK_NEXT))
                return false;
            while (CurrentExists() && Neighbour(+1) >= 0 && PageMove(VK_NEXT))
                ;
            return true;
        case Step::Right:
        case Step::Left:
            return Sideways(step == Step::Right ? VK_RIGHT : VK_LEFT, random, false);
        case Step::RightToLastField:
            return Sideways(VK_RIGHT, random, true);
        case Step::Click:
            return Click(int(random() % unsigned(m_grid->Cursor().Rows())));
        case Step::ClickBelow:
            return Click(CurrentRow() + 1);
        case Step::EditRec:
            return EditRec();
        case Step::Type:
            return Type();
        case Step::CancelEdits:
            return CancelEdits();
        case Step::CloseForm:
            return CloseForm();
        case Step::Delete:
            return Delete();
        default:
            return OtherUser(step, random);
        }
    }

    // Every check of the model after a step.
    void Check() {
        SCOPED_TRACE(m_log.join(QLatin1Char(' ')).toStdString());
        std::map<std::int64_t, std::vector<std::string>> stored;
        Read(stored);
        EXPECT_EQ(stored, m_stored) << "only the record typed into changed";
        m_stored = stored;
        ScriptedUiHost::Instance().CheckAllAnswersUsed();
        if (m_grid) {
            const std::vector<std::int64_t> keyset = m_grid->Recordset()->Rowids();
            if (std::find(keyset.begin(), keyset.end(), m_currentRowid) != keyset.end())
                m_seen = keyset;
        }
        if (!m_grid || !CurrentExists())
            return;
        EXPECT_EQ(m_grid->CurrentBookmark(), m_currentRowid) << "the grid is on " << m_current.toStdString();
        EXPECT_EQ(m_grid->MarkedRow(), CurrentRow()) << "the arrow marks the current row";
        if (m_grid->Layout().FirstField() == 0) {
            EXPECT_EQ(m_grid->Cell(m_grid->MarkedRow(), 0).text.toStdString(),
                      m_stored.at(m_currentRowid).at(kFirstField))
                << "the marked row shows " << m_current.toStdString();
        }
        const QString title = m_grid->TitleText();
        const int number = title.mid(title.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
        const std::vector<std::int64_t> keyset = m_grid->Recordset()->Rowids();
        ASSERT_GE(number, 1) << title.toStdString();
        ASSERT_LE(number, int(keyset.size())) << title.toStdString();
        EXPECT_EQ(keyset[size_t(number - 1)], m_currentRowid)
            << "the title " << title.toStdString() << " names " << m_current.toStdString();
        EXPECT_EQ(title.contains(QLatin1String(" - edit - ")), m_editing) << title.toStdString();
    }

    QString Log() const { return m_log.join(QLatin1Char(' ')); }

    // The form closed, what was typed saved as it closes. A save that found the record gone may keep
    // the form open, as it keeps a move from going on; closed again, it goes.
    void Close() {
        const size_t before = Host().Boxes().size();
        const bool gone = m_typed && !CurrentExists();
        QueueGoneAnswerIfGone();
        const bool closed = m_form.close();
        EXPECT_TRUE(closed || gone) << "only a save that found the record gone keeps the form open";
        ExpectSaveOutcome();
        if (gone)
            ExpectBoxes(before, {kGone});
        else
            ExpectBoxes(before, {});
        if (!closed) {
            EXPECT_TRUE(m_form.close()) << "closed again, with nothing pending";
        }
        m_grid = nullptr;
        Check();
    }

private:
    // The first field shown, after the rowid and the own key this model reads in front of the fields.
    static constexpr int kFirstField = 2;

    ScriptedUiHost &Host() { return ScriptedUiHost::Instance(); }

    void Read(std::map<std::int64_t, std::vector<std::string>> &rows) {
        rows.clear();
        CDaoRecordset set(m_form.database);
        set.Open(dbOpenDynaset, QStringLiteral("SELECT rowid AS RowKey, %1 AS OwnKey, * FROM %2")
                                    .arg(m_form.ownKey, m_form.table));
        for (; !set.IsEOF(); set.MoveNext()) {
            std::vector<std::string> fields;
            for (int i = 0; i < set.GetFieldCount(); ++i)
                fields.push_back(set.GetFieldValue(i).ToString().toStdString());
            rows[set.GetFieldValue(0).ToString().toLongLong()] = fields;
        }
    }
    QString KeyOfRowid(std::int64_t rowid) const {
        const auto found = m_stored.find(rowid);
        return found == m_stored.end() ? QString() : QString::fromStdString(found->second.at(1));
    }
    bool CurrentExists() const { return !m_current.isEmpty() && KeyOfRowid(m_currentRowid) == m_current; }
    bool Alive(std::int64_t rowid) const { return m_stored.count(rowid) > 0; }
    int CurrentRow() const {
        int row = 0, col = 0;
        m_grid->GetCurrentCell(&row, &col);
        return row;
    }
    // The record the grid is on now becomes the model's current one: after a move whose landing the
    // model does not work out itself, or once the grid has left a record that went.
    // A row read before another user deleted its record may still show it: the arrow may stand on it.
    void FollowGrid(bool mustExist) {
        m_currentRowid = m_grid->CurrentBookmark();
        m_current = KeyOfRowid(m_currentRowid);
        if (mustExist) {
            EXPECT_FALSE(m_current.isEmpty()) << "the grid stands on a record that is there";
        }
    }
    // The neighbour in the grid's order, passing over rows gone; -1 for none. The order is the keyset the
    // grid's recordset holds: rows inserted since it was taken are not in it, and a row it passed over
    // gone left it, whatever another user put in that rowid afterwards.
    std::int64_t Neighbour(int direction) const {
        const std::vector<std::int64_t> keyset = m_grid->Recordset()->Rowids();
        const auto in = [&keyset](std::int64_t rowid) {
            return std::find(keyset.begin(), keyset.end(), rowid) != keyset.end();
        };
        // A current record the grid passed over gone stands between its neighbours as last seen.
        const std::vector<std::int64_t> &order = in(m_currentRowid) ? keyset : m_seen;
        const auto at = std::find(order.begin(), order.end(), m_currentRowid);
        if (at == order.end())
            return -1;
        for (long i = long(at - order.begin()) + direction; i >= 0 && i < long(order.size()); i += direction)
            if (Alive(order[size_t(i)]) && in(order[size_t(i)]))
                return order[size_t(i)];
        return -1;
    }
    void ExpectBoxes(size_t before, std::initializer_list<const char *> starts) {
        const auto &boxes = Host().Boxes();
        ASSERT_EQ(boxes.size(), before + starts.size()) << Log().toStdString();
        size_t i = before;
        for (const char *start : starts)
            EXPECT_TRUE(boxes[i++].text.startsWith(QLatin1String(start)))
                << boxes[i - 1].text.toStdString() << " | " << Log().toStdString();
    }
    // A save the step makes of what was typed: onto the current record when it is there, else nothing
    // and the deleted message, which the box queued for it answers.
    bool ExpectSaveOutcome() {
        if (!m_typed)
            return true;
        const QString typed = *m_typed;
        m_typed.reset();
        if (!CurrentExists()) {
            m_editing = false;
            return false;
        }
        m_stored[m_currentRowid].at(size_t(kFirstField + m_form.typedField)) = typed.toStdString();
        return true;
    }
    void QueueGoneAnswerIfGone() {
        if (m_typed && !CurrentExists())
            Host().AnswerBox(IDOK);
    }
    // A step that saves what was typed before it leaves the record; true when the save found the record
    // gone and the grid left it for one that is there.
    bool SavingStep(const std::function<void()> &action) {
        const size_t before = Host().Boxes().size();
        const bool gone = m_typed && !CurrentExists();
        QueueGoneAnswerIfGone();
        action();
        ExpectSaveOutcome();
        if (!gone) {
            ExpectBoxes(before, {});
            return false;
        }
        ExpectBoxes(before, {kGone});
        FollowGrid(true);
        return true;
    }

    bool MoveByOne(int direction) {
        const std::int64_t next = Neighbour(direction);
        if (next < 0)
            return false;
        if (SavingStep([&] { m_grid->OnCellKey(direction > 0 ? VK_DOWN : VK_UP); }))
            return true;
        m_currentRowid = next;
        m_current = KeyOfRowid(next);
        return true;
    }

    bool PageMove(UINT key) {
        if (Neighbour(key == VK_NEXT ? +1 : -1) < 0)
            return false;
        if (!SavingStep([&] { m_grid->OnCellKey(key); }))
            FollowGrid(false);
        return true;
    }

    bool Sideways(UINT key, std::mt19937_64 &random, bool toTheEnd) {
        int row = 0, col = 0;
        m_grid->GetCurrentCell(&row, &col);
        const int field = m_grid->Layout().FirstField() + col;
        const int room = key == VK_RIGHT ? m_grid->Layout().FieldCount() - 1 - field : field;
        if (room <= 0)
            return false;
        const int presses = toTheEnd ? room : 1 + int(random() % unsigned(room));
        for (int i = 0; i < presses; ++i)
            m_grid->OnCellKey(key);
        return true;
    }

    bool Click(int row) {
        // The model tells the record a row showed by its first field.
        if (row >= m_grid->Cursor().Rows() || m_grid->Layout().FirstField() != 0)
            return false;
        int current = 0, col = 0;
        m_grid->GetCurrentCell(&current, &col);
        if (row == current || m_grid->Cell(row, 0).text.isEmpty())
            return false;
        // What the clicked row shows of the record's first field, when that is the first column.
        const QString clicked = m_grid->Layout().FirstField() == 0 ? m_grid->Cell(row, 0).text : QString();
        if (SavingStep([&] { m_grid->OnCellClicked(row, 0); }))
            return true;
        FollowGrid(false);
        // A row another user put a new record under in the rowid of one deleted still shows the
        // deleted one: that is what was clicked.
        if (!m_current.isEmpty() && m_stored.at(m_currentRowid).at(kFirstField) != clicked.toStdString())
            m_current.clear();
        return true;
    }

    bool EditRec() {
        if (m_editing)
            return false;
        const size_t before = Host().Boxes().size();
        const bool gone = !CurrentExists();
        if (gone)
            Host().AnswerBox(IDOK);
        m_form.command(ID_EDIT_REC);
        if (gone) {
            ExpectBoxes(before, {kGone});
            FollowGrid(true);
            return true;
        }
        ExpectBoxes(before, {});
        m_editing = true;
        return true;
    }

    bool Type() {
        if (!m_editing)
            return false;
        const QString text = QStringLiteral("T%1").arg(++m_typings);
        m_grid->SetFieldTextAndCommit(text, m_form.typedField);
        m_typed = text;
        return true;
    }

    bool CancelEdits() {
        if (!m_editing)
            return false;
        const size_t before = Host().Boxes().size();
        const bool typed = m_typed.has_value();
        const bool gone = typed && !CurrentExists();
        // The number the question names, as the grid's recordset knows the records while it is asked.
        long asked = -1;
        if (typed)
            Host().AnswerBox(IDYES, [&] { // "Save Edited Rec.No: n ?"
                const std::vector<std::int64_t> keyset = m_grid->Recordset()->Rowids();
                asked = long(std::find(keyset.begin(), keyset.end(), m_currentRowid) - keyset.begin()) + 1;
            });
        QueueGoneAnswerIfGone();
        m_form.command(ID_CANCEL_EDITS);
        ExpectSaveOutcome();
        m_editing = false;
        if (!typed) {
            ExpectBoxes(before, {});
        } else if (gone) {
            ExpectBoxes(before, {"Save Edited Rec.No: ", kGone});
            FollowGrid(true);
        } else {
            ExpectBoxes(before, {"Save Edited Rec.No: "});
            EXPECT_EQ(Host().Boxes()[before].text.toStdString(),
                      QStringLiteral("Save Edited Rec.No: %1 ?").arg(asked).toStdString())
                << "the question names the record typed into";
        }
        return true;
    }

    bool CloseForm() {
        Close();
        Start();
        return true;
    }

    bool Delete() {
        if (m_editing)
            return false;
        const bool gone = !CurrentExists();
        if (!gone && !m_form.deletable(m_current))
            return false;
        const size_t before = Host().Boxes().size();
        const QByteArray notice = gone ? QByteArray() : m_form.deleteNotice.toUtf8();
        if (!notice.isEmpty())
            Host().AnswerBox(IDOK);
        Host().AnswerBox(gone ? IDOK : IDYES); // the deleted message, or "Are You Sure ?"
        m_form.command(ID_DELETE_REC);
        const char *grids = gone ? kGone : "Are You Sure ?";
        if (notice.isEmpty())
            ExpectBoxes(before, {grids});
        else
            ExpectBoxes(before, {notice.constData(), grids});
        if (gone) {
            FollowGrid(true);
            return true;
        }
        m_stored.erase(m_currentRowid);
        FollowGrid(true);
        return true;
    }

    bool OtherUser(Step step, std::mt19937_64 &random) {
        const std::vector<std::int64_t> keyset = m_grid->Recordset()->Rowids();
        const auto at = std::find(keyset.begin(), keyset.end(), m_currentRowid);
        std::vector<std::int64_t> above, below;
        for (auto i = keyset.begin(); i != keyset.end(); ++i)
            if (Alive(*i) && i != at)
                (i < at ? above : below).push_back(*i);
        std::vector<std::int64_t> choices;
        if (step == Step::OtherDeletesAbove)
            choices = above;
        else if (step == Step::OtherDeletesBelow)
            choices = below;
        else if (step == Step::OtherDeletesCurrent && CurrentExists())
            choices = {m_currentRowid};
        QStringList statements;
        if (step == Step::OtherReusesLastRowid) {
            const std::int64_t last = m_stored.rbegin()->first;
            statements << QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(m_form.table).arg(last)
                       << m_form.insertRow();
        } else if (step == Step::OtherInserts) {
            statements << m_form.insertRow();
        } else {
            // The clerk's own sample records stay: the test's other steps need some to remain.
            if (choices.empty() || m_stored.size() < 6)
                return false;
            const std::int64_t rowid = choices[random() % choices.size()];
            statements << QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(m_form.table).arg(rowid);
        }
        OtherUserExecutes(m_form.path, statements);
        // What the other user did is the model's from now on.
        Read(m_stored);
        return true;
    }

    Form m_form;
    CRecordGrid *m_grid = nullptr;
    std::map<std::int64_t, std::vector<std::string>> m_stored;
    QString m_current;
    std::int64_t m_currentRowid = -1;
    // The grid's keyset as the last step left it.
    std::vector<std::int64_t> m_seen;
    bool m_editing = false;
    std::optional<QString> m_typed;
    int m_typings = 0;
    QStringList m_log;
};

// Steps drawn from the seed until count were taken, each checked.
inline void RunRandom(Sequence &sequence, std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    sequence.Start();
    for (int taken = 0; taken < count && !::testing::Test::HasFailure();) {
        const Step step = Step(random() % (int(Step::OtherInserts) + 1));
        if (!sequence.Run(step, random))
            continue;
        ++taken;
        sequence.Check();
    }
}

// The steps given, each taken (a step that cannot be taken fails) and checked.
// A sequence stops at its first failure; the test's other sequences still run.
inline void RunFixed(Sequence &sequence, std::initializer_list<Step> steps) {
    const ::testing::TestResult &result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int partsBefore = result.total_part_count();
    std::mt19937_64 random(1);
    sequence.Start();
    for (const Step step : steps) {
        ASSERT_TRUE(sequence.Run(step, random)) << sequence.Log().toStdString();
        sequence.Check();
        if (result.total_part_count() > partsBefore)
            return;
    }
}

} // namespace record_sequence
