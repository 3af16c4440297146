/*
 * Tests the scripted host that stands in for the user when message boxes and modal dialogs appear.
 * A test queues answers or a driver first, then triggers the box or dialog, and afterwards reads
 * what the host recorded. Since the host is a single shared instance, leftover answers matter.
 * Misuse is tested by expecting the host's own non-fatal test failures, together with the value
 * the caller still gets back.
 */
#include "ScriptedUiHost.h"
#include "platform/ui/CDialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// A dialog that refuses OK while its field is empty, as the system's dialogs refuse bad input.
class NameDialog : public CDialog {
public:
    NameDialog() {
        setWindowTitle("Enter Name");
        m_edit = new QLineEdit(this);
        m_edit->setObjectName("name");
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // QDialog::accept is virtual, so this connection reaches an override in a derived class,
        // and with it the data exchange.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(buttons);
    }
    QString m_strName;

protected:
    // Called with false it fills the control from m_strName, with true it copies the text back.
    // Returning false keeps the dialog open and leaves m_strName unchanged.
    bool DoDataExchange(bool saveAndValidate) override {
        if (!saveAndValidate) {
            m_edit->setText(m_strName);
            return true;
        }
        if (m_edit->text().isEmpty()) {
            MessageBox(this, "A name is required !!", "WARNING", MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        m_strName = m_edit->text();
        return true;
    }

private:
    QLineEdit *m_edit;
};
} // namespace

TEST(ScriptedUiHost, RecordsCaptionTextIconButtonsAndOwner) {
    auto &host = ScriptedUiHost::Instance();
    QWidget view;
    // Answers are used in the order queued, one per box.
    host.AnswerBox(IDNO);
    host.AnswerBox(IDCANCEL);
    host.AnswerBox(IDOK);
    EXPECT_EQ(AfxMessageBox("Are You Sure ?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(&view, "The record with the cursor on will\nbe deleted !!", "WARNING", MB_OKCANCEL),
              IDCANCEL);
    // An empty caption falls back to the application's own, as the check on boxes[2] shows.
    EXPECT_EQ(MessageBox(nullptr, "Max columns allowed for tables = 20 !!", "", MB_ICONEXCLAMATION), IDOK);

    const auto &boxes = host.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Zarvo Orders System");
    EXPECT_EQ(boxes[0].text, "Are You Sure ?");
    EXPECT_EQ(boxes[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].buttons, MB_YESNO);
    // The default button is recorded as a zero-based index, so MB_DEFBUTTON2 becomes 1.
    EXPECT_EQ(boxes[0].defaultButton, 1);
    EXPECT_EQ(boxes[1].caption, "WARNING");
    EXPECT_EQ(boxes[1].owner, &view);
    EXPECT_EQ(boxes[1].icon, 0u);
    EXPECT_EQ(boxes[2].caption, "Zarvo Orders System");
    EXPECT_FALSE(boxes[2].hadOwner);
    EXPECT_EQ(boxes[2].icon, MB_ICONWARNING);
}

TEST(ScriptedUiHost, FailsOnBoxesItWasNotToldOf) {
    auto &host = ScriptedUiHost::Instance();
    int answer = 0;
    // The failure is recorded but the call still returns, so the code under test can go on: here
    // with IDCANCEL, below with IDNO for a yes/no box and IDOK for a box with OK alone.
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Unexpected", MB_YESNOCANCEL), "Unexpected message box");
    EXPECT_EQ(answer, IDCANCEL);

    host.AnswerFileDialog(QString("/tmp/x.mdb"));
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("Before the dialog", MB_YESNO),
                            "next answer is for a file");
    EXPECT_EQ(answer, IDNO);
    // Clears the file answer out of the script before the next step queues its own.
    host.Reset();

    host.AnswerBox(IDYES);
    EXPECT_NONFATAL_FAILURE(answer = AfxMessageBox("OK only"), "has no button");
    EXPECT_EQ(answer, IDOK);

    host.AnswerBox(IDOK);
    EXPECT_NONFATAL_FAILURE(host.CheckAllAnswersUsed(), "never shown");
}

TEST(ScriptedUiHost, DrivesModalDialogThroughItsControls) {
    auto &host = ScriptedUiHost::Instance();
    NameDialog dialog;
    dialog.m_strName = "old";
    // The driver is only stored here; it runs once DoModal has the dialog on screen.
    host.DriveDialog([&host](QDialog &shown) {
        auto *edit = shown.findChild<QLineEdit *>("name");
        EXPECT_EQ(edit->text(), "old");
        edit->clear();
        // Must come before the press, because the refusal box opens inside the click.
        host.AnswerBox(IDOK); // the refusal of an empty name
        ScriptedUiHost::PressButton(shown, "OK");
        EXPECT_TRUE(shown.isVisible());
        edit->setText("Zarvo");
        ScriptedUiHost::PressButton(shown, "OK");
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, "Zarvo");
    EXPECT_EQ(host.Dialogs(), std::vector<QString>{"Enter Name"});
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].text, "A name is required !!");

    host.DriveDialog([](QDialog &shown) { ScriptedUiHost::PressButton(shown, "Cancel"); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel saves nothing, so the name from the first run remains.
    EXPECT_EQ(dialog.m_strName, "Zarvo");
}

TEST(ScriptedUiHost, FailsWhenDriverLeavesDialogOpen) {
    auto &host = ScriptedUiHost::Instance();
    NameDialog dialog;
    // A driver that presses nothing would leave the modal loop waiting forever; the host reports
    // it and ends the dialog as cancelled.
    host.DriveDialog([](QDialog &) {});
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "left open");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
}
