/*
 * Runs work on a second thread while a local event loop on the calling thread keeps windows
 * painted. The end of the work posts a quit to that loop, and the future then carries any
 * exception back to the caller.
 */
#include "core/PaintingWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <future>
#include <system_error>

namespace {

// Holds back the main window's close requests while it lives, and asks again for the last one held.
class CloseHold : public QObject {
public:
    explicit CloseHold(QWidget *window) : m_window(window) {
        if (window)
            window->installEventFilter(this);
    }
    ~CloseHold() override {
        if (!m_window)
            return;
        m_window->removeEventFilter(this);
        // Queued, so the window closes from the event loop and not inside Run.
        if (m_asked)
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != m_window || event->type() != QEvent::Close)
            return false;
        event->ignore();
        m_asked = true;
        return true;
    }

private:
    QPointer<QWidget> m_window;
    bool m_asked = false;
};

} // namespace

void PaintingWait::Run(const std::function<void()> &work, QWidget *mainWindow) {
    QEventLoop loop;
    std::future<void> done;
    try {
        // The destructor posts the quit even when work throws. Being queued, it is not lost if
        // work ends before exec starts. The loop is declared before the future, so it outlives the
        // thread.
        done = std::async(std::launch::async, [&work, &loop] {
            struct QuitAtEnd {
                QEventLoop &loop;
                ~QuitAtEnd() { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); }
            } quit{loop};
            work();
        });
    } catch (const std::system_error &) {
        // No thread could be started: work runs here, without painting meanwhile.
        work();
        return;
    }
    {
        const CloseHold hold(mainWindow);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    done.get();
}
