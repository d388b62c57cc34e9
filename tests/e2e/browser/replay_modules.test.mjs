// The replay viewer's pure pieces under node: lookups at a moment, the
// moment's address, stroke packing, moments, console lines and overlay links.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";

import {
  aliveAt, awayAt, blindAt, bombAt, clockAt, clockText, createMatch, grenadeAt, killsBy, firstShotFrom, nameAt, pauseEnd,
  playerAt, prepareRound, roundStore, scoreAt, stateAt, steeredBy,
} from "../../../js/replay/data.js";
import { momentHref, momentOf } from "../../../js/replay/moment.js";
import { noteError, packStroke } from "../../../js/replay/notes.js";
import { markHref, marksOf, nearest } from "../../../js/replay/overlays.js";
import { playLine, tickLine } from "../../../js/replay/practise.js";
import { gridScene } from "../../../js/replay/radar.js";
import { momentsOf, stepFrom } from "../../../js/replay/review.js";
import { fill, weaponLabel } from "../../../js/replay/shapes.js";
import { seenShare } from "../../../js/replay/teamview.js";
import { eventually } from "./page.mjs";

const RATE = 64;

function header(overrides = {}) {
  const players = [
    { name: "a0", steam_id: "1", roster: 0 }, { name: "b0", steam_id: "2", roster: 1 },
    { name: "a1", steam_id: "3", roster: 0 }, { name: "b1", steam_id: "4", roster: 1 },
  ];
  const rounds = [];
  for (let k = 0; k < 3; k++) {
    const from = 1000 + k * 10000;
    rounds.push({
      number: k + 1, from, live: from + 15 * RATE, decided: from + 100 * RATE, to: from + 105 * RATE,
      sides: ["ct", "t"], winner: 0, reason: "elimination", score: [k + 1, 0], time_limit: 115, buy: ["full", "full"],
    });
  }
  return Object.assign({ tick_rate: RATE, step: 8, me: 0, players, weapons: ["knife", "ak47"], bomb_seconds: 40, rounds, markers: [] }, overrides);
}

// A round whose players walk along x by 8 units a sample.
function roundData(h, index, { n = 200, dies = {}, extra = {} } = {}) {
  const t0 = h.rounds[index].from;
  const players = h.players.map((_, p) => {
    const track = { x: [], y: [], z: [], yaw: [], hp: [], w: [], f: [], state: [[t0, 800, 100, true, false, false, 1, 0, 0, 0, 0, 0]] };
    for (let i = 0; i < n; i++) {
      const alive = dies[p] === undefined || i < dies[p];
      track.x.push(p * 100 + i * 8); track.y.push(0); track.z.push(0); track.yaw.push(0);
      track.hp.push(alive ? 100 : 0); track.w.push(1); track.f.push(alive ? 1 : 0);
    }
    return track;
  });
  return Object.assign({ t0, n, players, kills: [], blinds: [], shots: [], grenades: [], bomb: [] }, extra);
}

test("the match record: the left roster, teams and number keys, the sixth player has none", () => {
  const players = [];
  for (let k = 0; k < 6; k++) players.push({ name: `r${k}`, roster: 1 }, { name: `l${k}`, roster: 0 });
  const match = createMatch(header({ players }), 1);
  assert.deepEqual(match.rosters, [1, 0]);
  assert.deepEqual(match.keys.filter((_, p) => players[p].roster === 1), ["1", "2", "3", "4", "5", ""]);
  assert.deepEqual(match.keys.filter((_, p) => players[p].roster === 0), ["6", "7", "8", "9", "0", ""]);
  assert.equal(match.byKey.get("0"), 9);
  assert.equal(match.team[0], 0);
});

test("a player at a tick: between samples, the yaw along the shorter arc, the dead held in place", () => {
  const h = header();
  const match = createMatch(h, 0);
  const data = roundData(h, 0, { dies: { 1: 10 } });
  data.players[0].yaw[3] = 350;
  data.players[0].yaw[4] = 10;
  const round = prepareRound(match, 0, data);
  const out = {};
  assert.ok(playerAt(round, 0, round.t0 + 3.5 * 8, out));
  assert.equal(out.x, 28);
  assert.equal(out.yaw, 360);
  assert.equal(out.i, 3);
  assert.ok(playerAt(round, 1, round.t0 + 9.5 * 8, out));
  assert.equal(out.x, 100 + 72, "the last living sample before a dead one is held");
  assert.ok(playerAt(round, 1, round.t0 + 50 * 8, out));
  assert.equal(out.alive, false);
  assert.deepEqual(round.players[1].death, { tick: round.t0 + 80, x: 180, y: 0, z: 0 });
  assert.equal(round.players[1].gone[9], 72);
  assert.equal(round.players[1].gone[20], 72, "walking while dead does not count");
  assert.ok(playerAt(round, 0, round.t0 + 10 * 200 * 8, out));
  assert.equal(out.i, 199, "past the track the last sample is held");
  assert.equal(playerAt(prepareRound(match, 0, Object.assign(data, { players: [null] })), 0, round.t0, out), false);
  const alive = aliveAt(match, round, round.t0 + 50 * 8);
  assert.deepEqual(alive, { alive: [2, 1], total: [2, 2] });
});

test("clock text rounds up as the game does", () => {
  for (const [seconds, text] of [[68, "1:08"], [67.2, "1:08"], [0.0000005, "0:00"], [60, "1:00"], [-3, "0:00"], [115, "1:55"]]) {
    assert.equal(clockText(seconds), text, String(seconds));
  }
});

test("the clocks: freeze, a pause stands still, the bomb clock, and standing still once decided", () => {
  const h = header();
  const head = h.rounds[0];
  head.paused = [[head.live + 10 * RATE, head.live + 30 * RATE]];
  const match = createMatch(h, 0);
  const plantTick = head.live + 60 * RATE;
  const round = prepareRound(match, 0, roundData(h, 0, { extra: { bomb: [{ tick: plantTick, kind: "planted", player: 1, x: 5, y: 6, z: 0 }] } }));
  assert.equal(clockAt(match, round, head.live - 2 * RATE).phase, "freeze");
  assert.equal(clockAt(match, round, head.live - 2 * RATE).seconds, 2);
  const beforePause = clockAt(match, round, head.live + 10 * RATE);
  const inPause = clockAt(match, round, head.live + 20 * RATE);
  assert.equal(inPause.paused, true);
  assert.equal(inPause.seconds, beforePause.seconds);
  assert.equal(clockAt(match, round, head.live + 40 * RATE).seconds, 115 - 20);
  const bomb = clockAt(match, round, plantTick + 10 * RATE);
  assert.equal(bomb.phase, "bomb");
  assert.equal(bomb.seconds, 30);
  assert.equal(bomb.share, 0.75);
  const over = clockAt(match, round, head.to);
  assert.equal(over.over, true);
  assert.equal(over.seconds, clockAt(match, round, head.decided).seconds);
  const state = {};
  assert.equal(bombAt(match, round, plantTick + RATE, state), "planted");
  assert.equal(state.seconds, 39);
  assert.deepEqual(scoreAt(match, round, head.decided - 1), [0, 0]);
  assert.deepEqual(scoreAt(match, round, head.decided), [1, 0]);
});

test("a defuse without a kit ends early when the defuser walks off", () => {
  const h = header();
  const match = createMatch(h, 0);
  const t0 = h.rounds[0].from;
  const data = roundData(h, 0, {
    extra: { bomb: [{ tick: t0 + 16, kind: "planted", player: 1, x: 0, y: 0, z: 0 }, { tick: t0 + 40, kind: "defuse_start", player: 0, x: 0, y: 0, z: 0 }] },
  });
  const round = prepareRound(match, 0, data);
  const [d] = round.bombStory.defuses;
  assert.equal(d.seconds, 10);
  assert.equal(d.done, false);
  // Walking 8 units a sample from sample 5, more than 24 units away at sample 9.
  assert.equal(d.end, t0 + 9 * 8);
  const state = {};
  bombAt(match, round, t0 + 48, state);
  assert.equal(state.defuse.player, 0);
  bombAt(match, round, t0 + 80, state);
  assert.equal(state.defuse, null);
});

test("grenades: flight along the path, effects lasting their default times, bursts", () => {
  const h = header();
  const match = createMatch(h, 0);
  const t0 = h.rounds[0].from;
  const grenades = [
    { index: 0, kind: "smoke", thrower: 0, thrown: t0, from: null, path: [[t0, 0, 0, 0], [t0 + 10, 100, 0, 0]], detonated: [t0 + 10, 100, 0, 0], end: null, burn: [] },
    { index: 1, kind: "fire", thrower: 0, thrown: t0, path: [], detonated: [t0, 0, 0, 0], end: null, burn: [] },
    { index: 2, kind: "decoy", thrower: 0, thrown: t0, path: [], detonated: [t0, 0, 0, 0], end: null, burn: [] },
    { index: 3, kind: "flash", thrower: 0, thrown: t0, path: [], detonated: [t0, 0, 0, 0], end: null, burn: [] },
    { index: 4, kind: "smoke", thrower: 0, thrown: t0, path: [[t0, 0, 0, 0]], detonated: null, end: null, burn: [] },
  ];
  const round = prepareRound(match, 0, roundData(h, 0, { extra: { grenades } }));
  assert.deepEqual(round.grenades.map((g) => g.until), [t0 + 10 + 22 * RATE, t0 + 7 * RATE, t0 + 15 * RATE, t0 + 0.6 * RATE, null]);
  const out = {};
  assert.equal(grenadeAt(match, round.grenades[0], t0 + 5, out), "flight");
  assert.equal(out.x, 50);
  assert.equal(grenadeAt(match, round.grenades[0], t0 + 10 + 11 * RATE, out), "smoke");
  assert.equal(out.seconds, 11);
  assert.equal(out.share, 0.5);
  assert.equal(grenadeAt(match, round.grenades[3], t0 + 0.3 * RATE, out), "burst");
  assert.equal(out.age, 0.5);
  assert.equal(grenadeAt(match, round.grenades[4], t0 + 1, out), "none", "never landed, flown past its path");
  assert.equal(grenadeAt(match, round.grenades[0], t0 - 1, out), "none");
});

test("kills and shots up to a tick, and a steered bot's name", () => {
  const h = header({ takeovers: [[1000, 2000, 1, 0]] });
  const match = createMatch(h, 0);
  const round = prepareRound(match, 0, roundData(h, 0, {
    extra: { kills: [{ tick: 1100, victim: 1 }, { tick: 1200, victim: 3 }], shots: [[1050, 0], [1100, 0], [1100, 2], [1150, 0]] },
  }));
  assert.equal(killsBy(round, 1099), 0);
  assert.equal(killsBy(round, 1100), 1);
  assert.equal(firstShotFrom(round, 1100), 1);
  assert.equal(firstShotFrom(round, 1100.5), 3);
  assert.equal(nameAt(match, 1, 1500), "b0 (a0)");
  assert.equal(nameAt(match, 1, 2000), "b0");
  assert.equal(round.players[1].death, null, "a victim whose track never dies has no death place");
});

test("lookups at a moment, one row per case: blindness, state rows, away spans, pauses and takeovers", () => {
  const h = header({ takeovers: [[1000, 2000, 1, 0], [2000, 2500, 1, 2]] });
  h.players[3].away = [[1100, 1300], [5000, 5100]];
  h.rounds[0].paused = [[2000, 2640], [3000, 3100]];
  const match = createMatch(h, 0);
  const data = roundData(h, 0, {
    extra: {
      // Player 0: a 2 s flash from 1064 and a 1 s one from 1128 that it outlasts; player 2 another.
      blinds: [{ victim: 0, tick: 1064, seconds: 2 }, { victim: 2, tick: 1064, seconds: 4 }, { victim: 0, tick: 1128, seconds: 1 }],
    },
  });
  const rows = [[1000, 800], [1200, 650], [1200, 600], [1500, 3000]];
  data.players[1].state = rows;
  data.players[2].state = [];
  const round = prepareRound(match, 0, data);
  const cases = [
    ["blind before the flash", () => blindAt(match, round, 0, 1063), 0],
    ["blind as the flash begins", () => blindAt(match, round, 0, 1064), 1],
    ["blind a quarter through", () => blindAt(match, round, 0, 1064 + 32), 0.75],
    ["the larger of two flashes", () => blindAt(match, round, 0, 1128 + 16), 0.75],
    ["the second flash wins once fresher", () => blindAt(match, round, 0, 1128 + 40), 1 - 40 / 64],
    ["blind no more at the end", () => blindAt(match, round, 0, 1128 + 64), 0],
    ["another player's flash", () => blindAt(match, round, 2, 1064 + 128), 0.5],
    ["a player never flashed", () => blindAt(match, round, 1, 1100), 0],
    ["state before the first row", () => stateAt(round.players[1], 900), rows[0]],
    ["state on a row's tick", () => stateAt(round.players[1], 1000), rows[0]],
    ["state between rows", () => stateAt(round.players[1], 1199), rows[0]],
    ["the last of two rows on one tick", () => stateAt(round.players[1], 1200), rows[2]],
    ["state after the last row", () => stateAt(round.players[1], 9000), rows[3]],
    ["state without rows", () => stateAt(round.players[2], 1200), null],
    ["away from the span's start", () => awayAt(match, 3, 1100), true],
    ["away inside the second span", () => awayAt(match, 3, 5099), true],
    ["back at the span's end", () => awayAt(match, 3, 1300), false],
    ["before any span", () => awayAt(match, 3, 1099), false],
    ["a player without spans", () => awayAt(match, 1, 1200), false],
    ["a pause from its start", () => pauseEnd(h.rounds[0], 2000), 2640],
    ["inside the second pause", () => pauseEnd(h.rounds[0], 3050), 3100],
    ["no pause at a pause's end", () => pauseEnd(h.rounds[0], 2640), null],
    ["a round without pauses", () => pauseEnd(h.rounds[1], 2000), null],
    ["steered from the takeover's start", () => steeredBy(match, 1, 1000), 0],
    ["a later takeover of the same bot", () => steeredBy(match, 1, 2000), 2],
    ["no one steers after the last", () => steeredBy(match, 1, 2500), null],
    ["a bot never taken over", () => steeredBy(match, 3, 1500), null],
  ];
  for (const [name, run, want] of cases) assert.deepEqual(run(), want, name);
});

test("deaths: the first death only, and at the kill's tick; a player dead from the start has none", () => {
  const h = header();
  const match = createMatch(h, 0);
  const data = roundData(h, 0, { dies: { 1: 0, 2: 4 } });
  // Player 2 comes back at sample 6 and dies again at sample 9.
  for (const i of [6, 7, 8]) data.players[2].f[i] = 1;
  data.kills = [{ tick: h.rounds[0].from + 30, victim: 2, attacker: 0 }];
  const round = prepareRound(match, 0, data);
  assert.equal(round.players[1].death, null);
  assert.deepEqual(round.players[2].death, { tick: h.rounds[0].from + 30, x: 200 + 4 * 8, y: 0, z: 0 });
  // The walked distance stops while dead and goes on once alive again.
  assert.deepEqual([...round.players[2].gone.slice(0, 8)], [0, 8, 16, 24, 24, 24, 24, 32]);
  assert.deepEqual(aliveAt(match, round, h.rounds[0].from + 5 * 8), { alive: [1, 1], total: [2, 2] });
});

test("the addressed moment read from the query", () => {
  const match = createMatch(header(), 0);
  const cases = [
    ["", { index: 0, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=2&t=12.5&follow=3", { index: 1, seconds: 12.5, follow: 3, team: false, zoom: 1 }],
    ["?round=99&t=30", { index: 0, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=3&t=abc", { index: 2, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=3&t=-5", { index: 2, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=1&follow=", { index: 0, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=1&follow=1.5", { index: 0, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=1&follow=4", { index: 0, seconds: 0, follow: null, team: false, zoom: 1 }],
    ["?round=1&team=1&zoom=0.5", { index: 0, seconds: 0, follow: null, team: true, zoom: 1 }],
    ["?round=1&team=true&zoom=2", { index: 0, seconds: 0, follow: null, team: false, zoom: 2 }],
  ];
  for (const [search, moment] of cases) assert.deepEqual(momentOf(search, match), moment, search);
});

test("the resting moment's address: round, t to one decimal, follow and team, never zoom", () => {
  const head = header().rounds[1];
  const base = "http://127.0.0.1/dashboard/matches/x?round=1&t=3.0&follow=2&zoom=3&other=kept";
  const written = new URL(momentHref(base, head, head.from + 12.54 * RATE, 3, false, RATE));
  assert.deepEqual([...written.searchParams], [["round", "2"], ["t", "12.5"], ["follow", "3"], ["other", "kept"]]);
  const nobody = new URL(momentHref(base, head, head.from, null, true, RATE));
  assert.deepEqual([...nobody.searchParams], [["round", "2"], ["t", "0.0"], ["other", "kept"], ["team", "1"]]);
});

test("a stroke is packed to at most 500 whole points", () => {
  const stroke = (count) => Array.from({ length: count }, (_, k) => [k + 0.4, -k - 0.6, 1.5]);
  const long = packStroke(stroke(1200));
  assert.equal(long.length, 401);
  assert.deepEqual(long.slice(0, 2), [[0, -1, 2], [3, -4, 2]]);
  assert.deepEqual(long.at(-1), [1199, -1200, 2]);
  const thousand = packStroke(stroke(1000));
  assert.equal(thousand.length, 500);
  assert.deepEqual(thousand[0], [2, -3, 2], "the first point is dropped");
  assert.equal(packStroke(stroke(1234)).length, 412, "every third point, the last among them");
  assert.equal(packStroke(stroke(3)).length, 3);
});

test("note errors by code, the general one otherwise", () => {
  const texts = { "note-error": "general", "note-error-text": "too long", "note-error-too_many": "many" };
  assert.equal(noteError(texts, "note.text"), "too long");
  assert.equal(noteError(texts, "note.too_many"), "many");
  for (const code of ["note.moment", "note.io", undefined, null, 5]) assert.equal(noteError(texts, code), "general");
});

test("moments: markers 3 s early but not before their round, notes, order, and stepping", () => {
  const h = header({
    markers: [
      { round: 2, tick: 11000 + 2 * RATE, kind: "team_flash", player: 0 },
      { round: 1, tick: 5000, kind: "untraded_death", player: 0 },
      { round: 9, tick: 5000, kind: "untraded_death", player: 0 },
    ],
  });
  const match = createMatch(h, 0);
  const texts = { note: "Note", "marker-untraded_death": "Died untraded" };
  const notes = [{ id: 3, round: 1, tick: 5000 - 3 * RATE, text: "" }, { id: 4, round: 7, tick: 1, text: "gone" }];
  const moments = momentsOf(match, notes, texts);
  assert.deepEqual(moments.map((m) => m.key), ["note 3", "marker 1 5000 untraded_death", "marker 2 11128 team_flash"],
    "of two opening at the same tick, the one that happened first");
  assert.equal(moments[1].at, 5000 - 3 * RATE);
  assert.equal(moments[0].title, "Note");
  assert.equal(moments[2].at, 11000, "not before the round's start");
  assert.equal(moments[2].label, "team_flash");
  assert.equal(stepFrom(moments, moments[0].key, 1, 0, moments[0].at, RATE), moments[1], "right after opening: the neighbour");
  assert.equal(stepFrom(moments, null, 1, 0, moments[0].at, RATE), moments[2], "by the playhead the note is within the slack");
  assert.equal(stepFrom(moments, moments[2].key, 1, 1, 11000, RATE), null);
  assert.equal(stepFrom(moments, null, -1, 0, 1000, RATE), null);
  assert.equal(stepFrom(moments, null, -1, 2, 0, RATE), moments[2]);
});

test("console lines, text holes and weapon names", () => {
  assert.equal(playLine("replays/a b.dem"), 'playdemo "replays/a b.dem"');
  assert.equal(playLine("replays/ab.dem"), "playdemo replays/ab.dem");
  assert.equal(tickLine(1234.6), "demo_gototick 1235");
  assert.equal(tickLine(-4), "demo_gototick 0");
  assert.equal(fill("R{n} · {time} {other}", { n: 3, time: "1:08" }), "R3 · 1:08 {other}");
  for (const [name, label] of [["m4a1", "M4A4"], ["m4a1_silencer", "M4A1-S"], ["bayonet", "Knife"], ["knife_karambit", "Knife"], ["new_gun", "NEW GUN"], ["", ""], [undefined, ""]]) {
    assert.equal(weaponLabel(name), label, String(name));
  }
});

test("the grid around a round and the team view's fade", () => {
  const scene = gridScene([-100, -100, 100, 100]);
  assert.deepEqual(scene.bounds, [-512, -512, 512, 512]);
  assert.deepEqual([scene.width, scene.height], [256, 256]);
  assert.deepEqual(gridScene([-1024, -1024, 1024, 1024]).bounds, [-1536, -1536, 1536, 1536]);
  const round = { rate: RATE, step: 8, t0: 0 };
  const track = { f: [17, 17, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1] };
  assert.equal(seenShare(round, track, 1, 8), 1);
  assert.equal(seenShare(round, track, 9, 16 + RATE), 0.5);
  assert.equal(seenShare(round, track, 19, 19 * 8), 0, "past the fade's samples");
});

test("overlay marks: grenades, kills, deaths in that order; the nearest later mark; the replay 3 s before", () => {
  const points = {
    map: "de_x", matches: ["a".repeat(32), "b".repeat(32)], skipped: 0, left_out: 0,
    deaths: [[10, 10, 0, "t", 1, 5, 2.5]], kills: [[10, 10, 0, "ct", 0, 1, null]], grenades: [["smoke", 0, 0, 0, "t", 0, 2, 12.3]],
  };
  const marks = marksOf(points);
  assert.deepEqual(marks.map((m) => m.layer), ["smoke", "kills", "deaths"]);
  marks.forEach((m) => { m.shown = true; m.px = m.x; m.py = m.y; });
  assert.equal(nearest(marks, 12, 12), marks[2], "the one drawn later wins");
  assert.equal(nearest(marks, 30, 30), null);
  const base = "http://127.0.0.1:9/dashboard/matches/overlays?map=de_x";
  assert.equal(markHref(base, "/dashboard/matches/", points.matches, marks[2]), `http://127.0.0.1:9/dashboard/matches/${"b".repeat(32)}?round=5&t=0.0`);
  assert.equal(markHref(base, "/dashboard/matches/", points.matches, marks[0]), `http://127.0.0.1:9/dashboard/matches/${"a".repeat(32)}?round=2&t=9.3`);
  assert.equal(markHref(base, "/dashboard/matches/", points.matches, marks[1]), `http://127.0.0.1:9/dashboard/matches/${"a".repeat(32)}?round=1`);
});

test("the round store keeps the round asked for and the next, and fetches a failed one again", async () => {
  const h = header();
  const asked = [];
  let failNext = true;
  const server = createServer((request, response) => {
    asked.push(request.url);
    const number = Number(/(\d+)\.json$/.exec(request.url)[1]);
    if (number === 3 && failNext) {
      failNext = false;
      response.writeHead(500);
      return response.end();
    }
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(JSON.stringify(roundData(h, number - 1, { n: 4 })));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  try {
    const match = createMatch(h, 0);
    const store = roundStore(match, `http://127.0.0.1:${server.address().port}/rounds/`);
    const first = await store.get(0);
    assert.equal(first.head.number, 1);
    await eventually(() => store.ready(1), "the next round fetched along");
    await assert.rejects(store.get(2), (error) => error.status === 500);
    assert.equal(store.ready(0), null, "rounds other than the asked and the next are dropped");
    assert.equal((await store.get(2)).head.number, 3);
    assert.deepEqual(asked, ["/rounds/1.json", "/rounds/2.json", "/rounds/3.json", "/rounds/3.json"]);
  } finally {
    server.close();
  }
});

test("a waiting page is stale on a changed revision, an idle library, or a signed-out answer", async () => {
  const { stale } = await import("../../../js/replay/wait.js");
  const cases = [
    [200, { busy: true, revision: 7 }, false],
    [200, { busy: true, revision: 8 }, true],
    [200, { busy: false, revision: 7 }, true],
    [401, null, true],
    [500, null, false],
  ];
  for (const [status, body, expected] of cases) assert.equal(stale(status, body, "7"), expected, `${status} ${JSON.stringify(body)}`);
});
