// The Fluent parser and resolver on arbitrary text: every entry that parses
// must format without crashing or looping.
#include "i18n/fluent.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fluent = tovrin::i18n::fluent;
  auto parsed = fluent::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  auto resource = std::make_shared<const fluent::Resource>(std::move(parsed.resource));
  fluent::Bundle bundle("pl");
  bundle.add_resource_overriding(resource);
  fluent::Args args;
  args.set("n", fluent::Number{5, 0});
  args.set("name", std::string("x"));
  for (const auto& entry : resource->entries) {
    std::vector<std::string> errors;
    if (entry.value) (void)bundle.format_pattern(*entry.value, &args, errors);
    for (const auto& attribute : entry.attributes) (void)bundle.format_pattern(attribute.value, nullptr, errors);
  }
  return 0;
}
