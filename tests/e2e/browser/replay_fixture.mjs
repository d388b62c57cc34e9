// A loopback stand-in for the match pages the replay viewer runs on: a
// synthetic match (8 rounds, 64 ticks a second, round 1 from tick 1000), the
// replay and overlays pages written to the page markup, and the match data,
// notes and practise answers. Notes are kept in "<folder>/<id>/notes.json".
import { createServer } from "node:http";
import { mkdirSync, readFileSync, writeFileSync, existsSync } from "node:fs";
import { readFile } from "node:fs/promises";
import path from "node:path";

export const MATCH_ID = "0123456789abcdef0123456789abcdef";
const RATE = 64;
const STEP = 8;

const TYPES = { ".css": "text/css", ".js": "text/javascript", ".woff2": "font/woff2", ".svg": "image/svg+xml" };

export function syntheticHeader() {
  const players = [];
  for (let k = 0; k < 10; k++) players.push({ name: k === 0 ? `<b>&"me` : `player ${k}`, steam_id: String(76561198000000000 + k), roster: k % 2 });
  const rounds = [];
  let from = 1000;
  for (let number = 1; number <= 8; number++) {
    const live = from + 15 * RATE;
    const decided = live + 60 * RATE;
    const to = decided + 5 * RATE;
    const left = number <= 4 ? "ct" : "t";
    rounds.push({
      number, from, live, decided, to, sides: [left, left === "ct" ? "t" : "ct"], winner: number % 3 ? 0 : 1,
      reason: "elimination", score: [0, 0], time_limit: 115, buy: ["full", "full"],
    });
    from = to + 200;
  }
  let a = 0;
  let b = 0;
  for (const r of rounds) {
    if (r.winner === 0) a++; else b++;
    r.score = [a, b];
  }
  return {
    version: 1, map: "de_synthetic", server: "local", source: "other", source_match_id: "", tick_rate: RATE, step: STEP, me: 0,
    players, rosters: [{ name: "Left" }, { name: "Right" }], weapons: ["knife", "ak47", "m4a1", "awp"], bomb_seconds: 40, rounds,
    scoreboard: [], markers: [{ round: 2, tick: rounds[1].live + 20 * RATE, kind: "untraded_death", player: 0 }],
    points: { kills: [], deaths: [], grenades: [] },
  };
}

export function syntheticRound(header, number) {
  const head = header.rounds[number - 1];
  const t0 = head.from;
  const n = Math.floor((head.to - head.from) / STEP) + 1;
  const players = header.players.map((player, p) => {
    const track = { x: [], y: [], z: [], yaw: [], hp: [], w: [], f: [], state: [[t0, 800 + 100 * p, 100, true, p === 1, p === 3, 1, 1, 0, 0, 0, 4000]] };
    const dies = p === 9 ? Math.floor(n * 0.6) : n;
    const side = player.roster === 0 ? -1 : 1;
    for (let i = 0; i < n; i++) {
      const alive = i < dies;
      const a = (i / n) * Math.PI * 2 + p;
      track.x.push(Math.round(side * 900 + Math.cos(a) * (300 + p * 40)));
      track.y.push(Math.round(Math.sin(a) * (300 + p * 40)));
      track.z.push(0);
      track.yaw.push(Math.round((a * 180) / Math.PI) % 360 - 180);
      track.hp.push(alive ? 100 - p * 5 : 0);
      track.w.push(1 + (p % 3));
      track.f.push((alive ? 1 : 0) | (i % 40 < 20 ? 16 : 0));
    }
    return track;
  });
  const killTick = t0 + Math.floor(n * 0.6) * STEP;
  return {
    t0, n, players,
    kills: [{ tick: killTick, victim: 9, attacker: 0, assister: null, weapon: "ak47", headshot: true, wallbang: false, through_smoke: false, noscope: false, flash_assist: false, attacker_blind: false }],
    blinds: [],
    shots: Array.from({ length: 40 }, (_, k) => [head.live + k * RATE, k % 10]),
    grenades: [{ index: 0, kind: "smoke", thrower: 0, thrown: head.live + 2 * RATE, from: [-900, 0, 0, 90, 10],
      path: [[head.live + 2 * RATE, -900, 0, 0], [head.live + 4 * RATE, -400, 100, 0]], detonated: [head.live + 4 * RATE, -400, 100, 0], end: null, burn: [] }],
    bomb: [],
  };
}

const TEXT_KEYS = [
  "you", "play", "pause", "freeze", "bomb-planted", "round-over", "paused", "away", "kind-smoke", "kind-flash", "kind-he",
  "kind-fire", "kind-decoy", "armor", "armor-helmet", "kit", "kit-title", "bomb-carried", "headshot", "wallbang",
  "through-smoke", "noscope", "attacker-blind", "tl-planted", "tl-defuse", "tl-defused", "tl-exploded", "copied",
  "copy-failed", "marker-untraded_death", "marker-team_flash", "marker-died_with_grenades", "marker-lost_advantage", "note",
  "note-delete", "note-delete-sure", "note-delete-failed", "note-error", "note-error-empty", "note-error-text",
  "note-error-too_many", "note-error-strokes", "practise-starting", "practise-started", "practise-error", "level-upper",
  "level-lower",
];
const HOLED = {
  "round-n": "Round {n}", alive: "{alive} of {total} alive", "died-at": "Died at {time}", "steered-by": "steered by {name}",
  canvas: "Round {n} from above", health: "Health {hp}", "moment-at": "R{n} · {time}", "note-at": "Note at round {n}, {time}",
};

export function replayTexts() {
  const texts = {};
  for (const key of TEXT_KEYS) texts[key] = key.replace(/-/g, " ");
  Object.assign(texts, { play: "Play", pause: "Pause", note: "Note", "note-error-empty": "Write something, or draw something on the radar." }, HOLED);
  return texts;
}

const escape = (text) => String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

function shell(title, body) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>${escape(title)}</title>` +
    `<link rel="stylesheet" href="/assets/app.css"><script src="/assets/js/dialog.js"></script></head>` +
    `<body class="flex h-screen flex-col overflow-hidden"><div class="page-scroll min-h-0 flex-1"><div class="rp-shell">${body}</div></div></body></html>`;
}

// The replay page, written to the page markup of a ready match.
export function replayPage(header) {
  const base = `/dashboard/matches/${MATCH_ID}`;
  const cells = (count) => "<i></i>".repeat(count);
  const side = (t) => `<span class="rp-side" data-replay-side="${t}"></span>`;
  const team = (t, label, name) => `<section class="rp-tp rp-tp-${t ? "right" : "left"}" aria-label="${label}"><header class="rp-tp-head">${side(t)}<b>${label}</b><span class="rp-label" data-replay-alive="${t}"></span></header><ul class="rp-players" data-replay-players="${t}"></ul></section>`;
  const halves = [];
  for (const r of header.rounds) {
    const s = r.sides[0];
    const last = halves.at(-1);
    if (last && last.side === s) last.rounds.push(r); else halves.push({ side: s, rounds: [r] });
  }
  const bar = halves.map((h, k) => `<div class="rp-rb-run">${k ? '<span class="rp-rb-break" role="separator" aria-label="swap"></span>' : ""}<div class="rp-rb-half"><span class="rp-side" data-side="${h.side}">${h.side.toUpperCase()}</span>${h.rounds.map((r) => `<button type="button" class="rp-rc rp-rc-${r.winner === 0 ? "won" : "lost"}" data-replay-round="${r.number}" title="Round ${r.number}" aria-label="Round ${r.number}"><span>${r.number}</span><i></i></button>`).join("")}</div></div>`).join("");
  const follow = [0, 1].map((t) => `<optgroup label="team ${t}">${header.players.map((p, i) => (p.roster === t ? `<option value="${i}">${escape(p.name)}</option>` : "")).join("")}</optgroup>`).join("");
  const act = (name, label) => `<button type="button" class="rp-cb" data-replay-act="${name}" aria-label="${label}" title="${label}">${label[0]}</button>`;
  const body = `<main class="rp" data-replay data-match="${MATCH_ID}" data-match-url="${base}/match.json" data-rounds-url="${base}/rounds/" data-notes-url="${base}/notes" data-practise-url="${base}/practise" data-game-path="replays/match one.dem" data-left="0" data-texts="${escape(JSON.stringify(replayTexts()))}">
<header class="rp-hd"><div class="rp-hd-left"><a class="rp-back" href="/dashboard/matches">Matches</a><div class="rp-hd-map"><b>Synthetic</b><span>today</span></div></div>
<div class="rp-sb" role="group" aria-label="Score"><div class="rp-sb-team rp-sb-left"><div class="rp-sb-name"><span>Your team</span><b>Left</b></div>${side(0)}<span class="rp-pips" data-replay-pips="0" role="img"></span><b class="rp-sb-score" data-replay-score="0">0</b></div>
<div class="rp-clock" role="timer"><span class="rp-clock-top" data-replay-clock-top>&#160;</span><span class="rp-clock-time" data-replay-clock-time><span data-replay-clock-text>0:00</span></span><span class="rp-seg rp-clock-bar" data-replay-clock-bar aria-hidden="true">${cells(40)}</span></div>
<div class="rp-sb-team rp-sb-right"><b class="rp-sb-score" data-replay-score="1">0</b><span class="rp-pips" data-replay-pips="1" role="img"></span>${side(1)}<div class="rp-sb-name"><span>Opponents</span><b>Right</b></div></div></div>
<div class="rp-hd-right"><span class="badge badge-muted font-mono uppercase">Other</span></div></header>
${team(0, "Your team")}${team(1, "Opponents")}
<section class="rp-rd" aria-label="Radar"><div class="rp-tools"><div role="group" aria-label="Show">${["names", "view", "trails", "shots", "team"].map((t) => `<button type="button" class="rp-tg" data-replay-toggle="${t}" aria-pressed="${t === "names" || t === "team" ? "false" : "true"}"><i></i>${t}</button>`).join("")}</div>
<div role="group" aria-label="Tools"><button type="button" class="rp-tb" data-replay-act="draw" aria-pressed="false">Draw</button><button type="button" class="rp-tb rp-tb-ghost" data-replay-act="clear">Clear</button><button type="button" class="rp-tb" data-replay-act="note">Note</button><span class="rp-zoom"><button type="button" class="rp-tb" data-replay-act="zoom-out">&#8722;</button><button type="button" class="rp-tb" data-replay-act="zoom-in">+</button><button type="button" class="rp-tb rp-tb-ghost" data-replay-act="zoom-reset">Whole map</button></span></div></div>
<p class="rp-note" data-replay-noradar role="status"><span>No radar for this map.</span></p>
<div class="rp-view" data-replay-view><canvas class="rp-canvas" data-replay-map aria-hidden="true"></canvas><canvas class="rp-canvas" data-replay-canvas role="img" aria-label="Loading"></canvas><aside class="rp-shown" data-replay-shown aria-label="Note" hidden><header><span class="rp-label" data-replay-shown-when></span><button type="button" class="rp-shown-delete" data-replay-act="note-delete">Delete</button><button type="button" class="rp-shown-close" data-replay-act="note-close" aria-label="Close" title="Close">x</button></header><p data-replay-shown-text></p></aside><p class="rp-say" data-replay-say role="status" hidden></p><p class="rp-view-msg" data-replay-loading role="status">Loading…</p><p class="rp-view-msg" data-replay-error role="alert" hidden>The replay could not be loaded. <a class="link" href="/dashboard/matches">Back</a></p></div></section>
<nav class="rp-rb" data-replay-rounds aria-label="Rounds"><span class="rp-label rp-rb-label">Rounds</span>${bar}</nav>
<section class="rp-tl" aria-label="Timeline"><div class="rp-tl-labels" aria-hidden="true"><span>Markers</span><span>Your team</span><span>Opponents</span><span>Clock</span></div><div class="rp-tl-track" data-replay-track><div class="rp-tl-flags" data-replay-flags></div><div class="rp-tl-lanes" data-replay-lanes role="slider" tabindex="0" aria-label="Seek" aria-valuemin="0" aria-valuemax="0" aria-valuenow="0"><div class="rp-tl-played" data-replay-played></div><div class="rp-tl-bombed" data-replay-bombed hidden></div><div class="rp-tl-events" data-replay-events></div></div><div class="rp-tl-ruler" data-replay-ruler aria-hidden="true"></div><div class="rp-tl-head" data-replay-head aria-hidden="true"></div><div class="rp-tip" role="tooltip" data-replay-tip hidden><b data-replay-tip-time></b><span class="rp-tip-dot" aria-hidden="true">·</span><span class="rp-tip-kind" data-replay-tip-kind></span><span class="rp-tip-dot" aria-hidden="true">·</span><span data-replay-tip-who></span><button type="button" data-replay-copy>Copy</button><button type="button" data-replay-lineup>Lineup</button><span class="rp-tip-note" data-replay-tip-note>needs sv_cheats</span></div></div></section>
<section class="rp-kf" aria-label="Side box"><div class="rp-kf-head"><div class="rp-tabs" role="group"><button type="button" class="rp-tab" data-replay-tab="kills" aria-selected="true">Kills</button><button type="button" class="rp-tab" data-replay-tab="review" aria-selected="false">Review <b data-replay-review-count>0</b></button></div><span class="rp-label rp-kf-sub" data-replay-pane="kills">Last kills</span></div><ol data-replay-kills data-replay-pane="kills"></ol><div class="rp-rv" data-replay-pane="review" hidden><ol data-replay-review></ol><p class="rp-rv-none" data-replay-review-none>Nothing yet</p></div></section>
<footer class="rp-ctl" aria-label="Controls"><div class="rp-ctl-group" role="group">${act("prev-round", "Previous round")}${act("prev-kill", "Previous kill")}${act("step-back", "Back")}<button type="button" class="rp-cb rp-cb-play" data-replay-act="play" aria-label="Play" title="Play" aria-pressed="false">&#9654;</button>${act("step-forward", "Forward")}${act("next-kill", "Next kill")}${act("next-round", "Next round")}</div>
<div class="rp-speed" role="radiogroup" aria-label="Speed">${["0.25", "0.5", "1", "2", "4", "8"].map((s) => `<button type="button" role="radio" data-replay-speed="${s}" aria-checked="${s === "1"}">${s}×</button>`).join("")}</div>
<div class="rp-ctl-group"><label class="rp-label" for="rp-follow">Follow</label><select id="rp-follow" class="rp-follow" data-replay-follow><option value="">Nobody</option>${follow}</select></div>
<div class="rp-ctl-group"><button type="button" class="rp-cb rp-cb-text" data-replay-act="practise">Practise</button><button type="button" class="rp-cb rp-cb-text" data-replay-act="game">In the game</button></div>
<div class="rp-keys-hint"><span aria-hidden="true"></span><button type="button" class="rp-keys-open" data-replay-act="keys" aria-keyshortcuts="?"><kbd>?</kbd><span>All keys</span></button></div></footer>
<dialog class="rp-keys" data-replay-keys aria-labelledby="rp-keys-title"><h2 class="app-heading" id="rp-keys-title">Keys</h2><form method="dialog"><button type="submit" class="app-btn app-btn-muted">Close</button></form></dialog>
<dialog class="rp-keys rp-game" data-replay-game aria-labelledby="rp-game-title"><h2 class="app-heading" id="rp-game-title">In the game</h2><ol><li data-replay-game-line><code></code><button type="button" class="app-btn app-btn-muted">Copy</button></li><li data-replay-game-line><code></code><button type="button" class="app-btn app-btn-muted">Copy</button></li></ol><form method="dialog"><button type="submit" class="app-btn app-btn-muted">Close</button></form></dialog>
<dialog class="rp-keys rp-note-form" data-replay-note aria-labelledby="rp-note-title"><h2 class="app-heading" id="rp-note-title" data-replay-note-title>Note</h2><form method="dialog" data-replay-note-form><label class="field" for="rp-note-text">Text</label><textarea id="rp-note-text" class="input rp-note-text" name="text" rows="4" maxlength="500" data-replay-note-text></textarea><label class="rp-note-drawn"><input type="checkbox" class="check" name="drawn" data-replay-note-drawn> <span>Keep the drawing</span></label><p class="field-error" role="alert" data-replay-note-error hidden></p><p class="rp-note-local">Kept on this computer.</p><div class="rp-note-buttons"><button type="button" class="app-btn rp-state-ghost" data-replay-act="note-cancel">Cancel</button><button type="submit" class="app-btn app-btn-muted">Save</button></div></form></dialog>
</main><script type="module" src="/assets/js/replay/main.js"></script>`;
  return shell("Synthetic · Replay", body);
}

// The overlays page, written to the page markup, for one map.
export function overlaysPage() {
  const texts = { "level-upper": "Upper", "level-lower": "Lower", "mark-deaths": "Your death · round {n}", "mark-kills": "Your kill · round {n}", "mark-grenade": "{kind} · round {n}" };
  for (const kind of ["smoke", "flash", "he", "fire", "decoy"]) texts[`kind-${kind}`] = kind;
  const layer = (id, count) => `<button type="button" class="rp-tg ov-layer" data-overlay-layer="${id}" aria-pressed="true"${count ? "" : " disabled"}><i></i><span class="ov-glyph" data-overlay-glyph="${id}" aria-hidden="true"></span>${id} <b>${count}</b></button>`;
  const body = `<div class="page"><section class="ov" data-overlays data-map="de_synthetic" data-points="/dashboard/matches/overlays/points.json?map=de_synthetic" data-replay-url="/dashboard/matches/" data-texts="${escape(JSON.stringify(texts))}" aria-label="Synthetic">
<header class="ov-bar"><div class="ov-layers" role="group" aria-label="Layers">${layer("deaths", 1)}${layer("kills", 1)}${layer("smoke", 1)}${layer("flash", 0)}${layer("he", 0)}${layer("fire", 0)}${layer("decoy", 0)}</div></header>
<p class="rp-note" data-overlay-noradar role="status"><span>No radar for this map.</span></p>
<div class="rp-view ov-view" data-overlay-view data-tool="pan" tabindex="0"><canvas class="rp-canvas" data-overlay-map aria-hidden="true"></canvas><canvas class="rp-canvas" data-overlay-canvas role="img" aria-label="Map"></canvas><p class="rp-view-msg" data-overlay-loading role="status">Loading…</p><p class="rp-view-msg" data-overlay-error role="alert" hidden>Failed</p><p class="ov-tip" data-overlay-tip role="status" hidden></p></div>
</section></div><script type="module" src="/assets/js/replay/overlays.js"></script>`;
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Overlays</title><link rel="stylesheet" href="/assets/app.css"></head><body style="padding:16px">${body}</body></html>`;
}

// The points of the overlays: a mark at tick 1160 of round 1, 2.5 s in.
export function syntheticPoints(header) {
  const head = header.rounds[0];
  const t = (1160 - head.from) / RATE;
  return {
    map: "de_synthetic", matches: [MATCH_ID], skipped: 0, left_out: 0,
    deaths: [[-900, 300, 0, "ct", 0, 1, t]], kills: [[900, -300, 0, "ct", 0, 2, 40.5]], grenades: [["smoke", 0, 0, 0, "ct", 0, 3, 20.0]],
  };
}

function readBody(request) {
  return new Promise((resolve) => {
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks).toString()));
  });
}

export async function startReplaySite({ source, assets, folder }) {
  const header = syntheticHeader();
  const requests = [];
  const notesFile = path.join(folder, MATCH_ID, "notes.json");
  mkdirSync(path.dirname(notesFile), { recursive: true });
  const readNotes = () => (existsSync(notesFile) ? JSON.parse(readFileSync(notesFile, "utf8")).notes : []);
  const json = (response, status, value) => {
    response.writeHead(status, { "Content-Type": "application/json", "Cache-Control": "no-store" });
    response.end(JSON.stringify(value));
  };
  const base = `/dashboard/matches/${MATCH_ID}`;
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const body = await readBody(request);
    requests.push({ method: request.method, path: url.pathname, body });
    const p = url.pathname;
    if (p === "/favicon.ico") {
      response.writeHead(204);
      return response.end();
    }
    if (p === base) {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      return response.end(replayPage(header));
    }
    if (p === "/dashboard/matches/overlays") {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      return response.end(overlaysPage());
    }
    if (p === "/dashboard/matches/overlays/points.json") return json(response, 200, syntheticPoints(header));
    if (p === `${base}/match.json`) return json(response, 200, header);
    const round = /^\/dashboard\/matches\/[0-9a-f]{32}\/rounds\/(\d+)\.json$/.exec(p);
    if (round) {
      const number = Number(round[1]);
      if (number < 1 || number > header.rounds.length) return json(response, 404, {});
      return json(response, 200, syntheticRound(header, number));
    }
    if (p === `${base}/notes` && request.method === "GET") return json(response, 200, { notes: readNotes() });
    if (p === `${base}/notes` && request.method === "POST") {
      let note;
      try {
        note = JSON.parse(body);
      } catch {
        return json(response, 400, { code: "note.invalid" });
      }
      const notes = readNotes();
      notes.push({ id: notes.reduce((m, n) => Math.max(m, n.id), 0) + 1, round: note.round, tick: note.tick, text: note.text, strokes: note.strokes, created_at: new Date().toISOString() });
      writeFileSync(notesFile, JSON.stringify({ notes }));
      return json(response, 200, { notes });
    }
    const del = new RegExp(`^${base}/notes/(\\d+)/delete$`).exec(p);
    if (del && request.method === "POST") {
      const notes = readNotes();
      const kept = notes.filter((n) => n.id !== Number(del[1]));
      if (kept.length === notes.length) return json(response, 404, { code: "note.not_found" });
      writeFileSync(notesFile, JSON.stringify({ notes: kept }));
      return json(response, 200, { notes: kept });
    }
    if (p === `${base}/practise` && request.method === "POST") return json(response, 409, { started: false, code: "practise.editor_missing", message: "The arena editor is not installed on this computer." });
    const rest = decodeURIComponent(p);
    if (rest.startsWith("/assets/") && !rest.includes("..")) {
      const inBuild = rest === "/assets/app.css" || rest.startsWith("/assets/fonts/");
      const file = path.join(inBuild ? assets : source, rest.slice(8));
      try {
        const bytes = await readFile(file);
        response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
        return response.end(bytes);
      } catch {
        // answered below
      }
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    header,
    notesFile,
    requests: () => requests.slice(),
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
