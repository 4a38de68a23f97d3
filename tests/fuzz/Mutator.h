// The mutation run shared by every parser of the fuzz program: seeded inputs
// mutated a few changes at a time, fed to one parser for a bounded time; the
// input being worked on is printed in hex when anything goes wrong.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input as hex bytes ("61 00 62").
std::string hex(std::string_view s);

// One mutant of a seed: 1 to 4 changes among byte flips and random bytes,
// cuts and truncations, CP932 lead bytes (alone, or before the "\" and "]"
// trail bytes), NUL, CR and LF, the parser's own special texts, a piece of
// another seed, and long runs (a line repeated, a byte repeated thousands of
// times).
class Mutator {
 public:
  Mutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> specials);
  std::string next();

 private:
  std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(rng_() % n) : 0; }
  void change(std::string& s);
  std::mt19937_64 rng_;
  std::vector<std::string> seeds_, specials_;
};

// What a parser does with one input: "" when all is well, else what went
// wrong (a writer's text its reader read otherwise, ...). Exceptions that
// escape count as failures too.
using Target = std::function<std::string(const std::string& input)>;

struct Run {
  const char* name;
  std::vector<std::string> seeds;
  std::vector<std::string> specials;  // texts that mean something to this parser
};

// Runs target on mutants of the seeds (the seeds themselves first) for
// ORTALIN_FUZZ_SECONDS (default 2) or 200000 inputs, from ORTALIN_FUZZ_SEED
// (default 17); a watchdog stops the program, printing the input, when one
// input takes longer than ORTALIN_FUZZ_HANG seconds (default 20). Reports each
// failure (at most a few) through GoogleTest with the input in hex. Returns
// the number of inputs run.
long fuzzRun(const Run& run, const Target& target);

}  // namespace fuzz
