/*
 * Starts a child process, waits for its end and turns its resource usage into plain numbers.
 * TimeRuns calls RunProgram once per benchmark iteration and gathers the largest peak and the
 * summed processor time.
 */
#include "bench/Launch.h"

#include <algorithm>
#include <chrono>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

Finished RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
  // The extra entries stand ahead of the inherited ones, so a lookup that takes the first match
  // finds the extra value when a name occurs twice.
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> args, envp;
  // The pointers lead into the strings of argv and env, so env has to be complete before they are
  // taken; growing it afterwards could leave them dangling.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  // wait4 gives the usage of this one child, where getrusage would lump the waited-for children
  // together.
  rusage use{};
  wait4(pid, &status, 0, &use);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  // Linux counts ru_maxrss in kB, so 204800 becomes 200 MB.
  return {seconds, use.ru_maxrss / 1024.0, secondsOf(use.ru_utime) + secondsOf(use.ru_stime), status};
}

std::vector<std::string> ProgramEnv(const std::string& home) {
  return {"ORTALIN_HOME=" + home, "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + home};
}

Runs TimeRuns(benchmark::State& st, const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::function<void()>& beforeEach) {
  Runs runs;
  for (auto _ : st) {
    if (beforeEach) beforeEach();
    const Finished f = RunProgram(argv, env);
    if (!WIFEXITED(f.status) || WEXITSTATUS(f.status) != 0) {
      st.SkipWithError("the program did not end cleanly");
      runs.clean = false;
      break;
    }
    // The reported time counts only for benchmarks registered with UseManualTime.
    st.SetIterationTime(f.seconds);
    runs.peakMB = std::max(runs.peakMB, f.peakMB);
    runs.cpuSeconds += f.cpuSeconds;
  }
  return runs;
}

}  // namespace bench
