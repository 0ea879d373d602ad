// The battle view: display mode, the world's motion past the flagship, the
// observation scroll and the zoom change.
#include "battle/battle_view.hpp"

#include <algorithm>

#include "frontend/game.hpp"
#include "platform/mathx.hpp"

namespace k2 {

namespace {

// A coordinate kept on the screen: below 0 it gains the size, then above the
// size it loses it (a value equal to the size stays).
void wrap(double& v, int32_t size) {
  // One size is added or taken off at most, so the value lands on the screen only if it was less
  // than one size outside: at size 800, -5 becomes 795, but -900 stays outside at -100.
  if (v < 0) v += size;
  if (v > size) v -= size;
}

}  // namespace

// Without picture 38 the panel counts as zero wide and high, and fullscreen then centres the
// battle on the whole screen.
int Game::PanelWidth() const { return ImageListPanel.Has(38) ? ImageListPanel[38].PatternWidth() : 0; }

int Game::PanelHeight() const { return ImageListPanel.Has(38) ? ImageListPanel[38].PatternHeight() : 0; }

// A MenuLayoutFlag of 1 rebuilds the menu measures and 0 shifts the world; any other value does
// neither. StartBattle passes 1 and then puts the flagship at the new centre itself.
void Game::fullscreen(int width, int height, uint8_t MenuLayoutFlag) {
  ScreenWidth = width;
  ScreenHeight = height;
  Draw.SetMode(width, height);

  if (MenuLayoutFlag == 1) {
    // The base sizes are set anew on each call, so the reduction for 800 below never builds up
    // over repeated mode changes.
    TabWidth = round32(ScreenWidth / 10.0);
    TabRowY = 5;
    StripY = 200;
    PreviewWidth = 70;
    PreviewHeight = 50;
    StripArrowSize = 20;
    if (ScreenWidth == 800) {
      // The factor is 800/1024: the strip goes from 200 to 156 and the preview from 70 by 50 to 55
      // by 39.
      TabRowY = round32(TabRowY * 0.78125);
      StripY = round32(StripY * 0.78125);
      PreviewWidth = round32(PreviewWidth * 0.78125);
      PreviewHeight = round32(PreviewHeight * 0.78125);
      StripArrowSize = static_cast<uint8_t>(round32(StripArrowSize * 0.78125));
    }
  }

  ScreenCentreX = width / 2;
  // Half the panel's height is taken off so that the centre lies in the middle of the area above
  // the panel.
  ScreenCentreY = height / 2 - PanelHeight() / 2;

  if (MenuLayoutFlag == 0) {
    // A switch between the two battle sizes keeps the world about the new centre.
    const int dx = ScreenWidth == 800 ? -kModeShiftX : kModeShiftX;
    // ScreenWidth already holds the new width, so it tells the direction of the switch. The old
    // size is not compared: a second call with the same size would shift the world again.
    const int dy = ScreenWidth == 800 ? -kModeShiftY : kModeShiftY;
    for (int k = 1; k <= ShipCount; ++k) {
      if (!HasShip(k)) continue;
      for_each_projectile_in_flight(Ship(k), [&](double& x, double& y) {
        x += dx;
        y += dy;
      });
    }
    // The projectiles above include the flagship's, but the ships start at 2: ship 1 is not moved
    // here.
    for (int k = 2; k <= ShipCount; ++k) {
      if (!HasShip(k)) continue;
      Ship(k).X += dx;
      Ship(k).Y += dy;
    }
  }

  PanelX = ScreenCentreX - PanelWidth() / 2;
  PanelY = ScreenHeight - PanelHeight();
}

void Game::UpdateScrollVector() {
  if (Paused != 0 || !HasShip(1)) {
    ScrollDX = 0;
    ScrollDY = 0;
    return;
  }
  const Tlod& flagship = Ship(1);
  // The flagship stays put and the world passes it the opposite way: half a turn is 128 of 256
  // steps, so course 200 gives 328 & 255 = 72.
  const int c = (flagship.Course + 128) & 255;
  ScrollDX = Cos256(c) * flagship.Speed / engine_divisor(flagship);
  ScrollDY = Sin256(c) * flagship.Speed / engine_divisor(flagship);
}

void Game::odectinepritel() {
  for (int i = 1; i <= 21; ++i) {
    MapObjectX[i] += kMapObjectParallax * ScrollDX;
    MapObjectY[i] += kMapObjectParallax * ScrollDY;
  }
  for (int k = 2; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    // The scroll comes first, then the ship's own motion. A ship with the flagship's course, speed
    // and engine divisor stands still on the screen, as the two cancel out. ScrollDX and ScrollDY
    // must already be current from UpdateScrollVector.
    s.X += ScrollDX;
    s.Y += ScrollDY;
    // Destroyed engines leave the ship drifting at its full speed.
    const double own = s.EngineState == 4 ? s.Speed : s.Speed / engine_divisor(s);
    s.X += Cos256(s.Course) * own;
    s.Y += Sin256(s.Course) * own;
    s.InterceptX = round32(s.InterceptX + ScrollDX);
    s.InterceptY = round32(s.InterceptY + ScrollDY);
  }
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    // Only the world's scroll is added here, for the flagship's projectiles too; their own flight
    // is not part of this step.
    for_each_projectile_in_flight(Ship(k), [&](double& x, double& y) {
      x += ScrollDX;
      y += ScrollDY;
    });
  }
}

void Game::prepoctiobjekty(int dx, int dy) {
  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    for_each_projectile_in_flight(Ship(k), [&](double& x, double& y) {
      x += dx;
      y += dy;
    });
  }
  for (int i = 1; i <= 21; ++i) {
    MapObjectX[i] += dx;
    MapObjectY[i] += dy;
  }
  for (int k = 2; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    s.X += dx;
    s.Y += dy;
    for (int e = 1; e <= 3; ++e)
      for (int p = 1; p <= 16; ++p) {
        s.TrailX[e][p] += dx;
        s.TrailY[e][p] += dy;
      }
  }
  // Stars are numbered from 0, unlike ships and map objects; the clamp keeps the index within
  // 0..399 whatever StarCount holds.
  const int n = std::clamp(StarCount, 0, 400);
  for (int i = 0; i < n; ++i) {
    NearStarX[i] += dx;
    NearStarY[i] += dy;
    // The far stars move at 0.8 of the shift, which gives depth: a shift of 10 moves them by 8.
    FarStarX[i] += 0.8 * dx;
    FarStarY[i] += 0.8 * dy;
    wrap(NearStarX[i], ScreenWidth);
    wrap(NearStarY[i], ScreenHeight);
    wrap(FarStarX[i], ScreenWidth);
    wrap(FarStarY[i], ScreenHeight);
  }
}

void Game::zmenmeritko(uint8_t NewZoom, uint8_t KeepMapObjects) {
  // The ratio of old to new zoom scales every length: from 1 to 2 it is 0.5, and back it is 2.
  // NewZoom must not be 0, since the picture sizes are also divided by it as integers. At setup
  // both zooms are 1, so the call only fills in the sprite sizes.
  const double c = double(ZoomLevel) / double(NewZoom);
  const double cx = ScreenCentreX, cy = ScreenCentreY;
  // The screen centre is the fixed point: with centre 400 and ratio 0.5, a ship at 600 comes to
  // 500.
  auto about_x = [&](double x) { return c * (x - cx) + cx; };
  auto about_y = [&](double y) { return c * (y - cy) + cy; };

  RadarScale = round32(RadarScale * c);

  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    // Sizes taken from the pictures never drift.
    if (ImageListShips.Has(s.ImageIndex)) {
      s.SpriteWidth = ImageListShips[s.ImageIndex].Width() / NewZoom;
      s.SpriteHeight = ImageListShips[s.ImageIndex].Height() / NewZoom;
    }
    // Speeds shrink with the distances, so that a ship still needs the same number of frames to
    // cover the same stretch of the world.
    s.MaxSpeed *= c;
    s.BaseMaxSpeed *= c;
    s.Speed *= c;
    s.MinSpeed *= c;
    s.Acceleration *= c;
    s.Radius = round32(s.Radius * c);
    s.TorpedoLifetime = round32(s.TorpedoLifetime * c);

    for (int r = 1; r <= 4; ++r) {
      // The warhead type is checked before it is used as an index; a type outside 1..2 leaves the
      // torpedo sprite sizes as they were.
      if (s.WarheadType >= 1 && s.WarheadType <= 2 && ImageListParticles.Has(s.WarheadSprite[s.WarheadType])) {
        const PictureItem& warhead = ImageListParticles[s.WarheadSprite[s.WarheadType]];
        s.TorpedoSpriteHeight[r] = warhead.Height() / NewZoom;
        s.TorpedoSpriteWidth[r] = warhead.Width() / NewZoom;
      }
      if (ImageListParticles.Has(s.PulseArc[r].PulseBoltSprite)) {
        const PictureItem& bolt = ImageListParticles[s.PulseArc[r].PulseBoltSprite];
        s.PulseSpriteHeight[r] = bolt.Height() / NewZoom;
        s.PulseSpriteWidth[r] = bolt.Width() / NewZoom;
      }
    }

    for (int r = 1; r <= 4; ++r) {
      TorpedoArc& arc = s.TorpedoArc[r];
      arc.TorpedoSpeed *= c;
      // The counts are capped at 12 launchers and 5 tubes, so a larger count in the ship's data
      // cannot lead the loops further. Launcher distances are scaled for each launcher, torpedo
      // positions only while in flight.
      const int launchers = std::min<int>(arc.TorpedoLauncherCount, 12);
      for (int j = 1; j <= launchers; ++j) {
        arc.LauncherDistance[j] *= c;
        const int tubes = std::min<int>(arc.TorpedoTubeCount[j], 5);
        for (int t = 1; t <= tubes; ++t)
          if (arc.TubeInFlight[j][t] == 1) {
            arc.TorpedoX[j][t] = about_x(arc.TorpedoX[j][t]);
            arc.TorpedoY[j][t] = about_y(arc.TorpedoY[j][t]);
          }
      }
    }
    for (int r = 1; r <= 4; ++r) {
      PulseArc& arc = s.PulseArc[r];
      arc.PulseBoltSpeed *= c;
      const int mounts = std::min<int>(arc.PulseMountCount, 12);
      for (int j = 1; j <= mounts; ++j) {
        arc.PulseMountDistance[j] *= c;
        const int barrels = std::min<int>(arc.PulseBarrelCount[j], 5);
        for (int b = 1; b <= barrels; ++b)
          if (arc.BoltInFlight[j][b] == 1) {
            arc.BoltX[j][b] = about_x(arc.BoltX[j][b]);
            arc.BoltY[j][b] = about_y(arc.BoltY[j][b]);
          }
      }
    }
    for (int32_t& d : s.BeamEmitterDistance) d = round32(d * c);
  }

  if (KeepMapObjects == 0) {
    for (int i = 1; i <= 21; ++i) {
      MapObjectX[i] = about_x(MapObjectX[i]);
      MapObjectY[i] = about_y(MapObjectY[i]);
    }
  }

  for (int k = 1; k <= ShipCount; ++k) {
    if (!HasShip(k)) continue;
    Tlod& s = Ship(k);
    s.X = about_x(s.X);
    s.Y = about_y(s.Y);
    // A byte: the rounded distance is held within 0..255.
    for (uint8_t& d : s.EngineDistance) d = static_cast<uint8_t>(std::clamp<int64_t>(round_half_even(d * c), 0, 255));
    s.HitFlashRadius = round32(s.HitFlashRadius * c);
    s.InterceptX = round32(about_x(s.InterceptX));
    s.InterceptY = round32(about_y(s.InterceptY));
    for (int e = 1; e <= 3; ++e)
      for (int p = 1; p <= 16; ++p) {
        s.TrailX[e][p] = round32(about_x(s.TrailX[e][p]));
        s.TrailY[e][p] = round32(about_y(s.TrailY[e][p]));
      }
  }

  // The next zoom change takes its ratio from this value; repeating the same zoom then gives a
  // ratio of 1.
  ZoomLevel = NewZoom;
}

void Game::aktivninepritel() {
  // Without ship 2 the last recorded position stays.
  if (!HasShip(2)) return;
  ActiveEnemyX = Ship(2).X;
  ActiveEnemyY = Ship(2).Y;
}

}  // namespace k2
