/*
 * Shows the message through one of two calls; without grid ownership, grid and caption go unused.
 */
#include "toolkit/UserMessage.h"

#include "platform/ui/MessageBox.h"

int UserMessage::Show(QWidget *grid) const {
    if (ownedByGrid)
        return MessageBox(grid, text, caption, type);
    return AfxMessageBox(text, type);
}
