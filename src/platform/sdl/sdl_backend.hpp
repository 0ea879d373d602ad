// The SDL backend for players: a desktop-fullscreen window, an RGB565
// streaming texture scaled with the aspect kept, SDL_mixer sound, keyboard,
// pointer and game controller.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.hpp"

namespace k2 {

class SdlBackend : public Backend {
 public:
  // Opens the window; throws FileError when no display can be opened.
  SdlBackend(const std::string& caption, bool windowed);
  ~SdlBackend() override;

  void SetMode(int width, int height) override;
  void Present(const Surface& s, EditBoxGroup& boxes, FontSystem& fonts) override;
  void ShowCursor(bool on) override;
  void PumpEvents(PointerSink* sink, EditBoxGroup& boxes) override;
  const std::bitset<kKeyCount>& Keys() const override;
  JoystickState Joystick() override;
  bool HasFocus() const override;
  bool QuitRequested() const override;
  uint64_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  void WaitUntil(uint64_t ms) override;
  AudioOut& Audio() override;
  void ShowFatal(const std::string& message) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace k2
