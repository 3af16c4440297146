/*
 * Collects the settings of a file dialog in a request and hands it to the UI host, keeping the
 * path chosen.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"

CFileDialog::CFileDialog(bool bOpenFileDialog, const QString &defaultExt, const QString &fileName, UINT flags,
                         const QString &filter, QWidget *parent)
    : m_request{bOpenFileDialog, parent, QString(), defaultExt, fileName, filter, flags} {}

int CFileDialog::DoModal() {
    const std::optional<QString> chosen = CurrentUiHost().fileDialog(m_request);
    // On cancel the path from an earlier run stays.
    if (!chosen)
        return IDCANCEL;
    m_strPathName = *chosen;
    return IDOK;
}
