// What a backend (SDL for players, headless for tests and tools) provides.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "platform/editbox.hpp"
#include "platform/fonts.hpp"
#include "platform/keys.hpp"
#include "platform/pad.hpp"
#include "platform/sound.hpp"
#include "platform/surface.hpp"

namespace k2 {

struct JoystickState {
  bool present = false;
  int x = 0, y = 0;         // -1000 .. 1000
  std::bitset<32> buttons;  // a plain joystick: button i feeds isButton(i + 1)
  PadButtons pad;           // a game controller: its controls, read through the pad table
};

// Pointer events of the drawing surface, in surface coordinates.
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  virtual void OnMouseDown(int button, int x, int y) = 0;  // button 1 left, 2 right, 3 middle
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnMouseWheel(int delta, int x, int y) = 0;  // multiples of 120, positive away from the user
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Display: the surface size changes; the presentation is re-created.
  virtual void SetMode(int width, int height) = 0;
  // Shows the surface with the edit boxes drawn over it.
  virtual void Present(const Surface& s, EditBoxGroup& boxes, FontSystem& fonts) = 0;
  virtual void ShowCursor(bool on) = 0;

  // Reads window events: keys, text into the focused edit box, pointer events
  // to the sink, focus changes, a request to close.
  virtual void PumpEvents(PointerSink* sink, EditBoxGroup& boxes) = 0;
  virtual const std::bitset<kKeyCount>& Keys() const = 0;
  virtual JoystickState Joystick() = 0;
  virtual bool HasFocus() const = 0;
  virtual bool QuitRequested() const = 0;

  // Time in milliseconds from an arbitrary start.
  virtual uint64_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // Idle until the given time or an event, whichever comes first.
  virtual void WaitUntil(uint64_t ms) = 0;

  virtual AudioOut& Audio() = 0;
  // One clear message for an error that ends the program.
  virtual void ShowFatal(const std::string& message) = 0;
};

}  // namespace k2
