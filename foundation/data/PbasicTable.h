// Table helpers of Pbasic: filters and filter texts, keyword collection,
// the next free code, locating, flushing after a change, posting with a
// question, the record operations on a master table and its detail table
// (each one transaction), emptying and packing, and the set-up of the
// database alias "food". Text is CP932.
#pragma once
#include "platform/db/Table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>


// --- filters and lookups ---

// Sets the filter text, switches filtering on; the number of rows it leaves.
int TableFilterOn(db::Table& table, const std::string& filterText);
// The same without counting the rows (a view read a page at a time is then
// not counted).
void TableFilterSet(db::Table& table, const std::string& filterText);
void TableFilterOff(db::Table& table);
// The date range filter "( (F>='From') and (F<='To') ) " of a field, or ""
// unless both ends are given. The ends are quoted as filter values (a quote
// in them stays inside the value) and compared as dates of the field.
std::string FilterExpr(const std::string& field, const std::string& from, const std::string& to);
// The trimmed text before the first "*"; the value itself without "*".
std::string StarLeft(const std::string& value);
// "a*b" with one "*": the mean of the two numbers as text; else unchanged.
std::string StarMidValue(const std::string& value);
// Goes to the first row whose keyField equals value; true when found.
bool TableLocate(db::Table& table, const std::string& keyField, const std::string& value);
// KeyList "field,word1,word2,...": List gets resultField of every row whose
// field holds any (all) of the words; without a first word every row.
// Words are matched on whole CP932 characters; empty words are ignored.
int TableCollectByKeywords(db::Table& table, int quiet, const std::string& resultField, const std::string& keyList,
                           std::vector<std::string>& list);
int TableCollectAllKeywords(db::Table& table, int quiet, const std::string& resultField, const std::string& keyList,
                            std::vector<std::string>& list);
// The rule of both: the words of a key list (after the field name, trimmed,
// empty ones dropped; none at all when the first word is empty, so that every
// row qualifies), and whether a text holds any (all) of them (no words: yes).
std::vector<std::string> KeyListWords(std::string_view keyList);
bool KeywordsMatch(std::string_view text, const std::vector<std::string>& words, bool all);
// The next free code after the largest one of its kind: kind 0 the rows
// with the current code's first 5 characters ("01001b" -> "01001c"), kind 1
// its first 2 ("01017" -> "01018"), kind 2 the "19" group of the food
// master, kinds 3 and 7 the next two-digit group ("04..." -> "05001").
// "" for any other kind and when the codes of the kind are used up.
std::string TableNextCode(db::Table& table, const std::string& field, int kind);

// --- changes ---

void TableFlush(db::Table& table);
void TableDeleteFlush(db::Table& table);
// Edit, post, flush. A table with no row and nothing being edited posts
// nothing (the engine would post a blank row).
void TablePostFlush(db::Table& table);
// Asks "デ－タを登録しますか？"; Yes posts, No cancels; true when posted.
bool TablePostAsk(db::Table& table);
// Mode 0 or 1 inserts, 2 appends a blank row (after moving one row on).
void TableInsertBlank(db::Table& table, int mode);
// A copy of the current row (auto-increment fields left to the table),
// inserted (mode 0, 1) or appended (2) after moving one row on; unposted.
void TableCopyRecord(db::Table& table, int mode);
// A copy of source's current row appended to target, field by position;
// source moves one row on; unposted.
void TableCopyRecordTo(db::Table& source, db::Table& target);
// Deletes the detail rows of key (only those) whatever the detail view
// shows; the number deleted.
int DeleteDetailRows(const db::Value& key, db::Table& detail);
// The record commands of the list screens: 1 insert blank, 2 append blank,
// 3 / 4 copy with details inserted / appended, 5 delete with details.
void MasterDetailOp(db::Table& master, db::Table& detail, const std::string& keyField, const std::string& linkField,
                    int code);
// Copies the master row of key with its detail rows (the copies linked to
// the new key) in one transaction; ends on the new row. False when the key
// is not found.
bool CopyWithDetails(db::Table& master, db::Table& detail, const db::Value& key, int code, const std::string& keyField,
                     const std::string& linkField);
// Deletes the master row of key and its detail rows in one transaction,
// then compacts the file; asks "削除しますか？" first when ask is 1. True
// when deleted.
bool DeleteWithDetails(db::Table& master, db::Table& detail, const db::Value& key, const std::string& keyField,
                       int ask);
// DeleteWithDetails (asking) of the current row, then on to its neighbour.
void DeleteCurrentWithDetails(db::Table& master, db::Table& detail, const db::Value& key,
                              const std::string& keyField);
// Deletes every row of the master's view with its details (one
// transaction, each row by its identity, so a row with a blank key goes too),
// then compacts once. The number of master rows deleted. The progress is told
// the number of rows first, then each row done, and once at the end (also
// when the deleting fails). The form with a progress bar is in PbasicTableGui.h.
struct DeleteProgress {
  std::function<void(int rows)> start;
  std::function<void(int done)> step;
  std::function<void()> finish;
};
int DeleteAllShownWithDetails(db::Table& master, db::Table& detail, const std::string& keyField,
                              const DeleteProgress& progress);
// Empties the detail and then the master table (counters restarted), in one
// transaction; both are open afterwards.
void EmptyTablePair(db::Table& master, db::Table& detail);
// Compacts the file once; the tables are open (not exclusive) afterwards.
void PackTablePair(db::Table& master, db::Table& detail);
void PackTable(db::Table& table);

// --- the database alias ---

// Makes the alias point at path: a missing alias is added (true); one that
// names another folder is re-pointed, the user is told to start again, and
// the answer is false; false also when the alias file cannot be written.
bool BdeAliasSetup(const std::string& alias, const std::string& path);
// Re-points the alias (adding it when missing); false when not saved.
bool BdeAliasSetPath(const std::string& alias, const std::string& path);
