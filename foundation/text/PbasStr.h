// Basic text routines on CP932 byte strings: replace and width-insensitive
// search, trims, splitting (into a caller's array or a list of items),
// comma texts, lenient number reading, number texts and small conditionals.
//
// Positions are 1-based byte positions; 0 means "not found".
// Every search here walks the text character by character from the left, so a
// match never begins or ends inside a double-byte character (a second byte can
// be "\" or "@", as in 0x95 0x5C or 0x83 0x40), and an empty search text is
// never found.
// The progress bar and clipboard helpers are in PbasStrGui.h (this unit needs no Qt).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using TColor = std::uint32_t;  // 0xBBGGRR, the same type as in PColor.h

// ---------------------------------------------------------------- search, replace, trim

// Every occurrence of Find replaced by Rep (case-sensitive). The search goes on
// after each inserted Rep, so Rep may contain Find. An empty Find changes nothing.
std::string ReplaceAll(std::string_view S, std::string_view Find, std::string_view Rep);

// ReplaceAll of Find as typed when it occurs in S, else of ToFullWidth(Find)
// when that occurs; S unchanged when neither does.
std::string ReplaceAllAnyWidth(std::string_view S, std::string_view Find, std::string_view Rep);

// Position of Sub in S in any width: when Sub begins with a non-ASCII byte it is
// first narrowed (ToHalfWidth); that form is looked for, then its ToFullWidth
// form, and last Sub as typed (so a hiragana text finds itself although its
// narrow form is katakana). 0 for an empty Sub or when absent.
int PosAnyWidth(std::string_view S, std::string_view Sub);

// Deletes the first occurrence of Sub; S unchanged when absent.
void DeleteFirst(std::string& S, std::string_view Sub);

// S without the first occurrence found by PosAnyWidth, in the width it was found.
std::string DeleteFirstAnyWidth(std::string_view S, std::string_view Sub);

// Number of characters equal to the byte C at positions 1..N (N <= 0: the whole text).
int CountCharUpTo(std::string_view S, char C, int N);

// Non-overlapping occurrences of Sub in S; 0 when S or Sub is empty.
int CountSubstr(std::string_view Sub, std::string_view S);

// Position of occurrence number N+1 of Sub (N = 0: the first); 0 when there is none.
int PosOfNth(std::string_view Sub, std::string_view S, int N);

// S cut just before occurrence number N+1 of Sub; S unchanged when there is none.
std::string CutAtNth(std::string_view Sub, std::string_view S, int N);

// For each character of Chars in turn (double-byte characters whole), all its
// occurrences in S replaced by Rep; IgnoreCase = 1 ignores ASCII case.
std::string ReplaceEachChar(std::string_view Chars, std::string_view Rep, std::string_view S, int IgnoreCase);

// ReplaceAll ignoring ASCII case.
std::string ReplaceAllText(std::string_view S, std::string_view Find, std::string_view Rep);

// The one-line storage form of a multi-line text: "\r\n" <-> "@".
std::string CrLfToAt(std::string_view S);
std::string AtToCrLf(std::string_view S);

// S without half-width and full-width spaces at both ends, or at its end only.
std::string TrimBlanksW(std::string_view S);
std::string TrimBlanksWRight(std::string_view S);

// ---------------------------------------------------------------- splitting

// The most delimiters a split into items uses: at most 101 items, index 0..100.
inline constexpr int SplitMaxIndex = 100;

// The configuration files' comment rule: S up to (not including) its first
// apostrophe. The splitters keep apostrophes, because names, memos and
// transfer lines may hold them; a reader of a settings or item file calls
//   SplitToItems(",", CutComment(line))
std::string CutComment(std::string_view S);

// Splits the trimmed S (TrimBlanksW) at every Delim into Items[0..]; pieces are
// not trimmed one by one, an empty piece leaves its slot empty. Clears slots
// 0..MaxIndex first and returns the number of delimiters (0 for an empty S).
// At most MaxIndex delimiters are used (and never more slots than Items has):
// the pieces after that are dropped, the result is the limit and *Cut (when
// given) becomes true.
int SplitToArray(std::string_view Delim, std::string_view S, std::span<std::string> Items, int MaxIndex,
                 bool* Cut = nullptr);

// The items of SplitToArray with MaxIndex 100, an empty last item included:
// one item more than the delimiters used (one empty item for an empty S).
// *Cut (when given) becomes true when the pieces after the 100th delimiter
// were dropped.
std::vector<std::string> SplitToItems(std::string_view Delim, std::string_view S, bool* Cut = nullptr);

// As SplitToItems, but the number of items, an empty last item not counted
// ("a,b," gives 2, "a,b" gives 2, "" gives 0).
int SplitSharedCount(std::string_view Delim, std::string_view S);

// SplitToItems, then item Index (empty when Index is outside 0..100 or past
// the last item).
std::string SplitItem(std::string_view Delim, std::string_view S, int Index);

// As SplitToItems, for a delimiter text; one empty item when Delim is empty.
std::vector<std::string> SplitByString(std::string_view Delim, std::string_view S);

// Splits S at Delim into at most Max trimmed items in Items (slots 0..Max are
// cleared first). An empty last item is not stored, an empty item between two
// delimiters is. Returns the number stored; *Cut becomes true when items after
// the Max-th (or past the end of Items) were dropped.
int SplitTrimmed(std::string_view Delim, std::string_view S, std::span<std::string> Items, int Max,
                 bool* Cut = nullptr);

// At the first Delim: Side = 1 the trimmed text before it, any other Side the
// trimmed text after it. S unchanged (not trimmed) when Delim is absent.
std::string CutAtChar(std::string_view Delim, std::string_view S, int Side);

// Clears the first Slots items of Items and copies into them the items of
// SplitSharedCount(",", S). Returns the number copied; *Cut becomes true when
// the text had more items than Slots (or than a split into items holds).
int SplitCommaToArray(std::string_view S, std::span<std::string> Items, int Slots, bool* Cut = nullptr);

// Clears List and adds the items of SplitSharedCount(",", S): all of them when
// Step <= 0, else those whose index is a multiple of Step. Returns List's size.
int CommaTextToList(std::string_view S, std::vector<std::string>& List, int Step);

// List := SplitToItems(Delim, S), an empty last item included.
std::vector<std::string>& SplitToList(std::string_view Delim, std::string_view S, std::vector<std::string>& List);

// A text such as "(a,b,c)rest": the first apostrophe of S (either width) is
// removed; when the first bracket "(" (either width) is at position 1 or 2 and
// a closing ")" (either width) follows, the comma items between them go to
// List and the result is List[0] followed by up to 100 bytes after the ")".
// Otherwise the result is S without its first apostrophe and List stays empty.
std::string ParseParenList(std::string_view S, std::vector<std::string>& List);

// With n = CountCommas(S) > 1: CommaField(S, First + 2k) for k = 0 .. n/2 - 1,
// each without one leading "*" and followed by ", "; else the empty text.
std::string JoinAltFields(std::string_view S, int First);

int CountCommas(std::string_view S);

// Field N (0-based) of a comma text, untrimmed; empty when there is none.
std::string CommaField(std::string_view S, int N);

// The greatest byte length among List[0..min(N, size - 1)]; 0 for none.
int MaxLineLength(const std::vector<std::string>& List, int N);

// ---------------------------------------------------------------- numbers

// Lenient reading of a typed number: the digits, "." and "-" of S in order,
// leading zeros dropped, at most 100 bytes, read strictly; 0 when nothing is
// left or it is not a number: "2,500" followed by the yen sign gives 2500,
// "12-3" gives 0, full-width digits give 0.
long double LooseToExt(std::string_view S);
double LooseToFloat(std::string_view S);
double LooseToDouble(std::string_view S);
int LooseToInt(std::string_view S);  // LooseToExt rounded, a half to the even neighbour

// Strict reading: optional sign, digits with an optional decimal part and
// exponent, nothing else (no blanks). The decimal point is always ".", whatever
// the locale. TryValFloat leaves X unchanged on failure.
bool TryValFloat(std::string_view S, double& X);
int StrToInt0(std::string_view S);      // 0 when S is not a whole integer in range
double StrToFloat0(std::string_view S); // 0 when S is not a number

int RoundInt(long double X);  // nearest integer, a half to the even neighbour

std::string IntText(long long N);
std::string FloatText(double X);  // general form, up to 15 significant digits

// The one home of every figure the program shows or prints: X rounded to
// Decimals places a half away from zero (四捨五入). A sum of decimal values
// lands a few ulps off the exact decimal (0.05 x 3 is 0.15000000000000002,
// 4.35 x 3 is 13.049999999999999), so a value within a billionth of a half
// counts as that half. Never "-0": a negative value that rounds to zero is 0.
double RoundHalfAway(double X, int Decimals);
// "%*.*f" of RoundHalfAway(X, Decimals), always with "." as decimal point; a
// negative Width pads on the right. No figure reaches a user through a bare
// printf "%f", which rounds an exact half to even (798.5 would read 798).
std::string FixedText(int Width, int Decimals, double X);

// X written so that reading it back gives X itself: "%*.2f" when two
// decimals hold it whole, else with as many decimals as that takes. A figure
// kept in a list line this way is rounded once, from the exact value, when
// it is shown (FixedText), never first to the line's decimals and again.
std::string ExactFigureText(int Width, double X);

// FixedText of X, and FloatTextFmt: empty for X = 0,
// Decimals only when X has a fractional part. FloatTextPos: empty for X <= 0,
// Decimals only when the fractional part exceeds 0.01, and 1 decimal widens
// the field by 2. FloatTextPosW: 1, 2 or 3 decimals widen it by 2, 3 or 4.
std::string FloatTextFmt(int Width, int Decimals, double X);
std::string FloatTextPos(int Width, int Decimals, double X);
std::string FloatTextPosW(int Width, int Decimals, double X);

// ---------------------------------------------------------------- small helpers

bool TextToBool(std::string_view S);  // "true" in any case, or "1"
std::string BoolToText(int Flag);     // "True" for 1, else "False"
std::string TrueFalseText(int Flag);

unsigned char FirstChar(std::string_view S);  // 0 for the empty text

unsigned char IfByte(int Cond, unsigned char A, unsigned char B);  // A when Cond = 1, else B
int IfInt(int Cond, int A, int B);
std::string IfStr(int Cond, std::string_view A, std::string_view B);
TColor IfColor(int Cond, TColor A, TColor B);

// The code after Code: its first 5 bytes followed by its 6th byte raised by one
// ("KON01A" -> "KON01B"); the first 5 bytes and Default when Code is shorter
// than 6 bytes ("KON01", "0" -> "KON010"). The empty text when the 6th byte
// cannot be raised: it is "9", "Z" or "z", not a digit or ASCII letter, or part
// of a double-byte character. Bytes after the 6th are dropped.
std::string NextCode(std::string_view Code, std::string_view Default);
