// The game: the one window with its components and every game-wide value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dump.hpp"
#include "platform/backend.hpp"
#include "platform/editbox.hpp"
#include "platform/files.hpp"
#include "platform/fonts.hpp"
#include "platform/pictures.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"

namespace k2 {

class Game : public PointerSink {
 public:
  static constexpr const char* kCaption = "Halvern : Korrath 2";

  // program_dir is the program's own folder, which holds data/. seed stands in
  // for the clock when the generator is seeded at start.
  Game(Backend& backend, std::filesystem::path program_dir, uint32_t seed);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Creates the window's state (the form's creation handler) and runs the
  // application loop until the game ends.
  void Run(const std::function<void()>& after_frame = {});

  // Form events.
  void FormCreate();
  void predspustmenutimer(uint8_t FromBattle);
  void menutimerTimer();
  void TimerTimer();
  void OnMouseDown(int button, int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseWheel(int delta, int x, int y) override;

  // A path under the program folder, every component matched without regard to case.
  std::filesystem::path ProgramPath(std::string_view relative) const;
  int32_t Random(int32_t n) { return Rng.Random(n); }

  // Every game-wide value, for the runner's dump.
  void Dump(FlatJson& out);

  // --- components of the window ---
  Backend& Back;
  Application App;
  FontSystem Fonts;
  EditBoxGroup EditBoxes;
  EditBox UserEdit, PasswordEdit, Edit1;
  Display Draw;
  k2::Input Input;
  FrameTimer Timer;
  FrameTimer menutimer;
  SoundList DXWaveList1;
  PictureList ImageListShips, ImageListPanel, ImageListParticles, ImageListWireframes, ImageListZnaky,
      ImageListPreviewShips, ImageListPomObr, ImageListNebulae, ImageListLogin, ImageListLoading;
  RandomGenerator Rng;

  // --- game-wide values ---
  int32_t MenuState = 0;
  uint8_t FirstEntry = 0;
  uint8_t HudMode = 0;
  uint8_t Paused = 0;

 private:
  void LoadFormResources();
  std::filesystem::path program_dir_;
  uint32_t seed_;
};

}  // namespace k2
