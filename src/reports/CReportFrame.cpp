#include "reports/CReportFrame.h"

#include "core/COrdersApp.h"
#include "platform/os/WindowHelp.h"
#include "reports/CReportDoc.h"

#include <QCloseEvent>

namespace {

constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
const QSize kNormalSize(640, 420);

struct ShowCmdState {
    int current = kShowNormal;
    int stored = kShowNormal;
};

ShowCmdState &ShowCmd() {
    static ShowCmdState state;
    return state;
}

const QString kSettings = QStringLiteral("Settings");
const QString kReportShowCmd = QStringLiteral("ReportShowCmd");

} // namespace

int ReportShowCmd() {
    return ShowCmd().current;
}

void LoadReportShowCmd() {
    COrdersApp *app = AfxGetApp();
    if (!app)
        return;
    ShowCmdState &state = ShowCmd();
    state.current = app->Profile().GetProfileInt(kSettings, kReportShowCmd, state.current);
    state.stored = state.current;
}

void SaveReportShowCmd() {
    COrdersApp *app = AfxGetApp();
    ShowCmdState &state = ShowCmd();
    if (!app || state.current == state.stored)
        return;
    app->Profile().WriteProfileInt(kSettings, kReportShowCmd, state.current);
    state.stored = state.current;
}

CReportFrame::CReportFrame(QWidget *parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("ReportFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    // F1 and Help Topics in the report window.
    SetWindowHelp(this, {QStringLiteral("report"), QString()});
}

void CReportFrame::ActivateFrame() {
    LoadReportShowCmd();
    // Shown maximized from the start, a report would otherwise restore to the size of its title bar;
    // and to where the MDI area placed it beside the open forms, not the top left.
    if (!isVisible()) {
        resize(kNormalSize);
        move(0, 0);
    }
    showMaximized();
    setFocus();
}

void CReportFrame::changeEvent(QEvent *event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isVisible() || isMinimized())
        return;
    ShowCmd().current = isMaximized() ? kShowMaximized : kShowNormal;
}

void CReportFrame::closeEvent(QCloseEvent *event) {
    SaveReportShowCmd();
    if (m_pDocument && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    if (m_pDocument)
        m_pDocument->OnCloseDocument();
    QMdiSubWindow::closeEvent(event);
}
