// The structure memo ("献立Ｍｊメモ") read in place: the one reader the parts of
// the line unit share (KonZaiLine.cpp, KonZaiLineTree.cpp). Other units go
// through KonZaiLine.h.
#pragma once
#include <string_view>
#include <vector>

namespace zailine {

// A group of the structure memo; its name points into the memo.
struct MemoGroup {
  std::string_view name;
  bool flagged = false;
  int code = 0;
};

// The name/code pairs of a structure memo, codes moved by offset. An entry
// whose code, moved, no line's ＭＪＮＯ can carry is a bad entry: it is left
// out and bad is set (the arithmetic on it would overflow). Read in place:
// the week reads a memo for every cell.
void memoGroups(std::string_view memo, int offset, bool& bad, std::vector<MemoGroup>& groups);
std::vector<MemoGroup> memoGroups(std::string_view memo, int offset, bool& bad);

}  // namespace zailine
