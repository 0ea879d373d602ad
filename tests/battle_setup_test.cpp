// The battle setup: both fleets from their class files with pictures,
// targets, formation and starting state, the scenario's advanced section, what
// each ship is worth, the fleet checks, the start of a battle as the fleet
// editor's start button does it, and a scripted battle through the runner.
#include "battle/battle_setup.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "battle/content_loaders.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "ships/class_file.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using k2::Game;
using k2::Tlod;

using Lines = std::map<int, std::string>;

// A class file of the given class: 400 on every shield facing, 1000 hull, 500
// armour, 800 energy, engine 1 at distance 10 and angle 64, ten names
// "<class> name 1" .. "<class> name 10"; `changes` replaces lines by number.
std::string class_text(const std::string& class_name, const Lines& changes = {}) {
  // One spare entry lets the index be the line number of the class file, which counts from 1;
  // entry 0 is never written out.
  std::vector<std::string> l(k2::class_file::kLineCount + 1, "0");
  l[188] = "1";  // warhead type
  for (int f = 485; f <= 488; ++f) l[size_t(f)] = "400";
  l[489] = "1000";
  l[490] = "500";
  l[491] = "800";
  l[492] = "1000";
  l[493] = "1";  // faction
  l[495] = "1";
  l[496] = "10";
  l[497] = "64";
  l[504] = "7";
  l[505] = class_name;
  for (int n = 1; n <= 10; ++n) l[size_t(505 + n)] = class_name + " name " + std::to_string(n);
  // Replacements go in last, so they win over every default above, names included.
  for (const auto& [n, v] : changes) l[size_t(n)] = v;
  std::string out;
  for (int n = 1; n <= k2::class_file::kLineCount; ++n) out += l[size_t(n)] + "\n";
  return out;
}

// The file under the program folder that a game name ("\data\game\borg\cube")
// opens, in the folder of the type's class file.
fs::path picture_file(const fs::path& root, int type, const std::string& name) {
  // Without a backslash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is
  // kept.
  const std::string base = name.substr(name.find_last_of('\\') + 1);
  return root / "data/game" / k2::ShipTypeNames()[size_t(type)].game_folder / (base + ".bmp");
}

// The colour is written as 0xRRGGBB here, whereas to565 takes red in the lowest byte; comparisons
// with the screen must swap the two.
struct ShipColour {
  int w, h;
  uint32_t rgb;
};

// A game over a program folder with the panel layout, the loading screens and
// the map-object pictures, and ship types added by the tests.
struct SetupRig {
  // The game comes from rig, so rig must stay the first member; g and root are both initialised
  // from it.
  explicit SetupRig(const std::string& name) : rig("setup-" + name), g(*rig.game), root(rig.dir.path()) {
    // Labels and values take turns, one to a line. The "622 readout" line checks that words after
    // a number do no harm: the hull position must still load as 622.
    k2test::write_file(root / "data/game/interface/panel.txt",
                       "radar x\n74\nradar y\n96\narmour x\n622\narmour y\n58\nhull x\n622 readout\nhull y\n110\n"
                       "helm x\n714\nhelm y\n92\n");
    for (int n = 0; n < k2::kLoadingPictureCount; ++n) {
      std::string rel = k2::LoadingPicturePath(n);
      // Game names use backslashes, which are ordinary characters in a path on some systems, so
      // they are turned into slashes before the file is written.
      for (char& c : rel)
        if (c == '\\') c = '/';
      k2test::write_file(root / rel, k2test::solid_bmp(4, 3, 0x808080));
    }
    // Each kind of map object needs one picture for each of the three zooms.
    for (int kind = 1; kind <= k2::kMapObjectKindCount; ++kind)
      for (int zoom : {1, 2, 4}) {
        std::string rel = k2::MapObjectPicturePath(kind, zoom);
        for (char& c : rel)
          if (c == '\\') c = '/';
        k2test::write_file(root / rel, k2test::solid_bmp(2, 2, 0x204060));
      }
    // The quotations a battle opens on, read as the battle starts.
    k2test::write_file(root / "data/texts/quotes.txt",
                       k2test::read_file(std::filesystem::path(K2_DATA_DIR) / "texts/quotes.txt"));
    // Set by hand because most tests here never call FormCreate; the expected ship positions are
    // offsets from this point.
    g.ScreenCentreX = 512;
    g.ScreenCentreY = 372;
  }

  // Ship type `type` of class `class_name`, its picture w x h of one colour and
  // its wireframe 9 x 7.
  void type(int type, const std::string& class_name, ShipColour pic = {30, 20, 0x20C040}, const Lines& changes = {}) {
    // The class file and both pictures go where the type's own table entry points. Calling this
    // again for the same type overwrites them, which a test uses to put back a file it removed.
    const auto& e = k2::ShipTypeNames()[size_t(type)];
    k2test::write_file(root / "data/game" / e.game_folder / (std::string(e.name) + ".dat"),
                       class_text(class_name, changes));
    k2test::write_file(picture_file(root, type, k2::ShipPictureName(type)), k2test::solid_bmp(pic.w, pic.h, pic.rgb));
    k2test::write_file(picture_file(root, type, k2::WireframeName(type)), k2test::solid_bmp(9, 7, 0x909090));
  }

  void fleets(std::vector<int32_t> players, std::vector<int32_t> targets, std::vector<int32_t> enemies,
              std::string scenario = "") {
    // Player targets count along the enemy fleet from 1, not along all ships. With two player
    // ships, target 2 becomes ship 2 + 2 = 4.
    k2::PutFleetSetup(g, {std::move(players), std::move(targets), std::move(enemies), std::move(scenario)});
  }

  void scenario(const std::string& name, const std::string& text) {
    k2test::write_file(root / "data/scenarios" / name, text);
  }

  k2test::GameRig rig;
  Game& g;
  fs::path root;
};

// Two player ships against three enemies of five classes with rules of their own.
void two_against_three(SetupRig& s) {
  s.type(0, "Akira class CA");
  s.type(1, "TR", {12, 10, 0x3050A0});
  s.type(22, "Cube class BB-CC", {30, 16, 0x40A0FF});
  s.type(2, "SB", {20, 20, 0xA04020});
  s.type(3, "NX class FF-EX", {10, 24, 0xFF2020});
  s.fleets({0, 1}, {2, 3}, {22, 2, 3});
}

TEST(BattleSetup, TwoAgainstThree) {
  SetupRig s("two-against-three");
  Game& g = s.g;
  two_against_three(s);
  // Sound level 3 must turn the sound on and come out as an attenuation of 1000.
  g.SoundLevel = 3;
  // Leftovers of an earlier battle: a message, a defeat flag and a ship in slot 8, beyond the five
  // of this battle. The setup has to clear all three.
  g.MessageLine2 = "from the last battle";
  g.OwnSideDestroyed = 1;
  g.Ships[8] = std::make_unique<Tlod>();
  g.vytvorlodezacnihru();

  EXPECT_EQ(g.RadarX, 74);
  EXPECT_EQ(g.HullTextX, 622);
  EXPECT_EQ(g.HelmY, 92);
  EXPECT_EQ(g.SoundOn, 1);
  EXPECT_EQ(g.SoundAttenuation, 1000);
  EXPECT_EQ(g.MessageLine2, "");
  EXPECT_EQ(g.OwnSideDestroyed, 0);
  EXPECT_EQ(g.Zoom, 1);
  EXPECT_EQ(g.RadarScale, 64);
  EXPECT_LE(g.NameSeed, 8);

  ASSERT_EQ(g.ShipCount, 5);
  for (int k = 6; k <= Game::kMaxShips; ++k) EXPECT_FALSE(g.HasShip(k)) << k;
  ASSERT_EQ(g.ImageListShips.Count(), 5);
  // The wireframe list holds a single picture, while the ship list has one for each ship.
  ASSERT_EQ(g.ImageListWireframes.Count(), 1);
  EXPECT_EQ(g.ImageListWireframes[0].Width(), 9);

  struct Want {
    int side, target, dx, dy, heading, width, radius;
    // The three power settings share out ten points in every row, for example 3 + 4 + 3 or 7 + 0 +
    // 3.
    uint8_t shield_power, weapon_power, engine_power;
    int32_t worth;
  };
  // A worth of 3100 is four shields of 400 + 1000 hull + 500 armour; the TR class is worth 40
  // instead. Enemies take the two player ships in turn: 1, 2, 1. The radius equals the mean of the
  // picture's sides in rows one and four, (30 + 20) / 2 = 25 and (20 + 20) / 2 = 20, but not in
  // the other three.
  const Want want[5] = {
      {1, 4, 0, 0, 0, 30, 25, 3, 4, 3, 3100},       {1, 5, -400, -300, 0, 12, 16, 7, 0, 3, 40},
      {2, 1, 500, 1, 128, 30, 17, 3, 4, 3, 3100},   {2, 2, 900, -301, 128, 20, 20, 6, 4, 0, 3100},
      {2, 1, 900, 301, 128, 10, 22, 0, 7, 3, 3100},
  };
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("ship " + std::to_string(k));
    const Tlod& ship = g.Ship(k);
    const Want& w = want[k - 1];
    EXPECT_EQ(ship.Side, w.side);
    EXPECT_EQ(ship.TargetIndex, w.target);
    EXPECT_EQ(ship.X, 512 + w.dx);
    EXPECT_EQ(ship.Y, 372 + w.dy);
    EXPECT_EQ(ship.Heading, w.heading);
    // Ships are numbered from 1 and pictures from 0, hence the k - 1 here and in the next line.
    EXPECT_EQ(ship.ImageIndex, k - 1);
    EXPECT_EQ(g.ImageListShips[k - 1].Width(), w.width);
    EXPECT_EQ(ship.SpriteWidth, w.width);
    EXPECT_EQ(ship.Radius, w.radius);
    EXPECT_EQ(ship.ShieldPower, w.shield_power);
    EXPECT_EQ(ship.WeaponPower, w.weapon_power);
    EXPECT_EQ(ship.EnginePower, w.engine_power);
    EXPECT_EQ(ship.PrestigeValue, w.worth);
    // The remainder keeps the name number within 1 to 10 and wraps round: with seed 8, ship 1 gets
    // name 10 and ship 2 gets name 1. Neighbouring ships therefore differ even within one class.
    EXPECT_EQ(ship.ShipName, ship.ClassName + " name " + std::to_string((k + g.NameSeed) % 10 + 1));

    // The intervals depend on the ship's number: ship 1 recharges every 950 and ship 5 every 1150,
    // and shields regenerate at 38 down to 30.
    EXPECT_EQ(ship.WeaponRechargeInterval, 900 + 50 * k);
    EXPECT_EQ(ship.ShieldRegenInterval, 40 - 2 * k);
    EXPECT_EQ(ship.SparePowerInterval, 1000);
    EXPECT_EQ(ship.HullRegenInterval, 100);
    // Each unit is one hundredth of the class value: 1000 hull gives 10, 500 armour 5, 400 on a
    // facing 4, 800 energy 8.
    EXPECT_EQ(ship.HullPercentUnit, 10);
    EXPECT_EQ(ship.ArmourPercentUnit, 5);
    EXPECT_EQ(ship.ShieldPercentUnit[3], 4);
    EXPECT_EQ(ship.EnergyPercentUnit, 8);
    EXPECT_EQ(ship.Speed, 0);

    // The trails start at the engine, turned with the ship.
    const int sign = w.heading == 0 ? 1 : -1;
    // Engine angle 64 points straight down at heading 0, so x stays the ship's own and y is 10
    // more; at heading 128 the engine lies 10 above instead.
    EXPECT_EQ(ship.TrailX[1][16], ship.X);
    EXPECT_EQ(ship.TrailY[1][1], ship.Y + sign * 10);
    // The class file gives engine 2 nothing but zeros, and an age of 250 is that of a hidden
    // trail.
    EXPECT_EQ(ship.TrailAge[2], 250);

    EXPECT_EQ(ship.EngineState, 1);
    EXPECT_EQ(ship.TorpedoArc[4].TorpedoLauncherState[12], 1);
    EXPECT_EQ(ship.PulseArc[2].PulseMountState[1], 1);
    EXPECT_EQ(ship.BeamState[20], 1);
    EXPECT_EQ(ship.ShieldEmitterState[4], 1);
    EXPECT_EQ(ship.CloakDeviceState, 1);
    EXPECT_EQ(ship.WarpCore, 10);
    EXPECT_EQ(ship.CoreBreachTimer, 310);
    EXPECT_EQ(ship.ExplosionPending, 1);
    EXPECT_EQ(ship.BaseSensorStrength, 7);
    EXPECT_EQ(ship.TargetSubsystemName, "Primary hull");
  }
  // The base is the sum over the four facings, 4 x 400.
  EXPECT_EQ(g.Ship(1).ShieldStatBase, 1600);
}

TEST(BattleSetup, OnePlayerShipIsEveryEnemysTarget) {
  SetupRig s("one-ship");
  Game& g = s.g;
  s.type(0, "Scimitar class BB-WS");
  s.type(41, "Bird of prey");
  s.fleets({0}, {3}, {41, 41, 41});
  // What the crew reported in the last battle is forgotten.
  g.ReportShown[1] = 1;
  // Set as if the last battle had already made these reports; without the reset the new battle
  // would start with them marked as shown.
  g.WarheadExhaustedShown = 1;
  g.MessageTime2 = 150;
  g.vytvorlodezacnihru();
  EXPECT_EQ(g.ReportShown[1], 0);
  EXPECT_EQ(g.WarheadExhaustedShown, 0);
  EXPECT_EQ(g.MessageTime2, 0);
  ASSERT_EQ(g.ShipCount, 4);
  // Enemy 3 is ship 1 + 3 = 4, as the single player ship comes first.
  EXPECT_EQ(g.Ship(1).TargetIndex, 4);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(g.Ship(k).TargetIndex, 1) << k;
  // This flagship starts the battle under its cloak.
  EXPECT_EQ(g.Ship(1).CloakEngaged, 1);
  EXPECT_EQ(g.Ship(1).Detected, 0);
  EXPECT_EQ(g.Ship(2).CloakEngaged, 0);
  // Types that borrow a picture open the one they borrow.
  EXPECT_EQ(k2::ShipPictureName(41), "\\data\\game\\klingon\\brel");
}

TEST(BattleSetup, CostAndWorthRoundDifferently) {
  SetupRig s("cost-worth");
  Game& g = s.g;
  const Lines halves = {{485, "100.5"}, {486, "100.5"}, {487, "100.5"}, {488, "100.5"}, {490, "0"}};
  s.type(0, "Akira class CA", {30, 20, 0x20C040}, halves);
  s.type(1, "Ambassador class CH");
  s.fleets({0}, {1}, {1});
  g.vytvorlodezacnihru();
  // The fleet editor's cost rounds after every addition, the worth once.
  EXPECT_EQ(k2::nactiprestige(s.root, 0), 1400);
  EXPECT_EQ(g.Ship(1).PrestigeValue, 1402);
}

// The scenario header the commands follow (the setup reads only what comes
// after its "#" line).
const char* kHeader = "5\n2\n3\n0\n2\n1\n3\n0\n0\n0\n100\n0\n200\n0\nA TEST BATTLE\n\nTwo against three.\n";

// Each case appends its own text to the shared header, and its check looks at the battle that was
// built from it.
struct ScenarioCase {
  const char* name;
  std::string after_header;
  std::function<void(const Game&)> check;
};

TEST(BattleSetup, ScenarioCommands) {
  // The x that the formation gives to ship 2. Cases whose commands must not move the ship expect
  // to find it still there.
  const double left = 512 - 400;
  const std::vector<ScenarioCase> cases = {
      {"hull halved", "#\nadvanced\nSHIP\n2\nSETHULL\n50\n$\n",
       [](const Game& g) {
         EXPECT_EQ(g.Ship(2).Hull, 500);
         EXPECT_EQ(g.Ship(2).HullPercent(), 50);
         // The worth is taken after the commands: half the hull is gone, so 500 comes off the full
         // 3100.
         EXPECT_EQ(g.Ship(2).PrestigeValue, 3100 - 500);
         EXPECT_EQ(g.Ship(1).Hull, 1000);
         EXPECT_EQ(g.TextLines[60], "$");
       }},
      {"a name that is a later keyword", "#\nadvanced\nSHIP\n3\nSETNAME\nSETX\n700\n$\n",
       [](const Game& g) {
         // The line taken as the name is matched again against the keywords tried after SETNAME,
         // so the same SETX also reads 700 as a position.
         EXPECT_EQ(g.Ship(3).ShipName, "SETX");
         EXPECT_EQ(g.Ship(3).X, 700);
       }},
      {"not advanced", "#\nAdvanced\nSHIP\n2\nSETHULL\n50\n$\n",
       [](const Game& g) {
         // The word that opens the section is case sensitive; with a capital letter no command is
         // run.
         EXPECT_EQ(g.Ship(2).Hull, 1000);
         EXPECT_EQ(g.TextLines[60], "kept");
       }},
      // A "SHIP" without a ship number selects no ship: the command after it is read and passed over.
      {"an argument that is a later keyword", "#\nadvanced\nSHIP\nSETHULL\n50\n$\n",
       [](const Game& g) {
         EXPECT_EQ(g.Ship(1).Hull, 1000);
         EXPECT_EQ(g.Ship(2).Hull, 1000);
       }},
      {"an argument that is an earlier keyword", "#\nadvanced\nSETX\nSHIP\n2\nSETHULL\n50\n$\n",
       [](const Game& g) {
         // SETX takes the line SHIP as its argument and drops it as no number. SHIP is tried
         // before SETX, so the line isn't matched again and no ship is chosen. SETHULL then lands
         // on ship 1, which is selected until a SHIP command changes that.
         EXPECT_EQ(g.Ship(1).Hull, 500);
         EXPECT_EQ(g.Ship(2).Hull, 1000);
       }},
      // Every command after a ship the battle does not have is passed over
      // until a ship it has: nothing lands on the ship chosen before.
      {"ships the battle does not have",
       "#\nadvanced\nSHIP\n2\nSHIP\n0\nSETHULL\n50\nSHIP\n6\nSETARMOUR\n50\nSHIP\nthree\nSETX\n10\nSHIP\n-1\n"
       "SETNAME\nGhost\nSETTARGET\n1\nSHIP\n11\nSETHULL\n0\nSHIP\n3\nSETHULL\n50\n$\n",
       [left](const Game& g) {
         for (int k : {1, 2}) {
           EXPECT_EQ(g.Ship(k).Hull, 1000) << k;
           EXPECT_EQ(g.Ship(k).Armour, 500) << k;
           EXPECT_NE(g.Ship(k).ShipName, "Ghost") << k;
         }
         EXPECT_EQ(g.Ship(2).X, left);
         // Choosing a ship the battle has makes commands count again after a run of refused ones.
         EXPECT_EQ(g.Ship(3).Hull, 500);
       }},
      {"targets",
       "#\nadvanced\nSHIP\n4\nSETTARGET\n4\nSHIP\n5\nSETTARGET\n0\nSHIP\n3\nSETTARGET\n6\nSHIP\n1\nSETTARGET\n5\n$\n",
       [](const Game& g) {
         // Refused targets leave the one from the setup in place: ship 4 aimed at itself, ship 5
         // at number 0, and ship 3 at number 6 of five. Only ship 1's change to 5 is accepted.
         EXPECT_EQ(g.Ship(4).TargetIndex, 2);
         EXPECT_EQ(g.Ship(5).TargetIndex, 1);
         EXPECT_EQ(g.Ship(3).TargetIndex, 1);
         EXPECT_EQ(g.Ship(1).TargetIndex, 5);
       }},
      {"shield facings",
       "#\nadvanced\nSHIP\n2\nSETSHIELD\n5\n50\nSETSHIELD\n0\n50\nSETSHIELD\n1\n35\nSETSHIELD\n4\nx\n$\n",
       [](const Game& g) {
         // 35 % of 400 is 140. Facings 5 and 0 lie outside 1 to 4, and the "x" for facing 4 is no
         // number, so those three commands change nothing.
         EXPECT_EQ(g.Ship(2).Shield[1], 140);
         for (int f = 2; f <= 4; ++f) EXPECT_EQ(g.Ship(2).Shield[f], 400) << f;
         EXPECT_EQ(g.Ship(2).ShieldPercent(1), 35);
       }},
      {"arguments that are not whole numbers",
       "#\nadvanced\nSHIP\n2\nSETX\n12a\nSETY\n 40 \nSETSPEED\n+3\nSETUHEL\n300\nSETHULL\n1.5\nSETARMOUR\n\n$\n",
       [left](const Game& g) {
         // An argument must be a whole number to its end: "12a", "1.5" and an empty line are
         // ignored, while blanks around 40 and a plus sign before 3 are accepted.
         EXPECT_EQ(g.Ship(2).X, left);
         EXPECT_EQ(g.Ship(2).Y, 40);
         EXPECT_EQ(g.Ship(2).Speed, 3);
         // Headings wrap at 256: 300 - 256 = 44.
         EXPECT_EQ(g.Ship(2).Heading, 44);
         EXPECT_EQ(g.Ship(2).Course, 128);  // follows in the ship's first step
         EXPECT_EQ(g.Ship(2).Hull, 1000);
         EXPECT_EQ(g.Ship(2).Armour, 500);
       }},
      {"a section without its end", "#\nadvanced\nSHIP\n2\nSETHULL\n50",
       [](const Game& g) { EXPECT_EQ(g.Ship(2).Hull, 500); }},
      {"a file without its #", "SHIP\n2\nSETHULL\n50\n$\n",
       [](const Game& g) {
         EXPECT_EQ(g.Ship(2).Hull, 1000);
         EXPECT_EQ(g.TextLines[60], "kept");
       }},
      {"a name that ends the section", "#\nadvanced\nSHIP\n2\nSETNAME\n$\nSETHULL\n50\n",
       [](const Game& g) {
         // The "$" taken as a name is then seen as the end of the section too, so the SETHULL
         // after it is never read.
         EXPECT_EQ(g.Ship(2).ShipName, "$");
         EXPECT_EQ(g.Ship(2).Hull, 1000);
       }},
  };
  for (const ScenarioCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRig s("scenario");
    Game& g = s.g;
    s.type(0, "Akira class CA");
    s.type(2, "Centaur class CL");
    s.scenario("Test.dat", kHeader + c.after_header);
    // The fleet differs on purpose from the one in the header: the ships come from here, and the
    // scenario only adds its commands.
    s.fleets({0, 2}, {1, 3}, {0, 0, 2}, "Test.dat");
    // A marker: it turns into "$" when the section is read to its end and stays as it is when no
    // section is entered.
    g.TextLines[60] = "kept";
    g.vytvorlodezacnihru();
    // The checks reach for ships up to number 5, so a short battle must stop the test before they
    // run.
    ASSERT_EQ(g.ShipCount, 5);
    c.check(g);
  }
}

TEST(BattleSetup, FleetsBeyondTheLimitsBuildNothing) {
  struct Case {
    const char* name;
    // Runs on a valid fleet of two against three, so the one value it changes is the reason for
    // the refusal.
    std::function<void(Game&)> spoil;
  };
  const std::vector<Case> cases = {
      {"ten a side", [](Game& g) { g.FleetCount[1] = 10; }},
      {"no enemy", [](Game& g) { g.FleetCount[2] = 0; }},
      {"eleven in all",
       [](Game& g) {
         g.FleetCount[1] = 5;
         g.FleetCount[2] = 6;
         // The map count is raised along with the fleets, so that the limit of ten ships is what
         // fails and not a mismatch of the counts.
         g.ShipsOnMap = 11;
       }},
      {"ships on the map", [](Game& g) { g.ShipsOnMap = 4; }},
      {"type 81", [](Game& g) { g.FleetShipType[2][2] = 81; }},
      {"type -1", [](Game& g) { g.FleetShipType[1][1] = -1; }},
      {"no target", [](Game& g) { g.PlayerTarget[2] = 0; }},
      {"target beyond the enemies", [](Game& g) { g.PlayerTarget[1] = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRig s("limits");
    Game& g = s.g;
    two_against_three(s);
    c.spoil(g);
    EXPECT_THROW(g.vytvorlodezacnihru(), k2::FileError);
    // A refused fleet must leave neither a ship nor a picture behind.
    EXPECT_FALSE(g.HasShip(1));
    EXPECT_EQ(g.ImageListShips.Count(), 0);
  }
}

TEST(BattleSetup, AMissingFileLeavesNoBattle) {
  SetupRig s("missing");
  Game& g = s.g;
  two_against_three(s);
  // This is the class file of type 3, the last ship of the enemy fleet, so the setup fails with
  // other ships listed before it.
  fs::remove(s.root / "data/game/Federation/Defiant.dat");
  try {
    g.vytvorlodezacnihru();
    // Reached only if nothing was thrown. The exception is caught by hand because its text must
    // name the file.
    ADD_FAILURE() << "a battle was built without its class file";
  } catch (const k2::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Defiant.dat"), std::string::npos) << e.what();
  }
  EXPECT_EQ(g.ShipCount, 0);
  for (int k = 1; k <= Game::kMaxShips; ++k) EXPECT_FALSE(g.HasShip(k)) << k;
  EXPECT_EQ(g.ImageListShips.Count(), 0);
  EXPECT_EQ(g.ImageListWireframes.Count(), 0);

  // The same for a scenario that is not there.
  s.type(3, "NX class FF-EX");
  // With the class file back in place, the scenario is the one file that can still fail.
  g.ScenarioName = "Gone.dat";
  EXPECT_THROW(g.vytvorlodezacnihru(), k2::FileError);
  EXPECT_FALSE(g.HasShip(1));
}

TEST(BattleSetup, ScenarioHeaders) {
  k2test::TempDir dir("setup-headers");
  const fs::path file = dir.path() / "Hand.dat";
  k2test::write_file(file, kHeader + std::string("#\n"));
  const k2::FleetChoice c = k2::ReadScenarioHeader(file);
  // The header lists type and target of each player ship in pairs: 0 2 1 3 gives types 0 and 1
  // with targets 2 and 3.
  EXPECT_EQ(c.PlayerTypes, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(c.PlayerTargets, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(c.EnemyTypes, (std::vector<int32_t>{0, 0, 0}));
  // The name comes from the file, not from the title inside the header.
  EXPECT_EQ(c.ScenarioName, "Hand.dat");
  EXPECT_EQ(k2::FleetChoiceFault(c), "");

  struct Bad {
    const char* header;
    const char* line;
  };
  for (const Bad& b : {Bad{"11\n9\n2\n", "line 1"}, Bad{"10\n10\n0\n", "line 2"}, Bad{"10\n5\n6\n", "line 3"},
                       Bad{"10\n9\n-1\n", "line 3"}, Bad{"3\n2\n2\n", "line 3"}, Bad{"2\n1\n1\n81\n1\n3\n", "line 4"},
                       Bad{"2\n1\n1\n5\n2\n3\n", "line 5"}, Bad{"2\n1\n1\n5\n1\n-3\n", "line 6"}}) {
    SCOPED_TRACE(b.header);
    // The zeros pad the file, so that a refusal comes from the bad value and not from reading past
    // the end.
    k2test::write_file(file, b.header + std::string("0\n0\n0\n0\n#\n"));
    try {
      k2::ReadScenarioHeader(file);
      ADD_FAILURE() << "a header beyond the fleet limits was read";
    } catch (const k2::FileError& e) {
      EXPECT_NE(std::string(e.what()).find(b.line), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Hand.dat"), std::string::npos) << e.what();
    }
  }
}

TEST(BattleStart, AsTheStartButtonDoes) {
  SetupRig s("start");
  Game& g = s.g;
  two_against_three(s);
  g.FormCreate();
  g.Prestige = 1234;
  g.EnemyRating = 99;
  g.EffectsLevel = 1;
  g.PlayerTarget[1] = 0;  // untargeted: both get round-robin targets
  // A fixed seed makes the random choices of the start repeatable.
  g.Rng.seed(11);
  g.StartBattle();

  EXPECT_EQ(g.PlayerTarget[1], 1);
  // Player ship 2 had a target of its own, enemy 3. One untargeted ship is enough to have the
  // whole player fleet assigned again, so it now gets 2.
  EXPECT_EQ(g.PlayerTarget[2], 2);
  EXPECT_EQ(g.AutoTargetShift, 1);
  // Two player ships come first, so enemy 1 is ship 3.
  EXPECT_EQ(g.Ship(1).TargetIndex, 3);
  EXPECT_TRUE(g.Timer.Enabled);
  EXPECT_FALSE(g.menutimer.Enabled);
  EXPECT_FALSE(g.Edit1.Visible);
  EXPECT_FALSE(s.rig.backend.CursorVisible());
  // The editor's picture lists are emptied once the battle starts, and one loading picture
  // remains.
  EXPECT_EQ(g.ImageListPreviewShips.Count(), 0);
  EXPECT_EQ(g.ImageListPomObr.Count(), 0);
  EXPECT_EQ(g.ImageListZnaky.Count(), 0);
  EXPECT_EQ(g.ImageListLoading.Count(), 1);
  EXPECT_EQ(g.Paused, 1);
  EXPECT_EQ(g.QuoteScreen, 1);
  EXPECT_GE(g.QuoteIndex, 1);
  EXPECT_LE(g.QuoteIndex, 27);
  EXPECT_EQ(g.NebulaImageCount, 3 * g.MapObjectCount);
  EXPECT_EQ(k2test::read_file(s.root / "data/settings/prestigetemp.dat"),
            "1234\n" + std::to_string(k2::CheckValue(1234)) + "\n99\n" + std::to_string(k2::CheckValue(99)) + "\n");
  EXPECT_EQ(g.PrestigeCheck, k2::CheckValue(1234));
  EXPECT_EQ(g.Ship(1).X, g.ScreenCentreX);
  EXPECT_EQ(g.Ship(1).Y, g.ScreenCentreY);

  // Past the quotation the ships are drawn where the setup put them.
  g.QuoteScreen = 0;
  g.Paused = 0;
  std::vector<std::pair<long, long>> places;
  // The places are noted before the frame, since a running frame may move the ships. They are the
  // centres of the pictures, well inside the solid colour.
  for (int k = 1; k <= 3; ++k) places.emplace_back(std::lround(g.Ship(k).X), std::lround(g.Ship(k).Y));
  g.TimerTimer();
  const k2::Surface& shown = s.rig.backend.Presented();
  auto at = [&](int k) {
    const auto [x, y] = places[size_t(k - 1)];
    // The index isn't checked against the surface, so only ships that stand on the screen may be
    // asked for. Ships 4 and 5 stand 900 pixels right of the flagship and are left out.
    return shown.Pixels()[size_t(y) * size_t(shown.Width()) + size_t(x)];
  };
  EXPECT_EQ(at(1), k2::to565(0x40C020));  // $BBGGRR of 0x20C040
  EXPECT_EQ(at(2), k2::to565(0xA05030));
  EXPECT_EQ(at(3), k2::to565(0xFFA040));
}

TEST(BattleSetup, EveryShipTypeHasItsPictures) {
  // Picture names start with the data folder, so they are resolved from the folder above it.
  const fs::path program_dir = fs::path(K2_DATA_DIR).parent_path();
  for (int type = 0; type <= k2::kLastShipType; ++type) {
    SCOPED_TRACE(std::to_string(type) + " " + k2::ShipTypeNames()[size_t(type)].name);
    EXPECT_TRUE(k2::file_exists(k2::resolve_path(program_dir, k2::ShipPictureName(type) + ".bmp")));
    EXPECT_TRUE(k2::file_exists(k2::resolve_path(program_dir, k2::WireframeName(type) + ".bmp")));
  }
}

TEST(ScriptedBattle, TheAmbushThroughTheRunner) {
  k2test::TempDir dir("scripted-battle");
  const fs::path root = k2test::generated_root(dir);
  // Each line starts with the time it runs at. The first dump comes before Enter, while the
  // quotation still holds the battle, and the second a few frames after it; the checks below
  // depend on that order.
  k2test::write_file(dir.path() / "s.k2s",
                     "1 press Esc\n"
                     "12 battle scenario Ambush effects 1\n"
                     "13 dump quote.json\n"
                     "50 press Enter\n"
                     "54 dump battle.json\n"
                     "54 shot battle.png\n"
                     "55 end\n");
  k2::RunnerOptions o;
  o.root = root;
  o.script = dir.path() / "s.k2s";
  o.out = dir.path();
  o.seed = 5;
  ASSERT_EQ(k2::run_headless(o), 0);

  const std::string quote = k2test::read_file(dir.path() / "quote.json");
  EXPECT_TRUE(std::regex_search(quote, std::regex("\"QuoteScreen\": 1,")));
  const std::string json = k2test::read_file(dir.path() / "battle.json");
  auto has = [&](const std::string& key_value) { EXPECT_NE(json.find(key_value), std::string::npos) << key_value; };
  has("\"ShipCount\": 7,");
  has("\"QuoteScreen\": 0,");
  has("\"ScenarioName\": \"Ambush.dat\",");
  has("\"Ships[1].ShipName\": \"Ridgeback\",");
  has("\"Ships[2].ShipName\": \"Meridian\",");
  has("\"Ships[4].ShipName\": \"Nightwake\",");
  has("\"Ships[5].Side\": 2,");
  has("\"Ships[2].TargetIndex\": 7,");
  EXPECT_TRUE(fs::file_size(dir.path() / "battle.png") > 1000);
  // The Meridian's hull stands at 60 % of its class.
  auto value = [&](const std::string& text, const std::string& key) {
    std::smatch m;
    // The brackets and dots of a key are escaped, since a bare [2] would match the digit alone.
    // The closing quote keeps Ships[2].Hull from finding Ships[2].HullPercentUnit.
    const std::regex re("\"" + std::regex_replace(key, std::regex("[\\[\\].]"), "\\$&") + "\": ([-0-9.e+]+)");
    EXPECT_TRUE(std::regex_search(text, m, re)) << key;
    return m.empty() ? 0.0 : std::stod(m[1]);
  };
  // Hull divided by its unit is the percentage; the small tolerance allows for the division and
  // for numbers that went through text.
  EXPECT_NEAR(value(json, "Ships[2].Hull") / value(json, "Ships[2].HullPercentUnit"), 60, 1e-9);
  // Still paused on the quotation, the ships stand where the scenario put them.
  EXPECT_EQ(value(quote, "Ships[4].X"), 1350);
  EXPECT_EQ(value(quote, "Ships[4].Y"), 300);
  EXPECT_EQ(value(quote, "Ships[1].X"), value(quote, "ScreenCentreX"));
}

TEST(ScriptedBattle, BadBattleLinesAndRefusedHeaders) {
  k2test::TempDir dir("scripted-battle-bad");
  const fs::path root = k2test::generated_root(dir);
  struct Case {
    const char* script;
    // Status 2 is for a script line that is refused, 1 for a scenario file that is absent or has a
    // bad header.
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"1 battle 1,2\n", 2, "line 1"},
      {"# a comment\n2 battle 1,x vs 2\n", 2, "line 2"},
      {"1 battle 1,2,3,4,5 vs 6,7,8,9,10,11\n", 2, "ships in all"},
      {"1 battle 81 vs 2\n", 2, "ship type 81"},
      {"1 battle 1 vs 2 targets 2\n", 2, "target 2"},
      {"1 battle 1 vs 2 targets 1,1\n", 2, "2 targets for 1 player ships"},
      {"1 battle 1 vs 2 effects 4\n", 2, "effects"},
      {"1 battle scenario Ambush targets 1\n", 2, "targets"},
      // The intro is skipped first, so that the battles start from the menu.
      {"1 press Esc\n10 battle 1 vs 2\n50 battle 1 vs 2\n60 end\n", 2, "line 3: battle: a battle is running"},
      {"1 press Esc\n10 battle scenario Nowhere\n15 end\n", 1, "Nowhere.dat"},
      {"1 press Esc\n10 battle scenario Hand\n15 end\n", 1, "line 2"},
  };
  // A hand-edited header with ten player ships, beside a sample battle.
  k2test::write_file(root / "data/scenarios/Hand.dat", "10\n10\n0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    k2test::write_file(dir.path() / "s.k2s", c.script);
    k2::RunnerOptions o;
    o.root = root;
    o.script = dir.path() / "s.k2s";
    o.out = dir.path();
    // Several scripts have no end line, so this limit stops the run if a bad line were accepted.
    o.max_frames = 200;
    // The capture has to begin before the run and be collected after it, once for each case, so
    // that a message cannot be credited to the next script.
    testing::internal::CaptureStderr();
    EXPECT_EQ(k2::run_headless(o), c.status);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
