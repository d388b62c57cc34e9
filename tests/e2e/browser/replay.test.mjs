// The replay viewer and the overlays view in a real browser (TOVRIN_BROWSER:
// chromium or webkit) on the page server's match pages, over a library
// holding the sample match: rounds 1 to 8 at 64 ticks a second, round 1 from
// tick 1000, the player's death at tick 1160 of round 1; and the development
// service's sample match (TOVRIN_DEV_MATCH), three rounds of ten players.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual } from "node:util";

import { available, launch } from "./drivers.mjs";
import { looks } from "./looks.mjs";
import { endAll, pageOf } from "./page.mjs";
import { missingProgram as missing, programs, startPageServer } from "./page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR || path.join(source, "build/sanitize/e2e-artefacts");
const devMatch = process.env.TOVRIN_DEV_MATCH || path.join(source, "build/sanitize/tests/fakes/dev-service/match.dem.bz2");
const RATE = 64;
// The sample match's rounds: 40 s each, 10 s apart, round 1 from tick 1000.
const roundFrom = (number) => 1000 + (number - 1) * 64 * 50;

// In-page helpers; until's bound is far past what a loaded machine takes,
// and the check's values then say what was seen.
const helpers = `
  window.sleep = function (ms) { return new Promise(function (r) { setTimeout(r, ms); }); };
  window.frames = function () { return new Promise(function (r) { requestAnimationFrame(function () { requestAnimationFrame(r); }); }); };
  window.until = async function (check, ms) {
    var end = Date.now() + (ms || 30000);
    while (Date.now() < end) { if (check()) return true; await sleep(25); }
    return check();
  };
  window.seenErrors = window.seenErrors || [];
  if (!window.errorsWatched) {
    window.errorsWatched = true;
    var original = console.error;
    console.error = function () { seenErrors.push([].slice.call(arguments).join(" ")); return original.apply(console, arguments); };
    window.addEventListener("error", function (e) { seenErrors.push(String(e.message)); });
    window.addEventListener("unhandledrejection", function (e) { seenErrors.push(String(e.reason)); });
  }
  window.key = function (key, options) {
    var event = new KeyboardEvent("keydown", Object.assign({ key: key, bubbles: true, cancelable: true }, options || {}));
    document.dispatchEvent(event);
    return event.defaultPrevented;
  };
  // Where a colour is drawn on a canvas: the pixels near it and their middle.
  window.colourAt = function (canvas, rgb) {
    // Not sized yet (getImageData refuses an empty canvas).
    if (!canvas.width || !canvas.height) return { count: 0, x: 0, y: 0 };
    var c = canvas.getContext("2d");
    var data = c.getImageData(0, 0, canvas.width, canvas.height).data;
    var count = 0, sx = 0, sy = 0;
    for (var i = 0; i < data.length; i += 4) {
      if (data[i + 3] > 200 && Math.abs(data[i] - rgb[0]) < 12 && Math.abs(data[i + 1] - rgb[1]) < 12 && Math.abs(data[i + 2] - rgb[2]) < 12) {
        count++; sx += (i / 4) % canvas.width; sy += Math.floor(i / 4 / canvas.width);
      }
    }
    var ratio = canvas.width / canvas.getBoundingClientRect().width;
    return { count: count, x: count ? sx / count / ratio : 0, y: count ? sy / count / ratio : 0 };
  };
`;

let browser;
let server;
let folder;
let MATCH_ID;
let DEV_ID;

async function open(address) {
  await browser.go(address);
  await browser.run(new Function(helpers));
}

const skip = (!available(browserName) && `${browserName} is not installed`) || (missing && `${missing} is not built`);
describe(`the replay viewer in ${browserName}`, { skip }, () => {
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "replay-viewer-"));
    const state = path.join(folder, "state");
    const data = path.join(folder, "data");
    [MATCH_ID, DEV_ID] = execFileSync(programs.library, [state, data, ...(existsSync(devMatch) ? [devMatch] : [])], { encoding: "utf8" })
      .trim().split("\n");
    server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data });
    browser = pageOf(await launch(browserName), server.base);
    await browser.go(server.boot);
    mkdirSync(artefacts, { recursive: true });
  });
  after(async () => {
    try {
      await endAll(browser && (() => browser.close()), server && (() => server.close()));
    } finally {
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });

  test("opens at the addressed moment, follows the player, and writes the moment back when the playhead rests", { timeout: 90000 }, async () => {
    await open(`/dashboard/matches/${MATCH_ID}?round=2&t=12.5&follow=3`);
    const seen = await browser.run(async () => {
      await until(() => document.querySelector("[data-replay-loading]").hidden);
      const root = document.querySelector("[data-replay]");
      const lanes = root.querySelector("[data-replay-lanes]");
      await until(() => lanes.getAttribute("aria-valuenow") !== "0");
      const rows = [...root.querySelectorAll(".rp-pl")];
      const out = {
        now: lanes.getAttribute("aria-valuenow"),
        current: root.querySelector('[data-replay-round][aria-current="true"]')?.dataset.replayRound,
        select: root.querySelector("[data-replay-follow]").value,
        followed: rows.filter((r) => r.classList.contains("rp-followed")).map((r) => r.querySelector(".rp-pl-name").textContent),
        rows: rows.length,
        error: root.querySelector("[data-replay-error]").hidden,
        history: history.length,
        roster: root.querySelector(".rp-sb-left .rp-sb-name b")?.textContent,
      };
      // One second forward: the address follows only once the playhead rests.
      key("ArrowRight");
      out.right = location.search;
      await until(() => location.search !== out.right);
      out.rested = location.search;
      out.historyAfter = history.length;
      return out;
    });
    assert.equal(Number(seen.now), Math.round(roundFrom(2) + 12.5 * RATE));
    assert.equal(seen.current, "2");
    assert.equal(seen.select, "3");
    assert.deepEqual(seen.followed, ["dag"]);
    assert.equal(seen.rows, 10);
    assert.equal(seen.error, true);
    assert.equal(seen.roster, `<b>&"`);
    assert.equal(seen.right, "?round=2&t=12.5&follow=3");
    assert.equal(seen.rested, "?round=2&t=13.5&follow=3");
    assert.equal(seen.historyAfter, seen.history, "the address is replaced, not pushed");
  });

  test("the radar draws both sides' colours; the page stays free of errors; a screenshot is kept", { timeout: 90000 }, async () => {
    await open(`/dashboard/matches/${MATCH_ID}?round=1&t=20.0`);
    const seen = await browser.run(async () => {
      await until(() => document.querySelector("[data-replay-loading]").hidden);
      const canvas = document.querySelector("[data-replay-canvas]");
      const style = getComputedStyle(document.documentElement);
      const rgb = (name) => { const v = style.getPropertyValue(name).trim(); return [1, 3, 5].map((k) => parseInt(v.slice(k, k + 2), 16)); };
      // Both sides once a frame has drawn them.
      await until(() => colourAt(canvas, rgb("--color-side-t")).count > 50 && colourAt(canvas, rgb("--color-side-ct")).count > 50);
      return {
        t: colourAt(canvas, rgb("--color-side-t")).count, ct: colourAt(canvas, rgb("--color-side-ct")).count,
        kills: document.querySelectorAll("[data-replay-kills] li").length, errors: seenErrors,
        noRadar: document.querySelector("[data-replay-noradar]").hidden,
      };
    });
    assert.ok(seen.t > 50, `T pixels: ${seen.t}`);
    assert.ok(seen.ct > 50, `CT pixels: ${seen.ct}`);
    assert.equal(seen.noRadar, false, "without a radar the grid is drawn and the page says so");
    assert.equal(seen.kills, 1);
    await browser.screenshot(path.join(artefacts, `replay-${browserName}.png`));
    assert.deepEqual(seen.errors, []);
    if (browser.errors) assert.deepEqual(browser.errors(), []);
  });

  test("the match list, replay and overlays pages at the window's first size and at its minimum, measured and kept as screenshots", { timeout: 120000 }, async () => {
    const failures = [];
    for (const [width, height] of [[1280, 800], [1024, 680]]) {
      await browser.resize(width, height);
      for (const [name, address] of [["matches", "/dashboard/matches"], ["replay", `/dashboard/matches/${MATCH_ID}?round=1&t=20.0`],
        ["overlays", "/dashboard/matches/overlays"]]) {
        await open(address);
        await browser.run(async () => {
          const loading = document.querySelector("[data-replay-loading]");
          if (loading) await until(() => loading.hidden);
          await document.fonts.ready;
          await frames();
        });
        failures.push(...(await browser.run(looks)).map((failure) => `${name} at ${width}x${height}: ${failure}`));
        await browser.screenshot(path.join(artefacts, `${name}-${width}x${height}-${browserName}.png`));
      }
    }
    await browser.resize(1440, 900);
    assert.deepEqual(failures, []);
  });

  test("on the development service's match the radar and the timeline keep their boxes from a round's start through its kills to its end, and no team panel scrolls", { timeout: 180000 }, async (t) => {
    if (!DEV_ID) return t.skip(`${devMatch} is not built`);
    const failures = [];
    for (const [width, height] of [[1280, 800], [1024, 680]]) {
      await browser.resize(width, height);
      await open(`/dashboard/matches/${DEV_ID}?round=1&t=0.0`);
      const where = `${width}x${height}`;
      const start = await browser.run(async () => {
        await until(() => document.querySelector("[data-replay-loading]").hidden, 60000);
        const lanes = document.querySelector("[data-replay-lanes]");
        await until(() => lanes.getAttribute("aria-valuenow") !== "0");
        await document.fonts.ready;
        const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const box = (selector) => {
          const r = document.querySelector(selector).getBoundingClientRect();
          return { top: r.top, left: r.left, width: r.width, height: r.height };
        };
        window.boxes = () => ({
          tick: Number(lanes.getAttribute("aria-valuenow")), kills: document.querySelectorAll("[data-replay-kills] li").length,
          view: box("[data-replay-view]"), track: box("[data-replay-track]"),
          panels: [...document.querySelectorAll(".rp-tp")].map((p) => p.scrollHeight - p.clientHeight),
          players: [...document.querySelectorAll(".rp-tp")].map((p) => p.querySelectorAll(".rp-pl").length),
        });
        // A key, which moves the playhead at once (or not at all at the
        // round's end), then the frames that draw its moment.
        window.stepBy = async (key) => {
          document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
          await frame();
          await frame();
          return boxes();
        };
        await frame();
        return boxes();
      });
      await browser.screenshot(path.join(artefacts, `replay-dev-start-${where}-${browserName}.png`));
      // Every kill of the round, then one second at a time to its end.
      const seen = await browser.run(async () => {
        const out = [];
        for (let last = -1, i = 0; i < 200; i++) {
          const now = await stepBy(".");
          if (now.tick === last) break;
          last = now.tick;
          out.push(now);
        }
        for (let last = -1, i = 0; i < 400; i++) {
          const now = await stepBy("ArrowRight");
          if (now.tick === last) break;
          last = now.tick;
          out.push(now);
        }
        // The review tab in the same box.
        document.querySelector('[data-replay-tab="review"]').click();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const review = document.querySelector(".rp-rv").getBoundingClientRect();
        const side = document.querySelector(".rp-kf").getBoundingClientRect();
        out.push({ ...boxes(), review: review.height > 0 && review.bottom <= side.bottom + 0.5 });
        document.querySelector('[data-replay-tab="kills"]').click();
        return out;
      });
      await browser.screenshot(path.join(artefacts, `replay-dev-end-${where}-${browserName}.png`));
      assert.ok(seen.length > 10 && Math.max(...seen.map((s) => s.kills)) === 4, `${where}: the round filled the kill feed`);
      assert.deepEqual(start.players, [5, 5]);
      const off = (a, b) => Math.max(...["top", "left", "width", "height"].map((k) => Math.abs(a[k] - b[k])));
      for (const moment of [start, ...seen]) {
        for (const part of ["view", "track"]) {
          if (off(moment[part], start[part]) > 2)
            failures.push(`${where} at tick ${moment.tick} (${moment.kills} kills): the ${part} moved from ${JSON.stringify(start[part])} to ${JSON.stringify(moment[part])}`);
        }
        if (moment.panels.some((overflow) => overflow > 0)) failures.push(`${where} at tick ${moment.tick}: a team panel scrolls ${moment.panels}`);
        if (moment.review === false) failures.push(`${where}: the review list runs out of its box`);
      }
    }
    await browser.resize(1440, 900);
    assert.equal(failures.length, 0, `${failures.length} moments moved, among them:\n${failures.slice(0, 12).join("\n")}`);
  });

  test("the match list's result marker stands on the line of its result word in every language at both window sizes", { timeout: 180000 }, async () => {
    const languages = readdirSync(path.join(source, "locales"), { withFileTypes: true })
      .filter((entry) => entry.isDirectory() && /^[a-z]{2}$/.test(entry.name)).map((entry) => entry.name);
    assert.ok(languages.length >= 11, languages.join(" "));
    const failures = [];
    let words = 0;
    await open("/dashboard/matches");
    const was = await browser.run(() => document.documentElement.lang);
    for (const language of languages) {
      await browser.language(language, "/dashboard/matches");
      for (const [width, height] of [[1280, 800], [1024, 680]]) {
        await browser.resize(width, height);
        await open("/dashboard/matches");
        const seen = await browser.run(async () => {
          await document.fonts.ready;
          return [...document.querySelectorAll(".match-row .match-res:not(.match-res-teams)")].map((cell) => {
            const word = [...cell.childNodes].find((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
            const range = document.createRange();
            range.selectNodeContents(word);
            const lines = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
            const text = word.textContent.trim();
            range.setStart(word, word.textContent.indexOf(text[0]));
            range.setEnd(word, word.textContent.indexOf(text[0]) + 1);
            const first = range.getBoundingClientRect();
            const marker = cell.querySelector("i").getBoundingClientRect();
            const middle = (marker.top + marker.bottom) / 2;
            return {
              text, lang: document.documentElement.lang, beside: middle > first.top && middle < first.bottom && marker.right <= first.left,
              whole: text.includes(" ") || lines.size === 1,
            };
          });
        });
        for (const cell of seen) {
          words++;
          if (cell.lang !== language) failures.push(`${language}: the page is in ${cell.lang}`);
          else if (!cell.beside || !cell.whole) failures.push(`${language} at ${width}x${height}: "${cell.text}" ${JSON.stringify(cell)}`);
        }
        if (language === "de" && width === 1024) await browser.screenshot(path.join(artefacts, `matches-de-${width}x${height}-${browserName}.png`));
      }
    }
    await browser.run(async (code) => {
      await fetch("/locale", { method: "POST", body: new URLSearchParams({ locale: code, next: "/dashboard" }), redirect: "manual", credentials: "same-origin" });
    }, was);
    await browser.resize(1440, 900);
    assert.ok(words >= languages.length * 2 * 3, `${words} result words looked at`);
    assert.deepEqual(failures, []);
  });

  test("a note written in the dialog is saved beside the match and opens", { timeout: 90000 }, async () => {
    await open(`/dashboard/matches/${MATCH_ID}?round=3&t=30.0`);
    const seen = await browser.run(async () => {
      await until(() => document.querySelector("[data-replay-loading]").hidden);
      const dialog = document.querySelector("[data-replay-note]");
      key("n");
      await until(() => dialog.open);
      const texts = JSON.parse(document.querySelector("[data-replay]").dataset.texts);
      const out = {
        open: dialog.open, title: document.querySelector("[data-replay-note-title]").textContent,
        titleWanted: texts["note-at"].replace("{n}", "3").replace("{time}", ""), emptyWanted: texts["note-error-empty"],
      };
      const form = document.querySelector("[data-replay-note-form]");
      // Refused at once, without a request.
      form.requestSubmit();
      out.empty = document.querySelector("[data-replay-note-error]").textContent;
      document.querySelector("[data-replay-note-text]").value = "Smoke <mid> first";
      form.requestSubmit();
      await until(() => !dialog.open);
      await until(() => !document.querySelector("[data-replay-shown]").hidden);
      out.shown = document.querySelector("[data-replay-shown-text]").textContent;
      out.count = document.querySelector("[data-replay-review-count]").textContent;
      return out;
    });
    assert.equal(seen.open, true);
    assert.ok(seen.title.startsWith(seen.titleWanted) && seen.title.length > seen.titleWanted.length, seen.title);
    assert.equal(seen.empty, seen.emptyWanted);
    assert.equal(seen.shown, "Smoke <mid> first");
    assert.equal(seen.count, "1", "the new note in the review list");
    const notes = JSON.parse(readFileSync(path.join(folder, "data/matches", MATCH_ID, "notes.json"), "utf8")).notes;
    assert.deepEqual(notes.map((n) => [n.round, n.tick, n.text, n.strokes]), [[3, Math.round(roundFrom(3) + 30 * RATE), "Smoke <mid> first", []]]);
  });

  test("the practise refusal's own message shows under the radar", { timeout: 60000 }, async () => {
    await open(`/dashboard/matches/${MATCH_ID}?round=1`);
    const said = await browser.run(async () => {
      await until(() => document.querySelector("[data-replay-loading]").hidden);
      const root = document.querySelector("[data-replay]");
      root.querySelector('[data-replay-act="practise"]').click();
      const say = root.querySelector("[data-replay-say]");
      await until(() => say.dataset.kind === "refused");
      // The launcher's own answer to the same request.
      const answer = await fetch(root.dataset.practiseUrl, { method: "POST", headers: { "content-type": "application/json" }, body: JSON.stringify({ round: 1, player: 0 }) });
      return { text: say.textContent, hidden: say.hidden, answer: await answer.json() };
    });
    assert.equal(said.answer.started, false);
    assert.equal(said.answer.code, "practise.editor_missing");
    assert.equal(said.text, said.answer.message);
    assert.equal(said.hidden, false);
  });

  test("a match row's × shows its tooltip under it, and none over the confirmation it opens, in Polish and German", { timeout: 120000 }, async () => {
    const failures = [];
    await browser.resize(1024, 680);
    await open("/dashboard/matches");
    const was = await browser.run(() => document.documentElement.lang);
    for (const language of ["pl", "de"]) {
      await browser.language(language, "/dashboard/matches");
      await open("/dashboard/matches");
      const seen = await browser.run(async () => {
        const tip = () => document.querySelector(".page-tip:not([hidden])");
        const shown = [];
        new MutationObserver(() => {
          const text = tip() ? tip().textContent : null;
          if (text !== shown.at(-1)) shown.push(text);
        }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ["hidden"] });
        const hover = (element) => {
          const box = element.getBoundingClientRect();
          for (const dx of [0, 1]) {
            element.dispatchEvent(new PointerEvent("pointermove", { bubbles: true, pointerType: "mouse", clientX: box.left + box.width / 2 + dx, clientY: box.top + box.height / 2 }));
          }
        };
        const forget = document.querySelector("summary.match-forget");
        if (!forget) return { missing: "no ×" };
        const scroll = document.querySelector(".page-scroll");
        scroll.style.scrollBehavior = "auto";
        forget.scrollIntoView({ block: "center" });
        await frames();
        const out = { title: forget.getAttribute("title"), tip: forget.getAttribute("data-tip") };
        hover(forget);
        await until(() => tip());
        if (!tip()) return out;
        const t = tip().getBoundingClientRect();
        const f = forget.getBoundingClientRect();
        out.beside = (t.top >= f.bottom || t.bottom <= f.top) && t.left >= 0 && t.right <= innerWidth;
        forget.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, pointerType: "mouse" }));
        const toggled = new Promise((r) => forget.parentElement.addEventListener("toggle", r, { once: true }));
        forget.click();
        await toggled;
        out.open = forget.parentElement.open;
        // The pointer on the × again, then on another control with a tip:
        // the next tip shown is that control's.
        hover(forget);
        const other = [...document.querySelectorAll("[data-tip]")].find((element) => !element.closest("details.dialog") &&
          element.getBoundingClientRect().width > 0 && element.getAttribute("data-tip") !== out.tip);
        hover(other);
        await until(() => tip());
        out.shown = shown.filter((text) => text !== null);
        out.other = other.getAttribute("data-tip");
        const panel = forget.parentElement.querySelector(":scope > div").getBoundingClientRect();
        const over = tip() && tip().getBoundingClientRect();
        out.covered = !!over && over.left < panel.right && panel.left < over.right && over.top < panel.bottom && panel.top < over.bottom;
        forget.parentElement.open = false;
        return out;
      });
      const wanted = { title: null, tip: seen.tip, beside: true, open: true, shown: [seen.tip, seen.other], other: seen.other, covered: false };
      if (!seen.tip || !isDeepStrictEqual(seen, wanted)) failures.push(`${language}: ${JSON.stringify(seen)}`);
      await browser.screenshot(path.join(artefacts, `matches-forget-tip-${language}-1024x680-${browserName}.png`));
    }
    await browser.language(was, "/dashboard/matches");
    await browser.resize(1440, 900);
    assert.deepEqual(failures, []);
  });

  test("on the overlays page a press on the 2.5 s mark opens its replay at t=0.0", { timeout: 90000 }, async () => {
    await open("/dashboard/matches/overlays");
    const spot = await browser.run(async () => {
      await until(() => document.querySelector("[data-overlay-loading]").hidden);
      const canvas = document.querySelector("[data-overlay-canvas]");
      const v = getComputedStyle(document.documentElement).getPropertyValue("--color-danger").trim();
      const danger = [1, 3, 5].map((k) => parseInt(v.slice(k, k + 2), 16));
      await until(() => colourAt(canvas, danger).count > 5);
      const found = colourAt(canvas, danger);
      const box = canvas.getBoundingClientRect();
      return { count: found.count, x: box.left + found.x, y: box.top + found.y, errors: seenErrors };
    });
    assert.ok(spot.count > 5, `death mark pixels: ${spot.count}`);
    assert.deepEqual(spot.errors, []);
    await browser.screenshot(path.join(artefacts, `overlays-${browserName}.png`));
    const address = await browser.act((at) => {
      const canvas = document.querySelector("[data-overlay-canvas]");
      const options = { bubbles: true, button: 0, buttons: 1, pointerId: 7, isPrimary: true, clientX: at.x + 1, clientY: at.y };
      canvas.dispatchEvent(new PointerEvent("pointerdown", options));
      canvas.dispatchEvent(new PointerEvent("pointerup", Object.assign({}, options, { buttons: 0 })));
    }, spot, "the replay the mark opens");
    assert.equal(address, `/dashboard/matches/${MATCH_ID}?round=1&t=0.0`);
    // The playhead is placed a moment after the loading note goes: "0"
    // until then, as the loading notice goes before the first frame is
    // drawn, and the playhead is on the lanes only from that frame on.
    const opened = await browser.until(() => {
      const loading = document.querySelector("[data-replay-loading]");
      const now = loading && loading.hidden ? document.querySelector("[data-replay-lanes]").getAttribute("aria-valuenow") : "0";
      return now === "0" ? null : now;
    }, undefined, "the replay's playhead");
    assert.equal(Number(opened), roundFrom(1));
    assert.ok(existsSync(artefacts));
  });
});
