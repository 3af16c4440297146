// The open and save file dialogs, asked for as the system asks for them and run through the UI host.
#pragma once

#include "platform/ui/FileDialogRequest.h"

class CFileDialog {
public:
    CFileDialog(bool bOpenFileDialog, const QString &defaultExt = QString(),
                const QString &fileName = QString(), UINT flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const QString &filter = QString(), QWidget *parent = nullptr);

    void SetTitle(const QString &title) { m_request.title = title; }
    // IDOK with a chosen file, else IDCANCEL.
    int DoModal();
    // The chosen file's full path.
    QString GetPathName() const { return m_strPathName; }

private:
    FileDialogRequest m_request;
    QString m_strPathName;
};
