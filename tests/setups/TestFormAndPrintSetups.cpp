// Setup Form Sizes and the print-list column width setup, driven through the scripted host: the values
// shown, each edit, OK and Cancel with their questions, and what reaches the settings store.
#include "SetupsFixture.h"

#include "ScriptedUiHost.h"
#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/MessageBox.h"
#include "setups/CFormSizesDlg.h"
#include "setups/SetupCommands.h"
#include "setups/TableChoice.h"
#include "toolkit/DrawingHelpers.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>

namespace {

// The boxes are found by object name, which is the control number in decimal, such as "1052". A
// missing box is reported as a failure but still returned as null, since ASSERT cannot be used in
// a function that returns a value; callers have to check.
QLineEdit *Edit(QDialog &dialog, int id) {
    auto *edit = dialog.findChild<QLineEdit *>(QString::number(id));
    EXPECT_NE(edit, nullptr) << id;
    return edit;
}

// Replaces the whole text in one change rather than key by key, so the dialog's check sees "1 2"
// at once and not "1" first.
void Type(QDialog &dialog, int id, const QString &text) {
    if (QLineEdit *edit = Edit(dialog, id))
        edit->setText(text);
}

QString Text(QDialog &dialog, int id) {
    QLineEdit *edit = Edit(dialog, id);
    return edit ? edit->text() : QString();
}

// Searches all levels below the dialog and counts subclasses of the named class too. isHidden()
// asks about the child's own state, so the count does not depend on the dialog being on screen.
int VisibleChildren(QDialog &dialog, const char *className) {
    int count = 0;
    for (QWidget *child : dialog.findChildren<QWidget *>())
        if (child->inherits(className) && !child->isHidden())
            ++count;
    return count;
}

class FormSizesTest : public SetupsTest {
protected:
    FormSizesTest() { OpenSample(); }
    // Returns a copy, so a slot read before the dialog runs keeps the old values for comparison.
    TableSlot Slot(int slot) { return m_app->Scheme().Slot(slot); }
};

class PrintWidthsTest : public SetupsTest {
protected:
    PrintWidthsTest() { OpenSample(); }
    // Reads the settings store and not the widths in memory, which shows that an edit really got
    // that far.
    QString StoredPrintWidths(const char *value) {
        return m_app->Profile().GetProfileString(AppSettings::PrintWidthSection(*m_app),
                                                 QString::fromLatin1(value));
    }
    // Runs the command; choose drives the table choice, edit the width dialog (null: none), answers the
    // boxes the width dialog shows.
    void Run(const std::function<void(QDialog &)> &choose, const std::function<void(QDialog &)> &edit,
             std::initializer_list<int> answers = {}) {
        // Handlers and answers are used in the order they are queued, so all of them must be in
        // place before the command starts; it does not return until its dialogs are done.
        host().DriveDialog(choose);
        if (edit)
            host().DriveDialog(edit);
        for (const int answer : answers)
            host().AnswerBox(answer);
        SetupCommands::OnSetupPrintColWidths(Frame());
    }
};

} // namespace

// In the boxes used here, 1052, 1051 and 1179 are width, height and row offset of slot 0, while
// 1187 and 1188 are the row offsets of slots 6 and 7.
TEST_F(FormSizesTest, ShowsTheSlotsAndStoresTrimmedValuesAtOk) {
    const TableSlot suppliers = Slot(0);
    host().DriveDialog([&](QDialog &dialog) {
        EXPECT_EQ(Text(dialog, 1052), QString::number(suppliers.nFormWidth));
        EXPECT_EQ(Text(dialog, 1051), QString::number(suppliers.nFormHeight));
        EXPECT_EQ(Text(dialog, 1188), QString::number(Slot(7).nRowOffset));
        Type(dialog, 1052, QStringLiteral("640"));
        // The blanks around the number are accepted while typing and dropped at OK, so 480 is
        // stored.
        Type(dialog, 1051, QStringLiteral(" 480 "));
        Type(dialog, 1179, QStringLiteral("-5"));
        Type(dialog, 1187, QStringLiteral("3"));
        ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
    });
    // The one box expected is the restart note, which comes up after OK has been pressed.
    host().AnswerBox(IDOK);
    SetupCommands::OnSetupFormSizes(Frame());
    ASSERT_EQ(host().Boxes().size(), 1u);
    EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("WARNING "));
    EXPECT_EQ(host().Boxes()[0].text,
              QStringLiteral("The Form must be restarted before these changes\nwill become effective !!"));
    EXPECT_EQ(Slot(0).nFormWidth, 640);
    EXPECT_EQ(Slot(0).nFormHeight, 480);
    EXPECT_EQ(Slot(0).nRowOffset, -5);
    EXPECT_EQ(Slot(6).nRowOffset, 3);
}

TEST_F(FormSizesTest, CharactersThatMakeNoNumberAreRefusedAsTyped) {
    struct Case {
        int box;
        const char *typed;
        bool refused;
    };
    // A sign alone and an empty box pass, because they are steps on the way to a number such as
    // -5. The minus is refused in the width box 1052 but may begin the offset in 1179; a plus, an
    // inner blank and a decimal point are refused.
    const Case cases[] = {{1052, "-5", true}, {1051, "1 2", true}, {1179, "-", false},
                          {1179, "+5", true}, {1051, "4.5", true}, {1053, "", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        host().Reset();
        host().DriveDialog([&](QDialog &dialog) {
            const QString before = Text(dialog, c.box);
            Type(dialog, c.box, QString::fromLatin1(c.typed));
            // A refused text is replaced by what the box held before, and an accepted one stays as
            // typed.
            EXPECT_EQ(Text(dialog, c.box), c.refused ? before : QString::fromLatin1(c.typed));
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        // Queued before DoModal because the warning appears while the dialog is still running.
        if (c.refused)
            host().AnswerBox(IDOK);
        CFormSizesDlg(nullptr).DoModal();
        ASSERT_EQ(host().Boxes().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("WARNING"));
            EXPECT_EQ(host().Boxes()[0].icon, MB_ICONEXCLAMATION);
        }
    }
}

TEST_F(FormSizesTest, SizesAFormCannotUseAreRefusedAtOkAndTheDialogStaysOpen) {
    struct Case {
        int box;
        const char *typed;
        const char *refusal; // the start of the box's text; null when the value is stored
    };
    const char *const sizeText = "The Suppliers form's width must lie between 100 and 7680\nand its height "
                                 "between 100 and 4320 pixels !!";
    const char *const offsetText = "The Suppliers form's row offset must lie\nbetween -33 and 33 !!";
    // Both ends of the ranges are tried: 100 and 7680 are stored as width, 99 and 7681 are not. An
    // empty width, though allowed while typing, is refused at OK. 99999999999 is too large for a
    // 32-bit int and must be refused as out of range, not stored as some wrapped value.
    const Case cases[] = {
        {1052, "", sizeText},
        {1052, "99", sizeText},
        {1052, "100", nullptr},
        {1051, "100", nullptr},
        {1052, "7680", nullptr},
        {1052, "7681", sizeText},
        {1051, "4320", nullptr},
        {1051, "4321", sizeText},
        {1051, "99999999999", sizeText},
        {1179, "33", nullptr},
        {1179, "40", offsetText},
        {1179, "-33", nullptr},
        {1179, "-40", offsetText},
        {1179, "99999999999", offsetText},
    };
    const TableSlot before = Slot(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        host().Reset();
        // A stored case changes slot 0, so it is set back before the next case; otherwise a
        // refusal could not be told from a leftover value.
        m_app->Scheme().SetSlot(0, before);
        host().DriveDialog([&](QDialog &dialog) {
            Type(dialog, c.box, QString::fromLatin1(c.typed));
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            // OK leaves the dialog on screen when it refuses. It must then be cancelled here, or
            // DoModal would not return.
            EXPECT_EQ(dialog.isVisible(), c.refusal != nullptr);
            if (dialog.isVisible())
                ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        // One answer fits both outcomes: a refused size brings the warning, a stored one the
        // restart note.
        host().AnswerBox(IDOK);
        EXPECT_EQ(CFormSizesDlg(nullptr).DoModal(), c.refusal ? IDCANCEL : IDOK);
        ASSERT_EQ(host().Boxes().size(), 1u);
        if (c.refusal) {
            EXPECT_EQ(host().Boxes()[0].caption, QStringLiteral("WARNING"));
            EXPECT_EQ(host().Boxes()[0].text, QString::fromLatin1(c.refusal));
            EXPECT_EQ(Slot(0).nFormWidth, before.nFormWidth);
            EXPECT_EQ(Slot(0).nFormHeight, before.nFormHeight);
        } else {
            const TableSlot stored = Slot(0);
            // Picks the field that the edited box feeds; with the other boxes untouched, this is
            // the one value to check.
            const int value = c.box == 1052   ? stored.nFormWidth
                              : c.box == 1051 ? stored.nFormHeight
                                              : stored.nRowOffset;
            EXPECT_EQ(value, QString::fromLatin1(c.typed).toInt());
        }
    }
    m_app->Scheme().SetSlot(0, before);
}

TEST_F(FormSizesTest, EachFormLabelEndsBeforeItsBoxes) {
    // A long table name makes the label of that row wide, which is the hard case for the space
    // left of the boxes.
    m_app->Scheme().SetTableName(SLOT_ORDERS, QStringLiteral("OrdersReceived"));
    host().DriveDialog([&](QDialog &dialog) {
        const QFontMetrics metrics(StockVariableFont());
        for (int row = 0; row < CFormSizesDlg::kRows; ++row) {
            const QString label = Slot(row).strTableName + QStringLiteral(" Form :");
            SCOPED_TRACE(label.toStdString());
            // No box may stick out of the dialog, whatever its column.
            for (const int id : CFormSizesDlg::kBoxIds[row]) {
                QLineEdit *box = Edit(dialog, id);
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(dialog.rect().contains(box->geometry()));
            }
            // The label's right edge is its fixed left edge plus its width in the font measured
            // here. It must lie left of the row's first box.
            EXPECT_LT(CFormSizesDlg::kLabelX + metrics.horizontalAdvance(label),
                      Edit(dialog, CFormSizesDlg::kBoxIds[row][0])->x());
        }
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    CFormSizesDlg(nullptr).DoModal();
}

TEST_F(FormSizesTest, CancelPutsEverySlotBackAndNothingIsWritten) {
    const QString settingsBefore = SettingsText();
    TableSlot before[kTableSlotCount];
    // The slots are copied, because Scheme().Slots() points to the values that the dialog changes.
    std::copy_n(m_app->Scheme().Slots(), kTableSlotCount, before);
    host().DriveDialog([&](QDialog &dialog) {
        Type(dialog, 1052, QStringLiteral("700"));
        Type(dialog, 1188, QStringLiteral("2"));
        // a slot without a row is put back as well
        m_app->Scheme().SetFormSize(12, 999, m_app->Scheme().Slot(12).nFormHeight);
        ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
    });
    EXPECT_EQ(CFormSizesDlg(nullptr).DoModal(), IDCANCEL);
    // Runs over all slots, not just those with a row in the dialog, since Cancel restores the
    // whole table.
    for (int slot = 0; slot < kTableSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(m_app->Scheme().Slot(slot).nFormWidth, before[slot].nFormWidth);
        EXPECT_EQ(m_app->Scheme().Slot(slot).nRowOffset, before[slot].nRowOffset);
    }
    EXPECT_EQ(SettingsText(), settingsBefore);
    // Cancel neither asks a question nor shows the restart note.
    EXPECT_TRUE(host().Boxes().empty());
}

// The rule works on two plain arrays, so it is tested without a fixture or a dialog.
TEST(TableChoiceRule, ExactlyOneBoxStaysTicked) {
    struct Case {
        int start;
        int clicked;
        bool nowChecked;
        int chosen;
    };
    // Ticking 3 while 0 is chosen moves the choice to 3. Unticking the chosen 3 falls back to 0,
    // and unticking 0 itself leaves 0 chosen, so the choice is never empty.
    const Case cases[] = {{0, 3, true, 3}, {3, 3, false, 0}, {0, 0, false, 0}, {5, 15, true, 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked);
        int checked[TableChoice::kBoxes] = {};
        int choice[TableChoice::kBoxes] = {};
        // The click rule starts from a state with exactly one box set, the same one in both
        // arrays.
        checked[c.start] = choice[c.start] = 1;
        TableChoice::Click(c.clicked, c.nowChecked, checked, choice);
        EXPECT_EQ(TableChoice::Chosen(choice), c.chosen);
        EXPECT_EQ(std::count(std::begin(choice), std::end(choice), 1), 1);
        EXPECT_EQ(std::count(std::begin(checked), std::end(checked), 1), 1);
    }
}

TEST_F(PrintWidthsTest, ChoosingATableAndTypingWidthsStoresThemInTheSettingsAtOnce) {
    const QString ordersTable = m_app->Scheme().TableName(SLOT_ORDERS);
    // The width boxes count up from 1117 with the column index: 1117 is entry 0, 1118 entry 1,
    // 1119 entry 2 and 1120 entry 3.
    const int seqWidth = m_app->Printing().PrintColWidths(SLOT_ORDERS)[0];
    const int secondWidth = m_app->Printing().PrintColWidths(SLOT_ORDERS)[1];
    Run(
        [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Column Width Table Select"));
            EXPECT_EQ(VisibleChildren(dialog, "QCheckBox"), 8);
            auto *orders = dialog.findChild<QCheckBox *>(QStringLiteral("1087"));
            ASSERT_NE(orders, nullptr);
            orders->click();
            // The click is already in the frame's selection before OK is pressed, and the first
            // table has lost its tick.
            EXPECT_EQ(Frame().m_nWidthTableSel[SLOT_ORDERS], 1);
            EXPECT_EQ(Frame().m_nWidthTableSel[0], 0);
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        },
        [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(),
                      QStringLiteral("Set ") + ordersTable + QStringLiteral(" Column Widths"));
            // "Seq" and the 17 fields before TableID.
            EXPECT_EQ(VisibleChildren(dialog, "QLineEdit"), 18);
            EXPECT_EQ(Text(dialog, 1117), QString::number(seqWidth));
            // 81 is one above the limit, so the box goes back to the old width; 80 further down is
            // the largest value that stays.
            Type(dialog, 1118, QStringLiteral("81"));
            EXPECT_EQ(Text(dialog, 1118), QString::number(secondWidth));
            Type(dialog, 1118, QStringLiteral("8a"));
            EXPECT_EQ(Text(dialog, 1118), QString::number(secondWidth));
            // Digits alone, but too many for an int. This gets the message about the maximum, not
            // the one about invalid characters.
            Type(dialog, 1118, QStringLiteral("99999999999"));
            EXPECT_EQ(Text(dialog, 1118), QString::number(secondWidth));
            Type(dialog, 1118, QStringLiteral("80"));
            EXPECT_EQ(Text(dialog, 1118), QStringLiteral("80"));
            Type(dialog, 1118, QStringLiteral("12"));
            Type(dialog, 1119, QString());
            // The first OK is answered with No and leaves the dialog open; the second is answered
            // with Yes and ends it.
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
            EXPECT_TRUE(dialog.isVisible());
            ScriptedUiHost::PressButton(dialog, QStringLiteral("OK"));
        },
        {IDOK, IDOK, IDOK, IDNO, IDYES}); // 81, 8a, a digit string too long, OK to continue ? twice
    ASSERT_EQ(host().Boxes().size(), 5u);
    EXPECT_TRUE(
        host().Boxes()[0].text.startsWith(QStringLiteral("Maximum allowed value for column width = 80 !!")));
    EXPECT_TRUE(host().Boxes()[1].text.startsWith(QStringLiteral("Invalid Number or Character !!")));
    EXPECT_TRUE(
        host().Boxes()[2].text.startsWith(QStringLiteral("Maximum allowed value for column width = 80 !!")));
    EXPECT_EQ(host().Boxes()[3].caption, QStringLiteral("Final Check "));
    EXPECT_EQ(m_app->Printing().PrintColWidths(SLOT_ORDERS)[1], 12);
    // The emptied box 1119 is stored as width 0.
    EXPECT_EQ(m_app->Printing().PrintColWidths(SLOT_ORDERS)[2], 0);
    // The widths are kept as one comma-separated text in column order. value() gives an empty
    // string for a missing entry, so a short list fails the comparison instead of reading out of
    // range.
    const QStringList stored = StoredPrintWidths("OrdersPrtColWidthSel").split(QLatin1Char(','));
    EXPECT_EQ(stored.value(1), QStringLiteral("12"));
    EXPECT_EQ(stored.value(2), QStringLiteral("0"));
}

TEST_F(PrintWidthsTest, CancelAsksToRestoreAndNoKeepsTheWidthsInTheSettings) {
    struct Case {
        int answer;
        bool kept;
    };
    for (const Case c : {Case{IDYES, false}, Case{IDNO, true}}) {
        SCOPED_TRACE(c.answer);
        host().Reset();
        const int before = m_app->Printing().PrintColWidths(0)[3];
        // Three dialogs are queued in turn: the table choice with the first table, its width
        // dialog, and the table choice again.
        host().DriveDialog(
            [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("OK")); });
        host().DriveDialog([](QDialog &dialog) {
            Type(dialog, 1120, QStringLiteral("33"));
            // The second text replaces the first, so 5 is the width that Cancel asks about: Yes
            // brings back the old width, No leaves 5.
            Type(dialog, 1120, QStringLiteral("5"));
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        });
        host().AnswerBox(c.answer);
        // Cancel goes back to the table choice.
        host().DriveDialog(
            [](QDialog &dialog) { ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel")); });
        SetupCommands::OnSetupPrintColWidths(Frame());
        ASSERT_EQ(host().Boxes().size(), 1u);
        EXPECT_EQ(host().Boxes()[0].text, QStringLiteral("Restore To Previous Values ?"));
        EXPECT_EQ(m_app->Printing().PrintColWidths(0)[3], c.kept ? 5 : before);
        const QStringList stored = StoredPrintWidths("SupplPrtColWidthSel").split(QLatin1Char(','));
        if (c.kept) {
            EXPECT_EQ(stored.value(3), QStringLiteral("5"));
        }
        // After No the width in memory is still 5, so it is set back by hand for whatever runs
        // next.
        m_app->Printing().PrintColWidths(0)[3] = before;
    }
}

TEST_F(PrintWidthsTest, ClearingTheChoiceGoesBackToTheFirstTableAndStaysForTheNextRun) {
    Run(
        [](QDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("1084"))->click();
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        },
        nullptr);
    // Box 1084 stands for index 3, counted from 1081 for index 0. The choice lives in the frame,
    // which is why Cancel does not undo it and the second run finds the box ticked.
    EXPECT_EQ(TableChoice::Chosen(Frame().m_nWidthTableSel), 3);
    Run(
        [](QDialog &dialog) {
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("1084"));
            EXPECT_TRUE(box->isChecked());
            // Unticking the chosen box hands the tick to the first one, since a table is chosen at
            // all times.
            box->click();
            EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("1081"))->isChecked());
            ScriptedUiHost::PressButton(dialog, QStringLiteral("Cancel"));
        },
        nullptr);
    EXPECT_EQ(TableChoice::Chosen(Frame().m_nWidthTableSel), 0);
}
