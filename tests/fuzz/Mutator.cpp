/*
 * Feeds one parser its seed inputs and then random mutants of them, and makes sure the guilty
 * input is known even if the process dies. The run loop puts the current input and name in globals
 * and raises a busy flag around the call to the target. Signal handlers, the sanitizer's death
 * callback and a watchdog thread read those globals and write the input to stderr with plain write
 * calls. Problems the target returns or throws become GoogleTest failures instead, and the loop
 * goes on.
 */
#include "tests/fuzz/Mutator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// Falls back to def unless the whole text is a positive decimal number: "30" gives 30, while
// "30s", "0" and "-1" give def. A seed of 0 can therefore not be chosen.
long envNumber(const char* name, long def) {
  const char* v = std::getenv(name);
  if (!v || !*v) return def;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' && n > 0 ? n : def;
}

// The input being worked on, for the reports of a dying program. Written
// only by the test thread between inputs.
std::string gInput;
// Borrowed from the Run, not copied; it is read while gBusy is set, when the caller's Run is still
// alive.
const char* gName = "";
std::atomic<bool> gBusy{false};

void writeAll(const char* p, std::size_t n) {
  while (n > 0) {
    // write may take part of the bytes, so the loop goes on from where it stopped; on an error it
    // gives up, as a dying program has nowhere else to report.
    const ssize_t w = ::write(2, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Only async-signal-safe calls: it runs in a signal handler.
void reportInput() {
  if (!gBusy.load()) return;
  static const char digits[] = "0123456789abcdef";
  const char head[] = "\nfuzz: the input of ";
  writeAll(head, sizeof head - 1);
  writeAll(gName, std::char_traits<char>::length(gName));
  const char mid[] = " in hex:\n";
  writeAll(mid, sizeof mid - 1);
  // A multiple of three, so whole "xx " groups fill it exactly. The flush at full size leaves at
  // most 189 bytes after the loop, hence room for the line break.
  char buf[3 * 64];
  std::size_t k = 0;
  for (unsigned char c : gInput) {
    buf[k++] = digits[c >> 4];
    buf[k++] = digits[c & 15];
    buf[k++] = ' ';
    if (k == sizeof buf) {
      writeAll(buf, k);
      k = 0;
    }
  }
  buf[k++] = '\n';
  writeAll(buf, k);
}

void onFatalSignal(int sig) {
  reportInput();
  // With the handler still in place, the raise would come back here; the default action ends the
  // program with the signal's own status.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installReporters() {
  static bool done = false;
  if (done) return;
  done = true;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(reportInput);
#endif
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, onFatalSignal);
}

// Stops the program when one input runs longer than the limit.
class Watchdog {
 public:
  explicit Watchdog(long seconds) : limit_(seconds), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      // Set under the mutex so that the watching thread cannot miss the change between testing
      // stop_ and going to sleep.
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void started() { start_.store(Clock::now().time_since_epoch().count()); }

 private:
  void watch() {
    std::unique_lock<std::mutex> l(m_);
    // A timeout with stop_ still false returns false and runs one check, so a hang is noticed up
    // to about 200 ms after the limit.
    while (!cv_.wait_for(l, std::chrono::milliseconds(200), [this] { return stop_; })) {
      const auto began = Clock::time_point(Clock::duration(start_.load()));
      if (gBusy.load() && Clock::now() - began > std::chrono::seconds(limit_)) {
        const char msg[] = "\nfuzz: one input ran too long (a hang)";
        writeAll(msg, sizeof msg - 1);
        reportInput();
        // The test thread is stuck in the target, so nothing can be unwound or joined. Unlike
        // abort, this raises no SIGABRT, which would print the input a second time.
        std::_Exit(3);
      }
    }
  }
  long limit_;
  std::atomic<Clock::rep> start_{0};
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;
  // Declared last, so the mutex, the flag and the start time exist before watch() begins to use
  // them.
  std::thread thread_;
};

}  // namespace

std::string hex(std::string_view s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, since a byte such as 0x83 could be negative as a plain char and index outside
  // digits.
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// An empty seed list gets one empty seed, and the built-in texts keep specials_ from being empty,
// so change() and next() can index both without a check. The NUL literal measures 0 by its
// terminator and is therefore taken with length 1.
Mutator::Mutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> specials)
    : rng_(seed), seeds_(std::move(seeds)), specials_(std::move(specials)) {
  if (seeds_.empty()) seeds_.emplace_back();
  // Bytes and texts every CP932 parser must survive.
  for (const char* s : {"\x81", "\x9f", "\xe0", "\xfc", "\x83\\", "\x83]", "\x95\\", "\x81\"", "\x81'", "\x81,",
                        "\x81\r\n", "\0", "\r", "\n", "\r\n", "\xff", "\x80", "\xa0", "ｱ", "表", "ゾ"})
    specials_.emplace_back(s, std::char_traits<char>::length(s) ? std::char_traits<char>::length(s) : 1);
}

void Mutator::change(std::string& s) {
  // One past the last index is allowed, so an insertion can also append; an empty text gives 0.
  const std::size_t at = below(s.size() + 1);
  switch (below(10)) {
    case 0:  // flip a bit
      if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
      break;
    case 1:  // any byte
      if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
      else s += static_cast<char>(below(256));
      break;
    case 2:  // cut a piece out
      // erase stops at the end of the text, so the count may reach past it.
      if (!s.empty()) s.erase(below(s.size()), 1 + below(16));
      break;
    case 3:  // truncate
      s.resize(below(s.size() + 1));
      break;
    case 4:  // a CP932 lead byte on its own, or before a byte that cannot follow it
      s.insert(at, 1, static_cast<char>(below(2) ? 0x81 + below(0x9F - 0x81 + 1) : 0xE0 + below(0xFC - 0xE0 + 1)));
      break;
    case 5:
    case 6: {  // a special text of this parser or of CP932
      const std::string& t = specials_[below(specials_.size())];
      s.insert(at, t);
      break;
    }
    case 7: {  // a piece of another seed
      const std::string& o = seeds_[below(seeds_.size())];
      const std::size_t from = below(o.size() + 1);
      s.insert(at, o.substr(from, below(64)));
      break;
    }
    case 8:  // a long run of one byte
      // Three times in four 1 to 64 bytes, else 1000 to 20999; half the runs are "(", to drive
      // nested parsing deep.
      s.insert(at, below(4) ? 1 + below(64) : 1000 + below(20000), static_cast<char>(below(2) ? '(' : below(256)));
      break;
    default: {  // a long line: a piece repeated
      if (s.empty()) break;
      const std::size_t from = below(s.size());
      const std::string piece = s.substr(from, 1 + below(32));
      std::string run;
      // Either 2 to 9 copies or 200 to 2199; with a piece of 32 bytes the longest run is 70368
      // bytes.
      for (std::size_t n = below(4) ? 2 + below(8) : 200 + below(2000); n > 0; --n) run += piece;
      s.insert(at, run);
      break;
    }
  }
}

std::string Mutator::next() {
  std::string s = seeds_[below(seeds_.size())];
  for (std::size_t n = 1 + below(4); n > 0; --n) change(s);
  // Four of the longest runs would make over 280000 bytes; the cap bounds the time and memory of
  // one input.
  if (s.size() > 200000) s.resize(200000);
  return s;
}

long fuzzRun(const Run& run, const Target& target) {
  installReporters();
  const long seconds = envNumber("ORTALIN_FUZZ_SECONDS", 2);
  const long seed = envNumber("ORTALIN_FUZZ_SEED", 17);
  Watchdog dog(envNumber("ORTALIN_FUZZ_HANG", 20));
  Mutator m(static_cast<std::uint64_t>(seed), run.seeds, run.specials);
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  int failures = 0;
  long n = 0;
  // Seeds are run even after the deadline, so a slow parser still sees them; the input cap and the
  // fifth failure stop the loop regardless.
  for (; n < 200000 && failures < 5 && (n < static_cast<long>(run.seeds.size()) || Clock::now() < deadline); ++n) {
    gInput = n < static_cast<long>(run.seeds.size()) ? run.seeds[static_cast<std::size_t>(n)] : m.next();
    gName = run.name;
    dog.started();
    gBusy.store(true);
    std::string problem;
    try {
      problem = target(gInput);
    } catch (const std::exception& e) {
      problem = std::string("exception: ") + e.what();
    } catch (...) {
      problem = "unknown exception";
    }
    // Cleared before the failure is reported, so the watchdog does not count that time as the
    // parser's.
    gBusy.store(false);
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << run.name << ", seed " << seed << ", input " << n << ": " << problem
                    << "\ninput in hex: " << hex(gInput);
    }
  }
  std::printf("fuzz %s: %ld inputs\n", run.name, n);
  return n;
}

}  // namespace fuzz
