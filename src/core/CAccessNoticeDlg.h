// The access notice (dialog 137): mode 0 refuses an operation the user's rights do not allow; mode 1
// asks whether to look for the database files that were not found.
#pragma once

#include "platform/ui/CDialog.h"

class QPushButton;

class CAccessNoticeDlg : public CDialog {
public:
    enum Mode { kAccessRefused = 0, kDatabaseNotFound = 1 };

    CAccessNoticeDlg(QWidget *parent, int mode);

    int m_nMode;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnHelp = nullptr;
    int m_nCreateWidth = 0;
    int m_nCreateHeight = 0;

    // The lines the notice shows in its mode, with their heights in the client area.
    struct Line {
        int y;
        const char *text;
    };
    static QList<Line> LinesOf(int mode);

protected:
    bool OnInitDialog() override;

private:
    void AddLines();
    void OnHelp();
};
