// The round tracker: rounds opened, gone live and closed by round events,
// by what the game rules and the team scores say at each tick's end, and by
// the end of the demo.
#include "cs2-demo/reader.hpp"

namespace cs2_demo {

namespace {

uint8_t map_reason(int64_t game) {
  if (game <= 0) return 255;
  if (game == 1) return 1;
  if (game == 7) return 2;
  if (game == 8 || game == 9) return 0;
  if (game == 12 || game == 13) return 3;
  if (game == 17 || game == 18) return 4;
  return 5;
}

}  // namespace

void Rounds::close(Tick now) {
  if (state == S::None) return;
  if (!warmup) {
    Round r = open;
    r.number = 0;
    r.decided = open.decided ? open.decided : now;
    r.end = now;
    r.has_winner = state == S::Won ? 1 : 0;
    recorded.push_back(r);
  }
}

void Rounds::open_new(Tick now) {
  open = Round{};
  open.start = now;
  open.reason = 255;
  state = S::Open;
  warmup = false;
}

void Rounds::restart(Tick now) {
  recorded.clear();
  if (state != S::None && open.freeze_end != 0) {
    state = S::None;
    match_start = now;
  } else {
    warmup = false;
    match_start = state != S::None ? open.start : now;
  }
}

void Rounds::rules(Tick now, int32_t played_now, int32_t reason, int32_t time, bool warm_now, bool live) {
  if (played_now < played) restart(now);
  // A recording that starts inside a round, or a round that went live
  // without its event: the rules show play, so the round is live from here.
  if (state == S::None && live) {
    open_new(now);
    open.freeze_end = now;
  }
  if (state != S::None && open.freeze_end == now) warmup = warm_now;
  if (state != S::None && open.freeze_end != 0) {
    if (reason != win_reason && open.reason == 255) open.reason = map_reason(reason);
    if (open.time_limit == 0) open.time_limit = static_cast<float>(std::max(0, time));
  }
  played = played_now;
  win_reason = reason;
  round_time = time;
  warm = warm_now;
}

void Rounds::scores(Tick now, int32_t t, int32_t ct) {
  auto set_scores = [&] {
    if (state != S::None) open.score = {static_cast<uint32_t>(std::max(0, t)), static_cast<uint32_t>(std::max(0, ct))};
  };
  if (t == t_score && ct == ct_score) {
    set_scores();
  } else if (state != S::None && open.freeze_end != 0 && (t > t_score || ct > ct_score)) {
    if (open.decided == 0) open.decided = now;
    bool had = state == S::Won;
    state = S::Won;
    if (!had) open.winner = t > t_score ? 2 : 3;
    t_score = t;
    ct_score = ct;
    set_scores();
  } else {
    t_score = t;
    ct_score = ct;
    set_scores();
  }
}

void Rounds::finish(Tick last, std::vector<Round>& out) {
  if (state != S::None && !warmup) {
    Round r = open;
    r.decided = open.decided ? open.decided : last;
    r.end = last;
    r.has_winner = state == S::Won ? 1 : 0;
    recorded.push_back(r);
  }
  state = S::None;
  out.clear();
  for (auto& r : recorded)
    if (r.freeze_end != 0 && r.freeze_end < r.end) out.push_back(r);
  for (size_t i = 0; i < out.size(); ++i) out[i].number = static_cast<uint32_t>(i + 1);
}

// The game rules at a tick's end: the round tracker's values, pauses and
// overtimes.
void Reader::rules_at_tick_end(Tick tick, const EntityList& list) {
  if (!rules_) return;
  auto r = list.at(*rules_);
  if (!r || !r->is(rules_class_)) return;
  RulesView& v = rules_view_;
  if (v.version != r->version()) {
    v.version = r->version();
    v.warm = set(*r, props_.warmup);
    v.played = i32_of(f(*r, props_.rounds_played));
    v.reason = i32_of(f(*r, props_.win_reason));
    v.time = i32_of(f(*r, props_.round_time));
    // Play only when the rules say so: a freeze flag they do not carry says nothing.
    v.live = !v.warm && r->scalar(props_.freeze) && !set(*r, props_.freeze);
    v.pause.reset();
    if (set(*r, props_.technical_timeout)) v.pause = PauseKind{PauseKind::Case::Technical, 0};
    else if (set(*r, props_.t_timeout)) v.pause = PauseKind{PauseKind::Case::Timeout, 2};
    else if (set(*r, props_.ct_timeout)) v.pause = PauseKind{PauseKind::Case::Timeout, 3};
    else if (set(*r, props_.paused) || set(*r, props_.waiting_for_resume)) v.pause = PauseKind{PauseKind::Case::Paused, 0};
    v.overtime = f(*r, props_.overtime);
  }
  rounds_.rules(tick, v.played, v.reason, v.time, v.warm, v.live);
  const std::optional<PauseKind>& pk = v.pause;
  if (pk || !pauses_.open.empty()) {
    active_pauses_.clear();
    if (pk) active_pauses_.push_back(*pk);
    pauses_.tick(active_pauses_, tick);
  }
  const auto& ot = v.overtime;
  if (ot && *ot > 0) {
    uint32_t n = u32_of(ot);
    if (demo.overtimes.empty() || demo.overtimes.back().second != n) demo.overtimes.emplace_back(tick, n);
  }
}

}  // namespace cs2_demo
