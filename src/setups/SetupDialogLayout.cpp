/*
 * Fixes the common size, screen position and button row of the setup dialogs, and names their help
 * topic.
 */
#include "setups/SetupDialogLayout.h"

#include "platform/os/WindowHelp.h"

#include <QDialog>
#include <QPushButton>

void SetupDialogLayout::ShrinkAndPlace(QDialog &dialog, int createWidth, int createHeight, int shrink,
                                       QPushButton *ok, QPushButton *cancel) {
    // A shrink of 100 turns a created height of 400 into 298; zero or less keeps the created
    // height.
    const int height = shrink > 0 ? createHeight - shrink - 2 : createHeight;
    dialog.setFixedSize(createWidth, height);
    dialog.move(390, 72);
    const QSize buttonSize = ok->size();
    ok->setGeometry(84, height - 36, buttonSize.width(), buttonSize.height());
    cancel->setGeometry(148, height - 36, buttonSize.width(), buttonSize.height());
}

HelpTopic SetupDialogLayout::SetupsHelp() {
    return {QStringLiteral("setups"), QString()};
}
