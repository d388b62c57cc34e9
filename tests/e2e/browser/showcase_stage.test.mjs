// The showcase stage script's rules in a real browser (TOVRIN_BROWSER:
// chromium or webkit), on stage pages of a loopback site that stands in for
// the page server: its states route answers as each case says, and its
// pictures are the JPEG stills and frames the fake render helper draws. A
// case may run the page's timers faster (its clock runs as fast with them)
// and reads back the waits the script asked for.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

import { available, launch } from "./drivers.mjs";
import { endAll, eventually, pageOf, pause } from "./page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const helperPath = process.env.TOVRIN_FAKE_RENDER_HELPER || path.join(source, "build/sanitize/tests/fakes/fake_render_helper");
const skip = (!available(browserName) && `${browserName} is not installed`) ||
  (!(() => { try { readFileSync(helperPath); return true; } catch { return false; } })() && `${helperPath} is not built`);

// The fake helper draws one job's stills and 12 frames into the folder.
async function drawPictures(folder) {
  const child = spawn(helperPath, ["--render-helper"], {
    env: { ...process.env, FAKE_HELPER_MODE: "render" }, stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = createInterface({ input: child.stdout });
  const done = new Promise((resolve, reject) => {
    lines.on("line", (line) => { if (line.includes('"done"')) resolve(); });
    child.on("exit", () => reject(new Error("the fake helper ended before its job was done")));
  });
  child.stdin.write(JSON.stringify({ job: 1, out: folder }) + "\n");
  await done;
  child.stdin.end();
}

const TEXTS = { play: "Play", pause: "Pause", gameplay: "Gameplay", start: "Start" };

function clipState(arena, { frames = 300, marks = [], status = "ready" } = {}) {
  return {
    arena, status, key: "k-" + arena, poster: "start", stills: [{ id: "start", kind: "start", done: true }],
    gameplay: { first: 0, frames, done: frames, fps: 30, seconds: frames / 30, marks, difficulty: 1, kills: 0 },
  };
}

function stillState(arena) {
  return { arena, status: "ready", key: "k-" + arena, poster: "start", stills: [{ id: "start", kind: "start", done: true }] };
}

function stageHtml(page) {
  const data = { kind: page.kind, asks: page.states.map((s) => ({ arena: s.arena, part: "all" })), states: page.states,
    view: page.view ?? null, chapters: page.chapters ?? [], texts: TEXTS };
  const attr = (value) => JSON.stringify(value).replace(/&/g, "&amp;").replace(/'/g, "&#39;");
  const picks = (page.chapters || []).map((c, i) =>
    `<li><a href="${c.href}" data-showcase-pick="${i}">${c.arena}</a></li>`).join("");
  const rows = (page.chapters || []).map((c) => `<li data-arena="${c.arena}">${c.arena}</li>`).join("");
  return `<figure data-showcase='${attr(data)}' data-showcase-kind="${page.kind}">
<div data-showcase-frame><div data-showcase-view tabindex="-1" style="position:relative;width:480px;height:270px">
<img src="/showcase/arena/${page.states[0].arena}/k-${page.states[0].arena}/start.jpg" alt="" data-showcase-picture style="width:480px;height:270px">
<canvas width="960" height="540" hidden data-showcase-canvas style="position:absolute;left:0;top:0;width:480px;height:270px"></canvas>
<span data-showcase-tag>-</span>
<button type="button" hidden data-showcase-play>Play</button>
<div hidden data-showcase-bar><button type="button" data-showcase-toggle><svg viewBox="0 0 24 24"><path d="" data-showcase-toggle-icon/></svg></button>
<span data-showcase-time>0:00 / 0:00</span><div data-showcase-track style="position:relative;width:300px"><input type="range" min="0" max="1000" value="0" step="1" data-showcase-seek><i data-showcase-fill></i></div>
<button type="button" data-showcase-fullscreen>Full</button></div>
</div></div><ol>${picks}</ol><figcaption data-showcase-caption><span>-</span></figcaption></figure><ul>${rows}</ul>`;
}

function posterHtml(asks) {
  return asks.map((ask, i) => `<a data-showcase-slot="row" data-showcase-poster='${JSON.stringify(ask)}' data-showcase-status="preparing" data-showcase-ready="false" id="p${i}">tile</a>`).join("\n");
}

// Before the stage script: the page's timers `fast` times as fast (with its
// clock), the waits the stage script asked for kept in __waits, animation
// frames held until the page's load event, and on request the
// reduced-motion preference. A playing clip asks for a frame each frame,
// and on a loaded machine those asks overlap and keep the load event (that
// a case's open waits for) from coming.
const SHIM = `<script>
(function () {
  var query = new URLSearchParams(location.search);
  var fast = Number(query.get("fast") || "1");
  window.__waits = [];
  var realFrame = window.requestAnimationFrame.bind(window);
  var realCancel = window.cancelAnimationFrame.bind(window);
  var held = new Map();
  var nextHeld = -1;
  window.requestAnimationFrame = function (fn) {
    if (document.readyState === "complete") return realFrame(fn);
    held.set(nextHeld, fn);
    return nextHeld--;
  };
  window.cancelAnimationFrame = function (id) {
    if (id < 0) held.delete(id); else realCancel(id);
  };
  window.addEventListener("load", function () {
    var waiting = Array.from(held.values());
    held.clear();
    waiting.forEach(function (fn) { realFrame(fn); });
  });
  var realTimeout = window.setTimeout.bind(window);
  var realNow = Date.now;
  var start = realNow();
  if (fast > 1) Date.now = function () { return start + (realNow() - start) * fast; };
  window.setTimeout = function (fn, ms) {
    // Only the stage script's own waits (a driver may set timers of its own).
    if (String(new Error().stack).indexOf("/assets/js/showcase.js") >= 0) window.__waits.push(ms || 0);
    return realTimeout(fn, (ms || 0) / fast);
  };
  if (query.has("reduced")) {
    var original = window.matchMedia.bind(window);
    window.matchMedia = function (q) {
      if (q.indexOf("prefers-reduced-motion") < 0) return original(q);
      return { matches: true, media: q, addEventListener: function () {}, removeEventListener: function () {},
        addListener: function () {}, removeListener: function () {} };
    };
  }
})();
</script>`;

describe(`the showcase stage script in ${browserName}`, { skip }, () => {
  let browser;
  let server;
  let base;
  let folder;
  const pages = new Map();
  let log = [];
  // The states route's answer to the n-th ask of a page: [status, body].
  let answer = () => [404, {}];

  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "showcase-stage-"));
    await drawPictures(folder);
    server = createServer((request, response) => {
      const url = new URL(request.url, "http://x");
      const chunks = [];
      request.on("data", (c) => chunks.push(c));
      request.on("end", () => {
        const body = Buffer.concat(chunks).toString();
        // Which page asked: a request of a page left behind is not the case's.
        const from = request.headers.referer ? new URL(request.headers.referer).pathname : "";
        log.push({ method: request.method, path: url.pathname, body, from });
        const send = (status, type, bytes) => { response.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store" }); response.end(bytes); };
        try {
          if (url.pathname === "/assets/js/showcase.js") return send(200, "text/javascript", readFileSync(path.join(source, "js/showcase.js")));
          if (url.pathname.startsWith("/stage/")) {
            const page = pages.get(url.pathname.slice(7));
            if (!page) return send(404, "text/plain", "");
            return send(200, "text/html; charset=utf-8", `<!doctype html><html><head>${SHIM}</head><body>` +
              (page.states ? stageHtml(page) : "") + (page.posters ? posterHtml(page.posters) : "") +
              `<script src="/assets/js/showcase.js"></script></body></html>`);
          }
          if (url.pathname === "/showcase/states" && request.method === "POST") {
            const asks = asksMade().length;
            const [status, value] = answer(asks, JSON.parse(body));
            return send(status, "application/json", JSON.stringify(value));
          }
          const picture = /^\/showcase\/arena\/[^/]+\/[^/]+\/(?:gameplay\/(\d+)|([a-z]+))\.jpg$/.exec(url.pathname);
          if (picture) {
            if (picture[1] !== undefined) {
              if (missingFrames) return send(404, "text/plain", "");
              const n = String(Number(picture[1]) % 12).padStart(6, "0");
              return send(200, "image/jpeg", readFileSync(path.join(folder, "gameplay", n + ".jpg")));
            }
            return send(200, "image/jpeg", readFileSync(path.join(folder, picture[2] + ".jpg")));
          }
          send(404, "text/plain", "");
        } catch (error) {
          send(500, "text/plain", String(error));
        }
      });
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    base = `http://127.0.0.1:${server.address().port}`;
    browser = pageOf(await launch(browserName), base);
  });
  after(async () => {
    try {
      await endAll(browser && (() => browser.close()), server && (() => new Promise((resolve) => server.close(resolve))));
    } finally {
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });

  let missingFrames = false;
  let current = "";
  const asksMade = () => log.filter((e) => e.path === "/showcase/states" && e.from === current);

  async function open(name, page, query = "") {
    pages.set(name, page);
    log = [];
    current = `/stage/${name}`;
    await browser.go(`/stage/${name}${query}`);
  }

  // The player's bar as it stands.
  const bar = () => {
    const stage = document.querySelector("[data-showcase]");
    const seek = stage.querySelector("[data-showcase-seek]");
    return {
      seek: Number(seek.value), time: stage.querySelector("[data-showcase-time]").textContent,
      big: !stage.querySelector("[data-showcase-play]").hidden, canvas: !stage.querySelector("[data-showcase-canvas]").hidden,
      barShown: !stage.querySelector("[data-showcase-bar]").hidden,
      marks: [...stage.querySelectorAll(".showcase__mark")].map((m) => parseFloat(m.style.left)),
      stored: sessionStorage.getItem("showcase-paused:" + location.pathname),
    };
  };

  test("failed asks back off 2, 4, 8 and 16 s; a good answer asks again after 1 s, with a paused state after 5 s", { timeout: 60000 }, async () => {
    const busy = [{ arena: "A", status: "preparing", stills: [] }];
    answer = (n) => (n <= 4 ? [500, {}] : [200, { items: busy }]);
    await open("backoff", { kind: "arena", states: busy }, "?fast=40");
    await eventually(() => asksMade().length >= 6 || null, "six asks for the states");
    // The first ask after 1 s, then the wait after each answer.
    assert.deepEqual((await browser.run(() => window.__waits.slice())).slice(0, 6), [1000, 2000, 4000, 8000, 16000, 1000]);

    const paused = [{ arena: "A", status: "paused", stills: [] }];
    answer = () => [200, { items: paused }];
    await open("paused", { kind: "arena", states: paused }, "?fast=40");
    await eventually(() => asksMade().length >= 3 || null, "three asks for the paused states");
    assert.deepEqual((await browser.run(() => window.__waits.slice())).slice(0, 3), [5000, 5000, 5000]);
  });

  test("a stage whose states are all ready asks nothing", { timeout: 30000 }, async () => {
    answer = () => [200, { items: [] }];
    await open("ready", { kind: "arena", states: [clipState("A")] }, "?fast=10");
    await pause(800);  // in which it would have asked, its clock running 10 times as fast
    assert.equal(asksMade().length, 0);
  });

  test("posters are asked for in groups of 60, each distinct ask once", { timeout: 30000 }, async () => {
    const asks = [];
    for (let i = 0; i < 125; i++) asks.push({ arena: `a${i}`, part: "poster" });
    asks.push(asks[3], asks[3], asks[70]);  // the same asks again
    answer = (n, body) => [200, { items: body.items.map((a) => ({ arena: a.arena, status: "preparing", stills: [] })) }];
    await open("posters", { posters: asks });
    await eventually(() => asksMade().length >= 3 || null, "three asks for the posters");
    const bodies = asksMade().slice(0, 3).map((e) => JSON.parse(e.body).items);
    assert.deepEqual(bodies.map((b) => b.length), [60, 60, 5]);
    assert.equal(new Set(bodies.flat().map((a) => a.arena)).size, 125);
  });

  test("a clip plays with its marks; Space pauses and Play plays; arrows move 5 s from the seek bar, nothing from a button", { timeout: 60000 }, async () => {
    answer = () => [200, { items: [] }];
    await open("keys", { kind: "arena", states: [clipState("A", { marks: [3, 4.5] })] });
    const seen = await browser.run(async (barText) => {
      const bar = new Function("return (" + barText + ")()");
      const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
      const stage = document.querySelector("[data-showcase]");
      const key = (target, k) => {
        const e = new KeyboardEvent("keydown", { key: k, bubbles: true, cancelable: true });
        target.dispatchEvent(e);
        return e.defaultPrevented;
      };
      // Bounded far past what a loaded machine takes; the checks then say what was seen.
      const until = async (done) => { for (const end = performance.now() + 30000; !done() && performance.now() < end;) await sleep(50); };
      await until(() => bar().seek > 0);
      const playing = bar();
      stage.querySelector("[data-showcase-view]").focus();
      const spaced = key(stage.querySelector("[data-showcase-view]"), " ");
      const paused = bar();
      await sleep(400);
      const still = bar();
      // The clip loops, so where it paused depends on the machine: the
      // steps are measured from the start.
      const seek = stage.querySelector("[data-showcase-seek]");
      seek.focus();
      key(seek, "ArrowLeft");
      key(seek, "ArrowLeft");
      key(seek, "ArrowLeft");
      const back = bar();
      const movedBySeek = key(seek, "ArrowRight");
      const afterSeek = bar();
      const button = stage.querySelector("[data-showcase-toggle]");
      button.focus();
      const movedByButton = key(button, "ArrowRight");
      const spacedOnButton = key(button, " ");
      const afterButton = bar();
      return { playing, spaced, paused, still, movedBySeek, afterSeek, movedByButton, spacedOnButton, afterButton, back };
    }, bar.toString());
    assert.equal(seen.playing.canvas, true);
    assert.equal(seen.playing.barShown, true);
    assert.ok(seen.playing.seek > 0, `it plays by itself: ${seen.playing.seek}`);
    assert.deepEqual(seen.playing.marks, [30, 45], "marks at 3 s and 4.5 s of 10 s");
    assert.equal(seen.spaced, true);
    assert.equal(seen.paused.big, true, "the big play button shows while paused");
    assert.equal(seen.still.seek, seen.paused.seek, "paused");
    assert.equal(seen.back.seek, 0, "held at the start");
    assert.equal(seen.back.time, "0:00 / 0:10");
    assert.equal(seen.movedBySeek, true);
    assert.equal(seen.afterSeek.seek, 500, "5 s of 10 s, not a step of the input");
    assert.equal(seen.afterSeek.time, "0:05 / 0:10");
    assert.equal(seen.movedByButton, false);
    assert.equal(seen.spacedOnButton, false);
    assert.equal(seen.afterButton.seek, seen.afterSeek.seek);
  });

  test("a pause is kept across views of the same page until Play", { timeout: 60000 }, async () => {
    answer = () => [200, { items: [] }];
    const page = { kind: "arena", states: [clipState("A")] };
    await open("pause", page);
    await browser.run(async () => {
      const seek = document.querySelector("[data-showcase-seek]");
      for (const end = performance.now() + 30000; Number(seek.value) === 0 && performance.now() < end;) await new Promise((r) => setTimeout(r, 50));
      document.querySelector("[data-showcase-toggle]").click();
    });
    assert.equal((await browser.run(new Function("return (" + bar.toString() + ")()"))).stored, "1");
    await open("pause", page, "?view=other");
    const seen = await browser.run(async (barText) => {
      const bar = new Function("return (" + barText + ")()");
      const a = bar();
      await new Promise((r) => setTimeout(r, 600));
      const b = bar();
      document.querySelector("[data-showcase-play]").click();
      for (const end = performance.now() + 30000; bar().seek === b.seek && performance.now() < end;) await new Promise((r) => setTimeout(r, 50));
      return { a, b, c: bar() };
    }, bar.toString());
    assert.equal(seen.a.big, true, "the other view opens paused");
    assert.equal(seen.b.seek, seen.a.seek, "and stays paused");
    assert.equal(seen.c.stored, null, "Play clears the kept pause");
    assert.ok(seen.c.seek > seen.b.seek, "and plays");
  });

  test("with reduced motion the stage waits for Play", { timeout: 60000 }, async () => {
    answer = () => [200, { items: [] }];
    await open("reduced", { kind: "arena", states: [clipState("A")] }, "?reduced=1");
    const seen = await browser.run(async (barText) => {
      const bar = new Function("return (" + barText + ")()");
      await new Promise((r) => setTimeout(r, 700));
      const a = bar();
      document.querySelector("[data-showcase-play]").click();
      for (const end = performance.now() + 30000; bar().seek === 0 && performance.now() < end;) await new Promise((r) => setTimeout(r, 50));
      return { a, b: bar() };
    }, bar.toString());
    assert.equal(seen.a.seek, 0, "not played by itself");
    assert.equal(seen.a.big, true);
    assert.ok(seen.b.seek > 0, "played once Play is pressed");
    assert.equal(seen.b.big, false);
  });

  test("a set plays its chapters: start stills of 2 s around the one finished clip, marks at the chapters", { timeout: 60000 }, async () => {
    answer = () => [200, { items: [] }];
    const chapters = ["A", "B", "C"].map((arena) => ({ arena, href: `/stage/set?view=${arena}`, caption: [`Arena ${arena}`, "ready"] }));
    await open("set", { kind: "set", chapters, states: [stillState("A"), clipState("B", { frames: 60 }), stillState("C")] });
    const seen = await browser.run(async (barText) => {
      const bar = new Function("return (" + barText + ")()");
      const stage = document.querySelector("[data-showcase]");
      document.querySelector("[data-showcase-toggle]").click();
      const at = async (value) => {
        const seek = stage.querySelector("[data-showcase-seek]");
        seek.value = String(value);
        // Drawn at once at the new place.
        seek.dispatchEvent(new Event("input", { bubbles: true }));
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return {
          current: [...stage.querySelectorAll("[data-showcase-pick]")].map((p) => p.getAttribute("aria-current")),
          tag: stage.querySelector("[data-showcase-tag]").textContent,
          caption: stage.querySelector("[data-showcase-caption]").textContent,
          row: [...document.querySelectorAll("li[data-arena]")].filter((li) => li.classList.contains("row-playing")).map((li) => li.dataset.arena),
        };
      };
      return { bar: bar(), first: await at(100), second: await at(500), third: await at(900) };
    }, bar.toString());
    assert.equal(seen.bar.time.endsWith("/ 0:06"), true, seen.bar.time);
    assert.deepEqual(seen.bar.marks.map((m) => Math.round(m * 100) / 100), [33.33, 66.67]);
    assert.deepEqual(seen.first, { current: ["true", "false", "false"], tag: "Start", caption: "Arena Aready", row: ["A"] });
    assert.deepEqual(seen.second, { current: ["false", "true", "false"], tag: "Gameplay", caption: "Arena Bready", row: ["B"] });
    assert.deepEqual(seen.third, { current: ["false", "false", "true"], tag: "Start", caption: "Arena Cready", row: ["C"] });
  });

  test("a frame that keeps answering 404 while three answers show the same rests the player on its poster", { timeout: 60000 }, async () => {
    missingFrames = true;
    const states = [clipState("A")];
    answer = () => [200, { items: states }];
    try {
      await open("missing", { kind: "arena", states }, "?fast=5");
      const rested = await browser.until(() => document.querySelector("[data-showcase-canvas]").hidden ? { bar: document.querySelector("[data-showcase-bar]").hidden } : null,
        undefined, "the player resting on its poster");
      assert.equal(rested.bar, true, "its bar hidden, the poster under it shows");
      const asks = log.map((e, i) => [e, i]).filter(([e]) => e.path === "/showcase/states" && e.from === current);
      assert.ok(asks.length >= 3, `asks for the missing frame: ${asks.length}`);
      const frames = log.map((e, i) => [e, i]).filter(([e]) => e.path.includes("/gameplay/"));
      const checked = frames.filter(([, i]) => i > asks[2][1]);
      assert.ok(checked.length >= 1, "the frame asked for again after the third answer");
    } finally {
      missingFrames = false;
    }
  });
});
