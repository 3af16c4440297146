/*
 * Finds the highest heap use by polling on a second thread until Stop joins it and takes a last
 * reading; a second Stop, as from the destructor, finds no thread left to join.
 */
#include "HeapPeakSampler.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>

std::size_t HeapPeakSampler::HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps on their own, such as a big vector's, count in hblkhd and not
    // in uordblks.
    return info.uordblks + info.hblkhd;
}

HeapPeakSampler::HeapPeakSampler() : m_peak(HeapInUse()), m_thread([this] { Sample(); }) {}

HeapPeakSampler::~HeapPeakSampler() {
    Stop();
}

std::size_t HeapPeakSampler::Stop() {
    m_running = false;
    if (m_thread.joinable())
        m_thread.join();
    m_peak = std::max(m_peak.load(), HeapInUse());
    return m_peak;
}

void HeapPeakSampler::Sample() {
    while (m_running) {
        m_peak = std::max(m_peak.load(), HeapInUse());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}
