#include "ships/class_file.hpp"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/arrays.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"
#include "ships/ship_types.hpp"

namespace k2 {

namespace {

namespace fs = std::filesystem;

// The faction folder of each range of ship types, as the battle setup and the
// cost reader spell it with their separators.
struct FolderRange {
  // Last ship type of the range, inclusive; the range begins just after the previous entry's last
  // type.
  int last_type;
  const char* setup;
  const char* cost;
};
// Must stay in ascending order, because folder_of takes the first entry whose last type is not
// below the one asked for. Type 25 is past 21 but not past 28, so it gets the second entry.
constexpr std::array<FolderRange, 8> kFolders = {{
    {21, "Federation\\", "Federation\\"},
    {28, "Borg/", "borg\\"},
    {37, "Cardassian/", "cardassian\\"},
    {40, "Dominion/", "dominion\\"},
    {50, "Klingon/", "klingon\\"},
    {54, "others/", "others\\"},
    {64, "Romulan/", "romulan\\"},
    {80, "special/", "special\\"},
}};

// The ranges a class file's numbers are held to, so that every use of them
// (the cost, the worth, the battle's arithmetic and drawing) stays well within
// its types. A ship's speeds stay within the fastest warp of the battle.
struct Range {
  double lo, hi;
};
constexpr Range kSpeedRange = {-100, 100};
constexpr Range kWeaponSpeedRange = {-1000, 1000};  // bolts and torpedoes
constexpr Range kDistanceRange = {-1000, 1000};     // mounts and emitters from the centre
constexpr Range kAmountRange = {-1e7, 1e7};         // defences, energy, damage, charges, times, stocks
// The six defence values of lines 485 to 490, in file order.
constexpr std::array<const char*, 6> kDefenceNames = {"shield 1", "shield 2", "shield 3", "shield 4", "hull", "armour"};

std::string range_text(double v, Range r) {
  char b[96];
  std::snprintf(b, sizeof b, "%.10g (%.10g to %.10g)", v, r.lo, r.hi);
  return b;
}

const FolderRange& folder_of(int type) {
  if (type < 0 || type >= kShipTypeCount) index_fault(type, 0, kShipTypeCount - 1);
  for (const FolderRange& f : kFolders)
    if (type <= f.last_type) return f;
  return kFolders.back();
}

// The class file's lines read in order, with the checks that keep every count,
// picture and code inside the tables it selects.
class ClassLines {
 public:
  explicit ClassLines(const fs::path& p) : r_(p) {
    if (r_.Eof()) throw FileError(r_.Name() + ": the class file is empty");
  }

  // A value past the end of the file is named by the line it belongs on.
  [[noreturn]] void Fail(const std::string& what) const {
    // Mark notes the position before each read, so Fail has to be called before the next value is
    // read or it would name the wrong line.
    if (past_end_)
      throw FileError(r_.Name() + ", line " + std::to_string(value_line_) + ": " + what +
                      "; the file ends before this line");
    throw FileError(r_.Name() + ", line " + std::to_string(r_.LineNumber()) + ": " + what);
  }

  std::uint8_t Byte() {
    Mark();
    return r_.ReadByte();
  }
  // A whole number held to `r`.
  std::int32_t Int(const std::string& what, Range r = kAmountRange) {
    Mark();
    const std::int64_t v = r_.ReadInt();
    if (double(v) < r.lo || double(v) > r.hi) Fail(what + ": " + range_text(double(v), r));
    return std::int32_t(v);
  }
  std::uint8_t Bool() {
    Mark();
    return r_.ReadBool() ? 1 : 0;
  }
  void Skip() {
    Mark();
    r_.ReadInt();
  }
  // A real held to `r`.
  double Real(const std::string& what, Range r = kAmountRange) {
    const double v = Real();
    if (v < r.lo || v > r.hi) Fail(what + ": " + range_text(v, r));
    return v;
  }
  // A real the game does not use.
  double Real() {
    Mark();
    const double v = r_.ReadReal();
    if (!std::isfinite(v)) Fail("the value is not a finite number");
    return v;
  }
  std::string Text() {
    Mark();
    return r_.ReadLine();
  }

  // A count kept in a byte: at most `max`.
  std::uint8_t Count(int max, const std::string& what) {
    // The limits passed in match the loops over the 1-based mount and barrel tables, so a count
    // that passes can bound those loops directly.
    std::uint8_t v = Byte();
    if (v > max) Fail(what + ": " + std::to_string(v) + " (at most " + std::to_string(max) + ")");
    return v;
  }
  // An item of the particle picture list.
  std::int32_t Sprite(std::int32_t v, const std::string& what) {
    // Takes the full 32-bit value, so a negative or oversized number is refused before a caller
    // narrows it. The value is handed back so the check can wrap the read.
    if (v < 0 || v >= kParticleCount)
      Fail(what + " " + std::to_string(v) + " is not a particle picture (0.." + std::to_string(kParticleCount - 1) +
           ")");
    return v;
  }

 private:
  // Notes where the next value belongs, for the error message.
  void Mark() {
    // Has to run before the read: after it, the end of the file could already be reached by a
    // valid last value.
    ++value_line_;
    past_end_ = r_.Eof();
  }

  TextReader r_;
  int value_line_ = 0;  // the value's line in the fixed order
  bool past_end_ = false;
};

void read_pulse_arc(ClassLines& in, PulseArc& a, int arc) {
  const std::string name = "pulse arc " + std::to_string(arc);
  a.PulseFacingPresent = in.Bool();
  a.PulseBoltSprite = std::uint8_t(in.Sprite(in.Byte(), name + ": bolt sprite"));
  a.PulseDamage = in.Byte();
  a.PulseMountCount = in.Count(12, name + ": mounts");
  a.PulseBoltSpeed = in.Real(name + ": bolt speed", kWeaponSpeedRange);
  const std::uint8_t loaded = in.Bool();
  const double charge = in.Real(name + ": charge");
  const double charge_max = in.Real(name + ": full charge");
  for (int j = 1; j <= 12; ++j) {
    a.PulseBarrelCount[j] = in.Count(5, name + ", mount " + std::to_string(j) + ": barrels");
    a.PulseMountAngle[j] = in.Byte();
    a.PulseMountDistance[j] = in.Real(name + ", mount " + std::to_string(j) + ": distance", kDistanceRange);
  }
  for (int j = 1; j <= a.PulseMountCount; ++j)
    for (int b = 1; b <= a.PulseBarrelCount[j]; ++b) {
      a.BarrelLoaded[j][b] = loaded;
      a.PulseBarrelCharge[j][b] = charge;
      a.PulseBarrelChargeMax[j][b] = charge_max;
    }
}

void read_torpedo_arc(ClassLines& in, TorpedoArc& a, int arc) {
  const std::string name = "torpedo arc " + std::to_string(arc);
  a.TorpedoFacingPresent = in.Bool();
  a.TorpedoDamage[1] = in.Int(name + ": warhead 1 damage");
  a.TorpedoDamage[2] = in.Int(name + ": warhead 2 damage");
  a.TorpedoLauncherCount = in.Count(12, name + ": launchers");
  a.NextLauncher = in.Byte();
  a.TorpedoSpeed = in.Real(name + ": torpedo speed", kWeaponSpeedRange);
  in.Real();  // not used by the game
  const std::uint8_t loaded = in.Bool();
  const std::int32_t progress = in.Int(name + ": reload progress");
  const double reload1 = in.Real(name + ": warhead 1 reload time");
  const double reload2 = in.Real(name + ": warhead 2 reload time");
  const std::uint8_t armed = in.Bool();
  for (int j = 1; j <= 12; ++j) {
    a.TorpedoTubeCount[j] = in.Count(5, name + ", launcher " + std::to_string(j) + ": tubes");
    a.LauncherAngle[j] = in.Byte();
    a.LauncherDistance[j] = in.Real(name + ", launcher " + std::to_string(j) + ": distance", kDistanceRange);
  }
  for (int j = 1; j <= a.TorpedoLauncherCount; ++j)
    for (int t = 1; t <= a.TorpedoTubeCount[j]; ++t) {
      a.TorpedoTubeProgress[j][t] = progress;
      a.TorpedoReloadTime[1][j][t] = reload1;
      a.TorpedoReloadTime[2][j][t] = reload2;
      a.TubeLoaded[j][t] = loaded;
      a.TubeArmed[j][t] = armed;
    }
}

void read_class_file(ClassLines& in, Tlod& s, std::uint8_t ShipBeingBuilt, std::uint8_t NameSeed) {
  s.ImageIndex = in.Byte();  // the setup puts its own picture number here
  s.TurnRate = in.Byte();
  s.MaxSpeed = in.Real("top speed", kSpeedRange);
  s.MinSpeed = in.Real("least speed", kSpeedRange);
  s.Acceleration = in.Real("acceleration", kSpeedRange);
  s.HasPulseWeapons = in.Bool();
  in.Skip();  // not used by the game

  for (int arc = 1; arc <= 4; ++arc) read_pulse_arc(in, s.PulseArc[arc], arc);

  s.HasTorpedoes = in.Bool();
  s.TorpedoLifetime = in.Int("torpedo lifetime");
  s.WarheadStock[1] = in.Int("warhead 1 stock");
  s.WarheadStock[2] = in.Int("warhead 2 stock");
  s.WarheadType = in.Byte();
  if (s.WarheadType != 1 && s.WarheadType != 2)
    in.Fail("warhead type " + std::to_string(s.WarheadType) + " (must be 1 or 2)");
  s.WarheadSprite[1] = in.Sprite(in.Int("warhead 1 sprite"), "warhead 1 sprite");
  s.WarheadSprite[2] = in.Sprite(in.Int("warhead 2 sprite"), "warhead 2 sprite");

  for (int arc = 1; arc <= 4; ++arc) read_torpedo_arc(in, s.TorpedoArc[arc], arc);

  s.HasBeams = in.Bool();
  s.BeamCount = in.Int("beam emitters");
  if (s.BeamCount < 0 || s.BeamCount > 20) in.Fail("beam emitters: " + std::to_string(s.BeamCount) + " (0 to 20)");
  for (int i = 1; i <= 20; ++i) {
    const std::string beam = "beam emitter " + std::to_string(i);
    s.BeamChargeMax[i] = in.Int(beam + ": full charge");
    s.BeamArc[i] = in.Byte();
    s.BeamEmitterAngle[i] = in.Byte();
    s.BeamEmitterDistance[i] = in.Int(beam + ": distance", kDistanceRange);
    s.BeamOnTop[i] = in.Bool();
  }

  for (int f = 1; f <= 4; ++f) s.Shield[f] = in.Real(kDefenceNames[size_t(f - 1)]);
  s.Hull = in.Real(kDefenceNames[4]);
  s.Armour = in.Real(kDefenceNames[5]);
  s.EnergyReserve = in.Int("energy");
  s.EnergyReserveMax = in.Int("full energy");
  s.Faction = in.Byte();
  if (s.Faction < 1 || s.Faction > 6) in.Fail("faction " + std::to_string(s.Faction) + " (must be 1..6)");
  s.HasCloak = in.Bool();
  for (int e = 1; e <= 3; ++e) {
    s.TrailStyle[e] = in.Byte();
    s.EngineDistance[e] = in.Byte();
    s.EngineAngle[e] = in.Byte();
  }
  s.SensorStrength = in.Byte();

  s.ClassName = in.Text();
  // Ships built one after another take consecutive names of their files.
  const int n = (int(ShipBeingBuilt) + int(NameSeed)) % class_file::kNameCount + 1;
  for (int i = 1; i <= n; ++i) s.ShipName = in.Text();
}

// Reads the six defence values (lines 485 to 490), each held to the range the
// full reader holds it to, by the one-value-per-line
// rules, without taking in the rest of the file. Past the end they read as 0.
std::array<double, 6> read_defence_lines(const fs::path& p) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> f(std::fopen(p.c_str(), "rb"));
  if (!f) throw FileError("cannot open " + p.string() + ": " + std::strerror(errno));

  std::array<double, 6> out{};
  size_t got = 0;
  size_t line = 1;  // line of the character at hand
  int to_skip = class_file::kFirstDefenceLine - 1;
  enum class State { SkipLine, Seek, Token, Rest } state = State::SkipLine;
  std::string token;
  size_t token_line = 0;

  auto finish_token = [&] {
    double v = 0;
    if (!TextReader::ParseReal(token, v) || !std::isfinite(v))
      throw FileError(p.string() + ", line " + std::to_string(token_line) + ": \"" + token + "\" is not a number");
    if (v < kAmountRange.lo || v > kAmountRange.hi)
      throw FileError(p.string() + ", line " + std::to_string(token_line) + ": " + kDefenceNames[got] + ": " +
                      range_text(v, kAmountRange));
    out[got++] = v;
  };
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };

  char buf[4096];
  while (got < out.size()) {
    size_t n = std::fread(buf, 1, sizeof buf, f.get());
    if (n == 0) {
      if (std::ferror(f.get())) throw FileError("cannot read " + p.string());
      if (state == State::Token) finish_token();
      break;
    }
    for (size_t i = 0; i < n && got < out.size(); ++i) {
      const char c = buf[i];
      switch (state) {
        case State::SkipLine:
          if (c == '\n') {
            ++line;
            if (--to_skip == 0) state = State::Seek;
          }
          break;
        case State::Seek:
          if (c == '\n') {
            ++line;
          } else if (!blank(c)) {
            token.assign(1, c);
            token_line = line;
            state = State::Token;
          }
          break;
        case State::Token:
          if (c == '\n' || blank(c)) {
            finish_token();
            if (c == '\n') {
              ++line;
              state = State::Seek;
            } else {
              state = State::Rest;
            }
          } else {
            token.push_back(c);
          }
          break;
        case State::Rest:
          if (c == '\n') {
            ++line;
            state = State::Seek;
          }
          break;
      }
    }
  }
  return out;
}

}  // namespace

std::string ClassFileName(int type) { return folder_of(type).setup + std::string(ShipTypeNames()[size_t(type)].name); }

std::string CostFileName(int type) { return folder_of(type).cost + std::string(ShipTypeNames()[size_t(type)].name); }

fs::path ClassFilePath(const fs::path& program_dir, std::string_view name) {
  return resolve_path(program_dir, "data\\game\\" + std::string(name) + ".dat");
}

// Fields the file does not set keep the values the caller's ship came with, as the working copy
// starts from it.
void LoadClassFile(Tlod& ship, const fs::path& program_dir, std::string_view name, std::uint8_t ShipBeingBuilt,
                   std::uint8_t NameSeed) {
  ClassLines in(ClassFilePath(program_dir, name));
  // Filled aside and taken over whole, so a faulty file leaves no half-read ship.
  Tlod s = ship;
  read_class_file(in, s, ShipBeingBuilt, NameSeed);
  ship = std::move(s);
}

std::int32_t nactiprestige(const fs::path& program_dir, int type, Canvas* canvas) {
  const std::array<double, 6> defences = read_defence_lines(ClassFilePath(program_dir, CostFileName(type)));
  std::int32_t c = 0;
  for (double v : defences) c = round32(double(c) + v);
  switch (type) {
    case 21:  // the transports
    case 36:
    case 49:
    case 61:
      c = 40;
      break;
    case 65:
      c = 250000;
      break;
    case 67:
      c = 2000000;
      break;
    case 73:
      c = 120000;
      break;
    case 74:
      c = 4000000;
      break;
    default:
      break;
  }
  if (canvas) canvas->Release();
  return c;
}

}  // namespace k2
