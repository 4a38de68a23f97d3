// The ingredient line, the record that every menu-tree node carries and every
// menu load gives (KonZaiLine.h). It has a header of its own so that
// the tree can hold lines without the line routines, which work on the tree.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "core/records/KMBKon.h"

// One ingredient line (for a group line of a text form: the group's name).
struct TZaiLineRec {
  ShortStr<30> Name;        // facility food name
  double Amount = 0;        // grams
  ShortStr<8> Code;         // "食品ｺ-ﾄﾞ"
  std::int16_t MJNO = 0;    // "ＭＪＮＯ": group code (node code in a tree)
  ShortStr<1> F1;           // "1": the line's group is flagged (display mark in a tree)
  std::int16_t Level = 0;   // group level (text-form parsing only)
  std::uint8_t GroupFlag = 0;  // a group line (text-form parsing only)

  bool operator==(const TZaiLineRec&) const = default;
};

// What a fill of lines gives: exactly the lines it filled, or none at all
// (nullopt) when it refused, with its message.
using TZaiFill = std::optional<std::vector<TZaiLineRec>>;
