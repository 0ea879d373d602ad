// The message log and the crew's status reports: posting forms, lifetimes and
// shifting frame by frame, the drawing above the panel, and the reports with
// their bands and one-shot flags.
#include "ships/message_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/game.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Game;
using k2::Tlod;

// A flagship at the centre with an enemy target 300 pixels to its right, both
// whole (hull, armour and shields of their class), in a running battle.
struct LogRig {
  // The order of these two members matters: rig is built first, and g then binds to the game it
  // owns. Swapped, g would be bound through a rig that does not exist yet.
  k2test::GameRig rig;
  Game& g;
  explicit LogRig(const char* name) : rig(name), g(*rig.game) {
    k2test::start_battle(g);
    Tlod f = k2test::make_ship(1, g.ScreenCentreX, g.ScreenCentreY);
    // Each ship targets the other by index, and f() and target() read the same indices 1 and 2, so
    // the flagship has to be added first.
    f.TargetIndex = 2;
    // Well above the 10 at which the tractor order is refused, so the energy report stays out
    // unless a case lowers it.
    f.EnergyReserve = 500;
    k2test::add_ship(g, f);
    Tlod e = k2test::make_ship(2, g.ScreenCentreX + 300, g.ScreenCentreY);
    e.TargetIndex = 1;
    k2test::add_ship(g, e);
    g.Paused = 0;
    g.QuoteScreen = 0;
  }
  Tlod& f() { return g.Ship(1); }
  Tlod& target() { return g.Ship(2); }
  // Runs the reports without a whole frame. The call also moves the pending message into the log
  // after posting, so MessageLine1 can be checked straight after it.
  void reports() { f().UpdateStatusReports(g); }
  std::vector<std::string> lines() const { return {g.MessageLine1, g.MessageLine2, g.MessageLine3}; }
  std::vector<int> times() const { return {g.MessageTime1, g.MessageTime2, g.MessageTime3}; }
  // The log's texts in the last presented frame, as "x,y text" (the alert
  // frame's text below them left out).
  std::vector<std::string> drawn() const {
    std::vector<std::string> v;
    // The window takes in the log's three rows, at 65, 45 and 25 pixels above PanelY, whatever
    // their x, and stops short of PanelY - 13.
    for (const k2::TextRecord& t : g.Draw.PresentedTexts())
      if (t.y >= g.PanelY - 65 && t.y < g.PanelY - 13)
        v.push_back(std::to_string(t.x) + "," + std::to_string(t.y) + " " + t.text);
    return v;
  }
  int plays(const std::string& name) const {
    int n = 0;
    // Counts from the start of this rig's sound log, so a test that wants the plays of one step
    // has to read it before the next.
    for (const k2::SoundLogEntry& e : rig.backend.SoundLog())
      if (e.what == "play" && k2::equal_no_case(e.name, name)) ++n;
    return n;
  }
};

TEST(MessageLog, LinesAgeFrameByFrameAndKeepTheirTimesAsTheyMoveUp) {
  LogRig r("log-lifetimes");
  Game& g = r.g;
  const int y = g.PanelY;
  k2::post_message(g, "Red alert");
  g.TimerTimer();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Red alert", "", ""}));
  EXPECT_EQ(r.times(), (std::vector<int>{199, 0, 0}));
  EXPECT_EQ(r.drawn(),
            (std::vector<std::string>{"10," + std::to_string(y - 65) + " ", "10," + std::to_string(y - 45) + " ",
                                      "10," + std::to_string(y - 25) + " Red alert"}));
  for (int i = 0; i < 49; ++i) g.TimerTimer();
  k2::post_message(g, "Shields up");
  g.TimerTimer();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Shields up", "Red alert", ""}));
  EXPECT_EQ(r.times(), (std::vector<int>{199, 149, 0}));

  // The first message shows in 199 frames in all, then goes.
  for (int i = 0; i < 148; ++i) g.TimerTimer();
  // 149 less 148 frames leaves 1, and the text still stands. The next frame brings the time to 0
  // and clears the text in the same step.
  EXPECT_EQ(g.MessageLine2, "Red alert");
  EXPECT_EQ(g.MessageTime2, 1);
  g.TimerTimer();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Shields up", "", ""}));
  // Times stop at 0 rather than running on below it.
  for (int i = 0; i < 300; ++i) g.TimerTimer();
  EXPECT_EQ(r.times(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"", "", ""}));
}

TEST(MessageLog, PostingForms) {
  LogRig r("log-posting");
  Game& g = r.g;
  // The log has to run after each post, or the next text would replace the one still pending.
  for (const char* t : {"One", "Two", "Three"}) {
    k2::post_message(g, t);
    k2::RunMessageLog(g);
  }
  ASSERT_EQ(r.lines(), (std::vector<std::string>{"Three", "Two", "One"}));

  EXPECT_FALSE(k2::post_message(g, "Two")) << "on line 2";
  EXPECT_FALSE(k2::post_message_line1(g, "Three"));
  EXPECT_EQ(g.PendingMessage, "");
  // The line-1 form brings back what line 2 shows.
  EXPECT_TRUE(k2::post_message_line1(g, "Two"));
  k2::RunMessageLog(g);
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Two", "Three", "Two"}));
  // "Two" is already the newest line, so both other forms would refuse it; this one posts without
  // comparing.
  EXPECT_TRUE(k2::post_message_always(g, "Two"));
  k2::RunMessageLog(g);
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Two", "Two", "Three"}));
  // A line reads 199 after the run that takes it in and loses one with each later run: "Three"
  // came two runs before the last, hence 197.
  EXPECT_EQ(r.times(), (std::vector<int>{199, 198, 197}));

  // Of two posts in a frame only the second reaches the log; with the lines
  // full, the oldest falls out at once.
  k2::post_message(g, "Lost");
  k2::post_message(g, "Kept");
  k2::RunMessageLog(g);
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Kept", "Two", "Two"}));
  // An empty slot takes nothing in.
  k2::RunMessageLog(g);
  // Without a pending text the lines do not shift, but they still age: 199 becomes 198.
  EXPECT_EQ(g.MessageLine1, "Kept");
  EXPECT_EQ(g.MessageTime1, 198);
}

TEST(MessageLog, DrawnAboveThePanelByPanelMode) {
  struct Case {
    uint8_t hud;
    int x;  // -1: not drawn
  };
  // Mode 1 draws at x 10, mode 2 at x 115 and mode 3 not at all.
  for (const Case& c : {Case{1, 10}, Case{2, 115}, Case{3, -1}}) {
    LogRig r("log-draw");
    Game& g = r.g;
    g.HudMode = c.hud;
    k2::post_message(g, "Old");
    g.TimerTimer();
    k2::post_message(g, "New");
    g.TimerTimer();
    const std::string x = std::to_string(c.x);
    const std::vector<std::string> expected =
        c.x < 0 ? std::vector<std::string>{}
                : std::vector<std::string>{x + "," + std::to_string(g.PanelY - 65) + " ",
                                           x + "," + std::to_string(g.PanelY - 45) + " Old",
                                           x + "," + std::to_string(g.PanelY - 25) + " New"};
    EXPECT_EQ(r.drawn(), expected) << int(c.hud);
    EXPECT_EQ(r.times(), (std::vector<int>{199, 198, 0})) << "the lines age in every mode";
    // With nothing drawn in mode 3, no record matches and the colour checks apply to modes 1 and 2
    // only.
    for (const k2::TextRecord& t : g.Draw.PresentedTexts()) {
      if (t.text != "New") continue;
      EXPECT_EQ(t.color, 0xFFFFFFu);
      EXPECT_EQ(t.background, 0u);
    }
  }
}

TEST(StatusReports, TargetCloakAndTractorReports) {
  struct Case {
    const char* expected;  // "" for none
    // A plain function pointer is enough because the lambdas below capture nothing; they change
    // just the two ships handed to them.
    void (*set)(Tlod& own, Tlod& target);
  };
  const Case cases[] = {
      {"THEIR WARP CORE IS BREACHED!", [](Tlod&, Tlod& t) { t.WarpCore = 0; }},
      {"Target destroyed",  // not the breach: the core of a wreck is no news
       [](Tlod&, Tlod& t) {
         t.WarpCore = 0;
         t.Hull = 0;
       }},
      {"Our cloaking device is not functional.", [](Tlod& o, Tlod&) { o.CloakDeviceState = 3; }},
      {"Our cloaking device has been destroyed.", [](Tlod& o, Tlod&) { o.CloakDeviceState = 4; }},
      {"They are cloaking, sir. Beginning tachyon scan.",
       [](Tlod&, Tlod& t) {
         t.CloakEngaged = 1;
         t.Visibility = 201;
       }},
      {"",
       [](Tlod& o, Tlod& t) {
         // The target is the same as in the case before; the flagship's SensorState of 2 alone
         // silences the report.
         t.CloakEngaged = 1;
         t.Visibility = 201;
         o.SensorState = 2;
       }},
      {"Ship decloaking !!", [](Tlod&, Tlod& t) { t.Visibility = 99; }},
      {"",
       [](Tlod&, Tlod& t) {
         // The same visibility gave "Ship decloaking !!" one case earlier, so it is the class name
         // that holds the report back.
         t.Visibility = 99;
         t.ClassName = "Scimitar class BB-WS";
       }},
      {"Cloaked ship revealed!! Requesting permition to fire, sir!",
       [](Tlod&, Tlod& t) {
         t.CloakEngaged = 1;
         t.Visibility = 60;
         t.CloakTimer = 2;
       }},
      {"We have been revealed!!",
       [](Tlod& o, Tlod&) {
         o.CloakEngaged = 1;
         o.Detected = 1;
       }},
      {"Our tractor beam emitor has been destroyed.",
       [](Tlod& o, Tlod&) {
         o.TractorOrder = 1;
         o.TractorState = 4;
       }},
      {"We are not in range to use tractor beam",
       [](Tlod& o, Tlod& t) {
         o.TractorOrder = 1;
         // The target starts 300 to the right, so 701 more puts it 1001 away, just out of range.
         t.X += 701;
       }},
      {"",
       [](Tlod& o, Tlod& t) {
         o.TractorOrder = 1;
         // 300 and 700 make exactly 1000, which still counts as in range.
         t.X += 700;
       }},
      {"Not enough energy for tractor beam",
       [](Tlod& o, Tlod&) {
         o.TractorOrder = 1;
         o.EnergyReserve = 9;
       }},
      // At exactly 10 the order is refused too, and so reported.
      {"Not enough energy for tractor beam",
       [](Tlod& o, Tlod&) {
         o.TractorOrder = 1;
         o.EnergyReserve = 10;
       }},
      {"",
       [](Tlod& o, Tlod&) {
         o.TractorOrder = 1;
         // 11 is the lowest whole reserve that passes, since 10 is still refused.
         o.EnergyReserve = 11;
       }},
      {"",
       [](Tlod& o, Tlod& t) {
         o.TractorOrder = 1;
         // A reserve of 9 would be reported on its own, but the cloaked target at visibility 50
         // keeps that report back.
         o.EnergyReserve = 9;
         t.CloakEngaged = 1;
         t.Visibility = 50;
       }},
  };
  for (const Case& c : cases) {
    LogRig r("reports-target");
    Game& g = r.g;
    g.SoundOn = 1;
    c.set(r.f(), r.target());
    r.reports();
    EXPECT_EQ(g.MessageLine1, c.expected);
    const std::string text = c.expected;
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    if (text.rfind("They are cloaking", 0) == 0) {
      EXPECT_EQ(r.plays("SensorSweep"), 1);
      // The sweep is logged as played although its volume is 0, so the two have to be checked
      // apart.
      EXPECT_EQ(g.DXWaveList1.Volume(g.DXWaveList1.Find("SensorSweep")), 0);
    }
  }

  // The cloak-device reports are given once.
  LogRig r("reports-cloak-once");
  r.f().CloakDeviceState = 3;
  r.reports();
  EXPECT_EQ(r.f().CloakFailReported, 1);
  // Clearing the line by hand tells a repeated report from one that is merely still on show.
  r.g.MessageLine1.clear();
  r.reports();
  EXPECT_EQ(r.g.MessageLine1, "");
}

TEST(StatusReports, ExhaustedWarheadsOnlyForAShipThatCarriesTorpedoes) {
  struct Case {
    uint8_t faction;
    const char* class_name;
    const char* expected;
  };
  // The faction picks the torpedo name, and within faction 1 the class name can change it. Faction
  // 4 gets no report even with HasTorpedoes set.
  const Case cases[] = {
      {1, "Galaxy class", "We have exhausted our complement of Quantum torpedoes."},
      {1, "Endgame Voyager", "We have exhausted our complement of Transphasic torpedoes."},
      {1, "Wells class BB-TS", "We have exhausted our complement of Chroniton torpedoes."},
      {2, "Vor'cha class", "We have exhausted our complement of Ion torpedoes."},
      {3, "Raptor class WD-FS", "We have exhausted our complement of Plasma torpedoes."},
      {4, "Galor class", ""},
      {5, "Sphere", "We have exhausted our complement of Gravitic torpedoes."},
      {6, "Attack ship", "We have exhausted our complement of Polaron torpedoes."},
  };
  for (const Case& c : cases) {
    LogRig r("reports-warheads");
    Tlod& f = r.f();
    f.Faction = c.faction;
    f.ClassName = c.class_name;
    f.HasTorpedoes = 1;
    f.WarheadType = 1;
    r.reports();
    EXPECT_EQ(r.g.MessageLine1, c.expected) << c.class_name;
  }

  LogRig r("reports-warheads-more");
  Game& g = r.g;
  Tlod& f = r.f();
  f.WarheadType = 1;
  r.reports();
  EXPECT_EQ(g.MessageLine1, "") << "no torpedoes aboard";
  f.HasTorpedoes = 1;
  f.TorpedoArc[3].TorpedoLauncherCount = 2;
  f.TorpedoArc[3].TorpedoTubeCount[2] = 3;
  // Launchers and tubes count from 1 here: this is tube 3 of 3 in launcher 2 of 2, the last one. A
  // scan ending one short would miss it and report too early.
  f.TorpedoArc[3].TubeArmed[2][3] = 1;
  r.reports();
  EXPECT_EQ(g.MessageLine1, "") << "a tube still has its warhead";
  f.TorpedoArc[3].TubeArmed[2][3] = 0;
  const std::string quantum = "We have exhausted our complement of Quantum torpedoes.";
  r.reports();
  EXPECT_EQ(g.MessageLine1, quantum);
  // It comes back whenever another message has taken the newest line.
  k2::post_message(g, "Other");
  r.reports();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"Other", quantum, ""}));
  r.reports();
  EXPECT_EQ(r.lines(), (std::vector<std::string>{quantum, "Other", quantum}));

  // The second type: the special class's own text, once, until a new battle.
  f.WarheadType = 2;
  f.ClassName = "Raptor class WD-FS";
  k2::ResetMessageLog(g);
  r.reports();
  EXPECT_EQ(g.MessageLine1, "We have exhausted our complement of Tricobalt torpedoes.");
  EXPECT_EQ(g.WarheadExhaustedShown, 1);
  // The new class would give the Photon text, but WarheadExhaustedShown is shared by the texts of
  // the second type and blocks it until ResetMessageLog clears it.
  f.ClassName = "Galaxy class";
  g.MessageLine1.clear();
  r.reports();
  EXPECT_EQ(g.MessageLine1, "");
  k2::ResetMessageLog(g);
  r.reports();
  EXPECT_EQ(g.MessageLine1, "We have exhausted our complement of Photon torpedoes.");
}

TEST(StatusReports, DamageBandsAreGivenOnceAndReArmAboveTheirLevel) {
  struct Case {
    // Index into ReportShown, where 1 means the report has been given and is not yet armed again.
    int flag;
    bool own, hull;
    double in_band, rearm_edge;  // percent; the edge neither posts nor re-arms
    const char* text;
  };
  const Case cases[] = {
      {0, false, false, 50, 60, "Their armour at 50%"},
      {1, false, true, 80, 90, "Their hull is damaged"},
      {2, false, true, 50, 60, "Their hull is taking severe damage"},
      {3, false, true, 20, 30, "They have hull breaches on multiple decks"},
      {4, false, true, 0, 0, "Target destroyed"},
      {5, true, false, 41, 60, "Our armour at 50%"},
      {6, true, true, 89, 90, "Hull damaged, reinforcing structural integrity fields"},
      {7, true, true, 59, 60, "Hull is taking severe damage, casualties reported, recommending retreat!"},
      {8, true, true, 29, 30, "Hull breaches on multiple decks, recommending immediate evacuation!!"},
  };
  for (const Case& c : cases) {
    LogRig r("reports-bands");
    Game& g = r.g;
    g.SoundOn = 1;
    Tlod& s = c.own ? r.f() : r.target();
    // Turns a percentage into points with the ship's own unit, so the same table serves ships of
    // different strength.
    auto set = [&](double percent) {
      if (c.hull)
        s.Hull = percent * s.HullPercentUnit;
      else
        s.Armour = percent * s.ArmourPercentUnit;
    };
    set(c.in_band);
    r.reports();
    EXPECT_EQ(g.MessageLine1, c.text);
    EXPECT_EQ(g.ReportShown[c.flag], 1) << c.text;
    EXPECT_EQ(r.plays("Notavailable"), c.own ? 1 : 0) << c.text;
    g.MessageLine1.clear();
    r.reports();
    EXPECT_EQ(g.MessageLine1, "") << "once: " << c.text;
    set(c.rearm_edge);
    r.reports();
    // Re-arming needs a value strictly above the level: for "Their hull is damaged", 90 percent
    // keeps the flag, 91 clears it, and 80 then posts again.
    EXPECT_EQ(g.ReportShown[c.flag], 1) << "the re-arm level itself: " << c.text;
    set(c.rearm_edge + 1);
    r.reports();
    EXPECT_EQ(g.ReportShown[c.flag], 0) << c.text;
    set(c.in_band);
    r.reports();
    EXPECT_EQ(g.MessageLine1, c.text) << "again after re-arming";
  }

  // Two bands in one call: the later post wins, the earlier flag stays set.
  LogRig r("reports-bands-lost");
  Game& g = r.g;
  r.target().Hull = 500;
  r.f().Armour = 250;
  r.reports();
  EXPECT_EQ(g.MessageLine1, "Our armour at 50%");
  // The hull text never reached the log, yet its flag is set, so it stays unsaid until the hull
  // rises above 60 percent or the log is reset.
  EXPECT_EQ(g.ReportShown[2], 1);
  k2::ResetMessageLog(g);
  EXPECT_EQ(g.ReportShown[2], 0) << "a new battle starts every report afresh";
  EXPECT_EQ(g.ReportShown[5], 0);
}

}  // namespace
