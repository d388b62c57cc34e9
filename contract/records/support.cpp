#include "contract/records/support.hpp"

namespace tovrin::contract::support {

bool is_safe_upload_url(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return false;
  // A host must follow the scheme.
  char first = url[kScheme.size()];
  return first != '/' && first != '?' && first != '#' && first != '@';
}

}  // namespace tovrin::contract::support
