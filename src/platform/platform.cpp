/*
 * Runs the game loop: a pass of Application::Run reads input, then polls the timers in the order
 * they were added and lets at most one fire. Input::Update pumps the backend's events before it
 * rebuilds the state bits from keyboard, pad and joystick, so the states are as fresh as the last
 * call. Display draws into its own surface and hands it to the backend only in Flip.
 */
#include "platform/platform.hpp"

#include <algorithm>
#include <cstdlib>

namespace k2 {

Display::Display(Backend& backend, FontSystem& fonts, EditBoxGroup& boxes)
    : backend_(backend), fonts_(fonts), boxes_(boxes), surface_(1024, 768), canvas_(surface_, fonts) {}

void Display::SetMode(int width, int height) {
  surface_.Resize(width, height);
  canvas_.Retarget(surface_);
  backend_.SetMode(width, height);
}

void Display::Flip() {
  ++presents_;
  presented_texts_ = canvas_.TakeTexts();
  if (log_texts_) text_log_.insert(text_log_.end(), presented_texts_.begin(), presented_texts_.end());
  backend_.Present(surface_, boxes_, fonts_);
}

void Input::Update() {
  backend_.PumpEvents(sink_, boxes_);
  // Cleared ahead of the focus test, so losing the focus releases held states instead of freezing
  // them.
  states_.reset();
  JoystickState j = backend_.Joystick();
  // A pad's controls press keys of the keyboard; without the focus nothing is held.
  pad_.Update(backend_.HasFocus() && j.present ? j.pad : PadButtons{}, StartIsEnter && StartIsEnter());
  if (!backend_.HasFocus()) return;
  const std::bitset<kKeyCount> keys = backend_.Keys() | pad_.Keys();
  for (const KeyBinding& b : key_table()) {
    bool down = keys[size_t(b.key)];
    // The Shift state answers to either Shift key.
    if (b.key == Key::LeftShift) down = down || keys[size_t(Key::RightShift)];
    if (b.key == Key::Enter) down = down || keys[size_t(Key::KpEnter)];
    states_[size_t(b.state)] = down;
  }
  // The stick only adds to what the keys set. With a dead zone of 50, x = 50 is centred and 51 is
  // right.
  if (j.present) {
    if (j.y < -kDeadZone) states_[isUp] = true;
    if (j.y > kDeadZone) states_[isDown] = true;
    if (j.x < -kDeadZone) states_[isLeft] = true;
    if (j.x > kDeadZone) states_[isRight] = true;
    for (int i = 0; i < 32; ++i)
      if (j.buttons[size_t(i)]) states_[size_t(isButton1 + i)] = true;
  }
}

bool Input::PhysicalKeyDown(Key k) const {
  return backend_.HasFocus() && (backend_.Keys()[size_t(k)] || pad_.Keys()[size_t(k)]);
}

bool Input::KeyDown(int vk) const {
  for (Key k : keys_of_virtual_key(vk))
    if (k != Key::None && PhysicalKeyDown(k)) return true;
  return false;
}

void FrameTimer::SetEnabled(bool on, uint64_t now) {
  if (on && !Enabled) {
    due_ = now + uint64_t(Interval);
    second_start_ = now;
    frames_this_second_ = 0;
  }
  Enabled = on;
}

bool FrameTimer::Poll(uint64_t now, bool focused) {
  // A refused poll changes nothing. With Interval 33 and due_ at 1000, a poll at 1010 moves due_
  // to 1033, one at 1040 moves it to 1073.
  if (!Enabled || (!focused && !RunsWhenInactive) || now < due_) return false;
  // Keep the beat when on time; a late timer starts its interval over.
  due_ = (now < due_ + uint64_t(Interval)) ? due_ + uint64_t(Interval) : now + uint64_t(Interval);
  // The frame that closes a second is counted in the next one.
  if (now >= second_start_ + 1000) {
    frame_rate_ = frames_this_second_;
    frames_this_second_ = 0;
    second_start_ = now;
  }
  ++frames_this_second_;
  if (OnTimer) OnTimer();
  return true;
}

void Application::Run(Input& input, const std::function<void()>& after_frame) {
  while (!Terminated()) {
    input.Update();
    // Update may have read a quit event; no timer fires after it.
    if (Terminated()) break;
    uint64_t now = backend_.NowMs();
    bool fired = false;
    for (FrameTimer* t : timers_) {
      if (t->Poll(now, backend_.HasFocus())) {
        fired = true;
        if (after_frame) after_frame();
        break;  // one event per idle pass, then events are read again
      }
    }
    if (fired) continue;
    // The 100 ms cap keeps events being read when no timer can run.
    uint64_t next = now + 100;
    for (FrameTimer* t : timers_)
      if (t->Enabled && (backend_.HasFocus() || t->RunsWhenInactive)) next = std::min(next, t->Due());
    backend_.WaitUntil(next);
  }
}

}  // namespace k2
