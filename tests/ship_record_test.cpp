// The ship record: creation, table bounds and the field listing used by the dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/reflect.hpp"
#include "ships/ship.hpp"

namespace {

using k2::Tlod;

// Tells a table from any other field at compile time. The specialisation matches one k2::Arr layer
// with any element type and bounds, so a two-dimensional table is an Arr whose elements are Arrs
// again, and callers recurse to reach the inner one.
template <class T>
struct IsArr : std::false_type {};
template <class T, int Lo, int Hi>
struct IsArr<k2::Arr<T, Lo, Hi>> : std::true_type {};

// Element type and bounds of a field in the game's terms, e.g. "byte[1..12][1..5]".
template <class T>
std::string BaseName() {
  // The match is on the exact type. A field of any type outside this list gives "?", which equals
  // no expected shape, so changing a table's element type to one not listed here makes the bounds
  // test fail.
  if constexpr (std::is_same_v<T, std::uint8_t>) return "byte";
  if constexpr (std::is_same_v<T, std::int32_t>) return "int32";
  if constexpr (std::is_same_v<T, double>) return "real";
  if constexpr (std::is_same_v<T, std::string>) return "string";
  if constexpr (std::is_same_v<T, k2::TorpedoArc>) return "TorpedoArc";
  if constexpr (std::is_same_v<T, k2::PulseArc>) return "PulseArc";
  return "?";
}
// Builds the text from the inside out. For a table of 12 rows of 5 bytes the inner call returns
// "byte[1..5]"; the outer bounds then go in before the first bracket, giving "byte[1..12][1..5]",
// the order in which the indices are written.
template <class T>
std::string Shape() {
  if constexpr (IsArr<T>::value) {
    using E = std::remove_reference_t<decltype(std::declval<T&>()[T::lo])>;
    const std::string inner = Shape<E>();
    const auto bracket = inner.find('[');
    const std::string dims = "[" + std::to_string(T::lo) + ".." + std::to_string(T::hi) + "]";
    if (bracket == std::string::npos) return inner + dims;
    // Appending here instead would reverse the dimensions, giving "byte[1..5][1..12]" for the same
    // table.
    return inner.substr(0, bracket) + dims + inner.substr(bracket);
  } else {
    return BaseName<T>();
  }
}

// Where each listed field lies in its record, in listing order.
struct FieldSpan {
  // Offset and size are in bytes, with the offset counted from the start of the record being
  // visited.
  std::string name;
  std::size_t offset, size, align;
};
// Visitor that notes where each field lies. The base must be the address of the very record that
// is visited, or the offsets mean nothing. The results go through a pointer, so a copy of the
// visitor still adds to the same vector.
struct SpanRecorder {
  const char* base;
  std::vector<FieldSpan>* out;
  template <class T>
  void operator()(const char* name, T& field) {
    // A table or nested record is one span of its full size; its elements are not visited, so it
    // counts as one field.
    out->push_back({name, std::size_t(reinterpret_cast<const char*>(&field) - base), sizeof(T), alignof(T)});
  }
};

// The listing names every field once, in declaration order, and leaves no gap in
// the record that an unlisted field could fill (only alignment padding remains).
// The count catches a one-byte field left out where padding would hide its gap.
template <class R>
void ExpectListingCoversRecord(R& record, std::size_t field_count) {
  std::vector<FieldSpan> spans;
  record.visit(SpanRecorder{reinterpret_cast<const char*>(&record), &spans});
  // This has to stop the check on a mismatch: the callers pass counts above zero, so past this
  // point the list is not empty and spans.back() below is valid.
  ASSERT_EQ(spans.size(), field_count);
  std::set<std::string> names;
  // First byte after the previous field, or 0 before the first one.
  std::size_t end = 0;
  for (const FieldSpan& f : spans) {
    EXPECT_TRUE(names.insert(f.name).second) << "listed twice: " << f.name;
    // Also keeps the unsigned subtraction below from wrapping, which is why it is an ASSERT and
    // not an EXPECT.
    ASSERT_GE(f.offset, end) << f.name << " is listed out of declaration order or twice";
    // Padding before a field is always shorter than its alignment. If the last field ended at 5, a
    // 4-byte integer at 8 leaves 3 bytes and passes; at 12 it would leave 7, room for an unlisted
    // field, and fail.
    EXPECT_LT(f.offset - end, f.align) << "unlisted storage before " << f.name;
    end = f.offset + f.size;
  }
  // The same rule for the tail, where the padding depends on the alignment of the whole record.
  EXPECT_LT(sizeof(R) - end, alignof(R)) << "unlisted storage after " << spans.back().name;
}

TEST(ShipRecord, ListingCoversEveryFieldOnce) {
  Tlod ship;
  // These counts change with the records: adding a field means listing it in visit and raising the
  // number here. The two arc tables count as one field each in the 165, so their element records
  // are checked separately through element 1.
  ExpectListingCoversRecord(ship, 165);
  ExpectListingCoversRecord(ship.TorpedoArc[1], 23);
  ExpectListingCoversRecord(ship.PulseArc[1], 18);  // with the flag that keeps evasion honest
}

// Collects every numeric value and text that is not zero or empty, by path.
struct NonZeroCollector {
  std::string prefix;
  std::vector<std::string>* found;

  // Descends through tables and nested records down to single values, building the path on the
  // way, for example "TorpedoArc[1].TubeTarget[3][2]". The table case comes first because tables
  // are walked by index, and the last case expects something comparable with 0.
  template <class T>
  void Walk(const std::string& path, T& value) {
    if constexpr (IsArr<T>::value) {
      // Both bounds are inclusive, as in the game's tables.
      for (long i = T::lo; i <= T::hi; ++i) Walk(path + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (k2::Visitable<T>) {
      value.visit(NonZeroCollector{path + ".", found});
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.empty()) found->push_back(path);
    } else {
      // A NaN compares unequal to 0, so it is reported too.
      if (value != 0) found->push_back(path);
    }
  }
  template <class T>
  void operator()(const char* name, T& value) {
    Walk(prefix + name, value);
  }
};

std::vector<std::string> NonZeroFields(Tlod& ship) {
  std::vector<std::string> found;
  ship.visit(NonZeroCollector{"", &found});
  return found;
}

TEST(ShipRecord, DefaultRecordIsAllZero) {
  Tlod ship;
  // Comparing with an empty list, not just a count, makes a failure print the paths of the
  // offending fields.
  EXPECT_EQ(NonZeroFields(ship), std::vector<std::string>{});
}

TEST(ShipRecord, CreateSetsOnlyHeadingCourseVisibilityAndPosition) {
  struct Case {
    std::uint8_t heading, visibility;
    double x, y;
  };
  // The flagship, an enemy at its provisional place, and extreme values.
  const Case cases[] = {{0, 255, 512, 287}, {128, 255, 1012, 288.5}, {255, 1, -0.25, 1e6}, {1, 128, -700, -3}};
  for (const Case& c : cases) {
    Tlod ship = Tlod::Create(c.heading, c.visibility, c.x, c.y);
    EXPECT_EQ(ship.Heading, c.heading);
    EXPECT_EQ(ship.Course, c.heading);
    EXPECT_EQ(ship.Visibility, c.visibility);
    EXPECT_EQ(ship.X, c.x);
    EXPECT_EQ(ship.Y, c.y);

    std::set<std::string> set;
    for (const std::string& f : NonZeroFields(ship)) set.insert(f);
    // The given fields are erased whether or not they were found, since a case may set one to 0,
    // as the first does with its heading. Whatever remains was set by Create without being asked
    // for.
    for (const char* given : {"Heading", "Course", "Visibility", "X", "Y"}) set.erase(given);
    EXPECT_EQ(set, std::set<std::string>{}) << "heading " << int(c.heading);
  }
}

TEST(ShipRecord, CreateZeroHeadingAndVisibility) {
  // A ship created facing 0 and invisible at the origin is indistinguishable from an empty record.
  Tlod ship = Tlod::Create(0, 0, 0, 0);
  EXPECT_EQ(NonZeroFields(ship), std::vector<std::string>{});
}

// Every table of the record with its element type and bounds.
struct ShapeCollector {
  std::string prefix;
  std::map<std::string, std::string>* shapes;
  // Records tables only; plain fields are passed over.
  template <class T>
  void operator()(const char* name, T& value) {
    if constexpr (IsArr<T>::value) {
      (*shapes)[prefix + name] = Shape<T>();
      using E = std::remove_reference_t<decltype(value[T::lo])>;
      // Element 1 stands for all, since they share one type. The index is left out of the key, so
      // it reads "TorpedoArc.TubeTarget".
      if constexpr (k2::Visitable<E>) value[T::lo].visit(ShapeCollector{prefix + name + ".", shapes});
    }
  }
};

TEST(ShipRecord, TablesHaveTheGameBounds) {
  const std::map<std::string, std::string> expected = {
      {"ShieldPercentUnit", "real[1..4]"},
      {"TargetInArc", "byte[1..4]"},
      {"ArcEdgeDistanceA", "byte[1..4]"},
      {"ArcEdgeDistanceB", "byte[1..4]"},
      {"WarheadSprite", "int32[1..2]"},
      {"WarheadStock", "int32[1..2]"},
      {"TorpedoSpriteHeight", "int32[1..4]"},
      {"TorpedoSpriteWidth", "int32[1..4]"},
      {"TorpedoArc", "TorpedoArc[1..4]"},
      {"TorpedoArc.LauncherRepairTimer", "int32[1..12]"},
      {"TorpedoArc.TorpedoLauncherState", "byte[1..12]"},
      {"TorpedoArc.TorpedoDamage", "int32[1..2]"},
      {"TorpedoArc.TubeTarget", "byte[1..12][1..5]"},
      {"TorpedoArc.TubeWarhead", "byte[1..12][1..5]"},
      {"TorpedoArc.LauncherAngle", "byte[1..12]"},
      {"TorpedoArc.TorpedoTubeCount", "byte[1..12]"},
      {"TorpedoArc.TubeInFlight", "byte[1..12][1..5]"},
      {"TorpedoArc.TubeLoaded", "byte[1..12][1..5]"},
      {"TorpedoArc.TubeArmed", "byte[1..12][1..5]"},
      {"TorpedoArc.TubeLaunchedAtWarp", "byte[1..12][1..5]"},
      {"TorpedoArc.TorpedoTubeProgress", "int32[1..12][1..5]"},
      {"TorpedoArc.TubeFlightFrames", "int32[1..12][1..5]"},
      {"TorpedoArc.TorpedoReloadTime", "real[1..2][1..12][1..5]"},
      {"TorpedoArc.TorpedoX", "real[1..12][1..5]"},
      {"TorpedoArc.TorpedoY", "real[1..12][1..5]"},
      {"TorpedoArc.TorpedoHeading", "real[1..12][1..5]"},
      {"TorpedoArc.LauncherDistance", "real[1..12]"},
      {"PulseSpriteHeight", "int32[1..4]"},
      {"PulseSpriteWidth", "int32[1..4]"},
      {"PulseArc", "PulseArc[1..4]"},
      {"PulseArc.PulseMountRepairTimer", "int32[1..12]"},
      {"PulseArc.PulseMountState", "byte[1..12]"},
      {"PulseArc.BoltHeading", "byte[1..12][1..5]"},
      {"PulseArc.PulseMountAngle", "byte[1..12]"},
      {"PulseArc.PulseBarrelCount", "byte[1..12]"},
      {"PulseArc.BoltInFlight", "byte[1..12][1..5]"},
      {"PulseArc.BoltAimedAtFlagship", "byte[1..12][1..5]"},
      {"PulseArc.BarrelLoaded", "byte[1..12][1..5]"},
      {"PulseArc.PulseBarrelCharge", "real[1..12][1..5]"},
      {"PulseArc.PulseBarrelChargeMax", "real[1..12][1..5]"},
      {"PulseArc.BoltX", "real[1..12][1..5]"},
      {"PulseArc.BoltY", "real[1..12][1..5]"},
      {"PulseArc.PulseMountDistance", "real[1..12]"},
      {"BeamRepairTimer", "int32[1..20]"},
      {"BeamState", "byte[1..20]"},
      {"BeamCharge", "real[1..20]"},
      {"BeamChargeMax", "int32[1..20]"},
      {"BeamArc", "byte[1..20]"},
      {"BeamFiring", "byte[1..20]"},
      {"BeamEmitterAngle", "byte[1..20]"},
      {"BeamEmitterDistance", "int32[1..20]"},
      {"BeamOnTop", "byte[1..20]"},
      {"Shield", "real[1..4]"},
      {"ShieldSaved", "real[1..4]"},
      {"ShieldEmitterRepairTimer", "int32[1..4]"},
      {"ShieldEmitterState", "byte[1..4]"},
      {"DistanceTable", "real[1..10]"},
      {"TrailX", "int32[1..3][1..16]"},
      {"TrailY", "int32[1..3][1..16]"},
      {"TrailAge", "byte[1..3]"},
      {"EngineDistance", "byte[1..3]"},
      {"EngineAngle", "byte[1..3]"},
      {"TrailStyle", "byte[1..3]"},
  };
  Tlod ship;
  std::map<std::string, std::string> shapes;
  ship.visit(ShapeCollector{"", &shapes});
  // The maps must be equal, so a table that is added, removed or renamed fails here just as one
  // with changed bounds does.
  EXPECT_EQ(shapes, expected);
}

TEST(ShipRecord, PercentagesAreOfTheClassMaximaAndZeroWithoutOne) {
  Tlod ship;
  ship.Hull = 500;
  // The unit is one percent of the class maximum, so 500 / 10 gives 50.
  ship.HullPercentUnit = 10;  // a class hull of 1000 started at half strength
  ship.Armour = 0;
  // A zero unit must give 0 percent, not a division of 0 by 0.
  ship.ArmourPercentUnit = 0;  // a class without armour
  ship.Shield[2] = 0;
  ship.ShieldPercentUnit[2] = 0;  // a facing without a shield
  ship.Shield[1] = 2000;
  // 2000 / 4 gives 500: the percentage is not capped at 100.
  ship.ShieldPercentUnit[1] = 4;  // reinforced far above its class maximum
  ship.EnergyReserve = 0;
  EXPECT_EQ(ship.HullPercent(), 50);
  EXPECT_EQ(ship.ArmourPercent(), 0);
  EXPECT_EQ(ship.ShieldPercent(2), 0);
  EXPECT_EQ(ship.ShieldPercent(1), 500);
  EXPECT_EQ(ship.EnergyPercent(), 0);
  EXPECT_TRUE(ship.Living());
  // Living follows the hull: true at 500, false at 0, with nothing else changed in between.
  ship.Hull = 0;
  EXPECT_FALSE(ship.Living());
}

}  // namespace
