// The write check's rules on props, target sets, the bomb, timed fire keys
// and recorded solutions.
#include <cmath>
#include <cstdint>

#include "arena-format/check/validate.hpp"
#include "arena-format/write/editor_text.hpp"
#include "arena-format/write/revision.hpp"

namespace arena_format::validate {
namespace {

// Text for the error message only. Whether a name is accepted is decided by model_by_name, so this
// list has to be kept in step with it by hand.
constexpr std::string_view kBuiltInModels =
    "Cube, Cylinder, CrateSmall, Crate, CrateTall, Pallet, ConcreteBlock, Cinderblock, MilkCrate, CardboardBox";

// False for zero, negatives, NaN and infinity, so callers need no separate test for finite values.
bool positive(double x) { return std::isfinite(x) && x > 0; }

// The bounds are inclusive, and each low bound must come before its high one, otherwise the box
// holds no point.
struct SiteBox {
  double x0, x1, y0, y1, z0, z1;
  bool holds(const common::V3& p) const {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && p.z >= z0 && p.z <= z1;
  }
};
// Low and high bounds of X, then Y, then Z. The point -400, -2100, -100 lies in the first box;
// raising its Z to 0 puts it outside, above -28.
constexpr SiteBox kMirageA{-616, -264, -2328, -1972, -244, -28};
constexpr SiteBox kMirageB{-2216, -1880, 72, 440, -223, -15};

}  // namespace

// For each prop the errors come first and the warnings after them. Findings about the whole arena
// follow the loop, so they appear once however many props cause them.
void props(const Document& doc, Found& found) {
  using props::PropKind;
  const bool has_bots = !doc.bots().empty();
  bool special = false;
  for (const auto& p : doc.props()) {
    const std::string label = "prop " + p.id;
    // A prop without a kind is checked as Normal, so a Force on it draws the warning that it isn't
    // used.
    const PropKind kind = p.kind.value_or(PropKind::Normal);
    const std::string kind_name(props::debug_text(kind));
    // The model is valid as a built-in name or as a map model path. The result is needed again
    // below, because Size and the bot warnings depend on which of the two it is.
    const bool built_in = props::model_by_name(p.model).has_value();
    if (net::blank(p.model) || (!built_in && !props::is_map_model_path(p.model)))
      found.error(label + ": Model is one of " + std::string(kBuiltInModels) +
                  " or a model path (models/.../x.vmdl), got '" + p.model + "'");
    // Written as a negated range so that NaN fails too; 16 itself passes.
    if (p.scale && !(*p.scale > 0 && *p.scale <= 16)) found.error(label + ": Scale is > 0 and at most 16");
    if (p.size && (!positive(p.size->x) || !positive(p.size->y) || !positive(p.size->z)))
      found.error(label + ": Size X, Y and Z must be > 0");
    if (p.yaw && !std::isfinite(*p.yaw)) found.error(label + ": Yaw must be a number");
    // T1 may be 0 but T2 may not. Both are checked whatever the kind, even where the kind doesn't
    // use them.
    if (p.t1 && !(std::isfinite(*p.t1) && *p.t1 >= 0)) found.error(label + ": T1 can't be negative");
    if (p.t2 && !positive(*p.t2)) found.error(label + ": T2 must be > 0");
    if (p.color && !props::is_valid_color(*p.color)) found.error(label + ": Color is #RRGGBB (got '" + *p.color + "')");
    if (kind == PropKind::Launch && !p.force) found.error(label + ": a Launch prop needs Force { H, V }");
    if (p.force && (!std::isfinite(p.force->h) || !std::isfinite(p.force->v)))
      found.error(label + ": Force H and V must be numbers");

    // Has to stand before the continue, because the message after the loop reads the flag even
    // when the warnings in between are skipped.
    if (kind != PropKind::Normal) special = true;
    if (!found.warning()) continue;
    // Bhop uses T1 and T2, Break only T1, Launch only Force and Normal none of them. A new kind
    // that uses one has to be added here, or its props are warned about.
    const bool uses_t1 = kind == PropKind::Bhop || kind == PropKind::Break;
    const bool uses_t2 = kind == PropKind::Bhop;
    const bool uses_force = kind == PropKind::Launch;
    if (p.t1 && !uses_t1) found.warn(label + ": a " + kind_name + " prop doesn't use T1");
    if (p.t2 && !uses_t2) found.warn(label + ": a " + kind_name + " prop doesn't use T2");
    if (p.force && !uses_force) found.warn(label + ": a " + kind_name + " prop doesn't use Force");
    // Both parts must be zero: Force 0, 300 gives no warning.
    if (kind == PropKind::Launch && p.force && p.force->h == 0 && p.force->v == 0)
      found.warn(label + ": Force 0, 0 stops the player dead");
    if (built_in && p.size) found.warn(label + ": Size is for map models; a " + p.model + " uses its listed bounds");
    // A built-in model has listed bounds to plan with. A map model has only its Size, so the
    // warning ends once one is given.
    if (has_bots && !built_in && !p.size)
      found.warn(label +
                 ": the editor's movement, sight and bot plans don't see this map model (give it a Size); the game "
                 "collides with the real model");
    if (has_bots && p.model == "Cylinder")
      found.warn(label +
                 ": the editor's movement, sight and bot plans use a box for this cylinder; the game collides with the "
                 "real model");
  }
  if (has_bots && special) found.warn("props that fade, launch or break are for arenas without bots (KZ); this arena has bots");
  // Arenas with bots skip this, as do those with no ranking set. Only the Aim and Awp kinds are
  // reported.
  if (!has_bots && doc.arena.ranking && doc.arena.ranking->ranked) {
    auto ranked = *doc.arena.ranking->ranked;
    if (ranked == arena::RankedKind::Aim || ranked == arena::RankedKind::Awp)
      found.warn(std::string("Ranked ") + (ranked == arena::RankedKind::Aim ? "aim" : "awp") +
                 " without bots: ranks by hits per second; no Elo");
  }
}

void targets(const Document& doc, Found& found) {
  // Holds pointers into the document, which must not change during the check. With a repeated id
  // the first zone is used.
  std::map<std::string, const parts::Zone*, std::less<>> zones;
  for (const auto& z : doc.zones()) zones.emplace(z.id, &z);
  for (const auto& t : doc.targets()) {
    const std::string label = "target set " + t.id;
    // The default of 1 serves the comparisons below. They also run on a value that fails its own
    // range, so AtOnce 100 on a grid of 5 by 5 is reported for the range and for the cells.
    const std::int64_t at_once = t.at_once.value_or(1);
    // The two are equal when both are given and when neither is, so one test covers both mistakes.
    if (t.zone.has_value() == t.grid.has_value()) found.error(label + ": needs exactly one of Zone and Grid");
    // Stays null without a Zone or with an unknown one, which keeps the area check below from
    // running.
    const parts::Zone* zone = nullptr;
    if (t.zone) {
      auto at = zones.find(*t.zone);
      if (at == zones.end()) found.error(label + ": unknown zone '" + *t.zone + "'");
      else zone = at->second;
    }
    if (t.size && !positive(*t.size)) found.error(label + ": Size must be > 0");
    if (t.at_once && (*t.at_once < 1 || *t.at_once > 64)) found.error(label + ": AtOnce is 1-64");
    if (t.total && *t.total < 0) found.error(label + ": Total can't be negative (0 = endless)");
    if (t.respawn && !(std::isfinite(*t.respawn) && *t.respawn >= 0)) found.error(label + ": Respawn can't be negative");
    if (t.lifetime && !(std::isfinite(*t.lifetime) && *t.lifetime >= 0))
      found.error(label + ": Lifetime can't be negative (0 = until hit)");
    if (t.height && (!std::isfinite(t.height->low) || !std::isfinite(t.height->high)))
      found.error(label + ": Height must be numbers");
    if (t.height && t.grid) found.warn(label + ": Height is for zone targets; a grid's cells are at its Origin's height");
    if (t.color && !props::is_valid_color(*t.color)) found.error(label + ": Color is #RRGGBB (got '" + *t.color + "')");
    if (t.move && (!positive(t.move->speed) || !positive(t.move->span)))
      found.error(label + ": Move needs Speed > 0 and Span > 0");
    if (t.grid) {
      // Copied to 64 bits before they are multiplied: 100000 by 100000 gives 10000000000 and is
      // refused, where 32 bits would overflow.
      const std::int64_t rows = t.grid->rows;
      const std::int64_t cols = t.grid->cols;
      const std::int64_t cells = (rows < 1 || cols < 1) ? 0 : rows * cols;
      // A grid of 32 by 32 has 1024 cells and passes; 33 by 32 has 1056 and fails. The cell
      // comparison below is skipped for a bad grid, so it gets no second message about AtOnce.
      const bool bad_grid = rows < 1 || cols < 1 || rows * cols > 1024;
      if (bad_grid) found.error(label + ": a grid needs Rows and Cols >= 1, at most 1024 cells");
      if (!bad_grid && cells < at_once)
        found.error(label + ": AtOnce " + std::to_string(at_once) + " is more than the grid's " +
                    std::to_string(cells) + " cells");
      if (t.grid->spacing && !positive(*t.grid->spacing)) {
        found.error(label + ": Grid.Spacing must be > 0");
      } else if (t.grid->spacing.value_or(32) < 2 * t.size.value_or(8) && cells > 1) {
        found.warn(label + ": neighbouring cells overlap (Spacing under twice Size)");
      }
    }
    // The zone is set only when the target set names one, so reading its id in the message is
    // sound. Only cylinders are tested here; an absent radius counts as no area.
    if (zone && zone->shape == parts::ZoneShape::Cylinder && !(zone->radius && *zone->radius > 0))
      found.error(label + ": zone '" + *t.zone + "' has no area to place targets in");
    // A Total of 0 means endless and is left out. With Total 3 and AtOnce 5, two slots would stay
    // empty. An absent AtOnce counts as 1 and can't exceed a positive Total.
    if (t.total && *t.total > 0 && *t.total < at_once)
      found.warn(label + ": AtOnce " + std::to_string(at_once) + " is more than Total " + std::to_string(*t.total) +
                 "; the extra slots never fill");
  }
}

// Without a bomb, only rules and events that rely on one are looked at. With a bomb, errors come
// first and the function returns before the warnings if those are off.
void bomb(const Document& doc, Found& found) {
  const arena::Arena& a = doc.arena;
  const auto& rules = a.rules;
  // False when there are no rules or no win rule, so both cases below can use it without testing
  // for them again.
  const bool win_defused = rules && rules->win && rules->win->when == arena::WinWhen::Defused;
  if (!a.bomb) {
    if (win_defused) found.error("Rules.Win Defused needs a Bomb");
    if (rules && rules->fail)
      for (auto rule : *rules->fail)
        if (rule == arena::FailRule::Exploded) {
          // Stops at the first match, so a repeated Exploded is reported once.
          found.error("Rules.Fail Exploded needs a Bomb");
          break;
        }
    if (found.warning())
      for (const auto& row : doc.events()) {
        using K = events::EventKind;
        K k = row.when.event;
        if (k == K::BombPlanted || k == K::DefuseStarted || k == K::DefuseAborted || k == K::Defused ||
            k == K::Exploded)
          found.warn("event " + row.id.value_or("row") + ": " + std::string(events::debug_text(k)) +
                     " never fires: the arena has no Bomb");
      }
    return;
  }
  const bomb::Bomb& b = *a.bomb;
  // Points into the document's bots, or is null when no planter is named or none matches. The
  // warnings about the planter below test for null first.
  const bot::Bot* planter = nullptr;
  if (b.planter) {
    for (const auto& bot : doc.bots())
      if (bot.id == *b.planter) {
        planter = &bot;
        break;
      }
    if (!planter)
      found.error("Bomb: Planter '" + *b.planter + "' is not a bot of the arena (leave it out to spawn the bomb)");
  }
  if (!win_defused) found.error("Bomb: the arena's Rules.Win must be Defused");
  // An arena without a Player entry fails as well, because the team must be written.
  if (!a.player || a.player->team != arena::Team::CT) found.error("Bomb: the player must be CT (Player.Team: CT)");
  if (b.timer && (*b.timer < 10 || *b.timer > 90)) found.error("Bomb: Timer is 10 \u2026 90 s (mp_c4timer)");
  if (b.plant_at && !(std::isfinite(*b.plant_at) && *b.plant_at >= 0)) found.error("Bomb: PlantAt can't be negative");
  if (!std::isfinite(b.at.x) || !std::isfinite(b.at.y) || !std::isfinite(b.at.z)) found.error("Bomb: At must be a point");
  if (!found.warning()) return;
  // Comparing the optional with false is true only for a written false; an absent Enabled doesn't
  // count as disabled.
  if (planter && planter->enabled == false && !enabled_by_event(doc, planter->id))
    found.warn("Bomb: the planter " + planter->id + " is disabled and no event enables it: nothing is planted");
  if (planter && planter->release && planter->release->when == bot::ReleaseWhen::Event)
    found.warn("Bomb: the planter " + planter->id + " is released by events: it plants at PlantAt whatever releases it");
  if (rules && (rules->after_fail == arena::AfterFail::Checkpoint || rules->after_fail == arena::AfterFail::Continue))
    found.warn("Bomb: a round end ends the run, so after the plant a death ends it whatever AfterFail says");
  // The bomb explodes at PlantAt plus Timer, with 0 and 40 when absent. PlantAt 10 without a Timer
  // gives 50, so a limit of 45 warns and one of 50 doesn't. A limit of 0 is skipped.
  if (rules && rules->time_limit && *rules->time_limit > 0 &&
      *rules->time_limit < b.timer.value_or(40) + b.plant_at.value_or(0))
    found.warn("Bomb: the time limit (" + net::custom(1, *rules->time_limit) +
               " s) ends the run before the bomb can explode");
  // Site bounds are known for this map only, so on other maps the position isn't compared with a
  // site.
  if (a.map == "de_mirage") {
    const SiteBox& site = b.site == bomb::BombSite::A ? kMirageA : kMirageB;
    if (!site.holds(b.at))
      found.warn(std::string("Bomb: At is outside site ") + (b.site == bomb::BombSite::A ? "A" : "B") + " of " + a.map +
                 " (no damage outside a site" + (b.planter ? "; the planter can't plant there" : "") + ")");
  }
}

// Adds its messages to a plain list and takes the start of each from the caller, so it needs no
// Found. A recording without fire keys has nothing to check.
void fire(const motion::Frames& frames, std::string_view label, Messages& errors) {
  const double length = recording_length(frames);
  auto keys = frames.fire();
  if (!keys) return;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    // The negated test also catches NaN, and the small margin absorbs rounding at the end of the
    // recording. Equal times are allowed: of 0.5, 0.5, 0.4 only the third is reported.
    const double t = (*keys)[i].t;
    if (!(t >= 0) || t > length + 0.000001 || (i > 0 && t < (*keys)[i - 1].t))
      errors.push_back(std::string(label) + " needs each T within the recording (0.." + net::custom(3, length) +
                       " s) and not before the one before it");
  }
}

void solutions(const Document& doc, const IdKinds& ids, Found& found, const std::string* rules_revision) {
  if (doc.solutions().empty()) return;
  // Only the stale warning reads this, so it is computed only if the caller gave none and warnings
  // are on. If computing fails it stays empty and no solution is called stale.
  std::optional<std::string> revision;
  if (rules_revision) revision = *rules_revision;
  else if (found.warning()) {
    auto computed = revision::compute(doc.arena);
    if (computed) revision = *computed;
  }
  auto is_kind = [&](const std::string& id, std::string_view kind) {
    auto at = ids.find(id);
    return at != ids.end() && at->second == kind;
  };
  for (const auto& s : doc.solutions()) {
    const std::string label = "solution " + s.id;
    const motion::Frames& rec = s.recording;
    if (!is_kind(s.spawn, "spawn")) found.error(label + ": unknown spawn '" + s.spawn + "'");
    if (net::blank(s.rules_revision)) found.error(label + ": RulesRevision is required");
    // The negated test refuses 0 and NaN; exactly 120 passes.
    if (!(s.seconds > 0) || s.seconds > 120) found.error(label + ": Seconds is 0-120 (recordings are capped)");
    // The length test divides by 32, so it runs only once the rate is known to be 32. There is one
    // interval fewer than frames: 3841 frames last 120 s and pass, 3842 last 120.03125 s and fail.
    // Casting before subtracting makes an empty list -1 rather than a huge unsigned number.
    if (rec.rate != 32) found.error(label + ": Recording.Rate must be 32");
    else if ((static_cast<double>(rec.frames.size()) - 1) / 32 > 120.000001)
      found.error(label + ": Recording is longer than 120 s");
    if (rec.frames.empty()) found.error(label + ": Recording has no frames");
    if (s.elo && s.difficulty != arena::DifficultyChoice::Smart) found.error(label + ": Elo is only for a Smart solution");
    const double length = recording_length(rec);
    if (auto weapons = rec.weapon())
      for (const auto& key : *weapons)
        if (key.t < 0 || key.t > length + 0.000001 || net::blank(key.v))
          found.error(label + ": Recording.Weapon needs a weapon and T within the recording (0.." +
                      net::custom(3, length) + " s)");
    fire(rec, label + ": Recording.Fire", found.errors);
    for (const auto& kill : s.kills)
      if (!is_kind(kill.bot, "bot")) found.error(label + ": kill of unknown bot '" + kill.bot + "'");
    // A separate loop, so unknown bots are listed before bad times. A kill at exactly Seconds
    // passes, with the same margin as the keys above.
    for (const auto& kill : s.kills)
      if (kill.t < 0 || kill.t > s.seconds + 0.000001)
        found.error(label + ": kill T " + net::double_text(kill.t) + " is outside 0..Seconds");
    // An empty revision skips the comparison, since there is nothing to compare with.
    if (found.warning() && revision && s.rules_revision != *revision)
      found.warn(label + ": stale (recorded at rules revision " + s.rules_revision + ", the arena is at " + *revision +
                 "); re-record it");
  }
}

}  // namespace arena_format::validate
