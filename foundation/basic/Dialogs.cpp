/*
 * Routes each dialog request to whatever can answer it and keeps a record of it. Scripted answers,
 * presenters and the history live in one shared State, so a script left unused by one caller is
 * consumed by the next request of whatever kind. Presenters are looked up at the moment of asking
 * and can be replaced between requests.
 */
#include "foundation/basic/Dialogs.h"

#include "platform/SysPath.h"

#include <deque>
#include <map>

namespace Dialogs {
namespace {

struct State {
  std::deque<Answer> script;
  std::map<Kind, Presenter> presenters;
  std::map<std::pair<Kind, std::string>, Presenter> named;
  std::vector<Request> history;
};

State& state() {
  static State s;
  return s;
}

// Picks the most negative button offered: Yes and No give No, Yes, No and Cancel give Cancel, and
// a lone OK also gives Cancel.
Answer cancelAnswer(const Request& r) {
  Answer a;
  if (r.kind == Kind::Message)
    a.code = (r.buttons & BtnCancel) ? Cancel : (r.buttons & BtnNo) ? No : Cancel;
  else
    a.code = Cancel;
  return a;
}

}  // namespace

Answer ask(const Request& r) {
  State& s = state();
  // Recorded before anything answers, so scripted and cancelled requests appear in the history
  // too.
  s.history.push_back(r);
  if (!s.script.empty()) {
    Answer a = s.script.front();
    s.script.pop_front();
    return a;
  }
  auto named = s.named.find({r.kind, r.name});
  // FormEntry::uninstall leaves an empty function under the name; testing it lets the request fall
  // through to the presenter of the kind instead of throwing on the call.
  if (named != s.named.end() && named->second) return named->second(r);
  auto it = s.presenters.find(r.kind);
  if (it != s.presenters.end() && it->second) return it->second(r);
  return cancelAnswer(r);
}

void setPresenter(Kind kind, Presenter p) { state().presenters[kind] = std::move(p); }

void clearPresenters() {
  state().presenters.clear();
  state().named.clear();
}

void setPresenter(Kind kind, const std::string& name, Presenter p) {
  state().named[{kind, name}] = std::move(p);
}

bool hasPresenter(Kind kind, const std::string& name) {
  const auto it = state().named.find({kind, name});
  return it != state().named.end() && it->second;
}

void setNextAnswer(const Answer& a) { state().script.push_back(a); }

void setNextAnswer(int code) {
  Answer a;
  a.code = code;
  setNextAnswer(a);
}

void setNextText(const std::string& text) {
  Answer a;
  a.code = Ok;
  a.text = text;
  setNextAnswer(a);
}

void setNextFileName(const std::string& utf8Path) { setNextText(utf8Path); }

bool scriptEmpty() { return state().script.empty(); }
void clearScript() { state().script.clear(); }

const std::vector<Request>& history() { return state().history; }
void clearHistory() { state().history.clear(); }

Request pathRequest(Kind kind, const std::string& start, const std::string& name) {
  Request r;
  r.kind = kind;
  r.name = name;
  r.value = start;
  return r;
}

std::string answeredPath(const Answer& a) {
  // An accepted dialog with no text counts as cancelled.
  if (a.code != Ok || a.text.empty()) return {};
  return syspath::fromSys(a.text);
}

}  // namespace Dialogs
