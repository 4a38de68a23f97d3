// Counts the statements a connection runs that begin so (and, when given,
// end so), for any of the forms given, while it lives: what a screen asks of
// the file. One counter at a time per connection (SQLite keeps one tracer).
#pragma once
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Cp932.h"
#include "platform/db/Database.h"

namespace testtools {

class StatementCount {
 public:
  struct Form {
    std::string begin, end;  // CP932
  };
  StatementCount(db::Database& d, std::vector<Form> forms) : db_(d.handle()), forms_(std::move(forms)) {
    for (Form& f : forms_) {
      f.begin = cp932::toUtf8(f.begin);
      f.end = cp932::toUtf8(f.end);
    }
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementCount::traced, this);
  }
  StatementCount(const StatementCount&) = delete;
  StatementCount& operator=(const StatementCount&) = delete;
  ~StatementCount() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  int count() const { return n_; }

 private:
  static int traced(unsigned, void* self, void* stmt, void*) {
    auto* r = static_cast<StatementCount*>(self);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (!sql) return 0;
    const std::string_view s(sql);
    for (const Form& f : r->forms_)
      if (s.starts_with(f.begin) && s.ends_with(f.end)) {
        ++r->n_;
        break;
      }
    return 0;
  }
  sqlite3* db_;
  std::vector<Form> forms_;
  int n_ = 0;
};

}  // namespace testtools
