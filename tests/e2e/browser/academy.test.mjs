// The help, academy, course and lesson pages as the page server answers them
// against the fake web service (tests/e2e/academy_server.cpp), in a real
// browser (TOVRIN_BROWSER: chromium or webkit), with screenshots; then the
// lesson player playing a short H.264 clip made here with ffmpeg: whole
// seconds saved, one completing save past 90 %, a refused completion not
// sent again in that minute, and a stored position played from.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

import { available, launch } from "./drivers.mjs";
import { looks } from "./looks.mjs";
import { endAll, eventually, pageOf } from "./page.mjs";
import { endProgram, watchErrors } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const serverPath = process.env.TOVRIN_ACADEMY_SERVER;
const ffmpeg = process.env.TOVRIN_FFMPEG || "/usr/bin/ffmpeg";
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;

const skip = (!available(browserName) && `${browserName} is not installed`) ||
  (!serverPath && "no academy server") || (!existsSync(ffmpeg) && "no ffmpeg for the clip");

// The academy server, and its command lines answered one at a time.
function startServer(clip) {
  const child = spawn(serverPath, [clip], { stdio: ["pipe", "pipe", "pipe"] });
  const errors = watchErrors(child);
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  lines.on("line", (line) => { const next = waiting.shift(); if (next) next(line); });
  const nextLine = () => new Promise((resolve) => waiting.push(resolve));
  return {
    ready: nextLine().then((line) => JSON.parse(line)),
    async ask(command) {
      const answer = nextLine();
      child.stdin.write(command + "\n");
      return answer;
    },
    async saves() { return JSON.parse(await this.ask("saves")); },
    stop() { return endProgram(child, "the academy server", errors); },
  };
}

describe(`the academy pages in ${browserName}`, { skip }, () => {
  let browser;
  let server;
  let site;
  let folder;

  before(async () => {
    folder = mkdtempSync(path.join(os.tmpdir(), "academy-"));
    const clip = path.join(folder, "clip.mp4");
    const made = spawnSync(ffmpeg, ["-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
      "-i", "testsrc=size=320x180:rate=25:duration=10", "-c:v", "libx264", "-profile:v", "baseline",
      "-pix_fmt", "yuv420p", "-movflags", "+faststart", clip]);
    assert.equal(made.status, 0, String(made.stderr));
    server = startServer(clip);
    site = await server.ready;
    // It plays the clip (see drivers.mjs).
    browser = pageOf(await launch(browserName, { composited: true }), site.base);
    await browser.go(site.boot);  // the launch cookie
  });
  after(async () => {
    try {
      await endAll(browser && (() => browser.close()), server && (() => server.stop()));
    } finally {
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });

  async function show(address) {
    await browser.go(address);
    return browser.run(() => {
      const sheet = [...document.styleSheets].find((s) => s.href && s.href.endsWith("/assets/app.css"));
      const main = document.querySelector(".page, .lesson-layout");
      return {
        title: document.title,
        rules: sheet ? sheet.cssRules.length : 0,
        display: main ? getComputedStyle(main).display : "",
        font: getComputedStyle(document.body).fontFamily,
        quality: document.querySelector("select[data-quality]") ? !document.querySelector("select[data-quality]").hidden : null,
      };
    });
  }

  test("the guide, the catalogue, a course and a lesson render styled, with their scripts and no errors", { timeout: 120000 }, async () => {
    const pages = [
      ["guide", "/dashboard/guide", "Installing · How to use qorva · Velmora"],
      ["catalogue", "/dashboard/academy", "Academy · Velmora"],
      ["course", "/dashboard/academy/aim", "Aim training · Academy · Velmora"],
      ["lesson", "/dashboard/academy/aim/clip", "Placing the crosshair · Aim training · Velmora"],
    ];
    for (const [name, address, title] of pages) {
      const seen = await show(address);
      assert.equal(seen.title, title, name);
      assert.ok(seen.rules > 50, `${name}: the style sheet applies (${seen.rules} rules)`);
      assert.match(seen.font, /Inter/, name);
      assert.deepEqual(browser.errors(), [], name);
      if (name === "lesson") assert.equal(seen.quality, true, "the player script shows the quality choice");
      if (artefacts) await browser.screenshot(path.join(artefacts, `academy-${name}-${browserName}.png`));
    }
  });

  test("the guide, the catalogue, a course and a lesson at the window's first size and at its minimum, measured and kept as screenshots", { timeout: 120000 }, async () => {
    const failures = [];
    for (const [width, height] of [[1280, 800], [1024, 680]]) {
      await browser.resize(width, height);
      for (const [name, address] of [["guide", "/dashboard/guide"], ["catalogue", "/dashboard/academy"],
        ["course", "/dashboard/academy/aim"], ["lesson", "/dashboard/academy/aim/clip"]]) {
        await show(address);
        failures.push(...(await browser.run(looks)).map((failure) => `${name} at ${width}x${height}: ${failure}`));
        if (artefacts) await browser.screenshot(path.join(artefacts, `academy-${name}-${width}x${height}-${browserName}.png`));
      }
    }
    await browser.resize(1440, 900);
    assert.deepEqual(failures, []);
  });

  test("a course card follows its one link wherever it is pressed, and its Continue button stays its own", { timeout: 60000 }, async () => {
    const failures = [];
    for (const [width, height] of [[1280, 800], [1024, 680]]) {
      await browser.resize(width, height);
      await show("/dashboard/academy");
      failures.push(...(await browser.run(async () => {
        const found = [];
        const scroll = document.querySelector(".page-scroll");
        scroll.style.scrollBehavior = "auto";
        for (const [i, card] of [...document.querySelectorAll(".course-card")].entries()) {
          const title = card.querySelector(".card-title a");
          const toCourse = [...card.querySelectorAll("a")].filter((a) => a.href === title.href);
          if (toCourse.length !== 1) found.push(`card ${i}: ${toCourse.length} links to its course`);
          card.scrollIntoView({ block: "center" });
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
          const box = (element) => element.getBoundingClientRect();
          // The cover, the level line, the meta line, a point left of the title's end.
          const points = [card.querySelector(".course-card__cover"), card.querySelector(".course-card__body > :first-child"),
            card.querySelector(".course-card__body > .mt-auto")].filter(Boolean).map((element) => {
            const b = box(element);
            return [b.left + b.width * 0.8, b.top + b.height / 2];
          });
          for (const [x, y] of points) {
            const hit = document.elementFromPoint(x, y);
            const link = hit && hit.closest("a");
            if (link !== title) found.push(`card ${i}: a press at ${Math.round(x)},${Math.round(y)} reaches ${hit ? hit.tagName + "." + hit.className : "nothing"}, not its course's link`);
          }
          const resume = card.querySelector(".app-btn");
          if (resume) {
            const b = box(resume);
            const hit = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
            if (!resume.contains(hit)) found.push(`card ${i}: its Continue button is under ${hit ? hit.tagName + "." + hit.className : "nothing"}`);
          }
        }
        return found;
      })).map((failure) => `at ${width}x${height}: ${failure}`));
    }
    await browser.resize(1440, 900);
    assert.deepEqual(failures, []);
  });

  // Plays the lesson page's video from where it stands until `done` holds in
  // the page or the time runs out; what the player and its button show. Its
  // waits are bounded in the page: a video that never loads or never starts
  // fails naming that wait and the video's state.
  async function play(until, seek) {
    let seen;
    try {
      seen = await browser.run(async (arg) => {
        const video = document.querySelector("video[data-player]");
        const button = document.querySelector("[data-complete]");
        const end = Date.now() + arg.ms;
        const within = (what, promise) => Promise.race([promise.then(() => null),
          new Promise((r) => setTimeout(() => r(what), Math.max(0, end - Date.now())))]);
        let stuck = null;
        if (video.readyState < 1) {
          stuck = await within("the video's metadata", new Promise((r) => video.addEventListener("loadedmetadata", r, { once: true })));
        }
        let failed = null;
        if (!stuck) {
          if (arg.seek !== null) video.currentTime = arg.seek;
          video.muted = true;
          try { stuck = await within("play() to start", video.play()); } catch (error) { failed = String(error); }
        }
        const checks = {
          ended: () => video.ended,
          done: () => button.disabled,
          "ended and done": () => video.ended && button.disabled,
        };
        const check = checks[arg.until];
        while (!stuck && !failed && Date.now() < end && !check()) await new Promise((r) => setTimeout(r, 100));
        return { stuck, failed, error: video.error ? video.error.code : null, time: video.currentTime, ended: video.ended,
          done: button.disabled, label: button.textContent,
          video: { readyState: video.readyState, networkState: video.networkState, paused: video.paused, src: video.currentSrc },
          h264: video.canPlayType('video/mp4; codecs="avc1.42E01E"') };
      }, { until, seek: seek === undefined ? null : seek, ms: 30000 });
    } catch (error) {
      throw new Error(`playing the lesson until "${until}": ${error.message}`);
    }
    assert.equal(seen.stuck, null, `playing the lesson until "${until}": still waiting for ${seen.stuck} after 30 s; the video ${JSON.stringify(seen.video)}`);
    return seen;
  }

  const clipPath = "/v1/content/lessons/00000000-0000-4000-8000-0000000000c1/progress";
  const bodies = (saves) => saves.filter((s) => s.path === clipPath).map((s) => JSON.parse(s.body));
  // The completing saves the service has had, once there is one: a save the
  // page has made (or sent as the end's beacon, which marks it done at once)
  // may land a little later on a loaded machine.
  async function completions() {
    return eventually(async () => {
      const found = bodies(await server.saves()).filter((s) => s.completed === true);
      return found.length ? found : null;
    }, "a completing save");
  }

  test("the lesson player saves whole seconds, completes once past 90 %, sends a refused completion once, and resumes", { timeout: 180000 }, async (t) => {
    await browser.go("/dashboard/academy/aim/clip");
    const h264 = await browser.run(() => document.querySelector("video[data-player]").canPlayType('video/mp4; codecs="avc1.42E01E"'));
    if (browserName !== "webkit" && !h264) {
      t.skip(`${browserName} plays no H.264`);
      return;
    }
    await server.ask("answer 200");
    await server.ask("clear");
    const first = await play("ended and done");
    assert.equal(first.failed, null);
    assert.equal(first.error, null, "the clip plays");
    assert.ok(first.ended, `played to the end (at ${first.time} s)`);
    assert.equal(first.done, true);
    assert.equal(first.label, "Completed ✓");
    // The end's save goes as a beacon, which may land a little later.
    const saves = await eventually(async () => {
      const saves = bodies(await server.saves());
      return saves.length >= 2 ? saves : null;
    }, "two saves of the played lesson");
    for (const save of saves) assert.ok(Number.isInteger(save.position_seconds), JSON.stringify(save));
    const completing = saves.filter((s) => s.completed === true);
    assert.equal(completing.length, 1, JSON.stringify(saves));
    assert.ok(completing[0].position_seconds >= 9, JSON.stringify(completing));
    if (artefacts) await browser.screenshot(path.join(artefacts, `academy-lesson-played-${browserName}.png`));

    // The service refuses: the lesson stays open, and the completion is not
    // sent again within the minute; the next visit sends it.
    await server.ask("answer 502");
    await browser.go("/dashboard/academy/aim/clip");
    await server.ask("clear");
    const refused = await play("ended");
    assert.ok(refused.ended);
    assert.equal(refused.done, false);
    const refusedOnes = await completions();
    assert.equal(refusedOnes.length, 1, JSON.stringify(refusedOnes));
    await server.ask("answer 200");
    await browser.go("/dashboard/academy/aim/clip");
    await server.ask("clear");
    const again = await play("done", 9.2);
    assert.equal(again.done, true);
    const accepted = await completions();
    assert.equal(accepted.length, 1, JSON.stringify(accepted));

    // A stored position of 3 s: playing starts there.
    await browser.go("/dashboard/academy/aim/resume");
    const resumed = await browser.run(async () => {
      const video = document.querySelector("video[data-player]");
      const end = Date.now() + 30000;
      while (Date.now() < end && !(video.readyState >= 1 && video.currentTime > 0)) await new Promise((r) => setTimeout(r, 50));
      const before = video.currentTime;
      video.muted = true;
      const started = performance.now();
      await video.play();
      // Played on until it moved: how far may go with the machine's speed,
      // so it is bounded by the time that passed.
      for (const end = Date.now() + 30000; video.currentTime <= before && Date.now() < end;) await new Promise((r) => setTimeout(r, 50));
      const during = video.currentTime;
      const passed = (performance.now() - started) / 1000;
      video.pause();
      return { before, during, passed };
    });
    assert.ok(Math.abs(resumed.before - 3) < 0.05, JSON.stringify(resumed));
    assert.ok(resumed.during > 3 && resumed.during < 3 + resumed.passed + 0.5, JSON.stringify(resumed));
  });
});
