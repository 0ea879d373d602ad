// Watches the processor time the runner's thread spends in one frame, so a
// frame that computes for ever is reported as a hang even though the virtual
// clock, which only moves when the game waits or polls, stands still.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

namespace k2 {

class FrameWatchdog {
 public:
  // Watches the thread that constructs it. `on_hang` runs on the watchdog's
  // own thread once a frame has taken more than `limit_seconds` of processor
  // time; it is given the seconds taken.
  FrameWatchdog(double limit_seconds, std::function<void(double)> on_hang);
  ~FrameWatchdog();
  FrameWatchdog(const FrameWatchdog&) = delete;
  FrameWatchdog& operator=(const FrameWatchdog&) = delete;

  // A frame has ended; the next one starts now.
  void FrameDone();

 private:
  int64_t ThreadCpuNs() const;
  void Watch();

  clockid_t clock_{};
  int64_t limit_ns_;
  std::function<void(double)> on_hang_;
  std::atomic<int64_t> frame_start_ns_;
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace k2
