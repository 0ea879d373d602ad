/*
 * A second thread wakes every 50 ms and compares the watched thread's processor time with the mark
 * left by the latest FrameDone, calling on_hang_ at most once.
 */
#include "platform/headless/frame_watchdog.hpp"

#include <pthread.h>

#include <chrono>

namespace k2 {

FrameWatchdog::FrameWatchdog(double limit_seconds, std::function<void(double)> on_hang)
    : limit_ns_(int64_t(limit_seconds * 1e9)), on_hang_(std::move(on_hang)) {
  // Taken here because pthread_self must be the watched thread, not the one started below.
  if (pthread_getcpuclockid(pthread_self(), &clock_) != 0) clock_ = CLOCK_PROCESS_CPUTIME_ID;
  frame_start_ns_ = ThreadCpuNs();
  thread_ = std::thread([this] { Watch(); });
}

FrameWatchdog::~FrameWatchdog() {
  {
    // Set under the lock so the watcher cannot miss it between its test and its wait.
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void FrameWatchdog::FrameDone() { frame_start_ns_ = ThreadCpuNs(); }

int64_t FrameWatchdog::ThreadCpuNs() const {
  timespec t{};
  clock_gettime(clock_, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void FrameWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(m_);
  while (!cv_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
    const int64_t spent = ThreadCpuNs() - frame_start_ns_;
    if (spent > limit_ns_) {
      on_hang_(double(spent) / 1e9);
      return;  // reported once
    }
  }
}

}  // namespace k2
