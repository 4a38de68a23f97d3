// Starting other programs: child programs that the caller waits for while its
// own windows stay alive, and links (mail, web pages) handed to the desktop.
// Both go through replaceable functions, so tests and tools can put fakes in.
// Programs always get an argument list; nothing passes through a shell.
// Texts are UTF-8.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace child {

struct Result {
  bool started = false;  // false: the program could not be started at all
  bool crashed = false;  // ended by a signal instead of exiting
  int exitCode = -1;     // its exit code when it exited
  std::string error;     // why it did not start or how it crashed

  bool succeeded() const { return started && !crashed && exitCode == 0; }
};

using Runner = std::function<Result(const std::string& program, const std::vector<std::string>& args)>;

// Runs the program through the installed runner and returns when it has ended.
Result run(const std::string& program, const std::vector<std::string>& args);

// The real runner: resolves the program name (resolveProgram), starts it in the
// caller's current folder with the caller's environment, and runs a local event
// loop until it ends, so timers, repaints and input of the caller go on.
Result runProcess(const std::string& program, const std::vector<std::string>& args);

// Installs a runner; an empty one puts the real runner back.
void setRunner(Runner runner);

// The file a program name stands for. Names written the old way ("Savrel.EXE")
// lose their ".exe"; a bare name is looked for in the program's own folder
// first, then on the PATH. A name that is found nowhere comes back as it is
// (without ".exe"), and starting it then fails.
std::string resolveProgram(const std::string& name);

// --- links ------------------------------------------------------------------
using LinkOpener = std::function<bool(const std::string& url)>;

// Hands a URL (mailto:, http:, file:) to the installed opener; the real one
// starts "xdg-open" with the URL as its only argument and does not wait.
bool openLink(const std::string& url);
void setLinkOpener(LinkOpener opener);

}  // namespace child
