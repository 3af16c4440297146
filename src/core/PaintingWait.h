// Runs a piece of work on a thread of its own while the windows already shown are painted and answer
// the window system. The user's keys and clicks wait until the work is done, as they would without the
// wait, and so does a request to close the main window: it is carried out once the work is done.
#pragma once

#include <functional>

class QWidget;

class PaintingWait {
public:
    // Throws what work threw, once it is done.
    static void Run(const std::function<void()> &work, QWidget *mainWindow);
};
