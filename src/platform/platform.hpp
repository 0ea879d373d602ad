// The game's components over a backend: the drawing control, input, timers
// and the application loop.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.hpp"
#include "platform/canvas.hpp"
#include "platform/editbox.hpp"
#include "platform/fonts.hpp"
#include "platform/keys.hpp"

namespace k2 {

// The drawing control: the surface, its canvas, display mode and presentation.
class Display {
 public:
  Display(Backend& backend, FontSystem& fonts, EditBoxGroup& boxes);
  // Re-creates the surface in place at the new size (cleared to black).
  void SetMode(int width, int height);
  int Width() const { return surface_.Width(); }
  int Height() const { return surface_.Height(); }
  bool CanDraw() const { return surface_.Width() > 0; }
  void Fill(uint32_t bbggrr) { surface_.Fill(to565(bbggrr)); }
  // Copies the surface to the screen; the surface keeps its content.
  void Flip();
  Surface& Surf() { return surface_; }
  Canvas& Canv() { return canvas_; }
  long Presents() const { return presents_; }
  // Texts of the last presented frame.
  const std::vector<TextRecord>& PresentedTexts() const { return presented_texts_; }
  // With the log on, the texts of every presented frame are kept until taken
  // (a frame that presents several times, like a dialogue, keeps them all).
  void LogPresentedTexts(bool on) { log_texts_ = on; }
  std::vector<TextRecord> TakeTextLog() { return std::move(text_log_); }

 private:
  Backend& backend_;
  FontSystem& fonts_;
  EditBoxGroup& boxes_;
  Surface surface_;
  Canvas canvas_;
  long presents_ = 0;
  std::vector<TextRecord> presented_texts_;
  bool log_texts_ = false;
  std::vector<TextRecord> text_log_;
};

// The 36 input states, refreshed on request, and direct key queries.
class Input {
 public:
  Input(Backend& backend, EditBoxGroup& boxes) : backend_(backend), boxes_(boxes) {}
  void SetPointerSink(PointerSink* s) { sink_ = s; }
  // Pumps window events and reads the keyboard and joystick into the states.
  // All states are up while the window has no focus.
  void Update();
  bool Is(InputState s) const { return states_[size_t(s)]; }
  const std::bitset<kInputStateCount>& States() const { return states_; }
  // Asks the keyboard directly whether a Windows virtual key is down.
  bool KeyDown(int virtual_key) const;
  bool PhysicalKeyDown(Key k) const;
  // Whether a game controller's Start means Enter now (the quote screen) or Esc.
  std::function<bool()> StartIsEnter;
  static constexpr int kDeadZone = 50;
  static constexpr int kRange = 1000;

 private:
  Backend& backend_;
  EditBoxGroup& boxes_;
  PointerSink* sink_ = nullptr;
  std::bitset<kInputStateCount> states_;
  PadKeys pad_;
};

// A frame timer fired from the application's idle processing.
class FrameTimer {
 public:
  bool Enabled = false;
  int Interval = 33;              // milliseconds
  bool RunsWhenInactive = false;  // the menu timer also runs without focus
  std::function<void()> OnTimer;
  // Frames fired in the last whole second.
  int FrameRate() const { return frame_rate_; }
  void SetEnabled(bool on, uint64_t now);
  // Fires when due; no catch-up: a late timer fires once and starts over.
  bool Poll(uint64_t now, bool focused);
  uint64_t Due() const { return due_; }

 private:
  uint64_t due_ = 0;
  uint64_t second_start_ = 0;
  int frames_this_second_ = 0;
  int frame_rate_ = 0;
};

class Application {
 public:
  explicit Application(Backend& b) : backend_(b) {}
  void AddTimer(FrameTimer* t) { timers_.push_back(t); }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_ || backend_.QuitRequested(); }
  // Runs until terminated. after_frame is called after each timer event.
  void Run(Input& input, const std::function<void()>& after_frame = {});
  // Enables or disables a timer, starting its interval now.
  void Enable(FrameTimer& t, bool on) { t.SetEnabled(on, backend_.NowMs()); }
  Backend& Back() { return backend_; }

 private:
  Backend& backend_;
  std::vector<FrameTimer*> timers_;
  bool terminated_ = false;
};

}  // namespace k2
