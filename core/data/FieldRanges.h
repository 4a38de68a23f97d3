// The input rule of the masters: what a typed text must be before it is
// taken into its field, and the words that refuse it. A field of the table
// below keeps its range (a text field of the table holds a number); any other
// number field takes what its type holds; the food table's nutrient texts
// take a number not below 0 or a mark ("Tr", "-", "(0)"); a text takes no
// more CP932 bytes than its field holds. A number is read as its half-width
// form: "５２．５" and "－２０" are what a Japanese keyboard types for 52.5
// and -20.
#pragma once
#include "core/data/DM2Fields.h"

#include <string>
#include <string_view>

namespace db {
class Table;
}

struct FieldRange {
  const char* table;
  const char* field;
  const char* label;  // the words the refusal names the field by
  double min, max;
  int decimals;  // 0: whole numbers only
};

// The person of a diet type, the day's shares (tenths of the day, "/100"),
// the requirement values and amounts (kept as texts and numbers), the food
// table's numbers and prices, and the colours of the basic information
// (Windows colour values). An empty label: the caller's, else the field's name.
inline constexpr FieldRange FieldRanges[] = {
    {"ShokuSh", fn::Nenrei, "年齢", 0, 150, 0},
    {"ShokuSh", fn::Seibetsu, "", 0, 4, 0},
    {"ShokuSh", fn::Yobi2, "活動強度", 0, 4, 0},
    {"ShokuSh", fn::Shinchou, "", 20, 250, 1},
    {"ShokuSh", fn::Taijuu, "", 0.1, 300, 1},
    {"ShokuSh", fn::Ichinichi, "", 0, 100, 0},
    {"ShokuSh", fn::Asa, "", 0, 100, 0},
    {"ShokuSh", fn::Hiru, "", 0, 100, 0},
    {"ShokuSh", fn::Yuu, "", 0, 100, 0},
    {"ShokuSh", fn::ZairyouHi, "", 0, 9999999, 2},
    {"ShokuSh", fn::ShokuhinSouryou, "", 0, 99999, 1},
    // The 32 requirement values (texts of 8 characters) and the 12 food-group amounts.
    {"ShokuSh", fn::Energy, "", 0, 99999, 1},       {"ShokuSh", fn::Suibun, "", 0, 99999, 1},
    {"ShokuSh", fn::Enbun, "", 0, 99999, 1},        {"ShokuSh", fn::Tanpakushitsu, "", 0, 99999, 1},
    {"ShokuSh", fn::Shishitsu, "", 0, 99999, 1},    {"ShokuSh", fn::Toushitsu, "", 0, 99999, 1},
    {"ShokuSh", fn::Sen_i, "", 0, 99999, 1},        {"ShokuSh", fn::VitA, "", 0, 99999, 1},
    {"ShokuSh", fn::VitD, "", 0, 99999, 1},         {"ShokuSh", fn::VitE, "", 0, 99999, 1},
    {"ShokuSh", fn::VitK, "", 0, 99999, 1},         {"ShokuSh", fn::VitB1, "", 0, 99999, 1},
    {"ShokuSh", fn::VitB2, "", 0, 99999, 1},        {"ShokuSh", fn::Niacin, "", 0, 99999, 1},
    {"ShokuSh", fn::VitB6, "", 0, 99999, 1},        {"ShokuSh", fn::Yousan, "", 0, 99999, 1},
    {"ShokuSh", fn::VitB12, "", 0, 99999, 1},       {"ShokuSh", fn::Biotin, "", 0, 99999, 1},
    {"ShokuSh", fn::PantothenSan, "", 0, 99999, 1}, {"ShokuSh", fn::VitC, "", 0, 99999, 1},
    {"ShokuSh", fn::Calcium, "", 0, 99999, 1},      {"ShokuSh", fn::Tetsu, "", 0, 99999, 1},
    {"ShokuSh", fn::RinHira, "", 0, 99999, 1},      {"ShokuSh", fn::Magnesium, "", 0, 99999, 1},
    {"ShokuSh", fn::Kalium, "", 0, 99999, 1},       {"ShokuSh", fn::Dou, "", 0, 99999, 1},
    {"ShokuSh", fn::Youso, "", 0, 99999, 1},        {"ShokuSh", fn::Mangan, "", 0, 99999, 1},
    {"ShokuSh", fn::Selen, "", 0, 99999, 1},        {"ShokuSh", fn::Aen, "", 0, 99999, 1},
    {"ShokuSh", fn::Chrom, "", 0, 99999, 1},        {"ShokuSh", fn::Molybden, "", 0, 99999, 1},
    {"ShokuSh", fn::Gyokairui, "", 0, 99999, 1},    {"ShokuSh", fn::Nikurui, "", 0, 99999, 1},
    {"ShokuSh", fn::Ranrui, "", 0, 99999, 1},       {"ShokuSh", fn::MameSeihin, "", 0, 99999, 1},
    {"ShokuSh", fn::NyuuSeihin, "", 0, 99999, 1},   {"ShokuSh", fn::RyokuoushokuYasai, "", 0, 99999, 1},
    {"ShokuSh", fn::SonotaYasai, "", 0, 99999, 1},  {"ShokuSh", fn::Kajitsu, "", 0, 99999, 1},
    {"ShokuSh", fn::Kokurui, "", 0, 99999, 1},      {"ShokuSh", fn::Imorui, "", 0, 99999, 1},
    {"ShokuSh", fn::Satourui, "", 0, 99999, 1},     {"ShokuSh", fn::Yushirui, "", 0, 99999, 1},
    // The food table: the waste rate, the nutrient values kept as numbers
    // (those kept as texts take a number not below 0 or a mark), the prices
    // and counts.
    {"Fd", fn::HaikiRitsu, "廃棄率", 0, 99, 0},
    {"Fd", fn::ShokuhinGun, "", 1, 19, 0},
    {"Fd", fn::ShokuhinGunS, "", 0, 1, 0},
    // Per 100 g: energy up to that of a pure fat, the milligrams and the
    // micrograms up to what 100 g can hold of them (the 2020 table's highest
    // are 39000 mg sodium in salt and 43000 ug carotene in dried laver).
    {"Fd", fn::Energy, "", 0, 1000, 0},      {"Fd", fn::EnergyKJ, "", 0, 4200, 0},
    {"Fd", fn::Natrium, "", 0, 100000, 0},   {"Fd", fn::Kalium, "", 0, 100000, 0},
    {"Fd", fn::Calcium, "", 0, 100000, 0},   {"Fd", fn::Magnesium, "", 0, 100000, 0},
    {"Fd", fn::RinKana, "", 0, 100000, 0},   {"Fd", fn::Retinol, "", 0, 1000000, 0},
    {"Fd", fn::Carotene, "", 0, 1000000, 0}, {"Fd", fn::AKouryoku, "", 0, 1000000, 0},
    {"Fd", fn::VitD, "", 0, 1000000, 1},     {"Fd", fn::VitK, "", 0, 1000000, 0},
    {"Fd", fn::Yousan, "", 0, 1000000, 0},   {"Fd", fn::VitC, "", 0, 100000, 0},
    {"Fd", fn::Cholesterol, "", 0, 100000, 0},
    {"Fd", fn::Tanka1, "", 0, 9999999, 2},  {"Fd", fn::Tanka2, "", 0, 9999999, 2},
    {"Fd", fn::HeikinTanka, "", 0, 9999999, 2},
    {"Fd", fn::Shiiresaki1, "", 0, 32767, 0}, {"Fd", fn::Shiiresaki2, "", 0, 32767, 0},
    {"Fd", fn::ToukiShiiresaki, "", 0, 32767, 0},
    {"Fd", fn::ShutsugenKaisuu, "", 0, 32767, 0},
    // The basic information.
    {"Ksysmas", fn::ChartMxV, "栄養．食品群Chartの警告値", 100, 130, 0},
    {"Ksysmas", fn::DsG1, "", 0, 16777215, 0},      {"Ksysmas", fn::DsG2, "", 0, 16777215, 0},
    {"Ksysmas", fn::DsG3, "", 0, 16777215, 0},      {"Ksysmas", fn::DsG4, "", 0, 16777215, 0},
    {"Ksysmas", fn::DsG5, "", 0, 16777215, 0},      {"Ksysmas", fn::DpTait, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpTaitSub, "", 0, 16777215, 0}, {"Ksysmas", fn::DpTaitK, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpUsrName, "", 0, 16777215, 0}, {"Ksysmas", fn::DpGridTait, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpH1, "", 0, 16777215, 0},      {"Ksysmas", fn::DpH2, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpH3, "", 0, 16777215, 0},      {"Ksysmas", fn::DpH4, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpH5, "", 0, 16777215, 0},      {"Ksysmas", fn::DpH6, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpG1, "", 0, 16777215, 0},      {"Ksysmas", fn::DpG2, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpG3, "", 0, 16777215, 0},      {"Ksysmas", fn::DpG4, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpG5, "", 0, 16777215, 0},      {"Ksysmas", fn::DpG6, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpG7, "", 0, 16777215, 0},      {"Ksysmas", fn::DpG8, "", 0, 16777215, 0},
    {"Ksysmas", fn::DpG9, "", 0, 16777215, 0},      {"Ksysmas", fn::DpG10, "", 0, 16777215, 0},
    {"Ksysmas", fn::GairaiColor, "", 0, 16777215, 0}, {"Ksysmas", fn::NyuuinColor, "", 0, 16777215, 0},
    {"Ksysmas", fn::MojiColor, "", 0, 16777215, 0},   {"Ksysmas", fn::NamaeColor, "", 0, 16777215, 0},
};

// The range the table above gives a field of a table; nullptr when none.
const FieldRange* ListedFieldRange(std::string_view table, std::string_view field);

// As CheckFieldInput for a field the table above lists, without the table
// at hand: throws ValueRangeError when the text is neither blank nor a number
// in the field's range; answers it in half-width form. A field the table
// does not list takes any number.
std::string CheckListedInput(std::string_view table, std::string_view field, std::string_view text,
                             std::string_view label = {});

// Throws ValueRangeError (foundation/basic/DbErrorText.h) when the text is
// not a value the field of the table takes; a blank clears the field and is
// taken, and so is any text for a field the rule does not know. The refusal
// names the field by the table's label, else by the given one, else by its
// name. Answers the text the field takes: a number field's in half-width
// form (ToHalfWidth), any other as it was typed.
std::string CheckFieldInput(db::Table& table, std::string_view field, std::string_view text,
                            std::string_view label = {});
