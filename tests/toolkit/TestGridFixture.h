// What the grid tests share: a small database built through the project's layer in a temporary folder,
// a recording owner that keeps every grid message in order and answers as a test tells it, and the
// pinned day-first locale.
#pragma once

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/os/FixedLocaleService.h"
#include "platform/ui/CMessageTarget.h"
#include "toolkit/RecordGridCore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

struct GridTestField {
    QString name = {};
    short type = 0;
    long size = 0;
    bool required = false;
    QString validationRule = {};
    QString defaultValue = {};
    long attributes = 0;
};

class GridTestDatabase {
public:
    GridTestDatabase();
    ~GridTestDatabase();

    // The first field is the primary key.
    void CreateTable(const QString &table, std::initializer_list<GridTestField> fields);
    void Execute(const QString &sql);
    // Rows 1 to count of a table (ID Long, Name Text): "Name 1" ...
    void CreateNumberedTable(const QString &table, int count);
    std::unique_ptr<CDaoRecordset> Open(const QString &sql);
    QStringList Column(const QString &sql, int field = 0);
    // The file, for another user's connection.
    QString Path() const;

    CDaoDatabase m_db;

private:
    QTemporaryDir m_dir;
};

struct GridMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Receives the grid messages as a view would. Every message is recorded; Answer gives the result.
class RecordingOwner : public QWidget, public CMessageTarget {
public:
    RecordingOwner();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The messages since the last Clear, written as "RECORDCHANGED 0", "KEYCHANGE 2:20",
    // "EDITNOTIFY CANCEL", "STATECHANGED", "HASPENDING", "BEFOREUPDATE", "DBLCLK 3".
    QStringList Names() const;
    void Clear() { m_messages.clear(); }
    const std::vector<GridMessage> &Messages() const { return m_messages; }

    std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)> Answer;

private:
    std::vector<GridMessage> m_messages;
};

// A grid over a recordset with the settings block it needs; the tests read and drive grid directly.
struct GridUnderTest {
    GridUnderTest(RecordingOwner &owner, CDaoRecordset &set, int rows, int parentRight = 2000,
                  bool browseOnly = false, int hidden = 0, bool hintLine = false);
    int settings[GridSettings::kSize] = {};
    std::unique_ptr<RecordGridCore> grid;
};

// Day-first dates and a "$" currency for every grid test.
class PinnedLocale {
public:
    PinnedLocale();

private:
    FixedLocaleService m_service;
    LocaleServiceScope m_scope;
};

// Every field editable.
void MakeAllEditable(int *settings);
// Types text into a cell as the cell editor would: the text changes and the cell is marked modified.
void TypeInto(RecordGridCore &grid, int row, int col, const QString &text);
