// A clerk's steps on one table form, with another user's statements (a program of its own) between any
// two of them. Before each step the model (SequenceModel) works out what it should do: the record the
// marker and the focused cell land on, the number in the title, every box shown, and what the file holds
// afterwards; the step fails where the program differs. What the grid shows is read as the user reads
// it, from its cells, title and marker; where a move lands is never asked of the grid, its recordset or
// its keyset. A random sequence draws its steps from a seed; a fixed one replays a sequence seen going
// wrong.
#pragma once

#include "SequenceModel.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/WinTypes.h"

#include <QString>
#include <QStringList>

class QDialog;

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

class CRecordGrid;

namespace record_sequence {

inline constexpr char kGone[] = "The record has been deleted by another user.";
inline constexpr char kChanged[] = "Another user changed this record";
inline constexpr char kLiveKey[] = "Attempting to change a Live Key Index !!";

// What sets one form apart for the sequence.
struct Form {
    std::function<CRecordGrid *()> open; // the form opened afresh, its grid on the first record
    std::function<void(UINT)> command;   // a command button of the open form
    std::function<void(UINT)> navigate;  // an arrow of the record bar
    std::function<bool()> close;         // the form's window closed, as the user closes it; false: it stays
    CDaoDatabase *database = nullptr;    // the test's own connection, for reading what is stored
    QString path;                        // the file, for the other user's program
    QString table;
    QString ownKey;                           // an SQL expression of the table's own key
    bool ownKeyIsRowid = false;               // then a reused rowid is the same record, and no key is changed
    QString keyColumn;                        // the own key's column another user changes; empty for none
    std::function<QString(int n)> changedKey; // the SQL literal another user sets it to
    std::vector<int> plainFields;             // grid fields whose cells show the stored text as it is
    int textField = 0;                        // a text field the clerk types into
    QString textColumn;                       // its name, for another user's update
    // A linked field whose save carries into Products: the form's key field and Products' fields.
    int linkedField = -1;
    int linkedKeyField = -1;
    int productsKeyField = -1;
    int productsLinkedField = -1;
    // Whether the record has rows the linked field's change goes into: then the warning asks first.
    std::function<bool(std::int64_t rowid)> linkedRows;
    // An order line's Quantity and product, booked in Products' stock.
    int quantityField = -1;
    int productField = -1;
    // Another user's new row at rowid (n numbers them).
    std::function<QString(int n, std::int64_t rowid)> insertRow;
    // Whether the clerk may delete the record with no question but the warning and "Are You Sure ?".
    std::function<bool(std::int64_t rowid)> deletable;
    // What the clerk types into a new record before saving it; empty: the form takes no Add Rec. here.
    std::vector<std::pair<int, std::function<QString(int n)>>> newRecord;
    // Search Options: the text typed into the first box, and the SQL condition it selects by (its rows
    // come in rowid order, as the table's).
    QString searchText;
    QString searchCondition;
    bool blockDelete = false; // a search's rows can be deleted at once
    // Sort Options: the box ticked, and the SQL order it gives.
    int sortColumn = -1;
    QString sortOrder;
};

enum class Step {
    Down,
    Up,
    PageDown,
    PageUp,
    PageDownToLast,
    BarFirst,
    BarPrev,
    BarNext,
    BarLast,
    Thumb,
    Click,
    ClickBelow,
    Right,
    Left,
    RightToLastField,
    AddRec,
    EditRec,
    TypeText,
    TypeLinked,
    TypeQuantity,
    CancelYes,
    CancelNo,
    CancelCancel,
    CloseForm,
    DeleteYes,
    DeleteNo,
    Search,
    Sort,
    BlockDelete,
    OtherDeletesAbove,
    OtherDeletesBelow,
    OtherDeletesCurrent,
    OtherDeletesFirst,
    OtherInsertsAbove,
    OtherInsertsBetween,
    OtherInsertsBelow,
    OtherUpdatesCurrent,
    OtherChangesKey,
    OtherReusesLastRowid,
    OtherHoldsReadLock,
};
inline constexpr int kStepCount = int(Step::OtherHoldsReadLock) + 1;

const char *Name(Step step);

class Sequence {
public:
    explicit Sequence(Form form);
    ~Sequence();
    Sequence(const Sequence &) = delete;
    Sequence &operator=(const Sequence &) = delete;

    // Opens the form; the model reads the file and the grid's order.
    void Start();
    // Takes the step if it can be taken now and checks it; false when it cannot (then it is no step).
    bool Run(Step step, std::mt19937_64 &random);
    // The form closed at the end, what was typed saved as it closes; every table checked.
    void Close();
    QString Log() const { return m_log.join(QLatin1Char(' ')); }

private:
    enum class Mode { Browse, Edit, Add };
    // What the clerk's row showed of a record another user changed since.
    enum class Shown { Old, Unknown };
    enum class Save { Nothing, Written, Gone, Refused };

    bool Take(Step step, std::mt19937_64 &random);
    void Check();
    void CheckFile(bool everyTable);
    void CheckTitle();
    void CheckMarkedRow();
    void CheckPageOrder();
    void LookAtScreen();

    // Boxes: each step queues the answers and the texts it expects, then checks what was shown.
    void ExpectBox(const QString &start, int answer);
    void AllowBox(const QString &contains, int answer);
    // True when the allowed box was shown.
    bool CheckBoxes();
    void ResetBoxes();

    // The save the pending edit makes when the step leaves the record; queues its box.
    Save PlanSave();
    Save SaveOutcome(Save planned, bool allowedShown);
    void ApplySave(Save outcome);
    void WritePending();
    void AdoptAddedRecord();
    void LeaveGone();
    void MayHaveLeftGone();

    bool Move(const std::function<std::optional<std::int64_t>()> &target,
              const std::function<void()> &action);
    bool Thumb(std::mt19937_64 &random);
    bool Click(int row);
    bool Sideways(UINT key, std::mt19937_64 &random, bool toTheEnd);
    bool AddRec();
    bool EditRec();
    bool Type(int field, const QString &text);
    bool TypeLinked();
    bool CancelEdits(int answer);
    bool CloseForm();
    bool Delete(int answer);
    bool Search();
    bool Sort();
    void RunOptionsDialog(UINT command, const std::function<void(QDialog &)> &fill,
                          const QString &answeredYes = QString());
    void StandOnFirstReadAgain();
    bool BlockDelete();
    bool OtherUser(Step step, std::mt19937_64 &random);

    int CurrentLiveIndex() const;
    int Rows() const;
    std::optional<RecordKey> IdentifyRow(int row) const;
    QString ShownText(int row, int field) const;
    void Remember();

    Form m_form;
    SequenceModel m_model;
    CRecordGrid *m_grid = nullptr;
    Mode m_mode = Mode::Browse;
    RecordKey m_current;
    std::map<int, QString> m_pending;
    // Records another user changed while their rows showed them as they were.
    std::map<std::int64_t, Shown> m_changed;
    // The own keys the search read, for the block delete.
    std::map<std::int64_t, QString> m_searchRead;
    // Every version of each record seen stored, to tell which record a row shows.
    std::map<std::int64_t, std::vector<std::pair<QString, Fields>>> m_versions;
    std::vector<QString> m_expected;
    QStringList m_lastBoxes;
    QString m_allowed;
    bool m_readLockNext = false;
    std::set<std::int64_t> m_usedRowids;
    int m_typings = 0;
    int m_inserted = 0;
    QStringList m_log;
};

// Steps drawn from the seed until count were taken, each checked; the form closed at the end.
void RunRandom(Sequence &sequence, std::uint64_t seed, int count);
// The steps given, each taken (a step that cannot be taken fails) and checked.
void RunFixed(Sequence &sequence, std::initializer_list<Step> steps);

// The seeds a random test runs: the slice ZARVO_SEQUENCE_SEEDS names ("first:count", a sweep's child),
// else the one the variable names (a replay), else count from first.
std::vector<std::uint64_t> SeedsToRun(const char *variable, std::uint64_t first, int count);
// Steps a random sequence takes: ZARVO_SEQUENCE_STEPS, else the default given.
int StepsToRun(int fallback);

// A form's random sequences, each seed over the fresh file freshForm makes; a seed that failed is
// named with the variable that replays it.
void RunSeeds(const char *variable, const std::function<Form()> &freshForm);

// A form's fixed sequences, each over the fresh file freshForm makes for it.
struct FixedCase {
    const char *what;
    std::initializer_list<Step> steps;
    bool withOwnRows = true; // false: the sample's rows alone
};
void RunCases(std::initializer_list<FixedCase> cases,
              const std::function<Form(const FixedCase &)> &freshForm);

// The sweep: with ZARVO_SEQUENCE_SWEEP=N, this test's own program run as child processes over N seeds
// of the filter's test (ZARVO_SEQUENCE_JOBS at a time, 4 unless set), each failure printed with its
// seed, then a summary line; false when a seed failed. Without the variable the test is skipped.
void SweepOrSkip(const char *variable, const QString &filter, const QString &form);
bool Sweep(const char *variable, const QString &filter, const QString &form);
bool SweepRequested();

} // namespace record_sequence
