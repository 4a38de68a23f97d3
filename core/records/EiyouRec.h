// The nutrient record that the sums fill (core/nutrients/KonEiy.h) and the
// charts, tables and reports read. It has a header of its own, below the sums,
// so that the facility's record (core/data/Facility.h) can keep the
// requirement of the last chart drawn.
#pragma once
#include <array>
#include <cstddef>

// 56 double-precision slots (the records live in memory only, so the sums
// keep the decimals the food values have and a shown total is the decimal
// sum rounded, not a float's neighbour of it):
//   0       always 0
//   1..38   nutrient items 1..38 (food-table fields 9..46)
//   39      nutrient item 39 (food-table field 47)
//   40      grams of the foods summed
//   41      grams of foods whose group has no bin
//   42..53  grams per food-group bin 1..12 (slot 41 + bin)
//   54, 55  0
struct TEiyouRec {
  std::array<double, 56> V{};
  double& operator[](int i) { return V[static_cast<std::size_t>(i)]; }
  double operator[](int i) const { return V[static_cast<std::size_t>(i)]; }
  void Clear() { V.fill(0.0); }
  bool operator==(const TEiyouRec&) const = default;
};
