// Drawing the weapon marks of the flagship's wireframe from the mark tables.
#include "panel/marker_tables.hpp"

#include <array>
#include <string>

#include "platform/canvas.hpp"
#include "ships/ship.hpp"

namespace k2 {

namespace {

constexpr std::array<std::string_view, 6> kStations = {"Devoras class Battlestation",
                                                       "Ejyowaw class Battlestation",
                                                       "Starbase 375",
                                                       "Deep space 9",
                                                       "Terok Nor",
                                                       "Empok Nor"};

// The rows of the ship's two keys in one table: its class name, and its
// station name if it has one (a ship of any class that a scenario names after
// a station gets both marks).
template <class Row>
void find_rows(const MarkerTable<Row>& table, const Tlod& ship, std::string_view station,
               std::span<const Row> (&rows)[2]) {
  rows[0] = table.Find(ship.ClassName);
  rows[1] = station.empty() || station == ship.ClassName ? std::span<const Row>{} : table.Find(station);
}

template <class Row, class Draw>
void for_each_row(const std::span<const Row> (&rows)[2], Draw&& draw) {
  for (const std::span<const Row>& part : rows)
    for (const Row& r : part) draw(r);
}

void draw_beam_shape(Canvas& c, const BeamMark& m, int px, int py) {
  const MarkPoint* p = m.p;
  switch (m.shape) {
    case MarkShape::Line:
      c.MoveTo(px + p[0].x, py + p[0].y);
      for (int k = 1; k < m.points && k < 4; ++k) c.LineTo(px + p[k].x, py + p[k].y);
      break;
    case MarkShape::Arc:
      c.Arc(px + p[0].x, py + p[0].y, px + p[1].x, py + p[1].y, px + p[2].x, py + p[2].y, px + p[3].x, py + p[3].y);
      break;
    case MarkShape::Ellipse:
      c.Ellipse(px + p[0].x, py + p[0].y, px + p[1].x, py + p[1].y);
      break;
  }
}

// The box of tube or barrel n of a dot mark, drawn as an ellipse or a rectangle.
void draw_dot(Canvas& c, const DotMark& m, int px, int py, int n, bool round) {
  const int dx = px + n * m.step[0], dy = py + n * m.step[1];
  if (round)
    c.Ellipse(dx + m.box[0], dy + m.box[1], dx + m.box[2], dy + m.box[3]);
  else
    c.Rectangle(dx + m.box[0], dy + m.box[1], dx + m.box[2], dy + m.box[3]);
}

}  // namespace

std::string_view StationKey(const Tlod& ship) {
  for (std::string_view s : kStations)
    if (ship.ShipName == s) return s;
  return {};
}

ShipMarks MarksOf(const Tlod& ship) {
  ShipMarks m;
  const std::string_view station = StationKey(ship);
  find_rows(BeamMarkerTable, ship, station, m.beams);
  find_rows(TorpedoTubeMarkerTable, ship, station, m.tubes);
  find_rows(PulseBarrelMarkerTable, ship, station, m.barrels);
  return m;
}

void DrawBeamMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int emitter) {
  for_each_row(marks.beams, [&](const BeamMark& m) {
    if (m.emitter == emitter) draw_beam_shape(c, m, panel_x, panel_y);
  });
}

void DrawTorpedoTubeMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int arc, int launcher,
                           int tube) {
  for_each_row(marks.tubes, [&](const DotMark& m) {
    if (m.arc == arc && m.index == launcher) draw_dot(c, m, panel_x, panel_y, tube, true);
  });
}

void DrawPulseMountMarker(Canvas& c, const ShipMarks& marks, int panel_x, int panel_y, int arc, int mount, int barrel) {
  for_each_row(marks.barrels, [&](const DotMark& m) {
    if (m.arc == arc && m.index == mount) draw_dot(c, m, panel_x, panel_y, barrel, false);
  });
}

}  // namespace k2
