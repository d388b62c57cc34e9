// The match and round records of the replay viewer, the round store, and the
// lookups at a moment. Lookups write into caller-owned objects where they can.

export const KINDS = ["smoke", "flash", "he", "fire", "decoy"];
export const STATE = { tick: 0, money: 1, armor: 2, helmet: 3, defuser: 4, bomb: 5, smoke: 6, flash: 7, he: 8, fire: 9, decoy: 10 };

const ALIVE = 1;

export async function getJson(address) {
  const response = await fetch(address, { headers: { accept: "application/json" }, cache: "no-store" });
  if (!response.ok) {
    const error = new Error(`${address}: ${response.status}`);
    error.status = response.status;
    throw error;
  }
  return response.json();
}

export function createMatch(header, left) {
  const leftRoster = left === 1 ? 1 : 0;
  const rosters = [leftRoster, 1 - leftRoster];
  const players = header.players || [];
  const team = players.map((p) => (p.roster === leftRoster ? 0 : 1));
  const keys = [];
  const byKey = new Map();
  const counts = [0, 0];
  players.forEach((p, index) => {
    const t = team[index];
    const k = counts[t]++;
    const key = k < 5 ? (t === 0 ? "12345" : "67890")[k] : "";
    keys.push(key);
    if (key) byKey.set(key, index);
  });
  return {
    header, rate: header.tick_rate, step: header.step, rounds: header.rounds || [], me: header.me ?? null,
    rosters, team, keys, byKey,
  };
}

// Position of the last element whose key is at most the tick, -1 for none.
export function lastAtOrBefore(list, tick, keyOf) {
  let lo = 0;
  let hi = list.length - 1;
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    if (keyOf(list[mid]) <= tick) { found = mid; lo = mid + 1; } else hi = mid - 1;
  }
  return found;
}

const rowTick = (row) => row.tick;
const firstOf = (row) => row[0];

function sampleAt(round, tick) {
  const i = Math.floor((tick - round.t0) / round.step);
  return Math.max(0, Math.min(round.n - 1, i));
}

function prepareTrack(track, round) {
  const n = round.n;
  const gone = new Float64Array(n);
  let death = null;
  for (let i = 1; i < n; i++) {
    let walked = gone[i - 1];
    if (track.f[i] & ALIVE && track.f[i - 1] & ALIVE) walked += Math.hypot(track.x[i] - track.x[i - 1], track.y[i] - track.y[i - 1]);
    gone[i] = walked;
    if (!death && track.f[i - 1] & ALIVE && !(track.f[i] & ALIVE)) {
      death = { tick: round.t0 + i * round.step, x: track.x[i], y: track.y[i], z: track.z[i] };
    }
  }
  track.gone = gone;
  track.death = death;
}

function bombStory(round, head) {
  const rows = round.bomb || [];
  const first = (kind) => rows.find((r) => r.kind === kind) || null;
  const story = { planted: first("planted"), defused: first("defused"), exploded: first("exploded"), defuses: [] };
  rows.forEach((row, p) => {
    if (row.kind !== "defuse_start") return;
    const track = row.player == null ? null : round.players[row.player] || null;
    const state = track ? stateAt(track, row.tick) : null;
    const kit = !!(state && state[STATE.defuser]);
    const seconds = kit ? 5 : 10;
    const next = rows[p + 1];
    let end = Math.min(next ? next.tick : head.to, row.tick + seconds * round.rate);
    if (track) {
      const from = sampleAt(round, row.tick);
      const until = sampleAt(round, end);
      const x0 = track.x[from];
      const y0 = track.y[from];
      for (let i = from; i <= until; i++) {
        if (!(track.f[i] & ALIVE) || Math.hypot(track.x[i] - x0, track.y[i] - y0) > 24) {
          end = Math.min(end, round.t0 + i * round.step);
          break;
        }
      }
    }
    const done = !!story.defused && next === story.defused;
    story.defuses.push({ tick: row.tick, end: done ? story.defused.tick : end, player: row.player, seconds, done });
  });
  return story;
}

export function prepareRound(match, index, data) {
  const round = Object.assign({}, data);
  round.index = index;
  round.head = match.rounds[index];
  round.step = match.step;
  round.rate = match.rate;
  round.players = data.players || [];
  round.kills = data.kills || [];
  round.blinds = data.blinds || [];
  round.shots = data.shots || [];
  round.bomb = data.bomb || [];
  round.present = [];
  round.players.forEach((track, p) => {
    if (!track) return;
    round.present.push(p);
    prepareTrack(track, round);
    const kill = round.kills.find((k) => k.victim === p);
    if (kill && track.death) track.death.tick = kill.tick;
  });
  const rate = match.rate;
  round.grenades = (data.grenades || []).map((g) => {
    const landed = g.detonated ? g.detonated[0] : null;
    const path = g.path || [];
    const flownBy = landed ?? (path.length ? path[path.length - 1][0] : g.thrown);
    let until = null;
    if (landed != null) {
      if (g.kind === "flash" || g.kind === "he") until = landed + 0.6 * rate;
      else if (g.end != null) until = g.end;
      else until = landed + ({ smoke: 22, fire: 7, decoy: 15 }[g.kind] ?? 0) * rate;
    }
    return Object.assign({}, g, { path, landed, flownBy, until });
  });
  round.bombStory = bombStory(round, round.head);
  return round;
}

export function roundStore(match, prefix) {
  const kept = new Map();
  function load(i) {
    let entry = kept.get(i);
    if (entry) return entry;
    entry = { round: null, promise: null };
    kept.set(i, entry);
    entry.promise = getJson(prefix + match.rounds[i].number + ".json").then(
      (data) => (entry.round = prepareRound(match, i, data)),
      (error) => {
        if (kept.get(i) === entry) kept.delete(i);
        throw error;
      });
    return entry;
  }
  return {
    get(i) {
      const entry = load(i);
      for (const k of [...kept.keys()]) if (k !== i && k !== i + 1) kept.delete(k);
      if (i + 1 < match.rounds.length) load(i + 1).promise.catch(() => {});
      return entry.promise;
    },
    ready(i) {
      const entry = kept.get(i);
      return entry ? entry.round : null;
    },
  };
}

export function sideOf(match, head, team) {
  return head.sides[match.rosters[team]];
}

export function awayAt(match, player, tick) {
  const spans = match.header.players[player]?.away;
  if (!spans) return false;
  return spans.some(([from, until]) => from <= tick && tick < until);
}

export function steeredBy(match, bot, tick) {
  const list = match.header.takeovers || [];
  for (const [from, until, b, player] of list) if (b === bot && from <= tick && tick < until) return player;
  return null;
}

export function nameAt(match, player, tick) {
  const players = match.header.players;
  const name = players[player]?.name ?? "";
  const by = steeredBy(match, player, tick);
  return by == null ? name : `${name} (${players[by]?.name ?? ""})`;
}

export function pauseEnd(head, tick) {
  for (const [start, end] of head.paused || []) if (start <= tick && tick < end) return end;
  return null;
}

export function stateAt(track, tick) {
  const rows = track.state;
  if (!rows || !rows.length) return null;
  const i = lastAtOrBefore(rows, tick, firstOf);
  return rows[i < 0 ? 0 : i];
}

export function playerAt(round, player, tick, out) {
  const track = round.players[player];
  if (!track) return false;
  const n = round.n;
  let exact = (tick - round.t0) / round.step;
  exact = Math.max(0, Math.min(n - 1, exact));
  const i = Math.floor(exact);
  const share = exact - i;
  const alive = !!(track.f[i] & ALIVE);
  out.alive = alive;
  out.hp = track.hp[i];
  out.w = track.w[i];
  out.i = i;
  if (alive && share > 0 && i + 1 < n && track.f[i + 1] & ALIVE) {
    out.x = track.x[i] + (track.x[i + 1] - track.x[i]) * share;
    out.y = track.y[i] + (track.y[i + 1] - track.y[i]) * share;
    out.z = track.z[i] + (track.z[i + 1] - track.z[i]) * share;
    const turn = (((track.yaw[i + 1] - track.yaw[i] + 540) % 360) + 360) % 360 - 180;
    out.yaw = track.yaw[i] + turn * share;
  } else {
    out.x = track.x[i];
    out.y = track.y[i];
    out.z = track.z[i];
    out.yaw = track.yaw[i];
  }
  return true;
}

export function aliveAt(match, round, tick) {
  const alive = [0, 0];
  const total = [0, 0];
  const i = sampleAt(round, tick);
  for (const p of round.present) {
    const t = match.team[p];
    total[t]++;
    if (round.players[p].f[i] & ALIVE) alive[t]++;
  }
  return { alive, total };
}

function pausedBetween(head, from, to) {
  let sum = 0;
  for (const [start, end] of head.paused || []) sum += Math.max(0, Math.min(end, to) - Math.max(start, from));
  return sum;
}

export function clockAt(match, round, tick) {
  const head = round.head;
  const rate = match.rate;
  const { live, decided } = head;
  if (tick < live) return { phase: "freeze", seconds: (live - tick) / rate, share: 0, over: false, paused: false };
  const over = tick >= decided;
  const at = Math.min(tick, decided);
  const paused = !over && pauseEnd(head, tick) != null;
  const played = (s) => (at - s - pausedBetween(head, s, at)) / rate;
  const planted = round.bombStory?.planted;
  const bombSeconds = match.header.bomb_seconds;
  if (planted && at >= planted.tick) {
    const seconds = Math.max(0, bombSeconds - played(planted.tick));
    return { phase: "bomb", seconds, share: seconds / bombSeconds, over, paused };
  }
  return { phase: "live", seconds: Math.max(0, head.time_limit - played(live)), share: 0, over, paused };
}

export function clockText(seconds) {
  const whole = Math.max(0, Math.ceil(seconds - 0.000001));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

export function clockTextAt(match, round, tick) {
  return clockText(clockAt(match, round, tick).seconds);
}

export function scoreAt(match, round, tick) {
  const head = round.head;
  let score;
  if (tick >= head.decided) score = head.score;
  else score = round.index > 0 ? match.rounds[round.index - 1].score : [0, 0];
  return [score[match.rosters[0]], score[match.rosters[1]]];
}

export function bombAt(match, round, tick, out) {
  const story = round.bombStory;
  const rate = match.rate;
  out.defuse = null;
  out.carrier = null;
  const place = (row) => { out.x = row.x; out.y = row.y; out.z = row.z; };
  if (story.exploded && tick >= story.exploded.tick) {
    out.state = "exploded";
    place(story.planted || story.exploded);
    out.ago = (tick - story.exploded.tick) / rate;
    return out.state;
  }
  if (story.defused && tick >= story.defused.tick) {
    out.state = "defused";
    place(story.planted || story.defused);
    return out.state;
  }
  const planted = story.planted;
  if (planted && tick >= planted.tick) {
    out.state = "planted";
    place(planted);
    const bombSeconds = match.header.bomb_seconds;
    out.seconds = Math.max(0, bombSeconds - (tick - planted.tick - pausedBetween(round.head, planted.tick, tick)) / rate);
    out.share = out.seconds / bombSeconds;
    const d = story.defuses.find((e) => e.tick <= tick && tick < e.end);
    if (d) out.defuse = { player: d.player, share: Math.min(1, (tick - d.tick) / rate / d.seconds) };
    return out.state;
  }
  const i = sampleAt(round, tick);
  for (const p of round.present) {
    const track = round.players[p];
    if (!(track.f[i] & ALIVE)) continue;
    const state = stateAt(track, tick);
    if (state && state[STATE.bomb]) {
      out.state = "carried";
      out.carrier = p;
      return out.state;
    }
  }
  const rows = round.bomb;
  const last = lastAtOrBefore(rows, tick, rowTick);
  if (last >= 0 && rows[last].kind === "drop") {
    out.state = "dropped";
    place(rows[last]);
    return out.state;
  }
  out.state = "none";
  return out.state;
}

export function grenadeAt(match, g, tick, out) {
  out.phase = "none";
  if (tick < g.thrown) return out.phase;
  const inFlight = g.landed == null ? tick <= g.flownBy : tick < g.landed;
  if (inFlight) {
    const path = g.path;
    if (!path.length) return out.phase;
    let leg = lastAtOrBefore(path, tick, firstOf);
    if (leg < 0) leg = 0;
    const a = path[leg];
    const b = path[Math.min(leg + 1, path.length - 1)];
    const share = b[0] === a[0] ? 0 : Math.max(0, Math.min(1, (tick - a[0]) / (b[0] - a[0])));
    out.x = a[1] + (b[1] - a[1]) * share;
    out.y = a[2] + (b[2] - a[2]) * share;
    out.z = a[3] + (b[3] - a[3]) * share;
    out.leg = leg;
    out.phase = "flight";
    return out.phase;
  }
  if (g.landed == null || tick >= g.until) return out.phase;
  out.x = g.detonated[1];
  out.y = g.detonated[2];
  out.z = g.detonated[3];
  if (g.kind === "flash" || g.kind === "he") {
    out.phase = "burst";
    out.age = (tick - g.landed) / (g.until - g.landed);
  } else {
    out.phase = g.kind;
    out.seconds = (g.until - tick) / match.rate;
    out.share = (g.until - tick) / (g.until - g.landed);
  }
  return out.phase;
}

export function blindAt(match, round, player, tick) {
  let most = 0;
  for (const row of round.blinds) {
    if (row.victim !== player) continue;
    const span = row.seconds * match.rate;
    if (tick >= row.tick && tick < row.tick + span) most = Math.max(most, 1 - (tick - row.tick) / span);
  }
  return most;
}

export function killsBy(round, tick) {
  return lastAtOrBefore(round.kills, tick, rowTick) + 1;
}

export function firstShotFrom(round, tick) {
  return lastAtOrBefore(round.shots, tick - 0.000001, firstOf) + 1;
}
