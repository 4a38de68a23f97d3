// Pprinter, the names on paper: a name that does not fit its place takes a
// smaller size, then a second line where its row has room, and is cut only
// where neither fits, a cut keeping what tells it from the other names of
// its page.
#include "foundation/print/Pprinter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/text/PbasStr.h"
#include "platform/Cp932.h"

namespace {

bool isBlankAt(const std::string& Text, std::size_t Pos) {
  return Text[Pos] == ' ' || Text.compare(Pos, 2, "　") == 0;
}

// The character starts of Text, and its size as the last.
std::vector<std::size_t> charStarts(const std::string& Text) {
  std::vector<std::size_t> at;
  for (std::size_t pos = 0; pos < Text.size(); pos += cp932::charLen(Text, pos)) at.push_back(pos);
  at.push_back(Text.size());
  return at;
}

// The longest piece of Text from From (a character start) that fits Room
// dots in Size points; its end.
std::size_t pieceEnd(const std::string& Text, const std::vector<std::size_t>& At, std::size_t From, int Room,
                     int Size) {
  std::size_t end = From;
  for (std::size_t k = 0; k < At.size(); ++k) {
    if (At[k] <= From) continue;
    if (PrnTextWidth(Text.substr(From, At[k] - From), Size) > Room) break;
    end = At[k];
  }
  return end;
}

// The first word of Text (up to its first blank) when it takes no more than
// half of Width with the mark; else nothing.
std::string headWord(const std::string& Text, int Width, int Size) {
  std::size_t end = 0;
  while (end < Text.size() && !isBlankAt(Text, end)) end += cp932::charLen(Text, end);
  const std::string head = Text.substr(0, end);
  if (head.empty() || head.size() == Text.size()) return {};
  return PrnTextWidth(head + PrnCutMark, Size) * 2 <= Width ? head : std::string();
}

// The head, the mark and the longest end of Text that fits after them.
std::string headAndEnd(const std::string& Text, int Width, int Size) {
  const std::string head = headWord(Text, Width, Size);
  const int room = Width - PrnTextWidth(head + PrnCutMark, Size);
  const std::vector<std::size_t> at = charStarts(Text);
  std::size_t from = Text.size();
  for (std::size_t k = at.size() - 1; k-- > 0;) {
    if (at[k] < head.size()) break;
    if (PrnTextWidth(Text.substr(at[k]), Size) > room) break;
    from = at[k];
  }
  while (from < Text.size() && isBlankAt(Text, from)) from += cp932::charLen(Text, from);
  return head + PrnCutMark + Text.substr(from);
}

// The head, the mark and the part of Text from the word in which it first
// differs from Other, the mark again when Text goes on after it.
std::string headAndDifference(const std::string& Text, const std::string& Other, int Width, int Size) {
  const std::vector<std::size_t> at = charStarts(Text);
  std::size_t differs = 0;
  for (std::size_t k = 0; k + 1 < at.size(); ++k) {
    const std::size_t len = at[k + 1] - at[k];
    if (Other.compare(at[k], len, Text, at[k], len) != 0) break;
    differs = at[k + 1];
  }
  const std::string head = headWord(Text, Width, Size);
  std::size_t from = std::max(differs, head.size());
  // From the start of the word the difference lies in, when that word fits.
  std::size_t word = from;
  while (word > head.size()) {
    std::size_t prev = 0;
    for (std::size_t p : at)
      if (p < word) prev = p;
    if (isBlankAt(Text, prev)) break;
    word = prev;
  }
  const int room = Width - PrnTextWidth(head + PrnCutMark, Size);
  if (PrnTextWidth(Text.substr(word, from - word) + PrnCutMark, Size) * 2 <= room) from = word;
  if (PrnTextWidth(Text.substr(from), Size) <= room) return head + PrnCutMark + Text.substr(from);
  const std::size_t end = pieceEnd(Text, at, from, room - PrnTextWidth(PrnCutMark, Size), Size);
  return head + PrnCutMark + Text.substr(from, end - from) + PrnCutMark;
}

}  // namespace

int PrnLineHeight(int Size) {
  const int dpi = printSettings().PrnCachedMetrics.LogPixelsY > 0 ? printSettings().PrnCachedMetrics.LogPixelsY : 600;
  return static_cast<int>(std::lround(Size * dpi / 72.0));
}

TPrnName PrnNameFitted(const std::string& Text, int Width, int Size, int Smallest, const std::string& Short) {
  const std::string text = TrimBlanksWRight(Text);
  const int smallest = std::min(Size, Smallest);
  for (int s = Size; s >= smallest; --s)
    if (PrnTextWidth(text, s) <= Width) return {text, s, false};
  const std::string brief = TrimBlanksW(Short);
  if (!brief.empty())
    for (int s = Size; s >= smallest; --s)
      if (PrnTextWidth(brief, s) <= Width) return {brief, s, false};
  // A cut: the head and the end, or where it differs from a name whose cut
  // would read alike on this page, or at last the plain head.
  std::map<std::string, std::string>& cuts = PrnPageCuts();
  const auto takenByOther = [&](const std::string& shown) {
    const auto at = cuts.find(shown);
    return at != cuts.end() && at->second != text ? &at->second : nullptr;
  };
  std::string shown = headAndEnd(text, Width, smallest);
  if (const std::string* other = takenByOther(shown)) {
    const std::string differing = headAndDifference(text, *other, Width, smallest);
    shown = takenByOther(differing) ? PrnTextFitted(text, Width, smallest) : differing;
  }
  if (PrnTextWidth(shown, smallest) > Width) shown = PrnTextFitted(text, Width, smallest);
  cuts.emplace(shown, text);
  return {shown, smallest, true};
}

bool PrnNameIn(int Left, int Right, int Y, const std::string& Text, int Size, TColor Color, int Smallest,
               const std::string& Short, bool AlignRight) {
  const std::string text = AlignRight ? TrimBlanksW(Text) : Text;
  if (TrimBlanksW(text).empty()) return false;
  const TPrnName n = PrnNameFitted(text, std::max(0, Right - Left), Size, Smallest, Short);
  if (AlignRight) PrnTextAtRight(Right, Y, n.Text, n.Size, Color);
  else PrnTextAt(Left, Y, n.Text, n.Size, Color);
  return n.Cut;
}

bool PrnNameInRow(int Left, int Right, int Y, int RowTop, int RowBottom, const std::string& Text, int Size,
                  TColor Color, int Smallest) {
  const std::string text = TrimBlanksWRight(Text);
  if (TrimBlanksW(text).empty()) return false;
  const int width = std::max(0, Right - Left);
  const int smallest = std::min(Size, Smallest);
  for (int s = Size; s >= smallest; --s)
    if (PrnTextWidth(text, s) <= width) {
      PrnTextAt(Left, Y, text, s, Color);
      return false;
    }
  // Below Smallest: one line where it fits whole, else two lines, one line's
  // height apart, as a block in the middle of the row.
  for (int s = smallest - 1; s >= PrnSmallestSize; --s) {
    const std::vector<std::string> lines = PrnTextBroken(text, width, s);
    const int pitch = PrnLineHeight(s);
    if (lines.size() == 1) {
      PrnTextAt(Left, Y, text, s, Color);
      return false;
    }
    if (lines.size() != 2 || 2 * pitch > RowBottom - RowTop) continue;
    const int top = RowTop + (RowBottom - RowTop - 2 * pitch) / 2;
    PrnTextAt(Left, top, lines[0], s, Color);
    PrnTextAt(Left, top + pitch, lines[1], s, Color);
    return false;
  }
  return PrnNameIn(Left, Right, Y, text, Size, Color, Smallest);
}

bool PrnNameWrappedIn(int Left, int Right, int Top, int Bottom, const std::string& Text, int Size, TColor Color,
                      int Smallest, const std::string& Short) {
  const std::string text = TrimBlanksW(Text);
  if (text.empty() || Right <= Left) return false;
  if (printSettings().PrnCachedMetrics.DotsPerCm == 0) PrnMetricsRefresh();
  const int width = Right - Left, smallest = std::min(Size, Smallest);
  // The lines Bottom - Top holds at a size, as PrnTextWrappedIn lays them.
  const auto room = [&](int s) {
    const int size = static_cast<int>(std::nearbyint(s * printSettings().PrnCachedMetrics.LogPixelsY / 72.0));
    const int pitch = std::max(1, size * 6 / 5);
    return std::max(1, (Bottom - Top - (pitch - size)) / pitch);
  };
  for (int s = Size; s >= smallest; --s)
    if (PrnTextWidth(text, s) <= width) return PrnTextWrappedIn(Left, Right, Top, Bottom, text, s, Color);
  for (int s = Size; s >= smallest; --s)
    if (static_cast<int>(PrnTextBroken(text, width, s).size()) <= room(s))
      return PrnTextWrappedIn(Left, Right, Top, Bottom, text, s, Color);
  const std::string brief = TrimBlanksW(Short);
  if (!brief.empty())
    for (int s = Size; s >= smallest; --s)
      if (PrnTextWidth(brief, s) <= width) return PrnTextWrappedIn(Left, Right, Top, Bottom, brief, s, Color);
  return PrnTextWrappedIn(Left, Right, Top, Bottom, text, smallest, Color);
}
