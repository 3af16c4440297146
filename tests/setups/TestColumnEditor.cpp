// The column editor over copies of the sample (tables with rows) and of the template (the same tables
// empty): the rows it lists, and each kind of change checked in the file afterwards.
#include "SetupsFixture.h"

#include "OtherUser.h"
#include "ScriptedUiHost.h"
#include "core/AppSettings.h"
#include "core/ConfigTableLayout.h"
#include "core/TableSlotScheme.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DesignFaultSeam.h"
#include "platform/ui/MessageBox.h"
#include "setups/ColumnEditor.h"
#include "setups/ConfigTable.h"

#include <QRegularExpression>

namespace {

class ColumnEditorTest : public SetupsTest {
protected:
    // Reads the names from the Config table itself and not from the editor's rows, so a list
    // changed only in memory shows up as a difference.
    QStringList ConfigNames() {
        QStringList names;
        CDaoRecordset rows(&Db());
        rows.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Config"));
        for (; !rows.IsEOF(); rows.MoveNext())
            names << rows.GetFieldValue(QStringLiteral("ColName")).ToString();
        return names;
    }

    QStringList BoxTexts() {
        QStringList texts;
        for (const ScriptedUiHost::Box &box : host().Boxes())
            texts << box.text;
        return texts;
    }
};

} // namespace

TEST_F(ColumnEditorTest, ListsEveryColumnButTableIdInConfig) {
    OpenSample();
    auto editor = Editor(SLOT_PRODUCTS);
    QStringList fields = FieldNames(Table(SLOT_PRODUCTS));
    // Taking TableID off the end leaves exactly the columns the editor should list, in their
    // order.
    ASSERT_EQ(fields.takeLast(), QStringLiteral("TableID"));
    EXPECT_EQ(ConfigNames(), fields);
    ASSERT_EQ(editor->RowCount(), fields.size());
    EXPECT_TRUE(editor->HasRecords());
    EXPECT_TRUE(editor->m_bHasTableId);
    // TableID's value is the default of that field, which marks the rows as belonging to this
    // table.
    EXPECT_EQ(editor->m_nTableIdValue, 15);
    // Counts the indexed column at the front, ProdID. SupplierID further on has an index of its
    // own and is not in this number.
    EXPECT_EQ(editor->m_nIndexedCount, 1);
    // Rows count from zero and listed positions from one, so row 9 shows position 10.
    const ConfigRow &discontinued = editor->Rows().at(9);
    EXPECT_EQ(discontinued[kColName], QStringLiteral("Discontinued"));
    EXPECT_EQ(discontinued[kColPos], QStringLiteral("10"));
    EXPECT_EQ(discontinued[kDataType], QStringLiteral("on/off"));
    EXPECT_EQ(discontinued[kValidatnRule], QStringLiteral("In (Yes, No)"));
    EXPECT_EQ(discontinued[kGridColWidth],
              QString::number(m_app->Printing().GridColWidths(SLOT_PRODUCTS)[9]));
    EXPECT_EQ(editor->Rows().at(1)[kNumTextChars], QStringLiteral("40"));
}

TEST_F(ColumnEditorTest, OnATableWithRowsAnEditChangesOnlyTheGridWidth) {
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    const QString before = Snapshot(table);
    auto editor = Editor(SLOT_PRODUCTS);
    // Name and type are changed along with the width, to show that only the width is taken when
    // the table has rows.
    const ConfigRow texts =
        Edited(*editor, 3, {{kColName, "Supplier"}, {kDataType, "Memo"}, {kGridColWidth, "99"}});
    // False tells that the table's structure was not changed; the new width is applied all the
    // same.
    EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, 3, Last(*editor), texts));
    EXPECT_EQ(Snapshot(table), before);
    EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_PRODUCTS)[3], 99);
    // The row is listed afresh: the refused name is back to the stored one beside the accepted
    // width.
    EXPECT_EQ(editor->Rows().at(3)[kColName], QStringLiteral("SupplierName"));
    EXPECT_EQ(editor->Rows().at(3)[kGridColWidth], QStringLiteral("99"));
    // In the settings store at once, not at the next form resize.
    ProfileStore &store = m_app->Profile();
    // The widths are stored as one comma-separated text, in which entry 3 belongs to field 3.
    const QString stored = store.GetProfileString(AppSettings::GridWidthSection(*m_app),
                                                  QStringLiteral("ProductsTableColWidths"));
    EXPECT_EQ(stored.split(QLatin1Char(',')).value(3), QStringLiteral("99"));
    EXPECT_TRUE(host().Boxes().empty());
}

TEST_F(ColumnEditorTest, EditsOfAnEmptyTableChangeItsStructure) {
    struct Case {
        const char *what;
        int row;
        std::vector<std::pair<ConfigColumn, const char *>> changes;
        const char *field; // the field looked at afterwards
        int index;         // where it stands
        short type;
        long size;
    };
    // Position 8 means index 7, and "+3" is read as 3, index 2. The table has 17 fields with
    // TableID at index 16, so position 25 is brought back to 15, the last place before it. A Date
    // column gets "Date" added to its name, Packed becoming PackedDate, and is stored as a dbLong
    // of 4 bytes.
    const Case cases[] = {
        {"rename", 5, {{kColName, "PackSize"}}, "PackSize", 5, dbText, 20},
        {"retype", 5, {{kDataType, "Numb"}}, "QtyPerUnit", 5, dbInteger, 2},
        {"resize", 1, {{kNumTextChars, "60"}}, "ProductName", 1, dbText, 60},
        {"move down", 5, {{kColPos, "8"}}, "QtyPerUnit", 7, dbText, 20},
        {"move up", 7, {{kColPos, "+3"}}, "UnitsOnOrder", 2, dbLong, 4},
        {"position past the end", 5, {{kColPos, "25"}}, "QtyPerUnit", 15, dbText, 20},
        {"date type", 5, {{kColName, "Packed"}, {kDataType, "Date"}}, "PackedDate", 5, dbLong, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new copy, because the row numbers hold only for the original
        // order of the columns.
        OpenTemplate();
        const QString table = Table(SLOT_PRODUCTS);
        auto editor = Editor(SLOT_PRODUCTS);
        // Read before the change, while the column is still at its old index. The same width is
        // put into the edited row, so the edit itself asks for no other width.
        const int movedWidth = m_app->Printing().GridColWidths(SLOT_PRODUCTS)[c.row];
        ConfigRow texts = editor->Rows().at(size_t(c.row));
        for (const auto &[column, text] : c.changes)
            texts[size_t(column)] = QString::fromLatin1(text);
        texts[kGridColWidth] = QString::number(movedWidth);
        // True here, since an empty table takes the change of structure.
        EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, c.row, Last(*editor), texts));
        const std::vector<CDaoFieldInfo> fields = Fields(table);
        ASSERT_EQ(fields.size(), 17u);
        EXPECT_EQ(fields[size_t(c.index)].m_strName, QString::fromLatin1(c.field));
        EXPECT_EQ(fields[size_t(c.index)].m_nType, c.type);
        EXPECT_EQ(fields[size_t(c.index)].m_lSize, c.size);
        // Whatever moves, TableID must stay last and keep its default, even when a position past
        // the end was asked for.
        EXPECT_EQ(fields.back().m_strName, QStringLiteral("TableID"));
        EXPECT_EQ(fields.back().m_strDefaultValue, QStringLiteral("15"));
        // Both indexes must outlast each change. In the "move up" case UnitsOnOrder takes index 2
        // from SupplierID, whose index has to follow the field by name.
        EXPECT_EQ(Indexes(table), (QStringList{"CategoryName(CategoryName)", "SupplierID(SupplierID)"}));
        // The grid width travels with its column.
        EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_PRODUCTS)[c.index], movedWidth);
        // The editor's Config table must show the new order too, not only the table itself.
        EXPECT_EQ(ConfigNames().value(c.index), QString::fromLatin1(c.field));
        EXPECT_TRUE(host().Boxes().empty());
    }
}

// Asked for before the end, and among the indexed fields, a new column goes last all the same, and the
// note says so (not that it goes after the indexed fields); asked for at the end it goes there unnoted.
TEST_F(ColumnEditorTest, AddingToATableWithRowsPutsTheColumnLastBeforeTableIdAndSaysSo) {
    struct Case {
        const char *position;
        bool noted;
    };
    // With 16 columns listed, position 17 is the end and 20 lies beyond it, so neither brings a
    // note. Position 1 asks for a place the column cannot get.
    const Case cases[] = {{"1", true}, {"", true}, {"17", false}, {"20", false}};
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    const QStringList fieldsBefore = FieldNames(table);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        // Drops the boxes of the case before, so the count below is this case's alone.
        host().Reset();
        if (c.noted)
            host().AnswerBox(IDOK);
        // A new editor for each case reads the table as the delete at the end of the last one left
        // it.
        auto editor = Editor(SLOT_PRODUCTS);
        EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                            NewRow(c.position, "Origin", "Text", "30")));
        ASSERT_EQ(host().Boxes().size(), c.noted ? 1u : 0u);
        if (c.noted) {
            EXPECT_EQ(host().Boxes()[0].text, ColumnEditor::AddedLastNote(table));
        }
        // Index 16 was TableID's place; the new column takes it and TableID moves on to 17.
        EXPECT_EQ(FieldNames(table).indexOf(QStringLiteral("Origin")), 16);
        // Takes the added column away again, so the next case starts from the same 17 fields and
        // can use the same name.
        EXPECT_TRUE(editor->DeleteColumn(16));
        ASSERT_EQ(FieldNames(table), fieldsBefore);
    }
}

TEST_F(ColumnEditorTest, AddingToATableWithRowsPutsTheColumnLastBeforeTableId) {
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    // Kept as text, so each row can be compared value by value once the table has one column more.
    const QStringList rowsBefore = RowTexts(table);
    auto editor = Editor(SLOT_PRODUCTS);
    host().AnswerBox(IDOK); // the note that it went last
    EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                        NewRow("2", "Origin", "Text", "30")));
    const QStringList names = FieldNames(table);
    // The 17 fields from before and the new one.
    ASSERT_EQ(names.size(), 18);
    EXPECT_EQ(names.at(16), QStringLiteral("Origin"));
    EXPECT_EQ(names.at(17), QStringLiteral("TableID"));
    const QStringList rowsAfter = RowTexts(table);
    ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
    for (qsizetype i = 0; i < rowsBefore.size(); ++i) {
        QStringList values = rowsAfter.at(i).split(QLatin1Char('|'));
        // Existing rows have no value for the new column. Once its NULL at index 16 is taken out,
        // the row must read as before, which shows that no value slipped into a neighbouring
        // column.
        EXPECT_EQ(values.takeAt(16), QStringLiteral("NULL")) << i;
        EXPECT_EQ(values.join(QLatin1Char('|')), rowsBefore.at(i)) << i;
    }
    // The 77 that NewRow asks for must arrive at the new column's index, not at position 2 as
    // requested.
    EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_PRODUCTS)[16], 77);
    // The 16 columns listed before and the new one; TableID is not listed.
    EXPECT_EQ(editor->RowCount(), 17);
}

TEST_F(ColumnEditorTest, AddingAtTheFrontOfAnEmptyTableStopsAfterTheIndexedColumn) {
    OpenTemplate();
    const QString table = Table(SLOT_PRODUCTS);
    auto editor = Editor(SLOT_PRODUCTS);
    // Answers the box that tells where the column went instead.
    host().AnswerBox(IDOK);
    EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                        NewRow("1", "Barcode", "Text", "13")));
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(
        host().Boxes()[0].text.startsWith(QStringLiteral("The first 1 position(s) are indexed fields !!")));
    const QStringList names = FieldNames(table);
    // ProdID is indexed and keeps the front, so the column asked for at position 1 goes to index
    // 1, listed as position 2.
    EXPECT_EQ(names.mid(0, 3), (QStringList{"ProdID", "Barcode", "ProductName"}));
    EXPECT_EQ(editor->Rows().at(1)[kColPos], QStringLiteral("2"));
    // The columns behind the new one are renumbered: ProductName goes from position 2 to 3.
    EXPECT_EQ(editor->Rows().at(2)[kColPos], QStringLiteral("3"));
}

TEST_F(ColumnEditorTest, DeletingAMiddleColumnKeepsTheOtherColumnsValuesAndWidths) {
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    // These point into the application's arrays, so after the delete they show the shifted widths
    // without being fetched again.
    int *grid = m_app->Printing().GridColWidths(SLOT_PRODUCTS);
    int *print = m_app->Printing().PrintColWidths(SLOT_PRODUCTS);
    // Every field gets a width of its own, so a shift by one place can be seen. Print widths lie
    // one place further on than grid widths: field 5 has grid[5] = 45 and print[6] = 7.
    for (int field = 0; field < 17; ++field) {
        grid[field] = 40 + field;
        print[field + 1] = 2 + field;
    }
    const QStringList rowsBefore = RowTexts(table);
    auto editor = Editor(SLOT_PRODUCTS);
    EXPECT_TRUE(editor->DeleteColumn(5));
    const QStringList names = FieldNames(table);
    EXPECT_FALSE(names.contains(QStringLiteral("QtyPerUnit")));
    EXPECT_EQ(names.size(), 16);
    const QStringList rowsAfter = RowTexts(table);
    ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
    for (qsizetype i = 0; i < rowsBefore.size(); ++i) {
        QStringList values = rowsBefore.at(i).split(QLatin1Char('|'));
        // The expected row is the old one without the value at index 5, so this catches both a
        // lost value and one copied to the wrong column.
        values.removeAt(5);
        EXPECT_EQ(rowsAfter.at(i), values.join(QLatin1Char('|'))) << i;
    }
    // Widths before the deleted column stay: field 4 keeps 40 + 4. Field 6 moves to index 5 and
    // brings its 46 along.
    EXPECT_EQ(grid[4], 44);
    EXPECT_EQ(grid[5], 46);
    EXPECT_EQ(grid[15], 56); // TableID's width moved up with it
    // The place freed at the end is cleared, so a column added later does not inherit an old
    // width.
    EXPECT_EQ(grid[16], 0);
    // With the offset of one, print[5] is still field 4 with 2 + 4 = 6, and print[6] now holds the
    // 2 + 6 = 8 of the former field 6.
    EXPECT_EQ(print[5], 6);
    EXPECT_EQ(print[6], 8);
    const QString printStored = m_app->Profile().GetProfileString(AppSettings::PrintWidthSection(*m_app),
                                                                  QStringLiteral("ProductsPrtColWidthSel"));
    // The stored text keeps the same offset, so the 8 is its entry 6.
    EXPECT_EQ(printStored.split(QLatin1Char(',')).value(6), QStringLiteral("8"));
}

TEST_F(ColumnEditorTest, RefusedRowsChangeNothing) {
    struct Case {
        const char *what;
        std::vector<std::pair<ConfigColumn, const char *>> changes;
        const char *boxStart;
        const char *caption;
    };
    // Names are compared without regard to case, so "productname" collides with ProductName, and
    // TableID counts as taken although it is not listed. The default "many" fails only because the
    // same edit makes the column a number. Just the start of each message is given.
    const Case cases[] = {
        {"name taken", {{kColName, "ProductName"}}, "Field not updated !!\nReason:\nA column named", ""},
        {"name taken in other case",
         {{kColName, "productname"}},
         "Field not updated !!\nReason:\nA column named",
         ""},
        {"TableID's name", {{kColName, "TableID"}}, "Field not updated !!\nReason:\nA column named", ""},
        {"reserved word",
         {{kColName, "Order"}},
         "Field Name not updated !!\n\"Order\" is a word",
         "Field Name Invalid !!"},
        {"blank in name",
         {{kColName, "Qty Per"}},
         "Field Name not updated !!\nThe name must",
         "Field Name Invalid !!"},
        {"size", {{kNumTextChars, "256"}}, "Field not updated !!\nReason:\nNumber of text characters", ""},
        {"position", {{kColPos, "-3"}}, "Invalid ColPos number entered !!", ""},
        {"rule form",
         {{kValidatnRule, "In(\"A\")"}},
         "Field not updated !!\nReason:\ncommand should start in this format :",
         ""},
        {"default type",
         {{kDataType, "Numb"}, {kDefValue, "many"}},
         "Field not updated !!\nReason:\nThe default value",
         ""},
        {"unreadable rule", {{kValidatnRule, "> > 3"}}, "", ""},
    };
    OpenTemplate();
    const QString table = Table(SLOT_PRODUCTS);
    const QString before = Snapshot(table);
    // One editor serves all cases, so a refused row that left something behind would disturb the
    // cases after it.
    auto editor = Editor(SLOT_PRODUCTS);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        host().AnswerBox(IDOK);
        // Each case changes a new copy of the listed row, so the values refused before are not
        // carried along.
        ConfigRow texts = editor->Rows().at(5);
        for (const auto &[column, text] : c.changes)
            texts[size_t(column)] = QString::fromLatin1(text);
        EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, 5, Last(*editor), texts));
        // Exactly one box: the first reason found ends the commit, and no second message follows.
        ASSERT_EQ(host().Boxes().size(), 1u);
        EXPECT_TRUE(host().Boxes()[0].text.startsWith(QString::fromLatin1(c.boxStart)))
            << host().Boxes()[0].text.toStdString();
        // The caption is compared only for the cases that name one.
        if (*c.caption) {
            EXPECT_EQ(host().Boxes()[0].caption, QString::fromLatin1(c.caption));
        }
        EXPECT_EQ(Snapshot(table), before);
        // The list must show the stored name again, not the text that was refused.
        EXPECT_EQ(editor->Rows().at(5)[kColName], QStringLiteral("QtyPerUnit"));
    }
}

TEST_F(ColumnEditorTest, AFailureAtAnyStepOfAChangeLeavesTheTableAsItWas) {
    struct Case {
        const char *step;
        bool rename; // a rename in place, else a rebuild (a column added to a table with rows)
    };
    // The names are those the design code reports as it reaches each step. "catalogue" comes twice
    // because both the rebuild and the rename in place write it.
    const Case cases[] = {{"create", false},    {"copy", false},         {"drop", false},
                          {"rename", false},    {"index", false},        {"sequence", false},
                          {"catalogue", false}, {"rename column", true}, {"catalogue", true}};
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    const QString before = Snapshot(table);
    // Copies of the slot's 20 widths. The pointer alone would show the array as it is later and
    // compare it with itself.
    const std::vector<int> widthsBefore(m_app->Printing().GridColWidths(SLOT_PRODUCTS),
                                        m_app->Printing().GridColWidths(SLOT_PRODUCTS) + 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        host().Reset();
        host().AnswerBox(IDOK);
        const QString failing = QString::fromLatin1(c.step);
        bool reached = false;
        // The hook throws at the one step named and lets the others pass. It refers to locals of
        // this pass, so the hook before it is put back before they go out of scope.
        const auto previous = DesignFaultSeam::Install([&](const QString &step) {
            if (step != failing)
                return;
            reached = true;
            throw CDaoException(QStringLiteral("Disk full at %1.").arg(step), daoErrInvalidArgument);
        });
        auto editor = Editor(SLOT_PRODUCTS);
        if (c.rename) {
            // A rename in place is the one structure change a table with rows would allow the engine.
            ColumnStructureChange::Request request;
            request.kind = ColumnStructureChange::Kind::Edit;
            // Column counts from zero and position from one: 5 and 6 are the same place, so only
            // the name changes. The request goes to Apply directly because the editor takes no
            // more than the width of an edit when the table has rows.
            request.column = 5;
            request.edited = Fields(table)[5];
            request.edited.m_strName = QStringLiteral("PackSize");
            request.position = 6;
            // Apply catches the exception and returns its text in the outcome, where the editor's
            // way ends in a message box.
            const auto outcome = ColumnStructureChange::Apply(Db(), table, request);
            EXPECT_FALSE(outcome.applied);
            EXPECT_EQ(outcome.description, QStringLiteral("Disk full at %1.").arg(failing));
            // Clears the answer queued above, which this way does not use.
            host().Reset();
        } else {
            EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                                 NewRow("17", "Origin", "Text", "30")));
            // Position 17 is the end, so no note about the place appears and the single box is the
            // report of the failure.
            ASSERT_EQ(host().Boxes().size(), 1u);
            EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("Disk full at %1.").arg(failing));
            EXPECT_TRUE(editor->m_bEndAddPending);
        }
        DesignFaultSeam::Install(previous);
        // Proves that the change got as far as the failing step, so the unchanged table below
        // comes from undoing it and not from an early refusal.
        EXPECT_TRUE(reached);
        EXPECT_EQ(Snapshot(table), before);
        // The widths must not be shifted for a column that was not added in the end.
        EXPECT_EQ(std::vector<int>(m_app->Printing().GridColWidths(SLOT_PRODUCTS),
                                   m_app->Printing().GridColWidths(SLOT_PRODUCTS) + 20),
                  widthsBefore);
    }
}

TEST_F(ColumnEditorTest, AFailedChangeLeavesNoFlagThatDeletesAnotherColumnLater) {
    OpenTemplate();
    const QString table = Table(SLOT_PRODUCTS);
    auto editor = Editor(SLOT_PRODUCTS);
    host().AnswerBox(IDOK);
    // Fails the copy of the rebuild that moving a column needs. The first answer is for the box
    // reporting it.
    const auto previous = DesignFaultSeam::Install([](const QString &step) {
        if (step == QLatin1String("copy"))
            throw CDaoException(QStringLiteral("Disk full."), daoErrInvalidArgument);
    });
    EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, 5, Last(*editor),
                                         Edited(*editor, 5, {{kColPos, "8"}})));
    DesignFaultSeam::Install(previous);
    // A mark left on a column would be acted on by the next change made with the same editor.
    for (const ColumnEditor::ColumnEdit &column : editor->m_Columns)
        EXPECT_FALSE(column.bChanged);
    // The same editor goes on, without loading its rows again, and deletes a different column from
    // the one whose move failed.
    EXPECT_TRUE(editor->DeleteColumn(6));
    const QStringList names = FieldNames(table);
    EXPECT_EQ(names.size(), 16);
    // Only UnitsInStock, at index 6, is gone. QtyPerUnit is still at index 5, where the failed
    // move to position 8 began.
    EXPECT_FALSE(names.contains(QStringLiteral("UnitsInStock")));
    EXPECT_EQ(names.at(5), QStringLiteral("QtyPerUnit"));
}

TEST_F(ColumnEditorTest, IndexedColumnsAreNeverDeleted) {
    OpenSample();
    const QString table = Table(SLOT_PRODUCTS);
    const QString before = Snapshot(table);
    auto editor = Editor(SLOT_PRODUCTS);
    host().AnswerBox(IDOK);
    // Column 0 is ProdID, within the indexed columns at the front; the refusal has its own fixed
    // text.
    EXPECT_FALSE(editor->DeleteColumn(0));
    host().AnswerBox(IDOK);
    EXPECT_FALSE(editor->DeleteColumn(2)); // SupplierID carries an index of its own
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_EQ(host().Boxes()[0].text,
              QStringLiteral("This is an indexed field !!\nDeleting this field is not allowed !!"));
    // The second refusal has another text, so only the word both share is looked for.
    EXPECT_TRUE(host().Boxes()[1].text.contains(QStringLiteral("index")));
    EXPECT_EQ(Snapshot(table), before);
}

TEST_F(ColumnEditorTest, TableIdIsPutBackLastWhenItStandsElsewhere) {
    OpenSample();
    const QString table = Table(SLOT_SHIPPERS);
    {
        // The table is redesigned below the editor, because the editor itself would not put
        // TableID first.
        CDaoTableDef tableDef(&Db());
        tableDef.Open(table);
        std::vector<CDaoFieldInfo> fields;
        QStringList sources;
        for (int i = 0; i < tableDef.GetFieldCount(); ++i) {
            CDaoFieldInfo field;
            tableDef.GetFieldInfo(i, field, AFX_DAO_ALL_INFO);
            // Both lists get the field at the same place, so each source name stands at the index
            // of the new field that takes its values. TableID goes to the front wherever it is
            // met, the others to the end in their order.
            fields.insert(ColumnStructureChange::IsTableId(field) ? fields.begin() : fields.end(), field);
            sources.insert(ColumnStructureChange::IsTableId(field) ? 0 : sources.size(), field.m_strName);
        }
        tableDef.RedesignFields(fields, sources);
    }
    // Without this check the test would pass even if the redesign had moved nothing.
    ASSERT_EQ(FieldNames(table).first(), QStringLiteral("TableID"));
    const qsizetype rows = RowCount(table);
    // No commit follows: loading the rows is what puts TableID back.
    auto editor = Editor(SLOT_SHIPPERS);
    EXPECT_EQ(FieldNames(table).last(), QStringLiteral("TableID"));
    // Moving the field rebuilds the table, which must not cost any rows.
    EXPECT_EQ(RowCount(table), rows);
    // ShipperName is at the front again, so the list starts with a real column and not with
    // TableID.
    EXPECT_EQ(editor->Rows().at(0)[kColName], QStringLiteral("ShipperName"));
}

TEST_F(ColumnEditorTest, AUsersTableNamedConfigIsNeverEmptied) {
    OpenSample();
    {
        // A table that shares only its name with the editor's: one field, Setting, and a row to
        // lose. It is made before any editor has been opened on this copy.
        CDaoTableDef tableDef(&Db());
        tableDef.Create(QStringLiteral("Config"));
        tableDef.CreateField(QStringLiteral("Setting"), dbText, 40);
        tableDef.Append();
        Db().Execute(QStringLiteral("INSERT INTO Config (Setting) VALUES ('kept')"));
    }
    host().AnswerBox(IDOK);
    // Made directly, since Editor() expects the loading of the rows to succeed and here it must
    // fail.
    ColumnEditor editor(&Db(), Table(SLOT_SHIPPERS), nullptr);
    EXPECT_FALSE(editor.LoadConfigRows());
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("not the\ncolumn editor's own")));
    // The row is still there, so the refusal came before anything was cleared.
    EXPECT_EQ(RowTexts(QStringLiteral("Config")), QStringList{QStringLiteral("kept")});
    // The name alone does not make a table the editor's.
    EXPECT_FALSE(ConfigTableLayout::IsEditorTable(Db()));
}

TEST_F(ColumnEditorTest, AConfigRewriteThatFailsHalfWayKeepsTheRowsBefore) {
    OpenSample();
    // Replace writes into the Config table, so it has to be prepared first.
    ASSERT_FALSE(ConfigTable::Prepare(Db()).has_value());
    // These two rows are what must still be there after the failed rewrite.
    ConfigTable::Replace(Db(), {NewRow("1", "Kept", "Text"), NewRow("2", "AlsoKept", "Long")});
    const QStringList before = RowTexts(ConfigTableLayout::kTableName);
    ASSERT_EQ(before.size(), 2);
    // The database refuses the second row of the rewrite, after the first has gone in.
    Db().Execute(QStringLiteral("CREATE TRIGGER RefuseBoom BEFORE INSERT ON %1 WHEN NEW.%2 = 'Boom' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(ConfigTableLayout::kTableName, ConfigTableLayout::ColumnNames().at(kColName)));
    // "New" is accepted and "Boom" refused, so the exception comes when the old rows have been
    // replaced in part.
    EXPECT_THROW(ConfigTable::Replace(Db(), {NewRow("1", "New", "Text"), NewRow("2", "Boom", "Text")}),
                 CDaoException);
    // The rewrite counts as a whole or not at all: neither is "New" left behind nor are "Kept" and
    // "AlsoKept" lost.
    EXPECT_EQ(RowTexts(ConfigTableLayout::kTableName), before);
}

TEST_F(ColumnEditorTest, LinkedColumnsAskBeforeTheyChangeAndTheirLinksMoveWithThem) {
    OpenTemplate();
    auto editor = Editor(SLOT_PRODUCTS);
    // Set by hand for SupplierName at index 3, with both links filled so that the question has to
    // name two tables.
    editor->m_strFirstLinks[3] = QStringLiteral("Suppliers");
    editor->m_strSecondLinks[3] = QStringLiteral("OrderDetails");
    // Answers are used in the order queued: No to the question, then OK to the note that the
    // properties were restored.
    host().AnswerBox(IDNO);
    host().AnswerBox(IDOK);
    EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, 3, Last(*editor),
                                         Edited(*editor, 3, {{kColName, "Maker"}})));
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_TRUE(host().Boxes()[0].text.contains(
        QStringLiteral("in the Suppliers and OrderDetails table(s) and must be")));
    EXPECT_EQ(host().Boxes()[1].text, QStringLiteral("Field Properties restored !!"));
    // After No the table keeps the old name, and the same editor can be used for the next attempt.
    EXPECT_EQ(FieldNames(Table(SLOT_PRODUCTS)).at(3), QStringLiteral("SupplierName"));
    host().Reset();
    host().AnswerBox(IDYES);
    // Position 6 is index 5, so the column passes two others on its way.
    EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, 3, Last(*editor),
                                        Edited(*editor, 3, {{kColPos, "6"}})));
    EXPECT_TRUE(host().Boxes()[0].text.contains(QStringLiteral("Ensure that\nthe name and column position")));
    // The link goes to index 5 with its column. Index 3 now belongs to a column without links, so
    // it must be empty and not keep a second copy.
    EXPECT_EQ(editor->m_strFirstLinks[5], QStringLiteral("Suppliers"));
    EXPECT_EQ(editor->m_strFirstLinks[3], QString());
    EXPECT_EQ(FieldNames(Table(SLOT_PRODUCTS)).at(5), QStringLiteral("SupplierName"));
}

TEST_F(ColumnEditorTest, ANewRowIsRefusedWhenTheTableHasAllItsFields) {
    OpenTemplate();
    auto editor = Editor(SLOT_PRODUCTS);
    // 16 shown columns and TableID: three more fit.
    EXPECT_FALSE(editor->IsFull(Last(*editor)));
    // IsFull takes the index of the last row. Index 15 + 2 = 17 means 18 columns and TableID, 19
    // fields, which leaves one place; 15 + 3 = 18 makes 20 fields, and the table is full.
    EXPECT_FALSE(editor->IsFull(Last(*editor) + 2));
    EXPECT_TRUE(editor->IsFull(Last(*editor) + 3));
}

// The editor read the table as empty; another user's row came afterwards. An edit is taken as on a table
// with records: the note once the change's transaction is gone, the grid width alone applied, and the row
// keeps every value; a column added goes last, and the note says so.
TEST_F(ColumnEditorTest, ARowAnotherUserAddedAfterTheEditorOpenedKeepsItsValues) {
    struct Case {
        const char *what;
        int row; // -1: a column added at position 2
        std::vector<std::pair<ConfigColumn, const char *>> changes;
    };
    const Case cases[] = {
        {"resize", 1, {{kNumTextChars, "60"}}},
        {"retype", 5, {{kDataType, "Numb"}}},
        {"rename", 5, {{kColName, "PackSize"}}},
        {"move", 5, {{kColPos, "8"}}},
        {"add", -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        OpenTemplate();
        const QString table = Table(SLOT_PRODUCTS);
        auto editor = Editor(SLOT_PRODUCTS);
        // The editor must have found the table empty, or the case would only repeat what the tests
        // with rows show.
        ASSERT_FALSE(editor->HasRecords());
        // Writes to the file by its path and not through Db(), so the editor is not told and still
        // takes the table for empty.
        OtherUserExecutes(m_path, {QStringLiteral("INSERT INTO Products (ProductName, QtyPerUnit, TableID) "
                                                  "VALUES ('Chai', '10 boxes', 15)")});
        // Taken after the other user's insert; a snapshot from before it would differ by that row.
        const QString before = Snapshot(table);
        const QStringList rowBefore = RowTexts(table);
        ASSERT_EQ(rowBefore.size(), 1);
        if (c.row < 0) {
            host().AnswerBox(IDOK);
            EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                                NewRow("2", "Origin", "Text", "30")));
            ASSERT_EQ(host().Boxes().size(), 1u);
            EXPECT_EQ(host().Boxes()[0].text, ColumnEditor::AddedLastNote(table));
            // The note for an added column starts with the text an edit gets, so the user learns
            // of the records in both cases.
            EXPECT_TRUE(host().Boxes()[0].text.startsWith(ColumnEditor::ActiveRecordsNote(table)));
            const QStringList names = FieldNames(table);
            EXPECT_EQ(names.indexOf(QStringLiteral("Origin")), 16);
            QStringList values = RowTexts(table).value(0).split(QLatin1Char('|'));
            // As in a table that had rows from the start, the new column is NULL at index 16 and
            // the rest of the row reads as before.
            EXPECT_EQ(values.takeAt(16), QStringLiteral("NULL"));
            EXPECT_EQ(values.join(QLatin1Char('|')), rowBefore.at(0));
        } else {
            host().AnswerBox(IDOK);
            ConfigRow texts = editor->Rows().at(size_t(c.row));
            for (const auto &[column, text] : c.changes)
                texts[size_t(column)] = QString::fromLatin1(text);
            // A width is put into each edit besides its own change, to show that it is applied
            // while the rest is dropped.
            texts[kGridColWidth] = QStringLiteral("99");
            EXPECT_FALSE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, c.row, Last(*editor), texts));
            ASSERT_EQ(host().Boxes().size(), 1u);
            EXPECT_EQ(host().Boxes()[0].text, ColumnEditor::ActiveRecordsNote(table));
            EXPECT_EQ(Snapshot(table), before);
            // What a table with records takes of an edit.
            EXPECT_EQ(m_app->Printing().GridColWidths(SLOT_PRODUCTS)[c.row], 99);
        }
        // The editor has noticed the row and treats the table as one with records from now on.
        EXPECT_TRUE(editor->HasRecords());
    }
}

// After each change the catalogue holds what the editor lists: every column's name, place (the listed
// position less one, as the file numbers its fields), size, required, zero length, default and rule; and
// every property the user left as listed keeps its stored value.
TEST_F(ColumnEditorTest, AfterEachChangeTheCatalogueHoldsWhatTheEditorLists) {
    // Columns are added and deleted on a table with rows, edited on an empty one.
    enum class Change { Add, Delete, Edit };
    struct Case {
        const char *what;
        Change change;
        int row;
        std::vector<std::pair<ConfigColumn, const char *>> edits;
        const char *touched; // the column changed or deleted, as it was named
        // Its catalogue line afterwards; a name and place alone: the rest as it was.
        const char *expected;
    };
    // Catalogue places count from zero, so a column added at position 17 reads "@16" and a move to
    // position 4 gives "@3". Retyping the text column as a number turns its size 20 into 2 and
    // sets required, zero length and default as well, which is why that line is written out in
    // full.
    const Case cases[] = {
        {"add", Change::Add, -1, {}, "", "Origin@16 t10 s30 a34 r0 z1 d[\"\"] v[] x[]"},
        {"delete", Change::Delete, 5, {}, "QtyPerUnit", nullptr},
        {"rename", Change::Edit, 5, {{kColName, "PackSize"}}, "QtyPerUnit", "PackSize@5"},
        {"resize",
         Change::Edit,
         5,
         {{kNumTextChars, "30"}},
         "QtyPerUnit",
         "QtyPerUnit@5 t10 s30 a34 r0 z1 d[] v[] x[]"},
        // A number column is required, its default 0 when none is set.
        {"retype",
         Change::Edit,
         5,
         {{kDataType, "Numb"}},
         "QtyPerUnit",
         "QtyPerUnit@5 t3 s2 a33 r1 z0 d[0] v[] x[]"},
        {"move", Change::Edit, 10, {{kColPos, "4"}}, "ListPrice", "ListPrice@3"},
    };
    // Matches the name and place at the start of a line. With these removed, lines can be compared
    // even when a change has shifted the column or renamed it.
    const QRegularExpression place(QStringLiteral("^[^ ]+@\\d+"));
    const auto rest = [&](QString line) { return line.remove(place); };
    // The '@' is part of the match, so a name that is only the beginning of a longer one does not
    // find the wrong line. The result is empty when no line has the name.
    const auto lineOf = [](const QStringList &lines, const QString &name) {
        for (const QString &line : lines)
            if (line.startsWith(name + QLatin1Char('@')))
                return line;
        return QString();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        c.change == Change::Edit ? OpenTemplate() : OpenSample();
        const QString table = Table(SLOT_PRODUCTS);
        // Read before the change, as the measure for the properties that were not touched.
        const QStringList before = CatalogueRows(table);
        auto editor = Editor(SLOT_PRODUCTS);
        if (c.change == Change::Add) {
            EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Add, Last(*editor) + 1, Last(*editor),
                                                NewRow("17", "Origin", "Text", "30")));
        } else if (c.change == Change::Delete) {
            EXPECT_TRUE(editor->DeleteColumn(c.row));
        } else {
            ConfigRow texts = editor->Rows().at(size_t(c.row));
            for (const auto &[column, text] : c.edits)
                texts[size_t(column)] = QString::fromLatin1(text);
            EXPECT_TRUE(editor->CommitColumnRow(ColumnEditor::Mode::Edit, c.row, Last(*editor), texts));
        }
        EXPECT_TRUE(host().Boxes().empty());
        const QStringList after = CatalogueRows(table);
        // One line for each listed column and one for TableID, which the editor does not list.
        ASSERT_EQ(after.size(), editor->RowCount() + 1);
        for (int row = 0; row < editor->RowCount(); ++row) {
            const ConfigRow &shown = editor->Rows().at(size_t(row));
            const QString &line = after.at(row);
            SCOPED_TRACE(line.toStdString());
            // The editor lists "none set" where the catalogue has an empty text.
            const auto noneSet = [&](ConfigColumn column) {
                return shown[column] == QLatin1String("none set") ? QString() : shown[column];
            };
            EXPECT_TRUE(line.startsWith(QStringLiteral("%1@%2 ").arg(shown[kColName]).arg(row)));
            EXPECT_EQ(shown[kColPos], QString::number(row + 1));
            // The number of characters says something about the stored size of Text columns only;
            // a number column has the size of its type.
            if (shown[kDataType] == QLatin1String("Text")) {
                EXPECT_TRUE(line.contains(QStringLiteral(" s%1 ").arg(shown[kNumTextChars])));
            }
            // The comparison yields a bool, which arg prints as 1 or 0, just as the catalogue line
            // shows the flag.
            EXPECT_TRUE(
                line.contains(QStringLiteral(" r%1 ").arg(shown[kRequired] == QLatin1String("TRUE"))));
            EXPECT_TRUE(
                line.contains(QStringLiteral(" z%1 ").arg(shown[kZeroFldLen] == QLatin1String("TRUE"))));
            const QString def = noneSet(kDefValue);
            // A column without a default may also be stored with a pair of quotes, as the added
            // Origin is, and the editor lists both alike.
            EXPECT_TRUE(line.contains(QStringLiteral(" d[%1] ").arg(def)) ||
                        (def.isEmpty() && line.contains(QStringLiteral(" d[\"\"] "))));
            EXPECT_TRUE(line.contains(QStringLiteral(" v[%1] ").arg(noneSet(kValidatnRule))));
        }
        // TableID follows the listed columns, so its place equals their number: 15 after a delete
        // from 16.
        EXPECT_TRUE(after.last().startsWith(QStringLiteral("TableID@%1 ").arg(editor->RowCount())));
        const QString touched = QString::fromLatin1(c.touched);
        if (c.expected) {
            const QString expected = QString::fromLatin1(c.expected);
            // A blank in the expected text marks a whole line. Otherwise it is a name and place,
            // and the remainder comes from the old line of the touched column: "PackSize@5" is
            // completed with what QtyPerUnit had.
            const bool whole = expected.contains(QLatin1Char(' '));
            const QString line = whole ? expected : expected + rest(lineOf(before, touched));
            EXPECT_TRUE(after.contains(line)) << line.toStdString() << "\n"
                                              << after.join(QLatin1Char('\n')).toStdString();
        } else {
            // A deleted column must leave the catalogue too, not only the table.
            EXPECT_TRUE(lineOf(after, touched).isEmpty());
        }
        for (const QString &was : before) {
            const QString name = was.section(QLatin1Char('@'), 0, 0);
            if (name != touched) {
                // Places are left out, since columns behind the change may have shifted. A column
                // that had vanished would give an empty text here and fail the comparison.
                EXPECT_EQ(rest(lineOf(after, name)), rest(was)) << name.toStdString();
            }
        }
    }
}
