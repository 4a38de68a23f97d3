/*
 * Reads reference CSV files into checked rows of CP932 text, then appends such rows to their
 * database tables. Reading and writing are separate steps, so a broken file is refused before a
 * table is touched. Both sides take the order and kinds of the columns from the table's spec, and
 * both turn text into values through cellValue, so the reader's check and the writer's conversion
 * cannot disagree.
 */
#include "core/data/ReferenceImport.h"

#include "core/data/DM2Schema.h"
#include "platform/Cp932.h"
#include "platform/FileIo.h"
#include "platform/Text.h"
#include "platform/db/Database.h"

#include <optional>
#include <set>

namespace {

// The cell as the field stores it; nullopt when it does not fit.
std::optional<db::Value> cellValue(const kd::FieldSpec& field, const std::string& text) {
  // Tested before the kind, so an empty number cell is accepted as an empty value and is not read
  // as 0.
  if (text.empty()) return db::Value();
  if (field.kind == kd::FieldKind::Short) {
    const auto n = txt::parseInteger(text);
    if (!n) return std::nullopt;
    return db::Value(*n);
  }
  // The size counts CP932 bytes, not characters: a size of 10 takes ten ASCII letters but only
  // five kanji. A size of 0 sets no limit.
  if (field.size > 0 && text.size() > static_cast<std::size_t>(field.size)) return std::nullopt;
  return db::Value(text);
}

}  // namespace

bool ReadReferenceTable(const std::string& fileUtf8, const std::string& table, TReferenceTable& out,
                        std::string& error) {
  // After a false return, out may still hold the rows read before the broken line, so callers use
  // it only on true.
  out = {table, {}};
  const std::string where = "基準値の表 " + cp932::fromUtf8(fileUtf8);
  const kd::TableSpec* spec = kd::FindTable(table);
  std::string text;
  if (!spec || !fileio::readAll(fileUtf8, text)) {
    error = where + " を読めません。ファイルがあるか確かめてください。";
    return false;
  }
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte order mark
  const std::vector<std::string> lines = txt::splitLines(text);
  bool header = true;
  // The key ("年齢CD") names one row: a second row of it is the file's fault,
  // said here with its line, not by the database when the rows are written.
  std::size_t keyColumn = spec->fields.size();
  // For a table without a key, keyColumn stays one past the last field, and the two key checks
  // below are then skipped.
  for (std::size_t c = 0; spec->key && c < spec->fields.size(); ++c)
    if (std::string_view(spec->fields[c].name) == spec->key) keyColumn = c;
  std::set<std::string> keys;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Blank lines are skipped but still counted, so the line number in a message matches the file.
    if (txt::trimSpace(lines[i]).empty()) continue;
    auto broken = [&](const std::string& why) {
      error = where + " の " + std::to_string(i + 1) + " 行目が読めません（" + why + "）。";
      return false;
    };
    bool ok = true;
    const std::string line = cp932::fromUtf8(lines[i], &ok);
    if (!ok) return broken("UTF-8 の文字ではありません");
    const std::vector<std::string_view> cells = txt::split(line, ',');
    if (cells.size() != spec->fields.size()) return broken("項目の数が違います");
    if (header) {
      for (std::size_t c = 0; c < cells.size(); ++c)
        if (txt::trimSpace(cells[c]) != spec->fields[c].name)
          return broken(std::string(spec->fields[c].name) + " の見出しがありません");
      header = false;
      continue;
    }
    std::vector<std::string> row;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      std::string cell(txt::trimSpace(cells[c]));
      if (!cellValue(spec->fields[c], cell)) return broken(std::string(spec->fields[c].name) + " の値が使えません");
      row.push_back(std::move(cell));
    }
    // A row without its key could never be found, and the table refuses it.
    if (keyColumn < row.size() && row[keyColumn].empty())
      return broken(std::to_string(keyColumn + 1) + " 列目の " + spec->key + " が空です");
    if (keyColumn < row.size() && !keys.insert(row[keyColumn]).second)
      return broken(std::string(spec->key) + " " + row[keyColumn] + " が二度あります");
    out.rows.push_back(std::move(row));
  }
  if (header) {
    error = where + " に見出しの行がありません。";
    return false;
  }
  return true;
}

bool ReadReferenceTables(const std::string& folderUtf8, std::vector<TReferenceTable>& out, std::string& error) {
  out.clear();
  for (const char* table : {kd::NipponE6, kd::SGun6}) {
    TReferenceTable t;
    if (!ReadReferenceTable(folderUtf8 + "/" + table + ".csv", table, t, error)) return false;
    out.push_back(std::move(t));
  }
  return true;
}

int WriteReferenceTables(db::Database& database, const std::vector<TReferenceTable>& tables) {
  int written = 0;
  db::Transaction tr(database);
  for (const TReferenceTable& t : tables) {
    const kd::TableSpec* spec = kd::FindTable(t.table);
    if (!spec) continue;
    std::string cols, marks;
    for (const kd::FieldSpec& f : spec->fields) {
      cols += (cols.empty() ? "" : ", ") + db::quoteIdent(f.name);
      marks += marks.empty() ? "?" : ", ?";
    }
    db::Query q(database, "INSERT INTO " + db::quoteIdent(t.table) + " (" + cols + ") VALUES (" + marks + ")");
    for (const auto& row : t.rows) {
      std::vector<db::Value> values;
      // The optional is taken without a test. This relies on rows from ReadReferenceTable, where
      // the same text already passed cellValue with the same field.
      for (std::size_t c = 0; c < row.size(); ++c) values.push_back(*cellValue(spec->fields[c], row[c]));
      q.bindAll(values);
      q.run();
      q.reset();
      ++written;
    }
  }
  tr.commit();
  return written;
}
