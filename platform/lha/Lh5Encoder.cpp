/*
 * Compresses bytes in two stages: a greedy match search turns the whole input into a token list,
 * then the list is cut into blocks, each with Huffman tables built from its own symbol counts. A
 * block carries its token count, the tables, then the coded tokens. One bit writer runs through
 * all blocks, so a block may start in the middle of a byte and only the end of the stream is
 * padded. The CRC-16 is independent of the compressor.
 */
#include "platform/lha/Lh5Encoder.h"

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

namespace lha {
namespace {

// The "-lh5-" parameters: window, matches, and the three code sets (characters
// and match lengths, match positions, and the lengths of the first set's codes).
constexpr int kWindowBits = 13;
// The largest stored position is therefore 8190, whose bit length of 13 is the last of the kNP
// symbols.
constexpr int kMaxDistance = (1 << kWindowBits) - 1;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kNC = 256 + kMaxMatch - kMinMatch + 1;  // 510
constexpr int kNP = kWindowBits + 1;                  // 14
constexpr int kNT = 19;
constexpr int kCBits = 9, kPBits = 4, kTBits = 5;
constexpr int kMaxCodeLen = 16;
constexpr std::size_t kBlockTokens = 16384;  // well below the 16-bit count of a block

constexpr int kHashBits = 15;
constexpr int kMaxChain = 256;

struct Token {
  std::uint16_t c;  // a byte, or 256 + match length - 3
  std::uint16_t p;  // match distance - 1
};

class BitWriter {
 public:
  // Most significant bit first: put(3, 6) appends 1, 1, 0. A width of 0 appends nothing.
  void put(int nbits, unsigned value) {
    for (int i = nbits - 1; i >= 0; --i) {
      acc_ = static_cast<unsigned char>((acc_ << 1) | ((value >> i) & 1u));
      if (++filled_ == 8) {
        out_.push_back(static_cast<char>(acc_));
        acc_ = 0;
        filled_ = 0;
      }
    }
  }
  std::string finish() {
    if (filled_) put(8 - filled_, 0);
    return std::move(out_);
  }

 private:
  std::string out_;
  unsigned char acc_ = 0;
  int filled_ = 0;
};

// Canonical Huffman code of a symbol set, lengths capped at 16 bits. With
// fewer than two symbols in use the set is sent as that one symbol and its
// codes take no bits (`single`).
struct Tree {
  std::vector<std::uint8_t> len;
  std::vector<std::uint16_t> code;
  int single = -1;
};

// Only the number of leaves at each depth is kept from the Huffman tree; after capping, the
// lengths are dealt out again by frequency.
std::vector<std::uint8_t> lengthsOf(const std::vector<std::uint32_t>& freq) {
  const int n = static_cast<int>(freq.size());
  std::vector<std::uint8_t> len(n, 0);
  std::vector<int> used;
  for (int i = 0; i < n; ++i)
    if (freq[i]) used.push_back(i);
  if (used.size() < 2) return len;

  // Plain Huffman depths first.
  const int m = static_cast<int>(used.size());
  // Room for m leaves and the m - 1 inner nodes that merging them creates.
  std::vector<std::uint64_t> weight(2 * m);
  std::vector<int> parent(2 * m, -1);
  using Item = std::pair<std::uint64_t, int>;
  // Equal weights fall back to the node index, so the same counts give the same tree.
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
  for (int i = 0; i < m; ++i) {
    weight[i] = freq[used[i]];
    heap.push({weight[i], i});
  }
  int next = m;
  while (heap.size() > 1) {
    const Item a = heap.top();
    heap.pop();
    const Item b = heap.top();
    heap.pop();
    weight[next] = a.first + b.first;
    parent[a.second] = parent[b.second] = next;
    heap.push({weight[next], next});
    ++next;
  }
  std::array<int, kMaxCodeLen + 1> count{};
  for (int i = 0; i < m; ++i) {
    int d = 0;
    // A leaf's depth is its number of steps to the root, the one node without a parent. Counts 5,
    // 2, 1 give depths 1, 2, 2.
    for (int k = i; parent[k] >= 0; k = parent[k]) ++d;
    ++count[std::min(d, kMaxCodeLen)];
  }
  // Capping broke the Kraft sum: move leaves down until it holds again.
  long long sum = 0;
  // Scaled by 65536, so a code of length l weighs 2^(16 - l) and a complete code sums to exactly
  // 65536.
  for (int l = 1; l <= kMaxCodeLen; ++l) sum += static_cast<long long>(count[l]) << (kMaxCodeLen - l);
  while (sum > (1LL << kMaxCodeLen)) {
    // Each round takes away one 16-bit leaf and splits a shorter one into two that are a bit
    // longer. The number of symbols stays the same, the split leaves the sum alone, and the lost
    // leaf lowers it by 1.
    --count[kMaxCodeLen];
    for (int l = kMaxCodeLen - 1; l > 0; --l)
      if (count[l]) {
        --count[l];
        count[l + 1] += 2;
        break;
      }
    --sum;
  }

  // The most frequent symbols get the shortest codes.
  std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return freq[a] > freq[b]; });
  std::size_t k = 0;
  for (int l = 1; l <= kMaxCodeLen; ++l)
    for (int c = 0; c < count[l]; ++c) len[used[k++]] = static_cast<std::uint8_t>(l);

  return len;
}

Tree makeTree(const std::vector<std::uint32_t>& freq) {
  const int n = static_cast<int>(freq.size());
  Tree t;
  t.len = lengthsOf(freq);
  t.code.assign(n, 0);
  int used = 0, last = 0;
  for (int i = 0; i < n; ++i)
    if (freq[i]) {
      ++used;
      last = i;
    }
  if (used < 2) {
    // A set with nothing in use, such as the positions of a block without matches, is sent as
    // symbol 0.
    t.single = used ? last : 0;
    return t;
  }
  std::array<int, kMaxCodeLen + 1> count{};
  for (std::uint8_t l : t.len)
    if (l) ++count[l];
  std::array<unsigned, kMaxCodeLen + 2> start{};
  // The first code of a length follows the last one of the length before, with a zero appended.
  // Lengths 1, 2, 2 give the codes 0, 10, 11.
  for (int l = 1; l <= kMaxCodeLen; ++l) start[l + 1] = (start[l] + count[l]) << 1;
  for (int i = 0; i < n; ++i)
    if (t.len[i]) t.code[i] = static_cast<std::uint16_t>(start[t.len[i]]++);
  return t;
}

void putCode(BitWriter& w, const Tree& t, int sym) {
  if (t.single < 0) w.put(t.len[sym], t.code[sym]);
}

int bitLength(unsigned v) {
  int c = 0;
  while (v) {
    v >>= 1;
    ++c;
  }
  return c;
}

// Lengths of the position and length-code trees: 3 bits up to 6, longer ones
// as a run of ones ended by a zero; after the third entry of the length-code
// tree, 2 bits say how many of the next three are zero.
void writePtLen(BitWriter& w, const Tree& t, int nbits, int special) {
  int n = static_cast<int>(t.len.size());
  while (n > 0 && t.len[n - 1] == 0) --n;
  w.put(nbits, n);
  int i = 0;
  while (i < n) {
    const int k = t.len[i++];
    // Length 6 is 110; length 7 becomes 1110 and length 16 takes 13 bits.
    if (k <= 6)
      w.put(3, k);
    else
      w.put(k - 3, (1u << (k - 3)) - 2);
    if (i == special) {
      while (i < 6 && t.len[i] == 0) ++i;
      // The zeros skipped here are not written themselves; i is between 3 and 6, so the count fits
      // in 2 bits.
      w.put(2, (i - 3) & 3);
    }
  }
}

// The character tree's lengths travel coded by the length-code tree, with
// runs of zeros folded into symbols 0 to 2.
template <typename Fn>
void walkCLen(const Tree& c, Fn&& emit) {
  int n = kNC;
  while (n > 0 && c.len[n - 1] == 0) --n;
  int i = 0;
  while (i < n) {
    const int k = c.len[i++];
    if (k != 0) {
      // Lengths 1 to 16 become symbols 3 to 18, since 0 to 2 stand for zeros.
      emit(k + 2, -1, 0);
      continue;
    }
    int run = 1;
    while (i < n && c.len[i] == 0) {
      ++i;
      ++run;
    }
    // Four extra bits cover runs of 3 to 18 and nine bits start at 20, so a run of 19 is split
    // into 1 and 18.
    if (run <= 2)
      for (int r = 0; r < run; ++r) emit(0, -1, 0);
    else if (run <= 18)
      emit(1, 4, run - 3);
    else if (run == 19) {
      emit(0, -1, 0);
      emit(1, 4, 15);
    } else
      emit(2, kCBits, run - 20);
  }
}

void sendBlock(BitWriter& w, const Token* tok, std::size_t count) {
  std::vector<std::uint32_t> cFreq(kNC, 0), pFreq(kNP, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ++cFreq[tok[i].c];
    if (tok[i].c >= 256) ++pFreq[bitLength(tok[i].p)];
  }
  const Tree c = makeTree(cFreq);
  w.put(16, static_cast<unsigned>(count));
  if (c.single < 0) {
    std::vector<std::uint32_t> tFreq(kNT, 0);
    // This pass counts exactly the symbols that the second walk writes, so each of them has a
    // code.
    walkCLen(c, [&](int sym, int, unsigned) { ++tFreq[sym]; });
    const Tree t = makeTree(tFreq);
    if (t.single < 0) {
      writePtLen(w, t, kTBits, 3);
    } else {
      // A count of zero announces that the set's only symbol follows in place of its lengths.
      w.put(kTBits, 0);
      w.put(kTBits, t.single);
    }
    int n = kNC;
    while (n > 0 && c.len[n - 1] == 0) --n;
    w.put(kCBits, n);
    walkCLen(c, [&](int sym, int extraBits, unsigned extra) {
      putCode(w, t, sym);
      if (extraBits > 0) w.put(extraBits, extra);
    });
  } else {
    w.put(kTBits, 0);
    w.put(kTBits, 0);
    w.put(kCBits, 0);
    w.put(kCBits, c.single);
  }
  const Tree p = makeTree(pFreq);
  if (p.single < 0) {
    writePtLen(w, p, kPBits, -1);
  } else {
    w.put(kPBits, 0);
    w.put(kPBits, p.single);
  }
  for (std::size_t i = 0; i < count; ++i) {
    putCode(w, c, tok[i].c);
    if (tok[i].c < 256) continue;
    const int bits = bitLength(tok[i].p);
    putCode(w, p, bits);
    // The bit length already implies the top bit, so only those below it are sent: 5 goes out as
    // symbol 3 and the bits 01. Positions 0 and 1 need no extra bits.
    if (bits > 1) w.put(bits - 1, tok[i].p & ((1u << (bits - 1)) - 1));
  }
}

// Hash chains over three-byte prefixes: head holds the latest position of each hash, prev the one
// before it, in a ring of window size.
std::vector<Token> findMatches(std::string_view data) {
  const auto* s = reinterpret_cast<const unsigned char*>(data.data());
  const int n = static_cast<int>(data.size());
  std::vector<int> head(1 << kHashBits, -1);
  std::vector<int> prev(1 << kWindowBits, -1);
  auto hashAt = [&](int i) {
    return ((s[i] << 10) ^ (s[i + 1] << 5) ^ s[i + 2]) & ((1 << kHashBits) - 1);
  };
  auto insert = [&](int i) {
    // The last two positions have no three bytes to hash.
    if (i + kMinMatch > n) return;
    const int h = hashAt(i);
    prev[i & ((1 << kWindowBits) - 1)] = head[h];
    head[h] = i;
  };

  std::vector<Token> out;
  out.reserve(data.size() / 2 + 16);
  int pos = 0;
  while (pos < n) {
    int bestLen = 0, bestDist = 0;
    if (pos + kMinMatch <= n) {
      const int limit = std::min(kMaxMatch, n - pos);
      int cand = head[hashAt(pos)];
      for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
        const int dist = pos - cand;
        if (dist > kMaxDistance || dist <= 0) break;
        // A candidate that differs at this byte cannot beat the best match so far. The index stays
        // in range because reaching the limit ends the search.
        if (s[cand + bestLen] == s[pos + bestLen]) {
          int l = 0;
          while (l < limit && s[cand + l] == s[pos + l]) ++l;
          if (l > bestLen) {
            bestLen = l;
            bestDist = dist;
            if (l == limit) break;
          }
        }
        const int older = prev[cand & ((1 << kWindowBits) - 1)];
        // Positions must fall strictly along a chain, so the walk ends; -1 marks its tail.
        if (older >= cand) break;
        cand = older;
      }
    }
    if (bestLen >= kMinMatch) {
      out.push_back({static_cast<std::uint16_t>(256 + bestLen - kMinMatch), static_cast<std::uint16_t>(bestDist - 1)});
      // Positions inside the match are entered too, so later matches can start there.
      for (int i = 0; i < bestLen; ++i) insert(pos + i);
      pos += bestLen;
    } else {
      out.push_back({s[pos], 0});
      insert(pos);
      ++pos;
    }
  }
  return out;
}

}  // namespace

std::uint16_t crc16(std::string_view data, std::uint16_t crc) {
  // Built on the first call; each entry is the effect of shifting one byte value through eight
  // steps.
  static const auto table = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ 0xA001u : r >> 1;
      t[i] = static_cast<std::uint16_t>(r);
    }
    return t;
  }();
  for (unsigned char b : data) crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ b) & 0xFF]);
  return crc;
}

std::vector<std::uint8_t> huffmanLengths(const std::vector<std::uint32_t>& freq) { return lengthsOf(freq); }

std::string lh5Encode(std::string_view data) {
  const std::vector<Token> tokens = findMatches(data);
  BitWriter w;
  // The last block takes the remainder: 20000 tokens make blocks of 16384 and 3616. Empty input
  // makes no block and yields an empty string.
  for (std::size_t at = 0; at < tokens.size(); at += kBlockTokens)
    sendBlock(w, tokens.data() + at, std::min(kBlockTokens, tokens.size() - at));
  return w.finish();
}

}  // namespace lha
