/*
 * Turns an exception into the Japanese text shown to the user, and can show it in an error box.
 * DbErrorText sorts by exception type first and hands database errors to dbText, which sorts by
 * their kind; ShowDbErrorBox wraps the result in a message request.
 */
#include "foundation/basic/DbErrorText.h"

#include "foundation/basic/Dialogs.h"
#include "platform/Cp932.h"
#include "platform/db/ErrorKind.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

constexpr char kDuplicate[] = "このデ－タは既に登録済みです。";
constexpr char kNotStored[] = "デ－タを登録できませんでした。";
constexpr char kDiskFull[] = "ディスクに空きがないため、デ－タを登録できませんでした。\n不要なファイルを削除してから、もう一度登録して下さい。";
constexpr char kHeld[] = "データファイルを他のプログラムが使用しているため、デ－タを登録できませんでした。\n他のプログラムを終了してから、もう一度登録して下さい。";
constexpr char kOutOfRange[] = "入力された値が、入力できる範囲にありません。";
constexpr char kRestoreHint[] = "\nバックアップ用のプログラム（Savrel）で、バックアップからデータを書き戻してください。";

std::string figure(double v, int decimals) {
  if (decimals <= 0) return std::to_string(static_cast<long long>(std::llround(v)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

constexpr char kNumberWords[] = "は、数値で入力して下さい。";

struct TypeWords {
  db::FieldType type;
  const char* words;  // after the field's name
};

// What a value of each type must be, where the layer names no range.
constexpr TypeWords kTypeWords[] = {
    {db::FieldType::Integer, "は、整数で入力して下さい。"},
    {db::FieldType::Float, kNumberWords},
    {db::FieldType::Date, "は、日付で入力して下さい。"},
};

std::string badValueText(const db::Error& e) {
  const db::FieldType type = db::failedFieldType(e);
  const std::string field = db::failedField(e);
  // A SmallInt holds 16 bits, so its limits are known and can be named; the types in kTypeWords
  // are told only what sort of value to type.
  if (type == db::FieldType::SmallInt) return RangeText(field, -32768, 32767, 0);
  for (const TypeWords& w : kTypeWords)
    if (w.type == type) return field + w.words;
  return kOutOfRange;
}

std::string dbText(const db::Error& e, std::string_view firstLine) {
  switch (db::kindOf(e)) {
    case db::ErrorKind::Duplicate: return kDuplicate;
    case db::ErrorKind::CheckFailed: return kOutOfRange;
    case db::ErrorKind::BadValue: return badValueText(e);
    case db::ErrorKind::DiskFull: return kDiskFull;
    case db::ErrorKind::Held: return kHeld;
    // The path arrives as UTF-8 and is converted, because the message text is CP932 throughout.
    case db::ErrorKind::Damaged: return DamagedDataFileText(cp932::fromUtf8(db::lastDamagedFile()));
    case db::ErrorKind::Other: break;
  }
  // Reached only by kind Other, where the caller's own sentence says more than the general one.
  return firstLine.empty() ? std::string(kNotStored) : std::string(firstLine);
}

}  // namespace

std::string RangeText(std::string_view label, double min, double max, int decimals) {
  return std::string(label) + "は、" + figure(min, decimals) + "～" + figure(max, decimals) +
         (decimals > 0 ? " の数値で入力して下さい。" : " の整数で入力して下さい。");
}

std::string NumberText(std::string_view label) { return std::string(label) + kNumberWords; }

std::string DuplicateText() { return kDuplicate; }

std::string DamagedDataFileText(const std::string& dataFile) {
  return "データファイル " + dataFile + " が壊れています。" + kRestoreHint;
}

std::string DbErrorText(const std::exception& e, std::string_view firstLine) {
  // The refusal already carries finished words. It and the cancel below return before the log
  // line, so neither is written to standard error.
  if (const auto* range = dynamic_cast<const ValueRangeError*>(&e)) return range->what();
  if (dynamic_cast<const ActionCancelled*>(&e)) return {};
  std::cerr << "Ortalin: " << cp932::toUtf8(e.what()) << '\n';
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) return dbText(*d, firstLine);
  return firstLine.empty() ? std::string(kNotStored) : std::string(firstLine);
}

void ShowDbErrorBox(const std::exception& e, std::string_view firstLine) {
  // Tested here as well, because the empty text from DbErrorText would otherwise open a box
  // without words.
  if (dynamic_cast<const ActionCancelled*>(&e)) return;
  Dialogs::Request r;
  r.kind = Dialogs::Kind::Message;
  r.type = Dialogs::MsgType::Error;
  r.text = DbErrorText(e, firstLine);
  r.buttons = Dialogs::BtnOk;
  Dialogs::ask(r);
}
