#include "core/showcase/showcase.hpp"

namespace tovrin::core::showcase {

std::shared_ptr<Showcase> Showcase::create(std::shared_ptr<ports::RenderHelper> helper,
                                           std::shared_ptr<ports::GameWatch> watch,
                                           std::optional<std::filesystem::path> data_folder) {
  return std::make_shared<Showcase>(std::move(helper), std::move(watch), std::move(data_folder));
}

void Showcase::end_helper() {
  std::shared_ptr<ports::HelperProcess> helper;
  {
    std::lock_guard lock(lock_);
    helper = std::move(running_);
  }
  if (helper) helper->end();
}

}  // namespace tovrin::core::showcase
