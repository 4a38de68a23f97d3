#include "core/data/FoodImport.h"

#include "core/data/DM2Fields.h"
#include "core/data/DM2Schema.h"
#include "foundation/text/PMoji.h"
#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Morph.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <charconv>
#include <map>
#include <optional>
#include <cmath>
#include <set>

namespace {


// The columns of the composition table.
enum Column : int {
  cGroup = 0,
  cFoodNo = 1,
  cName = 3,
  cWaste = 4,
  cEnergyKJ = 5,
  cEnergy = 6,
  cWater = 7,
  cProtein = 9,       // protein from the nitrogen
  cCholesterol = 11,
  cLipid = 12,
  cFibre = 16,        // total dietary fibre
  cCarbohydrate = 18,  // carbohydrate by difference
  cAsh = 20,
  cSodium = 21,
  cPotassium = 22,
  cCalcium = 23,
  cMagnesium = 24,
  cPhosphorus = 25,
  cIron = 26,
  cZinc = 27,
  cCopper = 28,
  cManganese = 29,
  cRetinol = 34,
  cCaroteneEq = 38,   // beta-carotene equivalent
  cRetinolActivity = 39,
  cVitD = 40,
  cTocopherolA = 41,
  cVitK = 45,
  cThiamin = 46,
  cRiboflavin = 47,
  cNiacin = 48,
  cVitB6 = 50,
  cVitB12 = 51,
  cFolate = 52,
  cPantothenic = 53,
  cVitC = 55,
  cSaltEq = 57,
  cColumnCount = 58,
};

constexpr TFoodColumn kColumns[] = {
    {fn::Energy, cEnergy},           {fn::EnergyKJ, cEnergyKJ},
    {fn::Suibun, cWater},            {fn::Tanpakushitsu, cProtein},
    {fn::Shishitsu, cLipid},         {fn::Toushitsu, cCarbohydrate},
    {fn::Haibun, cAsh},              {fn::Natrium, cSodium},
    {fn::Kalium, cPotassium},        {fn::Calcium, cCalcium},
    {fn::Magnesium, cMagnesium},     {fn::RinKana, cPhosphorus},
    {fn::Tetsu, cIron},              {fn::Aen, cZinc},
    {fn::Dou, cCopper},              {fn::Mangan, cManganese},
    {fn::Retinol, cRetinol},         {fn::Carotene, cCaroteneEq},
    {fn::AKouryoku, cRetinolActivity}, {fn::VitD, cVitD},
    {fn::VitE, cTocopherolA},        {fn::VitK, cVitK},
    {fn::VitB1, cThiamin},           {fn::VitB2, cRiboflavin},
    {fn::Niacin, cNiacin},           {fn::VitB6, cVitB6},
    {fn::VitB12, cVitB12},           {fn::Yousan, cFolate},
    {fn::PantothenSan, cPantothenic}, {fn::VitC, cVitC},
    {fn::Cholesterol, cCholesterol}, {fn::Souryou, cFibre},
    {fn::ShokuenSoutouRyou, cSaltEq},
};

bool isDecimal(std::string_view s) {
  if (s.empty()) return false;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

// A component value as the food table keeps it: "" for "null" (not measured,
// or a trace) and the other marks of "nothing"; a number with the marks the
// table puts around some values ("(0)" estimated, "14.0†", a stray quote)
// taken off. False for anything else.
bool componentValue(std::string_view raw, std::string& value) {
  const std::string_view t = txt::trimSpace(raw);
  value.clear();
  if (t.empty() || t == "null" || t == "-" || t == "Tr" || t == "(Tr)") return true;
  static constexpr std::string_view kMarks[] = {"'", "\"", "(", ")", "[", "]", "*", "\xE2\x80\xA0", "\xE2\x80\xA1"};
  for (std::size_t i = 0; i < t.size();) {
    const char c = t[i];
    if ((c >= '0' && c <= '9') || c == '.') {
      value += c;
      ++i;
      continue;
    }
    std::size_t mark = 0;
    for (std::string_view m : kMarks)
      if (t.substr(i, m.size()) == m) mark = m.size();
    if (!mark) return false;
    i += mark;
  }
  return isDecimal(value);
}

// Blanks at both ends go, runs of blanks inside become one blank.
std::string tidyName(std::string_view s) {
  std::string r;
  for (char c : txt::trimSpace(s)) {
    if (c == ' ' && !r.empty() && r.back() == ' ') continue;
    r += c;
  }
  return r;
}

bool isKana(std::string_view s, std::size_t i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b >= 0xA6 && b <= 0xDF) return true;  // half-width katakana and marks
  if (cp932::charLen(s, i) != 2) return false;
  const unsigned code = (b << 8) | static_cast<unsigned char>(s[i + 1]);
  return (code >= 0x829F && code <= 0x82F1)     // hiragana
         || (code >= 0x8340 && code <= 0x8396)  // katakana
         || code == 0x815B                       // long vowel mark
         || (code >= 0x8152 && code <= 0x8155);  // iteration marks
}

// A kanji (or the kanji iteration mark) at s[i].
bool isKanji(std::string_view s, std::size_t i) {
  if (cp932::charLen(s, i) != 2) return false;
  const unsigned code = (static_cast<unsigned char>(s[i]) << 8) | static_cast<unsigned char>(s[i + 1]);
  return code >= 0x889F || code == 0x8158;
}

// The closing bracket of an opening one at s[i], or "" when s[i] opens none.
std::string_view closingOf(std::string_view s, std::size_t i) {
  struct Pair {
    const char* open;
    const char* close;
  };
  static constexpr Pair kPairs[] = {{"<", ">"},   {"(", ")"},   {"[", "]"},   {"＜", "＞"}, {"（", "）"},
                                    {"［", "］"}, {"【", "】"}, {"〈", "〉"}, {"《", "》"}, {"〔", "〕"}};
  const std::size_t n = cp932::charLen(s, i);
  for (const Pair& p : kPairs)
    if (s.substr(i, n) == p.open) return p.close;
  return {};
}

// Well-formed UTF-8: no stray continuation bytes, no overlong or cut-off sequences.
bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned cp = 0;
    if (b < 0x80) n = 1, cp = b;
    else if (b >= 0xC2 && b <= 0xDF) n = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, cp = b & 0x07;
    else return false;
    if (i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n;
  }
  return true;
}

}  // namespace

std::span<const TFoodColumn> FoodCompositionColumns() { return kColumns; }

std::size_t LeadingLabelsEnd(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s.substr(i, 2) == "　") {
      i += cp932::charLen(s, i);
      continue;
    }
    const std::string_view close = closingOf(s, i);
    if (close.empty()) break;
    // Skip the label up to its closing bracket, character by character.
    std::size_t j = i + cp932::charLen(s, i);
    while (j < s.size() && s.substr(j, close.size()) != close) j += cp932::charLen(s, j);
    i = j < s.size() ? j + close.size() : j;
  }
  return i;
}

std::string CutReading(std::string_view s, std::size_t maxBytes) {
  std::string r = cp932::cutBytes(s, maxBytes);
  // A half-width kana and its voiced or semi-voiced mark are one sound: a cut
  // before the mark drops the kana too.
  const auto mark = [](unsigned char b) { return b == 0xDE || b == 0xDF; };
  if (!r.empty() && r.size() < s.size() && mark(static_cast<unsigned char>(s[r.size()]))) r.pop_back();
  return r;
}

std::string FoodReading(const std::string& name) {
  const std::string_view s = name;
  const std::size_t i = LeadingLabelsEnd(s);
  if (i >= s.size()) return {};
  std::size_t end = i;
  if (isKana(s, i)) {
    while (end < s.size() && isKana(s, end)) end += cp932::charLen(s, end);
    return CutReading(ToHalfWidth(s.substr(i, end - i)), kd::FoodReadingBytes);
  }
  if (!isKanji(s, i)) return {};
  // The leading words: up to the first blank or label.
  while (end < s.size() && s[end] != ' ' && s.substr(end, 2) != "　" && closingOf(s, end).empty())
    end += cp932::charLen(s, end);
  return CutReading(TextReading(std::string(s.substr(i, end - i))), kd::FoodReadingBytes);
}

std::string TextReading(const std::string& text) {
  const std::optional<std::string> kana = morph::reading(text);
  return kana ? ToHalfWidth(*kana) : std::string();
}

std::string FacilityFoodName(const std::string& name) {
  const std::size_t i = LeadingLabelsEnd(name);
  return i < name.size() ? name.substr(i) : name;
}

// ---------------------------------------------------------------- facility names that tell foods apart

namespace {

using Words = std::vector<std::string>;

Words splitWords(const std::string& s) {
  Words out;
  for (std::string_view w : txt::split(s, ' '))
    if (!w.empty()) out.emplace_back(w);
  return out;
}

std::size_t charCount(std::string_view w) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < w.size(); i += cp932::charLen(w, i)) ++n;
  return n;
}

// The word without its last character (a cut on a character boundary).
std::string withoutLastChar(const std::string& w) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < w.size(); i += cp932::charLen(w, i)) last = i;
  return w.substr(0, last);
}

bool startsWithAny(std::string_view w, std::initializer_list<std::string_view> marks) {
  for (std::string_view m : marks)
    if (w.substr(0, m.size()) == m) return true;
  return false;
}
// A note in round brackets, as the 2020 names end ("(添付調味料等を含むもの)").
bool isNote(std::string_view w) { return startsWithAny(w, {"(", "（"}); }
// A class label inside a name ("[即席めん類]"): the first words to go.
bool isLabel(std::string_view w) { return startsWithAny(w, {"[", "［", "<", "＜", "【"}); }

// A name as its head word (the food), its middle words and its tail: the
// last word, the state (生, ゆで, 焼き, 乾, 水煮 ...), with the word before it
// when the last one is a note. Head and tail tell foods apart most often.
struct NameParts {
  std::string head;
  Words middle, tail;
  std::string text() const {
    std::string s = head;
    for (const Words* part : {&middle, &tail})
      for (const std::string& w : *part) s += " " + w;
    return s;
  }
};

NameParts partsOf(const std::string& name) {
  const Words w = splitWords(name);
  NameParts p;
  if (w.empty()) return p;
  p.head = w[0];
  if (w.size() == 1) return p;
  const std::size_t tail = isNote(w.back()) && w.size() >= 3 ? 2 : 1;
  p.middle.assign(w.begin() + 1, w.end() - static_cast<std::ptrdiff_t>(tail));
  p.tail.assign(w.end() - static_cast<std::ptrdiff_t>(tail), w.end());
  return p;
}

// Shortens the longest middle word that `pick` allows by one character (a
// word of two characters or fewer goes whole); false when none is left.
template <typename Pick>
bool shortenMiddle(NameParts& p, Pick pick) {
  std::size_t best = p.middle.size();
  for (std::size_t i = 0; i < p.middle.size(); ++i)
    if (pick(p.middle[i]) && (best == p.middle.size() || charCount(p.middle[i]) > charCount(p.middle[best]))) best = i;
  if (best == p.middle.size()) return false;
  if (charCount(p.middle[best]) <= 2) p.middle.erase(p.middle.begin() + static_cast<std::ptrdiff_t>(best));
  else p.middle[best] = withoutLastChar(p.middle[best]);
  return true;
}

std::string cutToField(const std::string& s, std::size_t maxBytes) {
  return TrimBlanksWRight(cp932::cutBytes(s, maxBytes));
}

// The name within maxBytes, shortened in the middle: the class labels go
// first (unless they are among the words to keep), then the other middle
// words lose characters from their ends, then the note its opening words,
// then the words to keep; head and state stay.
std::string fitName(const std::string& name, const std::set<std::string>& keep, std::size_t maxBytes) {
  if (name.size() <= maxBytes) return name;
  NameParts p = partsOf(name);
  auto fits = [&] { return p.text().size() <= maxBytes; };
  std::erase_if(p.middle, [&](const std::string& w) { return isLabel(w) && !keep.contains(w); });
  std::vector<bool> kept;
  for (const std::string& w : p.middle) kept.push_back(keep.contains(w));
  // Only the words not to keep are shortened here; the kept ones are marked by position.
  while (!fits()) {
    std::size_t best = p.middle.size();
    for (std::size_t i = 0; i < p.middle.size(); ++i)
      if (!kept[i] && (best == p.middle.size() || charCount(p.middle[i]) > charCount(p.middle[best]))) best = i;
    if (best == p.middle.size()) break;
    if (charCount(p.middle[best]) <= 2) {
      p.middle.erase(p.middle.begin() + static_cast<std::ptrdiff_t>(best));
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(best));
    } else {
      p.middle[best] = withoutLastChar(p.middle[best]);
    }
  }
  if (!fits() && !p.tail.empty() && isNote(p.tail.back())) {
    std::string& note = p.tail.back();
    while (!fits() && charCount(note) > 6) {
      const std::size_t open = cp932::charLen(note, 0);
      note.erase(open, cp932::charLen(note, open));
    }
  }
  while (!fits() && shortenMiddle(p, [](const std::string&) { return true; })) {
  }
  return cutToField(p.text(), maxBytes);
}

// The innermost label the name begins with ("(いわし類)" of "<魚類> (いわし類)
// 缶詰 水煮"), put back before a name that cannot be told apart without it.
std::string withInnermostLabel(const std::string& name) {
  const std::size_t end = LeadingLabelsEnd(name);
  if (end == 0 || end >= name.size()) return name;
  const Words labels = splitWords(name.substr(0, end));
  return labels.empty() ? name : labels.back() + " " + name.substr(end);
}

}  // namespace

std::vector<std::string> FacilityFoodNames(const std::vector<std::string>& names, const std::vector<std::string>& codes,
                                           std::size_t maxBytes) {
  const std::size_t n = names.size();
  std::vector<std::string> source(n), out(n);
  std::vector<std::set<std::string>> keep(n);
  for (std::size_t i = 0; i < n; ++i) {
    source[i] = FacilityFoodName(names[i]);
    out[i] = fitName(source[i], keep[i], maxBytes);
  }
  auto lookAlikes = [&] {
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < n; ++i) byName[out[i]].push_back(i);
    std::vector<std::vector<std::size_t>> groups;
    for (auto& [name, members] : byName)
      if (members.size() > 1) groups.push_back(std::move(members));
    return groups;
  };
  // Foods that came out alike keep the words that tell them apart; where
  // their words are the same, the label their names begin with comes back.
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    const auto groups = lookAlikes();
    if (groups.empty()) break;
    for (const auto& group : groups) {
      std::map<std::string, std::size_t> seen;
      for (std::size_t i : group) {
        const Words w = splitWords(source[i]);
        for (const std::string& word : std::set<std::string>(w.begin(), w.end())) ++seen[word];
      }
      std::set<std::string> telling;
      for (const auto& [word, count] : seen)
        if (count < group.size()) telling.insert(word);
      for (std::size_t i : group) {
        if ((telling.empty() || round >= 2) && source[i] == FacilityFoodName(names[i]))
          source[i] = withInnermostLabel(names[i]);
        keep[i].insert(telling.begin(), telling.end());
        out[i] = fitName(source[i], keep[i], maxBytes);
      }
    }
  }
  // What words cannot tell apart, the food number does.
  for (const auto& group : lookAlikes())
    for (std::size_t i : group) out[i] = cutToField(out[i], maxBytes - codes[i].size() - 1) + " " + codes[i];
  return out;
}

namespace {

// A value of the table goes into its field as it stands: never cut, never
// wrapped round ("" always fits).
bool valueFits(const char* fieldName, const std::string& v) {
  if (v.empty()) return true;
  const kd::TableSpec& spec = *kd::FindTable(kd::Fd);
  for (const kd::FieldSpec& f : spec.fields) {
    if (std::string_view(f.name) != fieldName) continue;
    double d = 0;
    std::from_chars(v.data(), v.data() + v.size(), d);
    return kd::TextFits(f, v) && kd::IntegerFits(spec, f, d);
  }
  return true;
}

std::string unfit(int column, const char* fieldName, const std::string& v) {
  return std::to_string(column + 1) + " 列目の " + fieldName + " の値 " + v + " が項目に収まりません";
}

}  // namespace

bool ReadFoodComposition(const std::string& fileUtf8, std::vector<TFoodCompositionRow>& rows, std::string& error) {
  rows.clear();
  const std::string where = "食品成分表 " + cp932::fromUtf8(fileUtf8);
  std::string text;
  if (!fileio::readAll(fileUtf8, text)) {
    error = where + " を読めません。ファイルがあるか確かめてください。";
    return false;
  }
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte order mark

  std::set<std::string> codes;
  const std::vector<std::string> lines = txt::splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t lineNo = i + 1;
    if (txt::trimSpace(line).empty()) continue;

    auto broken = [&](const std::string& why) {
      error = where + " の " + std::to_string(lineNo) + " 行目が読めません（" + why + "）。";
      return false;
    };
    if (!validUtf8(line)) return broken("UTF-8 の文字ではありません");
    const std::vector<std::string_view> f = txt::split(line, ',');
    if (f.size() != cColumnCount)
      return broken("項目が " + std::to_string(f.size()) + " 個あります。" + std::to_string(cColumnCount) +
                    " 個のはずです");

    TFoodCompositionRow row;
    const std::string_view code = txt::trimSpace(f[cFoodNo]);
    if (code.size() != 5 || !isDecimal(code) || code.find('.') != std::string_view::npos)
      return broken("食品番号が5桁の数字ではありません");
    row.code = std::string(code);
    if (!codes.insert(row.code).second) return broken("食品番号 " + row.code + " が二度あります");

    const std::string_view group = txt::trimSpace(f[cGroup]);
    if (group.empty() || group.size() > 2 || !isDecimal(group) || group.find('.') != std::string_view::npos)
      return broken("分類番号が数字ではありません");
    row.group = std::stoi(std::string(group));

    row.name = tidyName(cp932::fromUtf8(f[cName]));
    if (row.name.empty()) return broken("食品名がありません");
    row.reading = FoodReading(row.name);

    if (!componentValue(f[cWaste], row.waste)) return broken("廃棄率が数字ではありません");
    if (!valueFits(fn::HaikiRitsu, row.waste)) return broken(unfit(cWaste, fn::HaikiRitsu, row.waste));
    for (const TFoodColumn& c : kColumns) {
      std::string v;
      if (!componentValue(f[c.column], v))
        return broken("成分値 " + cp932::fromUtf8(std::string(txt::trimSpace(f[c.column]))) + " が数字ではありません");
      if (!valueFits(c.field, v)) return broken(unfit(c.column, c.field, v));
      row.nutrients.push_back(std::move(v));
    }
    rows.push_back(std::move(row));
  }
  if (rows.empty()) {
    error = where + " に食品がありません。";
    return false;
  }
  return true;
}

// The composition table does not mark the green and yellow vegetables that the
// food-group bins count apart; the usual rule does: a vegetable (group 6) with
// at least 600 ug of beta-carotene equivalent per 100 g.
static bool GreenYellowVegetable(const TFoodCompositionRow& r, std::size_t caroteneColumn) {
  if (r.group != 6 || caroteneColumn >= r.nutrients.size() || r.nutrients[caroteneColumn].empty()) return false;
  double carotene = 0;
  std::from_chars(r.nutrients[caroteneColumn].data(), r.nutrients[caroteneColumn].data() + r.nutrients[caroteneColumn].size(), carotene);
  return carotene >= 600;
}

int WriteFoods(db::Database& database, const std::vector<TFoodCompositionRow>& rows) {
  const kd::TableSpec& spec = *kd::FindTable(kd::Fd);
  auto indexOf = [&](const char* name) {
    for (std::size_t i = 0; i < spec.fields.size(); ++i)
      if (spec.fields[i].name == name) return int(i);
    throw db::Error(std::string("no field ") + name);
  };
  std::string sql = "INSERT INTO " + db::quoteIdent(kd::Fd) + " VALUES (";
  for (std::size_t i = 0; i < spec.fields.size(); ++i) sql += i ? ", ?" : "?";
  sql += ")";

  std::vector<int> nutrientField;
  for (const TFoodColumn& c : kColumns) nutrientField.push_back(indexOf(c.field));
  const int iCode = indexOf(fn::ShokuhinCode), iFacility = indexOf(fn::ShisetsuShokuhinMei),
            iReading = indexOf(fn::ShokuhinMeiYomi), iName = indexOf(fn::ShokuhinMei), iGroup = indexOf(fn::ShokuhinGun),
            iWaste = indexOf(fn::HaikiRitsu), iGroupS = indexOf(fn::ShokuhinGunS);
  std::size_t caroteneColumn = 0;
  while (kColumns[caroteneColumn].column != cCaroteneEq) ++caroteneColumn;

  // A value in the form of its field: texts cut to the field's size, real
  // numbers as the table gives them, integers rounded a half away from zero
  // as the rest of the program rounds; "" stays empty.
  auto fieldValue = [&](int field, const std::string& v) -> db::Value {
    if (v.empty()) return {};
    const kd::FieldSpec& f = spec.fields[std::size_t(field)];
    if (f.kind == kd::FK::Alpha) return db::Value(cp932::cutBytes(v, std::size_t(f.size)));
    double d = 0;
    std::from_chars(v.data(), v.data() + v.size(), d);  // checked when it was read
    if (f.kind == kd::FK::Number) return db::Value(d);
    return db::Value(static_cast<long long>(std::round(d)));
  };

  // A name cut to its field's size, without the blank the cut may leave at
  // its end (the words of a name are parted by blanks).
  auto cutName = [&](const std::string& name, int field) {
    return TrimBlanksWRight(cp932::cutBytes(name, std::size_t(spec.fields[std::size_t(field)].size)));
  };

  std::vector<std::string> names, codes;
  for (const TFoodCompositionRow& r : rows) {
    names.push_back(r.name);
    codes.push_back(r.code);
  }
  const std::vector<std::string> facility =
      FacilityFoodNames(names, codes, std::size_t(spec.fields[std::size_t(iFacility)].size));

  db::Transaction tr(database);
  int written = 0;
  for (const TFoodCompositionRow& r : rows) {
    std::vector<db::Value> v(spec.fields.size());
    v[std::size_t(iCode)] = r.code;
    v[std::size_t(iFacility)] = facility[std::size_t(written)];
    if (!r.reading.empty()) v[std::size_t(iReading)] = r.reading;
    v[std::size_t(iName)] = cutName(r.name, iName);
    v[std::size_t(iGroup)] = r.group;
    v[std::size_t(iGroupS)] = GreenYellowVegetable(r, caroteneColumn) ? 1 : 0;
    v[std::size_t(iWaste)] = fieldValue(iWaste, r.waste);
    for (std::size_t k = 0; k < nutrientField.size() && k < r.nutrients.size(); ++k)
      v[std::size_t(nutrientField[k])] = fieldValue(nutrientField[k], r.nutrients[k]);
    for (const char* zero : {fn::ShutsugenKaisuu, fn::EiyouKeisanF, fn::ShisetsuShokuhinBunrui, fn::PRINTF})
      v[std::size_t(indexOf(zero))] = 0;
    db::Query q(database, sql);
    q.bindAll(v);
    q.run();
    ++written;
  }
  tr.commit();
  return written;
}
