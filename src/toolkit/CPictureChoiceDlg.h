// The small dialog that asks whether a picture comes from (or goes to) a file or the clipboard: two
// check boxes that act as a pair of exclusive options. The choice is kept in a flag of the caller's
// (true: file), written only by OK.
#pragma once

#include "platform/ui/CDialog.h"

class QCheckBox;

class CPictureChoiceDlg : public CDialog {
public:
    bool m_bUseClipboard = false;
    bool m_bUseFile = false;

protected:
    CPictureChoiceDlg(QWidget *parent, bool &useFile, const QString &caption, const QString &fileText,
                      int fileTextWidth, const QString &clipboardText, int clipboardTextWidth);

    bool OnInitDialog() override;
    void OnOK() override;
    bool DoDataExchange(bool saveAndValidate) override;

private:
    void OnClipboardChoice();
    void OnFileChoice();

    bool &m_bRememberedUseFile;
    QCheckBox *m_pFileBox;
    QCheckBox *m_pClipboardBox;
};
