// The one translation of a failure of the data layer, or of a value check,
// into the system's Japanese words: every box that reports such an error
// takes its text from here, so the engine's English never reaches a user.
// The technical text goes to standard error.
#pragma once
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

// The words for a number outside its range, naming the field by its label:
// "年齢は、0～150 の整数で入力して下さい。" for whole numbers (decimals 0),
// "身長は、0～300 の数値で入力して下さい。" for numbers with decimals.
std::string RangeText(std::string_view label, double min, double max, int decimals);

// The words for a text that is no number where a number of any size is
// asked: "身長は、数値で入力して下さい。".
std::string NumberText(std::string_view label);

// A value refused by a field's rule before it reached the data layer; its
// text is RangeText's, or the given words.
class ValueRangeError : public std::runtime_error {
 public:
  ValueRangeError(std::string_view label, double min, double max, int decimals)
      : std::runtime_error(RangeText(label, min, max, decimals)) {}
  explicit ValueRangeError(const std::string& words) : std::runtime_error(words) {}
};

// The user said no to a question a save asked: nothing is saved and nothing
// more is told.
class ActionCancelled : public std::runtime_error {
 public:
  ActionCancelled() : std::runtime_error("cancelled") {}
};

// The words for a value taken twice: "このデ－タは既に登録済みです。".
std::string DuplicateText();

// The words for a data file that SQLite found damaged, with its path (CP932)
// and what to do.
std::string DamagedDataFileText(const std::string& dataFile);

// The message for an error, chosen by its kind: a value taken twice, a value
// out of range (label and range), a full disk, a file another program holds,
// a damaged file; anything else is the caller's first line, or
// "デ－タを登録できませんでした。" when none is given; "" for ActionCancelled.
std::string DbErrorText(const std::exception& e, std::string_view firstLine = {});

// The error box of a failed save or check: DbErrorText's words; none for
// ActionCancelled.
void ShowDbErrorBox(const std::exception& e, std::string_view firstLine = {});
