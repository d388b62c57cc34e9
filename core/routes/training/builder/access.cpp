#include "core/routes/training/builder/access.hpp"

#include "core/routes/training/builder/edits.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/views/form.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

constexpr std::string_view kSaveCodes[] = {"set.invalid", "set.not_found", "set.not_owner", "set.unknown_arenas",
                                           "arena.revision_moved_on"};

}  // namespace

std::string builder_path(const Uuid& id) { return "/dashboard/my-sets/" + id.text(); }

sets::Ending to_builder(const Uuid& id, const std::optional<std::string>& next) {
  const std::string path = builder_path(id);
  sets::Ending ending{std::nullopt, path};
  if (next && web::safe_back(*next)) {
    std::string_view target = *next;
    if (target == path || (target.starts_with(path) && target.size() > path.size() && target[path.size()] == '?'))
      ending.location = *next;
  }
  return ending;
}

Task<std::expected<Value, web::WebError>> document_of(const AppState& state, RequestContext ctx, Uuid id) {
  auto read = co_await web::ask(state, &contract::ApiClient::set, std::move(ctx), id, std::optional<std::string>());
  if (!read) co_return std::unexpected(web::WebError::from(read.error()));
  auto* document = std::get_if<contract::client::SetDocument>(&*read);
  // Not modified cannot come without a tag; a document that is no object cannot be edited.
  if (document == nullptr || !document->document.is_object()) co_return std::unexpected(web::WebError::internal());
  co_return std::move(document->document);
}

Task<std::expected<Value, web::WebError>> own_set(const AppState& state, RequestContext ctx,
                                                  std::string_view steam_id, Uuid id) {
  auto document = CO_TRY(co_await document_of(state, ctx, id));
  if (owns(document, steam_id)) co_return document;
  auto summary = co_await sets::summary_of(state, std::move(ctx), id);
  if (!summary) co_return std::unexpected(web::WebError::from(summary.error()));
  if (*summary && (*summary)->may_change) co_return document;
  co_return std::unexpected(web::WebError::not_found());
}

Task<sets::Outcome> save(const AppState& state, RequestContext ctx, Uuid id, Value document, std::int32_t revision,
                         std::optional<std::string> next, std::optional<std::string> success) {
  auto saved = co_await web::ask(state, &contract::ApiClient::save_set, std::move(ctx), id,
                                 sets::saved_body(std::move(document)), revision);
  auto ending = to_builder(id, next);
  if (saved) {
    if (success) ending.flash = web::Flash(std::move(*success));
    co_return ending;
  }
  auto key = views::refusal(saved.error(), kSaveCodes);
  if (!key) co_return std::unexpected(web::WebError::from(saved.error()));
  ending.flash = web::Flash(std::move(*key));
  co_return ending;
}

}  // namespace tovrin::core::routes::training::builder
