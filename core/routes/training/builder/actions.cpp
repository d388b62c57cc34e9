#include "core/routes/training/builder/actions.hpp"

#include "common/log.hpp"
#include "core/caches/notice_cache.hpp"
#include "core/http/extract.hpp"
#include "core/routes/training/builder/access.hpp"
#include "core/routes/training/builder/edits.hpp"
#include "core/routes/training/builder/page.hpp"
#include "core/routes/training/sets/reads.hpp"
#include "core/views/form.hpp"
#include "core/views/labels.hpp"
#include "core/web/extractors.hpp"
#include "core/web/page.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::routes::training::builder {
namespace {

std::optional<Uuid> id_of(const http::Request& request) {
  return Uuid::parse_any(request.param("id").value_or(""));
}

struct SettingsFields {
  std::string name;
  std::string description;
  std::optional<std::string> random_order;
  std::string repeat;
  std::optional<std::string> endless;
  std::string skip_after;
  std::int32_t revision = 0;
  std::optional<std::string> next;
};
const http::Fields<SettingsFields> kSettingsFields{
    http::text("name", &SettingsFields::name),           http::text("description", &SettingsFields::description),
    http::field("random_order", &SettingsFields::random_order), http::text("repeat", &SettingsFields::repeat),
    http::field("endless", &SettingsFields::endless),   http::text("skip_after", &SettingsFields::skip_after),
    http::number("revision", &SettingsFields::revision), http::field("next", &SettingsFields::next)};

struct AddForm {
  std::string arena;
  std::int32_t revision = 0;
  std::optional<std::string> next;
};
const http::Fields<AddForm> kAddForm{http::text("arena", &AddForm::arena), http::number("revision", &AddForm::revision),
                                     http::field("next", &AddForm::next)};

struct RemoveForm {
  std::uint64_t index = 0;
  std::int32_t revision = 0;
  std::optional<std::string> next;
};
const http::Fields<RemoveForm> kRemoveForm{http::number("index", &RemoveForm::index),
                                           http::number("revision", &RemoveForm::revision),
                                           http::field("next", &RemoveForm::next)};

struct MoveForm {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::int32_t revision = 0;
  std::optional<std::string> next;
};
const http::Fields<MoveForm> kMoveForm{http::number("from", &MoveForm::from), http::number("to", &MoveForm::to),
                                       http::number("revision", &MoveForm::revision),
                                       http::field("next", &MoveForm::next)};

struct RevisionForm {
  std::int32_t revision = 0;
  std::optional<std::string> next;
};
const http::Fields<RevisionForm> kRevisionForm{http::number("revision", &RevisionForm::revision),
                                               http::field("next", &RevisionForm::next)};

struct NextForm {
  std::optional<std::string> next;
};
const http::Fields<NextForm> kNextForm{http::field("next", &NextForm::next)};

struct AddToSetForm {
  std::string set;
  std::optional<std::string> next;
};
const http::Fields<AddToSetForm> kAddToSetForm{http::text("set", &AddToSetForm::set),
                                               http::field("next", &AddToSetForm::next)};

constexpr std::string_view kAddToSetCodes[] = {"set.not_found", "set.not_owner", "set.invalid", "set.unknown_arenas",
                                               "arena.revision_moved_on"};
constexpr std::string_view kPublishCodes[] = {"set.in_team_library", "set.invalid"};
constexpr std::string_view kAddToSetFallback = "/dashboard/sets";
constexpr std::string_view kMySets = "/dashboard/my-sets";

// What each post of the builder reads first: the session, the form, then
// the set's id from the path (not found when it is no UUID).
template <class F>
struct Posted {
  web::WebSession session;
  F form;
  Uuid id;
};
template <class F>
Task<std::expected<Posted<F>, web::Page>> posted(const AppState& state, const http::Request& request,
                                                 const http::Fields<F>& fields) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, fields));
  auto id = id_of(request);
  if (!id) co_return std::unexpected(web::Page(web::WebError::not_found()));
  co_return Posted<F>{std::move(session), std::move(form), *id};
}

// The arena list of a set read for an edit, then saved when `change` says
// the list changed.
template <class Change>
Task<sets::Outcome> edit_ids(const AppState& state, const web::WebSession& session, Uuid id, std::int32_t revision,
                             const std::optional<std::string>& next, Change change) {
  auto document = CO_TRY(co_await own_set(state, session.context, session.me.steam.steam_id64, id));
  auto ids = views::arena_ids(document);
  if (!change(ids)) co_return to_builder(id, next);
  set_arena_ids(document, ids);
  co_return co_await save(state, session.context, id, std::move(document), revision, next, std::nullopt);
}

// Staff notices that ask for a change to a set the player has deleted have
// nothing left to act on: they are marked read, so that neither they nor
// the bell's count stay behind. A failure leaves them listed; their link
// then shows that the set is gone.
Task<void> read_notices_of(const AppState& state, const contract::RequestContext& ctx, Uuid id) {
  auto notices = co_await state.notices->get(*state.api, ctx);
  if (!notices) co_return;
  std::vector<Uuid> ids;
  for (const auto& notice : *notices)
    if (notice.kind == contract::training::SubjectKind::set && Uuid::parse_any(notice.subject_id) == id)
      ids.push_back(notice.id);
  // No ids would mark every notice read.
  if (ids.empty()) co_return;
  contract::training::NoticesReadRequest read{std::move(ids)};
  auto done = co_await web::ask(state, &contract::ApiClient::mark_notices_read, ctx, std::move(read));
  if (!done)
    common::log::warn("tovrin_launcher_core::training::builder", "the notices of a deleted set stay unread",
                      {{"error", done.error().display()}});
  state.notices->forget();
}

}  // namespace

Task<web::Page> show(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto id = id_of(request);
  if (!id) co_return web::WebError::not_found();
  View view;
  co_return co_await render(state, std::move(page), *id, http::query_of(request), std::move(view));
}

Task<web::Page> settings(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kSettingsFields));
  auto read = SettingsForm::read(form.name, form.description, form.random_order.has_value(), form.repeat,
                                 form.endless.has_value(), form.skip_after);
  if (!read) {
    auto page = co_await web::PlayerPage::of(state, request, std::move(session));
    View view;
    for (const auto& error : read.error())
      view.errors = std::move(view.errors).with_field(error.field, page.shell.l10n().t(error.key));
    view.typed = Typed{form.name, form.description, form.repeat, form.skip_after, form.random_order.has_value(),
                       form.endless.has_value()};
    view.status = 422;
    co_return co_await render(state, std::move(page), id, std::nullopt, std::move(view));
  }
  auto document = CO_TRY(co_await own_set(state, session.context, session.me.steam.steam_id64, id));
  apply_settings(document, *read);
  co_return sets::answer(state, co_await save(state, session.context, id, std::move(document), form.revision,
                                              form.next, "builder-flash-saved"));
}

Task<web::Page> add(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kAddForm));
  auto document = CO_TRY(co_await own_set(state, session.context, session.me.steam.steam_id64, id));
  auto ids = views::arena_ids(document);
  if (form.arena.empty()) co_return sets::answer(state, to_builder(id, form.next));
  if (std::find(ids.begin(), ids.end(), form.arena) != ids.end()) {
    auto ending = to_builder(id, form.next);
    ending.flash = web::Flash("set-flash-arena-already");
    co_return sets::answer(state, std::move(ending));
  }
  ids.push_back(form.arena);
  set_arena_ids(document, ids);
  co_return sets::answer(
      state, co_await save(state, session.context, id, std::move(document), form.revision, form.next, std::nullopt));
}

Task<web::Page> remove(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kRemoveForm));
  co_return sets::answer(state, co_await edit_ids(state, session, id, form.revision, form.next, [&](auto& ids) {
                           if (form.index >= ids.size()) return false;
                           ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(form.index));
                           return true;
                         }));
}

Task<web::Page> move(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kMoveForm));
  co_return sets::answer(state, co_await edit_ids(state, session, id, form.revision, form.next, [&](auto& ids) {
                           return move_item(ids, form.from, form.to);
                         }));
}

Task<web::Page> group_by_map(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kRevisionForm));
  auto document = CO_TRY(co_await own_set(state, session.context, session.me.steam.steam_id64, id));
  auto ids = views::arena_ids(document);
  auto arenas = co_await sets::arenas_in_order(state, session.context, ids);
  CO_TRY(arenas);
  auto grouped = builder::group_by_map(with_maps(ids, *arenas));
  if (grouped == ids) co_return sets::answer(state, to_builder(id, form.next));
  set_arena_ids(document, grouped);
  co_return sets::answer(
      state, co_await save(state, session.context, id, std::move(document), form.revision, form.next, std::nullopt));
}

Task<web::Page> publish(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kNextForm));
  auto done = co_await web::ask(state, &contract::ApiClient::publish_set, session.context, id);
  auto ending = to_builder(id, form.next);
  if (done) {
    ending.flash = web::Flash("builder-flash-published");
    co_return sets::answer(state, std::move(ending));
  }
  const auto& error = done.error();
  const auto* problem = error.kind() == ClientError::Kind::Api ? error.problem() : nullptr;
  if (problem && (problem->code == "set.unknown_arenas" || problem->code == "set.changes_required")) {
    View view;
    if (problem->code == "set.unknown_arenas") {
      view.notice = "builder-publish-blocked";
      if (problem->meta) view.blocked = problem->meta->ids;
    } else {
      view.notice = "builder-changes-required";
    }
    view.status = 409;
    auto page = co_await web::PlayerPage::of(state, request, std::move(session));
    co_return co_await render(state, std::move(page), id, std::nullopt, std::move(view));
  }
  auto key = views::refusal(error, kPublishCodes);
  if (!key) co_return web::WebError::from(error);
  ending.flash = web::Flash(std::move(*key));
  co_return sets::answer(state, std::move(ending));
}

Task<web::Page> unpublish(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kNextForm));
  auto done = co_await web::ask(state, &contract::ApiClient::unpublish_set, session.context, id);
  if (!done) co_return web::WebError::from(done.error());
  auto ending = to_builder(id, form.next);
  ending.flash = web::Flash("builder-flash-unpublished");
  co_return sets::answer(state, std::move(ending));
}

Task<web::Page> delete_set(AppState& state, http::Request& request) {
  auto [session, form, id] = CO_TRY(co_await posted(state, request, kNextForm));
  auto done = co_await web::ask(state, &contract::ApiClient::delete_set, session.context, id);
  if (!done) co_return web::WebError::from(done.error());
  co_await read_notices_of(state, session.context, id);
  co_return sets::answer(state, sets::back("my-sets-flash-deleted", form.next, kMySets));
}

Task<web::Page> add_to_set(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto form = CO_TRY(http::read_form(request, kAddToSetForm));
  const std::string arena(request.param("id").value_or(""));
  auto refused = [&](const ClientError& error) -> web::Page {
    if (auto key = views::refusal(error, kAddToSetCodes))
      return sets::answer(state, sets::back(std::move(*key), form.next, kAddToSetFallback));
    return web::WebError::from(error);
  };

  if (form.set == "new") {
    contract::arenas::ArenaListQuery query;
    query.ids = arena;
    auto listed = co_await web::ask(state, &contract::ApiClient::arenas, session.context, query);
    if (!listed) co_return web::WebError::from(listed.error());
    auto found = std::find_if(listed->items.begin(), listed->items.end(), [&](const auto& a) { return a.id == arena; });
    if (found == listed->items.end())
      co_return sets::answer(state, sets::back("error-set-unknown_arenas", form.next, kAddToSetFallback));
    std::vector<Value> ids;
    ids.push_back(Value::from_string(arena));
    auto body = Value::object({{"Name", Value::from_string(sets::set_name(found->name))},
                               {"ArenaIds", Value::array(std::move(ids))}});
    auto created = co_await web::ask(state, &contract::ApiClient::create_set, session.context, body);
    if (!created) co_return refused(created.error());
    co_return sets::answer(state, sets::back("set-flash-created", form.next, kAddToSetFallback));
  }

  auto id = Uuid::parse_any(form.set);
  if (!id) co_return web::WebError::not_found();
  auto read = co_await web::ask(state, &contract::ApiClient::set, session.context, *id, std::optional<std::string>());
  if (!read) co_return refused(read.error());
  auto* document = std::get_if<contract::client::SetDocument>(&*read);
  if (document == nullptr || !document->document.is_object()) co_return web::WebError::internal();
  auto ids = views::arena_ids(document->document);
  if (std::find(ids.begin(), ids.end(), arena) != ids.end())
    co_return sets::answer(state, sets::back("set-flash-arena-already", form.next, kAddToSetFallback));
  ids.push_back(arena);
  auto revision = revision_of(document->document);
  if (!revision) co_return web::WebError::internal();
  auto body = sets::saved_body(std::move(document->document));
  set_arena_ids(body, ids);
  auto saved = co_await web::ask(state, &contract::ApiClient::save_set, session.context, *id, body, *revision);
  if (!saved) co_return refused(saved.error());
  co_return sets::answer(state, sets::back("set-flash-arena-added", form.next, kAddToSetFallback));
}

}  // namespace tovrin::core::routes::training::builder
