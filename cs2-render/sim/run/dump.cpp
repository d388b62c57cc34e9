/*
 * Writes a run as lines of fields separated by spaces, through one helper that picks the spelling
 * of a field by its type. The dumps build on each other: the state starts with the poses, and a
 * played run ends with the state, so the poses of its last tick appear twice. Playing moves the
 * run; the other two dumps just read it.
 */
#include "cs2-render/sim/run/dump.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/json.hpp"

namespace cs2_render::sim {
namespace {

// Values that are not finite are spelled out here, since JSON numbers have no form for them.
void num(double x, std::string& out) {
  if (std::isnan(x)) {
    out += "NaN";
  } else if (std::isinf(x)) {
    out += x > 0 ? "inf" : "-inf";
  } else {
    common::json::write_shortest(x, out);
  }
}

void num(float x, std::string& out) {
  // Widening changes nothing for a value that is not finite. A finite one is passed on as a float,
  // because 0.1f widened first would read 0.10000000149011612.
  if (!std::isfinite(x)) return num(static_cast<double>(x), out);
  common::json::write_shortest(x, out);
}

template <class... T>
void put(std::string& out, const T&... parts) {
  auto one = [&out](const auto& p) {
    using P = std::decay_t<decltype(p)>;
    if constexpr (std::is_same_v<P, double> || std::is_same_v<P, float>) {
      num(p, out);
    } else if constexpr (std::is_same_v<P, bool>) {
      out += p ? '1' : '0';
    } else if constexpr (std::is_integral_v<P>) {
      // A std::uint8_t is written as a number too, not as a character.
      out += std::to_string(p);
    } else {
      out += p;
    }
  };
  bool first = true;
  ((first ? void() : void(out += ' '), one(parts), first = false), ...);
  out += '\n';
}

}  // namespace

std::string dump_poses(const SimRun& run) {
  std::string out;
  put(out, "tick", run.sim.tick, "live", run.sim.live);
  for (const auto& p : run.poses)
    put(out, " pose", p.name, p.index, pacing::phase_name(p.phase), p.pos.x, p.pos.y, p.pos.z, "look", p.look_yaw,
        p.look_pitch, "v", p.velocity.x, p.velocity.y, "walked", p.walked, "crouch", p.crouch);
  return out;
}

std::string dump_state(const SimRun& run) {
  std::string out = dump_poses(run);
  const auto& ev = run.sim.events;
  for (const auto& l : ev.lines.entries()) put(out, "line", l.at, l.kind, l.text);
  for (const auto& c : ev.check_log.entries())
    put(out, "check", c.row, c.at, c.passed ? "passed" : "failed", static_cast<int>(c.trigger));
  for (const auto& a : ev.applied.entries()) put(out, "applied", a.row, std::string(a.key), a.at, a.target.get().dump());
  for (const auto& [t, te] : ev.target_log.entries()) put(out, "target", t, static_cast<int>(te.kind), te.set, te.slot);
  for (const auto& [at, v] : run.sim.pacing.verdicts) put(out, "verdict", at, v.code, v.text, v.ends, v.failed);
  for (const auto& b : run.sim.pacing.engine.bots)
    for (const auto& note : b.notes) put(out, "note", b.id(), note);
  for (const auto& note : run.sim.pacing.engine.notes) put(out, "note", note);
  if (ev.outcome) put(out, "outcome", ev.outcome->reason, ev.outcome->detail, ev.outcome->at, ev.outcome->kind);
  return out;
}

std::string dump_play(SimRun& run, const Worlds& worlds, std::uint64_t ticks) {
  std::string out;
  for (std::uint64_t k = 0; k < ticks; ++k) {
    // Half a tick of margin keeps rounding from landing on a neighbouring tick: for k = 0 the run
    // ends up at tick 1. A run that already stands further on is first taken back by advance.
    run.time = (static_cast<double>(k) + 0.5) / kTicksPerSecond;
    run.advance(worlds);
    out += dump_poses(run);
  }
  out += dump_state(run);
  return out;
}

}  // namespace cs2_render::sim
