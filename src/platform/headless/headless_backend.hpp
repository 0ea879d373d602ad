// The headless backend: everything in memory, a virtual clock, scripted input,
// a log of sounds and the presented frame kept for screenshots.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.hpp"

namespace k2 {

// One scheduled input event.
struct InputEvent {
  enum Kind { KeyDown, KeyUp, Move, ButtonDown, ButtonUp, Wheel, Text, Focus } kind = KeyDown;
  int64_t tick = 0;
  Key key = Key::None;
  int x = 0, y = 0, button = 1, delta = 0;
  std::string text;
  bool on = true;
};

struct SoundLogEntry {
  int64_t tick;
  std::string what;  // play, stop, volume
  std::string name;
  int volume;
};

class HeadlessBackend : public Backend, public SoundObserver {
 public:
  static constexpr int kFrameMs = 33;

  HeadlessBackend();
  ~HeadlessBackend() override;

  void SetMode(int width, int height) override;
  void Present(const Surface& s, EditBoxGroup& boxes, FontSystem& fonts) override;
  void ShowCursor(bool on) override { cursor_visible_ = on; }
  void PumpEvents(PointerSink* sink, EditBoxGroup& boxes) override;
  const std::bitset<kKeyCount>& Keys() const override { return keys_; }
  JoystickState Joystick() override { return joystick_; }
  bool HasFocus() const override { return focus_; }
  bool QuitRequested() const override { return false; }
  uint64_t NowMs() override { return clock_; }
  void SleepMs(uint32_t ms) override;
  void WaitUntil(uint64_t ms) override;
  AudioOut& Audio() override;
  void ShowFatal(const std::string& message) override;
  void OnSound(const char* what, const std::string& name, int volume) override;

  // The tick (frame of 33 virtual milliseconds) the clock is in.
  int64_t Tick() const { return int64_t(clock_ / kFrameMs); }
  void Schedule(InputEvent e);
  void SetJoystick(const JoystickState& j) { joystick_ = j; }
  // Virtual time beyond which a pump reports the game as hung (0: no limit).
  void SetTimeLimit(uint64_t ms) { time_limit_ = ms; }
  bool TimedOut() const { return timed_out_; }

  const Surface& Presented() const { return presented_; }
  bool CursorVisible() const { return cursor_visible_; }
  const std::vector<SoundLogEntry>& SoundLog() const { return sound_log_; }
  const std::string& LastFatal() const { return fatal_; }
  int ModeWidth() const { return mode_w_; }
  int ModeHeight() const { return mode_h_; }
  int ModeChanges() const { return mode_changes_; }

 private:
  class VirtualAudio;
  uint64_t clock_ = 0;
  uint64_t time_limit_ = 0;
  bool timed_out_ = false;
  std::bitset<kKeyCount> keys_;
  JoystickState joystick_;
  bool focus_ = true;
  bool cursor_visible_ = true;
  int mode_w_ = 1024, mode_h_ = 768, mode_changes_ = 0;
  std::deque<InputEvent> events_;  // ordered by tick, then by arrival
  Surface presented_;
  std::vector<SoundLogEntry> sound_log_;
  std::string fatal_;
  std::unique_ptr<VirtualAudio> audio_;
};

// Thrown by a pump when the game runs past its virtual time limit.
struct HungError {
  uint64_t at_ms;
};

}  // namespace k2
