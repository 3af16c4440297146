// Where the desktop host opens dialogs and boxes: centred on the window they belong to, whatever place
// a dialog gave itself, and a box as wide as its title.
#include "platform/ui/DialogPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMainWindow>
#include <QTimer>

namespace {

class DialogPlacementTest : public ::testing::Test {
protected:
    DialogPlacementTest() {
        m_main.setGeometry(100, 100, 500, 400);
        m_main.show();
    }

    QMainWindow m_main;
};

} // namespace

TEST_F(DialogPlacementTest, ADialogThatPlacesItselfOpensCentredOnTheMainWindow) {
    QDialog prompt; // the password prompt has no parent and moves itself to the top left
    prompt.resize(300, 90);
    const DialogPlacement::CentredWhenShown placement(prompt, DialogPlacement::OwnerWindow(nullptr, &prompt));
    prompt.move(2, 73);
    prompt.show();
    EXPECT_EQ(prompt.frameGeometry().center(), m_main.frameGeometry().center());
}

TEST_F(DialogPlacementTest, ABoxRaisedWhileADialogRunsBelongsToTheDialog) {
    QDialog dialog(&m_main);
    dialog.setModal(true);
    dialog.setGeometry(20, 40, 400, 300);
    dialog.show();
    // Owned by the main window, as a box raised by a view's code is.
    QWidget *owner = DialogPlacement::OwnerWindow(&m_main);
    EXPECT_EQ(owner, &dialog);
    DialogPlacement::PlacedMessageBox box(QMessageBox::Warning, QStringLiteral("Table in Edit Mode !!"),
                                          QStringLiteral("Save ?"), owner);
    box.addButton(QMessageBox::Ok);
    box.show();
    EXPECT_EQ(box.frameGeometry().center(), dialog.frameGeometry().center());
    box.hide();
    dialog.hide();
}

TEST_F(DialogPlacementTest, ABoxIsAsWideAsItsTitleNeeds) {
    DialogPlacement::PlacedMessageBox box(QMessageBox::NoIcon, QStringLiteral("Table in Edit Mode !!"),
                                          QStringLiteral("Ok ?"), &m_main);
    box.addButton(QMessageBox::Ok);
    // Read while the box runs, after it has laid itself out again as it does once shown.
    int shownWidth = 0;
    QTimer::singleShot(50, &box, [&box, &shownWidth] {
        shownWidth = box.width();
        box.done(0);
    });
    box.exec();
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(shownWidth, QFontMetrics(bold).horizontalAdvance(box.windowTitle()));
    EXPECT_GE(shownWidth, DialogPlacement::TitleWidth(box));
}
