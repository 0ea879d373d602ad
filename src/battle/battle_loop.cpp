// One battle frame: the player's orders, the scene back to front, every ship
// step in its fixed place, the side strengths and outcome, retargeting, sound
// upkeep, the panel and the presentation of the frame.
//
// The order of the steps below is the battle's own and every step keeps its
// place.
#include "battle/battle_loop.hpp"

#include <cmath>
#include <string>

#include "battle/battle_view.hpp"
#include "frontend/game.hpp"
#include "platform/mathx.hpp"
#include "ships/hits.hpp"

namespace k2 {

namespace {

bool is_cube(const Tlod& s) { return s.ClassName == kCubeClass || s.ClassName == kTacticalCubeClass; }
bool is_bioship(const Tlod& s) { return s.ClassName == kBioshipClass; }

bool target_living(const Game& g, int target) { return g.HasShip(target) && g.Ship(target).Living(); }

// The next ship number after k, past the last ship back to `first`.
int next_index(int k, int count, int first) { return k + 1 > count ? first : k + 1; }

}  // namespace

double Game::ShipDistance(int a, int b) const { return distance(Ship(b), Ship(a)); }

int Game::NearestLivingEnemy(int i) const {
  int best = 0;
  int64_t best_distance = 0;
  for (int k = 1; k <= ShipCount; ++k) {
    if (k == i || !HasShip(k) || !Ship(k).Living() || Ship(k).Side == Ship(i).Side) continue;
    const int64_t d = round_half_even(ShipDistance(i, k));
    if (best == 0 || d <= best_distance) {
      best = k;
      best_distance = d;
    }
  }
  return best;
}

void Game::StopSound(std::string_view name) { stop_sound(*this, name); }

void Game::DrawShipSprite(const Tlod& ship, int item, double x, double y) {
  if (!ImageListShips.Has(item)) return;
  ImageListShips[item].DrawRotateAlpha(Draw.Surf(), round32(x), round32(y), ship.SpriteWidth, ship.SpriteHeight, 0,
                                       ship.Heading, ship.Visibility);
}

void Game::StillFrame() {
  if (QuoteScreen == 1) {
    randomquote();
    return;
  }
  vykreslihvezdy();
  Draw.Canv().Release();
  if (EffectsLevel != 0) DrawMapObjects();
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k) || !Ship(k).Living()) continue;
    DrawShipSprite(Ship(k), Ship(k).ImageIndex, Ship(k).X, Ship(k).Y);
  }
  if (ImageListPanel.Has(41)) ImageListPanel[41].Draw(Draw.Surf(), round32(Draw.Width() / 2.0) - 168, 350, 0);
  StopSound("tractor");
  Draw.Canv().Release();
}

void Game::RetargetFlagship() {
  Tlod& f = Ship(1);
  if (target_living(*this, f.TargetIndex) || EnemySideDestroyed != 0) return;
  for (uint8_t& b : f.BeamFiring) b = 0;
  auto next = [&] { f.TargetIndex = static_cast<uint8_t>(next_index(f.TargetIndex, ShipCount, 2)); };
  auto enemy = [&] { return target_living(*this, f.TargetIndex) && Ship(f.TargetIndex).Side == 2; };
  next();
  const bool passed_over = !HasShip(f.TargetIndex) || Ship(f.TargetIndex).Hull < 1 || Ship(f.TargetIndex).Side == 1;
  if (passed_over) {
    // A living enemy exists while the enemy side stands, so ShipCount steps reach it.
    for (int pass = 0; pass < ShipCount; ++pass) {
      next();
      if (enemy()) break;
    }
    if (!enemy()) {
      if (const int nearest = NearestLivingEnemy(1)) f.TargetIndex = static_cast<uint8_t>(nearest);
    }
  }
}

void Game::RetargetOtherShips() {
  const double far = kFarDistance / double(Zoom);
  auto is_far = [&](int i, int target) { return HasShip(target) && ShipDistance(i, target) > far; };
  auto on_target = [&](int i) {
    const Tlod& s = Ship(i);
    return target_living(*this, s.TargetIndex) && Ship(s.TargetIndex).Side != s.Side;
  };
  // A search runs until the ship has a living enemy as its target. Each pass
  // starts from the target the last one left, so a search that has not found
  // one in ShipCount passes never would: the ship then takes the nearest
  // living enemy.
  auto search = [&](int i, int passes, auto&& pass) {
    for (int n = 0; n < passes && !on_target(i); ++n) pass();
    if (!on_target(i)) {
      if (const int nearest = NearestLivingEnemy(i)) Ship(i).TargetIndex = static_cast<uint8_t>(nearest);
    }
  };

  for (int i = 2; i <= ShipCount; ++i) {
    if (!HasShip(i)) continue;
    Tlod& s = Ship(i);
    auto step = [&] { s.TargetIndex = static_cast<uint8_t>(next_index(s.TargetIndex, ShipCount, 1)); };
    const bool undecided = OwnSideDestroyed == 0 && EnemySideDestroyed == 0;

    // A dead target: the next ship by number, or the nearest when that is far.
    if (!target_living(*this, s.TargetIndex) && s.Living() && undecided) {
      search(i, ShipCount, [&] {
        for (uint8_t& b : s.BeamFiring) b = 0;
        step();
        if (s.TargetIndex == i || !target_living(*this, s.TargetIndex)) step();
        if (is_far(i, s.TargetIndex)) s.SelectNearestEnemy(*this);
      });
    }

    if (s.ClassName == kScimitarClass && undecided) s.SelectNearestEnemy(*this);

    // Stations and cubes move on to another target whenever their timer lets
    // them, even when the present one would do.
    const bool cycles = s.ClassName == kStationClass || is_cube(s);
    if (cycles && s.Living() && s.AiTimer < 1 && undecided) {
      auto pass = [&] {
        for (uint8_t& b : s.BeamFiring) b = 0;
        step();
        if (s.TargetIndex == i || !target_living(*this, s.TargetIndex) || is_far(i, s.TargetIndex)) step();
        if (is_far(i, s.TargetIndex)) s.SelectNearestEnemy(*this);
      };
      pass();
      search(i, ShipCount - 1, pass);
    }
  }
}

void Game::DrawPanel() {
  const Tlod& f = Ship(1);
  if (HudMode != 3 && ImageListPanel.Has(38)) ImageListPanel[38].Draw(Draw.Surf(), PanelX, PanelY, 0);
  if (HudMode < 2 && ImageListPanel.Has(39) && ImageListPanel.Has(40)) {
    ImageListPanel[39].Draw(Draw.Surf(), PanelX - ImageListPanel[39].Width(), PanelY, 0);
    ImageListPanel[40].Draw(Draw.Surf(), PanelX + PanelWidth(), PanelY, 0);
  }
  if (HudMode != 3) {
    Canvas& c = Draw.Canv();
    c.BrushColor = 0;
    auto readout = [&](double percent, int x, int y) {
      const int64_t v = round_half_even(percent);
      c.Font.color = v <= 25 ? 0x0000FF : (v < 70 ? 0x00FFFF : 0xFFA000);
      c.TextOut(PanelX + x + (v <= 99 ? 6 : 0), PanelY + y, std::to_string(v) + "%");
    };
    readout(f.ArmourPercent(), ArmourTextX, ArmourTextY);
    readout(f.HullPercent(), HullTextX, HullTextY);
    c.Release();
  }
  if (HudMode != 3 && ImageListWireframes.Has(0))
    ImageListWireframes[0].Draw(Draw.Surf(), PanelX + 165, PanelY + 32, 0);
}

void Game::TimerTimer() {
  // 0. A tick in which nothing can be drawn is skipped whole.
  if (!Draw.CanDraw() || !HasShip(1)) return;
  Tlod& flagship = Ship(1);

  // 1-2. A black surface; the player's orders, paused or not.
  Draw.Fill(0);
  flagship.ProcessPlayerOrders(*this);

  if (Paused != 0) {
    // 3. The quote screen or the still scene.
    StillFrame();
  } else {
    // 4. Side strengths.
    for (int side = 1; side <= 2; ++side) {
      SideStrength[side] = 0;
      for (int k = 1; k <= ShipCount; ++k) {
        if (!HasShip(k) || Ship(k).Side != side || !Ship(k).Living()) continue;
        SideStrength[side] = round32(SideStrength[side] + Ship(k).Hull + Ship(k).Armour);
      }
    }

    // 5. Stars, then the world moves past the flagship.
    vykreslihvezdy();
    odectinepritel();

    // 6. Above 10 % hull the flagship is no longer held.
    if (flagship.HullPercent() > 10) flagship.SpeedHold = 0;

    // 7. The frame rate for the first creator.
    if (equal_no_case(UserEdit.Text(), CreatorLogins[1].UserName))
      Draw.Canv().TextOut(10, 20, std::to_string(Timer.FrameRate()));
    Draw.Canv().Release();

    // 8. Map objects behind everything else.
    if (EffectsLevel != 0) DrawMapObjects();

    // 9. While any of its engine trails shows, the flagship cannot hide.
    if (flagship.TrailAge[1] < 200 || flagship.TrailAge[2] < 200 || flagship.TrailAge[3] < 200)
      flagship.Detected = 1;
    else if (flagship.CloakEngaged == 1 && flagship.CloakTimer > 0)
      flagship.Detected = 0;

    // 10. Detection timers.
    if (EnemySideDestroyed == 0) {
      for (int k = 1; k <= ShipCount; ++k) {
        if (!HasShip(k) || Ship(k).Detected != 0) continue;
        Tlod& s = Ship(k);
        --s.CloakTimer;
        if (s.CloakTimer <= 0) s.Detected = 1;
      }
    }

    // 11. The stasis field runs out.
    if (StasisTimer > 0) --StasisTimer;
    if (StasisTimer <= 0) {
      StasisSide2 = 0;
      StasisSide1 = 0;
    }

    // 12. The flagship.
    if (flagship.Living()) {
      const int64_t hull = round_half_even(flagship.HullPercent());
      if (hull > 10 && flagship.EngineState < 4) flagship.Course = flagship.Heading;
      if (!is_cube(flagship) && flagship.AtWarp == 0 && (hull < 10 || flagship.EngineState == 4)) {
        flagship.Heading = static_cast<uint8_t>(flagship.Heading + 2);
        if (flagship.SpeedHold == 0) flagship.Speed = 2.0 / Zoom;
      }
      flagship.UpdateTargetArcs(*this);
      if (flagship.HasTorpedoes == 1) flagship.FireTorpedoes(*this);
      if (flagship.HasPulseWeapons == 1) flagship.FirePulseWeapons(*this);
      flagship.UpdateWarp(*this);
      flagship.UpdateTractorBeam(*this);
      flagship.BeamReady = 1;
      flagship.BeamFirstPass = 1;
      if (!is_bioship(flagship))
        flagship.FireBeamWeapons(*this);
      else
        flagship.FireDischarge(*this);
      DrawShipSprite(flagship, 0, ScreenCentreX, ScreenCentreY);
      flagship.BeamFirstPass = 0;
      if (!is_bioship(flagship)) flagship.FireBeamWeapons(*this);
      flagship.UpdateShields(*this);
      flagship.UpdateRepairs(*this);
    } else {
      flagship.Speed = 0;
    }

    // 13. Every other living ship.
    for (int i = 2; i <= ShipCount; ++i) {
      if (!HasShip(i) || !Ship(i).Living()) continue;
      Tlod& s = Ship(i);
      const bool frozen = held_by_stasis(*this, s);
      s.UpdateShields(*this);
      if (!frozen) s.UpdateRepairs(*this);
      // A frozen ship gives no orders, so none it gave before stays standing.
      if (frozen) s.TractorOrder = 0;
      // At warp no lock is made or kept up, but one that fails is let go.
      if (!is_bioship(s)) {
        if (s.AtWarp == 0)
          s.UpdateTractorBeam(*this);
        else
          s.ReleaseFailedTractorLock(*this);
      }
      s.BeamReady = 1;
      s.BeamFirstPass = 1;
      if (!frozen && !is_bioship(s)) s.FireBeamWeapons(*this);
      DrawShipSprite(s, s.ImageIndex, s.X, s.Y);
      if (!frozen && is_bioship(s)) s.FireDischarge(*this);
      s.BeamFirstPass = 0;
      if (!frozen && !is_bioship(s)) s.FireBeamWeapons(*this);
      s.UpdateTargetArcs(*this);
      if (s.HasTorpedoes == 1) s.FireTorpedoes(*this);
      if (s.HasPulseWeapons == 1) s.FirePulseWeapons(*this);
      if (!frozen) s.RunShipAI(*this, i);
    }

    // 14-16. Hit flashes, engine trails, targeting brackets.
    DrawHitFlashes();
    UpdateEngineTrails();
    if (HudMode != 3) zamerovaciukazatel();

    // 17. Outcome.
    EnemySideDestroyed = 1;
    OwnSideDestroyed = 1;
    for (int k = 1; k <= ShipCount; ++k) {
      if (!HasShip(k) || !Ship(k).Living()) continue;
      if (Ship(k).Side == 2) EnemySideDestroyed = 0;
      if (Ship(k).Side == 1) OwnSideDestroyed = 0;
    }

    // 18-19. Retargeting.
    RetargetFlagship();
    RetargetOtherShips();

    // 20. Tractor upkeep.
    bool any_tractor = false;
    for (int k = 1; k <= ShipCount; ++k)
      if (HasShip(k) && Ship(k).TractorActive == 1) any_tractor = true;
    if (!any_tractor) StopSound("tractor");
    // The held ship, which the holder may no longer aim at after this
    // frame's retargeting: its own tractor step lets go of it then.
    for (int k = 1; k <= ShipCount; ++k) {
      if (!HasShip(k) || Ship(k).TractorActive != 1) continue;
      const int t = Ship(k).TractorHeldIndex;
      if (HasShip(t)) Ship(t).Speed = 0;
    }

    // 21. Beam sound upkeep.
    for (uint8_t& b : BeamSoundInUse) b = 0;
    for (int k = 1; k <= ShipCount; ++k) {
      if (!HasShip(k) || !Ship(k).Living()) continue;
      const Tlod& s = Ship(k);
      if (s.Faction < 1 || s.Faction > 6) continue;
      const int beams = std::min<int>(s.BeamCount, 20);
      for (int j = 1; j <= beams; ++j)
        if (s.BeamFiring[j] == 1) BeamSoundInUse[s.Faction] = 1;
    }
    if (SoundOn == 1)
      for (int f = 1; f <= 6; ++f)
        if (BeamSoundInUse[f] == 0) StopSound(kBeamSounds[size_t(f - 1)]);

    // 22-24. Explosions, the crew's reports, the mission texts.
    UpdateExplosions();
    if (OwnSideDestroyed != 1 && flagship.Living()) flagship.UpdateStatusReports(*this);
    DrawMissionTexts();

    // 25-26. The panel and the heads-up display.
    if (flagship.Living()) DrawPanel();
    if (OwnSideDestroyed == 0) flagship.DrawHud(*this);
    Draw.Canv().BrushColor = 0x00FFFF;
    Draw.Canv().Font.color = 0;
  }

  // 27. Present the frame.
  Draw.Flip();

  // 28. Enter leaves the quote screen; Q on a paused battle ends it.
  if (Input.Is(isButton24) && QuoteScreen == 1) {
    QuoteScreen = 0;
    Paused = 0;
  }
  if (Input.Is(isButton12) && Paused == 1) EndBattle();
}

}  // namespace k2
