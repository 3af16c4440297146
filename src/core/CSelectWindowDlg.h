// The Window menu's "More Windows..." list: every open child window by its title, in the order the
// windows were opened, the current one selected; OK or a double click chooses one.
#pragma once

#include "platform/ui/CDialog.h"

#include <QList>
#include <QPointer>

class QListWidget;
class QMdiArea;
class QMdiSubWindow;

class CSelectWindowDlg : public CDialog {
public:
    CSelectWindowDlg(QWidget *parent, QMdiArea &area);

    QListWidget *WindowList() const { return m_pList; }
    // The window chosen with OK; null after Cancel or when it has closed since.
    QMdiSubWindow *Chosen() const { return m_pChosen; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QPointer<QMdiArea> m_pArea;
    QList<QPointer<QMdiSubWindow>> m_windows;
    QPointer<QMdiSubWindow> m_pChosen;
    QListWidget *m_pList;
};
