// The generated wireframe mark tables against the generated content: every
// weapon mount of every ship type, read from its class file, has a mark, and
// every pixel of the mark lies on the drawn pixels of the wireframe the
// battle shows for that type, at both battle screen sizes.
#include "panel/marker_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_setup.hpp"
#include "frontend/catalogue.hpp"
#include "frontend/game.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/image_decode.hpp"
#include "ships/class_file.hpp"
#include "support/test_support.hpp"

namespace {

using k2::Tlod;

struct PanelOrigin {
  int width, x, y;
};

// The panel's corner on the battle screen of each size.
std::vector<PanelOrigin> panel_origins(k2::Game& g) {
  std::vector<PanelOrigin> v;
  for (int w : {800, 1024}) {
    g.fullscreen(w, w * 3 / 4, 0);
    v.push_back({w, g.PanelX, g.PanelY});
  }
  return v;
}

// Draws one mark at a time on a black screen and checks its pixels against
// the wireframe drawn where the battle draws it.
struct MarkCheck {
  const k2::DecodedImage& wire;
  PanelOrigin o;
  k2::Surface surface;
  k2::Canvas canvas;
  std::string errors;
  MarkCheck(const k2::DecodedImage& w, PanelOrigin origin, k2::FontSystem& fonts)
      : wire(w), o(origin), surface(origin.width, origin.width * 3 / 4), canvas(surface, fonts) {
    canvas.PenColor = 0xFFFFFF;
    canvas.BrushColor = 0xFFFFFF;
    canvas.PenWidth = 1;
  }
  // Emitters beyond 18 are never marked.
  template <class Draw>
  void mark(const std::string& what, Draw&& draw, bool marked = true) {
    draw(canvas, o.x, o.y);
    int lit = 0, off = 0;
    // The wireframe's box on the screen and a margin round it.
    for (int y = o.y + 32 - 8; y < o.y + 32 + wire.height + 8; ++y)
      for (int x = o.x + 165 - 8; x < o.x + 165 + wire.width + 8; ++x) {
        if (surface.Get(x, y) == 0) continue;
        surface.Put(x, y, 0);
        ++lit;
        const int wx = x - o.x - 165, wy = y - o.y - 32;
        if (wx < 0 || wy < 0 || wx >= wire.width || wy >= wire.height ||
            wire.rgb[size_t(wy) * size_t(wire.width) + size_t(wx)] == 0)
          ++off;
      }
    if (!marked) {
      if (lit > 0) errors += what + " at " + std::to_string(o.width) + " has a mark\n";
      return;
    }
    if (lit == 0 || off > 0)
      errors += what + " at " + std::to_string(o.width) + ": " + std::to_string(lit) + " pixels, " +
                std::to_string(off) + " off the wireframe\n";
  }
};

TEST(MarkerTables, EveryMountIsMarkedOnItsWireframeAtBothSizes) {
  k2test::TempDir dir("marker_tables");
  const std::filesystem::path root = k2test::generated_root(dir);
  k2::HeadlessBackend backend;
  k2::Game g(backend, root, 1);
  g.FormCreate();
  const std::vector<PanelOrigin> origins = panel_origins(g);

  std::string errors;
  int mounts = 0;
  for (int type = 0; type < k2::kShipTypeCount; ++type) {
    const k2::DecodedImage wire =
        k2::decode_bmp(k2::read_file_bytes(g.ProgramPath(k2::WireframeName(type) + ".bmp")), k2::WireframeName(type));
    // A station is marked by its ship name: look at every name a type gives.
    for (uint8_t seed = 0; seed < 10; ++seed) {
      Tlod s;
      k2::LoadClassFile(s, root, k2::ClassFileName(type), 1, seed);
      if (seed > 0 && k2::StationKey(s).empty()) break;
      const std::string who = std::to_string(type) + " " + s.ClassName + " \"" + s.ShipName + "\" ";
      const k2::ShipMarks marks = k2::MarksOf(s);
      for (const PanelOrigin& o : origins) {
        MarkCheck check(wire, o, g.Fonts);
        for (int j = 1; j <= s.BeamCount; ++j) {
          ++mounts;
          check.mark(
              who + "beam " + std::to_string(j),
              [&](k2::Canvas& c, int px, int py) { k2::DrawBeamMarker(c, marks, px, py, j); }, j <= 18);
        }
        for (int a = 1; a <= 4; ++a) {
          const k2::TorpedoArc& t = s.TorpedoArc[a];
          for (int j = 1; t.TorpedoFacingPresent == 1 && j <= t.TorpedoLauncherCount; ++j)
            for (int n = 1; n <= t.TorpedoTubeCount[j]; ++n) {
              ++mounts;
              check.mark(
                  who + "arc " + std::to_string(a) + " launcher " + std::to_string(j) + " tube " + std::to_string(n),
                  [&](k2::Canvas& c, int px, int py) { k2::DrawTorpedoTubeMarker(c, marks, px, py, a, j, n); });
            }
          const k2::PulseArc& p = s.PulseArc[a];
          for (int j = 1; p.PulseFacingPresent == 1 && j <= p.PulseMountCount; ++j)
            for (int n = 1; n <= p.PulseBarrelCount[j]; ++n) {
              ++mounts;
              check.mark(who + "arc " + std::to_string(a) + " pulse mount " + std::to_string(j) + " barrel " +
                             std::to_string(n),
                         [&](k2::Canvas& c, int px, int py) { k2::DrawPulseMountMarker(c, marks, px, py, a, j, n); });
            }
        }
        errors += check.errors;
      }
    }
  }
  EXPECT_GT(mounts, 1000);
  EXPECT_EQ(errors, "");
}

TEST(MarkerTables, WhatTheTablesHold) {
  // Keys and rows as the game's tables have them.
  EXPECT_EQ(k2::BeamMarkerTable.keys.size(), 69u);
  EXPECT_EQ(k2::TorpedoTubeMarkerTable.keys.size(), 76u);
  EXPECT_EQ(k2::PulseBarrelMarkerTable.keys.size(), 19u);
  EXPECT_EQ(k2::BeamMarkerTable.rows.size(), 471u);
  EXPECT_EQ(k2::TorpedoTubeMarkerTable.rows.size(), 337u);
  EXPECT_EQ(k2::PulseBarrelMarkerTable.rows.size(), 83u);
  for (const k2::BeamMark& m : k2::BeamMarkerTable.rows) EXPECT_LE(m.emitter, 18) << "emitters 19 and 20 have no mark";
  EXPECT_TRUE(k2::BeamMarkerTable.Find("Species 8472 Bioship").size() > 0);
  EXPECT_TRUE(k2::TorpedoTubeMarkerTable.Find("Species 8472 Bioship").empty());
  EXPECT_TRUE(k2::BeamMarkerTable.Find("SB").empty()) << "stations go by their names";
  EXPECT_TRUE(k2::BeamMarkerTable.Find("Terok Nor").size() > 0);
}

}  // namespace
