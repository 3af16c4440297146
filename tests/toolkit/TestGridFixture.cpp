/*
 * Builds what the grid tests run on: a database file in a temporary folder, an owner widget that
 * logs grid messages, and a grid over an open recordset. A test makes a table, opens a recordset
 * on it, and hands the owner and the recordset to GridUnderTest. Messages sent to the owner land
 * in its list, which Names turns into strings a test can compare. The owner and the recordset are
 * passed on by address, so they must outlive the grid.
 */
#include "TestGridFixture.h"

#include "platform/dao/CDaoTableDef.h"
#include "toolkit/GridMessages.h"

#include <gtest/gtest.h>

GridTestDatabase::GridTestDatabase() {
    m_db.Create(m_dir.filePath(QStringLiteral("grid.mdb")));
}

// Members are destroyed in reverse order of declaration, so the temporary folder goes before m_db
// does. Closing here releases the file first.
GridTestDatabase::~GridTestDatabase() {
    m_db.Close();
}

void GridTestDatabase::CreateTable(const QString &table, std::initializer_list<GridTestField> fields) {
    CDaoTableDef def(&m_db);
    def.Create(table);
    short position = 0;
    for (const GridTestField &field : fields) {
        CDaoFieldInfo info;
        info.m_strName = field.name;
        info.m_nType = field.type;
        info.m_lSize = field.size;
        info.m_lAttributes = field.attributes;
        info.m_bRequired = field.required;
        info.m_bAllowZeroLength = true;
        info.m_strValidationRule = field.validationRule;
        info.m_strDefaultValue = field.defaultValue;
        info.m_nOrdinalPosition = ++position;
        def.CreateField(info);
    }
    // The list must not be empty, because its first entry is read here as the key column. The
    // fields and the index go into the definition before Append adds the table to the database.
    CDaoIndexInfo key;
    key.m_strName = QStringLiteral("PrimaryKey");
    key.m_bPrimary = key.m_bUnique = key.m_bRequired = true;
    key.m_strFieldNames = {fields.begin()->name};
    def.CreateIndex(key);
    def.Append();
}

QString GridTestDatabase::Path() const {
    return m_dir.filePath(QStringLiteral("grid.mdb"));
}

void GridTestDatabase::Execute(const QString &sql) {
    m_db.Execute(sql, dbFailOnError);
}

void GridTestDatabase::CreateNumberedTable(const QString &table, int count) {
    CreateTable(table, {{QStringLiteral("ID"), dbLong, 4}, {QStringLiteral("Name"), dbText, 20}});
    // The recursive query yields its first row, 1, before it tests the limit, so a count of 0
    // would still insert one row without this check. A count of 3 gives x = 1, 2, 3 and stops,
    // since 3 < 3 fails.
    if (count > 0)
        Execute(QStringLiteral(
                    "INSERT INTO %1 (ID, Name) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                    "FROM n WHERE x < %2) SELECT x, 'Name ' || x FROM n")
                    .arg(table)
                    .arg(count));
}

std::unique_ptr<CDaoRecordset> GridTestDatabase::Open(const QString &sql) {
    auto set = std::make_unique<CDaoRecordset>(&m_db);
    set->Open(dbOpenDynaset, sql);
    return set;
}

QStringList GridTestDatabase::Column(const QString &sql, int field) {
    QStringList values;
    auto set = Open(sql);
    for (; !set->IsEOF(); set->MoveNext())
        values << set->GetFieldValue(field).ToString();
    return values;
}

RecordingOwner::RecordingOwner() {
    resize(2000, 800);
}

LRESULT RecordingOwner::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before Answer runs, so an Answer that looks at Messages finds the current message
    // last, and any message it triggers in turn is listed after it.
    m_messages.push_back({message, wParam, lParam});
    return Answer ? Answer(message, wParam, lParam) : 0;
}

QStringList RecordingOwner::Names() const {
    QStringList names;
    for (const GridMessage &m : m_messages) {
        switch (m.message) {
        case WM_GRID_STATECHANGED:
            names << QStringLiteral("STATECHANGED");
            break;
        case WM_GRID_RECORDCHANGED:
            names << QStringLiteral("RECORDCHANGED %1").arg(m.lParam);
            break;
        case WM_GRID_HASPENDING:
            names << QStringLiteral("HASPENDING");
            break;
        case WM_GRID_ADDREFUSED:
            names << QStringLiteral("ADDREFUSED");
            break;
        case WM_GRID_BEFOREUPDATE:
            names << QStringLiteral("BEFOREUPDATE");
            break;
        case WM_GRID_AFTERUPDATE:
            names << QStringLiteral("AFTERUPDATE");
            break;
        case WM_GRID_DBLCLK:
            names << QStringLiteral("DBLCLK %1").arg(m.lParam);
            break;
        case WM_GRID_ACTIVATED:
            names << QStringLiteral("ACTIVATED");
            break;
        case WM_GRID_KEYCHANGE:
            names << QStringLiteral("KEYCHANGE %1:%2")
                         .arg(KeyChangeField(m.lParam))
                         .arg(KeyChangeCode(m.lParam));
            break;
        case WM_GRID_EDITNOTIFY:
            // lParam holds either a small number or the address of Latin-1 text, and any bit set
            // above the low 16 marks it as an address; 5 is written as "EDITNOTIFY 5". Only the
            // pointer was recorded, so the text must still exist when Names is called.
            if ((m.lParam >> 16) != 0)
                names << QStringLiteral("EDITNOTIFY %1")
                             .arg(QString::fromLatin1(reinterpret_cast<const char *>(m.lParam)));
            else
                names << QStringLiteral("EDITNOTIFY %1").arg(m.lParam);
            break;
        default:
            names << QStringLiteral("0x%1").arg(m.message, 0, 16);
            break;
        }
    }
    return names;
}

GridUnderTest::GridUnderTest(RecordingOwner &owner, CDaoRecordset &set, int rows, int parentRight,
                             bool browseOnly, int hidden, bool hintLine) {
    settings[0] = -1;
    settings[GridSettings::kHintLine] = hintLine;
    MakeAllEditable(settings);
    grid = std::make_unique<RecordGridCore>(&owner, 0x800F, &set, rows, settings, hidden, rows == 1 ? 1 : -1,
                                            nullptr, browseOnly, 120, 5, 0, parentRight);
}

// The service has to be declared before the scope, which is built from it and destroyed first.
PinnedLocale::PinnedLocale()
    : m_service(QStringLiteral("dd/MM/yyyy"), CurrencyFormat()), m_scope(m_service) {}

void MakeAllEditable(int *settings) {
    for (int field = 0; field < GridGeometry::kMaxFields; ++field)
        settings[GridSettings::kEditable + field] = 1;
}

void TypeInto(RecordGridCore &grid, int row, int col, const QString &text) {
    GridCellState &cell = grid.Cell(row, col);
    cell.text = text;
    cell.modified = true;
    cell.highlighted = false;
}
