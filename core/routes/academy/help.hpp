// The help pages: the guide and the support articles, each section a tree
// of pages kept by the service. The index shows the tree's first page (or
// the section's coming-soon page when the tree is empty); a page route
// shows the page of its slug. Every view asks for the tree, then the page.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/html.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::academy {

// One entry of a section's page tree as the page shows it.
struct TreeNode {
  std::string slug;
  std::string title;
  std::vector<TreeNode> children;
  bool current = false;  // the slug of the page shown, byte for byte

  // The items in order, children alike, every entry of `current` marked.
  static std::vector<TreeNode> build(const std::vector<tovrin::content::PageTreeItem>& items,
                                     std::string_view current);
};

// One line of the flat navigation list: a node of the page model and how
// deep it stands (0 at the top).
struct TreeRow {
  const TreeNode* node = nullptr;
  std::size_t depth = 0;
};

// Depth first, a parent before its children.
std::vector<TreeRow> rows(const std::vector<TreeNode>& nodes);
// The row's class, "help-depth-0" to "help-depth-3" (deeper rows take 3).
std::string depth_class(std::size_t depth);

struct HelpPage {
  web::Shell shell;
  contract::me::Me me;
  std::string section_href;
  std::vector<TreeNode> tree;
  std::string title;
  web::Html body;
  std::optional<std::string> summary;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view nav;
  const dashboard::NavItem* nav_item = nullptr;
  bool fallback = false;  // the page came in another language than the page's
};

// A help section: its navigation slug and its word in the service's paths.
struct Section {
  std::string_view nav;
  contract::content::PageSection section;
};
inline constexpr Section kGuide{"guide", contract::content::PageSection::guide};
inline constexpr Section kSupport{"support", contract::content::PageSection::support};

// GET "/dashboard/guide", "/dashboard/guide/{slug}", "/dashboard/support"
// and "/dashboard/support/{slug}".
Task<web::Page> guide(AppState& state, http::Request& request);
Task<web::Page> guide_page(AppState& state, http::Request& request);
Task<web::Page> support(AppState& state, http::Request& request);
Task<web::Page> support_page(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::academy
