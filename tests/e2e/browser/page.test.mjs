// The suites' page helpers (page.mjs) in a real browser (TOVRIN_BROWSER:
// chromium or webkit), on pages of a loopback server here: an action is
// answered by the page it leads to, also at the same address, and never by a
// reload of the page it was sent from; a check that the page's own reload
// or the way back cuts short runs again on the page shown.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { available, launch } from "./drivers.mjs";
import { endAll, pageOf, pause } from "./page.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const here = path.dirname(fileURLToPath(import.meta.url));

// "/get" and "/post": a form sent to the page's own path, its answer (a
// POST's is a redirect to the path) a second later; "-reload": the page
// reloads itself as soon as the form is sent, as the match list did while
// it polled. "/once": a page that reloads itself once, a moment after it
// loads. "/away": a page that goes on to "/held" as it loads, which is
// answered once the case lets it (`held`). "/kept": a page the browser keeps
// for the way back.
function page(url) {
  if (url.pathname === "/away") {
    return `<!doctype html><title>away</title><script>addEventListener("load", () => setTimeout(() => { location.href = "/held"; }, 0));</script>`;
  }
  if (url.pathname === "/held") return "<!doctype html><title>held</title><p>held</p>";
  if (url.pathname === "/kept") return `<!doctype html><title>kept</title><p>${url.search}</p>`;
  if (url.pathname === "/once") {
    return `<!doctype html><title>once</title><p id="n"></p><script>
      const n = Number(sessionStorage.getItem("loads") || 0) + 1;
      sessionStorage.setItem("loads", String(n));
      document.getElementById("n").textContent = String(n);
      if (n === 1) addEventListener("load", () => setTimeout(() => location.reload(), 300));
    </script>`;
  }
  const reload = url.pathname.endsWith("-reload")
    ? `<script>document.addEventListener("submit", () => setTimeout(() => location.reload(), 0));</script>` : "";
  const method = url.pathname.startsWith("/post") ? "post" : "get";
  return `<!doctype html><title>form</title><form method="${method}" action="${url.pathname}">
    <input name="q" value="x"><button>send</button></form>${reload}`;
}

let browser;
let server;
// The answers to "/held" kept back, and a promise of the next such request.
const held = [];
let heldAsked = null;

const skip = !available(browserName) && `${browserName} is not installed`;
describe(`the page helpers in ${browserName}`, { skip }, () => {
  before(async () => {
    server = http.createServer((request, response) => {
      const url = new URL(request.url, "http://x");
      const answer = () => {
        if (request.method === "POST") {
          response.writeHead(303, { Location: url.pathname + url.search });
          return response.end();
        }
        response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
        response.end(page(url));
      };
      request.resume();
      if (url.pathname === "/held") {
        held.push(answer);
        return heldAsked && heldAsked();
      }
      request.on("end", () => (request.method === "POST" || url.searchParams.has("q") ? setTimeout(answer, 1000) : answer()));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    browser = pageOf(await launch(browserName), `http://127.0.0.1:${server.address().port}`);
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), server && (() => new Promise((resolve) => server.close(resolve))));
  });

  // address opened, whether the page reloads itself once the form is sent,
  // and the answer: the address it lands at, or the failure.
  const cases = [
    ["/get", false, "/get?q=x"],
    ["/get?q=x", false, "/get?q=x"],
    ["/post", false, "/post"],
    ["/post-reload", true, /the page acted on after the action/],
    ["/get-reload", true, /the page acted on after the action/],
  ];
  test("a sent form is answered by the page it leads to, also at the same address, never by the page's own reload", { timeout: 240000 }, async () => {
    const seen = [];
    for (const [address, , expected] of cases) {
      await browser.go(address);
      const sent = browser.act(() => document.querySelector("button").click(), undefined, `the answer to ${address}`, 15000);
      if (typeof expected === "string") seen.push(await sent);
      else seen.push(await sent.then((at) => `answered at ${at}`, (error) => (expected.test(error.message) ? expected : error.message)));
    }
    assert.deepEqual(seen, cases.map(([, , expected]) => expected));
  });

  test("a check that the page's own reload cuts short runs again on the new page", { timeout: 60000 }, async () => {
    await browser.run(() => sessionStorage.removeItem("loads"));
    await browser.go("/once");
    // On the first page the check waits for the reload to cut it short
    // (bounded far past what a loaded machine takes); on the second it answers.
    const seen = await browser.run(async () => {
      const n = document.getElementById("n").textContent;
      if (n === "1") await new Promise((r) => setTimeout(r, 30000));
      return n;
    });
    assert.equal(seen, "2");
  });

  test("a case that reaches its own bound says the wait it was in, the script running in the page and the page's address", { timeout: 240000 }, async () => {
    // A run of its own, not one node's runner here takes for its own child.
    const env = { ...process.env, TOVRIN_CASES: "", TOVRIN_OTHER_CASES: "" };
    delete env.NODE_TEST_CONTEXT;
    const output = await new Promise((resolve) => {
      execFile(process.execPath, ["--test-reporter=tap", path.join(here, "bound_case.mjs")], { env, timeout: 200000 },
        (error, stdout, stderr) => resolve(stdout + stderr));
    });
    const said = (output.match(/^ *error: (.*)$/m) || [])[1] || output.slice(-4000);
    assert.match(said, /the case "waits for what never comes" reached its bound of 10\.0 s while the wait "an answer that never comes" \(for [\d.]+ s\) › the page's script "function neverAnswers\(\)/, said);
    // Chromium says where its page is; WebKit, where it was last sent and the call that waits.
    assert.match(said, browserName === "webkit" ? /webkit, last sent to http:\/\/127\.0\.0\.1:\d+\/still; its call POST \S+\/execute\/async unanswered/
      : /chromium at http:\/\/127\.0\.0\.1:\d+\/still/, said);
  });

  // WebKitWebDriver keeps one wait for a page's navigation per page: two
  // calls waiting at once would leave one never answered. The site may have
  // the next page's request before the browser's own process knows of the
  // navigation, so a first check may still run on the page it found; once
  // one waits, those after it wait too. A round in which none waited shows
  // nothing and is tried again.
  test("checks asked at once while the page goes on to another document are each answered there", { timeout: 150000 }, async () => {
    const rounds = [];
    while (rounds.length < 5 && !rounds.some((answers) => answers.at(-1) === "2 /held")) {
      held.length = 0;
      const asked = new Promise((resolve) => { heldAsked = resolve; });
      await browser.open("/away");
      await asked;
      const checks = [1, 2].map((n) => browser.run((n) => `${n} ${location.pathname}`, n));
      await pause(500);
      held.splice(0).forEach((answer) => answer());
      rounds.push(await Promise.all(checks));
    }
    const answered = (answers) => [["1 /held", "2 /held"], ["1 /away", "2 /held"], ["1 /away", "2 /away"]]
      .some((order) => order.join() === answers.join());
    assert.ok(rounds.every(answered) && rounds.at(-1).at(-1) === "2 /held", JSON.stringify(rounds));
  });

  test("a check whose page the way back leaves, into the browser's cache, runs again on the page shown", { timeout: 180000 }, async () => {
    await browser.go("/kept?first");
    await browser.go("/kept?second");
    // On the second page the check goes back and waits (bounded far past
    // what a loaded machine takes) for its page to be left; on the first
    // it answers.
    const seen = await browser.run(async () => {
      if (location.search === "?second") {
        setTimeout(() => history.back(), 0);
        await new Promise((r) => setTimeout(r, 30000));
      }
      return location.search;
    });
    assert.equal(seen, "?first");
  });
});
