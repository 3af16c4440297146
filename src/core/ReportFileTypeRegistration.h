// Tells the desktop of the report file type, after start-up rather than during it: on a first start its
// files are written and synced and the desktop's database tool is started, work that would otherwise
// compete with the start-up for the disk and the processor while the user waits for the first form.
#pragma once

#include <QTimer>

#include <future>

class ReportFileTypeRegistration {
public:
    ReportFileTypeRegistration();
    ReportFileTypeRegistration(const ReportFileTypeRegistration &) = delete;
    ReportFileTypeRegistration &operator=(const ReportFileTypeRegistration &) = delete;
    // Starts it on a thread of its own once the event loop has run for delayMs.
    void StartAfter(int delayMs);
    // Registers at once when it never started, and waits for one under way; done when it returns.
    void Finish();

private:
    void Start();

    QTimer m_delay;
    std::future<void> m_running;
    bool m_started = false;
};
