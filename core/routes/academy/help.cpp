/*
 * Serves the guide and support sections through one shared set of coroutines, told apart by the
 * Section they are given. first_page() and show() each fetch the player's page and the section's
 * tree, settle on a slug and hand over to render_page(), which fetches the article and fills the
 * model. rows() flattens a built tree into lines with a depth for the navigation list.
 */
#include "core/routes/academy/help.hpp"

#include "content/render.hpp"
#include "core/content/external_links.hpp"
#include "core/content/launcher_media.hpp"
#include "core/routes/academy/records.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/academy/help.hpp"

namespace tovrin::core::routes::academy {
namespace {

namespace records = tovrin::content;

// The whole recursion appends to one list. A with a child B, followed by C, gives A at depth 0, B
// at 1 and C at 0.
void walk(const std::vector<TreeNode>& nodes, std::size_t depth, std::vector<TreeRow>& out) {
  for (const auto& node : nodes) {
    out.push_back({&node, depth});
    walk(node.children, depth + 1, out);
  }
}

// page, section and slug are taken by value and live in this coroutine's frame. pages is a
// reference, which holds because both callers keep the tree in their own frames while they await
// this.
Task<web::Page> render_page(const AppState& state, web::PlayerPage page, Section section, std::string slug,
                            const std::vector<records::PageTreeItem>& pages) {
  auto article = CO_TRY(co_await web::ask(state, &contract::ApiClient::content_page<records::ContentPage>, page.context,
                                          section.section, slug));
  const content::LauncherMedia media(article.media);
  auto body = content::external_links(records::render::render(article.blocks, media), state.config->app_url);
  const auto* item = dashboard::nav_item(section.nav);
  if (!item) co_return web::WebError::internal();
  HelpPage model;
  model.section_href = page.shell.lang.href(item->href());
  model.fallback = article.locale != page.shell.lang.code;
  model.tree = TreeNode::build(pages, slug);
  model.title = std::move(article.title);
  model.body = web::Html::trusted(std::move(body));
  model.summary = std::move(article.summary);
  model.localizer = page.shell.lang.localizer;
  model.nav = section.nav;
  model.nav_item = item;
  // The section link, the fallback flag and the localizer are read from the shell above, so it is
  // moved only now.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::academy::help>(model));
}

Task<web::Page> first_page(AppState& state, http::Request& request, Section section) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto tree = CO_TRY(co_await web::ask(state, &contract::ApiClient::content_pages<records::PageTree>, page.context,
                                       section.section));
  // An empty tree has no first page to take below, so it ends here.
  if (tree.pages.empty()) {
    const auto* item = dashboard::nav_item(section.nav);
    if (!item) co_return web::WebError::internal();
    co_return CO_TRY(dashboard::soon(std::move(page), *item));
  }
  // Copied, not moved, because the tree is still needed to build the navigation.
  auto slug = tree.pages.front().slug;
  co_return co_await render_page(state, std::move(page), section, std::move(slug), tree.pages);
}

Task<web::Page> show(AppState& state, http::Request& request, Section section) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto tree = CO_TRY(co_await web::ask(state, &contract::ApiClient::content_pages<records::PageTree>, page.context,
                                       section.section));
  // The slug is not looked up in the tree: the article request decides whether there is a page to
  // show, and a slug the tree lacks leaves no entry marked.
  std::string slug(request.param("slug").value_or(""));
  co_return co_await render_page(state, std::move(page), section, std::move(slug), tree.pages);
}

}  // namespace

// Recurses through the children and ends at an item without any, for which the loop adds nothing.
std::vector<TreeNode> TreeNode::build(const std::vector<records::PageTreeItem>& items, std::string_view current) {
  std::vector<TreeNode> out;
  out.reserve(items.size());
  for (const auto& item : items)
    out.push_back({item.slug, item.title, build(item.children, current), item.slug == current});
  return out;
}

// The rows point into nodes, so the caller must keep that vector alive and unchanged while using
// them.
std::vector<TreeRow> rows(const std::vector<TreeNode>& nodes) {
  std::vector<TreeRow> out;
  walk(nodes, 0, out);
  return out;
}

std::string depth_class(std::size_t depth) { return "help-depth-" + std::to_string(depth > 3 ? 3 : depth); }

// These four return the shared coroutine's task directly, and the section is copied into it.
Task<web::Page> guide(AppState& state, http::Request& request) { return first_page(state, request, kGuide); }
Task<web::Page> guide_page(AppState& state, http::Request& request) { return show(state, request, kGuide); }
Task<web::Page> support(AppState& state, http::Request& request) { return first_page(state, request, kSupport); }
Task<web::Page> support_page(AppState& state, http::Request& request) { return show(state, request, kSupport); }

}  // namespace tovrin::core::routes::academy
