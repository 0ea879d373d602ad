// The end of a battle: the outcome headline and its prestige lines in every
// running frame, and the way out with the statistics page, the statistics
// file and the prestige files.
#include "battle/end_of_battle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "frontend/check_value.hpp"
#include "frontend/game.hpp"
#include "platform/files.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

constexpr uint32_t kGreen = 0x008000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kLightBlue = 0xFFA000;

// 32-bit sums wrap as the game's integers do.
int32_t add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A share of two whole numbers as a rounded percentage. The product is taken
// first so that an exact half stays exact.
int32_t percent(int32_t part, int32_t whole) { return round32(100.0 * part / whole); }

// The number of decimal steps of a shown quarter: 0 for 1 to below 10, up to 6
// for a million and more; -1 below 1 (the line is not drawn).
int decimal_steps(double quarter) {
  if (quarter < 1) return -1;
  int steps = 0;
  for (double limit = 10; steps < 6 && quarter >= limit; limit *= 10) ++steps;
  return steps;
}

// The flagship's statistics as the end of the battle reads them; a battle
// without a flagship reads as one in which nothing was counted.
struct FlagshipTally {
  int32_t ShotsAtShip = 0, ShotsHitShip = 0, TorpedoesFired = 0, TorpedoHits = 0, PulseFired = 0, PulseHits = 0;
  int32_t ShieldStatBase = 0, ShieldStatValue = 0;
  int32_t MissionCompleted = 0, MissionFailed = 0, MissionNotCompleted = 0, EnemiesDestroyed = 0, OwnLosses = 0;
  bool ArmourUndamaged = false;  // above 98 % of the class maximum
};

}  // namespace

void Game::DrawMissionTexts() {
  Canvas& c = Draw.Canv();
  const Tlod& flagship = Ship(1);
  const int half_width = round32(Draw.Width() / 2.0);

  const auto text_at = [&](int dx, int dy, const std::string& text) {
    c.TextOut(half_width + dx, ScreenCentreY + dy, text);
  };
  const auto begin_block = [&](uint32_t color) {
    c.BrushColor = 0;
    c.Font.face = "haettenschweiler";
    c.Font.size = 20;
    c.Font.color = color;
  };
  const auto end_block = [&] {
    c.Font.face = "default";
    c.Release();
    c.Font.size = 1;
  };

  // Gained, lost and the total, each as a quarter of itself, placed further
  // left the longer the number grows.
  const auto prestige_lines = [&] {
    PrestigeGained = 0;
    PrestigeLost = 0;
    for (int k = 1; k <= ShipCount; ++k) {
      if (!HasShip(k) || Ship(k).Living()) continue;
      if (Ship(k).Side == 2) PrestigeGained = add32(PrestigeGained, Ship(k).PrestigeValue);
      if (Ship(k).Side == 1) PrestigeLost = add32(PrestigeLost, Ship(k).PrestigeValue);
    }
    PrestigeBalance = static_cast<int32_t>(static_cast<uint32_t>(PrestigeGained) - static_cast<uint32_t>(PrestigeLost));

    const double gained = PrestigeGained / 4.0;
    const double lost = PrestigeLost / 4.0;
    const double total = PrestigeBalance / 4.0;
    if (PrestigeGained != 0) {
      const int steps = decimal_steps(gained);
      if (steps >= 0) text_at(-75 - 5 * steps, 80, "prestige gained : " + std::to_string(round32(gained)));
    }
    c.Font.color = kRed;
    if (PrestigeLost != 0) {
      const int steps = decimal_steps(lost);
      if (steps >= 0) text_at(-65 - 5 * steps, 120, "prestige lost : " + std::to_string(round32(lost)));
    }
    if (PrestigeBalance != 0) {
      const int steps = decimal_steps(std::fabs(total));
      if (steps >= 0) {
        c.Font.color = PrestigeBalance > 0 ? kGreen : kRed;
        text_at(-70 - 5 * steps, 160, "prestige total : " + std::to_string(round32(total)));
      }
    }
  };

  // 1. The flagship is lost and nothing is decided yet.
  if (!flagship.Living() && EnemySideDestroyed == 0 && OwnSideDestroyed == 0 && EnemyEscaped == 0) {
    begin_block(kLightBlue);
    text_at(-78, 160, "OBSERVATION MODE");
    end_block();
  }

  // 2. The enemy side is destroyed.
  if (EnemySideDestroyed == 1) {
    Ship(1).MissionCompleted = 1;
    begin_block(kGreen);
    text_at(-80, 40, "MISSION COMPLETED");
    prestige_lines();
    if (PrestigeBalance == 0) text_at(-70, 160, "prestige total : 0");
    end_block();
  }

  // 3. The own side is destroyed, or the enemy got away.
  if ((OwnSideDestroyed == 1 || EnemyEscaped == 1) && EnemySideDestroyed != 1) {
    Ship(1).MissionFailed = 1;
    begin_block(kRed);
    text_at(-60, 40, "MISSION FAILED");
    c.Font.color = kGreen;
    prestige_lines();
    end_block();
  }

  // 4. The player left the battle.
  if (PlayerEscaped == 1) {
    Ship(1).MissionNotCompleted = 1;
    begin_block(kRed);
    text_at(-95, 40, "MISSION NOT COMPLETED");
    c.Font.color = kGreen;
    prestige_lines();
    end_block();
  }
}

void Game::EndBattle() {
  FlagshipTally t;
  if (HasShip(1)) {
    Tlod& f = Ship(1);
    f.ShieldStatValue = round32(f.Shield[1] + f.Shield[2] + f.Shield[3] + f.Shield[4]);
    t = FlagshipTally{f.ShotsAtShip,      f.ShotsHitShip,        f.TorpedoesFired,      f.TorpedoHits,
                      f.PulseFired,       f.PulseHits,           f.ShieldStatBase,      f.ShieldStatValue,
                      f.MissionCompleted, f.MissionFailed,       f.MissionNotCompleted, f.EnemiesDestroyed,
                      f.OwnLosses,        f.ArmourPercent() > 98};
  }

  // This battle's measures; each applies only when there was something to measure.
  const bool evasion = t.ShotsAtShip != 0;
  const bool torpedoes = t.TorpedoesFired != 0;
  const bool pulses = t.PulseFired != 0;
  const bool shields = t.ShieldStatBase != 0;
  // Evasion stays a share: never below 0 or above 100, whatever the counts.
  const int32_t evasion_pct = evasion ? std::clamp(100 - percent(t.ShotsHitShip, t.ShotsAtShip), 0, 100) : 0;
  const int32_t torpedo_pct = torpedoes ? percent(t.TorpedoHits, t.TorpedoesFired) : 0;
  const int32_t pulse_pct = pulses ? percent(t.PulseHits, t.PulseFired) : 0;
  const int32_t shield_pct = shields ? 100 - percent(t.ShieldStatValue, t.ShieldStatBase) : 0;

  // 1. The page of this battle.
  for (int i = 1; i <= 59; ++i) TextLines[i].clear();
  TextLines[1] = "Uspesnost uhybnych manevru : ";
  if (evasion) TextLines[2] = std::to_string(evasion_pct) + "%";
  TextLines[4] = "Uspesnost strelby torpedy : ";
  if (torpedoes) TextLines[5] = std::to_string(torpedo_pct) + "%";
  TextLines[7] = "Uspesnost strelby pulznimi zbranemi : ";
  if (pulses) TextLines[8] = std::to_string(pulse_pct) + "%";
  TextLines[10] = "Uspesnost vyuziti stitu : ";
  if (t.ArmourUndamaged)
    TextLines[11] = "100%";
  else if (shields)
    TextLines[11] = std::to_string(shield_pct) + "%";

  // 2, 3 and 5. Every file is read before any is written, so a battle is booked
  // whole or not at all. A missing statistics file counts from zeros and a
  // missing prestige file holds 0.
  const std::filesystem::path stats_path = UserFile("stats.dat");
  const std::filesystem::path interim_path = UserFile("prestigetemp.dat");
  const std::filesystem::path prestige_path = UserFile("prestige.dat");
  const StatsFile::Values old_stats = StatsFile::Read(stats_path);
  const bool decided = EnemySideDestroyed == 1 || OwnSideDestroyed == 1 || EnemyEscaped == 1 || PlayerEscaped == 1;
  const int32_t stored_prestige = decided ? PrestigeFile::Read(prestige_path).CheckedPrestige() : 0;

  // The sums and counts by pairs take this battle's measures where they
  // applied; the five counters take this battle's at once, in the file and in
  // memory, while the sums in memory stay as they were.
  Stats = old_stats;
  Stats[9] = add32(Stats[9], t.MissionCompleted);
  Stats[10] = add32(Stats[10], t.MissionFailed);
  Stats[11] = add32(Stats[11], t.MissionNotCompleted);
  Stats[12] = add32(Stats[12], t.EnemiesDestroyed);
  Stats[13] = add32(Stats[13], t.OwnLosses);
  StatsFile::Values new_stats = Stats;
  const auto pair = [&](int sum, bool applies, int32_t term) {
    if (!applies) return;
    new_stats[sum] = add32(Stats[sum], term);
    new_stats[sum + 4] = add32(Stats[sum + 4], 1);
  };
  pair(1, evasion, evasion_pct);
  pair(2, torpedoes, torpedo_pct);
  pair(3, pulses, pulse_pct);
  pair(4, shields, t.ArmourUndamaged ? 100 : shield_pct);

  StatsFile::Write(stats_path, new_stats);
  // A decided battle moves both the prestige in hand and the stored prestige
  // by a quarter of the balance.
  if (decided) {
    const int32_t quarter = round32(PrestigeBalance / 4.0);
    const int32_t in_hand = add32(Prestige, quarter);
    PrestigeTempFile::Write(interim_path, in_hand, EnemyRating);
    EnemyRatingCheck = CheckValue(EnemyRating);
    Prestige = add32(stored_prestige, quarter);
    PrestigeCheck = CheckValue(Prestige);
    RankPrestige = Prestige;
    PrestigeFile::Write(prestige_path, Prestige);
  }

  // 4. The averages before this battle.
  for (int k = 1; k <= 4; ++k) {
    TextLines[11 + 3 * k] = StatsFile::kAverageLabels[size_t(k - 1)];
    TextLines[12 + 3 * k] = StatsFile::Average(Stats[k], Stats[k + 4]);
  }
  TextLines[16].clear();
  TextLines[19].clear();
  TextLines[22].clear();
  TextCount = 25;

  // 6-9. Back to the fleet editor.
  ImageListLoading.Free(0);
  App.Enable(Timer, false);
  if (ScreenWidth == 800) fullscreen(1024, 768, 0);
  predspustmenutimer(1);
}

}  // namespace k2
