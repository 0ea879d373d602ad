// The battle setup and the start of a battle from the fleet editor.
#include "battle/battle_setup.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/battle_loop.hpp"
#include "battle/content_loaders.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "frontend/scenario_file.hpp"
#include "frontend/user_files.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "ships/class_file.hpp"
#include "ships/message_log.hpp"

namespace k2 {

namespace {

// The opening formation. The two sides are not mirror images of each other.
constexpr std::array<FormationOffset, 9> kPlayerFormation = {{{0, 0},
                                                              {-400, -300},
                                                              {-400, 300},
                                                              {-800, -600},
                                                              {-800, 0},
                                                              {-800, 600},
                                                              {-1200, -900},
                                                              {-1200, -300},
                                                              {-1200, 300}}};
constexpr std::array<FormationOffset, 9> kEnemyFormation = {
    {{500, 1}, {900, -301}, {900, 301}, {1300, -601}, {1300, 1}, {1300, 601}, {1700, -601}, {1700, 1}, {1700, 601}}};

// The picture folders of the type ranges, for the ship and for its wireframe.
struct PictureFolder {
  int last_type;
  const char* ship;
  const char* wireframe;
};
constexpr std::array<PictureFolder, 8> kPictureFolders = {{
    {21, "federation", "federation"},
    {28, "Borg", "borg"},
    {37, "Cardassian", "cardassian"},
    {40, "Dominion", "dominion"},
    {50, "Klingon", "klingon"},
    {54, "others", "others"},
    {64, "Romulan", "Romulan"},
    {80, "special", "special"},
}};

// Types drawn with another type's picture and wireframe.
struct BorrowedPicture {
  int type;
  const char* picture;  // empty: its own
  const char* wireframe;
};
constexpr std::array<BorrowedPicture, 11> kBorrowedPictures = {{
    {6, "\\data\\game\\federation\\excelsior", "\\data\\game\\federation\\excelsiorw"},
    {18, "\\data\\game\\federation\\sovereign", "\\data\\game\\federation\\sovereignw"},
    {23, "\\data\\game\\borg\\cube", "\\data\\game\\borg\\cubew"},
    {26, "\\data\\game\\borg\\sphere", "\\data\\game\\borg\\spherew"},
    {28, "\\data\\game\\borg\\sphere", "\\data\\game\\borg\\spherew"},
    {34, "\\data\\game\\federation\\ds9", "\\data\\game\\federation\\ds9w"},
    {41, "\\data\\game\\klingon\\brel", "\\data\\game\\klingon\\brelw"},
    {47, "\\data\\game\\klingon\\neghvar", "\\data\\game\\klingon\\neghvarw"},
    {63, "\\data\\game\\Romulan\\warbird", "\\data\\game\\Romulan\\warbirdw"},
    {64, "\\data\\game\\Romulan\\warbird", "\\data\\game\\Romulan\\warbirdw"},
    {78, "", "\\data\\game\\special\\endgamevoyagerw"},
}};

const PictureFolder& picture_folder(int type) {
  if (type < 0 || type > kLastShipType) index_fault(type, 0, kLastShipType);
  for (const PictureFolder& f : kPictureFolders)
    if (type <= f.last_type) return f;
  return kPictureFolders.back();
}

const BorrowedPicture* borrowed(int type) {
  for (const BorrowedPicture& b : kBorrowedPictures)
    if (b.type == type) return &b;
  return nullptr;
}

std::string own_picture(int type, const char* folder) {
  return std::string("\\data\\game\\") + folder + "\\" + ShipTypeNames()[size_t(type)].name;
}

std::string count_fault(const char* what, int64_t n, int64_t lo, int64_t hi) {
  if (n >= lo && n <= hi) return "";
  return std::string(what) + " " + std::to_string(n) + " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
}

// The fleet checks on plain numbers, shared by every way a fleet comes in.
// `targets_from` is the lowest player target accepted: 0 while a target may
// still be missing, 1 at the setup itself.
template <class PlayerType, class EnemyType, class Target>
std::string fleet_fault(int64_t on_map, int64_t players, int64_t enemies, PlayerType player_type, EnemyType enemy_type,
                        Target target, int targets_from) {
  std::string f = count_fault("player ships", players, 1, kMaxShipsPerSide);
  if (f.empty()) f = count_fault("enemy ships", enemies, 1, kMaxShipsPerSide);
  if (f.empty()) f = count_fault("ships in all", players + enemies, 2, kMaxShipsInBattle);
  if (f.empty() && on_map != players + enemies)
    f = "ships on the map " + std::to_string(on_map) + " (the two sides hold " + std::to_string(players + enemies) +
        ")";
  for (int t = 1; f.empty() && t <= players; ++t) {
    f = count_fault(("player slot " + std::to_string(t) + " ship type").c_str(), player_type(t), 0, kLastShipType);
    if (f.empty())
      f = count_fault(("player slot " + std::to_string(t) + " target").c_str(), target(t), targets_from, enemies);
  }
  for (int t = 1; f.empty() && t <= enemies; ++t)
    f = count_fault(("enemy slot " + std::to_string(t) + " ship type").c_str(), enemy_type(t), 0, kLastShipType);
  return f;
}

// An argument line of a scenario command: a decimal integer, blanks around it
// allowed, within 32 bits.
bool whole_int(const std::string& line, int32_t& out) {
  size_t a = line.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  size_t b = line.find_last_not_of(" \t");
  const std::string s = line.substr(a, b - a + 1);
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size() || s.size() - i > 10) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  if (s[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The most a scenario may set: a speed up to the fastest warp of the battle,
// a position up to a million from the screen's origin (beyond the farthest
// map object many times over), so that a ship's motion, its trails and the
// star streaks keep to what a frame can draw.
constexpr int32_t kScenarioSpeedLimit = 100;
constexpr int32_t kScenarioPositionLimit = 1000000;

// The scenario's advanced section: the commands after "#" and "advanced", up
// to "$". The commands are tested one after another on one line buffer, the
// text panel's last line, each reading its arguments into it: so an argument
// line that equals a later keyword is taken as that keyword too. A command
// whose argument is not a number, or names a ship or facing the battle does
// not have, or a speed or position beyond the limits above, is passed over
// with its lines. The end of the file ends the section as "$" does.
void apply_advanced_section(Game& g) {
  TextReader r(g.UserPath("data\\scenarios\\" + g.ScenarioName));
  for (;;) {
    if (r.Eof()) return;
    if (r.ReadLine() == "#") break;
  }
  if (r.ReadLine() != "advanced") return;

  std::string& buf = g.TextLines[60];
  int current = 1;
  auto next = [&] { buf = r.ReadLine(); };
  auto arg = [&](int32_t& v) {
    next();
    return whole_int(buf, v);
  };
  auto scaled = [](int32_t p, double value) { return double(round_half_even(p / 100.0 * value)); };
  int32_t n = 0;
  // The ship the commands act on; none after a "SHIP" the battle does not
  // have, until the next one it has.
  Tlod* s = g.HasShip(current) ? &g.Ship(current) : nullptr;
  const auto within = [](int32_t v, int32_t limit) { return std::abs(int64_t(v)) <= limit; };
  do {
    next();
    if (buf == "SHIP") {
      current = arg(n) && n >= 1 && n <= g.ShipCount ? n : 0;
      s = g.HasShip(current) ? &g.Ship(current) : nullptr;
    }
    if (buf == "SETNAME") {
      next();
      if (s) s->ShipName = buf;
    }
    if (buf == "SETUHEL" && arg(n) && s) s->Heading = static_cast<uint8_t>(n & 0xFF);
    if (buf == "SETX" && arg(n) && s && within(n, kScenarioPositionLimit)) s->X = n;
    if (buf == "SETY" && arg(n) && s && within(n, kScenarioPositionLimit)) s->Y = n;
    if (buf == "SETSPEED" && arg(n) && s && within(n, kScenarioSpeedLimit)) s->Speed = n;
    if (buf == "SETTARGET" && arg(n) && s && n >= 1 && n <= g.ShipCount && n != current)
      s->TargetIndex = static_cast<uint8_t>(n);
    if (buf == "SETSHIELD") {
      int32_t f = 0, p = 0;
      const bool facing = arg(f);
      const bool part = arg(p);
      if (facing && part && s && f >= 1 && f <= 4) s->Shield[f] = scaled(p, s->Shield[f]);
    }
    if (buf == "SETARMOUR" && arg(n) && s) s->Armour = scaled(n, s->Armour);
    if (buf == "SETHULL" && arg(n) && s) s->Hull = scaled(n, s->Hull);
  } while (buf != "$" && !r.Eof());
}

// Step 8: what every ship starts the battle with.
void set_initial_state(Game& g, int k) {
  Tlod& s = g.Ship(k);
  for (int e = 1; e <= 3; ++e) {
    const int angle = (s.EngineAngle[e] + s.Heading) & 255;
    for (int p = 1; p <= 16; ++p) {
      s.TrailX[e][p] = round32(s.X + Cos256(angle) * s.EngineDistance[e]);
      s.TrailY[e][p] = round32(s.Y + Sin256(angle) * s.EngineDistance[e]);
    }
  }
  s.AiFireCycle = 0;

  const PictureItem& pic = g.ImageListShips[s.ImageIndex];
  const int w = pic.Width(), h = pic.Height();
  if (s.ClassName == kCubeClass || s.ClassName == kTacticalCubeClass)
    s.Radius = round32(std::sqrt(double(w) * w + double(h) * h) / 2);
  else
    s.Radius = std::max(w, h) / 2 + 10;

  for (int f = 1; f <= 4; ++f) s.ShieldPercentUnit[f] = s.Shield[f] / 100;
  s.ArmourPercentUnit = s.Armour / 100;
  s.HullPercentUnit = s.Hull / 100;
  s.EnergyPercentUnit = s.EnergyReserve / 100.0;
  s.BaseMaxSpeed = s.MaxSpeed;

  const PowerSplit split = StartingPowerSplit(s.ClassName);
  s.ShieldPower = split.ShieldPower;
  s.WeaponPower = split.WeaponPower;
  s.EnginePower = split.EnginePower;
  s.SparePower = 0;
  s.WeaponRechargeInterval = 900 + 50 * k;
  s.ShieldRegenInterval = 40 - 2 * k;
  s.SparePowerInterval = 1000;
  s.HullRegenInterval = 100;

  s.ExplosionPending = 1;
  s.DeathPending = 1;
  s.ExplosionFrame = 0;
  for (int e = 1; e <= 3; ++e) s.TrailAge[e] = 250;
  s.BaseSensorStrength = s.SensorStrength;
  s.CoreBreachActive = 0;
  s.CoreBreachTimer = 310;
  s.SpeedHold = 0;

  for (int r = 1; r <= 4; ++r) {
    for (uint8_t& state : s.TorpedoArc[r].TorpedoLauncherState) state = 1;
    for (uint8_t& state : s.PulseArc[r].PulseMountState) state = 1;
  }
  for (uint8_t& state : s.BeamState) state = 1;
  s.EngineState = 1;
  for (uint8_t& state : s.ShieldEmitterState) state = 1;
  s.TractorState = 1;
  s.SensorState = 1;
  s.CloakDeviceState = 1;
  s.WarpCore = 10;

  s.TargetSubsystem = 0;
  s.TargetSubsystemName = "Primary hull";
}

// The whole setup; on a fault it leaves the ships it has built for the caller
// to take away.
void build_battle(Game& g) {
  // 1. Panel layout: a comment line before each value.
  {
    TextReader r(g.ProgramPath("data\\game\\interface\\panel.txt"));
    for (int32_t* v :
         {&g.RadarX, &g.RadarY, &g.ArmourTextX, &g.ArmourTextY, &g.HullTextX, &g.HullTextY, &g.HelmX, &g.HelmY}) {
      r.ReadLine();
      *v = r.ReadInt32();
    }
  }

  // 2. Sound.
  g.SoundOn = g.SoundLevel != 0 ? 1 : 0;
  if (g.SoundLevel >= 1 && g.SoundLevel <= 4) g.SoundAttenuation = 2500 - 500 * g.SoundLevel;

  // 3. Ships: the flagship at the centre, the others where the formation puts them.
  for (auto& ship : g.Ships) ship.reset();
  g.ShipCount = g.ShipsOnMap;
  g.Ships[1] = std::make_unique<Tlod>(Tlod::Create(0, 255, g.ScreenCentreX, g.ScreenCentreY));
  for (int k = 2; k <= g.ShipCount; ++k)
    g.Ships[k] = std::make_unique<Tlod>(Tlod::Create(128, 255, g.ScreenCentreX, g.ScreenCentreY));

  // 4. Which names of their files the ships get.
  g.NameSeed = static_cast<uint8_t>(g.Random(9));

  // 5. Both fleets from their class files, with their pictures and targets.
  const std::filesystem::path program_dir = g.ProgramPath("");
  int k = 0, r = 0;
  for (int side = 1; side <= 2; ++side) {
    for (int t = 1; t <= g.FleetCount[side]; ++t) {
      ++k;
      g.ShipBeingBuilt = static_cast<uint8_t>(k);
      Tlod& s = g.Ship(k);
      const int type = g.FleetShipType[side][t];
      LoadClassFile(s, program_dir, ClassFileName(type), g.ShipBeingBuilt, g.NameSeed);
      g.nactizesoub(ShipPictureName(type), 3);
      if (side == 1 && t == 1) g.nactizesoub(WireframeName(type), 4);
      s.ImageIndex = static_cast<uint8_t>(k - 1);
      if (side == 1) {
        s.TargetIndex = static_cast<uint8_t>(g.PlayerTarget[t] + g.FleetCount[1]);
        s.Side = 1;
      } else {
        // The enemy ships take the player's ships as targets in turn.
        ++r;
        if (r > g.FleetCount[1]) r = 1;
        s.TargetIndex = static_cast<uint8_t>(r);
        s.Side = 2;
      }
    }
  }

  // 6. Formation.
  for (int i = 2; i <= g.FleetCount[1]; ++i) {
    Tlod& s = g.Ship(i);
    s.Heading = 0;
    s.X = g.ScreenCentreX + PlayerFormation(i).dx;
    s.Y = g.ScreenCentreY + PlayerFormation(i).dy;
  }
  for (int t = 1; t <= g.FleetCount[2]; ++t) {
    Tlod& s = g.Ship(g.FleetCount[1] + t);
    s.X = g.ScreenCentreX + EnemyFormation(t).dx;
    s.Y = g.ScreenCentreY + EnemyFormation(t).dy;
  }

  // 7. Stars; no outcome yet.
  g.generujhvezdy();
  g.EnemySideDestroyed = 0;
  g.OwnSideDestroyed = 0;
  g.EnemyEscaped = 0;
  g.PlayerEscaped = 0;

  // 8. Every ship's starting state.
  for (int i = 1; i <= g.ShipCount; ++i) set_initial_state(g, i);

  // 9. An empty message log; the crew's one-time reports start fresh too.
  ResetMessageLog(g);

  // 10. The flagship's battle statistics.
  Tlod& f = g.Ship(1);
  f.ShotsAtShip = 0;
  f.ShotsHitShip = 0;
  f.TorpedoesFired = 0;
  f.TorpedoHits = 0;
  f.PulseFired = 0;
  f.PulseHits = 0;
  f.ShieldStatBase = round32(f.Shield[1] + f.Shield[2] + f.Shield[3] + f.Shield[4]);
  f.MissionCompleted = 0;
  f.MissionFailed = 0;
  f.MissionNotCompleted = 0;
  f.EnemiesDestroyed = 0;
  f.OwnLosses = 0;
  if (f.ClassName == kScimitarClass) {
    f.CloakEngaged = 1;
    f.Detected = 0;
  }

  // 11. Zoom 1, with the sprite sizes taken from the pictures.
  g.RadarScale = 64;
  g.Zoom = 1;
  g.ZoomLevel = 1;
  g.zmenmeritko(1, 1);

  // 12. The scenario's commands, after the percentages were fixed.
  if (!g.ScenarioName.empty()) apply_advanced_section(g);

  // 13. What each ship is worth, as the scenario left it.
  for (int i = 1; i <= g.ShipCount; ++i) g.Ship(i).PrestigeValue = ShipPrestigeValue(g.Ship(i));
}

}  // namespace

FormationOffset PlayerFormation(int i) { return kPlayerFormation.at(size_t(i - 1)); }

FormationOffset EnemyFormation(int t) { return kEnemyFormation.at(size_t(t - 1)); }

PowerSplit StartingPowerSplit(const std::string& ClassName) {
  if (ClassName == "SB" || ClassName == "TU") return {6, 4, 0};
  if (ClassName == "TR") return {7, 0, 3};
  if (ClassName == "NX class FF-EX") return {0, 7, 3};
  return {3, 4, 3};
}

std::string ShipPictureName(int type) {
  const PictureFolder& folder = picture_folder(type);
  if (const BorrowedPicture* b = borrowed(type); b != nullptr && b->picture[0] != '\0') return b->picture;
  return own_picture(type, folder.ship);
}

std::string WireframeName(int type) {
  const PictureFolder& folder = picture_folder(type);
  if (const BorrowedPicture* b = borrowed(type)) return b->wireframe;
  return own_picture(type, folder.wireframe) + "w";
}

int32_t ShipPrestigeValue(const Tlod& s) {
  if (s.ClassName == "TR") return 40;
  if (s.ClassName == kBioshipClass) return 250000;
  if (s.ClassName == "Premonition class BB-TS") return 120000;
  if (s.ClassName == "Endgame Voyager") return 2000000;
  if (s.ClassName == kWellsClass) return 4000000;
  return round32(s.Shield[1] + s.Shield[2] + s.Shield[3] + s.Shield[4] + s.Armour + s.Hull);
}

std::string FleetChoiceFault(const FleetChoice& c) {
  const int64_t players = int64_t(c.PlayerTypes.size()), enemies = int64_t(c.EnemyTypes.size());
  if (c.PlayerTargets.size() != c.PlayerTypes.size())
    return std::to_string(c.PlayerTargets.size()) + " targets for " + std::to_string(players) + " player ships";
  auto player = [&](int t) { return int64_t(c.PlayerTypes[size_t(t - 1)]); };
  auto enemy = [&](int t) { return int64_t(c.EnemyTypes[size_t(t - 1)]); };
  auto target = [&](int t) { return int64_t(c.PlayerTargets[size_t(t - 1)]); };
  return fleet_fault(players + enemies, players, enemies, player, enemy, target, 0);
}

std::string FleetSetupFault(const Game& g) {
  auto player = [&](int t) { return int64_t(g.FleetShipType[1][t]); };
  auto enemy = [&](int t) { return int64_t(g.FleetShipType[2][t]); };
  auto target = [&](int t) { return int64_t(g.PlayerTarget[t]); };
  return fleet_fault(g.ShipsOnMap, g.FleetCount[1], g.FleetCount[2], player, enemy, target, 1);
}

void PutFleetSetup(Game& g, const FleetChoice& c) {
  g.ScenarioName = c.ScenarioName;
  g.FleetCount[1] = int32_t(c.PlayerTypes.size());
  g.FleetCount[2] = int32_t(c.EnemyTypes.size());
  g.ShipsOnMap = static_cast<uint8_t>(g.FleetCount[1] + g.FleetCount[2]);
  for (int t = 1; t <= kMaxShipsPerSide; ++t) {
    const bool player = t <= g.FleetCount[1], enemy = t <= g.FleetCount[2];
    g.FleetShipType[1][t] = player ? c.PlayerTypes[size_t(t - 1)] : 0;
    g.PlayerTarget[t] = player ? static_cast<uint8_t>(c.PlayerTargets[size_t(t - 1)]) : 0;
    g.FleetShipType[2][t] = enemy ? c.EnemyTypes[size_t(t - 1)] : 0;
  }
}

FleetChoice ReadScenarioHeader(const std::filesystem::path& file) {
  const ScenarioContents s = ReadScenarioFile(file);
  if (!s.Fault.empty()) throw FileError(s.Fault);
  FleetChoice c;
  c.ScenarioName = file.filename().string();
  c.PlayerTypes = s.Header.PlayerTypes;
  c.PlayerTargets = s.Header.PlayerTargets;
  c.EnemyTypes = s.Header.EnemyTypes;
  return c;
}

void Game::vytvorlodezacnihru() {
  if (std::string fault = FleetSetupFault(*this); !fault.empty()) {
    const std::string where =
        ScenarioName.empty() ? std::string("fleet setup") : UserPath("data\\scenarios\\" + ScenarioName).string();
    throw FileError(where + ": " + fault + "; no battle is built");
  }
  try {
    build_battle(*this);
  } catch (...) {
    // A missing or faulty file leaves no battle behind, only the one message.
    for (auto& ship : Ships) ship.reset();
    ImageListShips.Clear();
    ImageListWireframes.Clear();
    ShipCount = 0;
    throw;
  }
}

void Game::AssignRoundRobinTargets() {
  if (AutoTargetShift > FleetCount[2]) AutoTargetShift = 1;
  int32_t t = AutoTargetShift;
  for (int slot = 1; slot <= FleetCount[1] && slot <= kMaxShipsPerSide; ++slot) {
    ++t;
    if (t > FleetCount[2]) t = 1;
    PlayerTarget[slot] = static_cast<uint8_t>(t);
  }
  ++AutoTargetShift;
}

void Game::StartBattle() {
  // 1. Every player ship needs a target among the enemy's ships; one that
  // points past the enemy fleet has none.
  bool untargeted = false;
  for (int slot = 1; slot <= FleetCount[1] && slot <= kMaxShipsPerSide; ++slot)
    if (PlayerTarget[slot] == 0 || PlayerTarget[slot] > FleetCount[2]) untargeted = true;
  if (untargeted) AssignRoundRobinTargets();

  // 2. The menu stops.
  App.Enable(menutimer, false);
  Edit1.Visible = false;
  Back.ShowCursor(false);
  if (SoundOn == 1) {
    const int confirm = DXWaveList1.Find("confirm");
    if (confirm >= 0) {
      DXWaveList1.SetVolume(confirm, 0);
      DXWaveList1.Play(confirm);
    }
  }

  // 3. The menu's pictures go.
  ImageListPreviewShips.Clear();
  ImageListZnaky.Clear();
  ImageListPomObr.Clear();

  // 4. A loading screen for a second.
  nactiloading(Random(kLoadingPictureCount));
  Draw.Fill(0);
  ImageListLoading[0].Draw(Draw.Surf(), 187, 138, 0);
  if (ImageListPanel.Has(37)) ImageListPanel[37].Draw(Draw.Surf(), 302, 500, 0);
  Draw.Flip();
  Back.SleepMs(1000);

  // 5. The battle's ships.
  vytvorlodezacnihru();

  // 6. The battle opens paused on a quotation. The quotations are read now,
  // so that a faulty file stops the start before anything is written.
  Quotations();
  QuoteScreen = 1;
  Paused = 1;
  QuoteIndex = RankPrestige > 4000000 ? Random(31) + 1 : Random(27) + 1;

  // 7. Map objects when effects are on.
  if (EffectsLevel > 0) nactimlhoviny();

  // 8. The prestige as it stands at the start, in case the battle is not finished.
  PrestigeCheck = CheckValue(Prestige);
  EnemyRatingCheck = CheckValue(EnemyRating);
  PrestigeTempFile::Write(UserFile("prestigetemp.dat"), Prestige, EnemyRating);

  // 9. The battle frame takes over, with the flagship at the centre.
  App.Enable(Timer, true);
  fullscreen(ScreenWidth, ScreenHeight, 1);
  Ship(1).X = ScreenCentreX;
  Ship(1).Y = ScreenCentreY;
}

}  // namespace k2
