#include "core/CDaoRecordView.h"

#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>

namespace {

const QString kResizeNote =
    QStringLiteral("Note: After resizing, restart form to allow\ncontrols to resize to "
                   "new form dimensions.\nAdjust rowOffset in \"Setup Form Sizes\".");
// How often a drag of the frame's edge is looked at until its button is let go.
constexpr int kDragCheckMs = 50;

} // namespace

CDaoRecordView::CDaoRecordView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {
    setObjectName(QStringLiteral("View%1").arg(nIDTemplate));
}

LRESULT CDaoRecordView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (RunCommand(message))
        return 0;
    return CView::WindowProc(message, wParam, lParam);
}

// The save may wait on another program's lock, and nothing is painted meanwhile: a menu the close was
// chosen from (Exit, the window menu's Close) is painted away first.
void CDaoRecordView::closeEvent(QCloseEvent *event) {
    CWaitCursor::RepaintWindowOf(this);
    if (SavePendingEdits())
        event->accept();
    else
        event->ignore();
}

void CDaoRecordView::AddCommand(UINT commandId, ResizeNote note, std::function<void()> run) {
    m_commands[commandId] = Command{std::move(run), note};
}

// Armed first: a resize while the command's own dialog is open brings the note too.
bool CDaoRecordView::RunCommand(UINT commandId) {
    const auto found = m_commands.find(commandId);
    if (found == m_commands.end())
        return false;
    if (found->second.note == ResizeNote::Arm)
        m_bResizeNoteArmed = true;
    BeforeCommand(commandId);
    found->second.run();
    return true;
}

void CDaoRecordView::ShowResizeNoteAfterResize() {
    if (m_bResizeNotePending)
        return;
    m_bResizeNotePending = true;
    QTimer::singleShot(0, this, [this] { ShowResizeNoteOnceReleased(); });
}

void CDaoRecordView::ShowResizeNoteOnceReleased() {
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QTimer::singleShot(kDragCheckMs, this, [this] { ShowResizeNoteOnceReleased(); });
        return;
    }
    m_bResizeNotePending = false;
    AfxMessageBox(kResizeNote, MB_OK);
}
