// The replay viewer's radar as it is drawn, in a real browser
// (TOVRIN_BROWSER: chromium or webkit): the viewer's own radar, marks and
// effects modules draw a small match at chosen moments, and the test reads
// the canvas where each thing must be: a blinded player's mark, a dead
// player's cross, the planted bomb, the carrier's bomb box and the followed
// player's label.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { available, launch } from "./drivers.mjs";
import { endAll, pageOf } from "./page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";

// Colours far apart, so a pixel tells what was drawn there.
const COLOURS = {
  t: "#e03c28", ct: "#2864e0", fg: "#f0f0f0", bg: "#141414", danger: "#ff00ff", accent: "#00ff00",
  edge: "#333333", outline: "#444444", subtle: "#555555", mono: "monospace",
};

const PAGE = `<!doctype html><html><body style="margin:0;background:#000">
<div id="view" style="position:relative;width:600px;height:600px">
<canvas id="map" style="position:absolute;width:600px;height:600px"></canvas>
<canvas id="marks" style="position:absolute;width:600px;height:600px"></canvas></div>
<script type="module">
import { createMatch, prepareRound, playerAt } from "/js/replay/data.js";
import { createRadar, gridScene, roundBounds } from "/js/replay/radar.js";
import { createMarks } from "/js/replay/marks.js";
const colours = ${JSON.stringify(COLOURS)};
const RATE = 64, STEP = 8, T0 = 1000, N = 1000;
// Roster 0 (the left team, CT this round): players 0 and 2; roster 1 (T): 1 and 3.
const spots = [[-400, 0], [400, 0], [0, 400], [0, -400]];
const header = {
  tick_rate: RATE, step: STEP, me: 0, bomb_seconds: 40, weapons: ["ak47"], markers: [],
  players: spots.map((_, p) => ({ name: "p" + p, roster: p % 2 })),
  rounds: [{ number: 1, from: T0, live: T0 + 64, decided: 9000, to: 9500, time_limit: 115, sides: ["ct", "t"], score: [1, 0] }],
};
const data = {
  t0: T0, n: N,
  players: spots.map(([x, y], p) => {
    const alive = (i) => !(p === 1 && i >= 300);
    const range = [...Array(N).keys()];
    return {
      x: range.map(() => x), y: range.map(() => y), z: range.map(() => 0), yaw: range.map(() => 0),
      hp: range.map((i) => (alive(i) ? 100 : 0)), w: range.map(() => 0), f: range.map((i) => (alive(i) ? 1 : 0)),
      // Player 3 carries the bomb until it plants it at 4000.
      state: p === 3 ? [[T0, 800, 100, 1, 0, 1, 0, 0, 0, 0, 0, 0], [4000, 800, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0]]
                     : [[T0, 800, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0]],
    };
  }),
  kills: [{ tick: T0 + 300 * STEP, attacker: 0, victim: 1, weapon: "ak47" }],
  blinds: [{ victim: 2, tick: 2000, seconds: 2 }],
  bomb: [{ kind: "planted", tick: 4000, x: 200, y: -200, z: 0, player: 3 }],
  grenades: [], shots: [],
};
const match = createMatch(header, 0);
const round = prepareRound(match, 0, data);
const view = document.getElementById("view");
const canvas = document.getElementById("marks");
const radar = createRadar(view, document.getElementById("map"), canvas, colours);
radar.resize();
radar.setScene(gridScene(roundBounds(round)));
const marks = createMarks(radar, colours, match);
const hex = (rgb) => "#" + rgb.map((v) => v.toString(16).padStart(2, "0")).join("");
// The colour drawn at a point of the map, offset by (dx, dy) pixels; "" where nothing is.
function at(context, x, y, dx = 0, dy = 0) {
  const p = radar.project(x, y, 0, {});
  const r = radar.size.ratio;
  const d = context.getImageData(Math.round((p.x + dx) * r), Math.round((p.y + dy) * r), 1, 1).data;
  return d[3] < 200 ? "" : hex([d[0], d[1], d[2]]);
}
window.drawAt = (tick, follow) => {
  marks.draw({ round, tick, follow, show: { names: false, view: false, trails: false, shots: false, team: false }, strokes: [], stroke: null, shownNote: null });
  const c = radar.context;
  const out = { players: [], bomb: {} };
  spots.forEach(([x, y], p) => {
    const label = [];
    for (let dy = -43; dy <= -30; dy++) label.push(at(c, x, y, 0, dy));
    out.players.push({ body: at(c, x, y, 6, 0), below: at(c, x, y, 0, 6), centre: at(c, x, y), bombBox: at(c, x, y, 11, -11),
      tick: at(c, x, y, 0, -20),
      label: label.some((v) => v !== "") });
  });
  out.bomb = { ring: at(c, 200, -200, 4, 0), hole: at(c, 200, -200) };
  return out;
};
// The grid's labels and frame as a grid scene around the bounds is drawn in
// a view of width x height: each label's box, and the frame's.
window.gridLabels = ({ bounds, width, height }) => {
  view.style.width = width + "px";
  view.style.height = height + "px";
  const grid = createRadar(view, document.getElementById("map"), canvas, colours);
  grid.resize();
  grid.setScene(gridScene(bounds));
  const c = document.getElementById("map").getContext("2d");
  const labels = [];
  const frames = [];
  const fillText = c.fillText;
  const strokeRect = c.strokeRect;
  c.fillText = function (text, x, y) {
    const m = this.measureText(text);
    const left = this.textAlign === "right" ? x - m.width : x;
    labels.push({ text, left, right: left + m.width, top: y - m.actualBoundingBoxAscent, bottom: y + m.actualBoundingBoxDescent });
    return fillText.apply(this, arguments);
  };
  c.strokeRect = function (x, y, w, h) {
    frames.push({ left: x, top: y, right: x + w, bottom: y + h });
    return strokeRect.apply(this, arguments);
  };
  try {
    grid.changed();
  } finally {
    c.fillText = fillText;
    c.strokeRect = strokeRect;
    view.style.width = view.style.height = "600px";
    radar.resize();
  }
  return { labels, frame: frames[0] };
};
window.ready = true;
</script></body></html>`;

describe(`the replay radar as drawn in ${browserName}`, { skip: !available(browserName) && `${browserName} is not installed` }, () => {
  let browser;
  let server;
  let base;
  before(async () => {
    server = createServer((request, response) => {
      const url = new URL(request.url, "http://x");
      if (url.pathname === "/") {
        response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
        return response.end(PAGE);
      }
      const file = /^\/js\/replay\/[a-z]+\.js$/.test(url.pathname) ? path.join(source, url.pathname) : null;
      try {
        const bytes = readFileSync(file);
        response.writeHead(200, { "Content-Type": "text/javascript" });
        response.end(bytes);
      } catch {
        response.writeHead(404);
        response.end();
      }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    base = `http://127.0.0.1:${server.address().port}`;
    browser = pageOf(await launch(browserName), base);
    await browser.go("/");
    await browser.until(() => window.ready === true || null, undefined, "the page's modules loaded");
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), server && (() => new Promise((resolve) => server.close(resolve))));
  });

  // Which of the colours a drawn pixel is nearest to ("" for nothing drawn).
function nearest(hex) {
  if (!hex) return "";
  const rgb = (h) => [1, 3, 5].map((k) => parseInt(h.slice(k, k + 2), 16));
  const [r, g, b] = rgb(hex);
  let best = "";
  let distance = Infinity;
  for (const [name, value] of Object.entries(COLOURS)) {
    if (!value.startsWith("#")) continue;
    const [R, G, B] = rgb(value);
    const d = Math.hypot(r - R, g - G, b - B);
    if (d < distance) { best = name; distance = d; }
  }
  return best;
}

  const draw = (tick, follow = null) => browser.run(({ tick, follow }) => window.drawAt(tick, follow), { tick, follow });

  test("a blinded player's mark is drawn white until the flash wears off", { timeout: 60000 }, async () => {
    const before = await draw(1990);
    const blinded = await draw(2064);
    const after = await draw(2000 + 2 * 64 + 8);
    assert.equal(before.players[2].body, COLOURS.ct, "the side's colour before the flash");
    assert.equal(nearest(blinded.players[2].body), "fg", `white while blinded: ${blinded.players[2].body}`);
    assert.equal(nearest(blinded.players[2].tick), "fg", "with the blindness's ticks round it");
    assert.equal(before.players[2].tick, "", "no ticks before");
    assert.equal(blinded.players[0].body, COLOURS.ct, "another player is not blinded");
    assert.equal(after.players[2].body, COLOURS.ct, "the side's colour again after 2 s");
    assert.equal(after.players[2].tick, "");
  });

  test("a dead player leaves a cross where it fell and no mark", { timeout: 60000 }, async () => {
    const alive = await draw(1000 + 299 * 8);
    const dead = await draw(1000 + 310 * 8);
    assert.equal(alive.players[1].body, COLOURS.t);
    assert.equal(dead.players[1].body, "", "no mark once dead");
    assert.equal(nearest(dead.players[1].centre), "t", "the cross in its side's colour");
    assert.equal(dead.players[1].below, "", "the cross is thin, the mark was filled");
    assert.equal(alive.players[1].below, COLOURS.t);
  });

  test("the carrier shows the bomb until it is planted, then the bomb lies where it was planted", { timeout: 60000 }, async () => {
    const carried = await draw(3990);
    const planted = await draw(4100);
    assert.equal(carried.players[3].bombBox, COLOURS.danger, "the bomb box by the carrier");
    assert.equal(carried.bomb.ring, "", "nothing at the plant spot yet");
    assert.equal(planted.players[3].bombBox, "", "the carrier has no bomb box once it is planted");
    assert.equal(planted.bomb.ring, COLOURS.danger, "the planted bomb");
    assert.notEqual(planted.bomb.hole, COLOURS.danger, "with its hole in the middle");
  });

  test("the grid's corner labels lie inside its frame and apart from each other, in the replay's and the overlays' views", { timeout: 60000 }, async () => {
    // The round's box, the overlays' box without marks, and boxes whose
    // padded grid ends just past a 1024 line at the top and right, in the
    // views the pages give the radar at the window's sizes.
    const boxes = [[-400, -400, 400, 400], [-1024, -1024, 1024, 1024], [-900, -900, 800, 800], [-2100, -1900, 850, 830], [-300, -3000, 3900, 700]];
    const views = [[600, 600], [420, 300], [300, 220], [240, 170], [168, 220]];
    const failures = [];
    let drawn = 0;
    for (const bounds of boxes) {
      for (const [width, height] of views) {
        const { labels, frame } = await browser.run(({ bounds, width, height }) => window.gridLabels({ bounds, width, height }), { bounds, width, height });
        const where = `${JSON.stringify(bounds)} in ${width}x${height}`;
        drawn += labels.length;
        for (const l of labels) {
          if (l.left < frame.left || l.right > frame.right || l.top < frame.top || l.bottom > frame.bottom)
            failures.push(`${where}: "${l.text}" at ${[l.left, l.top, l.right, l.bottom].map(Math.round)} crosses the frame ${[frame.left, frame.top, frame.right, frame.bottom].map(Math.round)}`);
        }
        labels.forEach((a, i) => labels.slice(i + 1).forEach((b) => {
          if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
            failures.push(`${where}: "${a.text}" and "${b.text}" lie over each other at ${[a.left, a.top].map(Math.round)} and ${[b.left, b.top].map(Math.round)}`);
        }));
      }
    }
    assert.deepEqual(failures, []);
    assert.ok(drawn > boxes.length * views.length, `labels drawn: ${drawn}`);
  });

  test("the followed player's label is drawn above its mark, others have none", { timeout: 60000 }, async () => {
    const following = await draw(3000, 0);
    const none = await draw(3000, null);
    assert.deepEqual(following.players.map((p) => p.label), [true, false, false, false]);
    assert.deepEqual(none.players.map((p) => p.label), [false, false, false, false]);
    assert.equal(following.players[0].body, COLOURS.ct, "the followed player's mark is drawn too");
  });
});
