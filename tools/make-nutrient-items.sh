#!/usr/bin/env bash
# Writes data/栄養項目.txt, the nutrient item file that ships beside the
# program, from the readable list below: CP932 with CR LF line ends.
#
# Item i is the food table's field i + 8 ("Fd" fields 9..46), so the item
# numbers, the fields the sums read and the nutrient records agree. Section 2
# columns: item number, name, short label, unit, decimals, food-table field,
# target field of the diet type ("ShokuSh", 0 none), field of the person table
# (not kept by this program, 0). Section 1 names the food-table field of each
# item with its number.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/data/栄養項目.txt"
iconv -f UTF-8 -t CP932 <<'ITEMS' | sed 's/$/\r/' > "$out.tmp"
' 栄養項目 (nutrient items). Lines before "*** 1" are not read.
' *** 1: food-table field name, field number (item i = field i + 8)
' *** 2: no, name, label, unit, decimals, food-table field, diet-type target field, person field
*** 1
ｴﾈﾙｷﾞ-,9
ｴﾈﾙｷﾞ-KJ,10
水分,11
蛋白質,12
脂質,13
糖質,14
灰分,15
ﾅﾄﾘｳﾑ,16
ｶﾘｳﾑ,17
ｶﾙｼｳﾑ,18
ﾏｸﾞﾈｼｳﾑ,19
ﾘﾝ,20
鉄,21
亜鉛,22
銅,23
ﾏﾝｶﾞﾝ,24
ﾚﾁﾉｰﾙ,25
ｶﾛﾃﾝ,26
A効力,27
D,28
E,29
K,30
B1,31
B2,32
ﾅｲｱｼﾝ,33
B6,34
B12,35
葉酸,36
ﾊﾟﾝﾄﾃﾝ酸,37
C,38
飽和,39
一価,40
多価,41
ｺﾚｽﾃﾛｰﾙ,42
水溶性,43
不溶性,44
総量,45
食塩相当量,46
*** 2
01,エネルギー,ｴﾈﾙ,kcal,0,9,20,0
02,エネルギー(kJ),kJ,kJ,0,10,0,0
03,水分,水分,g,1,11,21,0
04,たんぱく質,蛋白,g,1,12,23,0
05,脂質,脂質,g,1,13,24,0
06,炭水化物,炭水,g,1,14,25,0
07,灰分,灰分,g,1,15,0,0
08,ナトリウム,Na,mg,0,16,0,0
09,カリウム,K,mg,0,17,44,0
10,カルシウム,Ca,mg,0,18,40,0
11,マグネシウム,Mg,mg,0,19,43,0
12,リン,P,mg,0,20,42,0
13,鉄,Fe,mg,1,21,41,0
14,亜鉛,Zn,mg,1,22,49,0
15,銅,Cu,mg,2,23,45,0
16,マンガン,Mn,mg,2,24,47,0
17,レチノール,ﾚﾁﾉ,μg,0,25,0,0
18,β-カロテン当量,ｶﾛﾃ,μg,0,26,0,0
19,ビタミンA,VA,μg,0,27,27,0
20,ビタミンD,VD,μg,1,28,28,0
21,ビタミンE,VE,mg,1,29,29,0
22,ビタミンK,VK,μg,0,30,30,0
23,ビタミンB1,VB1,mg,2,31,31,0
24,ビタミンB2,VB2,mg,2,32,32,0
25,ナイアシン,ﾅｲｱ,mg,1,33,33,0
26,ビタミンB6,VB6,mg,2,34,34,0
27,ビタミンB12,B12,μg,1,35,36,0
28,葉酸,葉酸,μg,0,36,35,0
29,パントテン酸,ﾊﾟﾝ,mg,2,37,38,0
30,ビタミンC,VC,mg,0,38,39,0
31,飽和脂肪酸,飽和,g,2,39,0,0
32,一価不飽和脂肪酸,一価,g,2,40,0,0
33,多価不飽和脂肪酸,多価,g,2,41,0,0
34,コレステロール,ｺﾚｽ,mg,0,42,0,0
35,水溶性食物繊維,水繊,g,1,43,0,0
36,不溶性食物繊維,不繊,g,1,44,0,0
37,食物繊維総量,繊維,g,1,45,26,0
38,食塩相当量,塩分,g,1,46,22,0
ITEMS
mv "$out.tmp" "$out"
echo "wrote $out"
