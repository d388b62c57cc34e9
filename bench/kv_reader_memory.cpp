// kv-reader-memory: the peak resident memory of one key-value reader alone.
//   kv-reader-memory vdf|kv3 FILE
// Prints the input size, the peak after reading the file and the peak after
// parsing it, in KiB; the difference is what the reader's tree took.
#include <sys/resource.h>

#include <cstdio>
#include <string_view>

#include "common/private_file.hpp"
#include "common/program.hpp"
#include "cs2-assets/install/vdf.hpp"
#include "cs2-assets/resource/kv3.hpp"

namespace {

long peak_kib() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  if (argc != 3) {
    std::fprintf(stderr, "usage: kv-reader-memory vdf|kv3 FILE\n");
    return 2;
  }
  const std::string_view kind = argv[1];
  auto text = common::read_file(argv[2]);
  if (!text) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  const long read_peak = peak_kib();
  std::size_t count = 0;
  if (kind == "vdf") {
    auto tree = cs2_assets::parse_vdf(*text);
    count = tree.pairs().size();
  } else if (kind == "kv3") {
    cs2_assets::ByteView bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    auto tree = cs2_assets::kv3::parse(bytes);
    if (!tree) {
      std::fprintf(stderr, "%s\n", tree.error().text().c_str());
      return 1;
    }
    count = tree->array() ? tree->array()->size() : tree->object() ? tree->object()->size() : 0;
  } else {
    std::fprintf(stderr, "usage: kv-reader-memory vdf|kv3 FILE\n");
    return 2;
  }
  std::printf("%zu %ld %ld %zu\n", text->size() / 1024, read_peak, peak_kib(), count);
  return 0;
}
