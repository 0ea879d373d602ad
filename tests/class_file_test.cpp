// Ship class files: the full reader that fills a ship for a battle, the cost
// reader of the fleet editor, the checks that turn away files the game could
// not use, and every class file the game ships with.
#include "ships/class_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/catalogue.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/fonts.hpp"
#include "platform/mathx.hpp"
#include "platform/surface.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Tlod;

// Line numbers of the class file layout.
int pulse(int arc, int offset) { return 8 + 44 * (arc - 1) + offset; }
// Each pulse arc takes 44 lines: 8 of general values, then 12 mounts of 3 lines. k picks the line
// within a mount: 0 barrels, 1 angle, 2 distance. For example, pulse_mount(1, 12, 2) is 8 + 8 + 33
// + 2 = 51, and arc 2 starts at 52.
int pulse_mount(int arc, int mount, int k) { return pulse(arc, 8 + 3 * (mount - 1) + k); }
// Torpedo arcs take 48 lines, 12 of general values and 12 launchers of 3, so the fourth arc ends
// at 191 + 144 + 47 = 382, just before the beam flag at 383.
int torpedo(int arc, int offset) { return 191 + 48 * (arc - 1) + offset; }
// k is 0 for the tube count, 1 for the angle and 2 for the distance of launcher l.
int launcher(int arc, int l, int k) { return torpedo(arc, 12 + 3 * (l - 1) + k); }
// Five lines per emitter, with k in this order: full charge, arc code, angle, distance, on-top
// flag. Emitter 20 ends at 385 + 95 + 4 = 484, right below the first shield.
int beam(int emitter, int k) { return 385 + 5 * (emitter - 1) + k; }
constexpr int kWarheadType = 188;
constexpr int kBeamCount = 384;
// The four shields stand at 485 to 488, followed by hull at 489 and armour at 490; the cost is the
// sum of these six lines.
constexpr int kFirstShield = 485;
constexpr int kFaction = 493;
constexpr int kCloak = 494;
// The ten ship names follow directly, name n at kClassName + n.
constexpr int kClassName = 505;

using Lines = std::map<int, std::string>;

// A valid class file: a ship with one pulse arc fore (mounts of 3 and 1
// barrels), a fore torpedo launcher of 2 tubes, an aft torpedo arc with no
// launchers whose tube values are all set, two beam emitters, and ten names.
// `changes` replaces lines by number; `keep` cuts the file after that many lines.
std::string class_text(const Lines& changes = {}, int keep = k2::class_file::kLineCount) {
  // Slot 0 is unused so that an index equals its line number in the file. Every line not set below
  // reads "0", which switches the other arcs off and gives them zero counts.
  std::vector<std::string> l(k2::class_file::kLineCount + 1, "0");
  auto set = [&](int n, std::string v) { l[size_t(n)] = std::move(v); };
  set(1, "17");
  set(2, "3 turn rate");
  set(3, "4.5");
  set(4, "-1.25");
  set(5, "0.125");
  set(6, "1");
  set(7, "1");
  set(pulse(1, 0), "1");
  set(pulse(1, 1), "5");
  set(pulse(1, 2), "20");
  set(pulse(1, 3), "2");
  set(pulse(1, 4), "8.5");
  set(pulse(1, 5), "1");
  set(pulse(1, 6), "50.5");
  set(pulse(1, 7), "60");
  set(pulse_mount(1, 1, 0), "3");
  set(pulse_mount(1, 1, 1), "10");
  set(pulse_mount(1, 1, 2), "12.5");
  set(pulse_mount(1, 2, 0), "1");
  set(pulse_mount(1, 2, 1), "250");
  set(pulse_mount(1, 2, 2), "7");
  set(pulse_mount(1, 3, 0), "4");  // a mount beyond the count: never armed
  set(184, "1");
  set(185, "90");
  set(186, "10");
  set(187, "4");
  set(kWarheadType, "2");
  set(189, "6");
  set(190, "48");
  // Both arcs get the same values except for the tube count of launcher 1 (2 fore, 5 aft) and the
  // launcher count set after the loop. Any tube armed in arc 3 therefore shows that the reader
  // ignored the launcher count.
  for (int arc : {1, 3}) {
    set(torpedo(arc, 0), "1");
    set(torpedo(arc, 1), "100");
    set(torpedo(arc, 2), "150");
    set(torpedo(arc, 4), "7");
    set(torpedo(arc, 5), "6.0");
    set(torpedo(arc, 6), "99.5");
    set(torpedo(arc, 7), "1");
    set(torpedo(arc, 8), "30");
    set(torpedo(arc, 9), "120.5");
    set(torpedo(arc, 10), "200");
    set(torpedo(arc, 11), "1");
    set(launcher(arc, 1, 0), arc == 1 ? "2" : "5");
    set(launcher(arc, 1, 1), "128");
    set(launcher(arc, 1, 2), "20.25");
  }
  set(torpedo(1, 3), "1");
  set(torpedo(3, 3), "0");  // no launchers aft
  set(383, "1");
  set(kBeamCount, "2");
  // The values run in the order of k in beam(). The two emitters differ in every one of them, so a
  // mix-up between emitters would show.
  for (int k = 0; k < 5; ++k) {
    set(beam(1, k), std::vector<std::string>{"300", "3", "0", "15", "1"}[size_t(k)]);
    set(beam(2, k), std::vector<std::string>{"200", "26", "192", "10", "0"}[size_t(k)]);
  }
  set(kFirstShield, "400.5");
  set(kFirstShield + 1, "300");
  set(kFirstShield + 2, "300");
  set(kFirstShield + 3, "200");
  set(489, "1000");
  set(490, "500.5");
  set(491, "800");
  set(492, "1000");
  set(kFaction, "2");
  set(kCloak, "1");
  for (int e = 0; e < 3; ++e) {
    set(495 + 3 * e, std::to_string(e + 1));
    set(496 + 3 * e, std::to_string(30 + e));
    set(497 + 3 * e, std::to_string(120 + e));
  }
  set(504, "7");
  set(kClassName, "Test class CA");
  for (int n = 1; n <= 10; ++n) set(kClassName + n, "U.S.S. Name " + std::to_string(n));
  // Applied last so that a change wins over the defaults above. Keys must lie within the layout,
  // since set() does not check them. A value holding a newline pushes all later lines down by one.
  for (const auto& [n, v] : changes) set(n, v);
  std::string out;
  // Starts at 1 to leave out the unused slot. A smaller keep ends the file early, which is how the
  // tests get files that stop in the middle.
  for (int n = 1; n <= keep; ++n) out += l[size_t(n)] + "\n";
  return out;
}

// A program folder holding one class file.
struct Root {
  explicit Root(const std::string& name) : dir("class_file_" + name) {}
  // rel may separate folders with "\" as the game writes them.
  fs::path put(std::string rel, const std::string& text) const {
    // A "\" is not a folder separator on every platform, so without this the whole name could
    // become a single file name.
    for (char& c : rel)
      if (c == '\\') c = '/';
    // The class files lie in data/game below the folder that the readers are given as the program
    // folder. The path is returned because error messages are compared with it.
    fs::path p = dir.path() / "data" / "game" / rel;
    k2test::write_file(p, text);
    return p;
  }
  k2test::TempDir dir;
};

// built is the ship's number and seed shifts the choice of name; both are narrowed to a byte.
// Creation gives heading 64 and visibility 255, which the class file has no say in.
Tlod load(const Root& root, const std::string& name, int built = 1, int seed = 0) {
  Tlod s = Tlod::Create(64, 255, 10, 20);
  k2::LoadClassFile(s, root.dir.path(), name, std::uint8_t(built), std::uint8_t(seed));
  return s;
}

TEST(ClassFile, ReadsEveryBlockIntoItsFields) {
  Root root("fields");
  // Written in other letter cases and read through "/" and "\".
  root.put("federation/test.DAT", class_text());
  // Besides the letter case, the request leaves out the extension: the reader adds ".dat" and
  // still has to find "test.DAT".
  const Tlod s = load(root, "Federation\\Test");

  EXPECT_EQ(s.Heading, 64);  // what creation set stays
  EXPECT_EQ(s.Course, 64);
  EXPECT_EQ(s.X, 10);
  EXPECT_EQ(s.Visibility, 255);

  EXPECT_EQ(s.ImageIndex, 17);
  // The line holds "3 turn rate": a number ends at the first blank and the rest of the line is a
  // remark.
  EXPECT_EQ(s.TurnRate, 3);
  EXPECT_EQ(s.MaxSpeed, 4.5);
  EXPECT_EQ(s.MinSpeed, -1.25);
  EXPECT_EQ(s.Acceleration, 0.125);
  EXPECT_EQ(s.HasPulseWeapons, 1);

  const k2::PulseArc& p = s.PulseArc[1];
  EXPECT_EQ(p.PulseFacingPresent, 1);
  EXPECT_EQ(p.PulseBoltSprite, 5);
  EXPECT_EQ(p.PulseDamage, 20);
  EXPECT_EQ(p.PulseMountCount, 2);
  EXPECT_EQ(p.PulseBoltSpeed, 8.5);
  EXPECT_EQ(p.PulseMountAngle[2], 250);
  EXPECT_EQ(p.PulseMountDistance[1], 12.5);
  // The count of a mount beyond PulseMountCount is stored as it stands in the file; only the
  // arming of its barrels is held back.
  EXPECT_EQ(p.PulseBarrelCount[3], 4);
  // Barrels within their mount's count are charged; the rest stay empty.
  for (int j = 1; j <= 12; ++j)
    for (int b = 1; b <= 5; ++b) {
      // Mount 1 has 3 barrels and mount 2 has 1. Mount 3 names 4 barrels, but the arc has only 2
      // mounts, so none of them may be armed.
      const bool armed = (j == 1 && b <= 3) || (j == 2 && b == 1);
      SCOPED_TRACE("mount " + std::to_string(j) + " barrel " + std::to_string(b));
      EXPECT_EQ(p.BarrelLoaded[j][b], armed ? 1 : 0);
      // The file gives one charge and one full charge per arc, and the reader copies them to each
      // armed barrel.
      EXPECT_EQ(p.PulseBarrelCharge[j][b], armed ? 50.5 : 0);
      EXPECT_EQ(p.PulseBarrelChargeMax[j][b], armed ? 60 : 0);
    }

  EXPECT_EQ(s.HasTorpedoes, 1);
  EXPECT_EQ(s.TorpedoLifetime, 90);
  EXPECT_EQ(s.WarheadStock[1], 10);
  EXPECT_EQ(s.WarheadStock[2], 4);
  EXPECT_EQ(s.WarheadType, 2);
  EXPECT_EQ(s.WarheadSprite[1], 6);
  EXPECT_EQ(s.WarheadSprite[2], 48);
  const k2::TorpedoArc& t = s.TorpedoArc[1];
  EXPECT_EQ(t.TorpedoDamage[1], 100);
  EXPECT_EQ(t.TorpedoDamage[2], 150);
  EXPECT_EQ(t.TorpedoLauncherCount, 1);
  // Taken over unchecked against the launcher count: 7 is kept although the arc has one launcher.
  EXPECT_EQ(t.NextLauncher, 7);
  EXPECT_EQ(t.TorpedoSpeed, 6.0);
  EXPECT_EQ(t.LauncherAngle[1], 128);
  EXPECT_EQ(t.LauncherDistance[1], 20.25);
  for (int tube = 1; tube <= 5; ++tube) {
    const bool armed = tube <= 2;
    SCOPED_TRACE("tube " + std::to_string(tube));
    EXPECT_EQ(t.TubeLoaded[1][tube], armed ? 1 : 0);
    EXPECT_EQ(t.TubeArmed[1][tube], armed ? 1 : 0);
    EXPECT_EQ(t.TorpedoTubeProgress[1][tube], armed ? 30 : 0);
    // The first index, 1 or 2, selects between the arc's two reload lines; launcher and tube
    // follow.
    EXPECT_EQ(t.TorpedoReloadTime[1][1][tube], armed ? 120.5 : 0);
    EXPECT_EQ(t.TorpedoReloadTime[2][1][tube], armed ? 200 : 0);
  }

  EXPECT_EQ(s.HasBeams, 1);
  EXPECT_EQ(s.BeamCount, 2);
  EXPECT_EQ(s.BeamChargeMax[1], 300);
  EXPECT_EQ(s.BeamArc[2], 26);
  EXPECT_EQ(s.BeamEmitterAngle[2], 192);
  EXPECT_EQ(s.BeamEmitterDistance[1], 15);
  EXPECT_EQ(s.BeamOnTop[1], 1);
  EXPECT_EQ(s.BeamOnTop[2], 0);
  EXPECT_EQ(s.BeamCharge[1], 0);  // charged in play, not by the file

  EXPECT_EQ(s.Shield[1], 400.5);
  EXPECT_EQ(s.Shield[4], 200);
  EXPECT_EQ(s.Hull, 1000);
  EXPECT_EQ(s.Armour, 500.5);
  EXPECT_EQ(s.EnergyReserve, 800);
  EXPECT_EQ(s.EnergyReserveMax, 1000);
  EXPECT_EQ(s.Faction, 2);
  EXPECT_EQ(s.HasCloak, 1);
  EXPECT_EQ(s.TrailStyle[3], 3);
  EXPECT_EQ(s.EngineDistance[2], 31);
  EXPECT_EQ(s.EngineAngle[1], 120);
  EXPECT_EQ(s.SensorStrength, 7);
  EXPECT_EQ(s.ClassName, "Test class CA");
  // The name is number (built + seed) mod 10, plus 1. With built 1 and seed 0 that is name 2.
  EXPECT_EQ(s.ShipName, "U.S.S. Name 2");
}

// The reader's edge cases, each a change to the valid file and what the ship
// then holds.
TEST(ClassFile, EdgeCases) {
  // keep stands last, after check, so that cases reading a whole file can leave it out.
  struct Case {
    std::string what;
    Lines changes;
    int built, seed;
    std::function<void(const Tlod&)> check;
    int keep = k2::class_file::kLineCount;
  };
  // Returns a check that owns its copy of the expected name, so it can run after the table is
  // built.
  auto name_is = [](std::string n) { return [n](const Tlod& s) { EXPECT_EQ(s.ShipName, n); }; };
  auto cloak_is = [](int v) { return [v](const Tlod& s) { EXPECT_EQ(s.HasCloak, v); }; };
  // The name cases follow (built + seed) mod 10 + 1: seed 8 with ship 2 gives 10 mod 10 + 1 = 1,
  // seed 3 with ship 4 gives 8. A boolean is true only when its low byte is exactly 1: 257 and
  // -255 both leave 1, while 2 is false. Ship 5 wants name 6, which lies past a file cut after
  // name 2, so its name is empty.
  const std::vector<Case> cases = {
      {"seed 0, ship 1 takes the second name", {}, 1, 0, name_is("U.S.S. Name 2")},
      {"seed 0, ship 9 takes the tenth name", {}, 9, 0, name_is("U.S.S. Name 10")},
      {"seed 0, ship 10 takes the first name", {}, 10, 0, name_is("U.S.S. Name 1")},
      {"seed 8, ship 2 wraps to the first name", {}, 2, 8, name_is("U.S.S. Name 1")},
      {"seed 3, ship 4 takes the eighth name", {}, 4, 3, name_is("U.S.S. Name 8")},
      {"names missing past the end give an empty name", {}, 5, 0, name_is(""), kClassName + 2},
      {"an arc without launchers leaves every tube empty",
       {},
       1,
       0,
       [](const Tlod& s) {
         const k2::TorpedoArc& a = s.TorpedoArc[3];
         EXPECT_EQ(a.TorpedoFacingPresent, 1);
         EXPECT_EQ(a.TorpedoLauncherCount, 0);
         // The tube count of the file is still stored; it is the launcher count of 0 that keeps
         // the tubes below empty.
         EXPECT_EQ(a.TorpedoTubeCount[1], 5);
         for (int j = 1; j <= 12; ++j)
           for (int t = 1; t <= 5; ++t) {
             EXPECT_EQ(a.TubeLoaded[j][t], 0);
             EXPECT_EQ(a.TubeArmed[j][t], 0);
             EXPECT_EQ(a.TorpedoTubeProgress[j][t], 0);
             EXPECT_EQ(a.TorpedoReloadTime[1][j][t], 0);
             EXPECT_EQ(a.TorpedoReloadTime[2][j][t], 0);
           }
       }},
      {"boolean \"1 comment\" is true", {{kCloak, "1 comment"}}, 1, 0, cloak_is(1)},
      {"boolean 0 is false", {{kCloak, "0"}}, 1, 0, cloak_is(0)},
      {"boolean 2 is false", {{kCloak, "2"}}, 1, 0, cloak_is(0)},
      {"boolean 257 is true", {{kCloak, "257"}}, 1, 0, cloak_is(1)},
      {"boolean -255 is true", {{kCloak, "-255"}}, 1, 0, cloak_is(1)},
      {"a barrel's loaded flag 257 is true",
       {{pulse(1, 5), "257"}},
       1,
       0,
       [](const Tlod& s) { EXPECT_EQ(s.PulseArc[1].BarrelLoaded[1][1], 1); }},
      {"a trailing blank stays in the class name",
       {{kClassName, "SB "}},
       1,
       0,
       [](const Tlod& s) {
         // Class names are compared as whole strings, so trimming the blank would turn one class
         // into another.
         EXPECT_EQ(s.ClassName, "SB ");
         EXPECT_NE(s.ClassName, "SB");
       }},
      {"blanks inside a ship name are kept", {{kClassName + 2, "  I.K.S. Two  "}}, 1, 0, name_is("  I.K.S. Two  ")},
      {"a byte keeps the low 8 bits",
       {{2, "260"}, {495, "-1"}},
       1,
       0,
       [](const Tlod& s) {
         // 260 - 256 leaves 4, and -1 wraps to 255; neither is an error, since the reader puts no
         // range on these two fields.
         EXPECT_EQ(s.TurnRate, 4);
         EXPECT_EQ(s.TrailStyle[1], 255);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root root("edge");
    root.put("Klingon/Edge.dat", class_text(c.changes, c.keep));
    c.check(load(root, "Klingon/Edge", c.built, c.seed));
  }
}

// Files the game cannot use are turned away with the file and the line of the
// fault, and the ship is left as it was.
TEST(ClassFile, RejectsFaultyFilesNamingFileAndLine) {
  struct Case {
    Lines changes;
    int line;  // the line the message names
    std::string says;
    int keep = k2::class_file::kLineCount;
  };
  const std::vector<Case> cases = {
      {{{pulse(2, 3), "13"}}, pulse(2, 3), "pulse arc 2: mounts: 13 (at most 12)"},
      {{{pulse(4, 3), "-1"}}, pulse(4, 3), "mounts: 255"},
      {{{pulse_mount(1, 12, 0), "6"}}, pulse_mount(1, 12, 0), "pulse arc 1, mount 12: barrels: 6 (at most 5)"},
      {{{torpedo(4, 3), "13"}}, torpedo(4, 3), "torpedo arc 4: launchers: 13 (at most 12)"},
      {{{launcher(2, 1, 0), "6"}}, launcher(2, 1, 0), "torpedo arc 2, launcher 1: tubes: 6 (at most 5)"},
      {{{kBeamCount, "21"}}, kBeamCount, "beam emitters: 21 (0 to 20)"},
      {{{kBeamCount, "-1"}}, kBeamCount, "beam emitters: -1"},
      {{{kWarheadType, "0"}}, kWarheadType, "warhead type 0 (must be 1 or 2)"},
      {{{kWarheadType, "3"}}, kWarheadType, "warhead type 3"},
      {{{pulse(3, 1), "49"}}, pulse(3, 1), "pulse arc 3: bolt sprite 49 is not a particle picture (0..48)"},
      {{{pulse(1, 1), "-1"}}, pulse(1, 1), "bolt sprite 255"},
      {{{189, "-1"}}, 189, "warhead 1 sprite -1 is not a particle picture"},
      {{{190, "49"}}, 190, "warhead 2 sprite 49"},
      {{{kFaction, "0"}}, kFaction, "faction 0 (must be 1..6)"},
      {{{kFaction, "7"}}, kFaction, "faction 7"},
      {{{3, "fast"}}, 3, "\"fast\" is not a number"},
      {{{kFirstShield, "1,5"}}, kFirstShield, "\"1,5\" is not a number"},
      {{{kFirstShield + 1, "inf"}}, kFirstShield + 1, "not a finite number"},
      {{{kBeamCount, "2.5"}}, kBeamCount, "\"2.5\" is not a whole number"},
      // Numbers beyond what their uses hold: the worth, the cost and the battle.
      {{{kFirstShield + 4, "1e300"}}, kFirstShield + 4, "hull: 1e+300 (-10000000 to 10000000)"},
      {{{kFirstShield + 4, "3000000000"}}, kFirstShield + 4, "hull: 3000000000"},
      {{{3, "1e300"}}, 3, "top speed: 1e+300 (-100 to 100)"},
      {{{5, "-101"}}, 5, "acceleration: -101"},
      {{{torpedo(1, 5), "2000"}}, torpedo(1, 5), "torpedo arc 1: torpedo speed: 2000"},
      {{{launcher(1, 1, 2), "1e5"}}, launcher(1, 1, 2), "torpedo arc 1, launcher 1: distance: 100000"},
      {{{185, "4294967386"}}, 185, "torpedo lifetime: 4294967386"},
      {{{beam(2, 3), "-2000"}}, beam(2, 3), "beam emitter 2: distance: -2000"},
      {{}, kWarheadType, "warhead type 0 (must be 1 or 2); the file ends before this line", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Root root("reject");
    const fs::path file = root.put("Romulan/Bad.dat", class_text(c.changes, c.keep));
    Tlod s = Tlod::Create(0, 255, 1, 2);
    s.Hull = -5;
    try {
      k2::LoadClassFile(s, root.dir.path(), "romulan\\bad", 1, 0);
      ADD_FAILURE() << "the file was accepted";
    } catch (const k2::FileError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind(file.string() + ", line " + std::to_string(c.line) + ": ", 0), 0u) << msg;
      EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
    EXPECT_EQ(s.Hull, -5);  // nothing of the file was taken
    EXPECT_EQ(s.ClassName, "");
    EXPECT_EQ(s.MaxSpeed, 0);
  }
}

TEST(ClassFile, MissingFileIsOneErrorNamingIt) {
  Root root("missing");
  Tlod s;
  try {
    k2::LoadClassFile(s, root.dir.path(), "Borg/Nothing", 1, 0);
    ADD_FAILURE() << "no error";
  } catch (const k2::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Nothing.dat"), std::string::npos) << e.what();
  }
  // No file was written in this folder, so the cost reader must fail with the same kind of error
  // instead of returning 0.
  EXPECT_THROW(k2::nactiprestige(root.dir.path(), 22), k2::FileError);
}

// The cost adds the four shields, hull and armour in file order and rounds
// after every addition, halves to the even neighbour.
TEST(ClassFile, CostRoundsAfterEachAddition) {
  struct Case {
    std::vector<std::string> defences;  // lines 485..490
    int cost;
  };
  // Six times 0.5 gives 0 because every step falls back to the even 0, though the plain sum is 3.
  // The long case runs 100, 300, 300, 302, 1302, 1304. The last case shows that remarks after a
  // number and blanks before it do no harm.
  const std::vector<Case> cases = {
      {{"0.5", "0.5", "0.5", "0.5", "0.5", "0.5"}, 0},
      {{"1.5", "0", "0", "0", "0", "0"}, 2},
      {{"2.5", "0", "0", "0", "0", "0"}, 2},
      {{"0.25", "0.25", "0.25", "0.25", "0.25", "0.25"}, 0},
      {{"-1.5", "0", "0", "0", "0", "0"}, -2},
      {{"100.5", "200.5", "0.5", "1.5", "1000.5", "2.5"}, 1304},
      {{"400 fore", "300", "300", "  200", "1000.0", "500"}, 2700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defences[0] + " " + c.defences[5]);
    Root root("cost");
    Lines changes;
    for (int i = 0; i < 6; ++i) changes[kFirstShield + i] = c.defences[size_t(i)];
    // Type 22 is a Borg type: the cost reader spells its folder "borg\".
    root.put("Borg/Cube.dat", class_text(changes));
    EXPECT_EQ(k2::nactiprestige(root.dir.path(), 22), c.cost);
  }
}

TEST(ClassFile, CostDiffersFromTheWholeSumRounding) {
  Root root("worth");
  Lines changes = {{485, "100.5"}, {486, "200.5"}, {487, "0.5"}, {488, "1.5"}, {489, "1000.5"}, {490, "2.5"}};
  root.put("Borg/Cube.dat", class_text(changes));
  // Both readers get the same file here, so the two results differ by their rounding alone.
  const Tlod s = load(root, k2::ClassFileName(22));
  // What the ship is worth in battle: the whole sum rounded once.
  const auto worth = k2::round_half_even(s.Shield[1] + s.Shield[2] + s.Shield[3] + s.Shield[4] + s.Armour + s.Hull);
  EXPECT_EQ(worth, 1306);
  EXPECT_EQ(k2::nactiprestige(root.dir.path(), 22), 1304);
}

TEST(ClassFile, CostReaderNamesTheLineOfABadValueAndKeepsToItsLines) {
  Root root("costlines");
  // Faults outside the defence lines are the full reader's business.
  root.put("Borg/Cube.dat", class_text({{kFaction, "9"}, {3, "fast"}}));
  EXPECT_EQ(k2::nactiprestige(root.dir.path(), 22), 2700);
  // A blank line before a value is passed over, as for any number.
  root.put("Borg/Cube.dat", class_text({{488, "\n200"}}));
  EXPECT_EQ(k2::nactiprestige(root.dir.path(), 22), 2700);
  // The file ending inside the defence lines reads the rest as 0.
  root.put("Borg/Cube.dat", class_text({}, 486));
  EXPECT_EQ(k2::nactiprestige(root.dir.path(), 22), 700);
  // A defence value beyond what the cost holds is refused as the full reader refuses it.
  const fs::path big = root.put("Borg/Cube.dat", class_text({{490, "3e19"}}));
  try {
    k2::nactiprestige(root.dir.path(), 22);
    ADD_FAILURE() << "no error";
  } catch (const k2::FileError& e) {
    EXPECT_EQ(std::string(e.what()), big.string() + ", line 490: armour: 3e+19 (-10000000 to 10000000)");
  }
  const fs::path file = root.put("Borg/Cube.dat", class_text({{487, "lots"}}));
  try {
    k2::nactiprestige(root.dir.path(), 22);
    ADD_FAILURE() << "no error";
  } catch (const k2::FileError& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ", line 487: \"lots\" is not a number");
  }
}

TEST(ClassFile, FixedCostsStillReadTheFile) {
  Root root("fixed");
  k2::Surface surface(8, 8);
  k2::FontSystem fonts;
  k2::Canvas canvas(surface, fonts);
  // Ship type to fixed cost. The file written for each would cost 2700 by its defences, so these
  // figures cannot come from the sum.
  const std::map<int, int> fixed = {{21, 40},     {36, 40},      {49, 40},     {61, 40},
                                    {65, 250000}, {67, 2000000}, {73, 120000}, {74, 4000000}};
  for (const auto& [type, cost] : fixed) {
    SCOPED_TRACE(type);
    // Has to come before the file is written, and relies on no earlier type in the loop using the
    // same file.
    EXPECT_THROW(k2::nactiprestige(root.dir.path(), type), k2::FileError);
    root.put(k2::ClassFileName(type) + ".dat", class_text());
    // Counted around a single call: a reader that is handed a canvas must release it exactly once,
    // also when the cost is fixed.
    const long before = canvas.Releases();
    EXPECT_EQ(k2::nactiprestige(root.dir.path(), type, &canvas), cost);
    EXPECT_EQ(canvas.Releases(), before + 1);
  }
  // The standard file costs 2700: 400.5 rounds down to 400 first, and the
  // armour's 500.5 lands on 2700.5, which rounds to the even 2700.
  root.put(k2::ClassFileName(20) + ".dat", class_text());
  EXPECT_EQ(k2::nactiprestige(root.dir.path(), 20), 2700);
}

// The spelling is compared exactly. Separator and letter case vary between types and between the
// two readers, as in "Borg/Cube" and "borg\Cube", so opening a file must not depend on either.
TEST(ClassFile, FileNamesOfBothReaders) {
  EXPECT_EQ(k2::ClassFileName(0), "Federation\\Akira");
  EXPECT_EQ(k2::CostFileName(0), "Federation\\Akira");
  EXPECT_EQ(k2::ClassFileName(22), "Borg/Cube");
  EXPECT_EQ(k2::CostFileName(22), "borg\\Cube");
  EXPECT_EQ(k2::ClassFileName(38), "Dominion/jhattack");
  EXPECT_EQ(k2::CostFileName(54), "others\\SonaDD");
  EXPECT_EQ(k2::ClassFileName(64), "Romulan/Warbirdr");
  EXPECT_EQ(k2::CostFileName(80), "special\\Carrier");
}

// Every class file the game ships with is read by both readers, and both open
// the same file: the cost stays within the rounding of the ship's own sum.
TEST(ClassFile, EveryShippedClassFileReads) {
  const fs::path program_dir = fs::path(K2_DATA_DIR).parent_path();
  for (int type = 0; type < k2::kShipTypeCount; ++type) {
    SCOPED_TRACE(std::to_string(type) + " " + k2::ClassFileName(type));
    // A missing file ends the whole test here, while the faults further down are recorded and the
    // loop goes on.
    ASSERT_TRUE(k2::file_exists(program_dir / "data" / "game" / k2::ShipTypeNames()[size_t(type)].game_folder /
                                (std::string(k2::ShipTypeNames()[size_t(type)].name) + ".dat")));
    Tlod s;
    std::int32_t cost = 0;
    try {
      // The ship number runs from 1 to 10 with the type. With seed 0 this reaches all ten name
      // lines across the types, which gives the check for an empty ShipName its worth.
      k2::LoadClassFile(s, program_dir, k2::ClassFileName(type), std::uint8_t(type % 10 + 1), 0);
      cost = k2::nactiprestige(program_dir, type);
    } catch (const k2::FileError& e) {
      ADD_FAILURE() << e.what();
      // A ship that failed to load holds no values, so the checks below would only add noise to
      // the error already reported.
      continue;
    }
    EXPECT_FALSE(s.ClassName.empty());
    EXPECT_FALSE(s.ShipName.empty());
    EXPECT_GT(s.Hull, 0);
    const auto worth = k2::round_half_even(s.Shield[1] + s.Shield[2] + s.Shield[3] + s.Shield[4] + s.Armour + s.Hull);
    // The same eight types as in the table of fixed costs above; a change to one list has to be
    // made in the other.
    const bool fixed =
        type == 21 || type == 36 || type == 49 || type == 61 || type == 65 || type == 67 || type == 73 || type == 74;
    if (!fixed) {
      // Six roundings of at most 0.5 shift the cost by up to 3, and the single rounding of worth
      // adds up to 0.5. Both are whole numbers, so they differ by 3 at most.
      EXPECT_LE(std::abs(cost - worth), 3) << "cost " << cost << ", worth " << worth;
    }
  }
}

}  // namespace
