/*
 * Converts meal slots between index, text and sortable date key, and builds and shortens menu
 * names that are joined by commas. A new menu record takes its kind from the shared session, so
 * KonKindSet has to come before InitMenuRecord for a changed kind to reach the record.
 */
#include "core/records/KMBKon.h"

#include "foundation/text/PbasStr.h"
#include "platform/State.h"

TKonSession& konSession() { return state::owned<TKonSession>("TKonSession"); }

namespace {

// The meal characters in index order; each is two bytes.
constexpr std::string_view kMealChars = "朝昼夕間計一日";

}  // namespace

void InitMenuRecord(TcKon& K) {
  K = TcKon{};
  K.MakeDate = Today();
  K.Kind = konSession().KonKind;
}

void KonKindSet(int Kind) {
  konSession().KonKind = static_cast<std::uint8_t>(Kind);
  konSession().KonKindDef = konSession().KonKind;
}

std::string AsaYuuName(int Index) {
  // The byte offset is (Index - 1) * 2, so 3 cuts bytes 4 and 5, 夕.
  if (Index >= 1 && Index <= 5) return std::string(kMealChars.substr(static_cast<std::size_t>(Index - 1) * 2, 2));
  if (Index == 6) return "一日";
  return {};
}

int AsaYuuIndex(std::string_view Text) {
  const std::string t = TrimBlanksW(Text);
  if (t.empty()) return 0;
  const std::size_t len = cp932::charLen(t, 0);
  if (len != 2) return 0;
  const std::string_view first(t.data(), 2);
  for (std::size_t i = 0; i + 2 <= kMealChars.size(); i += 2) {
    if (kMealChars.substr(i, 2) == first) {
      const int idx = static_cast<int>(i / 2) + 1;  // 朝 1 .. 計 5, 一 6, 日 7
      if (idx <= 5) return idx;
      // A text that starts with 一 means the day total, 5; one that starts with 日 is no meal.
      return idx == 6 ? 5 : 0;
    }
  }
  return 0;
}

bool WeekCellValid(int Day, int Meal) { return Day >= 1 && Day <= 7 && Meal >= 1 && Meal <= 4; }

void DateMealKey(int Meal, TDateTime Date, TDateMealKey& Out) {
  Out.Date = std::floor(Date);
  Out.Meal = Meal;
  Out.Spare = 0;
  // Date 45000.75 with meal 3 gives 45000.3. Keys sort by date and then meal as long as Meal stays
  // below 10.
  Out.Key = Out.Date + Meal / 10.0;
}

std::string KonDayDefName(std::string_view MealText, std::string_view ShokuShName) {
  std::string s(MealText);
  s += ',';
  s += ShokuShName;
  return s;
}

std::string KonNameShort(std::string_view Name) {
  // Commas are single bytes that no second byte of a double-byte character
  // can be, so a plain scan finds the items.
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= Name.size(); ++i) {
    // The extra pass at the end closes the last item, so "a,b," has three items and becomes "b,".
    if (i == Name.size() || Name[i] == ',') {
      items.push_back(Name.substr(start, i - start));
      start = i + 1;
    }
  }
  if (items.size() < 3) return std::string(Name);
  std::string s(items[1]);
  s += ',';
  s += items[2];
  return s;
}

void KonHandoverClear() { konSession().KonHandover = TKonHandover{}; }
