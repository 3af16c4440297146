#include "core/CDaoRecordView.h"

#include "platform/ui/MessageBox.h"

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
