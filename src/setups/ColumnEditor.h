// The column-properties editor without its window: the edited table's columns as Config rows, and the
// commit of an edited, added or deleted row into the table's structure. Every change reloads the rows
// from the table, so they always show what the table now is.
#pragma once

#include "platform/dao/CDaoFieldInfo.h"
#include "setups/ColumnStructureChange.h"
#include "setups/ConfigRow.h"

#include <QString>

#include <functional>
#include <vector>

class CDaoDatabase;
class QWidget;

class ColumnEditor {
public:
    static constexpr int kMaxFields = 20;

    struct ColumnEdit {
        CDaoFieldInfo infoCurrent;
        CDaoFieldInfo infoEdited;
        bool bChanged = false;
    };
    enum class Mode { Edit, Add };

    ColumnEditor(CDaoDatabase *database, const QString &tableName, QWidget *owner);

    // The columns read from the table into m_Columns and the Config table, TableID first put back after
    // the other fields when it stands elsewhere; false after a message.
    bool LoadConfigRows();
    // An edited or added row as the grid holds it: row and last are the grid's current and last
    // record. True when the table's structure changed.
    bool CommitColumnRow(Mode mode, int row, int last, const ConfigRow &texts);
    // The last commit refused a text of the row: nothing changed, and the row as typed is the user's
    // to put right (a refusal that says the properties were restored drops it instead).
    bool RowRefused() const { return m_bRowRefused; }
    // The column of that row deleted from the table; false after a refusal or failure.
    bool DeleteColumn(int row);
    // A new row would give the table more fields than a form takes.
    bool IsFull(int last) const;
    bool WarnLinkedField(const QString &oldName, const QString &newName, int oldPos, int newPos);

    // Why a table with records takes no edit but of its grid widths.
    static QString ActiveRecordsNote(const QString &table);
    // The same, after a column asked for before the end of a table with records went last (also when
    // the table read as empty held records by the time of the change).
    static QString AddedLastNote(const QString &table);

    int RowCount() const { return int(m_Rows.size()); }
    const std::vector<ConfigRow> &Rows() const { return m_Rows; }
    bool HasRecords() const { return m_nTableLastRecord >= 0; }

    CDaoDatabase *m_pDatabase = nullptr;
    QString m_strTableName;
    QWidget *m_pOwner = nullptr;
    int m_nFirstField = 0;
    int m_nIndexedCount = 0;
    // The table's row of grid widths (by field index) and of print widths ("Seq", then by field).
    int *m_pGridWidths = nullptr;
    int *m_pPrintWidths = nullptr;
    QString m_strFirstLinks[kMaxFields];
    QString m_strSecondLinks[kMaxFields];
    ColumnEdit m_Columns[kMaxFields];
    CDaoFieldInfo m_TableIdInfo;
    bool m_bHasTableId = false;
    int m_nTableIdValue = 0;
    int m_nTableLastRecord = -1;
    bool m_bEndAddPending = false;
    // Writes the widths to the settings store; run at once after every width change.
    std::function<void()> m_saveSettings;

private:
    bool ReloadRows();
    bool ReadTable(std::vector<CDaoFieldInfo> &fields);
    static bool TableIdIsLast(const std::vector<CDaoFieldInfo> &fields);
    void ApplyWidthOnly(int row, const ConfigRow &texts, bool indexedNote);
    // Where the row's column goes; movedLast when a new one asked for before the end of a table with
    // records goes last instead.
    struct Placed {
        int position;
        bool movedLast;
    };
    Placed Position(Mode mode, int row, int last, int typed);
    bool ApplyStructureChange(const ColumnStructureChange::Request &request, int width);
    void ShiftWidths(const ColumnStructureChange::Plan &plan, int changedFrom, int width);
    void MoveLinks(int from, int to);
    void Refuse(const QString &text, const QString &caption = QString());
    void TellAddedLast();
    // A database failure: shown once however many steps of one change it stops.
    void ReportFailure(const QString &description);
    void SaveSettings();

    std::vector<ConfigRow> m_Rows;
    bool m_bFailureShown = false;
    bool m_bRowRefused = false;
};
