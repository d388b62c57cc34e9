/*
 * Parses Markdown with cmark-gfm and walks the tree with its own writer, so the set of tags is
 * decided here and not by the library's renderer. to_html registers the extensions, parses, and
 * hands the tree to Writer, which appends to one string as nodes are entered and left. Text, code
 * and raw HTML go through escape_html, while link targets must pass safe_url before escape_href
 * writes them. Writer's table flags carry over from event to event, so they depend on the tree
 * being walked in document order.
 */
#include "content/markdown.hpp"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "common/url_encoding.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"

namespace tovrin::content::markdown {
namespace {

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD.
char32_t decode(std::string_view text, std::size_t i, std::size_t& length) {
  const common::Decoded d = common::decode_utf8(text, i);
  length = d.length;
  return d.cp;
}

// A null text writes nothing, so a node's literal can be passed unchecked. Single quotes stay as
// they are, which is why the attributes written in this namespace use double quotes.
void escape_html(std::string& out, const char* text) {
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0'; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += *p;
    }
  }
}

// Characters kept as they are in an address; the rest is percent-encoded.
bool href_safe(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating zero of its list, so a zero byte needs the second test.
  // Keeping % leaves an address that is already encoded alone: %20 does not become %2520.
  return std::strchr("-_.+!*(),%#@?=;:/$~", c) != nullptr && c != '\0';
}

// The ampersand and the apostrophe are legal in an address but not left bare in the attribute, so
// they become entities and not percent escapes. Other bytes are escaped singly, so é in UTF-8
// gives %C3%A9. The url must not be null; the caller tests that.
void escape_href(std::string& out, const char* url) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(url); *p != '\0'; ++p) {
    if (href_safe(*p)) {
      out += static_cast<char>(*p);
    } else if (*p == '&') {
      out += "&amp;";
    } else if (*p == '\'') {
      out += "&#x27;";
    } else {
      common::append_percent_escape(out, *p);
    }
  }
}

// Adds a line break only when the output has text that does not end in one. Calling it twice is
// therefore harmless, and block tags can ask for a break both before and after themselves.
void cr(std::string& out) {
  if (!out.empty() && out.back() != '\n') out += '\n';
}

// Extension node types get their numbers when the extensions are registered at run time, so they
// cannot be case labels and are told apart by name.
bool is(cmark_node* node, const char* type) { return std::strcmp(cmark_node_get_type_string(node), type) == 0; }

// Looks two levels up, from paragraph to item to list. A paragraph in a quote inside a tight item
// has the item as its grandparent, so it keeps its p tags.
bool tight_paragraph(cmark_node* node) {
  cmark_node* parent = cmark_node_parent(node);
  cmark_node* grandparent = parent ? cmark_node_parent(parent) : nullptr;
  return grandparent != nullptr && cmark_node_get_type(grandparent) == CMARK_NODE_LIST &&
         cmark_node_get_list_tight(grandparent) != 0;
}

void write_cell_start(std::string& out, cmark_node* cell, bool header) {
  cr(out);
  out += header ? "<th" : "<td";
  cmark_node* row = cmark_node_parent(cell);
  cmark_node* table = row ? cmark_node_parent(row) : nullptr;
  uint16_t columns = table ? cmark_gfm_extensions_get_table_columns(table) : 0;
  uint8_t* alignments = table ? cmark_gfm_extensions_get_table_alignments(table) : nullptr;
  int index = 0;
  // The column is the number of cells before this one in the row. The third cell gets index 2 and
  // reads alignments[2], and the test against columns keeps the read inside the array.
  for (cmark_node* n = cmark_node_first_child(row); n != nullptr && n != cell; n = cmark_node_next(n)) ++index;
  if (alignments != nullptr && index < columns) {
    switch (alignments[index]) {
      case 'l': out += " style=\"text-align: left\""; break;
      case 'c': out += " style=\"text-align: center\""; break;
      case 'r': out += " style=\"text-align: right\""; break;
      // A column without a stated alignment gets no style attribute.
      default: break;
    }
  }
  out += '>';
}

// Holds the output by reference, so the string must outlive the writer.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void write(cmark_node* root) {
    cmark_iter* iter = cmark_iter_new(root);
    cmark_event_type event;
    // Nodes that can have children come twice, on entry and on exit. Leaves such as text, code and
    // breaks come once, on entry, so their cases below do not look at the flag.
    while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
      node(cmark_iter_get_node(iter), event == CMARK_EVENT_ENTER);
    }
    cmark_iter_free(iter);
  }

 private:
  std::string& out_;
  // Set from the start of the header row to its end; cells read it to choose between th and td.
  bool in_header_ = false;
  // Whether the current table has an open tbody. It is opened by the first row after the header,
  // so a table with a header alone gets no empty tbody.
  bool body_open_ = false;

  void node(cmark_node* n, bool entering) {
    switch (cmark_node_get_type(n)) {
      case CMARK_NODE_DOCUMENT: return;
      case CMARK_NODE_BLOCK_QUOTE:
        cr(out_);
        out_ += entering ? "<blockquote>" : "</blockquote>";
        cr(out_);
        return;
      case CMARK_NODE_LIST: {
        bool ordered = cmark_node_get_list_type(n) == CMARK_ORDERED_LIST;
        cr(out_);
        if (!entering) {
          out_ += ordered ? "</ol>" : "</ul>";
        } else if (!ordered) {
          out_ += "<ul>";
        } else if (int start = cmark_node_get_list_start(n); start != 1) {
          out_ += "<ol start=\"" + std::to_string(start) + "\">";
        } else {
          out_ += "<ol>";
        }
        cr(out_);
        return;
      }
      case CMARK_NODE_ITEM:
        if (entering) {
          cr(out_);
          out_ += "<li>";
        } else {
          out_ += "</li>";
          cr(out_);
        }
        return;
      case CMARK_NODE_HEADING:
        // Headings belong to the page around the fragment: here they are bold text.
        if (entering) {
          cr(out_);
          out_ += "<p><strong>";
        } else {
          out_ += "</strong></p>";
          cr(out_);
        }
        return;
      case CMARK_NODE_CODE_BLOCK: {
        cr(out_);
        const char* info = cmark_node_get_fence_info(n);
        // Indented code and fences without an info string get no language class.
        if (info == nullptr || info[0] == '\0') {
          out_ += "<pre><code>";
        } else {
          // Only the first word of the info string names the language: "cpp title" gives
          // language-cpp.
          std::size_t end = 0;
          while (info[end] != '\0' && info[end] != ' ' && info[end] != '\t' && info[end] != '\n' && info[end] != '\r') ++end;
          std::string word(info, end);
          out_ += "<pre><code class=\"language-";
          escape_html(out_, word.c_str());
          out_ += "\">";
        }
        escape_html(out_, cmark_node_get_literal(n));
        out_ += "</code></pre>\n";
        return;
      }
      // Raw HTML is shown and not run: a typed <b> comes out as &lt;b&gt;. The inline form below
      // is treated the same way.
      case CMARK_NODE_HTML_BLOCK:
        cr(out_);
        escape_html(out_, cmark_node_get_literal(n));
        cr(out_);
        return;
      case CMARK_NODE_THEMATIC_BREAK:
        cr(out_);
        out_ += "<hr />\n";
        return;
      case CMARK_NODE_PARAGRAPH:
        // Leaves on both events, so neither the opening nor the closing tag is written.
        if (tight_paragraph(n)) return;
        if (entering) {
          cr(out_);
          out_ += "<p>";
        } else {
          out_ += "</p>\n";
        }
        return;
      case CMARK_NODE_TEXT:
      case CMARK_NODE_HTML_INLINE: escape_html(out_, cmark_node_get_literal(n)); return;
      case CMARK_NODE_LINEBREAK: out_ += "<br />\n"; return;
      case CMARK_NODE_SOFTBREAK: out_ += "\n"; return;
      case CMARK_NODE_CODE:
        out_ += "<code>";
        escape_html(out_, cmark_node_get_literal(n));
        out_ += "</code>";
        return;
      case CMARK_NODE_EMPH: out_ += entering ? "<em>" : "</em>"; return;
      case CMARK_NODE_STRONG: out_ += entering ? "<strong>" : "</strong>"; return;
      case CMARK_NODE_LINK:
        if (entering) {
          const char* url = cmark_node_get_url(n);
          out_ += "<a href=\"";
          // A refused target becomes "#", while the link text and title are still written.
          if (url != nullptr && safe_url(url)) {
            escape_href(out_, url);
          } else {
            out_ += '#';
          }
          out_ += '"';
          const char* title = cmark_node_get_title(n);
          if (title != nullptr && title[0] != '\0') {
            out_ += " title=\"";
            escape_html(out_, title);
            out_ += '"';
          }
          out_ += '>';
        } else {
          out_ += "</a>";
        }
        return;
      case CMARK_NODE_IMAGE: return;  // its description is written as ordinary text
      default: break;
    }
    extension_node(n, entering);
  }

  void extension_node(cmark_node* n, bool entering) {
    if (is(n, "strikethrough")) {
      out_ += entering ? "<del>" : "</del>";
    } else if (is(n, "table")) {
      if (entering) {
        cr(out_);
        out_ += "<table>";
        body_open_ = false;
      } else {
        // The table's exit event is the only place where tbody is closed, since no single row
        // knows that it is the last.
        if (body_open_) {
          cr(out_);
          out_ += "</tbody>";
          cr(out_);
        }
        body_open_ = false;
        cr(out_);
        out_ += "</table>";
        cr(out_);
      }
    } else if (is(n, "table_header") || is(n, "table_row")) {
      bool header = cmark_gfm_extensions_get_table_row_is_header(n) != 0;
      if (entering) {
        cr(out_);
        if (header) {
          in_header_ = true;
          out_ += "<thead>";
          cr(out_);
        } else if (!body_open_) {
          out_ += "<tbody>";
          cr(out_);
          body_open_ = true;
        }
        out_ += "<tr>";
      } else {
        cr(out_);
        out_ += "</tr>";
        if (header) {
          cr(out_);
          out_ += "</thead>";
          // Cleared only on leaving the header row, because the end tags of its cells still need
          // the flag.
          in_header_ = false;
        }
      }
    } else if (is(n, "table_cell")) {
      if (entering) {
        write_cell_start(out_, n, in_header_);
      } else {
        out_ += in_header_ ? "</th>" : "</td>";
      }
    } else if (cmark_node_get_literal(n) != nullptr && entering) {
      escape_html(out_, cmark_node_get_literal(n));
    }
  }
};

struct ParserDeleter {
  void operator()(cmark_parser* p) const { cmark_parser_free(p); }
};
// Freeing the root frees the whole tree below it.
struct NodeDeleter {
  void operator()(cmark_node* n) const { cmark_node_free(n); }
};

}  // namespace

bool safe_url(std::string_view address) {
  std::string copy(common::trim_white_space(address));
  for (char& c : copy) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Must come before the reads of text[0] below.
  if (copy.empty()) return false;
  for (std::size_t i = 0; i < copy.size();) {
    std::size_t length = 0;
    char32_t cp = decode(copy, i, length);
    // Browsers drop tabs and line breaks inside an address and read a backslash as a slash. Either
    // could turn an address that passes the prefix tests into a different one, so a single such
    // character refuses it.
    if (common::is_white_space(cp) || cp <= 0x1F || (cp >= 0x7F && cp <= 0x9F) || cp == '\\') return false;
    i += length;
  }
  std::string_view text = copy;
  if (text.starts_with("https://") || text.starts_with("http://") || text.starts_with("mailto:")) return true;
  if (text[0] == '#') return true;
  // "/" and "/help" stay on the same host, while "//host" names another one.
  if (text[0] == '/') return text.size() == 1 || (text[1] != '/' && text[1] != '\\');
  return false;
}

std::string to_html(std::string_view source) {
  // Registration is process-wide. call_once makes the first calls from several threads wait for
  // it, and it must come before the lookup below, which finds extensions by their registered
  // names.
  static std::once_flag registered;
  std::call_once(registered, [] { cmark_gfm_core_extensions_ensure_registered(); });

  std::string out;
  out.reserve(source.size() * 3 / 2);
  if (source.empty()) return out;

  std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
  for (const char* name : {"table", "strikethrough"}) {
    // An extension that is not found is passed over, and its syntax then reads as ordinary text.
    if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
      cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
  }
  cmark_parser_feed(parser.get(), source.data(), source.size());
  std::unique_ptr<cmark_node, NodeDeleter> document(cmark_parser_finish(parser.get()));
  if (document) Writer(out).write(document.get());
  return out;
}

}  // namespace tovrin::content::markdown
