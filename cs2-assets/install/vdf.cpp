#include "cs2-assets/install/vdf.hpp"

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

const Vdf* Vdf::find(std::string_view key) const {
  const auto* pairs = obj();
  if (!pairs) return nullptr;
  for (const auto& [k, v] : *pairs)
    if (iequals(k, key)) return &v;
  return nullptr;
}

namespace {

struct VdfTok {
  enum Kind { Str, Open, Close } kind;
  std::string text;
};

// Reads one token at a time, so the text is never held twice over as tokens.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : s_(text) {}

  bool next(VdfTok& tok) {
    if (held_) {
      held_ = false;
      tok = std::move(held_tok_);
      return true;
    }
    return read(tok);
  }
  // Gives back the token last read; the next call returns it again.
  void unread(VdfTok tok) {
    held_tok_ = std::move(tok);
    held_ = true;
  }

 private:
  bool read(VdfTok& tok) {
    const std::size_t n = s_.size();
    while (i_ < n) {
      auto [c, len, valid] = common::decode_utf8(s_, i_);
      if (is_white(c)) { i_ += len; continue; }
      if (c == '{' || c == '}') {
        tok.kind = c == '{' ? VdfTok::Open : VdfTok::Close;
        tok.text.clear();
        ++i_;
        return true;
      }
      tok.kind = VdfTok::Str;
      tok.text.clear();
      if (c == '"') {
        ++i_;
        while (i_ < n && s_[i_] != '"') {
          if (s_[i_] == '\\' && i_ + 1 < n) {
            char next = s_[i_ + 1];
            if (next != '"' && next != '\\') tok.text.push_back('\\');
            tok.text.push_back(next);
            i_ += 2;
            continue;
          }
          tok.text.push_back(s_[i_]);
          ++i_;
        }
        if (i_ < n) ++i_;  // the closing quote
        return true;
      }
      // A bare word.
      std::size_t start = i_;
      bool ended_by_lf = false, ended_by_end = true;
      while (i_ < n) {
        auto [d, dl, dvalid] = common::decode_utf8(s_, i_);
        if (is_white(d) || d == '"' || d == '{' || d == '}') {
          ended_by_end = false;
          ended_by_lf = d == '\n';
          break;
        }
        i_ += dl;
      }
      std::string_view word = s_.substr(start, i_ - start);
      if (word.size() >= 2 && word[0] == '/' && word[1] == '/') {
        if (!ended_by_lf && !ended_by_end) {
          while (i_ < n && s_[i_] != '\n') ++i_;
          if (i_ < n) ++i_;
        }
        continue;
      }
      tok.text.assign(word);
      return true;
    }
    return false;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  bool held_ = false;
  VdfTok held_tok_{VdfTok::Str, {}};
};

VdfPairs parse_obj(Lexer& lex, int depth) {
  VdfPairs out;
  VdfTok key{VdfTok::Str, {}}, val{VdfTok::Str, {}};
  while (lex.next(key)) {
    if (key.kind == VdfTok::Close) break;
    if (key.kind == VdfTok::Open) continue;
    if (!lex.next(val)) break;
    if (val.kind == VdfTok::Str) {
      out.emplace_back(std::move(key.text), Vdf{std::move(val.text)});
    } else if (val.kind == VdfTok::Open) {
      if (depth < kMaxDepth) {
        auto child = parse_obj(lex, depth + 1);
        out.emplace_back(std::move(key.text), Vdf{std::move(child)});
      } else {
        int open = 1;
        while (open > 0 && lex.next(val)) {
          if (val.kind == VdfTok::Open) ++open;
          else if (val.kind == VdfTok::Close) --open;
        }
      }
    } else {
      // A key before a closing brace: drop it and leave the brace to end
      // the enclosing object too.
      lex.unread(std::move(val));
      break;
    }
  }
  // Growth by doubling leaves up to half the pairs' room unused.
  out.shrink_to_fit();
  return out;
}

}  // namespace

Vdf parse_vdf(std::string_view text) {
  Lexer lex(text);
  return Vdf{parse_obj(lex, 0)};
}

}  // namespace cs2_assets
