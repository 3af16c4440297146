// The Setups subsystem as the program reaches it: each Setups command from the main frame, the forms
// opened over a table the column editor changed, and the printed column configuration.
#include "SetupFormsFixture.h"

#include "ScriptedUiHost.h"
#include "TextFit.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/TableSlotScheme.h"
#include "forms/master/CMasterView.h"
#include "forms/orders/CProductsDoc.h"
#include "forms/orders/CProductsView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportDoc.h"
#include "setups/ColumnEditor.h"
#include "setups/SetupCommands.h"

#include <QDialog>
#include <QTextDocument>

#include <functional>

namespace {

class SetupsInTheProgramTest : public SetupFormsTest {
protected:
    SetupsInTheProgramTest() { OpenSampleWithForms(); }

    // Copies the names up to the first empty one, so the list can be compared without regard to
    // the array's fixed size.
    static QStringList Offered(const ColumnRef *columns) {
        QStringList names;
        for (int i = 0; i < kColumnRefCount && !columns[i].strColumnName.isEmpty(); ++i)
            names << columns[i].strColumnName;
        return names;
    }
};

} // namespace

TEST_F(SetupsInTheProgramTest, EverySetupsCommandOpensItsDialogOverTheMainFrame) {
    struct Case {
        UINT command;
        const char *title;
        bool productsOpen;
    };
    // The column editor refuses to run while a form is open, the dependency setup needs one.
    const Case cases[] = {{ID_SETUP_FORM_SIZES, "Setup Form Sizes", false},
                          {ID_SETUP_PRINT_COL_WIDTHS, "Column Width Table Select", false},
                          {ID_CONFIG_DATABASE, "Config Column Properties Table Select", false},
                          {ID_SETUP_DEPENDENCY_DISPLAYS, "Select Dependency Table To Update", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        host().Reset();
        // The form stays open once opened, so the case that needs it has to be the last; the
        // column editor before it would refuse to run.
        if (c.productsOpen) {
            ASSERT_TRUE(OpenForm(SLOT_PRODUCTS));
        }
        EXPECT_TRUE(Frame().IsCommandEnabled(c.command));
        host().DriveDialog([this](QDialog &dialog) {
            EXPECT_EQ(dialog.parentWidget(), &Frame());
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        Frame().OnCommand(c.command);
        // Comparing the whole list checks two things: the title is right, and no second dialog
        // came up after Cancel.
        EXPECT_EQ(host().Dialogs(), std::vector<QString>{QString::fromLatin1(c.title)});
        EXPECT_TRUE(host().Boxes().empty());
    }
}

TEST_F(SetupsInTheProgramTest, TheFormsOpenOnATableTheEditorChanged) {
    struct Case {
        const char *what;
        bool emptyTable; // the change is one only an empty table takes
        std::function<bool(ColumnEditor &)> change;
        bool notedLast;     // a column asked for before the end of the table, noted as gone last
        QStringList fields; // the table's fields afterwards
        const char *present;
        const char *absent;
    };
    const QStringList before = FieldNames(Table(SLOT_SUPPLIERS));
    // The cases address columns by index: 11 is HomePage, 12 Latitude, 13 Longitude and 14
    // TableID. If the sample had other columns, the cases would change the wrong ones, so the test
    // stops here.
    ASSERT_EQ(before.mid(11), (QStringList{"HomePage", "Latitude", "Longitude", "TableID"}));
    const QStringList head = before.mid(0, 11);
    // Positions in the kColPos text count from 1 while the editor's column argument counts from 0:
    // moving column 13 to "12" puts Longitude at index 11, ahead of HomePage. The added column
    // asks for position 3 but lands last before TableID, which is what the note tells the user.
    const Case cases[] = {
        {"add", false,
         [](ColumnEditor &editor) {
             return editor.CommitColumnRow(ColumnEditor::Mode::Add, Last(editor) + 1, Last(editor),
                                           NewRow("3", "Rating", "Numb"));
         },
         true, head + QStringList{"HomePage", "Latitude", "Longitude", "Rating", "TableID"}, "Rating",
         nullptr},
        {"delete", false, [](ColumnEditor &editor) { return editor.DeleteColumn(12); }, false,
         head + QStringList{"HomePage", "Longitude", "TableID"}, nullptr, "Latitude"},
        {"rename", true,
         [](ColumnEditor &editor) {
             return editor.CommitColumnRow(ColumnEditor::Mode::Edit, 12, Last(editor),
                                           Edited(editor, 12, {{kColName, "Lat"}}));
         },
         false, head + QStringList{"HomePage", "Lat", "Longitude", "TableID"}, "Lat", "Latitude"},
        {"retype", true,
         [](ColumnEditor &editor) {
             return editor.CommitColumnRow(ColumnEditor::Mode::Edit, 13, Last(editor),
                                           Edited(editor, 13, {{kDataType, "Float-L"}}));
         },
         false, before, "Longitude", nullptr},
        {"move", true,
         [](ColumnEditor &editor) {
             return editor.CommitColumnRow(ColumnEditor::Mode::Edit, 13, Last(editor),
                                           Edited(editor, 13, {{kColPos, "12"}}));
         },
         false, head + QStringList{"Longitude", "HomePage", "Latitude", "TableID"}, "Longitude", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host().Reset();
        // Each case needs an unchanged table, so the program is taken down and the sample opened
        // again. The forms are closed while their frame still exists, and m_pMainWnd is cleared so
        // that it does not point to the deleted frame.
        if (m_frame) {
            CloseForms();
            m_app->m_pMainWnd = nullptr;
            delete m_frame;
            m_frame = nullptr;
        }
        OpenSampleWithForms();
        const QString table = Table(SLOT_SUPPLIERS);
        if (c.emptyTable)
            Db().Execute(QStringLiteral("DELETE FROM ") + table, dbFailOnError);
        // Counted after the emptying: 0 in those cases, the sample's rows in the others. The
        // change to the columns must not alter this number.
        const long rows = RowCount(table);
        if (c.notedLast)
            host().AnswerBox(IDOK);
        {
            // The editor lives in its own block and is destroyed before the links are searched and
            // the forms opened.
            auto editor = Editor(SLOT_SUPPLIERS);
            EXPECT_TRUE(c.change(*editor));
        }
        // As the command does after a change: links are matched by field names.
        for (int slot = 0; slot < kAppTableCount; ++slot)
            Frame().DiscoverTableLinks(slot);
        EXPECT_EQ(FieldNames(table), c.fields);
        EXPECT_EQ(RowCount(table), rows);
        // Retyping leaves the names as they were, so the field's type has to be checked
        // separately. The QString makes this a comparison of text, not of pointers.
        if (QString(c.what) == QLatin1String("retype")) {
            EXPECT_EQ(Fields(table).at(13).m_nType, dbDouble);
        }

        auto *suppliers = dynamic_cast<CMasterView *>(OpenForm(SLOT_SUPPLIERS));
        ASSERT_TRUE(suppliers);
        // The names come from the form's own record set, which shows that the form follows the
        // changed table and not a fixed list of columns.
        const QStringList shown = FieldNamesOf(*suppliers->m_pSet);
        EXPECT_EQ(suppliers->m_pSet->GetRecordCount(), rows);
        auto *products = dynamic_cast<CProductsView *>(OpenForm(SLOT_PRODUCTS));
        ASSERT_TRUE(products);
        // The Products form offers the suppliers' columns for its dependency table, so it has to
        // pick up the same change as the Suppliers form.
        const QStringList offered =
            Offered(static_cast<CProductsDoc *>(products->GetDocument())->m_SuppliersColumnRefs);
        if (c.present) {
            EXPECT_TRUE(shown.contains(QLatin1String(c.present)))
                << shown.join(QLatin1Char(',')).toStdString();
            EXPECT_TRUE(offered.contains(QLatin1String(c.present)));
        }
        // For the rename this is the old name: finding "Lat" is not enough, "Latitude" must be
        // gone as well.
        if (c.absent) {
            EXPECT_FALSE(shown.contains(QLatin1String(c.absent)));
            EXPECT_FALSE(offered.contains(QLatin1String(c.absent)));
        }
        // The sole box allowed is the note for the added column; neither form may complain about
        // the changed table.
        EXPECT_EQ(host().Boxes().size(), c.notedLast ? 1u : 0u);
    }
}

TEST_F(SetupsInTheProgramTest, PrintSettingsPrintsTheColumnConfigurationIntoAReport) {
    host().DriveDialog(
        [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Print Settings")); });
    host().AnswerBox(IDOK); // open the report
    host().AnswerBox(IDOK); // the note on large documents
    // False, because printing changes no column.
    EXPECT_FALSE(SetupCommands::ReconfigureTable(Frame(), SLOT_SHIPPERS));
    const QList<QObject *> documents = m_app->Forms().ReportTemplate()->GetDocuments();
    // Exactly one report is expected, and it is read through front() right after.
    ASSERT_EQ(documents.size(), 1);
    auto *report = dynamic_cast<CReportDoc *>(documents.front());
    ASSERT_TRUE(report);
    const QString text = report->Document()->toPlainText();
    for (const char *word : {"ColName", "DataType", "ShipperName", "Phone"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word;
    // The table's own TableID column is left out of the printed configuration.
    EXPECT_FALSE(text.contains(QLatin1String("TableID")));
    ASSERT_EQ(host().Boxes().size(), 2u);
    EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("Press \"Cancel\" to abort, or \"OK\" to open report."));
    // With the flag cleared, the report can be closed later without a question about saving it.
    report->SetModifiedFlag(false);
}

// Every dialog the Setups commands show, one after the other as the user goes on from a table choice,
// has each of its texts whole in its frame in the fonts installed here.
TEST_F(SetupsInTheProgramTest, EveryTextOfTheSetupsDialogsFitsItsFrameAsShown) {
    struct Step {
        const char *button;       // pressed after the measure
        // Empty in the cases below, because nothing is edited and so the buttons bring no
        // question.
        std::vector<int> answers; // the boxes the press brings, in turn
    };
    struct Case {
        UINT command;
        std::vector<Step> steps;
    };
    // The steps follow the way back as well: Cancel in the width dialog and "Menu" in the column
    // editor return to the table choice, which is then measured a second time and cancelled.
    // Cancel in the dependency columns dialog ends the command, so that chain has two steps.
    const Case cases[] = {
        {ID_SETUP_FORM_SIZES, {{"Cancel", {}}}},
        {ID_SETUP_PRINT_COL_WIDTHS, {{"OK", {}}, {"Cancel", {}}, {"Cancel", {}}}},
        {ID_CONFIG_DATABASE, {{"OK", {}}, {"Menu", {}}, {"Cancel", {}}}},
        {ID_SETUP_DEPENDENCY_DISPLAYS, {{"OK", {}}, {"Cancel", {}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        host().Reset();
        // As this case leaves the Products form open, it comes after the column editor's case.
        if (c.command == ID_SETUP_DEPENDENCY_DISPLAYS) {
            ASSERT_TRUE(OpenForm(SLOT_PRODUCTS));
        }
        std::vector<QString> measured;
        for (const Step &step : c.steps) {
            // The handlers run inside OnCommand, after this loop has finished, so each takes its
            // own copy of the step. measured outlives the command and can be held by reference.
            host().DriveDialog([&measured, step](QDialog &dialog) {
                const QStringList faults = TextFit::Faults(dialog);
                EXPECT_TRUE(faults.isEmpty()) << dialog.windowTitle().toStdString() << ":\n"
                                              << faults.join(QLatin1Char('\n')).toStdString();
                measured.push_back(dialog.windowTitle());
                ScriptedUiHost::PressButton(dialog, QLatin1String(step.button));
            });
            for (const int answer : step.answers)
                host().AnswerBox(answer);
        }
        Frame().OnCommand(c.command);
        // A chain that ended early would leave dialogs unmeasured without any failure; the count
        // shows that every step was reached.
        EXPECT_EQ(measured.size(), c.steps.size());
    }
}
