/*
 * Lets the user pick one of an MDI area's child windows. OnInitDialog fills the list and m_windows
 * in step, so a list row is also the index of its window; OnOK turns the current row into
 * m_pChosen and ends the dialog. The area and windows are held by QPointer, which becomes null
 * when Qt destroys the object.
 */
#include "core/CSelectWindowDlg.h"

#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

CSelectWindowDlg::CSelectWindowDlg(QWidget *parent, QMdiArea &area)
    : CDialog(parent), m_pArea(&area), m_pList(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Select Window"));
    m_pList->setObjectName(QStringLiteral("WindowList"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // OnOK reads the current row, so the activated item must be made current first.
        m_pList->setCurrentItem(item);
        OnOK();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    resize(360, 300);
}

bool CSelectWindowDlg::OnInitDialog() {
    m_pList->clear();
    m_windows.clear();
    if (!m_pArea)
        return true;
    for (QMdiSubWindow *window : m_pArea->subWindowList(QMdiArea::CreationOrder)) {
        m_windows.append(window);
        m_pList->addItem(window->windowTitle());
        if (window == m_pArea->activeSubWindow())
            m_pList->setCurrentRow(m_pList->count() - 1);
    }
    m_pList->setFocus();
    return true;
}

void CSelectWindowDlg::OnOK() {
    const int row = m_pList->currentRow();
    // With no selection currentRow is -1 and the choice is null, though the dialog still ends with
    // IDOK; callers must check Chosen().
    m_pChosen = row >= 0 && row < m_windows.size() ? m_windows[row] : nullptr;
    EndDialog(IDOK);
}
