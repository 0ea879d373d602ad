// Writes records as a flat JSON object: one key per value, named as the game
// names it ("Zoom", "Ships[2].Hull", "Ships[1].TorpedoArc[3].TubeX[2][1]").
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/arrays.hpp"
#include "core/reflect.hpp"

namespace k2 {

// Builds the object as one growing string. Add writes the separator before each entry, so no
// trailing comma arises, and first_ also tells Finish whether anything was written.
class FlatJson {
 public:
  void Add(const std::string& key, const std::string& raw_value) {
    text_ += first_ ? "{\n" : ",\n";
    first_ = false;
    text_ += "  ";
    Quote(key);
    text_ += ": ";
    text_ += raw_value;
  }
  // Quote can only append to text_, so the document is parked in q while the value is quoted into
  // an empty text_. The second swap restores the document and leaves the quoted value in q.
  void AddString(const std::string& key, const std::string& v) {
    std::string q;
    std::swap(q, text_);
    Quote(v);
    std::swap(q, text_);
    Add(key, q);
  }
  std::string Finish() const { return first_ ? "{}\n" : text_ + "\n}\n"; }

 private:
  void Quote(const std::string& s) {
    text_ += '"';
    // Reading as unsigned char keeps bytes of 0x80 and above out of the control-character branch,
    // so UTF-8 text passes through unchanged.
    for (unsigned char c : s) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += char(c);
      } else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        text_ += buf;
      } else {
        text_ += char(c);
      }
    }
    text_ += '"';
  }
  std::string text_;
  bool first_ = true;
};

template <class T>
struct IsArr : std::false_type {};
template <class T, int Lo, int Hi>
struct IsArr<Arr<T, Lo, Hi>> : std::true_type {};

// Acts as the visitor that a record's visit calls with each name and field. Emit writes plain
// values at once and recurses into arrays and records with a longer key.
class Dumper {
 public:
  Dumper(FlatJson& out, std::string prefix = "") : out_(out), prefix_(std::move(prefix)) {}

  template <class T>
  void operator()(const char* name, T& v) {
    Emit(prefix_ + name, v);
  }

  template <class T>
  void Emit(const std::string& key, T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      out_.Add(key, v ? "1" : "0");
    } else if constexpr (std::is_floating_point_v<U>) {
      // Seventeen significant digits let a double be read back exactly. JSON has no literal for
      // NaN or infinity, so those go out as quoted strings.
      char buf[40];
      if (std::isfinite(double(v)))
        std::snprintf(buf, sizeof buf, "%.17g", double(v));
      else
        std::snprintf(buf, sizeof buf, "\"%s\"", std::isnan(double(v)) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
      out_.Add(key, buf);
    } else if constexpr (std::is_integral_v<U>) {
      out_.Add(key, std::to_string(static_cast<long long>(v)));
    } else if constexpr (std::is_enum_v<U>) {
      out_.Add(key, std::to_string(static_cast<long long>(v)));
    } else if constexpr (std::is_same_v<U, std::string>) {
      out_.AddString(key, v);
    } else if constexpr (IsArr<U>::value) {
      // Keys carry the array's own bounds, so an Arr<T, 1, 2> gives [1] and [2], and nested arrays
      // simply append another index.
      for (long i = U::lo; i <= U::hi; ++i) Emit(key + "[" + std::to_string(i) + "]", v[i]);
    } else if constexpr (Visitable<U>) {
      Dumper inner(out_, key + ".");
      v.visit(inner);
    } else {
      // The condition depends on U, so it fails the build only when a field of an unsupported type
      // is actually dumped.
      static_assert(sizeof(U) == 0, "a field type the dump does not know");
    }
  }

 private:
  // Nested dumpers share this same object, which is how all keys land on one level; it must
  // outlive the Dumper.
  FlatJson& out_;
  std::string prefix_;
};

}  // namespace k2
