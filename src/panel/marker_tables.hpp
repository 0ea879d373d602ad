// The weapon marks over the flagship's wireframe in the panel: where each
// beam emitter, torpedo tube and pulse barrel of a ship class is marked.
//
// The tables are made at build time from the ship designs that the
// wireframes are drawn from (tools/contentgen), so every mark sits on its
// weapon. Every coordinate is an offset from the panel's top-left corner, so
// a mark sits on its weapon at every screen size. A ship is looked up by its
// class name and, for the six stations, also by its ship name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace k2 {

class Canvas;
struct Tlod;

enum class MarkShape : uint8_t {
  Line,     // a polyline through its points
  Arc,      // points 0 and 1 the ellipse's box, counter-clockwise from the ray through 2 to the ray through 3
  Ellipse,  // points 0 and 1 the box
};

struct MarkPoint {
  int16_t x = 0, y = 0;
};

// One shape of a beam emitter's mark; an emitter may have several rows.
struct BeamMark {
  uint8_t emitter;  // 1..18
  MarkShape shape;
  uint8_t points;  // points of a line (2..4)
  MarkPoint p[4];
};

// The mark of one torpedo launcher or pulse mount: tube or barrel n is the
// box moved n times by the step.
struct DotMark {
  uint8_t arc;    // 1 fore, 2 right, 3 aft, 4 left
  uint8_t index;  // launcher or mount within the arc
  int16_t box[4];
  int8_t step[2];
};

// The rows of one ship in a table.
struct MarkerKey {
  const char* key;
  uint16_t first, count;
};

template <class Row>
struct MarkerTable {
  std::span<const MarkerKey> keys;
  std::span<const Row> rows;
  // The rows of `key`; none when the table has no such key.
  std::span<const Row> Find(std::string_view key) const {
    for (const MarkerKey& k : keys)
      if (key == k.key) return rows.subspan(k.first, k.count);
    return {};
  }
};

extern const MarkerTable<BeamMark> BeamMarkerTable;
extern const MarkerTable<DotMark> TorpedoTubeMarkerTable;
extern const MarkerTable<DotMark> PulseBarrelMarkerTable;

// The station key a ship is also looked up by: its ship name when that is one
// of the six stations', otherwise empty.
std::string_view StationKey(const Tlod& ship);

// The rows of one ship in the three tables: those of its class name, then
// those of its station key when that is another name. Found once a frame,
// then drawn from for every mount without searching the tables again.
struct ShipMarks {
  std::span<const BeamMark> beams[2];
  std::span<const DotMark> tubes[2], barrels[2];
};
ShipMarks MarksOf(const Tlod& ship);

// The marks of one weapon of the ship whose rows are `marks` (always the
// flagship's), drawn with the canvas's current pen over the wireframe of the
// panel at (panel_x, panel_y). A weapon without a row draws nothing.
void DrawBeamMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int emitter);
void DrawTorpedoTubeMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int arc, int launcher,
                           int tube);
void DrawPulseMountMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int arc, int mount, int barrel);

}  // namespace k2
