// A small menu database made by the test in a temporary folder: a master
// table "KMoj" with three menus, a detail table "KMojs" with six lines
// (2 + 3 + 1) and a food table "Fd" for the lookup of the lines' names.
#pragma once
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace testtools {

inline constexpr const char* kMenuSchema =
    "CREATE TABLE \"KMoj\" ("
    " \"献立Link\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    " \"食品ｺ-ﾄﾞ\" VARCHAR(8),"
    " \"作成日\" DATE,"
    " \"献立種別\" VARCHAR(80),"
    " \"献立名\" VARCHAR(30),"
    " \"献立ｺ-ﾄﾞ\" VARCHAR(10),"
    " \"材料費\" MONEY,"
    " \"予備3\" INTEGER,"
    " \"メモ\" TEXT);"
    "CREATE INDEX \"ix_KMoj_day\" ON \"KMoj\" (\"作成日\");"
    "CREATE TABLE \"KMojs\" ("
    " \"Link\" INTEGER NOT NULL,"
    " \"登録番号\" INTEGER PRIMARY KEY AUTOINCREMENT,"
    " \"使用量\" REAL,"
    " \"食品ｺ-ﾄﾞ\" VARCHAR(8),"
    " \"ＭＪＮＯ\" SMALLINT,"
    " \"F1\" VARCHAR(1));"
    "CREATE INDEX \"ix_KMojs_link\" ON \"KMojs\" (\"Link\", \"登録番号\");"
    "CREATE TABLE \"Fd\" ("
    " \"食品ｺ-ﾄﾞ\" VARCHAR(7) NOT NULL PRIMARY KEY,"
    " \"施設食品名\" VARCHAR(40),"
    " \"食品群\" SMALLINT);";

// Menus: 1 ご飯 (2002/12/01, 2 lines), 2 みそ汁 (2002/12/15, 3 lines),
// 3 焼き魚 (2003/01/10, 1 line).
inline constexpr const char* kMenuRows =
    "INSERT INTO \"KMoj\" VALUES (1, '昼', 37591, '主食', 'ご飯', 'GOHAN', 120.5, 1, 'たく');"
    "INSERT INTO \"KMoj\" VALUES (2, '昼', 37605, '汁物', 'みそ汁', 'MISO', 80, 1, NULL);"
    "INSERT INTO \"KMoj\" VALUES (3, '夕', 37631, '主菜', '焼き魚', 'SAKANA', 300, 2, NULL);"
    "INSERT INTO \"KMojs\" VALUES (1, 1, 150, '01088', 1, NULL);"
    "INSERT INTO \"KMojs\" VALUES (1, 2, 5, '17012', 1, '1');"
    "INSERT INTO \"KMojs\" VALUES (2, 3, 12, '17045', 1, NULL);"
    "INSERT INTO \"KMojs\" VALUES (2, 4, 30, '06153', 2, NULL);"
    "INSERT INTO \"KMojs\" VALUES (2, 5, 150, '17021', 2, NULL);"
    "INSERT INTO \"KMojs\" VALUES (3, 6, 80, '10134', 1, NULL);"
    "INSERT INTO \"Fd\" VALUES ('01088', 'こめ［水稲めし］精白米', 1);"
    "INSERT INTO \"Fd\" VALUES ('17012', '食塩', 17);"
    "INSERT INTO \"Fd\" VALUES ('17045', '米みそ淡色辛みそ', 17);"
    "INSERT INTO \"Fd\" VALUES ('06153', 'たまねぎりん茎生', 6);"
    "INSERT INTO \"Fd\" VALUES ('17021', 'かつお昆布だし', 17);"
    "INSERT INTO \"Fd\" VALUES ('10134', 'さば', 10);";

// The data file in a temporary folder, with the menu tables filled.
class MenuDb {
 public:
  MenuDb() {
    path_ = dir_.filePath("Kd.sqlite3").toStdString();
    db.open(path_, {true, 5000});
    db.exec(kMenuSchema);
    db.exec(kMenuRows);
  }
  std::string path() const { return path_; }
  std::string folder() const { return dir_.path().toStdString(); }

  // Counts rows with raw SQL, past every cursor.
  int count(const std::string& table, const std::string& where = "") {
    db::Query q(db, "SELECT count(*) FROM " + db::quoteIdent(table) + (where.empty() ? "" : " WHERE " + where));
    q.step();
    return static_cast<int>(q.columnInt(0));
  }

  db::Database db;

 private:
  QTemporaryDir dir_;
  std::string path_;
};

}  // namespace testtools
