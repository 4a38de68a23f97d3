// Moving the cursor over the rows of its view: first, last, next, prior, by
// a distance, to a record number and to a bookmark.
#include "platform/db/Table.h"

#include <algorithm>

namespace db {

// --- Table: moving -------------------------------------------------------------

void Table::scrolled() {
  notify([](TableLink* l) { l->dataSetScrolled(); });
  syncDetails();
  if (afterScroll) afterScroll(*this);
}

void Table::first() {
  requireActive();
  settle();
  checkBrowseMode();
  cur_ = 0;
  bof_ = true;
  eof_ = rows_.empty();
  scrolled();
}

void Table::last() {
  requireActive();
  settle();
  checkBrowseMode();
  // A view in pages: its last page, read backwards, at the count's last positions.
  if (rows_.more()) rows_.knowCount(static_cast<std::size_t>(countView()));
  rows_.readTail();
  cur_ = std::max(0, recordCount() - 1);
  eof_ = true;
  bof_ = rows_.empty();
  scrolled();
}

void Table::next() {
  requireActive();
  settle();
  checkBrowseMode();
  if (rows_.holds(cur_ + 1)) {
    ++cur_;
    bof_ = eof_ = false;
    scrolled();
  } else {
    eof_ = true;
    bof_ = rows_.empty();
  }
}

void Table::prior() {
  requireActive();
  settle();
  checkBrowseMode();
  if (cur_ > 0 && !rows_.empty()) {
    --cur_;
    bof_ = eof_ = false;
    scrolled();
  } else {
    bof_ = true;
    eof_ = rows_.empty();
  }
}

int Table::moveBy(int distance) {
  requireActive();
  settle();
  checkBrowseMode();
  if (rows_.empty()) {
    bof_ = eof_ = true;
    return 0;
  }
  // Forward within the rows read so far, a view in pages is not counted.
  const int target = rows_.holds(cur_ + distance) ? std::max(0, cur_ + distance)
                                                  : std::clamp(cur_ + distance, 0, recordCount() - 1);
  const int moved = target - cur_;
  cur_ = target;
  bof_ = distance < 0 && moved != distance;
  eof_ = distance > 0 && moved != distance;
  if (moved != 0) scrolled();
  return moved;
}

int Table::recNo() const {
  settle();
  if (state_ == TableState::Insert) return insertPos_ + 1;
  return rows_.empty() ? 0 : cur_ + 1;
}

void Table::setRecNo(int recNo) {
  requireActive();
  settle();
  checkBrowseMode();
  if (rows_.empty()) return;
  cur_ = (rows_.holds(recNo - 1) ? recNo : std::clamp(recNo, 1, recordCount())) - 1;
  bof_ = eof_ = false;
  scrolled();
}

Table::Bookmark Table::bookmark() const {
  settleRow();
  if (!active() || rows_.empty() || state_ == TableState::Insert) return 0;
  return rows_.rowid(cur_);
}

bool Table::bookmarkValid(Bookmark b) const {
  settle();
  return active() && rows_.find(b) >= 0;
}

bool Table::gotoBookmark(Bookmark b) {
  requireActive();
  settle();
  checkBrowseMode();
  const int pos = rows_.find(b);
  if (pos < 0) return false;
  cur_ = pos;
  bof_ = eof_ = false;
  scrolled();
  return true;
}

}  // namespace db
