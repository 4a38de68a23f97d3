/*
 * Turns a filter text into one SQL boolean expression and the list of values for its question
 * marks. A lexer cuts the CP932 bytes into tokens, and a recursive-descent parser, looking one
 * token ahead, builds the SQL from or-chains of and-chains of comparisons. A comparison of a field
 * with a value picks its SQL by the field's type. Values are pushed in the order their question
 * marks are written, so the two lists stay in step. Wildcards that a range of texts cannot express
 * call an SQL function, which must be registered on the connection before such SQL is prepared.
 */
#include "platform/db/Filter.h"

#include "platform/Cp932.h"
#include "platform/Text.h"

#include <sqlite3.h>

#include <cmath>

namespace db {

namespace {

enum class Tok { End, LParen, RParen, Op, Text, Number, Ident, And, Or, Not };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // operator, literal value or field name
  // Zero-based byte offset of the token's start; fail() adds one when it reports it.
  size_t pos = 0;
};

// The characters that end a bare word. "-" and "." are not among them, so -1.5 is read as one
// word.
bool isDelim(char c) {
  return txt::isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '=' || c == '\'' || c == '[' ||
         c == ']';
}

class Lexer {
 public:
  explicit Lexer(std::string_view s) : s_(s) {}

  // Gives the next token and moves past it; at the end of the text it keeps returning End.
  Token next() {
    while (p_ < s_.size() && txt::isSpace(s_[p_])) ++p_;
    Token t;
    t.pos = p_;
    if (p_ >= s_.size()) return t;
    const char c = s_[p_];
    if (c == '(' || c == ')') {
      t.kind = c == '(' ? Tok::LParen : Tok::RParen;
      ++p_;
      return t;
    }
    if (c == '<' || c == '>' || c == '=') {
      t.kind = Tok::Op;
      t.text = c;
      ++p_;
      // Takes the second character of <>, <= and >=. No operator starts with "=", so "=<" becomes
      // two tokens and the parser refuses the second.
      if (p_ < s_.size() && ((c == '<' && (s_[p_] == '>' || s_[p_] == '=')) || (c == '>' && s_[p_] == '='))) {
        t.text += s_[p_];
        ++p_;
      }
      return t;
    }
    if (c == '\'') {
      ++p_;
      t.kind = Tok::Text;
      for (;;) {
        if (p_ >= s_.size()) fail("unterminated text", t.pos);
        if (s_[p_] == '\'') {
          // A doubled quote is one quote of the text: 'it''s' yields it's.
          if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
            t.text += '\'';
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        const size_t n = cp932::charLen(s_, p_);
        t.text.append(s_.substr(p_, n));
        p_ += n;
      }
      return t;
    }
    if (c == '[') {
      ++p_;
      // A bracketed name skips the keyword and number tests below, so [and] names a field.
      t.kind = Tok::Ident;
      for (;;) {
        if (p_ >= s_.size()) fail("unterminated field name", t.pos);
        if (s_[p_] == ']') {
          ++p_;
          break;
        }
        // Whole characters are taken because a trail byte can equal "]" (the second byte of ゾ is
        // 5D) and would end the name early.
        const size_t n = cp932::charLen(s_, p_);
        t.text.append(s_.substr(p_, n));
        p_ += n;
      }
      if (t.text.empty()) fail("empty field name", t.pos);
      return t;
    }
    if (c == ']') fail("unexpected ']'", p_);
    // A bare word: a field name, a keyword or a number.
    while (p_ < s_.size()) {
      const unsigned char b = static_cast<unsigned char>(s_[p_]);
      if (!cp932::isLead(b) && isDelim(s_[p_])) break;
      const size_t n = cp932::charLen(s_, p_);
      t.text.append(s_.substr(p_, n));
      p_ += n;
    }
    if (txt::equalsNoCase(t.text, "and")) {
      t.kind = Tok::And;
    } else if (txt::equalsNoCase(t.text, "or")) {
      t.kind = Tok::Or;
    } else if (txt::equalsNoCase(t.text, "not")) {
      // A word is a number only if it both starts like one and parses as one, so a name that
      // merely begins with a digit stays a field name. The word is never empty here, since every
      // delimiter was handled above.
      t.kind = Tok::Not;
    } else if (((t.text[0] >= '0' && t.text[0] <= '9') || t.text[0] == '-' || t.text[0] == '.') &&
               parseNumber(t.text)) {
      t.kind = Tok::Number;
    } else {
      t.kind = Tok::Ident;
    }
    return t;
  }

  [[noreturn]] static void fail(const char* what, size_t pos) {
    throw Error(std::string("filter: ") + what + " at position " + std::to_string(pos + 1));
  }

 private:
  std::string_view s_;
  size_t p_ = 0;
};

// Mirrors an operator for swapped operands: 5 < x becomes x > 5, while = and <> stay as they are.
std::string flip(const std::string& op) {
  if (op == "<") return ">";
  if (op == ">") return "<";
  if (op == "<=") return ">=";
  if (op == ">=") return "<=";
  return op;
}

class Parser {
 public:
  // Reads the first token at once, since each parsing method expects cur_ to hold the token it
  // starts on. The text and the resolver are only referred to, so both must outlive the parser.
  Parser(std::string_view text, const FilterFieldResolver& resolve) : lex_(text), resolve_(resolve) { advance(); }

  SqlFilter run() {
    SqlFilter f;
    if (cur_.kind == Tok::End) return f;
    f.sql = orExpr();
    // Catches what is left after a complete expression, such as a stray ")".
    if (cur_.kind != Tok::End) Lexer::fail("unexpected text", cur_.pos);
    f.binds = std::move(binds_);
    return f;
  }

 private:
  void advance() { cur_ = lex_.next(); }

  // A chain of terms joined by one keyword, written once at the end (joining
  // as it goes would copy the whole text again for every term).
  template <typename Term>
  std::string chain(Tok joiner, const char* sqlWord, Term term) {
    std::string s = term();
    if (cur_.kind != joiner) return s;
    // The chain brings its own parentheses because unary() drops those of the filter: in "(a = 1
    // or b = 2) and c = 3" the OR must stay grouped inside the AND.
    s.insert(0, "(");
    while (cur_.kind == joiner) {
      advance();
      s += sqlWord;
      s += term();
    }
    s += ")";
    return s;
  }

  std::string orExpr() {
    return chain(Tok::Or, " OR ", [this] { return andExpr(); });
  }

  std::string andExpr() {
    return chain(Tok::And, " AND ", [this] { return unary(); });
  }

  // "not" and "(" nest by recursion; deeper than any filter a screen writes
  // is refused before the stack runs out.
  struct Nesting {
    explicit Nesting(Parser& p) : p_(p) {
      // "not" and "(" share one counter, so "not (" costs two levels. When this throws, the
      // destructor does not run and depth_ stays raised, which is harmless as the error ends the
      // parse.
      if (++p_.depth_ > kMaxFilterDepth) Lexer::fail("nested too deeply", p_.cur_.pos);
    }
    ~Nesting() { --p_.depth_; }
    Parser& p_;
  };

  std::string unary() {
    if (cur_.kind == Tok::Not) {
      Nesting n(*this);
      advance();
      // Negates only the next unary term, so "not a = 1 and b = 2" negates the first comparison
      // alone.
      return "(NOT " + unary() + ")";
    }
    if (cur_.kind == Tok::LParen) {
      Nesting n(*this);
      advance();
      std::string s = orExpr();
      if (cur_.kind != Tok::RParen) Lexer::fail("')' expected", cur_.pos);
      advance();
      return s;
    }
    return comparison();
  }

  struct Operand {
    bool isField = false;
    FilterField field;
    Token tok;
  };

  Operand operand() {
    Operand o;
    o.tok = cur_;
    if (cur_.kind == Tok::Ident) {
      o.isField = true;
      if (!resolve_(cur_.text, o.field)) throw Error("filter: unknown field " + cur_.text);
    } else if (cur_.kind != Tok::Text && cur_.kind != Tok::Number) {
      Lexer::fail("field or value expected", cur_.pos);
    }
    advance();
    return o;
  }

  std::string comparison() {
    Operand a = operand();
    if (cur_.kind != Tok::Op) Lexer::fail("comparison expected", cur_.pos);
    std::string op = cur_.text;
    advance();
    Operand b = operand();
    if (a.isField && b.isField) return "(" + a.field.sqlExpr + " " + op + " " + b.field.sqlExpr + ")";
    if (!a.isField && !b.isField) {
      binds_.push_back(literalValue(a.tok));
      binds_.push_back(literalValue(b.tok));
      return "(? " + op + " ?)";
    }
    if (!a.isField) {
      std::swap(a, b);
      op = flip(op);
    }
    return fieldVersusValue(a.field, op, b.tok);
  }

  static Value literalValue(const Token& t) {
    if (t.kind == Tok::Number) {
      // The integer form is tried first, so 5 is bound as an integer and 2.5 as a real. The second
      // parse cannot come back empty: the lexer makes a Number only of text that parseNumber
      // accepts.
      if (auto i = parseInteger(t.text)) return Value(*i);
      return Value(*parseNumber(t.text));
    }
    return Value(t.text);
  }

  // Call it in the order the question marks appear in the SQL, as the values are matched to them
  // by position.
  std::string bindOne(Value v) {
    binds_.push_back(std::move(v));
    return "?";
  }

  std::string fieldVersusValue(const FilterField& f, const std::string& op, const Token& lit) {
    const std::string& e = f.sqlExpr;
    if (isTextType(f.type) || f.type == FieldType::Unknown) {
      if (f.type == FieldType::Unknown && lit.kind == Tok::Number) return "(" + e + " " + op + " " + bindOne(literalValue(lit)) + ")";
      // A number compared with a text field is used as it was spelled, so 007 keeps its zeros.
      return textComparison(e, op, lit.text);
    }
    // Numbers and dates: a blank value stands for a blank field.
    if (lit.kind == Tok::Text && lit.text.find_first_not_of(" \t") == std::string::npos) {
      if (op == "=") return "(" + e + " IS NULL)";
      if (op == "<>") return "(" + e + " IS NOT NULL)";
      return "0";
    }
    std::optional<double> v;
    if (isDateType(f.type)) {
      v = lit.kind == Tok::Number ? parseNumber(lit.text) : parseDate(lit.text);
    } else if (f.type == FieldType::Boolean && lit.kind == Tok::Text && txt::equalsNoCase(lit.text, "true")) {
      v = 1;
    } else if (f.type == FieldType::Boolean && lit.kind == Tok::Text && txt::equalsNoCase(lit.text, "false")) {
      v = 0;
    } else {
      v = parseNumber(lit.text);
    }
    if (!v) return "0";  // not a value of this field's type: no row matches
    // A whole number is bound as an integer when it fits one (converting a
    // larger double to an integer would be undefined).
    const bool whole = std::fabs(*v) < 9.0e18 && *v == std::trunc(*v);
    Value bound = whole ? Value(static_cast<long long>(*v)) : Value(*v);
    return "(" + e + " " + op + " " + bindOne(std::move(bound)) + ")";
  }

  std::string textComparison(const std::string& e, const std::string& op, const std::string& s) {
    // With the order operators "*" is an ordinary character.
    if ((op == "=" || op == "<>") && s.find('*') != std::string::npos) {
      const bool eq = op == "=";
      const size_t firstStar = s.find('*');
      const bool onlyTrailing = s.find_first_not_of('*', firstStar) == std::string::npos;
      const std::string prefix = s.substr(0, firstStar);
      std::string utf8;
      if (onlyTrailing && prefix.empty()) return eq ? "1" : "0";
      // The range needs a prefix that converts exactly to UTF-8; the converted text itself is not
      // used. A prefix cut inside a double-byte character fails the test and goes to cp932_match.
      // For 01001* the range takes in 01001 and 010019 but not 01002.
      if (onlyTrailing && cp932::toUtf8Exact(prefix, utf8)) {
        // The texts that start with the prefix, as a range an index serves:
        // from the prefix up to the prefix followed by the last code point
        // (U+10FFFF), which sorts after every character a text can hold.
        const std::string p = bindOne(Value(prefix));
        const std::string range = "(" + e + " >= " + p + " AND " + e + " < (" + bindOne(Value(prefix)) +
                                  " || char(1114111)))";
        // On a NULL field the range yields NULL, not false, so blank fields are let in explicitly.
        return eq ? range : "(" + e + " IS NULL OR NOT " + range + ")";
      }
      const std::string call = "cp932_match(" + e + ", " + bindOne(Value(s)) + ")";
      // No NULL test is needed here: cp932_match returns 0 or 1 even for a NULL field.
      return eq ? call : "(NOT " + call + ")";
    }
    if (s.empty()) {
      // Nothing sorts before the empty text, so <= means the same as = and > the same as <>;
      // below, >= takes every row and < none.
      if (op == "=" || op == "<=") return "(" + e + " IS NULL OR " + e + " = " + bindOne(Value(s)) + ")";
      if (op == "<>" || op == ">") return "(" + e + " IS NOT NULL AND " + e + " <> " + bindOne(Value(s)) + ")";
      return op == ">=" ? "1" : "0";
    }
    // Order comparisons follow CP932 order; equality needs no collation.
    const std::string lhs = op == "=" || op == "<>" ? e : collated(e);
    // A blank field counts as the empty text, which differs from and sorts before any text
    // reaching this line. NULL must therefore pass <>, < and <=; for the other operators the
    // comparison gives NULL and the row is left out.
    if (op == "<>" || op == "<" || op == "<=")
      return "(" + e + " IS NULL OR " + lhs + " " + op + " " + bindOne(Value(s)) + ")";
    return "(" + lhs + " " + op + " " + bindOne(Value(s)) + ")";
  }

  Lexer lex_;
  const FilterFieldResolver& resolve_;
  Token cur_;
  std::vector<Value> binds_;
  int depth_ = 0;
};

// Finds needle in text at a character start at or after from (itself a
// character start); npos when absent.
void matchFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // TEXT arrives as UTF-8, a text held as a BLOB as its CP932 bytes.
  auto cp932Of = [](sqlite3_value* v) {
    std::string s;
    // The type is read before the blob call, which may convert the value.
    const bool utf8 = sqlite3_value_type(v) == SQLITE_TEXT;
    const void* p = sqlite3_value_blob(v);
    const auto n = static_cast<size_t>(sqlite3_value_bytes(v));
    if (!p) return s;
    if (utf8)
      cp932::appendFromUtf8(s, std::string_view(static_cast<const char*>(p), n));
    else
      s.assign(static_cast<const char*>(p), n);
    return s;
  };
  if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  const std::string text = sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::string() : cp932Of(argv[0]);
  sqlite3_result_int(ctx, wildcardMatch(text, cp932Of(argv[1])) ? 1 : 0);
}

}  // namespace

SqlFilter parseFilter(std::string_view text, const FilterFieldResolver& resolve) {
  Parser p(text, resolve);
  return p.run();
}

std::string quoteFilterText(std::string_view value) {
  std::string r = "'";
  for (size_t i = 0; i < value.size();) {
    const size_t n = cp932::charLen(value, i);
    // A "*" is not escaped, so in a = or <> comparison it still acts as a wildcard.
    if (n == 1 && value[i] == '\'') r += '\'';
    r.append(value.substr(i, n));
    i += n;
  }
  r += '\'';
  return r;
}

// The first piece must open the text and the last must close it; those between are taken at their
// earliest place, leaving the most room for the rest. For a*b*c on axbyc, "a" moves pos to 1, "b"
// is found at 2 and moves it to 3, and "c" fits at 4.
bool wildcardMatch(std::string_view text, std::string_view pattern) {
  const std::vector<std::string_view> parts = txt::split(pattern, '*');  // the literal pieces
  if (parts.size() == 1) return text == pattern;
  const std::string_view head = parts.front(), tail = parts.back();
  if (text.compare(0, head.size(), head) != 0) return false;
  size_t pos = head.size();
  // The head must not end between the two bytes of a character of the text.
  if (!cp932::isCharStart(text, pos) && pos < text.size()) return false;
  for (size_t i = 1; i + 1 < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    const size_t at = txt::find(text, parts[i], pos);
    if (at == std::string_view::npos) return false;
    pos = at + parts[i].size();
  }
  if (tail.empty()) return true;
  // Keeps the tail from overlapping what is already matched: ab*ba does not match aba, as 3 is
  // less than 2 + 2. It also keeps the subtraction below from wrapping.
  if (text.size() < pos + tail.size()) return false;
  const size_t at = text.size() - tail.size();
  // The character test stops *A from matching a text that ends in ア, whose second byte is that of
  // "A".
  return text.compare(at, tail.size(), tail) == 0 && cp932::isCharStart(text, at);
}

void registerSqlFunctions(sqlite3* db) {
  int rc = sqlite3_create_function_v2(db, "cp932_match", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      matchFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw Error(std::string("cannot register cp932_match: ") + sqlite3_errmsg(db), rc);
}

}  // namespace db
