// What the browser suites do to a page, over either driver of drivers.mjs
// (pageOf wraps one): open an address, act and wait for the answer to that
// action, and run checks in a page that may reload itself meanwhile.
//
// An action's answer is a new document that is not a reload of the page
// acted on: before it acts, the page's history entry is marked; a reload
// (the page's own, as the match list's while a download runs) keeps the
// entry and its mark, while a form sent or a link followed makes a new one,
// or, to the same address, loads as a navigation. So a page that reloads
// itself over a sent form is never taken for the form's answer, and the
// wait for it then fails saying so.
//
//   const browser = pageOf(await launch("webkit"), server.base);
//   await browser.go("/dashboard");                  // its address once settled
//   await browser.act((selector) => document.querySelector(selector).click(), "#save");
//   await browser.run(() => document.title);         // again on a new document if the page reloads
//
// Each wait is a step of the case that makes it (parts.mjs), so that a case
// that reaches its own bound names the wait it was in and what it last saw.
import { step } from "./parts.mjs";

// The longest any one wait here lasts: far more than a loaded machine takes,
// and less than a test's own limit, so that a failure names what was seen.
export const LIMIT = 60000;

// A span of time: between the tries of a wait here, and for a case's
// window in which nothing may happen (a paused stage stays paused), never a
// wait for something that should.
export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// In the page: who the document and its history entry are.
function probe(mark) {
  if (!window.__documentId) window.__documentId = `${performance.timeOrigin}-${Math.random()}`;
  const entry = performance.getEntriesByType("navigation")[0];
  return {
    document: window.__documentId,
    marked: !!mark && !!history.state && history.state.__acted === mark,
    kind: entry ? entry.type : "",
    ready: document.readyState,
    at: location.pathname + location.search + location.hash,
    failed: window.__actFailed || null,
    // Whether the action ran before its page went (the session's storage
    // outlives a reload).
    ran: !!mark && (() => { try { return sessionStorage.getItem("__acted") === mark; } catch (error) { return false; } })(),
  };
}

// In the page, once it is complete: fonts in, its own scripts' first frame
// run (the kept place's, which waits for the fonts), and its scroll areas
// standing still for three frames, which a smooth scroll to a place is not.
async function settle() {
  await document.fonts.ready;
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  // A page on its way to a kept place is hidden until it stands there.
  const placing = () => document.documentElement.hasAttribute("data-placing");
  for (let frames = 0; placing() && frames < 600; frames++) await frame();
  if (placing()) throw new Error(`${location.pathname}: still hidden on its way to its place`);
  const areas = [document.scrollingElement, ...document.querySelectorAll(".page-scroll")].filter(Boolean);
  const where = () => areas.map((area) => area.scrollTop).join(" ");
  for (let still = 0, last = null, frames = 0; still < 3 && frames < 600; frames++) {
    await frame();
    const now = where();
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return location.pathname + location.search + location.hash;
}

// A driver's run that a navigation cut short: the document it ran in is
// gone (see drivers.mjs).
const cut = (error) => !!(error && error.navigated);

export function pageOf(driver, base = "") {
  const address = (to) => (/^[a-z]+:/.test(to) ? to : base + to);

  // Runs fn in the page; where the page goes on to another document before
  // fn answers, runs it again there once that document is complete.
  async function run(fn, arg) {
    for (let attempt = 1; ; attempt++) {
      try {
        return await driver.run(fn, arg);
      } catch (error) {
        if (!cut(error) || attempt === 10) throw error;
        await complete(null, `running ${fn.name || "a check"} again after the page went on`);
      }
    }
  }

  // Waits until the page's document is complete and `accept(seen)` holds
  // (seen: the probe's answer); gives seen.
  function complete(mark, what, accept = () => true, limit = LIMIT) {
    return step(`the wait "${what}"`, (see) => completeSeen(mark, what, accept, limit, see));
  }
  async function completeSeen(mark, what, accept, limit, see) {
    const end = Date.now() + limit;
    const path = [];
    for (;;) {
      const seen = await driver.run(probe, mark).catch((error) => {
        if (cut(error)) return null;
        throw error;
      });
      if (seen && seen.ready === "complete" && accept(seen)) return seen;
      if (seen) {
        const place = `${seen.at} (${seen.kind || "?"}, ${seen.ready}${seen.marked ? `, the page acted on${seen.ran ? " after the action" : ""}` : ""})`;
        if (path.at(-1) !== place) path.push(place);
        see(`the page went ${path.join(" → ")}`);
        if (seen.failed) throw new Error(`${what}: ${seen.failed}`);
      }
      if (Date.now() > end) throw new Error(`${what}: not in ${limit / 1000} s; the page went ${path.join(" → ") || "nowhere"}`);
      await pause(50);
    }
  }

  // The page complete and standing still; its address.
  async function settled() {
    await complete(null, "the page did not load");
    return run(settle);
  }

  // Opens `to` (an address on the base, or a whole one) and waits until it
  // stands; the address it stands at (a redirect's). An open cut short by
  // the page being left reloading itself is made again.
  async function go(to) {
    for (let attempt = 1; ; attempt++) {
      try {
        await driver.open(address(to));
        break;
      } catch (error) {
        if (!cut(error) || attempt === 5) throw error;
      }
    }
    return settled();
  }

  // Runs fn(arg) in the page, a moment after this call has its answer (an
  // action that leaves the page, such as a click or a form sent), and waits
  // for the action's answer: a new document, not a reload of this one.
  // Gives the answer's address once it stands. Where the page reloaded
  // itself before the action ran, the action runs on the reloaded page; a
  // reload after it is a failure, as for a player the answer is then lost.
  // `what` names the action in a failure; `limit` bounds the wait.
  async function act(fn, arg, what = `the answer to ${fn.name || "the action"}`, limit = LIMIT) {
    const mark = `acted-${Date.now()}-${Math.random()}`;
    const start = new Function("input", `
      if (!window.__documentId) window.__documentId = performance.timeOrigin + "-" + Math.random();
      window.__actFailed = null;
      try { history.replaceState(Object.assign({}, history.state, { __acted: input.mark }), ""); } catch (error) {}
      setTimeout(function () {
        try { sessionStorage.setItem("__acted", input.mark); } catch (error) {}
        try { (${fn.toString()})(input.arg); } catch (error) { window.__actFailed = String(error); }
      }, 0);
      return window.__documentId;
    `);
    for (let attempt = 1; ; attempt++) {
      const from = await driver.run(start, { mark, arg: arg === undefined ? null : arg }).catch((error) => {
        if (cut(error) && attempt < 5) return null;
        throw error;
      });
      if (from === null) {
        await complete(null, `${what}: the page went on before the action`);
        continue;
      }
      const seen = await complete(mark, what, (seen) => seen.document !== from &&
        (!seen.marked || seen.kind !== "reload" || (!seen.ran && attempt < 5)), limit);
      if (!seen.marked || seen.kind !== "reload") return run(settle);
    }
  }

  // Runs fn(arg) in the page (which then loads another document: a reload
  // it asks for too, or the way back) and waits for that document to stand;
  // gives its address. fn starts what leaves after its own call ends.
  async function leave(fn, arg, what = `no new document after ${fn.name || "the action"}`, limit = LIMIT) {
    const from = await documentId();
    await driver.run(fn, arg).catch((error) => {
      if (!cut(error)) throw error;
    });
    await next(from, what, limit);
    return run(settle);
  }

  // Waits for the next document after the one `from` names (a document's
  // id, as documentId() gives), whatever brought it; gives its id.
  async function next(from, what = "no other document came", limit = LIMIT) {
    return (await complete(null, what, (seen) => seen.document !== from, limit)).document;
  }

  // The id of the document the page shows now.
  async function documentId() {
    return (await complete(null, "the page did not load")).document;
  }

  // Asks fn in the page until it gives something other than false, null or
  // undefined (or what `accept` takes), on whatever document the page shows;
  // gives that. On a time-out the failure names `what` and the last answer.
  function until(fn, arg, what, limit = LIMIT, accept = undefined) {
    return eventually(() => run(fn, arg), what, limit, accept);
  }

  // The page server's language for this browser, as the header's menu sets
  // it; the page shown keeps its own until it loads again. The server takes
  // a language (and its pages offer the menu) once the service's registry
  // of languages is in, which a loaded machine may take a while to fetch:
  // asked again until `next` speaks it.
  async function language(code, next = "/dashboard", limit = LIMIT) {
    await until(async ({ code, next }) => {
      const body = new URLSearchParams({ locale: code, next });
      const answer = await fetch("/locale", { method: "POST", body, redirect: "manual", credentials: "same-origin" });
      if (answer.type !== "opaqueredirect" && !answer.ok) throw new Error(`the language ${code}: ${answer.status}`);
      const page = await fetch(next, { credentials: "same-origin" });
      return new DOMParser().parseFromString(await page.text(), "text/html").documentElement.lang === code || null;
    }, { code, next }, `the page server taking the language ${code}`, limit);
  }

  // A screenshot that the page's going on to another document cut short
  // (a list that reloads itself), taken again there.
  async function screenshot(file) {
    for (let attempt = 1; ; attempt++) {
      try {
        return await driver.screenshot(file);
      } catch (error) {
        if (!cut(error) || attempt === 10) throw error;
        await complete(null, "taking the screenshot again after the page went on");
      }
    }
  }

  // The driver's own, for what acts on the window rather than the page.
  return {
    name: driver.name, open: (to) => driver.open(address(to)), resize: (...size) => driver.resize(...size),
    screenshot, errors: () => driver.errors(), close: () => driver.close(),
    run, go, act, leave, settled, next, documentId, until, language,
    // The server whose addresses go() and open() take from now on.
    setBase(next) { base = next; },
  };
}

// Asks `check` (on this side, as of a fake's record) until it gives something
// other than false, null or undefined, or that `accept` takes where given (so
// that a check can give all it sees); gives that. On a time-out the failure
// names `what` and the last answer.
export function eventually(check, what, limit = LIMIT, accept = given) {
  return step(`the wait "${what}"`, async (see) => {
    const end = Date.now() + limit;
    for (;;) {
      const seen = await check();
      if (accept(seen)) return seen;
      see(seen);
      if (Date.now() > end) throw new Error(`${what}: not in ${limit / 1000} s (last seen: ${JSON.stringify(seen)})`);
      await pause(100);
    }
  });
}
const given = (seen) => seen !== false && seen !== null && seen !== undefined;

// fn, run in the page after the page-side helpers given (functions that set
// up what fn uses, such as a window.inSight), so that a page that reloads
// between the two never leaves fn without them.
export function withHelpers(helpers, fn) {
  return new Function("arg", `${helpers.map((helper) => `(${helper})();`).join("\n")}
    return (${fn})(arg);`);
}

// Ends each of the things a suite started (browsers, servers: functions
// that end one), every one of them whatever the others do; then throws the
// first failure.
export async function endAll(...steps) {
  const ended = await Promise.allSettled(steps.map(async (end) => end && end()));
  const failed = ended.filter((outcome) => outcome.status === "rejected").map((outcome) => outcome.reason);
  if (failed.length === 1) throw failed[0];
  if (failed.length) throw new AggregateError(failed, failed.map((error) => String(error && error.message || error)).join("\n"));
}
