#include "tests/fakes/dev_service.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "common/ascii.hpp"
#include "common/random.hpp"
#include "common/url_encoding.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "contract/problem.hpp"
#include "contract/records/auth.hpp"
#include "tests/fakes/dev_state.hpp"
#include "tests/fakes/fake_replay_host.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/packing.hpp"

#ifdef TOVRIN_DEV_DEMO
#include "cs2-demo/tests/demo_writer.hpp"
#endif

namespace tovrin::fakes {

namespace {

using namespace contract;
using dev::State;
using dev::Value;
using common::json::Member;
using Query = std::vector<std::pair<std::string, std::string>>;

// Limits in characters as common::char_count counts them after trimming, not in bytes. A team name
// needs kNameMin to kTeamNameMax characters, while a set name needs between one and kSetNameMax,
// so "a" is refused for a team but taken for a set.
constexpr std::size_t kNameMin = 2, kTeamNameMax = 32, kSetNameMax = 80;

// Drops the fraction of a second, so two changes made within one second can carry equal times. The
// "newest" sort of sets is stable and then keeps their stored order.
Timestamp now() { return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()); }

// Uuid::random can come back without a value. The fixed sample id then takes its place, so callers
// get an id in either case and need no error path.
Uuid fresh_id() { return Uuid::random().value_or(samples::id(samples::kSetId)); }

// Returns one piece more than there are separators and keeps empty pieces: "a//b" cut at '/' gives
// "a", "" and "b", and an empty text gives one empty string. The callers handle those empty pieces
// themselves.
std::vector<std::string> split(std::string_view text, char by) {
  std::vector<std::string> out;
  while (true) {
    const auto at = text.find(by);
    out.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}

Query parse_query(std::string_view text) {
  Query out;
  // Needed because split turns an empty text into one empty piece, which would otherwise become a
  // parameter with an empty name.
  if (text.empty()) return out;
  for (const auto& pair : split(text, '&')) {
    // The cut at the first '=' comes before decoding, so an encoded separator stays part of the
    // value: "q=a%3Db" gives q the value "a=b". A bare "map" without '=' gets an empty value.
    const auto eq = pair.find('=');
    out.emplace_back(common::form_decode(pair.substr(0, eq)),
                     eq == std::string::npos ? std::string() : common::form_decode(pair.substr(eq + 1)));
  }
  return out;
}

// The first of several equal names wins. A missing name gives nullopt and "name=" gives an empty
// string, and the lists treat these differently: an empty map is ignored, while an empty category
// is compared like any other value.
std::optional<std::string> param(const Query& query, std::string_view name) {
  for (const auto& [k, v] : query)
    if (k == name) return v;
  return std::nullopt;
}

// A missing, unreadable or zero number gives the fallback, and a large one is capped: per_page=500
// with a limit of 200 gives 200. The result is therefore never zero while the fallback is not,
// which page_of and the match list depend on.
std::uint32_t number_param(const Query& query, std::string_view name, std::uint32_t fallback, std::uint32_t most) {
  const auto text = param(query, name);
  if (!text) return fallback;
  const auto n = common::json::unsigned_of(*text);
  if (!n || *n == 0) return fallback;
  // The cap is applied in 64 bits before narrowing. In the other order 4294967297 would wrap to 1
  // instead of becoming the limit.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(*n, most));
}

// Folds ASCII letters only, so "nUK" is found in "Nuke" but an accented letter must match in its
// own case. An empty part is found in every text, so "q=" filters nothing out.
bool contains_folded(std::string_view text, std::string_view part) {
  return common::ascii_lower(text).find(common::ascii_lower(part)) != std::string::npos;
}

FakeResponse problem(std::uint16_t status, std::string code, std::string title,
                     std::map<std::string, std::vector<std::string>> errors = {}) {
  Problem p = Problem::make(status, std::move(code), std::move(title));
  p.errors = std::move(errors);
  FakeResponse r = FakeResponse::json(status, to_json(p));
  // Overwrites the first header by position, so FakeResponse::json has to keep the content type at
  // index 0. check_set does the same for the one problem that it builds itself.
  r.headers[0].second = "application/problem+json";
  return r;
}

FakeResponse not_found(std::string code) { return problem(404, std::move(code), "Not Found"); }

FakeResponse invalid_field(std::string field, std::string code) {
  return problem(422, "validation.failed", "Unprocessable Entity", {{std::move(field), {std::move(code)}}});
}

FakeResponse json_value(const Value& value, std::uint16_t status = 200) {
  return FakeResponse::json(status, common::json::write(value));
}

Value text(std::string s) { return Value::from_string(std::move(s)); }
// There is one overload for whole numbers and one for fractions. A 32-bit unsigned value converts
// equally well to both and makes the call ambiguous, which is why callers wrap such fields as
// std::int64_t{...}.
Value number(std::int64_t n) { return Value::from_number_text(std::to_string(n)); }
Value number(double x) {
  std::string out;
  common::json::write_shortest(x, out);
  return Value::from_number_text(out);
}
Value flag(bool b) { return Value::from_bool(b); }
// Used for JSON kept as text in the state, such as lesson blocks. Text that does not parse becomes
// an empty array, so the member is still present in the answer.
Value parsed(std::string_view json) { return common::json::parse(json).value_or(Value::array()); }

// The result points into object.members, and a later push_back can move that storage. Use the
// pointer before adding members, as put does.
Value* member(Value& object, std::string_view name) {
  for (auto& m : object.members)
    if (m.name == name) return &m.value;
  return nullptr;
}

// Replaces the value where the member already stands, keeping the order of the document, and
// appends it otherwise. That way a written document cannot end up with the same name twice through
// this call.
void put(Value& object, std::string_view name, Value value) {
  if (Value* found = member(object, name)) {
    *found = std::move(value);
    return;
  }
  object.members.push_back({std::string(name), std::move(value)});
}

// A missing member and a member that is not a string both read as an empty string, so callers
// cannot tell these cases from a text that is really empty.
std::string text_member(const Value& object, std::string_view name) {
  const Value* v = object.find(name);
  return v && v->kind == common::json::Kind::String ? v->text : std::string();
}

// A missing or wrongly typed list counts as empty, and items that are not strings are passed over.
// Order and duplicates are kept, because summary_of takes a set's first map and its arena count
// from this list.
std::vector<std::string> arena_ids_of(const Value& document) {
  std::vector<std::string> out;
  const Value* list = document.find("ArenaIds");
  if (!list || !list->is_array()) return out;
  for (const auto& item : list->items)
    if (item.kind == common::json::Kind::String) out.push_back(item.text);
  return out;
}

// The service's members, which a written document never sets.
void drop_service_members(Value& document) {
  // set_document adds Id, Revision and Owner from the record when a set is read. It inserts Id
  // without looking for an existing one, so a client's Id left in the stored document would come
  // out twice.
  std::erase_if(document.members, [](const Member& m) {
    return m.name == "Id" || m.name == "Revision" || m.name == "Owner" || m.name == "Arenas" || m.name == "Mode";
  });
}

std::optional<std::string> bearer(const RecordedRequest& request) {
  const auto header = request.header("authorization");
  // "Bearer " is seven characters long, so a header of exactly that size holds no token and counts
  // as missing. The prefix is compared with its case and its single space.
  if (!header || !header->starts_with("Bearer ") || header->size() == 7) return std::nullopt;
  return header->substr(7);
}

std::string host_of(const RecordedRequest& request, std::uint16_t port) {
  return request.header("host").value_or("127.0.0.1:" + std::to_string(port));
}

}  // namespace

// There is a single player, state.me, and the access checks below judge from that player's view.
// Tokens decide whether a request is let in, not who is asking, so several sessions act as the
// same player and see each other's changes.
struct DevService::Impl {
  FakeWebService api;
  FakeWebService storage;
  std::unique_ptr<FakeReplayHost> replay;
  // The video bytes for lessons, filled in the constructor and not changed afterwards, which lets
  // answer send them without taking the lock. Empty means that there is no video, and the media
  // path then answers 404.
  std::string clip;
  // Guards state, which the handlers of both web servers use. answer and store take it once and
  // hold it until the response is built. The methods they call must not lock it again, since
  // std::mutex is not recursive and the thread would block itself.
  std::mutex mutex;
  State state;

  explicit Impl(const Options& options) : api(options.port), state(dev::sample_state()) {
    if (options.clip) {
      std::ifstream in(*options.clip, std::ios::binary);
      clip.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string demo;
    if (options.demo) {
      std::ifstream in(*options.demo, std::ios::binary);
      demo.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // No option given, a file that cannot be opened and an empty file all leave the string empty,
    // so each of these cases ends with the built-in sample.
    if (demo.empty()) demo = sample_demo();
    replay = std::make_unique<FakeReplayHost>(std::move(demo), std::string("\"demo-1\""));
    api.record_requests(false);
    storage.record_requests(false);
    // The handlers capture this, so the Impl has to stay at one address, which the unique_ptr in
    // DevService provides. They are installed last, when the clip, the replay host and the state
    // are in place.
    api.set_handler([this](const RecordedRequest& request) { return answer(request); });
    storage.set_handler([this](const RecordedRequest& request) { return store(request); });
  }

  // A bzip2 file the download's checks take: a short two-player demo.
  static std::string sample_demo();

  // ---- the player's view of the records ----

  const std::string& me_steam() const { return state.me.steam.steam_id64; }

  // Looks up a team without asking for membership. The invite route needs this, because a player
  // who holds a code is usually not in the team yet; the other routes go through team_of.
  teams::Team* any_team(const Uuid& id) {
    for (auto& t : state.teams)
      if (t.id == id) return &t;
    return nullptr;
  }
  // Null means that the player is not a member. team_of returns a team only when this finds
  // someone, so code that got its team from there can use the result without a null check.
  const teams::TeamPerson* me_in(const teams::Team& team) const {
    for (const auto& p : team.members)
      if (p.user_id == state.me.id) return &p;
    return nullptr;
  }
  // The player's team of that id: one they are a member of.
  const teams::Team* team_of(const Uuid& id) const {
    for (const auto& t : state.teams)
      if (t.id == id && me_in(t)) return &t;
    return nullptr;
  }
  teams::Team* team_of(const Uuid& id) {
    for (auto& t : state.teams)
      if (t.id == id && me_in(t)) return &t;
    return nullptr;
  }

  // Needs both membership and the coach role. Owning the team does not count here, so an owner
  // whose role is player gets no right to change the team's sets.
  bool coach_of(const std::optional<teams::TeamRef>& team) const {
    const auto* t = team ? team_of(team->id) : nullptr;
    return t && me_in(*t)->role == teams::TeamRole::coach;
  }
  bool member_of(const std::optional<teams::TeamRef>& team) const { return team && team_of(team->id); }

  // The right to save, delete, publish or unpublish belongs to the set's owner and to a coach of
  // its team. Other members of the team can read the set but get a 403 when they try to write.
  bool may_change(const dev::Set& set) const { return set.owner == me_steam() || coach_of(set.team); }
  // Published sets are open to everyone, others to their owner and to members of their team.
  // Routes answer "not found" when this is false, so a hidden set looks the same as one that does
  // not exist.
  bool may_see(const dev::Set& set) const {
    return set.visibility == arenas::ArenaVisibility::published || set.owner == me_steam() || member_of(set.team);
  }
  bool may_see(const dev::Arena& arena) const {
    const auto& s = arena.summary;
    return s.visibility == arenas::ArenaVisibility::published || s.owner == me_steam() || member_of(s.team);
  }

  // Returns a pointer into state.sets without checking visibility, so callers follow it with
  // may_see. Adding or erasing sets can move the elements; do not use the pointer after that.
  dev::Set* set_of(const Uuid& id) {
    for (auto& s : state.sets)
      if (s.id == id) return &s;
    return nullptr;
  }
  dev::Arena* arena_of(std::string_view id) {
    for (auto& a : state.arenas)
      if (a.summary.id == id) return &a;
    return nullptr;
  }

  // Builds the list entry from the stored document each time, so name, arenas and maps cannot
  // drift from what was saved. With arenas on de_mirage, de_nuke and de_mirage again, maps holds
  // de_mirage and de_nuke, map is de_mirage and arena_count is 3. An arena that no longer resolves
  // adds no map but is still counted.
  arenas::SetSummary summary_of(const dev::Set& set) {
    arenas::SetSummary s;
    s.id = set.id;
    s.name = text_member(set.document, "Name");
    s.arena_ids = arena_ids_of(set.document);
    for (const auto& id : s.arena_ids) {
      const dev::Arena* arena = arena_of(id);
      if (arena && std::find(s.maps.begin(), s.maps.end(), arena->summary.map) == s.maps.end())
        s.maps.push_back(arena->summary.map);
    }
    s.map = s.maps.empty() ? std::string() : s.maps.front();
    if (!set.owner.empty()) s.owner = set.owner;
    s.owner_name = set.owner_name;
    s.revision = set.revision;
    s.visibility = set.visibility;
    s.official = set.official;
    s.updated_at = set.updated_at;
    if (const auto description = text_member(set.document, "Description"); !description.empty())
      s.description = description;
    s.categories = set.categories;
    s.arena_count = static_cast<std::uint32_t>(s.arena_ids.size());
    s.saves = set.saves;
    s.saved = state.saved_sets.contains(set.id);
    s.published_at = set.published_at;
    s.votes_up = set.votes_up;
    s.votes_down = set.votes_down;
    s.my_vote = set.my_vote;
    // The same ownership rule as in the vote route, which refuses a vote on one's own set. Keep
    // the two in step, or clients will offer a vote that is then refused.
    s.can_vote = set.visibility == arenas::ArenaVisibility::published && set.owner != me_steam();
    s.team = set.team;
    s.author = s.owner;
    s.author_name = set.owner_name;
    s.may_change = may_change(set);
    return s;
  }

  // Starts from the stored summary and replaces the values that depend on the lineups or on who is
  // looking. An arena without an owner never equals the player's id, so it can be voted on once
  // published and is changed only by a coach of its team.
  arenas::ArenaSummary summary_of(const dev::Arena& arena) const {
    arenas::ArenaSummary s = arena.summary;
    s.lineup_count = static_cast<std::uint32_t>(arena.lineups.size());
    s.may_change = s.owner == me_steam() || coach_of(s.team);
    s.can_vote = s.visibility == arenas::ArenaVisibility::published && s.owner != me_steam();
    return s;
  }

  // Writes the arena as a document with capitalised member names, unlike the summary records.
  // Brief and Lineups are left out when there is nothing to put in them, while Tags is present
  // even when empty.
  Value arena_document(const dev::Arena& arena) const {
    const auto& s = arena.summary;
    std::vector<Value> lineups;
    auto point = [](const Point& p) {
      return Value::object({{"X", number(p[0])}, {"Y", number(p[1])}, {"Z", number(p[2])}});
    };
    for (const auto& l : arena.lineups) {
      lineups.push_back(Value::object({{"Id", text(l.id)},
                                       {"Name", text(l.name)},
                                       {"Grenade", text(l.weapon)},
                                       {"StandPos", point(l.stand)},
                                       {"ThrowPitch", number(l.pitch)},
                                       {"ThrowYaw", number(l.yaw)},
                                       {"Technique", text(l.technique)},
                                       {"Target", point(l.target)}}));
    }
    std::vector<Value> tags;
    for (const auto& t : s.tags) tags.push_back(text(t));
    std::vector<Member> members{{"Id", text(s.id)},     {"Map", text(s.map)},   {"Name", text(s.name)},
                                {"Format", number(std::int64_t{s.format})}, {"Tags", Value::array(std::move(tags))}};
    if (s.brief) members.push_back({"Brief", text(*s.brief)});
    if (!lineups.empty()) members.push_back({"Lineups", Value::array(std::move(lineups))});
    return Value::object(std::move(members));
  }

  std::optional<training::LineupSummary> lineup_summary(const dev::Arena& arena, const dev::Lineup& l) const {
    training::LineupSummary out;
    out.arena_id = arena.summary.id;
    out.lineup_id = l.id;
    // An unnamed lineup leaves the name unset instead of sending an empty string.
    if (!l.name.empty()) out.name = l.name;
    out.grenade = l.grenade;
    out.technique = l.technique;
    out.map = arena.summary.map;
    out.arena_name = arena.summary.name;
    out.category = arena.summary.category;
    out.owner = arena.summary.owner;
    out.owner_name = arena.summary.owner_name;
    out.official = arena.summary.official;
    out.stand = l.stand;
    out.target = l.target;
    out.updated_at = arena.summary.updated_at;
    out.team = arena.summary.team;
    return out;
  }

  // Whether a set or an arena belongs in a list's section.
  template <class Listed>
  bool in_section(const Listed& item, const std::string& section, const std::optional<Uuid>& team, bool official,
                  bool published, const std::string& owner, bool saved) const {
    // No section means no filter, and an unknown section matches nothing. Team items are kept out
    // of "community" and "mine", even when they are published or belong to the player, so they
    // turn up under "team", "published" and, where they fit, "official" or "saved".
    if (section.empty()) return true;
    if (section == "official") return official && published;
    if (section == "community") return !official && published && !item.team;
    if (section == "published") return published;
    if (section == "mine") return owner == me_steam() && !item.team;
    if (section == "saved") return saved;
    // Membership is checked again here because a published item of a foreign team also passes
    // may_see. Without a team id the section covers all teams of the player; an id that does not
    // parse reaches this point as no id.
    if (section == "team") return item.team && (!team || item.team->id == *team) && member_of(item.team);
    return false;
  }

  template <class T>
  static std::vector<T> page_of(std::vector<T> all, const Query& query, std::uint32_t per_page_default,
                                std::uint32_t& page, std::uint32_t& per_page) {
    // page is at least 1, since number_param turns 0 into the fallback. That keeps page - 1 below
    // from wrapping around to a huge offset.
    page = number_param(query, "page", 1, 100000);
    per_page = number_param(query, "per_page", per_page_default, 200);
    // Page 3 with 24 per page starts at 48: a list of 50 gives the two items 48 and 49, and a list
    // of 48 gives none. The early return is needed because an iterator past the end must not be
    // formed.
    const std::size_t from = std::size_t{page - 1} * per_page;
    if (from >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(from),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + per_page))};
  }

  // One page of a list answer, and the whole list's length.
  template <class Response, class Item>
  static FakeResponse listed(std::vector<Item> all, const Query& query, std::uint32_t per_page_default) {
    Response out;
    // The length is taken before the list is moved into page_of. It counts the whole filtered
    // list, not the page, so a client can work out how many pages there are.
    out.total = all.size();
    out.items = page_of(std::move(all), query, per_page_default, out.page, out.per_page);
    return record_response(out);
  }

  static std::vector<std::string> ids_param(const Query& query) {
    std::vector<std::string> out;
    // Empty pieces are dropped, so "ids=" and "ids=," give an empty list, which the callers read
    // as no filter on ids.
    if (auto ids = param(query, "ids"))
      for (auto& id : split(*ids, ','))
        if (!id.empty()) out.push_back(std::move(id));
    return out;
  }

  FakeResponse list_sets(const Query& query) {
    const std::string section = param(query, "section").value_or("");
    // Text that is not a valid id becomes no id at all, not an error. With section=team the answer
    // then covers the sets of all teams the player is in.
    const auto team = param(query, "team").and_then([](const std::string& t) { return Uuid::parse(t); });
    const auto ids = ids_param(query);
    std::vector<arenas::SetSummary> found;
    for (const auto& set : state.sets) {
      if (!may_see(set)) continue;
      const bool published = set.visibility == arenas::ArenaVisibility::published;
      if (!in_section(set, section, team, set.official, published, set.owner, state.saved_sets.contains(set.id)))
        continue;
      if (!ids.empty() && std::find(ids.begin(), ids.end(), set.id.text()) == ids.end()) continue;
      // The filters below compare derived values such as maps and arena_ids, so the summary is
      // built first. All filters given must match. The checks above come earlier because they need
      // only the stored set.
      auto summary = summary_of(set);
      if (auto map = param(query, "map"); map && !map->empty() &&
                                          std::find(summary.maps.begin(), summary.maps.end(), *map) == summary.maps.end())
        continue;
      if (auto q = param(query, "q"); q && !contains_folded(summary.name, *q)) continue;
      if (auto arena = param(query, "arena");
          arena && std::find(summary.arena_ids.begin(), summary.arena_ids.end(), *arena) == summary.arena_ids.end())
        continue;
      if (auto owner = param(query, "owner"); owner && summary.owner != *owner) continue;
      if (auto category = param(query, "category");
          category && std::find(set.categories.begin(), set.categories.end(), *category) == set.categories.end())
        continue;
      found.push_back(std::move(summary));
    }
    const std::string sort = param(query, "sort").value_or("");
    // The sorts are stable, so equal entries keep their stored order, and an unknown or missing
    // sort leaves the list as stored. "voted" and "popular" both go by up votes alone: 10 up and 9
    // down comes before 8 up and none down.
    if (sort == "name") {
      std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    } else if (sort == "newest") {
      std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.updated_at > b.updated_at; });
    } else if (sort == "voted" || sort == "popular") {
      std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.votes_up > b.votes_up; });
    }
    return listed<arenas::SetListResponse>(std::move(found), query, 24);
  }

  FakeResponse list_arenas(const Query& query) {
    const std::string section = param(query, "section").value_or("");
    const auto team = param(query, "team").and_then([](const std::string& t) { return Uuid::parse(t); });
    const auto ids = ids_param(query);
    std::vector<arenas::ArenaSummary> found;
    for (const auto& arena : state.arenas) {
      const auto& s = arena.summary;
      if (!may_see(arena)) continue;
      const bool published = s.visibility == arenas::ArenaVisibility::published;
      // Arenas have no saved list in the state, so saved is passed as false and section=saved
      // gives an empty list here. A missing owner becomes an empty string, which matches no one
      // under "mine".
      if (!in_section(s, section, team, s.official, published, s.owner.value_or(""), false)) continue;
      if (!ids.empty() && std::find(ids.begin(), ids.end(), s.id) == ids.end()) continue;
      if (auto map = param(query, "map"); map && !map->empty() && s.map != *map) continue;
      if (auto q = param(query, "q"); q && !contains_folded(s.name, *q)) continue;
      if (auto tag = param(query, "tag"); tag && std::find(s.tags.begin(), s.tags.end(), *tag) == s.tags.end()) continue;
      if (auto category = param(query, "category"); category && s.category != *category) continue;
      if (auto owner = param(query, "owner"); owner && s.owner != *owner) continue;
      found.push_back(summary_of(arena));
    }
    if (!ids.empty()) {
      // In the order asked.
      std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        // Each entry is placed by the position of its id in the request: ids=b,a gives b and then
        // a, whatever the stored order. The filter above has removed other ids, so both searches
        // succeed. A sort parameter is ignored in this case.
        return std::find(ids.begin(), ids.end(), a.id) < std::find(ids.begin(), ids.end(), b.id);
      });
    } else if (param(query, "sort") == "name") {
      std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    }
    return listed<arenas::ArenaListResponse>(std::move(found), query, 20);
  }

  FakeResponse list_lineups(const Query& query) {
    const std::string section = param(query, "section").value_or("");
    const auto team = param(query, "team").and_then([](const std::string& t) { return Uuid::parse(t); });
    std::vector<training::LineupSummary> found;
    for (const auto& arena : state.arenas) {
      const auto& s = arena.summary;
      if (!may_see(arena)) continue;
      const bool published = s.visibility == arenas::ArenaVisibility::published;
      if (!in_section(s, section, team, s.official, published, s.owner.value_or(""), false)) continue;
      if (auto id = param(query, "arena"); id && s.id != *id) continue;
      if (auto map = param(query, "map"); map && !map->empty() && s.map != *map) continue;
      // Visibility, section, map and arena belong to the arena and are settled before this loop,
      // so an arena that fails them drops all its lineups at once. The filters inside look at one
      // lineup each.
      for (const auto& l : arena.lineups) {
        if (auto g = param(query, "grenade"); g && !g->empty() && l.grenade != *g) continue;
        if (auto t = param(query, "technique"); t && !t->empty() && l.technique != *t) continue;
        // Searches the lineup's and the arena's name as one text with a space between, so a query
        // can match either, or run across the join: "window mid" finds a lineup "Window" in an
        // arena "Mid control".
        if (auto q = param(query, "q"); q && !contains_folded(l.name + " " + s.name, *q)) continue;
        if (auto summary = lineup_summary(arena, l)) found.push_back(std::move(*summary));
      }
    }
    return listed<training::LineupListResponse>(std::move(found), query, 30);
  }

  // ---- sets ----

  FakeResponse set_document(const dev::Set& set, const RecordedRequest& request) const {
    // The tag is the revision in double quotes, the same form that save_set compares with
    // If-Match. A client can therefore send back the tag it read here to prove that it edits the
    // current revision.
    const std::string tag = "\"" + std::to_string(set.revision) + "\"";
    if (request.header("if-none-match") == tag) return FakeResponse::empty(304).with_header("ETag", tag);
    // Works on a copy, so the members added here never enter the stored document. Id is inserted
    // at the front without a search, which relies on documents being stored without one.
    Value document = set.document;
    document.members.insert(document.members.begin(), {"Id", text(set.id.text())});
    put(document, "Revision", number(std::int64_t{set.revision}));
    if (!set.owner.empty()) put(document, "Owner", text(set.owner));
    return json_value(document).with_header("ETag", tag);
  }

  // The refusal of a document the service does not take, or none.
  std::optional<FakeResponse> check_set(const Value& document) {
    if (!document.is_object()) return problem(422, "set.invalid", "Unprocessable Entity");
    const Value* name = document.find("Name");
    const auto trimmed = name && name->kind == common::json::Kind::String ? common::trim_white_space(name->text) : "";
    // The length is measured on the trimmed name, but the document is stored as it was sent. A
    // name that is missing or not a string is treated as empty and refused in the same way as one
    // made of spaces.
    const auto chars = common::char_count(trimmed);
    if (chars == 0 || chars > kSetNameMax) return problem(422, "set.invalid", "Unprocessable Entity", {{"name", {"name.invalid"}}});
    std::vector<std::string> unknown;
    for (const auto& id : arena_ids_of(document)) {
      // An arena the player may not see is reported like one that does not exist. The loop
      // collects such ids instead of stopping at the first, so one answer names them all.
      const dev::Arena* arena = arena_of(id);
      if (!arena || !may_see(*arena)) unknown.push_back(id);
    }
    if (!unknown.empty()) {
      // Built by hand because the problem helper takes field errors but no meta, and the ids have
      // to travel in meta.
      Problem p = Problem::make(422, "set.unknown_arenas", "Unprocessable Entity");
      p.meta = ProblemMeta{};
      p.meta->ids = unknown;
      FakeResponse r = FakeResponse::json(422, to_json(p));
      r.headers[0].second = "application/problem+json";
      return r;
    }
    return std::nullopt;
  }

  // The new set is put together in a local object and joins state.sets only after the document and
  // the team have been accepted, so a refused request leaves no half-made set behind.
  FakeResponse create_set(const RecordedRequest& request, const Query& query) {
    auto document = common::json::parse(request.body);
    if (!document) return problem(400, "request.invalid_json", "Bad Request");
    drop_service_members(*document);
    if (auto refused = check_set(*document)) return *refused;
    dev::Set set;
    set.id = fresh_id();
    set.document = std::move(*document);
    set.owner = me_steam();
    set.owner_name = state.me.display_name;
    set.updated_at = now();
    if (auto team_text = param(query, "team")) {
      const auto team = Uuid::parse(*team_text);
      const teams::Team* t = team ? team_of(*team) : nullptr;
      if (!t) return not_found("team.not_found");
      set.team = teams::TeamRef{t->id, t->name};
    }
    state.sets.push_back(set);
    return record_response(arenas::SetSaved{set.id, set.revision}, 201);
  }

  FakeResponse save_set(dev::Set& set, const RecordedRequest& request) {
    if (!may_change(set)) return problem(403, "set.not_owner", "Forbidden");
    // Guards against overwriting someone else's change. At revision 4 the header must be "4" with
    // its quotes; a second client that still holds that tag after a save gets 412, as the set is
    // now at 5. A missing header is refused too, since no value equals the text.
    if (request.header("if-match") != "\"" + std::to_string(set.revision) + "\"")
      return problem(412, "arena.revision_moved_on", "Precondition Failed");
    auto document = common::json::parse(request.body);
    if (!document) return problem(400, "request.invalid_json", "Bad Request");
    drop_service_members(*document);
    if (auto refused = check_set(*document)) return *refused;
    // The document, revision and time change together, after the last check that can refuse. A
    // failed save therefore keeps the old tag valid.
    set.document = std::move(*document);
    ++set.revision;
    set.updated_at = now();
    return record_response(arenas::SetSaved{set.id, set.revision});
  }

  FakeResponse sets_route(const RecordedRequest& request, const std::vector<std::string>& parts, const Query& query) {
    const auto& method = request.method;
    if (parts.size() == 2) {
      if (method == "GET") return list_sets(query);
      if (method == "POST") return create_set(request, query);
      return not_found("fake.no_route");
    }
    const auto id = Uuid::parse(parts[2]);
    dev::Set* set = id ? set_of(*id) : nullptr;
    // From here on the set exists and is visible, so the branches below check only the right to
    // change. An id that does not parse ends in the same answer as an unknown one.
    if (!set || !may_see(*set)) return not_found("set.not_found");
    if (parts.size() == 3) {
      if (method == "GET") return set_document(*set, request);
      if (method == "PUT") return save_set(*set, request);
      if (method == "DELETE") {
        if (!may_change(*set)) return problem(403, "set.not_owner", "Forbidden");
        state.saved_sets.erase(set->id);
        // Compares with the parsed id and not with set->id, because set points into the container
        // that is being compacted. For the same reason the saved mark is removed first, while set
        // still points to this entry.
        std::erase_if(state.sets, [&](const dev::Set& s) { return s.id == *id; });
        return FakeResponse::empty(204);
      }
      return not_found("fake.no_route");
    }
    const std::string& action = parts[3];
    if (method == "POST" && (action == "publish" || action == "unpublish")) {
      if (!may_change(*set)) return problem(403, "set.not_owner", "Forbidden");
      if (action == "publish") {
        // A draft may be saved without arenas, since check_set does not ask for one, but it cannot
        // be published that way.
        if (arena_ids_of(set->document).empty()) return problem(422, "set.invalid", "Unprocessable Entity");
        set->visibility = arenas::ArenaVisibility::published;
        set->published_at = now();
      } else {
        set->visibility = arenas::ArenaVisibility::private_;
        set->published_at = std::nullopt;
      }
      set->updated_at = now();
      return record_response(summary_of(*set));
    }
    if (method == "POST" && action == "copy") {
      auto body = read_body<arenas::SetCopyRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      const teams::Team* team = team_of(body->team_id);
      if (!team) return not_found("team.not_found");
      // Takes the whole record and then resets what belongs to the original: id, owner,
      // visibility, votes, saves and revision. A field later added to dev::Set is carried into
      // copies unless it is reset here too.
      dev::Set copy = *set;
      copy.id = fresh_id();
      copy.owner = me_steam();
      copy.owner_name = state.me.display_name;
      copy.team = teams::TeamRef{team->id, team->name};
      copy.revision = 1;
      copy.visibility = arenas::ArenaVisibility::private_;
      copy.official = false;
      copy.published_at = std::nullopt;
      copy.votes_up = copy.votes_down = 0;
      copy.my_vote = std::nullopt;
      copy.saves = 0;
      copy.updated_at = now();
      state.sets.push_back(copy);
      return record_response(arenas::SetSaved{copy.id, copy.revision}, 201);
    }
    // Stands without a method test because vote tells PUT from DELETE itself and refuses other
    // methods.
    if (action == "vote") return vote(*set, request, set->owner == me_steam());
    if (method == "POST" && action == "reports") return FakeResponse::empty(204);
    return not_found("fake.no_route");
  }

  // Shared by sets and arena summaries, which both have votes_up, votes_down and my_vote. The old
  // vote is taken back before the new one counts, so changing from up to down turns 5 and 1 into 4
  // and 2, and repeating the same vote changes nothing. DELETE without an earlier vote leaves both
  // counts alone.
  template <class Voted>
  FakeResponse vote(Voted& item, const RecordedRequest& request, bool own) {
    if (own) return problem(403, "vote.own", "Forbidden");
    if (request.method == "PUT") {
      auto body = read_body<arenas::VoteRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      if (item.my_vote == arenas::VoteValue::up) --item.votes_up;
      if (item.my_vote == arenas::VoteValue::down) --item.votes_down;
      item.my_vote = body->value;
      (body->value == arenas::VoteValue::up ? item.votes_up : item.votes_down)++;
    } else if (request.method == "DELETE") {
      if (item.my_vote == arenas::VoteValue::up) --item.votes_up;
      if (item.my_vote == arenas::VoteValue::down) --item.votes_down;
      item.my_vote = std::nullopt;
    } else {
      return not_found("fake.no_route");
    }
    return record_response(arenas::VoteState{item.votes_up, item.votes_down, item.my_vote, false});
  }

  FakeResponse arenas_route(const RecordedRequest& request, const std::vector<std::string>& parts, const Query& query) {
    if (parts.size() == 2) return request.method == "GET" ? list_arenas(query) : not_found("fake.no_route");
    // The path was split at '/' before decoding, so an id with an encoded slash stays in one part.
    // Decoding happens here, just before the lookup.
    const std::string slug = common::percent_decode(parts[2]);
    dev::Arena* arena = arena_of(slug);
    if (!arena || !may_see(*arena)) return not_found("arena.not_found");
    if (parts.size() == 3 && request.method == "GET") {
      const std::string tag = "\"" + std::to_string(arena->summary.revision) + "\"";
      // Only the current revision is kept, so a request for another one cannot be met: at revision
      // 3, revision=2 gives 404. The number is compared as text, which means that "03" does not
      // match either.
      if (auto revision = param(query, "revision"); revision && *revision != std::to_string(arena->summary.revision))
        return not_found("arena.revision_not_found");
      return json_value(arena_document(*arena)).with_header("ETag", tag);
    }
    if (parts.size() != 4) return not_found("fake.no_route");
    const std::string& action = parts[3];
    if (action == "vote") return vote(arena->summary, request, arena->summary.owner == me_steam());
    if (request.method == "POST" && action == "reports") return FakeResponse::empty(204);
    if (request.method == "POST" && action == "copy") {
      auto body = read_body<arenas::ArenaCopyRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      dev::Arena copy = *arena;
      // s refers to the local copy, not to the stored arena, so it stays valid after the push_back
      // below and can still be used for the answer.
      auto& s = copy.summary;
      // Arena ids are readable text, so the copy keeps the original id as a prefix and adds eight
      // characters of a fresh id: "mid" becomes something like "mid-copy-1a2b3c4d". Two copies of
      // one arena then get different ids.
      s.id = s.id + "-copy-" + fresh_id().text().substr(0, 8);
      s.owner = me_steam();
      s.owner_name = state.me.display_name;
      s.author = s.owner;
      s.author_name = s.owner_name;
      s.official = false;
      s.visibility = arenas::ArenaVisibility::private_;
      s.revision = 1;
      s.votes_up = s.votes_down = 0;
      s.my_vote = std::nullopt;
      s.published_at = std::nullopt;
      s.updated_at = now();
      s.team = std::nullopt;
      // The copy belongs to the player alone unless a team is named. The team is looked up before
      // the copy is stored, so an unknown team leaves nothing behind.
      if (body->team_id) {
        const teams::Team* team = team_of(*body->team_id);
        if (!team) return not_found("team.not_found");
        s.team = teams::TeamRef{team->id, team->name};
      }
      state.arenas.push_back(copy);
      return record_response(arenas::ArenaSaved{s.id, s.revision, s.rules_revision.value_or("r1"), {}}, 201);
    }
    return not_found("fake.no_route");
  }

  // ---- teams ----

  FakeResponse teams_route(const RecordedRequest& request, const std::vector<std::string>& parts) {
    // /v1/me/teams[/{team}[/members/{user}[/role]|/invite-link|/owner]]
    if (parts.size() == 3) return request.method == "GET" ? record_response(my_teams()) : not_found("fake.no_route");
    const auto id = Uuid::parse(parts[3]);
    // Restricts the routes below to teams the player is in; a foreign team is answered like an
    // unknown one.
    teams::Team* team = id ? team_of(*id) : nullptr;
    if (!team) return not_found("team.not_found");
    // The result of me_in is not null here, because team_of has just found the player among the
    // members.
    const bool owner = me_in(*team)->owner;
    if (parts.size() == 4 && request.method == "PATCH") {
      if (!owner) return problem(403, "team.not_owner", "Forbidden");
      auto body = read_body<teams::TeamRename>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      // A body without a name clears the team's name, while an empty or too short one is refused.
      // A new name is stored trimmed, so "  Foxes " becomes "Foxes".
      if (body->name) {
        const auto trimmed = common::trim_white_space(*body->name);
        const auto chars = common::char_count(trimmed);
        if (chars < kNameMin || chars > kTeamNameMax) return invalid_field("name", "name.invalid");
        team->name = std::string(trimmed);
      } else {
        team->name = std::nullopt;
      }
      // Sets and arenas carry their own copy of the team's name in a TeamRef. Without these two
      // loops they would go on showing the old name.
      for (auto& set : state.sets)
        if (set.team && set.team->id == team->id) set.team->name = team->name;
      for (auto& arena : state.arenas)
        if (arena.summary.team && arena.summary.team->id == team->id) arena.summary.team->name = team->name;
      return FakeResponse::empty(204);
    }
    if (parts.size() == 5 && parts[4] == "invite-link") {
      if (!owner) return problem(403, "team.not_owner", "Forbidden");
      // The code lives in two places, on the team and as a key in state.invites, and both must
      // change together. Removing the old key first means that a new link makes the former one
      // stop working.
      if (team->invite_code) state.invites.erase(*team->invite_code);
      if (request.method == "DELETE") {
        team->invite_code = std::nullopt;
        return FakeResponse::empty(204);
      }
      if (request.method != "POST") return not_found("fake.no_route");
      // 16 characters of A-Z, a-z, 0-9, "-" and "_".
      static constexpr std::string_view kAlphabet =
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
      std::array<std::uint8_t, 16> bytes{};
      if (!common::random_bytes(bytes)) return problem(500, "internal", "Internal Server Error");
      std::string code;
      // The alphabet has 64 characters and 256 is a multiple of 64, so the remainder favours no
      // character. A byte of 200 gives index 8, which is "I".
      for (auto b : bytes) code += kAlphabet[b % kAlphabet.size()];
      team->invite_code = code;
      state.invites[code] = team->id;
      return record_response(me_access::InviteLink{code});
    }
    if (parts.size() == 5 && parts[4] == "owner" && request.method == "PUT") {
      if (!owner) return problem(403, "team.not_owner", "Forbidden");
      auto body = read_body<teams::TeamOwnerChange>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      auto to = std::find_if(team->members.begin(), team->members.end(),
                             [&](const teams::TeamPerson& p) { return p.user_id == body->user_id; });
      if (to == team->members.end()) return not_found("team.member_not_found");
      if (to->owner) return problem(409, "team.already_owner", "Conflict");
      // Sets the flag on all members in one pass, so the new owner gains it as the former one
      // loses it. The checks above make sure that the new owner is a member, which keeps the team
      // from being left without one.
      for (auto& p : team->members) p.owner = p.user_id == body->user_id;
      return FakeResponse::empty(204);
    }
    if (parts.size() >= 6 && parts[4] == "members") {
      const auto user = Uuid::parse(parts[5]);
      auto person = std::find_if(team->members.begin(), team->members.end(),
                                 [&](const teams::TeamPerson& p) { return user && p.user_id == *user; });
      if (person == team->members.end()) return not_found("team.member_not_found");
      if (parts.size() == 6 && request.method == "DELETE") {
        // Members may remove themselves, and the owner may remove others. The owner cannot be
        // removed, not even by themselves; ownership has to be handed over first, after which
        // leaving works.
        const bool self = person->user_id == state.me.id;
        if (!self && !owner) return problem(403, "team.not_owner", "Forbidden");
        if (person->owner) return problem(409, "team.cannot_remove_owner", "Conflict");
        team->members.erase(person);
        return FakeResponse::empty(204);
      }
      if (parts.size() == 7 && parts[6] == "role" && request.method == "PUT") {
        if (!owner) return problem(403, "team.not_owner", "Forbidden");
        auto body = read_body<teams::TeamRoleChange>(request.body);
        // An unreadable body and a role that parses as unknown get the same field error, so an
        // unknown role is not stored.
        if (!body || body->role == teams::TeamRole::unknown) return invalid_field("role", "role.invalid");
        person->role = body->role;
        return FakeResponse::empty(204);
      }
    }
    return not_found("fake.no_route");
  }

  FakeResponse invites_route(const RecordedRequest& request, const std::vector<std::string>& parts) {
    // /v1/team-invites/{code}[/accept]
    if (parts.size() < 3) return not_found("fake.no_route");
    auto found = state.invites.find(parts[2]);
    if (found == state.invites.end()) return not_found("team.invite_invalid");
    // The map holds a team id and not a pointer, so the team is looked up anew. A code whose team
    // is gone is answered like a wrong code.
    teams::Team* team = any_team(found->second);
    if (!team) return not_found("team.invite_invalid");
    const auto owner = std::find_if(team->members.begin(), team->members.end(), [](const auto& p) { return p.owner; });
    if (parts.size() == 3 && request.method == "GET")
      return record_response(me_access::TeamInvite{owner == team->members.end() ? "" : owner->display_name,
                                                   team->seats_total.value_or(0),
                                                   static_cast<std::uint16_t>(team->members.size()), team->id,
                                                   team->name, 1});
    if (parts.size() == 4 && parts[3] == "accept" && request.method == "POST") {
      const bool already = std::any_of(team->members.begin(), team->members.end(),
                                       [&](const auto& p) { return p.user_id == state.me.id; });
      if (already) return problem(409, "team.already_member", "Conflict");
      // A team without seats_total has no limit. With 5 seats the fifth member still gets in, and
      // the next is refused with 409.
      if (team->seats_total && team->members.size() >= *team->seats_total) return problem(409, "team.full", "Conflict");
      team->members.push_back({state.me.id, state.me.display_name, std::nullopt, teams::TeamRole::player, false, now()});
      return FakeResponse::empty(204);
    }
    return not_found("fake.no_route");
  }

  // The player's teams as they see them.
  teams::MyTeams my_teams() const {
    teams::MyTeams out;
    for (const auto& t : state.teams) {
      const auto* mine = me_in(t);
      if (!mine) continue;
      // Everything below changes this copy, never the stored team. Role, ownership, seats taken
      // and library counts are worked out on each call, so no other route has to keep them up to
      // date.
      teams::Team view = t;
      view.my_role = mine->role;
      view.i_own = mine->owner;
      view.seats_taken = static_cast<std::uint16_t>(t.members.size());
      // The invite code is shown only to the team's owner; other members see the team as if it had
      // none.
      if (!mine->owner) view.invite_code = std::nullopt;
      view.library = {};
      for (const auto& a : state.arenas)
        if (a.summary.team && a.summary.team->id == t.id) ++view.library.arenas;
      for (const auto& set : state.sets)
        if (set.team && set.team->id == t.id) ++view.library.sets;
      out.teams.push_back(std::move(view));
    }
    return out;
  }

  // ---- support ----

  support::SupportTicketList ticket_list() const {
    support::SupportTicketList list;
    // New tickets are appended to the state, so walking backwards lists the latest created first.
    // A reply changes a ticket's updated_at but not its place.
    for (auto it = state.tickets.rbegin(); it != state.tickets.rend(); ++it) {
      auto summary = it->record.summary;
      summary.has_unread = !it->seen;
      list.unread_count += summary.has_unread ? 1 : 0;
      list.tickets.push_back(summary);
    }
    return list;
  }

  support::SupportTicket ticket_view(const dev::Ticket& ticket) const {
    auto record = ticket.record;
    record.summary.has_unread = !ticket.seen;
    return record;
  }

  FakeResponse support_route(const RecordedRequest& request, const std::vector<std::string>& parts) {
    // /v1/me/support/tickets[/{id}[/messages|/seen]] and /v1/me/support/attachments
    if (parts.size() == 4 && parts[3] == "attachments" && request.method == "POST") {
      auto body = read_body<support::NewSupportAttachment>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      // The shift binds before the comparison, so the limit is 25 * 1048576 = 26214400 bytes.
      // Exactly that size is accepted, one byte more is refused, and zero gets the same answer.
      if (body->size_bytes == 0 || body->size_bytes > 25u << 20)
        return problem(413, "support.attachment_too_large", "Content Too Large");
      const Uuid id = fresh_id();
      // First step of an attachment's life: announced here, stored once the bytes arrive at the
      // storage server, used once a ticket takes it. The later steps check against the size and
      // content type kept in this entry.
      state.uploads[id] = dev::Upload{body->kind, body->content_type, body->size_bytes};
      return record_response(support::SupportUpload{
          id, "http://127.0.0.1:" + std::to_string(storage.port()) + "/uploads/" + id.text(), now() + std::chrono::hours(1)});
    }
    if (parts.size() < 4 || parts[3] != "tickets") return not_found("fake.no_route");
    if (parts.size() == 4) {
      if (request.method == "GET") return record_response(ticket_list());
      if (request.method != "POST") return not_found("fake.no_route");
      auto body = read_body<support::NewSupportTicket>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      // Collects the errors of several fields so that one answer can show them all. Within title
      // and body the else-if chains report only the first thing that is wrong.
      std::map<std::string, std::vector<std::string>> errors;
      const auto title = common::char_count(common::trim_white_space(body->title));
      if (title == 0) errors["title"].push_back("title.empty");
      else if (title > 120) errors["title"].push_back("title.length");
      else if (body->title.find('\n') != std::string::npos) errors["title"].push_back("title.line");
      const auto text_chars = common::char_count(common::trim_white_space(body->body));
      if (text_chars == 0) errors["body"].push_back("body.empty");
      else if (text_chars > 10000) errors["body"].push_back("body.length");
      std::vector<support::SupportAttachmentInfo> attachments;
      for (const auto& id : body->attachment_ids) {
        auto upload = state.uploads.find(id);
        // An attachment has to be announced, uploaded and not yet part of a ticket. The loop stops
        // at the first bad one, so the field gets a single error however many ids are wrong.
        if (upload == state.uploads.end() || !upload->second.stored || upload->second.used) {
          errors["attachment_ids"].push_back("support.attachment_invalid");
          break;
        }
        attachments.push_back({id, upload->second.kind, upload->second.size_bytes});
      }
      if (!errors.empty()) return problem(422, "validation.failed", "Unprocessable Entity", std::move(errors));
      // Marks the uploads only after all checks have passed. If this were done in the loop above,
      // a ticket refused for its title would use up its attachments, and the corrected request
      // would fail.
      for (const auto& id : body->attachment_ids) state.uploads[id].used = true;
      dev::Ticket ticket;
      auto& r = ticket.record;
      const auto at = now();
      r.summary = {fresh_id(), body->kind, body->title, support::SupportStatus::open, std::nullopt, false, at, at};
      r.can_answer = true;
      r.messages = {{fresh_id(), support::SupportAuthor::player, body->body, at, at}};
      r.attachments = std::move(attachments);
      state.tickets.push_back(ticket);
      return record_response(r, 201);
    }
    const auto id = Uuid::parse(parts[4]);
    auto ticket = std::find_if(state.tickets.begin(), state.tickets.end(),
                               [&](const dev::Ticket& t) { return id && t.record.summary.id == *id; });
    if (ticket == state.tickets.end()) return not_found("support.ticket_not_found");
    if (parts.size() == 5 && request.method == "GET") return record_response(ticket_view(*ticket));
    if (parts.size() == 6 && parts[5] == "seen" && request.method == "PUT") {
      ticket->seen = true;
      return FakeResponse::empty(204);
    }
    if (parts.size() == 6 && parts[5] == "messages" && request.method == "POST") {
      if (!ticket->record.can_answer) return problem(409, "support.ticket_locked", "Conflict");
      auto body = read_body<support::NewSupportMessage>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      const auto chars = common::char_count(common::trim_white_space(body->body));
      if (chars == 0) return invalid_field("body", "body.empty");
      if (chars > 10000) return invalid_field("body", "body.length");
      const auto at = now();
      support::SupportMessage message{fresh_id(), support::SupportAuthor::player, body->body, at, at};
      ticket->record.messages.push_back(message);
      ticket->record.summary.updated_at = at;
      // A reply from the player reopens a ticket that was waiting for them. Other states are left
      // as they are, and a ticket that cannot be answered has been refused above.
      if (ticket->record.summary.status == support::SupportStatus::waiting_for_player)
        ticket->record.summary.status = support::SupportStatus::open;
      return record_response(message, 201);
    }
    return not_found("fake.no_route");
  }

  // The attachment storage: PUT /uploads/{id} with the announced size.
  std::optional<FakeResponse> store(const RecordedRequest& request) {
    std::lock_guard lock(mutex);
    constexpr std::string_view kPrefix = "/uploads/";
    if (request.method != "PUT" || !request.path.starts_with(kPrefix)) return FakeResponse::empty(404);
    const auto id = Uuid::parse(std::string_view(request.path).substr(kPrefix.size()));
    auto upload = id ? state.uploads.find(*id) : state.uploads.end();
    // An unknown id and a second upload to the same id both get 403, so stored bytes count once
    // and cannot be replaced.
    if (upload == state.uploads.end() || upload->second.stored) return FakeResponse::empty(403);
    // Both the exact size and the content type must match what was announced. A mismatch leaves
    // the entry unstored, so the client can send the file again. The bytes themselves are not
    // kept.
    if (request.body.size() != upload->second.size_bytes ||
        request.header("content-type") != upload->second.content_type)
      return FakeResponse::empty(400);
    upload->second.stored = true;
    return FakeResponse::empty(200);
  }

  // ---- content ----

  std::string language_of(const RecordedRequest& request) const {
    // Keeps the main language of the first entry and ignores weights: "pt-BR,pt;q=0.9" is cut at
    // the first '-' and gives "pt". Without the header the player's own locale goes through the
    // same steps.
    std::string tag = request.header("accept-language").value_or(state.me.locale);
    tag = tag.substr(0, tag.find_first_of(",;-_"));
    return common::ascii_lower(common::trim_white_space(tag));
  }

  Value tree_of(const std::vector<dev::HelpNode>& nodes, const dev::HelpSection& section,
                const std::string& language) const {
    std::vector<Value> out;
    for (const auto& node : nodes) {
      // The returned pair is a temporary whose life the const reference extends to the end of this
      // loop step. A node whose slug has no page in the section makes article_of throw, so tree
      // and pages have to be kept in step.
      const auto& article = article_of(section, node.slug, language);
      std::vector<Member> members{{"slug", text(node.slug)}, {"title", text(article.second.title)}};
      if (!article.second.summary.empty()) members.push_back({"summary", text(article.second.summary)});
      members.push_back({"children", tree_of(node.children, section, language)});
      out.push_back(Value::object(std::move(members)));
    }
    return Value::array(std::move(out));
  }

  // The article in the language asked, else in English, else in any.
  static std::pair<std::string, dev::Article> article_of(const dev::HelpSection& section, const std::string& slug,
                                                         const std::string& language) {
    // A slug must have a page here, since at throws otherwise, and that page needs at least one
    // language, because the last resort takes the first entry of the map. The language is returned
    // with the article, so callers can say which one was found.
    const auto& versions = section.pages.at(slug);
    for (const std::string& want : {language, std::string("en")}) {
      auto found = versions.find(want);
      if (found != versions.end()) return *found;
    }
    return *versions.begin();
  }

  Value course_progress(const dev::Course& course) const {
    std::int64_t done = 0, total = 0;
    for (const auto& m : course.modules)
      for (const auto& l : m.lessons) {
        ++total;
        done += l.completed ? 1 : 0;
      }
    std::vector<Member> members{{"completed", number(done)}, {"total", number(total)}};
    // The last lesson is left out until the player has reported progress in the course.
    if (course.last_lesson) members.push_back({"last_lesson_slug", text(*course.last_lesson)});
    return Value::object(std::move(members));
  }

  Value course_card(const dev::Course& course) const {
    std::int64_t lessons = 0, seconds = 0;
    for (const auto& m : course.modules)
      for (const auto& l : m.lessons) {
        ++lessons;
        seconds += l.duration_seconds;
      }
    return Value::object({{"slug", text(course.slug)},
                          {"title", text(course.title)},
                          {"subtitle", text(course.subtitle)},
                          {"level", text(course.level)},
                          {"instructor", text(course.instructor)},
                          {"lesson_count", number(lessons)},
                          {"duration_seconds", number(seconds)},
                          {"progress", course_progress(course)}});
  }

  Value programme(const dev::Course& course) const {
    std::vector<Value> modules;
    for (const auto& m : course.modules) {
      std::vector<Value> lessons;
      for (const auto& l : m.lessons)
        lessons.push_back(Value::object({{"id", text(l.id.text())},
                                         {"slug", text(l.slug)},
                                         {"title", text(l.title)},
                                         {"duration_seconds", number(std::int64_t{l.duration_seconds})},
                                         {"completed", flag(l.completed)}}));
      modules.push_back(Value::object({{"title", text(m.title)}, {"lessons", Value::array(std::move(lessons))}}));
    }
    return Value::array(std::move(modules));
  }

  Value lesson_view(const dev::Course& course, const dev::Lesson& lesson, const std::string& host) const {
    std::vector<const dev::Lesson*> order;
    for (const auto& m : course.modules)
      for (const auto& l : m.lessons) order.push_back(&l);
    // Finds the lesson by its address, so the caller has to pass a reference into this very course
    // and not a copy. With a copy the search would end behind the list.
    const auto at = std::find(order.begin(), order.end(), &lesson) - order.begin();
    std::vector<Member> members{{"id", text(lesson.id.text())},
                                {"course_slug", text(course.slug)},
                                {"course_title", text(course.title)},
                                {"slug", text(lesson.slug)},
                                {"title", text(lesson.title)},
                                {"blocks", parsed(lesson.blocks)}};
    if (lesson.video) {
      // The slug becomes part of the file name: "smokes" leads to /media/lessons/smokes-720.mp4.
      // answer serves the one loaded clip for every path below /media/lessons/, so both qualities
      // deliver the same video.
      const std::string base = "http://" + host + "/media/lessons/" + lesson.slug;
      members.push_back(
          {"video", Value::object({{"id", text(lesson.id.text())},
                                   {"kind", text("video")},
                                   {"alt", text(lesson.title)},
                                   {"duration_seconds", number(std::int64_t{lesson.duration_seconds})},
                                   {"sources", Value::array({Value::object({{"quality", text("720p")},
                                                                            {"url", text(base + "-720.mp4")}}),
                                                             Value::object({{"quality", text("360p")},
                                                                            {"url", text(base + "-360.mp4")}})})}})});
    }
    members.push_back({"position_seconds", number(std::int64_t{lesson.position_seconds})});
    members.push_back({"completed", flag(lesson.completed)});
    auto link = [](const dev::Lesson* l) { return Value::object({{"slug", text(l->slug)}, {"title", text(l->title)}}); };
    // The order runs through all modules, so the last lesson of one module links to the first of
    // the next. The first lesson of the course has no prev and the last has no next.
    if (at > 0) members.push_back({"prev", link(order[static_cast<std::size_t>(at - 1)])});
    if (static_cast<std::size_t>(at + 1) < order.size()) members.push_back({"next", link(order[static_cast<std::size_t>(at + 1)])});
    members.push_back({"modules", programme(course)});
    members.push_back({"locale", text("en")});
    return Value::object(std::move(members));
  }

  FakeResponse content_route(const RecordedRequest& request, const std::vector<std::string>& parts, const Query& query) {
    if (request.method == "GET" && parts.size() == 3 && parts[2] == "pages") {
      const std::string section = param(query, "section").value_or("");
      auto found = state.help.find(section);
      // An unknown section gives an empty tree with status 200, whereas an unknown page within a
      // section gives 404 below.
      if (found == state.help.end()) return json_value(Value::object({{"section", text(section)}, {"pages", Value::array()}}));
      return json_value(Value::object({{"section", text(section)},
                                       {"pages", tree_of(found->second.tree, found->second, language_of(request))}}));
    }
    if (request.method == "GET" && parts.size() == 5 && parts[2] == "pages") {
      auto section = state.help.find(parts[3]);
      if (section == state.help.end() || !section->second.pages.contains(parts[4])) return not_found("page.not_found");
      // The language here is the one that was found, not the one asked for. Asking in French for a
      // page that exists in English and German gives the English text with locale "en", and
      // locales names both.
      const auto [language, article] = article_of(section->second, parts[4], language_of(request));
      std::vector<Value> locales;
      for (const auto& [code, _] : section->second.pages.at(parts[4])) locales.push_back(text(code));
      std::vector<Member> members{{"section", text(parts[3])}, {"slug", text(parts[4])}, {"title", text(article.title)}};
      if (!article.summary.empty()) members.push_back({"summary", text(article.summary)});
      members.push_back({"blocks", parsed(article.blocks)});
      members.push_back({"locale", text(language)});
      members.push_back({"locales", Value::array(std::move(locales))});
      members.push_back({"version", number(std::int64_t{1})});
      members.push_back({"published_at", text("2025-06-01T12:00:00Z")});
      return json_value(Value::object(std::move(members)));
    }
    if (request.method == "GET" && parts.size() == 3 && parts[2] == "courses") {
      std::vector<Value> all, started;
      for (const auto& c : state.courses) {
        all.push_back(course_card(c));
        // A course counts as started once the progress route below has set last_lesson, even if no
        // lesson is completed. It then appears in both lists.
        if (c.last_lesson) started.push_back(course_card(c));
      }
      return json_value(Value::object({{"continue_learning", Value::array(std::move(started))},
                                       {"courses", Value::array(std::move(all))}}));
    }
    if (request.method == "GET" && parts.size() >= 4 && parts[2] == "courses") {
      auto course = std::find_if(state.courses.begin(), state.courses.end(),
                                 [&](const dev::Course& c) { return c.slug == parts[3]; });
      if (course == state.courses.end()) return not_found("course.not_found");
      if (parts.size() == 4) {
        std::vector<Value> outcomes;
        for (const auto& o : course->outcomes) outcomes.push_back(text(o));
        return json_value(Value::object({{"card", course_card(*course)},
                                         {"description", parsed(course->description)},
                                         {"outcomes", Value::array(std::move(outcomes))},
                                         {"modules", programme(*course)},
                                         {"locale", text("en")}}));
      }
      if (parts.size() == 6 && parts[4] == "lessons") {
        for (const auto& m : course->modules)
          for (const auto& l : m.lessons)
            if (l.slug == parts[5]) return json_value(lesson_view(*course, l, host_of(request, api.port())));
        return not_found("lesson.not_found");
      }
    }
    if (request.method == "PUT" && parts.size() == 5 && parts[2] == "lessons" && parts[4] == "progress") {
      const auto id = Uuid::parse(parts[3]);
      for (auto& c : state.courses)
        for (auto& m : c.modules)
          for (auto& l : m.lessons) {
            if (!id || l.id != *id) continue;
            auto body = common::json::parse(request.body);
            if (!body || !body->is_object()) return problem(400, "request.invalid", "Bad Request");
            // Looks only at whether either member is present. One that is present but null passes
            // here and is then ignored by the checks below.
            if (!body->find("position_seconds") && !body->find("completed"))
              return problem(422, "progress.empty", "Unprocessable Entity");
            if (const Value* p = body->find("position_seconds"); p && !p->is_null()) {
              const auto seconds = common::json::unsigned_of(p->text);
              if (!seconds) return invalid_field("position_seconds", "progress.invalid");
              // A position beyond the end is cut to the lesson's length: 900 in a lesson of 600
              // seconds is stored as 600.
              l.position_seconds = static_cast<std::uint32_t>(std::min<std::uint64_t>(*seconds, l.duration_seconds));
            }
            // Completion goes one way: true sets it, while false or a missing member leaves it as
            // it was. Watching a finished lesson again does not take the mark away.
            if (const Value* done = body->find("completed"); done && done->kind == common::json::Kind::Bool && done->boolean)
              l.completed = true;
            c.last_lesson = l.slug;
            return json_value(Value::object({{"position_seconds", number(std::int64_t{l.position_seconds})},
                                             {"completed", flag(l.completed)},
                                             {"course", course_progress(c)}}));
          }
      return not_found("lesson.not_found");
    }
    return not_found("fake.no_route");
  }

  // ---- the rest of the account ----

  FakeResponse me_route(const RecordedRequest& request, const std::vector<std::string>& parts, const Query& query) {
    const auto& method = request.method;
    if (parts.size() == 2) {
      if (method == "GET") return record_response(state.me);
      if (method != "PATCH") return not_found("fake.no_route");
      auto body = read_body<me::UpdateMeRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      if (body->locale) {
        const auto offered = samples::languages();
        // Only a language that the locale list offers can be chosen. The change is stored after
        // this test, so a refused request keeps the old locale.
        if (std::none_of(offered.begin(), offered.end(), [&](const auto& l) { return l.code == *body->locale; }))
          return invalid_field("locale", "locale.unavailable");
        state.me.locale = *body->locale;
      }
      return record_response(state.me);
    }
    const std::string& area = parts[2];
    if (area == "email" && method == "POST") {
      auto body = read_body<me::ChangeEmailRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      const auto email = std::string(common::trim_white_space(body->email));
      const auto at = email.find('@');
      if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos || email.size() > 254)
        return invalid_field("email", "email.invalid");
      if (email == state.me.email) return invalid_field("email", "email.unchanged");
      // The new address waits in pending_email, and the current one stays in use. Asking for the
      // current address again is refused above.
      state.me.pending_email = email;
      return record_response(me::CheckInboxResponse{"sent"});
    }
    if (area == "teams") return teams_route(request, parts);
    if (area == "support") return support_route(request, parts);
    if (area == "runs" && method == "GET") {
      std::vector<arenas::RunSummary> runs;
      const auto arena = param(query, "arena");
      const auto limit = number_param(query, "limit", 20, 100);
      for (const auto& r : state.runs)
        if ((!arena || r.arena_id == *arena) && runs.size() < limit) runs.push_back(r);
      return record_response(runs);
    }
    if (area == "saved-sets" && parts.size() == 4) {
      const auto id = Uuid::parse(parts[3]);
      dev::Set* set = id ? set_of(*id) : nullptr;
      if (!set || !may_see(*set)) return not_found("set.not_found");
      if (method == "PUT") {
        // insert reports whether the mark is new, so saving the same set twice raises the count
        // once. This keeps the request repeatable without changing the result.
        if (state.saved_sets.insert(set->id).second) ++set->saves;
      } else if (method == "DELETE") {
        // Lowers the count only when a mark was really removed, and never below zero, which
        // matters for a set whose stored count is 0 although the player had it saved.
        if (state.saved_sets.erase(set->id) > 0 && set->saves > 0) --set->saves;
      } else {
        return not_found("fake.no_route");
      }
      return FakeResponse::empty(204);
    }
    if (area == "training" && parts.size() >= 4 && parts[3] == "notices") {
      if (parts.size() == 4 && method == "GET") {
        // Translates a copy, so the stored notices keep the original reason, which is the key for
        // the next lookup. A language or reason without a translation leaves the text as it is.
        auto notices = state.notices;
        if (const auto reasons = state.notice_reasons.find(language_of(request)); reasons != state.notice_reasons.end())
          for (auto& notice : notices)
            if (notice.reason)
              if (auto found = reasons->second.find(*notice.reason); found != reasons->second.end())
                notice.reason = found->second;
        return listed<training::OwnerNoticeListResponse>(notices, query, 20);
      }
      if (parts.size() == 5 && parts[4] == "read" && method == "POST") {
        auto body = read_body<training::NoticesReadRequest>(request.body);
        if (!body) return problem(400, "request.invalid", "Bad Request");
        // A body without ids marks all notices as read, while an empty list of ids marks none.
        for (auto& n : state.notices)
          if (!body->ids || std::find(body->ids->begin(), body->ids->end(), n.id) != body->ids->end()) n.read = true;
        return FakeResponse::empty(204);
      }
    }
    if (area == "valve") {
      if (method == "GET") return record_response(valve::ValveOverview{true, state.valve});
      if (method == "PUT") {
        auto body = read_body<valve::ValveLinkRequest>(request.body);
        if (!body) return problem(400, "request.invalid", "Bad Request");
        // XXXX-XXXXX-XXXX of capital letters and digits.
        const auto& code = body->auth_code;
        // The length comes first, 4 + 1 + 5 + 1 + 4 = 15, so the loop can rely on its indices.
        // Positions 4 and 10 must be dashes: "ABCD-12345-EFGH" passes, and a small letter fails.
        // The loop ends at the first wrong character.
        bool auth_ok = code.size() == 15;
        for (std::size_t i = 0; auth_ok && i < code.size(); ++i)
          auth_ok = i == 4 || i == 10 ? code[i] == '-' : (code[i] >= 'A' && code[i] <= 'Z') || (code[i] >= '0' && code[i] <= '9');
        if (!auth_ok) return invalid_field("auth_code", "valve.auth_code_format");
        // Checks the prefix and the length only; 34 is the prefix of 5 characters plus 29 more.
        if (!body->share_code.starts_with("CSGO-") || body->share_code.size() != 34)
          return invalid_field("share_code", "valve.share_code_format");
        state.valve = valve::ValveLink{valve::ValveLinkStatus::active, 0, std::nullopt, now()};
        return record_response(valve::ValveOverview{true, state.valve});
      }
      if (method == "DELETE") {
        state.valve = std::nullopt;
        return FakeResponse::empty(204);
      }
    }
    if (area == "faceit") {
      if (method == "GET") return record_response(faceit::FaceitOverview{true, state.faceit});
      if (method == "POST") {
        // A linked account has to be removed before another can be linked, unlike the Valve link
        // above, which a new PUT simply replaces.
        if (state.faceit) return problem(409, "faceit.already_linked", "Conflict");
        state.faceit = faceit::FaceitAccount{"4c1f-sample", state.me.steam.nickname,
                                             "https://www.faceit.com/en/players/" + state.me.steam.nickname, 7, 1512,
                                             faceit::FaceitSyncStatus::active, 0, std::nullopt, now()};
        return record_response(faceit::FaceitOverview{true, state.faceit});
      }
      if (method == "DELETE") {
        state.faceit = std::nullopt;
        return FakeResponse::empty(204);
      }
    }
    if (area == "creator") return creator_route(request, parts);
    if (area == "matches") {
      if (parts.size() == 3 && method == "GET") {
        matches::PlayerMatchList list;
        const auto limit = number_param(query, "limit", 20, 100);
        const auto before = param(query, "before").and_then([](const std::string& t) { return parse_rfc3339(t); });
        const auto source = param(query, "source");
        for (const auto& m : state.matches) {
          if (before && m.played_at >= *before) continue;
          if (source && text_of(m.source) != *source) continue;
          // Matches stay in the state when an account is unlinked and are merely hidden here.
          // Linking the account again brings them back.
          if (m.source == matches::MatchSource::valve && !state.valve) continue;
          if (m.source == matches::MatchSource::faceit && !state.faceit) continue;
          // Comes after the filters, so a next_before is set only when at least one more match
          // would fit: with a limit of 20 it appears on reaching a 21st. The cursor excludes its
          // own time on the next call, so state.matches has to be ordered from newest to oldest.
          // limit is never 0, which makes back() valid.
          if (list.items.size() == limit) {
            list.next_before = list.items.back().played_at;
            break;
          }
          list.items.push_back(m);
        }
        return record_response(list);
      }
      if (parts.size() == 5 && parts[4] == "demo" && method == "POST") {
        const auto id = Uuid::parse(parts[3]);
        for (const auto& m : state.matches) {
          if (!id || m.id != *id) continue;
          // A demo that cannot be had is no error: the answer is a normal record with its state
          // and no address. A match without a recorded state is reported as other.
          if (m.demo_state != matches::MatchDemoState::available)
            return record_response(matches::MatchDemo{m.demo_state.value_or(matches::MatchDemoState::other), std::nullopt,
                                                      std::nullopt, std::nullopt, std::nullopt});
          return record_response(matches::MatchDemo{matches::MatchDemoState::available,
                                                    "http://replay1" + std::string(".valve.net/730/") +
                                                        std::string(dev::kDemoName) + ".dem.bz2",
                                                    now() + std::chrono::hours(24 * 7), std::nullopt, std::nullopt});
        }
        return not_found("match.not_found");
      }
    }
    return not_found("fake.no_route");
  }

  FakeResponse creator_route(const RecordedRequest& request, const std::vector<std::string>& parts) {
    auto& c = state.creator;
    if (parts.size() == 3 && request.method == "GET") return record_response(c);
    if (parts.size() == 4 && parts[3] == "application" && request.method == "POST") {
      auto body = read_body<creators::ApplyRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      // Eligibility follows the connections below and is judged before the code is looked at. Once
      // an application exists a second one is refused, whatever its status.
      if (!c.eligible) return problem(409, "creator.threshold_not_met", "Conflict");
      if (c.application) return problem(409, "creator.already_applied", "Conflict");
      const auto code = common::trim_white_space(body->code);
      if (code.size() < 3 || code.size() > 20) return invalid_field("code", "code.invalid");
      c.application = creators::CreatorApplication{creators::CreatorStatus::pending, std::string(code), std::nullopt,
                                                   body->message, now(), std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt};
      return record_response(*c.application, 201);
    }
    if (parts.size() >= 5 && parts[3] == "connections") {
      const auto platform = creators::parse_platform(parts[4]);
      // A platform name that does not parse leaves platform empty, so no entry matches and the
      // answer is the same 404 as for a platform that is not listed.
      auto overview = std::find_if(c.platforms.begin(), c.platforms.end(),
                                   [&](const auto& p) { return platform && p.platform == *platform; });
      if (overview == c.platforms.end()) return not_found("creator.platform_not_found");
      if (parts.size() == 5 && request.method == "DELETE") {
        overview->connection = std::nullopt;
        // The player stays eligible as long as another connected platform still meets its
        // threshold, so this is worked out again from what is left and not just cleared.
        c.eligible = std::any_of(c.platforms.begin(), c.platforms.end(),
                                 [](const auto& p) { return p.connection && p.connection->meets_threshold; });
        return FakeResponse::empty(204);
      }
      if (parts.size() == 6 && parts[5] == "start" && request.method == "POST")
        return record_response(creators::ConnectStartResponse{
            "https://" + parts[4] + ".example/authorize?state=dev-" + parts[4], "dev-" + parts[4]});
      if (parts.size() == 6 && parts[5] == "complete" && request.method == "POST") {
        auto body = read_body<creators::ConnectCompleteRequest>(request.body);
        if (!body) return problem(400, "request.invalid", "Bad Request");
        // The state must be the one that start handed out for the same platform. It is derived
        // from the platform's name alone, so nothing has to be remembered between the two calls.
        if (body->state != "dev-" + parts[4]) return problem(400, "creator.state_invalid", "Bad Request");
        const std::string handle = state.me.steam.nickname;
        // The sample account is placed 150 above the platform's threshold, for example 1150 for a
        // threshold of 1000, which fits the eligibility granted right after.
        overview->connection = creators::CreatorConnection{*platform, handle, state.me.display_name,
                                                           "https://" + parts[4] + ".example/" + handle,
                                                           overview->threshold + 150, true,
                                                           creators::ConnectionStatus::active, now()};
        c.eligible = true;
        return record_response(*overview->connection);
      }
    }
    return not_found("fake.no_route");
  }

  // ---- the whole API ----

  std::optional<FakeResponse> answer(const RecordedRequest& request) {
    const Query query = parse_query(request.query);
    std::vector<std::string> parts = split(std::string_view(request.path).substr(1), '/');
    // A trailing slash leaves an empty last part, which is removed so that "/v1/sets/" and
    // "/v1/sets" reach the same route. For "/" this leaves no parts at all, hence the test for
    // empty further down.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    // This page, the lesson videos, the web site's pages and the locale list come before the token
    // check, since a browser or a client that is not signed in yet has to reach them. None of them
    // reads state, so they need no lock.
    if (request.method == "GET" && request.path == "/launcher/auth")
      return FakeResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, samples::sign_in_page()};
    if (request.method == "GET" && request.path.starts_with("/media/lessons/")) {
      if (clip.empty()) return FakeResponse::empty(404);
      return FakeResponse{200, {{"Content-Type", "video/mp4"}, {"Accept-Ranges", "bytes"}}, clip};
    }
    if (parts.empty() || parts[0] != "v1") {
      // The web site's other pages, which the program opens in the browser.
      if (request.method == "GET") return FakeResponse{200, {{"Content-Type", "text/html; charset=utf-8"}}, site_page(request.path)};
      return std::nullopt;
    }
    if (request.path == "/v1/i18n/locales") return FakeResponse::json(200, i18n::write_registry(samples::languages()));

    // Held until the response is built, so each request sees and leaves a consistent state. Routes
    // run one after another even if the server handles requests in parallel.
    std::lock_guard lock(mutex);
    if (request.path == "/v1/auth/launcher/redeem" && request.method == "POST") {
      auto body = read_body<auth::LauncherRedeemRequest>(request.body);
      if (!body) return problem(400, "request.invalid", "Bad Request");
      // The sample sign-in code can be redeemed again and again, as it is a constant and not used
      // up. Of the verifier only the length counts.
      if (body->code != samples::kSignInCode || body->verifier.size() < 43)
        return problem(400, "auth.code_invalid", "Bad Request");
      const std::string token = "session-" + std::to_string(++state.sessions);
      // A client may have signed out with this very name before it was handed out, because logout
      // records whatever token it was sent. Removing it here makes sure that the new session
      // works.
      state.signed_out.erase(token);
      return record_response(auth::SessionResponse{token, now() + std::chrono::hours(24 * 30), state.me.locale});
    }
    const auto token = bearer(request);
    // A token is refused once it has been signed out. Others pass without having been issued here,
    // which lets a client go on with a token from an earlier run of the service.
    if (!token || state.signed_out.contains(*token)) return problem(401, "auth.unauthenticated", "Unauthorized");
    if (request.path == "/v1/auth/logout" && request.method == "POST") {
      state.signed_out.insert(*token);
      return FakeResponse::empty(204);
    }
    if (request.path == "/v1/auth/gameserver/token" && request.method == "POST")
      return record_response(gameserver::GameServerTokenResponse{"server-" + fresh_id().text(), now() + std::chrono::hours(1)});
    if (parts.size() < 2) return not_found("fake.no_route");
    const std::string& area = parts[1];
    if (area == "me") return me_route(request, parts, query);
    if (area == "sets") return sets_route(request, parts, query);
    if (area == "arenas") return arenas_route(request, parts, query);
    if (area == "lineups" && request.method == "GET") return list_lineups(query);
    if (area == "team-invites") return invites_route(request, parts);
    if (area == "content") return content_route(request, parts, query);
    if (request.path == "/v1/training/filters" && request.method == "GET") return filters_in(language_of(request), request);
    return not_found("fake.no_route");
  }

  // The filter dictionaries with their labels in the language asked (English
  // where the samples have none); each language has its own entity tag.
  FakeResponse filters_in(const std::string& language, const RecordedRequest& request) const {
    const auto labels = state.filter_labels.find(language);
    // The tag names the language that is really sent: German labels give "f1-de", and a language
    // without labels gives "f1-en". Two languages that both fall back to English therefore share
    // one tag.
    const std::string tag = "\"f1-" + (labels == state.filter_labels.end() ? std::string("en") : language) + "\"";
    if (request.header("if-none-match") == tag) return FakeResponse::empty(304).with_header("ETag", tag);
    auto filters = state.filters;
    // The English label is the key of each dictionary, and a label without a translation stays in
    // English. The loop changes a copy, so the keys in state remain intact for the next request.
    if (labels != state.filter_labels.end())
      for (auto* list : {&filters.categories, &filters.tags, &filters.grenades, &filters.techniques})
        for (auto& entry : *list)
          if (auto found = labels->second.find(entry.label); found != labels->second.end()) entry.label = found->second;
    return record_response(filters).with_header("ETag", tag);
  }

  static std::string site_page(const std::string& path);
};

// The length of 50 is given because the text has a zero byte after its first seven characters;
// without it the string would end there. The result is compressed in both builds, so the download
// and unpacking steps have a valid bzip2 file to work on.
std::string DevService::Impl::sample_demo() {
#ifdef TOVRIN_DEV_DEMO
  const auto demo = cs2_demo::testing::sample_match(false, 10772, 76561198000000000ull);
  return packing::bzip2(std::string(demo.begin(), demo.end()));
#else
  // Starts as a demo does; the match library reads it as an unreadable demo.
  return packing::bzip2(std::string("PBDEMS2\0a stand-in demo of the development service", 50));
#endif
}

// Builds a longer match whose first player has the sample player's Steam id, so it can be read as
// one of their own matches. Without the demo writer the result is empty, and callers have to treat
// that as having no demo.
std::string sample_match_demo() {
#ifdef TOVRIN_DEV_DEMO
  cs2_demo::testing::MatchCast cast;
  cast.map = "de_nuke";
  cast.first_steam_id = std::stoull(std::string(dev::kPlayerSteamId));
  // Tick 1 makes the entities; then three whole rounds.
  const auto demo = cs2_demo::testing::full_match(1 + 3 * cs2_demo::testing::kFullMatchRoundTicks, cast);
  return packing::bzip2(std::string(demo.begin(), demo.end()));
#else
  return {};
#endif
}

std::string DevService::Impl::site_page(const std::string& path) {
  // The path comes from the request and is shown inside the page, so the characters with a meaning
  // in HTML are replaced first: "/a<b" is shown as typed instead of opening a tag.
  std::string escaped;
  for (char c : path) {
    if (c == '<') escaped += "&lt;";
    else if (c == '>') escaped += "&gt;";
    else if (c == '&') escaped += "&amp;";
    else if (c == '"') escaped += "&quot;";
    else escaped += c;
  }
  return R"(<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><title>The service's web site · development service</title>
<style>body { font-family: sans-serif; max-width: 36rem; margin: 4rem auto; padding: 0 1rem; color: #1f2328; }
code { background: #eef1f4; padding: .1rem .3rem; border-radius: .25rem; }</style></head>
<body>
<h1>The service's web site</h1>
<p>The launcher opened <code>)" + escaped + R"(</code> of the service's web site. The development service stands in
for the service's API and its sign-in page only; the real site shows this page.</p>
</body>
</html>
)";
}

DevService::DevService(Options options) : impl_(std::make_unique<Impl>(options)) {}
// Both servers are stopped before impl_ is destroyed. The members of Impl go in reverse order,
// state and mutex before the servers, so a request still running at that point would use a state
// that no longer exists.
DevService::~DevService() {
  impl_->api.stop();
  impl_->storage.stop();
}

std::uint16_t DevService::port() const { return impl_->api.port(); }
std::string DevService::base_url() const { return impl_->api.base_url(); }
std::uint16_t DevService::storage_port() const { return impl_->storage.port(); }
std::uint16_t DevService::replay_port() const { return impl_->replay->port(); }
FakeWebService& DevService::web() { return impl_->api; }
FakeReplayHost& DevService::replay() { return *impl_->replay; }

}  // namespace tovrin::fakes
