// Field listing for records that the runner dumps by name.
//
// A record lists its fields in a member template:
//
//   template <class V> void visit(V&& v) { v("Hull", Hull); v("Shields", Shields); ... }
//
// Field types may be arithmetic values, std::string, Arr<> of those, nested
// records with their own visit, and Arr<> of records. Names are the game's own.
#pragma once

#include <concepts>
#include <utility>

namespace k2 {

struct FieldProbe {
  template <class T>
  void operator()(const char*, T&) {}
};

template <class T>
concept Visitable = requires(T& t) {
  t.visit(FieldProbe{});
};

}  // namespace k2
