// The heap in use, and its peak while a piece of work runs: a thread of its own samples malloc's
// figures every fraction of a millisecond, so a sort's or a vector's passing growth is seen too.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class HeapPeakSampler {
public:
    static std::size_t HeapInUse();

    // Starts sampling at once; the peak is the largest figure seen until Stop().
    HeapPeakSampler();
    ~HeapPeakSampler();
    HeapPeakSampler(const HeapPeakSampler &) = delete;
    HeapPeakSampler &operator=(const HeapPeakSampler &) = delete;

    std::size_t Stop();

private:
    void Sample();

    std::atomic<bool> m_running{true};
    std::atomic<std::size_t> m_peak{0};
    std::thread m_thread;
};
