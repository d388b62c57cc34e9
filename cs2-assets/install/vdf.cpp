#include "cs2-assets/install/vdf.hpp"

#include <deque>
#include <string>

#include "cs2-assets/bytes.hpp"

namespace cs2_assets {

namespace vdf_detail {

// One pair. Offsets and lengths are into the document's text; 31 bits hold
// them all since the text read is below 2 GiB.
struct Node {
  static constexpr std::uint32_t kObject = 1u << 31;
  std::uint32_t key_at = 0;
  std::uint32_t key_len = 0;  // kObject set: the value is an object
  // A string: its offset and length. An object: the index past its last
  // descendant and its count of pairs.
  std::uint32_t a = 0;
  std::uint32_t b = 0;

  bool object() const { return key_len & kObject; }
  std::uint32_t next(std::uint32_t self) const { return object() ? a : self + 1; }
};

// A deque grows without copying what it holds, so the pairs never stand
// twice in memory.
struct Store {
  std::string text;
  std::deque<Node> nodes;

  std::string_view slice(std::uint32_t at, std::uint32_t len) const {
    return std::string_view(text).substr(at, len);
  }
};

}  // namespace vdf_detail

using vdf_detail::Node;
using vdf_detail::Store;

bool VdfValue::is_str() const { return !store_->nodes[node_].object(); }

std::optional<std::string_view> VdfValue::str() const {
  const Node& n = store_->nodes[node_];
  if (n.object()) return std::nullopt;
  return store_->slice(n.a, n.b);
}

VdfPairs VdfValue::pairs() const {
  const Node& n = store_->nodes[node_];
  if (!n.object()) return {store_, 0, 0, 0};
  return {store_, node_ + 1, n.a, n.b};
}

std::optional<VdfValue> VdfValue::find(std::string_view key) const {
  for (const auto& [k, v] : pairs())
    if (iequals(k, key)) return v;
  return std::nullopt;
}

VdfPair VdfPairs::iterator::operator*() const {
  const Node& n = store_->nodes[node_];
  return {store_->slice(n.key_at, n.key_len & ~Node::kObject), VdfValue(store_, node_)};
}

VdfPairs::iterator& VdfPairs::iterator::operator++() {
  node_ = store_->nodes[node_].next(node_);
  return *this;
}

Vdf::Vdf() : store_(std::make_unique<Store>()) { store_->nodes.push_back({0, Node::kObject, 1, 0}); }
Vdf::Vdf(Vdf&&) noexcept = default;
Vdf& Vdf::operator=(Vdf&&) noexcept = default;
Vdf::~Vdf() = default;

namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxText = Node::kObject - 1;

bool is_white(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

struct VdfTok {
  enum Kind { Str, Open, Close } kind = Str;
  std::uint32_t at = 0;  // a string's text in the document's text
  std::uint32_t len = 0;
};

// Reads one token at a time, writing a string's text (escapes resolved) to
// the end of `out`: no text is ever less than its input, so `out` never
// outgrows the input.
class Lexer {
 public:
  Lexer(std::string_view text, std::string& out) : s_(text), out_(out) {}

  bool next(VdfTok& tok) {
    if (held_) {
      held_ = false;
      tok = held_tok_;
      return true;
    }
    return read(tok);
  }
  // Gives back the token last read; the next call returns it again.
  void unread(VdfTok tok) {
    held_tok_ = tok;
    held_ = true;
  }

 private:
  bool read(VdfTok& tok) {
    const std::size_t n = s_.size();
    while (i_ < n) {
      auto [c, len, valid] = common::decode_utf8(s_, i_);
      if (is_white(c)) { i_ += len; continue; }
      if (c == '{' || c == '}') {
        tok = {c == '{' ? VdfTok::Open : VdfTok::Close, 0, 0};
        ++i_;
        return true;
      }
      const std::size_t at = out_.size();
      if (c == '"') {
        ++i_;
        while (i_ < n && s_[i_] != '"') {
          if (s_[i_] == '\\' && i_ + 1 < n) {
            char next = s_[i_ + 1];
            if (next != '"' && next != '\\') out_.push_back('\\');
            out_.push_back(next);
            i_ += 2;
            continue;
          }
          out_.push_back(s_[i_]);
          ++i_;
        }
        if (i_ < n) ++i_;  // the closing quote
        tok = {VdfTok::Str, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(out_.size() - at)};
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
      out_.append(word);
      tok = {VdfTok::Str, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(word.size())};
      return true;
    }
    return false;
  }

  std::string_view s_;
  std::string& out_;
  std::size_t i_ = 0;
  bool held_ = false;
  VdfTok held_tok_;
};

// Appends the pairs of the object at `self` after it, each object's pairs
// right after that object's own pair, and closes `self` over them.
void parse_obj(Lexer& lex, Store& doc, std::uint32_t self, int depth) {
  std::uint32_t count = 0;
  VdfTok key, val;
  while (true) {
    // The text of a key that makes no pair is given back.
    const std::size_t mark = doc.text.size();
    if (!lex.next(key)) break;
    if (key.kind == VdfTok::Close) break;
    if (key.kind == VdfTok::Open) continue;
    if (!lex.next(val)) {
      doc.text.resize(mark);
      break;
    }
    if (val.kind == VdfTok::Str) {
      doc.nodes.push_back({key.at, key.len, val.at, val.len});
      ++count;
    } else if (val.kind == VdfTok::Open) {
      if (depth < kMaxDepth) {
        const auto child = static_cast<std::uint32_t>(doc.nodes.size());
        doc.nodes.push_back({key.at, key.len | Node::kObject, 0, 0});
        parse_obj(lex, doc, child, depth + 1);
        ++count;
      } else {
        int open = 1;
        while (open > 0 && lex.next(val)) {
          if (val.kind == VdfTok::Open) ++open;
          else if (val.kind == VdfTok::Close) --open;
        }
        doc.text.resize(mark);
      }
    } else {
      // A key before a closing brace: drop it and leave the brace to end
      // the enclosing object too.
      lex.unread(val);
      doc.text.resize(mark);
      break;
    }
  }
  Node& n = doc.nodes[self];
  n.a = static_cast<std::uint32_t>(doc.nodes.size());
  n.b = count;
}

}  // namespace

Vdf parse_vdf(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxText));
  Vdf doc;
  // Untouched room costs no memory: the text only ever fills part of it.
  doc.store_->text.reserve(text.size());
  Lexer lex(text, doc.store_->text);
  parse_obj(lex, *doc.store_, 0, 0);
  return doc;
}

}  // namespace cs2_assets
