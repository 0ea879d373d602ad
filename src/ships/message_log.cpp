// The message log and the crew's status reports about the flagship's target
// and the flagship itself.
#include "ships/message_log.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "ships/battle_state.hpp"
#include "ships/class_names.hpp"
#include "ships/hits.hpp"
#include "ships/tractor_beam.hpp"

namespace k2 {

namespace {

bool on_a_line(const BattleState& g, std::string_view text) {
  return g.MessageLine1 == text || g.MessageLine2 == text || g.MessageLine3 == text;
}

// No tube of any launcher of the four arcs has a warhead allotted: the
// warheads of the loaded type are used up.
bool no_tube_armed(const Tlod& s) {
  for (int r = 1; r <= 4; ++r) {
    const TorpedoArc& arc = s.TorpedoArc[r];
    const int launchers = std::min<int>(arc.TorpedoLauncherCount, 12);
    for (int j = 1; j <= launchers; ++j) {
      const int tubes = std::min<int>(arc.TorpedoTubeCount[j], 5);
      for (int t = 1; t <= tubes; ++t)
        if (arc.TubeArmed[j][t] == 1) return false;
    }
  }
  return true;
}

// The report that the first warhead type is used up, by faction and class.
const char* first_warheads_exhausted(const Tlod& s) {
  switch (s.Faction) {
    case 1:
      if (s.ClassName == kEndgameClass) return "We have exhausted our complement of Transphasic torpedoes.";
      if (s.ClassName == kWellsClass) return "We have exhausted our complement of Chroniton torpedoes.";
      return "We have exhausted our complement of Quantum torpedoes.";
    case 2:
      return "We have exhausted our complement of Ion torpedoes.";
    case 3:
      return "We have exhausted our complement of Plasma torpedoes.";
    case 5:
      return "We have exhausted our complement of Gravitic torpedoes.";
    case 6:
      return "We have exhausted our complement of Polaron torpedoes.";
    default:
      return nullptr;
  }
}

// One damage-band report: given once while the value lies in its band, and
// ready again once the value has risen above the re-arm level.
struct Band {
  int flag;
  bool own;
  bool hull;  // else armour
  const char* text;
  double rearm;
  bool (*in_band)(double percent, const Tlod& ship);
};

const Band kBands[] = {
    {0, false, false, "Their armour at 50%", 60, [](double v, const Tlod&) { return v > 40 && v < 60; }},
    {1, false, true, "Their hull is damaged", 90, [](double v, const Tlod&) { return v > 70 && v < 90; }},
    {2, false, true, "Their hull is taking severe damage", 60, [](double v, const Tlod&) { return v > 40 && v < 60; }},
    {3, false, true, "They have hull breaches on multiple decks", 30,
     [](double v, const Tlod& s) { return v < 30 && s.Hull > 0; }},
    {4, false, true, "Target destroyed", 0, [](double v, const Tlod&) { return v <= 0; }},
    {5, true, false, "Our armour at 50%", 60, [](double v, const Tlod&) { return v > 40 && v < 60; }},
    {6, true, true, "Hull damaged, reinforcing structural integrity fields", 90,
     [](double v, const Tlod&) { return v > 70 && v < 90; }},
    {7, true, true, "Hull is taking severe damage, casualties reported, recommending retreat!", 60,
     [](double v, const Tlod&) { return v > 40 && v < 60; }},
    {8, true, true, "Hull breaches on multiple decks, recommending immediate evacuation!!", 30,
     [](double v, const Tlod&) { return v < 30; }},
};

}  // namespace

bool post_message(BattleState& game, std::string_view text) {
  if (on_a_line(game, text)) return false;
  game.PendingMessage = std::string(text);
  return true;
}

bool post_message_line1(BattleState& game, std::string_view text) {
  if (game.MessageLine1 == text) return false;
  game.PendingMessage = std::string(text);
  return true;
}

bool post_message_always(BattleState& game, std::string_view text) {
  game.PendingMessage = std::string(text);
  return true;
}

void ResetMessageLog(BattleState& game) {
  game.MessageLine1.clear();
  game.MessageLine2.clear();
  game.MessageLine3.clear();
  game.PendingMessage.clear();
  game.MessageTime1 = 0;
  game.MessageTime2 = 0;
  game.MessageTime3 = 0;
  for (uint8_t& f : game.ReportShown) f = 0;
  game.WarheadExhaustedShown = 0;
}

void RunMessageLog(BattleState& game) {
  BattleState& g = game;
  // Take in: the newest line pushes the others up, each keeping its time.
  if (!g.PendingMessage.empty()) {
    g.MessageLine3 = std::move(g.MessageLine2);
    g.MessageLine2 = std::move(g.MessageLine1);
    g.MessageLine1 = std::move(g.PendingMessage);
    g.MessageTime3 = g.MessageTime2;
    g.MessageTime2 = g.MessageTime1;
    g.MessageTime1 = kMessageLifetime;
    g.PendingMessage.clear();
  }

  // Age and expire. A time stops at 0, where its line has gone.
  auto age = [](int32_t& time, std::string& line) {
    if (time <= 0) return;
    if (--time == 0) line.clear();
  };
  age(g.MessageTime1, g.MessageLine1);
  age(g.MessageTime2, g.MessageLine2);
  age(g.MessageTime3, g.MessageLine3);

  // Draw, oldest line highest, just above the panel.
  Canvas& c = g.Draw.Canv();
  c.Font.color = 0xFFFFFF;
  c.BrushColor = 0;
  const int x = g.HudMode == 1 ? 10 : g.HudMode == 2 ? 115 : -1;
  if (x >= 0) {
    c.TextOut(x, g.PanelY - 65, g.MessageLine3);
    c.TextOut(x, g.PanelY - 45, g.MessageLine2);
    c.TextOut(x, g.PanelY - 25, g.MessageLine1);
  }
  c.Release();
}

void Tlod::UpdateStatusReports(BattleState& game) {
  BattleState& g = game;
  const bool has_target = g.HasShip(TargetIndex);
  Tlod* target = has_target ? &g.Ship(TargetIndex) : nullptr;

  // 1-3. The target's warp core; our cloaking device.
  if (target && target->WarpCore == 0 && target->Living()) post_message(g, "THEIR WARP CORE IS BREACHED!");
  if (CloakDeviceState == 3 && CloakFailReported != 1) {
    if (post_message(g, "Our cloaking device is not functional.")) CloakFailReported = 1;
  }
  if (CloakDeviceState == 4 && CloakLostReported != 1) {
    if (post_message(g, "Our cloaking device has been destroyed.")) CloakLostReported = 1;
  }

  // 4-6. Warheads used up; only a ship that carries torpedoes has any.
  if (HasTorpedoes == 1 && no_tube_armed(*this)) {
    if (WarheadType == 1 && WarheadStock[1] < 1) {
      if (const char* text = first_warheads_exhausted(*this)) post_message_line1(g, text);
    }
    if (WarheadType == 2 && WarheadStock[2] < 1 && g.WarheadExhaustedShown == 0 && ClassName == kRaptorClass) {
      if (post_message_line1(g, "We have exhausted our complement of Tricobalt torpedoes."))
        g.WarheadExhaustedShown = 1;
    }
    if (WarheadType == 2 && WarheadStock[2] < 1 && g.WarheadExhaustedShown == 0) {
      if (post_message_line1(g, "We have exhausted our complement of Photon torpedoes.")) g.WarheadExhaustedShown = 1;
    }
  }

  // 7-10. Cloaks: the target's, then our own.
  if (target) {
    const Tlod& t = *target;
    if (t.CloakEngaged == 1 && t.Visibility > 200 && t.Living() && t.Side == 2 && SensorState == 1) {
      if (post_message(g, "They are cloaking, sir. Beginning tachyon scan.")) play_sound_at_volume(g, "SensorSweep", 0);
    }
    if (t.CloakEngaged == 0 && t.Visibility < 100 && t.ClassName != kScimitarClass)
      post_message(g, "Ship decloaking !!");
    if (t.CloakEngaged == 1 && t.Visibility < 100 && t.CloakTimer == 2)
      post_message(g, "Cloaked ship revealed!! Requesting permition to fire, sir!");
  }
  if (CloakEngaged == 1 && Detected == 1 && ClassName != kScimitarClass) post_message(g, "We have been revealed!!");

  // 11-13. A tractor order that cannot be carried out.
  if (target && TractorOrder == 1 && target->Living()) {
    const Tlod& t = *target;
    const bool both_seen = t.Visibility > 50 && Visibility > 50;
    if (both_seen && TractorState == 4) post_message(g, "Our tractor beam emitor has been destroyed.");
    if (both_seen && TractorState != 4 && distance(*this, t) > 1000.0 / g.Zoom)
      post_message(g, "We are not in range to use tractor beam");
    // An order is refused at the very reserve it needs more than, so that is reported too.
    if (TractorState != 4 && both_seen && EnergyReserve <= kTractorOrderEnergy)
      post_message(g, "Not enough energy for tractor beam");
  }

  // 14-22. Damage bands of the target's and our own armour and hull.
  for (const Band& b : kBands) {
    const Tlod* whose = b.own ? this : target;
    if (!whose) continue;
    const double v = b.hull ? whose->HullPercent() : whose->ArmourPercent();
    uint8_t& shown = g.ReportShown[b.flag];
    if (!on_a_line(g, b.text) && b.in_band(v, *whose) && shown == 0) {
      post_message(g, b.text);
      shown = 1;
      if (b.own) play_sound(g, "Notavailable");
    }
    if (v > b.rearm) shown = 0;
  }

  RunMessageLog(g);
}

}  // namespace k2
