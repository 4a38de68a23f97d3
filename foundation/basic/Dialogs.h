// The dialog service: every message box, input box, file dialog, keypad prompt
// and modal form entry asks through here. Screens install presenters that show
// the real dialog; a test scripts the answers before the code asks, so nothing
// waits for a person.
#pragma once
#include "platform/Screen.h"

#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Dialogs {

enum class Kind {
  Message,   // message boxes of every form (buttons in `buttons`)
  Input,     // text and combo inputs (answer in `text`)
  FileOpen,  // file dialogs (answer in `text`, a UTF-8 path; empty = cancelled)
  FileSave,
  Folder,
  Keypad,    // the number keypad (answer in `text`)
  Print,     // the print dialog (code 1 = print)
  Form,      // any other modal form entry, named by `name`
};

// Button and answer codes of message boxes (the class library's modal results).
enum MsgAnswer : int {
  None = 0,
  Ok = 1,
  Cancel = 2,
  Abort = 3,
  Retry = 4,
  Ignore = 5,
  Yes = 6,
  No = 7,
  Close = 8,
};

// Buttons of a message box, as a set of bits.
enum MsgButtons : unsigned {
  BtnOk = 1u << 0,
  BtnCancel = 1u << 1,
  BtnAbort = 1u << 2,
  BtnRetry = 1u << 3,
  BtnIgnore = 1u << 4,
  BtnYes = 1u << 5,
  BtnNo = 1u << 6,
};

// The look of a message box.
enum class MsgType { Information, Confirmation, Warning, Error, Custom };

struct Request {
  Kind kind = Kind::Message;
  std::string name;      // form or component name, for forms and for tests
  std::string caption;   // CP932
  std::string text;      // CP932: the message, the prompt
  std::string value;     // CP932: the default text of an input, the start folder or file
  std::string filter;    // file dialogs: Qt name filter (UTF-8)
  std::vector<std::string> items;  // choices (combo inputs, selection boxes)
  MsgType type = MsgType::Information;
  unsigned buttons = BtnOk;
  int x = -1, y = -1;    // top-left corner on screen when given
  bool masked = false;   // inputs and the keypad: a secret, shown as "*" while typed
  std::any args;         // the full arguments of a named form entry, for its presenter
};

struct Answer {
  int code = None;       // MsgAnswer for messages; 1 accepted / 2 cancelled for the others
  std::string text;      // typed text, chosen file (UTF-8 path for file dialogs), ...
  int index = -1;        // chosen item
  bool checked = false;  // state of the dialog's check box (do-not-show-again)
  std::string reading;   // CP932: the input-method reading of a typed text
  std::any result;       // a form entry's typed result (FormEntry<Args, Result>), when it has one
};

using Presenter = std::function<Answer(const Request&)>;

// Shows the request: a scripted answer first, else the presenter installed
// for its kind and name, else the one for its kind, else (no screen at all) the cancel answer: code Cancel, or No when the
// buttons hold No but not Cancel.
Answer ask(const Request& r);

// Screens install the real dialogs, one presenter per kind.
void setPresenter(Kind kind, Presenter p);
// A presenter for the requests of one kind and name only (a particular form);
// it is asked before the presenter of the whole kind.
void setPresenter(Kind kind, const std::string& name, Presenter p);
// True when a presenter of that kind and name is installed.
bool hasPresenter(Kind kind, const std::string& name);
// Removes every presenter (each test starts with none).
void clearPresenters();

// --- paths across the service ---------------------------------------------
// A file dialog starts at a CP932 path and answers a UTF-8 one (the system's):
// these two make the crossing, so that neither side is handed the other's.
// A FileOpen, FileSave or Folder request starting at the CP932 path start.
Request pathRequest(Kind kind, const std::string& start, const std::string& name = {});
// The CP932 path a file or folder dialog answered; "" when it was cancelled.
std::string answeredPath(const Answer& a);

// --- scripting for tests -------------------------------------------------
void setNextAnswer(int code);                       // next dialog of any kind answers `code`
void setNextText(const std::string& text);          // next dialog answers Ok with `text`
void setNextFileName(const std::string& utf8Path);  // next file dialog answers with this path
void setNextAnswer(const Answer& a);
bool scriptEmpty();
void clearScript();

// Every request asked so far (tests read it to see what the user was shown).
const std::vector<Request>& history();
void clearHistory();

// A modal form entry, asked by its entry object rather than by a name typed at
// each call, with its arguments of one type and, when it has one, its result
// of one type. Its presenter (the real form) is installed by the program's
// wiring; a test scripts its answer like any other request. Not installed, it
// answers cancel.
//
// The result is the presenter's (Answer::result). A presenter that leaves it
// out of its answer leaves it to the form: when the arguments are the form
// itself, the answer takes what the form's Result() gives once it has run, so
// that a presenter which drives the real form answers as the form does.
template <class Args, class Result = std::monostate>
class FormEntry final : public seams::Entry {
 public:
  explicit FormEntry(const char* name) : Entry(name) {}

  // Shows the form: r's caption, text, value and items as the form reads them.
  Answer ask(Request r, Args args) const {
    r.kind = Kind::Form;
    r.name = name();
    r.args = args;
    Answer a = Dialogs::ask(r);
    if constexpr (!std::is_same_v<Result, std::monostate>) {
      if constexpr (requires { { args->Result() } -> std::convertible_to<Result>; }) {
        if (!a.result.has_value() && args) a.result = Result(args->Result());
      }
    }
    return a;
  }
  Answer ask(Request r) const { return ask(std::move(r), Args{}); }
  // The arguments of a request of this entry (null for any other request).
  static const Args* argsOf(const Request& r) { return std::any_cast<Args>(&r.args); }
  // The result an answer of this entry carries; Result{} when it carries none.
  static Result resultOf(const Answer& a) {
    const Result* r = std::any_cast<Result>(&a.result);
    return r ? *r : Result{};
  }

  void install(Presenter p) { setPresenter(Kind::Form, name(), std::move(p)); }
  bool installed() const override { return hasPresenter(Kind::Form, name()); }
  void uninstall() override { setPresenter(Kind::Form, name(), nullptr); }
};

// The common dialogs of the platform: the colour ("#RRGGBB"-style text of the
// colour in value, the answer's text) and the font (font text "|" colour).
inline FormEntry<std::monostate> ColorDialogForm{"ColorDialog"};
inline FormEntry<std::monostate> FontDialogForm{"FontDialog"};

}  // namespace Dialogs
