// The placement the setup dialogs that list tables or columns share: shortened by the rows their hidden
// controls free, moved to (390, 72), OK and Cancel along the new bottom edge; and the page F1 opens in them.
#pragma once

struct HelpTopic;
class QDialog;
class QPushButton;

namespace SetupDialogLayout {

void ShrinkAndPlace(QDialog &dialog, int createWidth, int createHeight, int shrink, QPushButton *ok,
                    QPushButton *cancel);
// The Setups menu's help page, for F1 in its dialogs.
HelpTopic SetupsHelp();

} // namespace SetupDialogLayout
