// The render helper's GPU device: a Vulkan device without a window, chosen
// so the renderer can rely on block-compressed textures and its limits;
// and the open-file limit the many game archives need.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cs2_render::gpu {

struct Device;

struct NoDevice {
  enum class Kind : std::uint8_t { NoAdapter, Software, NoBlockCompression, Device };
  Kind kind;
  std::string text;

  // The case name and its text as a quoted literal: Software("llvmpipe").
  std::string debug() const;
};

// What the device choice looks at, as the driver describes the adapter.
struct AdapterInfo {
  std::string name;
  bool software = false;
  bool block_compression = false;
  std::uint64_t max_buffer = 0;
  std::uint32_t max_texture_2d = 0;
  std::uint32_t max_texture_3d = 0;
  std::uint32_t max_uniform_range = 0;
  std::uint32_t max_storage_range = 0;
  std::uint32_t max_bound_sets = 0;
};

struct Options {
  // Tests run on a software rasteriser; a player's program never does.
  bool allow_software = false;
  // Turns the validation layers on and records their errors.
  bool validation = false;
  // Lets a test change the adapter's description before the checks.
  std::function<void(AdapterInfo&)> inspect;
};

enum class LostReason : std::uint8_t { Unknown, Destroyed };
// Called once: when the device is lost (Unknown), or when it is dropped.
using LostHandler = std::function<void(LostReason reason, const std::string& message)>;

class Gpu {
 public:
  static std::expected<Gpu, NoDevice> headless(const Options& options = {});

  std::string adapter;
  std::string backend;
  std::shared_ptr<Device> device;  // with its queue

  // The device takes block-compressed textures.
  bool block_compression() const;

  // The device's one handler of its loss; a later one takes its place.
  void on_lost(LostHandler handler) const;

  // Messages of the validation layers so far (with `validation` on).
  std::vector<std::string> validation_errors() const;
};

// Refusals of an adapter before the device is requested, in check order.
std::expected<void, NoDevice> check_adapter(const AdapterInfo& info, bool allow_software);

// Raises the soft open-file limit to min(hard, 10240); logs on failure.
void raise_open_file_limit();
// The target for given limits, or none when the soft limit suffices.
std::uint64_t open_file_target(std::uint64_t soft, std::uint64_t hard);

}  // namespace cs2_render::gpu
