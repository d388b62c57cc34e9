// Pages of another local server in a real browser (TOVRIN_BROWSER: chromium
// or webkit) that holds the window's launch cookie: every port of 127.0.0.1
// is one site, so the cookie goes with what they post, and the page server
// must refuse it. The window's own forms go on working.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";

import { available, launch } from "./drivers.mjs";
import { LIMIT, endAll, pageOf } from "./page.mjs";
import { missingProgram as missing, programs, startPageServer } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";

let browser;
let server;
let other;
let folder;
let sessionFile;

// The page's address once the browser has gone on to one that passes the
// check and loaded it; a failure names the last address seen, and whether
// that page was still loading.
async function settled(check, what) {
  const seen = await browser.until(() => ({ at: location.href, state: document.readyState }), undefined, what, LIMIT,
    (seen) => seen.state === "complete" && check(new URL(seen.at)));
  return new URL(seen.at);
}

// A page of the other server that posts to the page server as it loads:
// a form, or a fetch that sends the cookie.
function foreignPage(target, how) {
  how = how || "";
  const noReferrer = how.endsWith("-no-referrer") ? '<meta name="referrer" content="no-referrer">' : "";
  const post = how.startsWith("form")
    ? `<form id="f" method="post" action="${target}"><input name="next" value="/login"></form>
       <script>addEventListener("load", function () { setTimeout(function () { document.getElementById("f").submit(); }, 10); });</script>`
    : `<script>fetch(${JSON.stringify(target)}, { method: "POST", mode: "no-cors", credentials: "include", body: "next=/login",
         headers: { "Content-Type": "application/x-www-form-urlencoded" } })
         .then(function () { document.title = "sent"; }, function () { document.title = "sent"; });</script>`;
  return `<!doctype html><html><head>${noReferrer}<title>other</title></head><body>${post}</body></html>`;
}

const skip = (!available(browserName) && `${browserName} is not installed`) || (missing && `${missing} is not built`);
describe(`posts from another local server in ${browserName}`, { skip }, () => {
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "page-origin-"));
    const state = path.join(folder, "state");
    const data = path.join(folder, "data");
    execFileSync(programs.library, [state, data], { encoding: "utf8" });
    sessionFile = path.join(state, "qorva", "session-dev");
    server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data });
    other = http.createServer((request, response) => {
      const how = new URL(request.url, "http://x").searchParams.get("how");
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(foreignPage(`${server.base}/logout`, how));
    });
    await new Promise((resolve) => other.listen(0, "127.0.0.1", resolve));
    browser = pageOf(await launch(browserName), server.base);
    await browser.open(server.boot);
    await settled((url) => url.origin === server.base && url.pathname.startsWith("/dashboard"), "the boot address's dashboard");
  });
  after(async () => {
    try {
      await endAll(browser && (() => browser.close()), server && (() => server.close()), other && (() => new Promise((r) => other.close(r))));
    } finally {
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });

  test("a form or a fetch of a page on another port leaves the player signed in", { timeout: 90000 }, async () => {
    const otherBase = `http://127.0.0.1:${other.address().port}`;
    for (const how of ["form", "form-no-referrer"]) {
      await browser.open(`${otherBase}/?how=${how}`);
      // The form was sent: the browser shows the refusal at the page server's
      // address (Chromium its own page for an error without a body).
      await settled((url) => (url.origin === server.base && url.pathname === "/logout") || url.protocol === "chrome-error:",
        `${how}: the refusal of the other page's form`);
      assert.equal(readFileSync(sessionFile, "utf8"), "session-1\n", how);
    }
    for (const how of ["fetch", "fetch-no-referrer"]) {
      await browser.open(`${otherBase}/?how=${how}`);
      await settled((url) => url.origin === otherBase, `${how}: the other page`);
      await browser.until(() => document.title === "sent" || null, undefined, `${how}: the post was answered`);
      assert.equal(readFileSync(sessionFile, "utf8"), "session-1\n", how);
    }
    await browser.open(`${server.base}/dashboard`);
    const shown = await settled((url) => url.origin === server.base, "the dashboard");
    assert.equal(shown.pathname, "/dashboard");
    assert.ok(await browser.run(() => !!document.querySelector('form[action$="/logout"]')), "the signed-in shell");
  });

  test("the window's own forms still post: the language switch, then signing out", { timeout: 90000 }, async () => {
    assert.equal(await browser.go("/dashboard"), "/dashboard");
    const before = await browser.run(() => document.documentElement.lang);
    const picked = await browser.run(() =>
      document.querySelector('form[action="/locale"] button[name="locale"]:not([aria-current])')?.value ?? null);
    assert.ok(picked, "a second language to switch to");
    assert.notEqual(picked, before);
    assert.equal(await browser.act((picked) => document.querySelector(`form[action="/locale"] button[value="${picked}"]`).click(), picked),
      "/dashboard");
    assert.equal(await browser.run(() => document.documentElement.lang), picked);

    assert.equal(await browser.act(() => document.querySelector('form[action$="/logout"] button').click()), "/login");
    assert.equal(existsSync(sessionFile), false);
  });
});
