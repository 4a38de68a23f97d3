// The field names of the thirteen tables, each spelt once. Use these
// constants, never the literal: several names hide traps, such as ASCII "-"
// in "食品ｺ-ﾄﾞ" and "ｴﾈﾙｷﾞ-" against "ｰ" in "ﾚﾁﾉｰﾙ" and "ｺﾚｽﾃﾛｰﾙ",
// full-width letters and digits in "ＭＪＮＯ", "メモ１" and "栄養計算Ｆ",
// "ﾘﾝ" (foods) against "りん" (targets), "ﾍﾞｯﾄ名称" against "ﾍﾞｯﾄﾞ表示",
// and the "." in "豆.豆製品" and "乳.乳製品". The texts are CP932.
#pragma once

namespace fn {

// first met in "Fd"
inline constexpr char ShokuhinCode[] = "食品ｺ-ﾄﾞ";
// Both a column of the food table and the lookup field TDM2 adds to the three line tables, found
// there through the food code. The size given there is 16 for module lines and 30 for both kinds
// of day-menu lines. Changing this text changes both uses.
inline constexpr char ShisetsuShokuhinMei[] = "施設食品名";
inline constexpr char ShokuhinMeiYomi[] = "食品名読み";
// TblFdBeforePost refuses a new food with this name blank; an edit may leave it blank only if the
// stored one was blank already. The same holds for 施設食品名 and 食品群, while the food code is required
// either way.
inline constexpr char ShokuhinMei[] = "食品名";
inline constexpr char ShokuhinGun[] = "食品群";
// A separate column from 食品群, told apart by the final ASCII s; the blank check on posting looks at
// 食品群 and not at this one.
inline constexpr char ShokuhinGunS[] = "食品群s";
inline constexpr char SCODE1[] = "SCODE1";
inline constexpr char HaikiRitsu[] = "廃棄率";
// Outside quotes SQL reads the hyphen as a minus sign, so quote this name in a query, for instance
// with db::quoteIdent.
inline constexpr char Energy[] = "ｴﾈﾙｷﾞ-";
inline constexpr char EnergyKJ[] = "ｴﾈﾙｷﾞ-KJ";
inline constexpr char Suibun[] = "水分";
inline constexpr char Tanpakushitsu[] = "蛋白質";
inline constexpr char Shishitsu[] = "脂質";
inline constexpr char Toushitsu[] = "糖質";
inline constexpr char Haibun[] = "灰分";
inline constexpr char Natrium[] = "ﾅﾄﾘｳﾑ";
inline constexpr char Kalium[] = "ｶﾘｳﾑ";
inline constexpr char Calcium[] = "ｶﾙｼｳﾑ";
// Half-width kana write the voiced mark as a character of its own: ｸﾞ is two characters, and a
// full-width グ does not match it.
inline constexpr char Magnesium[] = "ﾏｸﾞﾈｼｳﾑ";
inline constexpr char RinKana[] = "ﾘﾝ";
inline constexpr char Tetsu[] = "鉄";
inline constexpr char Aen[] = "亜鉛";
inline constexpr char Dou[] = "銅";
inline constexpr char Mangan[] = "ﾏﾝｶﾞﾝ";
inline constexpr char Retinol[] = "ﾚﾁﾉｰﾙ";
inline constexpr char Carotene[] = "ｶﾛﾃﾝ";
// The foods carry this name; the plain "A" of VitA is first met in ShokuSh and is no field of the
// foods.
inline constexpr char AKouryoku[] = "A効力";
inline constexpr char VitD[] = "D";
inline constexpr char VitE[] = "E";
inline constexpr char VitK[] = "K";
// Compare names whole: B1 is also the beginning of B12, so a prefix search for it finds two
// fields.
inline constexpr char VitB1[] = "B1";
inline constexpr char VitB2[] = "B2";
inline constexpr char Niacin[] = "ﾅｲｱｼﾝ";
inline constexpr char VitB6[] = "B6";
inline constexpr char VitB12[] = "B12";
inline constexpr char Yousan[] = "葉酸";
inline constexpr char PantothenSan[] = "ﾊﾟﾝﾄﾃﾝ酸";
inline constexpr char VitC[] = "C";
inline constexpr char Houwa[] = "飽和";
inline constexpr char Ikka[] = "一価";
inline constexpr char Taka[] = "多価";
inline constexpr char Cholesterol[] = "ｺﾚｽﾃﾛｰﾙ";
inline constexpr char Suiyousei[] = "水溶性";
inline constexpr char Fuyousei[] = "不溶性";
inline constexpr char Souryou[] = "総量";
inline constexpr char ShokuenSoutouRyou[] = "食塩相当量";
inline constexpr char E1[] = "E1";
inline constexpr char E2[] = "E2";
inline constexpr char E3[] = "E3";
inline constexpr char Shiiresaki1[] = "仕入先1";
inline constexpr char Shiiresaki2[] = "仕入先2";
inline constexpr char Tanka1[] = "単価1";
inline constexpr char Tanka2[] = "単価2";
inline constexpr char HeikinTanka[] = "平均単価";
inline constexpr char ToukiShiiresaki[] = "当期仕入先";
inline constexpr char ShutsugenKaisuu[] = "出現回数";
inline constexpr char EiyouKeisanF[] = "栄養計算Ｆ";
inline constexpr char ShisetsuShokuhinBunrui[] = "施設食品分類";
inline constexpr char ShisetsuShokuhinMemo[] = "施設食品メモ";
// Not the same field as Memo: this text is in ASCII capitals, that one in katakana, and the two
// constants differ only in case.
inline constexpr char MEMO[] = "MEMO";
inline constexpr char PRINTF[] = "PRINTF";
inline constexpr char Y1[] = "Y1";
inline constexpr char Y2[] = "Y2";

// first met in "KMoj"
inline constexpr char KonLink[] = "献立Link";
// Third key of the menu modules' index, after 献立Link and the food code. ShokuSh has a field of
// this name too, which TbShokuShBeforePost sets to today's date, so a change here reaches both
// tables.
inline constexpr char SakuseiBi[] = "作成日";
// Last key of the modules' index. 献立種別1 and 献立種別2 are fields of their own, written with ASCII
// digits, unlike the full-width １ of メモ１.
inline constexpr char KonShubetsu[] = "献立種別";
// A name such as 煮物,小 goes into a KMojNameList line as 煮物，小, so splitting the line at ASCII commas
// still gives three items.
inline constexpr char KonMei[] = "献立名";
inline constexpr char KonCode[] = "献立ｺ-ﾄﾞ";
inline constexpr char SakuseishaCode[] = "作成者ｺ-ﾄﾞ";
inline constexpr char KonShubetsu1[] = "献立種別1";
inline constexpr char KonShubetsu2[] = "献立種別2";
inline constexpr char ZairyouHi[] = "材料費";
inline constexpr char Yobi1[] = "予備1";
inline constexpr char Yobi2[] = "予備2";
inline constexpr char Yobi3[] = "予備3";
inline constexpr char Memo[] = "メモ";
inline constexpr char Memo1[] = "メモ１";
inline constexpr char Memo2[] = "メモ２";
inline constexpr char KonMjMemo[] = "献立Ｍｊメモ";
// ShokuShSchedFile reads this column of ShokuShS1 through a literal in its own SQL, so a change of
// the text has to be made there as well.
inline constexpr char FileMei[] = "ﾌｧｲﾙ名";

// first met in "KMojs"
inline constexpr char Link[] = "Link";
// Decides between several pictures that fit the same meal and weekday: ShokuShSchedFile reads in
// ascending order and stops at the first fit, so of fitting rows 3 and 7 it takes 3.
inline constexpr char TourokuBangou[] = "登録番号";
inline constexpr char ShiyouRyou[] = "使用量";
inline constexpr char MJNO[] = "ＭＪＮＯ";
inline constexpr char F1[] = "F1";
inline constexpr char F2[] = "F2";
// Latin letters, unlike Yobi1 to Yobi3, whose texts are 予備 and a digit.
inline constexpr char Yobi[] = "Yobi";

// first met in "ShokuSh"
inline constexpr char ShokuShLink[] = "食種Link";
// Two diet types may share a name as far as ShokuShSchedFile is concerned: it then takes the one
// with the lowest 食種Link.
inline constexpr char ShokuShMei[] = "食種名";
inline constexpr char OyaShokuSh[] = "親食種";
// Half-width ﾉ-ﾄﾞ with an ASCII hyphen, then full-width メモ; the mix is part of the name.
inline constexpr char KoukanNodeMemo[] = "交換ﾉ-ﾄﾞメモ";
inline constexpr char KoukanShokuhinMemo[] = "交換食品メモ";
inline constexpr char KoukanRyouMemo[] = "交換量メモ";
inline constexpr char ShokuShMemo[] = "食種メモ";
inline constexpr char Nenrei[] = "年齢";
inline constexpr char Seibetsu[] = "性別";
inline constexpr char Shinchou[] = "身長";
inline constexpr char Taijuu[] = "体重";
inline constexpr char Byoutai[] = "病態";
inline constexpr char Ichinichi[] = "一日";
inline constexpr char Asa[] = "朝";
inline constexpr char Hiru[] = "昼";
inline constexpr char Yuu[] = "夕";
inline constexpr char ShokuhinSouryou[] = "食品総量";
inline constexpr char Enbun[] = "塩分";
inline constexpr char Sen_i[] = "繊維";
inline constexpr char VitA[] = "A";
inline constexpr char Biotin[] = "ﾋﾞｵﾁﾝ";
inline constexpr char RinHira[] = "りん";
inline constexpr char Youso[] = "ﾖｳ素";
inline constexpr char Selen[] = "ｾﾚﾝ";
inline constexpr char Chrom[] = "ｸﾛﾑ";
inline constexpr char Molybden[] = "ﾓﾘﾌﾞﾃﾞﾝ";
inline constexpr char ShokuShShiyouFlg[] = "食種使用flg";
inline constexpr char flg1[] = "flg1";
inline constexpr char flg2[] = "flg2";
inline constexpr char SentakuEiyouKoumoku[] = "選択栄養項目";
inline constexpr char ShokufudaComment[] = "食札食種ｺﾒﾝﾄ";
inline constexpr char Gyokairui[] = "魚介類";
inline constexpr char Nikurui[] = "肉類";
inline constexpr char Ranrui[] = "卵類";
// Quote this and 乳.乳製品 in SQL: outside quotes a period separates a table from its column.
inline constexpr char MameSeihin[] = "豆.豆製品";
inline constexpr char NyuuSeihin[] = "乳.乳製品";
inline constexpr char RyokuoushokuYasai[] = "緑黄色野菜";
// The text begins with 他の, not その他の as the identifier suggests.
inline constexpr char SonotaYasai[] = "他の野菜";
inline constexpr char Kajitsu[] = "果実";
inline constexpr char Kokurui[] = "穀類";
inline constexpr char Imorui[] = "いも類";
inline constexpr char Satourui[] = "砂糖類";
inline constexpr char Yushirui[] = "油脂類";

// first met in "ShokuShS1"
inline constexpr char AsaHiruYuu[] = "朝昼夕";
// ShokuShSchedFile tests this against the weekday text it is given, and 全 fits every weekday. The
// identifier is one letter away from Yobi, which names another field.
inline constexpr char Youbi[] = "曜日";

// first met in "Ksysmas"
inline constexpr char UsrLink[] = "UsrLink";
inline constexpr char UsrMakeDay[] = "UsrMakeDay";
inline constexpr char UsrClass[] = "UsrClass";
inline constexpr char UsrCode[] = "UsrCode";
inline constexpr char UsrName[] = "UsrName";
inline constexpr char UsrNameShort[] = "UsrNameShort";
inline constexpr char UsrBuKa[] = "UsrBuKa";
inline constexpr char UsrTantou[] = "UsrTantou";
inline constexpr char UsrTel[] = "UsrTel";
inline constexpr char UsrFax[] = "UsrFax";
inline constexpr char UsrYuBin[] = "UsrYuBin";
inline constexpr char UsrJuu1[] = "UsrJuu1";
inline constexpr char UsrJuu2[] = "UsrJuu2";
inline constexpr char UsrCode1[] = "UsrCode1";
inline constexpr char UsrCode2[] = "UsrCode2";
inline constexpr char UsrCode3[] = "UsrCode3";
inline constexpr char RyouriBunruiList[] = "料理分類ﾘｽﾄ";
inline constexpr char RyouriBunrui[] = "料理分類";
// The TDM2 constructor hangs a change handler on this name: it splits the field's text into lines
// and replaces facility().KonMakerList with them. The list therefore follows the field's change,
// not the basicInfoChanged signal sent after a post.
inline constexpr char KonSakuseishaMeibo[] = "献立作成者名簿";
// The bare word is a field of its own; 食品ｺ-ﾄﾞ, 献立ｺ-ﾄﾞ and 作成者ｺ-ﾄﾞ merely end in it.
inline constexpr char Code[] = "ｺ-ﾄﾞ";
inline constexpr char BetMeishou[] = "ﾍﾞｯﾄ名称";
inline constexpr char DsG1[] = "DsG1";
inline constexpr char DsG2[] = "DsG2";
inline constexpr char DsG3[] = "DsG3";
inline constexpr char DsG4[] = "DsG4";
inline constexpr char DsG5[] = "DsG5";
inline constexpr char DpTait[] = "DpTait";
inline constexpr char DpTaitSub[] = "DpTaitSub";
inline constexpr char DpTaitK[] = "DpTaitK";
inline constexpr char DpUsrName[] = "DpUsrName";
inline constexpr char DpGridTait[] = "DpGridTait";
inline constexpr char DpH1[] = "DpH1";
inline constexpr char DpH2[] = "DpH2";
inline constexpr char DpH3[] = "DpH3";
inline constexpr char DpH4[] = "DpH4";
inline constexpr char DpH5[] = "DpH5";
inline constexpr char DpH6[] = "DpH6";
// The numbered families end at different counts: DsG at 5, DpH at 6 and DpG at 10. A loop that
// builds these names needs a limit for each family.
inline constexpr char DpG1[] = "DpG1";
inline constexpr char DpG2[] = "DpG2";
inline constexpr char DpG3[] = "DpG3";
inline constexpr char DpG4[] = "DpG4";
inline constexpr char DpG5[] = "DpG5";
inline constexpr char DpG6[] = "DpG6";
inline constexpr char DpG7[] = "DpG7";
inline constexpr char DpG8[] = "DpG8";
inline constexpr char DpG9[] = "DpG9";
inline constexpr char DpG10[] = "DpG10";
inline constexpr char BeddoHyouji[] = "ﾍﾞｯﾄﾞ表示";
inline constexpr char AsaHiruYuuHyouji[] = "朝昼夕表示";
// This and the next three names end in half-width ｶﾗ with an ASCII hyphen, not the long mark ｰ.
inline constexpr char GairaiColor[] = "外来ｶﾗ-";
inline constexpr char NyuuinColor[] = "入院ｶﾗ-";
inline constexpr char MojiColor[] = "文字ｶﾗ-";
inline constexpr char NamaeColor[] = "名前ｶﾗ-";
inline constexpr char CommentHyouji[] = "ｺﾒﾝﾄ表示";
inline constexpr char Comment[] = "ｺﾒﾝﾄ";
inline constexpr char ShokuShNow[] = "食種Now";
inline constexpr char ShokuShBak[] = "食種Bak";
// The diet type has both a Now and a Bak name here, the author just this one.
inline constexpr char KonSakuseishaNow[] = "献立作成者Now";
inline constexpr char Byoumei[] = "病名";
inline constexpr char KazokuByoumei[] = "家族の病名";
inline constexpr char TantouEiyoushi[] = "担当栄養士";
inline constexpr char Shujii[] = "主治医";
inline constexpr char ShokuhinGunKajuuHeikin[] = "食品群加重平均";
inline constexpr char ShiiresakiJouhou[] = "仕入先情報";
inline constexpr char YobiM1[] = "YobiM1";
inline constexpr char YobiM2[] = "YobiM2";
inline constexpr char Cm1[] = "Cm1";
inline constexpr char Cm2[] = "Cm2";
inline constexpr char ChartMxV[] = "ChartMxV";
// No 昼 in this name, unlike 朝昼夕 and 朝昼夕表示.
inline constexpr char AsaYuuStr[] = "朝夕Str";
inline constexpr char YobiA1[] = "YobiA1";
inline constexpr char YobiA2[] = "YobiA2";

// first met in "NipponE6"
inline constexpr char NenreiCD[] = "年齢CD";
inline constexpr char Katsudou[] = "活動";
// 年齢, 年齢CD and 年齢V are three separate names: the first is met in ShokuSh, the other two in this
// table.
inline constexpr char NenreiV[] = "年齢V";
inline constexpr char ShinchouKijun[] = "身長基準";
inline constexpr char TaijuuKijun[] = "体重基準";
inline constexpr char KisoTaishaKijunchi[] = "基礎代謝基準値";
// EG is plain ASCII here, unlike the full-width letters of ＭＪＮＯ.
inline constexpr char ShibouEGHi[] = "脂肪EG比";

}  // namespace fn
