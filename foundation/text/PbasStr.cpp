/*
 * Searches, trims, splits and rewrites CP932 byte strings and converts numbers to text and back.
 * The substring searches go through findFrom and work with 0-based offsets and npos, which toPos
 * turns into 1-based positions where a caller gets one. splitInto fills a caller's slots;
 * SplitToItems wraps it in a vector, and the comma and bracket readers build on that vector, while
 * SplitTrimmed runs its own loop. Number reading checks the grammar first and converts second, and
 * fixed-point output is rounded by RoundHalfAway before it is printed. No state is kept between
 * calls: results travel through return values and the caller's containers.
 */
#include "foundation/text/PbasStr.h"

#include "foundation/text/PMoji.h"
#include "platform/Cp932.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>


namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view kFullSpace = "\x81\x40";

// First occurrence of F at or after the character start `from`; npos when none.
std::size_t findFrom(std::string_view S, std::string_view F, std::size_t from, bool icase = false) {
  return icase ? txt::findNoCase(S, F, from) : txt::find(S, F, from);
}

std::string replaceAll(std::string_view S, std::string_view Find, std::string_view Rep, bool icase) {
  // Without this exit an empty Find would have no length to step over.
  if (Find.empty()) return std::string(S);
  std::string out;
  std::size_t p = 0;
  // The scan reads S and writes to out, so p only moves forward past whole matches: "aaa" with
  // "aa" replaced by "b" gives "ba".
  for (std::size_t q; (q = findFrom(S, Find, p, icase)) != npos; p = q + Find.size()) {
    out.append(S.substr(p, q - p));
    out.append(Rep);
  }
  out.append(S.substr(p));
  return out;
}

// A match with its own length, because the form that was found can take a different number of
// bytes than the text asked for.
struct Hit {
  std::size_t pos = npos;  // 0-based
  std::size_t len = 0;
};

Hit findAnyWidth(std::string_view S, std::string_view Sub) {
  if (Sub.empty()) return {};
  // Only the first byte decides: a Sub that starts with ASCII is taken as already narrow, even if
  // full-width characters follow it.
  const std::string form = IsAsciiChar(static_cast<unsigned char>(Sub[0])) ? std::string(Sub) : ToHalfWidth(Sub);
  const std::string wide = ToFullWidth(form);
  // The forms are tried in order of preference, not by position. With a full-width A, "x" and a
  // half-width "A" in S, searching "A" returns offset 3, although the full-width letter stands at
  // offset 0.
  for (std::string_view f : {std::string_view(form), std::string_view(wide), Sub}) {
    const std::size_t p = findFrom(S, f, 0);
    if (p != npos) return {p, f.size()};
  }
  return {};
}

// Shifting by one frees 0 to mean "not found", so a match at the very start is still
// distinguishable as 1.
int toPos(std::size_t p) { return p == npos ? 0 : static_cast<int>(p + 1); }

// n must be the length of the character starting at p; a two-byte character is compared whole, so
// one that merely shares a byte with the full-width space is not blank.
bool isBlankAt(std::string_view s, std::size_t p, std::size_t n) {
  return (n == 1 && s[p] == ' ') || (n == 2 && s.substr(p, 2) == kFullSpace);
}

// The splitter behind SplitToArray, SplitShared and SplitByString.
int splitInto(std::string_view Delim, std::string S, std::span<std::string> Items, int MaxIndex, bool& cut) {
  cut = false;
  // The last usable slot index; it is negative for an empty span or a negative MaxIndex, which the
  // test below catches before any slot is written.
  const int top = std::min(MaxIndex, static_cast<int>(Items.size()) - 1);
  // S is the function's own copy, so clearing the slots does no harm when the caller's text is
  // itself one of them.
  for (int k = 0; k <= top; ++k) Items[k].clear();
  if (S.empty()) return 0;
  // A non-empty text with nowhere to go counts as cut, while an empty text has already returned
  // uncut.
  if (top < 0) {
    cut = true;
    return 0;
  }
  // Only the outer blanks go. A text of blanks alone becomes empty here and ends as one empty item
  // with a count of 0.
  const std::string T = TrimBlanksW(S);
  int count = 0;
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = findFrom(T, Delim, p);
    if (q == npos) {
      Items[count] = T.substr(p);
      break;
    }
    Items[count] = T.substr(p, q - p);
    // Testing before count is raised keeps the index within top. With MaxIndex 1, "a,b,c" stores
    // "a" and "b", stops at the second comma and returns 1 with cut set; "a,b" also returns 1 but
    // uncut.
    if (count == top) {
      cut = true;
      break;
    }
    ++count;
    p = q + Delim.size();
  }
  return count;
}

// The earliest of a and b in S at or after `from`.
Hit findEither(std::string_view S, std::string_view a, std::string_view b, std::size_t from) {
  const std::size_t pa = findFrom(S, a, from), pb = findFrom(S, b, from);
  if (pa == npos && pb == npos) return {};
  // On a tie the first text wins; when only one of the two occurs, that one is taken.
  if (pb == npos || (pa != npos && pa <= pb)) return {pa, a.size()};
  return {pb, b.size()};
}

// optional sign, digits, optional "." digits, optional exponent; at least one digit.
bool isStrictFloat(std::string_view t) {
  std::size_t i = 0, digits = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && IsDigitChar(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigitChar(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && IsDigitChar(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
    // An "e" must be followed by digits, so "1e" and "1e+" are refused as a whole rather than read
    // as 1.
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

// Reads all of t as a number or fails, and x is written only on success. The grammar check comes
// first because from_chars would also take words such as "inf" and "nan". A value outside the
// range of F fails too.
template <typename F>
bool strictFloat(std::string_view t, F& x) {
  if (!isStrictFloat(t)) return false;
  // from_chars does not accept a leading plus. Reading t[0] needs no length test, since the
  // grammar check demands at least one digit.
  if (t[0] == '+') t.remove_prefix(1);
  F v{};
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  x = v;
  return true;
}

// "%*.*f" in the C locale's form, of a value already rounded.
std::string fixedText(int width, int decimals, double x) {
  // The upper limit keeps the text inside buf: the largest double has 309 digits before the point,
  // and sign, point and 60 decimals still fit in 512 bytes.
  decimals = std::clamp(decimals, 0, 60);
  char buf[512];
  // The rounding happens here, so callers pass the raw value. RoundHalfAway works with at most 15
  // decimals; further places are only printed.
  const auto r = std::to_chars(buf, buf + sizeof buf, RoundHalfAway(x, decimals), std::chars_format::fixed, decimals);
  std::string s = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
  const std::size_t w = static_cast<std::size_t>(width < 0 ? -static_cast<long>(width) : width);
  if (s.size() < w) {
    if (width < 0) s.append(w - s.size(), ' ');
    else s.insert(0, w - s.size(), ' ');
  }
  return s;
}

// The number of decimals to show for a positive X: 2.5 keeps Decimals, while 2.005 has a fraction
// below the threshold and is shown with none.
int posDecimals(int Decimals, double X) { return X - std::floor(X) > 0.01 ? Decimals : 0; }

}  // namespace

// ---------------------------------------------------------------- search, replace, trim

std::string ReplaceAll(std::string_view S, std::string_view Find, std::string_view Rep) {
  return replaceAll(S, Find, Rep, false);
}

// Only one form is replaced: once Find occurs as typed, full-width occurrences in the same text
// stay. Find is never narrowed here, unlike in PosAnyWidth.
std::string ReplaceAllAnyWidth(std::string_view S, std::string_view Find, std::string_view Rep) {
  if (Find.empty()) return std::string(S);
  if (findFrom(S, Find, 0) != npos) return ReplaceAll(S, Find, Rep);
  const std::string wide = ToFullWidth(Find);
  if (findFrom(S, wide, 0) != npos) return ReplaceAll(S, wide, Rep);
  return std::string(S);
}

int PosAnyWidth(std::string_view S, std::string_view Sub) { return toPos(findAnyWidth(S, Sub).pos); }

void DeleteFirst(std::string& S, std::string_view Sub) {
  const std::size_t p = findFrom(S, Sub, 0);
  if (p != npos) S.erase(p, Sub.size());
}

std::string DeleteFirstAnyWidth(std::string_view S, std::string_view Sub) {
  std::string out(S);
  const Hit h = findAnyWidth(S, Sub);
  // Erases the length of the form found, not of Sub, which may be narrower or wider.
  if (h.pos != npos) out.erase(h.pos, h.len);
  return out;
}

int CountCharUpTo(std::string_view S, char C, int N) {
  const std::size_t end = N <= 0 ? S.size() : std::min(S.size(), static_cast<std::size_t>(N));
  int count = 0;
  // Steps by whole characters and compares single-byte ones only, so no byte of a double-byte
  // character is counted. N limits bytes, not characters: "a,b,c" with N = 2 holds one comma.
  for (std::size_t p = 0; p < end; p += cp932::charLen(S, p))
    if (S[p] == C && cp932::charLen(S, p) == 1) ++count;
  return count;
}

int CountSubstr(std::string_view Sub, std::string_view S) {
  int count = 0;
  // Moving on by the length of Sub prevents overlaps: "aa" occurs twice in "aaaa".
  for (std::size_t p = 0; (p = findFrom(S, Sub, p)) != npos; p += Sub.size()) ++count;
  return count;
}

int PosOfNth(std::string_view Sub, std::string_view S, int N) {
  std::size_t p = findFrom(S, Sub, 0);
  // N counts the further matches to step to: for "," in "a,b,c", N = 1 goes from offset 1 to
  // offset 3 and the result is 4. A negative N acts like 0.
  for (int k = 0; k < N && p != npos; ++k) p = findFrom(S, Sub, p + Sub.size());
  return toPos(p);
}

std::string CutAtNth(std::string_view Sub, std::string_view S, int N) {
  const int pos = PosOfNth(Sub, S, N);
  // Position 0 can only mean "absent" here; an occurrence at the very start gives 1 and so an
  // empty result.
  return std::string(pos == 0 ? S : S.substr(0, static_cast<std::size_t>(pos - 1)));
}

std::string ReplaceEachChar(std::string_view Chars, std::string_view Rep, std::string_view S, int IgnoreCase) {
  std::string out(S);
  for (std::size_t i = 0; i < Chars.size();) {
    const std::size_t n = cp932::charLen(Chars, i);
    // Each pass works on the result of the one before, so characters of Rep can be replaced again:
    // Chars "ab" with Rep "xb" turns "a" into "xb" and then into "xxb". The order of Chars
    // therefore matters.
    out = replaceAll(out, Chars.substr(i, n), Rep, IgnoreCase == 1);
    i += n;
  }
  return out;
}

std::string ReplaceAllText(std::string_view S, std::string_view Find, std::string_view Rep) {
  return replaceAll(S, Find, Rep, true);
}

// The pair restores a text exactly only if it holds no "@" of its own; a lone "\n" is left as it
// is.
std::string CrLfToAt(std::string_view S) { return ReplaceAll(S, "\r\n", "@"); }
std::string AtToCrLf(std::string_view S) { return ReplaceAll(S, "@", "\r\n"); }

// Walks forward from the start even for the right end, because bytes read backwards are ambiguous:
// in 0x83 0x81 0x40 the last two look like a full-width space but are the second half of a kana
// and an "@".
std::string TrimBlanksW(std::string_view S) {
  std::size_t first = npos, end = 0;
  for (std::size_t p = 0; p < S.size();) {
    const std::size_t n = cp932::charLen(S, p);
    if (!isBlankAt(S, p, n)) {
      if (first == npos) first = p;
      end = p + n;
    }
    p += n;
  }
  return first == npos ? std::string() : std::string(S.substr(first, end - first));
}

std::string TrimBlanksWRight(std::string_view S) {
  std::size_t end = 0;
  for (std::size_t p = 0; p < S.size();) {
    const std::size_t n = cp932::charLen(S, p);
    if (!isBlankAt(S, p, n)) end = p + n;
    p += n;
  }
  return std::string(S.substr(0, end));
}

// ---------------------------------------------------------------- splitting

std::string CutComment(std::string_view S) {
  const std::size_t p = findFrom(S, "'", 0);
  return std::string(p == npos ? S : S.substr(0, p));
}

int SplitToArray(std::string_view Delim, std::string_view S, std::span<std::string> Items, int MaxIndex, bool* Cut) {
  bool cut;
  const int n = splitInto(Delim, std::string(S), Items, MaxIndex, cut);
  if (Cut) *Cut = cut;
  return n;
}

std::vector<std::string> SplitToItems(std::string_view Delim, std::string_view S, bool* Cut) {
  // One slot more than the delimiter limit, since a text with 100 delimiters used has 101 items.
  std::array<std::string, SplitMaxIndex + 1> items;
  bool cut;
  const int n = splitInto(Delim, std::string(S), items, SplitMaxIndex, cut);
  if (Cut) *Cut = cut;
  // n counts delimiters, hence the extra one. The vector is never empty, and callers rely on this
  // when they call back() on it without a test.
  return {std::make_move_iterator(items.begin()), std::make_move_iterator(items.begin() + n + 1)};
}

int SplitSharedCount(std::string_view Delim, std::string_view S) {
  const std::vector<std::string> items = SplitToItems(Delim, S);
  const int n = static_cast<int>(items.size()) - 1;
  // Drops just one empty item at the end: "a,," splits into three items and counts as 2.
  return items.back().empty() ? n : n + 1;
}

std::string SplitItem(std::string_view Delim, std::string_view S, int Index) {
  // The whole text is split on each call, so a loop over many indexes is cheaper with one
  // SplitToItems result.
  const std::vector<std::string> items = SplitToItems(Delim, S);
  return Index >= 0 && Index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(Index)]
                                                              : std::string();
}

std::vector<std::string> SplitByString(std::string_view Delim, std::string_view S) {
  // An empty delimiter is never found, so without this line the whole trimmed text would come back
  // as the single item.
  if (Delim.empty()) return {std::string()};
  return SplitToItems(Delim, S);
}

int SplitTrimmed(std::string_view Delim, std::string_view S, std::span<std::string> Items, int Max, bool* Cut) {
  // Copied before the slots are cleared, because S may view one of them.
  const std::string text(S);
  const int slots = static_cast<int>(Items.size());
  // Clears one slot more than can be filled, so slot Max, where Items has it, stays empty behind
  // the last item.
  for (int k = 0; k <= Max && k < slots; ++k) Items[k].clear();
  if (Cut) *Cut = false;
  if (text.empty()) return 0;
  const int limit = std::min(Max, slots);
  int count = 0;
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = findFrom(text, Delim, p);
    const std::string piece = TrimBlanksW(q == npos ? std::string_view(text).substr(p)
                                                    : std::string_view(text).substr(p, q - p));
    // This test stands before the limit test so that a closing delimiter does not count as a cut:
    // with Max 2, "a,b," gives 2 items uncut, while "a,b,c" gives 2 with Cut set.
    if (q == npos && piece.empty()) break;  // an empty last item is not an item
    if (count >= limit) {
      if (Cut) *Cut = true;
      break;
    }
    Items[count++] = piece;
    if (q == npos) break;
    p = q + Delim.size();
  }
  return count;
}

std::string CutAtChar(std::string_view Delim, std::string_view S, int Side) {
  const std::size_t q = findFrom(S, Delim, 0);
  if (q == npos) return std::string(S);
  // Only the first Delim divides: "k=v=w" at "=" gives "k" for Side 1 and "v=w" otherwise.
  return Side == 1 ? TrimBlanksW(S.substr(0, q)) : TrimBlanksW(S.substr(q + Delim.size()));
}

int SplitCommaToArray(std::string_view S, std::span<std::string> Items, int Slots, bool* Cut) {
  const int slots = std::min(std::max(Slots, 0), static_cast<int>(Items.size()));
  // The slots are emptied before S is split, so S must not view one of them.
  for (int k = 0; k < slots; ++k) Items[k].clear();
  bool cut;
  const std::vector<std::string> items = SplitToItems(",", S, &cut);
  const int n = static_cast<int>(items.size()) - (items.back().empty() ? 1 : 0);
  const int copied = std::min(n, slots);
  for (int k = 0; k < copied; ++k) Items[k] = items[static_cast<std::size_t>(k)];
  // Two limits can drop items, the 100 delimiters of the split and the caller's Slots. With Slots
  // 2, "a,b,c" is cut, but "a,b," is not, as its empty last item was already discounted.
  if (Cut) *Cut = cut || n > slots;
  return copied;
}

int CommaTextToList(std::string_view S, std::vector<std::string>& List, int Step) {
  std::vector<std::string> items = SplitToItems(",", S);  // S may be one of List's lines: split before clearing
  if (items.back().empty()) items.pop_back();
  List.clear();
  // With Step 2, "a,1,b,2" leaves "a" and "b". The items belong to this function, so they can be
  // moved out.
  for (std::size_t k = 0; k < items.size(); ++k)
    if (Step <= 0 || k % static_cast<std::size_t>(Step) == 0) List.push_back(std::move(items[k]));
  return static_cast<int>(List.size());
}

std::vector<std::string>& SplitToList(std::string_view Delim, std::string_view S, std::vector<std::string>& List) {
  // The split is finished before List is overwritten, so S may be one of its lines.
  List = SplitToItems(Delim, S);
  return List;
}

std::string ParseParenList(std::string_view S, std::vector<std::string>& List) {
  // t is a separate copy, which also lets S be one of the lines of List cleared next.
  const std::string t = DeleteFirstAnyWidth(S, "'");
  List.clear();
  const Hit open = findEither(t, "(", "（", 0);
  // The offset is 0-based, so at most one byte may precede the bracket; that byte is dropped from
  // the result. For "'(a,b)rest" the apostrophe goes first, the bracket is at 0, List becomes "a"
  // and "b" and the result is "arest".
  if (open.pos != npos && open.pos <= 1) {
    const Hit close = findEither(t, ")", "）", open.pos + open.len);
    if (close.pos != npos) {
      // The bracket lengths come from the matches because a full-width bracket takes two bytes,
      // and the two brackets may differ in width.
      const std::string inner = t.substr(open.pos + open.len, close.pos - open.pos - open.len);
      CommaTextToList(inner, List, 0);
      std::string result = List.empty() ? std::string() : List[0];
      return result + cp932::cutBytes(std::string_view(t).substr(close.pos + close.len), 100);
    }
  }
  return t;
}

std::string JoinAltFields(std::string_view S, int First) {
  // One split for all fields: n fields looked up one by one would scan the
  // text n times.
  const std::vector<std::string_view> fields = txt::split(S, ',');
  const int n = static_cast<int>(fields.size()) - 1;  // the commas
  std::string out;
  if (n <= 1) return out;
  for (int k = 0; k < n / 2; ++k) {
    // Computed in 64 bits so that a large First cannot overflow. For "x,*a,1,*b,2" with First 1
    // the indexes are 1 and 3 and the result is "a, b, "; an index outside the fields adds just ",
    // ".
    const long long i = First + 2LL * k;
    std::string_view f = i >= 0 && i < static_cast<long long>(fields.size()) ? fields[static_cast<std::size_t>(i)]
                                                                            : std::string_view();
    if (!f.empty() && f[0] == '*') f.remove_prefix(1);
    out += f;
    out += ", ";
  }
  return out;
}

int CountCommas(std::string_view S) { return CountCharUpTo(S, ',', 0); }

std::string CommaField(std::string_view S, int N) {
  // Does not pass through splitInto, so its outer trimming and its limit of 100 delimiters do not
  // apply.
  const std::vector<std::string_view> fields = txt::split(S, ',');
  if (N < 0 || static_cast<std::size_t>(N) >= fields.size()) return {};
  return std::string(fields[static_cast<std::size_t>(N)]);
}

int MaxLineLength(const std::vector<std::string>& List, int N) {
  std::size_t best = 0;
  // N is the last index looked at, not a count, so a negative N looks at no line.
  for (int k = 0; k <= N && k < static_cast<int>(List.size()); ++k) best = std::max(best, List[k].size());
  return static_cast<int>(best);
}

// ---------------------------------------------------------------- numbers

long double LooseToExt(std::string_view S) {
  std::string kept;
  for (std::size_t p = 0; p < S.size() && kept.size() < 100; p += cp932::charLen(S, p)) {
    if (cp932::charLen(S, p) != 1) continue;
    const char c = S[p];
    if (!(IsDigitChar(static_cast<unsigned char>(c)) || c == '.' || c == '-')) continue;
    // Only zeros before the first kept byte go: "0.5" becomes ".5", which still reads as 0.5, and
    // "0" becomes empty and gives 0. After a "-" zeros are kept. Letters are skipped too, so "1e5"
    // reads as 15.
    if (c == '0' && kept.empty()) continue;
    kept += c;
  }
  long double x = 0;
  if (kept.empty() || !strictFloat(kept, x)) return 0;
  return x;
}

double LooseToFloat(std::string_view S) { return static_cast<double>(LooseToExt(S)); }
double LooseToDouble(std::string_view S) { return static_cast<double>(LooseToExt(S)); }
int LooseToInt(std::string_view S) { return RoundInt(LooseToExt(S)); }

bool TryValFloat(std::string_view S, double& X) { return strictFloat(S, X); }

int StrToInt0(std::string_view S) { return txt::parseInt(S).value_or(0); }

double StrToFloat0(std::string_view S) {
  double x = 0;
  return strictFloat(S, x) ? x : 0;
}

int RoundInt(long double X) {
  // NaN must leave first: it would fail each comparison below and reach the cast.
  if (std::isnan(X)) return 0;
  long double r = std::floor(X);
  const long double diff = X - r;
  // floor keeps diff at or above 0 for negative values as well, so one rule serves both signs: 2.5
  // stays at 2, and -2.5 starts at -3, which is odd, and goes up to -2.
  if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
  // Limits the result before the cast, since converting a value outside the range of int is
  // undefined; infinities end at the limits too.
  if (r >= static_cast<long double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<long double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

std::string IntText(long long N) { return std::to_string(N); }

std::string FloatText(double X) {
  // Also catches negative zero, which to_chars would write as "-0".
  if (X == 0) return "0";
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

double RoundHalfAway(double X, int Decimals) {
  const int dec = std::clamp(Decimals, 0, 15);
  const double p10 = std::pow(10.0, dec);
  // Works on the magnitude and puts the sign back at the end, so halves move outward on both
  // sides: -2.5 with 0 decimals becomes 2.5, then 3, then -3.
  const double scaled = std::fabs(X) * p10;
  if (!std::isfinite(scaled) || scaled >= 1e15) return X;  // no digit below the point to round
  const double lower = std::floor(scaled);
  const double tolerance = std::max(scaled, 1.0) * 1e-9;
  const double r = (scaled - lower >= 0.5 - tolerance ? lower + 1 : lower) / p10;
  if (r == 0) return 0;
  return X < 0 ? -r : r;
}

std::string FixedText(int Width, int Decimals, double X) { return fixedText(Width, Decimals, X); }

std::string ExactFigureText(int Width, double X) {
  char buf[512];
  std::string s;
  // Takes the fewest decimals, from 2 up, whose text reads back as the same double: 0.1 gives
  // "0.10", 0.125 fails with two and gives "0.125".
  for (int d = 2; d <= 40 && s.empty(); ++d) {
    const auto r = std::to_chars(buf, buf + sizeof buf, X, std::chars_format::fixed, d);
    if (r.ec != std::errc()) break;
    const std::string t(buf, r.ptr);
    double back = 0;
    if (TryValFloat(t, back) && back == X) s = t;
  }
  if (s.empty()) {
    // Reached by values that 40 decimals cannot hold, such as 1e-50, and by infinity and NaN. This
    // form is the shortest that reads back, and may use an exponent.
    const auto r = std::to_chars(buf, buf + sizeof buf, X);
    s = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
  }
  const std::size_t w = static_cast<std::size_t>(std::max(Width, 0));
  if (s.size() < w) s.insert(0, w - s.size(), ' ');
  return s;
}

std::string FloatTextFmt(int Width, int Decimals, double X) {
  if (X == 0) return {};
  // The test is on the unrounded value: with 2 decimals 3 gives "3", but 2.999 gives "3.00".
  return fixedText(Width, X == std::trunc(X) ? 0 : Decimals, X);
}

std::string FloatTextPos(int Width, int Decimals, double X) {
  // Written as a negation so that NaN also gives the empty text.
  if (!(X > 0)) return {};
  const int d = posDecimals(Decimals, X);
  // The widening follows the decimals really shown, so a whole number keeps the plain Width.
  return fixedText(d == 1 ? Width + 2 : Width, d, X);
}

std::string FloatTextPosW(int Width, int Decimals, double X) {
  if (!(X > 0)) return {};
  const int d = posDecimals(Decimals, X);
  // The point and the decimals take d + 1 bytes, so units stay in one column: at Width 6, "5" ends
  // in column 6, and "5.25" in a field of 9 has its 5 there too.
  const int grow = d >= 1 && d <= 3 ? d + 1 : 0;
  return fixedText(Width + grow, d, X);
}

// ---------------------------------------------------------------- small helpers

bool TextToBool(std::string_view S) { return S == "1" || txt::equalsNoCase(S, "true"); }

// Only exactly 1 is true; other nonzero flags such as -1 give "False".
std::string BoolToText(int Flag) { return Flag == 1 ? "True" : "False"; }
std::string TrueFalseText(int Flag) { return BoolToText(Flag); }

unsigned char FirstChar(std::string_view S) { return S.empty() ? 0 : static_cast<unsigned char>(S[0]); }

// In this group only Cond = 1 picks A. Both values are ordinary arguments, evaluated before the
// call, so neither may depend on the condition to be valid.
unsigned char IfByte(int Cond, unsigned char A, unsigned char B) { return Cond == 1 ? A : B; }
int IfInt(int Cond, int A, int B) { return Cond == 1 ? A : B; }
std::string IfStr(int Cond, std::string_view A, std::string_view B) { return std::string(Cond == 1 ? A : B); }
TColor IfColor(int Cond, TColor A, TColor B) { return Cond == 1 ? A : B; }

std::string NextCode(std::string_view Code, std::string_view Default) {
  std::string out(Code.substr(0, 5));
  // A Code of fewer than 5 bytes is not padded: "KO" with "0" gives "KO0".
  if (Code.size() < 6) return out + std::string(Default);
  const unsigned char c = static_cast<unsigned char>(Code[5]);
  // Raising "9", "Z" or "z" would give ":", "[" or "{", and a byte of a
  // double-byte character would give another character: the codes have run out.
  const bool raisable = ((c >= '0' && c < '9') || (c >= 'A' && c < 'Z') || (c >= 'a' && c < 'z'));
  // The range test alone would accept a second byte such as 0x41, which equals "A"; isCharStart
  // rules that out. Callers must treat the empty result as no further code.
  if (!raisable || !cp932::isCharStart(Code, 5)) return {};
  out += static_cast<char>(c + 1);
  return out;
}
