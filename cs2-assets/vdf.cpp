/*
 * Turns key-value text into a tree in two passes. tokenize_vdf cuts the text into words and
 * braces, and parse_obj pairs them up by recursion, with one position shared by all levels.
 * parse_vdf joins the two and reports no errors: an unclosed quote or brace simply ends with the
 * input. Vdf::find then looks up a key within one object.
 */
#include "cs2-assets/vdf.hpp"

#include "cs2-assets/bytes.hpp"

namespace cs2_assets {
namespace {

constexpr int kMaxDepth = 64;

bool is_white(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace

// Scans in file order, so the first of repeated keys wins. A text node gives null, as a missing
// key does. The result points into this tree.
const Vdf* Vdf::find(std::string_view key) const {
  const auto* pairs = obj();
  if (!pairs) return nullptr;
  for (const auto& [k, v] : *pairs)
    if (iequals(k, key)) return &v;
  return nullptr;
}

std::vector<VdfTok> tokenize_vdf(std::string_view s) {
  std::vector<VdfTok> toks;
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    auto [c, len, valid] = common::decode_utf8(s, i);
    if (is_white(c)) { i += len; continue; }
    if (c == '{') { toks.push_back({VdfTok::Open, {}}); ++i; continue; }
    if (c == '}') { toks.push_back({VdfTok::Close, {}}); ++i; continue; }
    if (c == '"') {
      ++i;
      std::string text;
      while (i < n && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < n) {
          char next = s[i + 1];
          if (next == '"' || next == '\\') {
            text.push_back(next);
          } else {
            text.push_back('\\');
            text.push_back(next);
          }
          i += 2;
          continue;
        }
        text.push_back(s[i]);
        ++i;
      }
      if (i < n) ++i;  // the closing quote
      toks.push_back({VdfTok::Str, std::move(text)});
      continue;
    }
    // A bare word.
    std::size_t start = i;
    bool ended_by_lf = false, ended_by_end = true;
    while (i < n) {
      auto [d, dl, dvalid] = common::decode_utf8(s, i);
      if (is_white(d) || d == '"' || d == '{' || d == '}') {
        ended_by_end = false;
        ended_by_lf = d == '\n';
        break;
      }
      i += dl;
    }
    std::string_view word = s.substr(start, i - start);
    // Just the start of a word is tested: `// a {b}` is dropped to the end of its line, braces
    // included, while `a//b` stays one word.
    if (word.size() >= 2 && word[0] == '/' && word[1] == '/') {
      if (!ended_by_lf && !ended_by_end) {
        while (i < n && s[i] != '\n') ++i;
        if (i < n) ++i;
      }
      continue;
    }
    toks.push_back({VdfTok::Str, std::string(word)});
  }
  return toks;
}

VdfPairs parse_obj(const std::vector<VdfTok>& toks, std::size_t& pos, int depth) {
  VdfPairs out;
  while (pos < toks.size()) {
    const auto& key = toks[pos];
    if (key.kind == VdfTok::Close) { ++pos; return out; }
    if (key.kind == VdfTok::Open) { ++pos; continue; }
    ++pos;
    if (pos >= toks.size()) return out;
    const auto& val = toks[pos];
    if (val.kind == VdfTok::Str) {
      out.emplace_back(key.text, Vdf{val.text});
      ++pos;
    } else if (val.kind == VdfTok::Open) {
      ++pos;
      if (depth < kMaxDepth) {
        auto child = parse_obj(toks, pos, depth + 1);
        out.emplace_back(key.text, Vdf{std::move(child)});
      } else {
        // Too deep to recurse: the key is dropped and its object skipped by counting braces, so
        // the enclosing object resumes just after the matching one.
        int open = 1;
        while (pos < toks.size() && open > 0) {
          if (toks[pos].kind == VdfTok::Open) ++open;
          else if (toks[pos].kind == VdfTok::Close) --open;
          ++pos;
        }
      }
    } else {
      // A key before a closing brace: drop it and leave the brace to end
      // the enclosing object too.
      return out;
    }
  }
  return out;
}

Vdf parse_vdf(std::string_view text) {
  auto toks = tokenize_vdf(text);
  std::size_t pos = 0;
  return Vdf{parse_obj(toks, pos, 0)};
}

}  // namespace cs2_assets
