// A training set's page with its showcase (tests/e2e/showcase_server.cpp)
// in a real browser (TOVRIN_BROWSER: chromium or webkit): while the fake
// render helper draws the arena, the stage asks for its states and the page
// is drawn again once they are ready; then the row's poster shows and the
// stage plays the clip's frames on its canvas. A page whose states turn all
// "off" reloads itself. Screenshots are kept.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";

import { available, launch } from "./drivers.mjs";
import { endAll, eventually, pageOf } from "./page.mjs";
import { endProgram, watchErrors } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const serverPath = process.env.TOVRIN_SHOWCASE_SERVER;
const helperPath = process.env.TOVRIN_FAKE_RENDER_HELPER;
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;

const skip = (!available(browserName) && `${browserName} is not installed`) ||
  ((!serverPath || !helperPath) && "no showcase server");

function startServer() {
  const child = spawn(serverPath, [helperPath], { stdio: ["pipe", "pipe", "pipe"] });
  const errors = watchErrors(child);
  const lines = createInterface({ input: child.stdout });
  return {
    ready: new Promise((resolve) => lines.once("line", (line) => resolve(JSON.parse(line)))),
    stop() { return endProgram(child, "the showcase server", errors); },
  };
}

describe(`the showcase of a set page in ${browserName}`, { skip }, () => {
  let browser;
  let server;
  let site;

  before(async () => {
    server = startServer();
    site = await server.ready;
    browser = pageOf(await launch(browserName), site.base);
    await browser.go(site.boot);  // the launch cookie
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), server && (() => server.stop()));
  });

  // What the stage and the poster show.
  function looks() {
    const stage = document.querySelector("[data-showcase]");
    const data = stage ? JSON.parse(stage.getAttribute("data-showcase")) : null;
    const canvas = stage && stage.querySelector("[data-showcase-canvas]");
    const poster = document.querySelector("[data-showcase-poster] img");
    const picture = stage && stage.querySelector("[data-showcase-picture]");
    const frames = performance.getEntriesByType("resource").filter((e) => e.name.includes("/gameplay/")).length;
    return {
      stage: !!stage,
      status: data && data.states[0] ? data.states[0].status : null,
      canvas: !!canvas && !canvas.hidden && canvas.getBoundingClientRect().width > 0,
      picture: !!picture && picture.complete && picture.naturalWidth > 0,
      poster: !!poster && poster.complete && poster.naturalWidth > 0,
      time: (stage && stage.querySelector("[data-showcase-time]") || {}).textContent || "",
      seek: stage && stage.querySelector("[data-showcase-seek]") ? stage.querySelector("[data-showcase-seek]").value : null,
      frames,
    };
  }

  test("a page whose states all turn off reloads itself", { timeout: 120000 }, async () => {
    await browser.go(site.waiting);
    const first = await browser.run(looks);
    assert.equal(first.stage, true, "the set page draws its stage");
    assert.equal(first.status, "preparing");
    const page = await browser.documentId();
    // Sent, not awaited: the page's own poll may see the states turn off and
    // reload it before the answer comes, which fails the fetch in WebKit.
    await browser.run(() => {
      fetch("/dashboard/game/showcase", { method: "POST", body: new URLSearchParams({ render: "off" }) }).catch(() => {});
    });
    await browser.next(page, "the page did not reload itself after rendering was turned off");
    const stage = await browser.run(() => !!document.querySelector("[data-showcase]"));
    assert.equal(stage, false, "with rendering off no stage is drawn");
    assert.deepEqual(browser.errors(), []);
    await browser.run(async () => {
      await fetch("/dashboard/game/showcase", { method: "POST", body: new URLSearchParams({ render: "on" }) });
    });
  });

  test("once the arena is ready its poster shows and the stage plays the clip", { timeout: 180000 }, async () => {
    await browser.go(site.set);
    if (artefacts) await browser.screenshot(path.join(artefacts, `showcase-preparing-${browserName}.png`));
    await browser.until(() => {
      const stage = document.querySelector("[data-showcase]");
      const poster = document.querySelector("[data-showcase-poster] img");
      const canvas = stage && stage.querySelector("[data-showcase-canvas]");
      const picture = stage && stage.querySelector("[data-showcase-picture]");
      return (!!poster && poster.complete && poster.naturalWidth > 0 && !!canvas && !canvas.hidden &&
        !!picture && picture.complete && picture.naturalWidth > 0) || null;
    }, null, "the page drawn again with its pictures", 120000);
    const a = await browser.run(looks);
    // Played on: a later position, from fetched frames.
    const b = await eventually(async () => {
      const b = await browser.run(looks);
      return b.seek !== a.seek && b.frames > 0 ? b : null;
    }, `the clip playing on from ${JSON.stringify(a)}`);
    assert.equal(a.status, "ready");
    assert.equal(a.poster, true, "the row's poster is a picture");
    assert.equal(a.picture, true, "the stage's poster still is loaded under the canvas");
    assert.equal(a.canvas, true, "the canvas is shown");
    assert.ok(b.frames > 0, "clip frames were fetched");
    assert.match(a.time, /^0:00 \/ 0:00$/, "the clip is 0.4 s long");
    assert.notEqual(a.seek, b.seek, `the position moves while it plays (${a.seek}, ${b.seek})`);
    assert.deepEqual(browser.errors(), []);
    if (artefacts) {
      await browser.screenshot(path.join(artefacts, `showcase-ready-${browserName}.png`));
      await browser.run(() => document.querySelector("[data-showcase-poster]").scrollIntoView({ block: "center" }));
      await browser.settled();
      await browser.screenshot(path.join(artefacts, `showcase-poster-${browserName}.png`));
    }
  });
});
