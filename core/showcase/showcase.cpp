#include "core/showcase/showcase.hpp"

#include <system_error>

#include "common/json.hpp"
#include "common/private_file.hpp"

namespace tovrin::core::showcase {

std::shared_ptr<Showcase> Showcase::create(std::shared_ptr<ports::RenderHelper> helper,
                                           std::shared_ptr<ports::GameWatch> watch,
                                           std::optional<std::filesystem::path> data_folder) {
  auto made = std::make_shared<Showcase>(std::move(helper), std::move(watch), std::move(data_folder));
  // The render switch as "settings.json" kept it; on when the file is missing or does not read.
  if (made->folder_) {
    if (auto text = common::read_file(*made->folder_ / "settings.json")) {
      auto value = common::json::parse(*text);
      const common::json::Value* render = value && value->is_object() ? value->find("render") : nullptr;
      if (render && render->kind == common::json::Kind::Bool) made->render_ = render->boolean;
    }
  }
  return made;
}

void Showcase::end_helper() {
  std::shared_ptr<ports::HelperProcess> helper;
  {
    std::lock_guard lock(lock_);
    helper = std::move(running_);
  }
  if (helper) helper->end();
}

bool Showcase::render() const {
  std::lock_guard lock(lock_);
  return render_;
}

std::expected<void, std::string> Showcase::set_render(bool on) {
  {
    std::lock_guard lock(lock_);
    render_ = on;
  }
  if (!on) end_helper();
  if (!folder_) return {};
  std::error_code ec;
  std::filesystem::create_directories(*folder_, ec);
  if (ec) return std::unexpected("creating " + folder_->string() + ": " + ec.message());
  auto written = common::write_file_atomic(*folder_ / "settings.json", on ? R"({"render":true})" : R"({"render":false})",
                                           common::Privacy::Shared);
  if (!written) return std::unexpected(written.error().message);
  return {};
}

std::uint64_t Showcase::size() const { return 0; }

void Showcase::clear() {}

}  // namespace tovrin::core::showcase
