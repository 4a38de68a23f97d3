// The thirteen tables of the data file "Kd.sqlite3": their names, their
// fields in order (positions are part of the format: the nutrient sums and
// the masters read fields by number) with the types and sizes of the old
// table format, and the making of the tables in a new file.
#pragma once
#include "core/data/DM2Fields.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace db {
class Database;
}

namespace kd {

// The data file in the data folder, named after the database "Kd".
inline constexpr char DataFileName[] = "Kd.sqlite3";

// The types of the old table format.
enum class FieldKind : std::uint8_t {
  Alpha,    // text of `size` CP932 bytes
  Short,    // 16-bit integer
  Long,     // 32-bit integer
  AutoInc,  // auto-increment number (the table's key)
  Number,   // double
  Money,    // currency
  Date,
  Memo,     // text of any length (`size` bytes were kept in the record)
  Logical,
};
using FK = FieldKind;

struct FieldSpec {
  const char* name;
  FieldKind kind;
  int size = 0;
  const char* check = nullptr;  // a condition the value must meet, e.g. "BETWEEN 100 AND 130"
};

inline constexpr FieldSpec FdFields[] = {
    {fn::ShokuhinCode, FK::Alpha, 7},
    {fn::ShisetsuShokuhinMei, FK::Alpha, 40},
    {fn::ShokuhinMeiYomi, FK::Alpha, 20},
    {fn::ShokuhinMei, FK::Alpha, 54},
    {fn::ShokuhinGun, FK::Short},
    {fn::ShokuhinGunS, FK::Short},
    {fn::SCODE1, FK::Alpha, 8},
    {fn::HaikiRitsu, FK::Short},
    {fn::Energy, FK::Short},
    {fn::EnergyKJ, FK::Short},
    {fn::Suibun, FK::Alpha, 6},
    {fn::Tanpakushitsu, FK::Alpha, 6},
    {fn::Shishitsu, FK::Alpha, 6},
    {fn::Toushitsu, FK::Alpha, 6},
    {fn::Haibun, FK::Alpha, 6},
    {fn::Natrium, FK::Short},
    {fn::Kalium, FK::Short},
    {fn::Calcium, FK::Short},
    {fn::Magnesium, FK::Short},
    {fn::RinKana, FK::Short},
    {fn::Tetsu, FK::Alpha, 6},
    {fn::Aen, FK::Alpha, 6},
    {fn::Dou, FK::Alpha, 6},
    {fn::Mangan, FK::Alpha, 6},
    {fn::Retinol, FK::Short},
    {fn::Carotene, FK::Short},
    {fn::AKouryoku, FK::Short},
    {fn::VitD, FK::Number},  // the composition table gives it to 0.1 ug
    {fn::VitE, FK::Alpha, 6},
    {fn::VitK, FK::Short},
    {fn::VitB1, FK::Alpha, 6},
    {fn::VitB2, FK::Alpha, 6},
    {fn::Niacin, FK::Alpha, 6},
    {fn::VitB6, FK::Alpha, 6},
    {fn::VitB12, FK::Alpha, 6},
    {fn::Yousan, FK::Short},
    {fn::PantothenSan, FK::Alpha, 6},
    {fn::VitC, FK::Short},
    {fn::Houwa, FK::Alpha, 6},
    {fn::Ikka, FK::Alpha, 6},
    {fn::Taka, FK::Alpha, 6},
    {fn::Cholesterol, FK::Short},
    {fn::Suiyousei, FK::Alpha, 6},
    {fn::Fuyousei, FK::Alpha, 6},
    {fn::Souryou, FK::Alpha, 6},
    {fn::ShokuenSoutouRyou, FK::Alpha, 6},
    {fn::E1, FK::Alpha, 6},
    {fn::E2, FK::Alpha, 6},
    {fn::E3, FK::Alpha, 6},
    {fn::Shiiresaki1, FK::Short},
    {fn::Shiiresaki2, FK::Short},
    {fn::Tanka1, FK::Money},
    {fn::Tanka2, FK::Money},
    {fn::HeikinTanka, FK::Money},
    {fn::ToukiShiiresaki, FK::Short},
    {fn::ShutsugenKaisuu, FK::Short},
    {fn::EiyouKeisanF, FK::Short},
    {fn::ShisetsuShokuhinBunrui, FK::Short},
    {fn::ShisetsuShokuhinMemo, FK::Memo, 64},
    {fn::MEMO, FK::Alpha, 100},
    {fn::PRINTF, FK::Short},
    {fn::Y1, FK::Short},
    {fn::Y2, FK::Short},
};

// The three menu masters "KMoj", "KDay" and "KKjDay".
inline constexpr FieldSpec MenuMasterFields[] = {
    {fn::KonLink, FK::AutoInc},
    {fn::ShokuhinCode, FK::Alpha, 8},
    {fn::SakuseiBi, FK::Date},
    {fn::KonShubetsu, FK::Alpha, 80},
    {fn::KonMei, FK::Alpha, 30},
    {fn::KonCode, FK::Alpha, 10},
    {fn::SakuseishaCode, FK::Alpha, 10},
    {fn::KonShubetsu1, FK::Short},
    {fn::KonShubetsu2, FK::Short},
    {fn::ZairyouHi, FK::Money},
    {fn::Yobi1, FK::Long},
    {fn::Yobi2, FK::Long},
    {fn::Yobi3, FK::Long},
    {fn::Memo, FK::Memo, 126},
    {fn::Memo1, FK::Memo, 126},
    {fn::Memo2, FK::Memo, 126},
    {fn::KonMjMemo, FK::Memo, 126},
    {fn::FileMei, FK::Alpha, 20},
};

// The three menu details "KMojs", "KDays" and "KkjDays" (stored fields).
inline constexpr FieldSpec MenuDetailFields[] = {
    {fn::Link, FK::Long},
    {fn::TourokuBangou, FK::AutoInc},
    {fn::ShiyouRyou, FK::Number},
    {fn::ShokuhinCode, FK::Alpha, 8},
    {fn::MJNO, FK::Short},
    {fn::F1, FK::Alpha, 1},
    {fn::F2, FK::Alpha, 1},
    {fn::Yobi, FK::Short},
};

inline constexpr FieldSpec ShokuShFields[] = {
    {fn::ShokuShLink, FK::AutoInc},
    {fn::ShokuShMei, FK::Alpha, 30},
    {fn::SakuseiBi, FK::Date},
    {fn::OyaShokuSh, FK::Alpha, 30},
    {fn::KoukanNodeMemo, FK::Memo, 240},
    {fn::KoukanShokuhinMemo, FK::Memo, 240},
    {fn::KoukanRyouMemo, FK::Memo, 240},
    {fn::ShokuShMemo, FK::Memo, 240},
    {fn::Nenrei, FK::Short},
    {fn::Seibetsu, FK::Short},
    {fn::Shinchou, FK::Number},
    {fn::Taijuu, FK::Number},
    {fn::Byoutai, FK::Memo, 240},
    {fn::Ichinichi, FK::Short},
    {fn::Asa, FK::Short},
    {fn::Hiru, FK::Short},
    {fn::Yuu, FK::Short},
    {fn::ZairyouHi, FK::Money},
    {fn::ShokuhinSouryou, FK::Number},
    {fn::Energy, FK::Alpha, 8},
    {fn::Suibun, FK::Alpha, 8},
    {fn::Enbun, FK::Alpha, 8},
    {fn::Tanpakushitsu, FK::Alpha, 8},
    {fn::Shishitsu, FK::Alpha, 8},
    {fn::Toushitsu, FK::Alpha, 8},
    {fn::Sen_i, FK::Alpha, 8},
    {fn::VitA, FK::Alpha, 8},
    {fn::VitD, FK::Alpha, 8},
    {fn::VitE, FK::Alpha, 8},
    {fn::VitK, FK::Alpha, 8},
    {fn::VitB1, FK::Alpha, 8},
    {fn::VitB2, FK::Alpha, 8},
    {fn::Niacin, FK::Alpha, 8},
    {fn::VitB6, FK::Alpha, 8},
    {fn::Yousan, FK::Alpha, 8},
    {fn::VitB12, FK::Alpha, 8},
    {fn::Biotin, FK::Alpha, 8},
    {fn::PantothenSan, FK::Alpha, 8},
    {fn::VitC, FK::Alpha, 8},
    {fn::Calcium, FK::Alpha, 8},
    {fn::Tetsu, FK::Alpha, 8},
    {fn::RinHira, FK::Alpha, 8},
    {fn::Magnesium, FK::Alpha, 8},
    {fn::Kalium, FK::Alpha, 8},
    {fn::Dou, FK::Alpha, 8},
    {fn::Youso, FK::Alpha, 8},
    {fn::Mangan, FK::Alpha, 8},
    {fn::Selen, FK::Alpha, 8},
    {fn::Aen, FK::Alpha, 8},
    {fn::Chrom, FK::Alpha, 8},
    {fn::Molybden, FK::Alpha, 8},
    {fn::ShokuShShiyouFlg, FK::Logical},
    {fn::flg1, FK::Logical},
    {fn::flg2, FK::Logical},
    {fn::Yobi1, FK::Long},
    {fn::Yobi2, FK::Long},
    {fn::SentakuEiyouKoumoku, FK::Alpha, 120},
    {fn::ShokufudaComment, FK::Alpha, 60},
    {fn::Gyokairui, FK::Number},
    {fn::Nikurui, FK::Number},
    {fn::Ranrui, FK::Number},
    {fn::MameSeihin, FK::Number},
    {fn::NyuuSeihin, FK::Number},
    {fn::RyokuoushokuYasai, FK::Number},
    {fn::SonotaYasai, FK::Number},
    {fn::Kajitsu, FK::Number},
    {fn::Kokurui, FK::Number},
    {fn::Imorui, FK::Number},
    {fn::Satourui, FK::Number},
    {fn::Yushirui, FK::Number},
};

inline constexpr FieldSpec ShokuShS1Fields[] = {
    {fn::ShokuShLink, FK::Long},
    {fn::TourokuBangou, FK::AutoInc},
    {fn::AsaHiruYuu, FK::Alpha, 4},
    {fn::Youbi, FK::Alpha, 20},
    {fn::FileMei, FK::Alpha, 20},
};

inline constexpr FieldSpec KsysmasFields[] = {
    {fn::UsrLink, FK::AutoInc},
    {fn::UsrMakeDay, FK::Date},
    {fn::UsrClass, FK::Short},
    {fn::UsrCode, FK::Alpha, 8},
    {fn::UsrName, FK::Alpha, 80},
    {fn::UsrNameShort, FK::Alpha, 30},
    {fn::UsrBuKa, FK::Alpha, 40},
    {fn::UsrTantou, FK::Alpha, 20},
    {fn::UsrTel, FK::Alpha, 14},
    {fn::UsrFax, FK::Alpha, 14},
    {fn::UsrYuBin, FK::Alpha, 7},
    {fn::UsrJuu1, FK::Alpha, 80},
    {fn::UsrJuu2, FK::Alpha, 80},
    {fn::UsrCode1, FK::Alpha, 4},
    {fn::UsrCode2, FK::Alpha, 4},
    {fn::UsrCode3, FK::Alpha, 4},
    {fn::Yobi1, FK::Long},
    {fn::Yobi2, FK::Long},
    {fn::Yobi3, FK::Long},
    {fn::Memo, FK::Memo, 126},
    {fn::Memo1, FK::Memo, 126},
    {fn::Memo2, FK::Memo, 126},
    {fn::RyouriBunruiList, FK::Memo, 126},
    {fn::RyouriBunrui, FK::Memo, 126},
    {fn::KonSakuseishaMeibo, FK::Memo, 126},
    {fn::Code, FK::Memo, 128},
    {fn::BetMeishou, FK::Memo, 128},
    {fn::DsG1, FK::Long},
    {fn::DsG2, FK::Long},
    {fn::DsG3, FK::Long},
    {fn::DsG4, FK::Long},
    {fn::DsG5, FK::Long},
    {fn::DpTait, FK::Long},
    {fn::DpTaitSub, FK::Long},
    {fn::DpTaitK, FK::Long},
    {fn::DpUsrName, FK::Long},
    {fn::DpGridTait, FK::Long},
    {fn::DpH1, FK::Long},
    {fn::DpH2, FK::Long},
    {fn::DpH3, FK::Long},
    {fn::DpH4, FK::Long},
    {fn::DpH5, FK::Long},
    {fn::DpH6, FK::Long},
    {fn::DpG1, FK::Long},
    {fn::DpG2, FK::Long},
    {fn::DpG3, FK::Long},
    {fn::DpG4, FK::Long},
    {fn::DpG5, FK::Long},
    {fn::DpG6, FK::Long},
    {fn::DpG7, FK::Long},
    {fn::DpG8, FK::Long},
    {fn::DpG9, FK::Long},
    {fn::DpG10, FK::Long},
    {fn::BeddoHyouji, FK::Short},
    {fn::AsaHiruYuuHyouji, FK::Short},
    {fn::GairaiColor, FK::Long},
    {fn::NyuuinColor, FK::Long},
    {fn::MojiColor, FK::Long},
    {fn::NamaeColor, FK::Long},
    {fn::CommentHyouji, FK::Short},
    {fn::Comment, FK::Alpha, 60},
    {fn::ShokuShNow, FK::Short},
    {fn::ShokuShBak, FK::Short},
    {fn::KonSakuseishaNow, FK::Alpha, 10},
    {fn::Byoumei, FK::Memo, 126},
    {fn::KazokuByoumei, FK::Memo, 126},
    {fn::TantouEiyoushi, FK::Memo, 126},
    {fn::Shujii, FK::Memo, 126},
    {fn::ShokuhinGunKajuuHeikin, FK::Memo, 126},
    {fn::ShiiresakiJouhou, FK::Memo, 126},
    {fn::YobiM1, FK::Memo, 126},
    {fn::YobiM2, FK::Memo, 126},
    {fn::Cm1, FK::Alpha, 80},
    {fn::Cm2, FK::Alpha, 80},
    {fn::ChartMxV, FK::Short, 0, "BETWEEN 100 AND 130"},
    {fn::AsaYuuStr, FK::Alpha, 80},
    {fn::YobiA1, FK::Alpha, 80},
    {fn::YobiA2, FK::Alpha, 80},
};

inline constexpr FieldSpec KsysDumFields[] = {
    {fn::ShokuShNow, FK::Short},
    {fn::ShokuShBak, FK::Short},
    {fn::KonSakuseishaNow, FK::Alpha, 10},
};

inline constexpr FieldSpec NipponE6Fields[] = {
    {fn::NenreiCD, FK::Alpha, 4},
    {fn::Katsudou, FK::Alpha, 1},
    {fn::Seibetsu, FK::Alpha, 1},
    {fn::NenreiV, FK::Short},
    {fn::Nenrei, FK::Alpha, 6},
    {fn::ShinchouKijun, FK::Alpha, 5},
    {fn::TaijuuKijun, FK::Alpha, 5},
    {fn::KisoTaishaKijunchi, FK::Alpha, 5},
    {fn::Energy, FK::Alpha, 10},
    {fn::Tanpakushitsu, FK::Alpha, 10},
    {fn::ShibouEGHi, FK::Alpha, 10},
    {fn::VitA, FK::Alpha, 10},
    {fn::VitD, FK::Alpha, 10},
    {fn::VitE, FK::Alpha, 10},
    {fn::VitK, FK::Alpha, 10},
    {fn::VitB1, FK::Alpha, 10},
    {fn::VitB2, FK::Alpha, 10},
    {fn::Niacin, FK::Alpha, 10},
    {fn::VitB6, FK::Alpha, 10},
    {fn::Yousan, FK::Alpha, 10},
    {fn::VitB12, FK::Alpha, 10},
    {fn::Biotin, FK::Alpha, 10},
    {fn::PantothenSan, FK::Alpha, 10},
    {fn::VitC, FK::Alpha, 10},
    {fn::Calcium, FK::Alpha, 10},
    {fn::Tetsu, FK::Alpha, 10},
    {fn::RinHira, FK::Alpha, 10},
    {fn::Magnesium, FK::Alpha, 10},
    {fn::Kalium, FK::Alpha, 10},
    {fn::Dou, FK::Alpha, 10},
    {fn::Youso, FK::Alpha, 10},
    {fn::Mangan, FK::Alpha, 10},
    {fn::Selen, FK::Alpha, 10},
    {fn::Aen, FK::Alpha, 10},
    {fn::Chrom, FK::Alpha, 10},
    {fn::Molybden, FK::Alpha, 10},
};

inline constexpr FieldSpec SGun6Fields[] = {
    {fn::NenreiCD, FK::Alpha, 4},
    {fn::Katsudou, FK::Alpha, 1},
    {fn::Seibetsu, FK::Alpha, 1},
    {fn::NenreiV, FK::Short},
    {fn::Nenrei, FK::Alpha, 6},
    {fn::NyuuSeihin, FK::Short},
    {fn::Ranrui, FK::Short},
    {fn::Gyokairui, FK::Short},
    {fn::Nikurui, FK::Short},
    {fn::MameSeihin, FK::Short},
    {fn::RyokuoushokuYasai, FK::Short},
    {fn::SonotaYasai, FK::Short},
    {fn::Imorui, FK::Short},
    {fn::Kajitsu, FK::Short},
    {fn::Kokurui, FK::Short},
    {fn::Satourui, FK::Short},
    {fn::Yushirui, FK::Short},
};

// The byte capacity of a field in a field list, read from the list, so that a
// field's size is written in one place; a name the list lacks stops the
// compile.
consteval std::size_t FieldBytes(std::span<const FieldSpec> fields, std::string_view name) {
  for (const FieldSpec& f : fields)
    if (name == f.name) return static_cast<std::size_t>(f.size);
  throw "no such field in the list";
}

// Capacities the code cuts texts to, beside their tables.
inline constexpr std::size_t FoodReadingBytes = FieldBytes(FdFields, fn::ShokuhinMeiYomi);
inline constexpr std::size_t FoodFacilityNameBytes = FieldBytes(FdFields, fn::ShisetsuShokuhinMei);
inline constexpr std::size_t FoodSCodeBytes = FieldBytes(FdFields, fn::SCODE1);
inline constexpr std::size_t MenuNameBytes = FieldBytes(MenuMasterFields, fn::KonMei);
inline constexpr std::size_t MenuCodeBytes = FieldBytes(MenuMasterFields, fn::KonCode);
inline constexpr std::size_t MenuAuthorBytes = FieldBytes(MenuMasterFields, fn::SakuseishaCode);
inline constexpr std::size_t MenuMealBytes = FieldBytes(MenuMasterFields, fn::ShokuhinCode);  // the meal text
inline constexpr std::size_t MenuKindBytes = FieldBytes(MenuMasterFields, fn::KonShubetsu);
inline constexpr std::size_t LineFoodCodeBytes = FieldBytes(MenuDetailFields, fn::ShokuhinCode);
inline constexpr std::size_t DietNameBytes = FieldBytes(ShokuShFields, fn::ShokuShMei);
inline constexpr std::size_t DietParentBytes = FieldBytes(ShokuShFields, fn::OyaShokuSh);
inline constexpr std::size_t DietItemsBytes = FieldBytes(ShokuShFields, fn::SentakuEiyouKoumoku);

struct TableSpec {
  const char* name;                 // the table, as the old file without its extension
  const char* file;                 // the old file name ("Fd.DB")
  std::span<const FieldSpec> fields;
  const char* key;                  // a text primary key, or nullptr (an AutoInc field is the key by itself)
  std::array<const char*, 3> index;  // the fields of a further index (unused places nullptr)
  bool wideShorts = false;          // Short fields hold 32-bit values (foods: the sodium of salt is 39,000 mg)
};

// Table names.
inline constexpr char Fd[] = "Fd";
inline constexpr char KMoj[] = "KMoj";
inline constexpr char KMojs[] = "KMojs";
inline constexpr char KDay[] = "KDay";
inline constexpr char KDays[] = "KDays";
inline constexpr char KKjDay[] = "KKjDay";
inline constexpr char KkjDays[] = "KkjDays";
inline constexpr char ShokuSh[] = "ShokuSh";
inline constexpr char ShokuShS1[] = "ShokuShS1";
inline constexpr char Ksysmas[] = "Ksysmas";
inline constexpr char KsysDum[] = "KsysDum";
inline constexpr char NipponE6[] = "NipponE6";
inline constexpr char SGun6[] = "SGun6";

// Day menus are looked up by date, meal and diet type; lines are read by
// their menu in the order they were stored.
inline constexpr std::array<const char*, 3> MenuDayIndex = {fn::SakuseiBi, fn::ShokuhinCode, fn::KonShubetsu};
inline constexpr std::array<const char*, 3> MenuLineIndex = {fn::Link, fn::TourokuBangou, nullptr};
inline constexpr std::array<const char*, 3> NoIndex = {nullptr, nullptr, nullptr};

inline constexpr std::array<TableSpec, 13> Tables = {{
    {Fd, "Fd.DB", FdFields, fn::ShokuhinCode, NoIndex, true},
    {KMoj, "KMoj.DB", MenuMasterFields, nullptr, MenuDayIndex},
    {KMojs, "KMojs.DB", MenuDetailFields, nullptr, MenuLineIndex},
    {KDay, "KDay.DB", MenuMasterFields, nullptr, MenuDayIndex},
    {KDays, "KDays.db", MenuDetailFields, nullptr, MenuLineIndex},
    {KKjDay, "KKjDay.DB", MenuMasterFields, nullptr, MenuDayIndex},
    {KkjDays, "KkjDays.db", MenuDetailFields, nullptr, MenuLineIndex},
    {ShokuSh, "ShokuSh.DB", ShokuShFields, nullptr, NoIndex},
    {ShokuShS1, "ShokuShS1.db", ShokuShS1Fields, nullptr, {fn::ShokuShLink, fn::TourokuBangou, nullptr}},
    {Ksysmas, "Ksysmas.DB", KsysmasFields, nullptr, NoIndex},
    {KsysDum, "KsysDum.db", KsysDumFields, nullptr, NoIndex},
    {NipponE6, "NipponE6.db", NipponE6Fields, fn::NenreiCD, NoIndex},
    {SGun6, "SGun6.DB", SGun6Fields, fn::NenreiCD, NoIndex},
}};

// Fields read by position (0-based field indexes).
inline constexpr int FdNutrientFirst = 8;        // "ｴﾈﾙｷﾞ-" (field 9) ...
inline constexpr int FdNutrientCount = 38;       // ... to "食塩相当量" (field 46), per 100 g
inline constexpr int ShokuShTargetFirst = 19;    // "ｴﾈﾙｷﾞ-" (field 20) ...
inline constexpr int ShokuShTargetCount = 32;    // ... to "ﾓﾘﾌﾞﾃﾞﾝ" (field 51), as texts
inline constexpr int ShokuShGroupFirst = 58;     // "魚介類" (field 59) ...
inline constexpr int ShokuShGroupCount = 12;     // ... to "油脂類" (field 70)
inline constexpr int NipponE6ValueFirst = 5;     // "身長基準" (field 6) ...
inline constexpr int NipponE6ValueCount = 31;    // ... to "ﾓﾘﾌﾞﾃﾞﾝ" (field 36)
inline constexpr int SGun6ValueFirst = 5;        // "乳.乳製品" (field 6) ...
inline constexpr int SGun6ValueCount = 12;       // ... to "油脂類" (field 17)

// The table of that name; nullptr when there is none.
const TableSpec* FindTable(std::string_view name);

// Whether a value goes into a field of table t as it stands: a text within
// the field's bytes (CP932), an integer of the field's width once rounded
// (Short 16 bits, 32 in a table of wide shorts; Long 32 bits). Other kinds
// take any value.
bool TextFits(const FieldSpec& f, std::string_view cp932Text);
bool IntegerFits(const TableSpec& t, const FieldSpec& f, double value);

// The SQL that makes the table and its indexes.
std::string CreateTableSql(const TableSpec& t);

// Makes the thirteen tables in the (new) file, in one transaction.
void CreateTables(db::Database& db);

// The layout of the data file, marked in its PRAGMA user_version when the
// tables are made: 1 holds its names and texts in UTF-8. The data module
// refuses a file of any other mark.
inline constexpr int DataLayout = 1;
int DataLayoutOf(db::Database& db);

// "" when every table is there with its fields in order; else what differs
// first ("ShokuSh: field 42 is ..., expected "りん"").
std::string SchemaDifference(db::Database& db);

}  // namespace kd
