// Places and drafts kept across a page's round trips, in a real browser
// (TOVRIN_BROWSER: chromium or webkit). On test pages of a loopback site:
// a page in another language than the one before it (the language menu's
// answer) finds the fonts of its script in the browser's cache; a page loaded again, a form's answer and the way back draw no frame at
// another place or before the fonts are in, and write nothing into the
// window's history, and show whatever befalls their placing (a fault of its
// script, a font that does not come, no frame drawn); the message of a form
// that came back to its place takes a room of its own beside it, over none
// of the page (rows beside the place, a list's rows, a place taller than the
// window), and what was
// pressed stays where it stood; a form's answer whose last style sheet
// comes after its text keeps its row where it stood as the page changes
// later; a page that polls lands on the answer of a
// form sent just as it would load itself again; the way back to a page
// opened again after a send keeps what was typed there, a dialog's form
// keeps its text and counts as no send, and a page draws its form only
// with its draft back. On the page server against the development
// service, in German and Polish at the window's minimum and at its first
// size: before the unread tickets are counted, the account menu offers the
// tickets and an arena its problem report; what was typed into the
// new-ticket form, the team's name and the
// match history's link survives a language switch and a reload (never a
// secret, never a sent text); the way back from a replay comes to its
// match's row, the team's name to its box, a member's role set on its own
// page to the member's row, a ticket's answer to its box, a
// vote and an addition to a set to their row where it stood, their message
// beside them over none of the page, and a chip or a choice of a list's
// filter bar to where it stood, its panel of more filters as it was; a
// lesson marked as completed while its video plays comes back at its
// button, the video where it was; a demo's download moves no row of the
// match list and leaves its how-to showing; a form sent from the match list
// while a download makes it poll lands on its answer.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual as same } from "node:util";

import { available, launch } from "./drivers.mjs";
import { LIMIT, eventually, pageOf, pause } from "./page.mjs";
import { startSite } from "./fake_site.mjs";
import { messageSeen } from "./message.mjs";
import { missingProgram as missing, programs, startFront, startPageServer } from "./page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const assets = process.env.TOVRIN_ASSETS_DIR || path.join(source, "build/sanitize/assets");
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;
const unavailable = !available(browserName) && `${browserName} is not installed`;

let browser;
// The loopback site of the test pages, for the group at hand.
let site;

// A group's test site and its browser at the window's minimum size.
function onTestSite() {
  before(async () => {
    site = await startSite({ source, assets, pages: path.join(here, "pages") });
    browser = pageOf(await launch(browserName));
    await browser.resize(1024, 680);
  });
  after(async () => {
    if (browser) await browser.close();
    if (site) await site.close();
    browser = site = null;
  });
}

// Opens a page, or leaves one for the next, as page.mjs does; the test
// pages' frames are counted from there on. `what` names the next page in a
// failure.
async function leave(start, arg, what) {
  await browser.run(() => { if (window.__frames) window.__framesLeft = window.__frames.length; });
  return browser.leave(start, arg, what);
}
const open = (url) => browser.go(url);
// Sends a click to what `selector` names after the test's own call ends.
const click = (selector) => { setTimeout(() => document.querySelector(selector).click(), 0); };

describe(`places kept on test pages in ${browserName}`, { skip: unavailable }, () => {
  onTestSite();

  // Where the row stands now, and the frames the page drew since it came
  // that show the row elsewhere than `row` (within a pixel) or before the
  // fonts were in. A page the browser kept shows the frames since it came
  // back (leave() marks where they begin).
  const frames = (row) => browser.run((row) => {
    const scroll = document.querySelector(".page-scroll");
    const shown = window.__frames.slice(window.__framesLeft || 0).filter((frame) => frame.drawn);
    return {
      row: Math.round(document.getElementById("row").getBoundingClientRect().top - scroll.getBoundingClientRect().top),
      astray: shown.filter((frame) => Math.abs(frame.row - row) > 1 || frame.fonts !== "loaded"),
    };
  }, row);
  // Puts the row `top` pixels below the scroll area's top edge.
  const rowAt = (top) => browser.run((top) => {
    const scroll = document.querySelector(".page-scroll");
    const row = document.getElementById("row");
    scroll.scrollTo({ top: scroll.scrollTop + row.getBoundingClientRect().top - scroll.getBoundingClientRect().top - top, behavior: "instant" });
    return Math.round(row.getBoundingClientRect().top - scroll.getBoundingClientRect().top);
  }, top);

  // First of the group, while the browser holds no font of another
  // script than the test pages' own, as at the window's start.
  test("a page in Polish or Russian after a German one that stood shows at its place with no font fetched", { timeout: 120000 }, async () => {
    const page = (lang) => `/pages/places-languages.html?lang=${lang}`;
    await open(site.base + page("de"));
    await browser.until(() => sessionStorage.getItem("keep-place faces"), null, "the German page bringing in the style sheet's faces");
    const seen = {};
    for (const lang of ["pl", "ru"]) {
      // The language switch: a form that comes back to the page as it stands.
      await browser.run((to) => {
        const form = document.getElementById("switch");
        form.action = `/fake/back?to=${encodeURIComponent(to)}`;
        form.elements.next.value = to;
      }, page(lang));
      site.clear();
      assert.equal(await leave(click, "#switch button"), page(lang));
      const shown = await browser.run(() => ({ lang: document.documentElement.lang, frames: window.__frames }));
      seen[lang] = { lang: shown.lang, fetched: site.requests().filter((r) => r.path.startsWith("/assets/fonts/")).map((r) => r.path) };
      if (seen[lang].fetched.length) seen[lang].frames = shown.frames;
    }
    assert.deepEqual(seen, { pl: { lang: "pl", fetched: [] }, ru: { lang: "ru", fetched: [] } });
  });

  test("a page loaded again, a form's answer and the way back draw the row where it stood in every frame, and keep nothing in the history", { timeout: 120000 }, async () => {
    const page = `${site.base}/pages/places-frames.html`;
    const seen = {};
    await open(page);
    await browser.run(() => { window.name = "0"; });
    await open(page);
    // A reload, while what stands above the row grew by 150 px.
    assert.equal(await rowAt(420), 420);
    await leave(() => { window.name = "150"; setTimeout(() => location.reload(), 0); });
    seen.reload = await frames(420);
    seen.state = await browser.run(() => history.state);

    // A form of the row, answered by a redirect back to the page with a
    // message: the row where it was sent from, the message above it.
    assert.equal(await rowAt(450), 450);
    assert.equal(await leave(click, "#send button"), "/pages/places-frames.html?flash#row");
    seen.sent = await frames(450);
    // Its message stands right above the row, and goes up the page with it.
    const flash = () => browser.run(() =>
      Math.round(document.getElementById("row").getBoundingClientRect().top - document.querySelector("main .flash").getBoundingClientRect().bottom));
    seen.message = await flash();
    await browser.run(async () => {
      document.querySelector(".page-scroll").scrollBy({ top: -60, behavior: "instant" });
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    });
    seen.up = await flash();

    // A link followed from the row, and the way back by the page's back
    // link and through the window's history.
    await open(page);
    assert.equal(await rowAt(380), 380);
    assert.equal(await leave(click, "#away"), "/pages/places-away.html");
    assert.equal(await leave(click, "#back"), "/pages/places-frames.html");
    seen.back = await frames(380);
    assert.equal(await rowAt(400), 400);
    await leave(click, "#away");
    await leave(() => { setTimeout(() => history.back(), 0); });
    seen.history = await frames(400);
    seen.state2 = await browser.run(() => history.state);
    // A new visit opens at the page's top.
    await open(page);
    seen.fresh = await browser.run(() => document.querySelector(".page-scroll").scrollTop);

    assert.deepEqual(seen, {
      reload: { row: 420, astray: [] }, state: null,
      sent: { row: 450, astray: [] }, message: 12, up: 12,
      back: { row: 380, astray: [] }, history: { row: 400, astray: [] }, state2: null,
      fresh: 0,
    });
  });

  test("a page on its way to its place shows whatever befalls the placing: a fault of its script, a font that does not come, no frame drawn", { timeout: 240000 }, async () => {
    // The faults of pages/support/place-fault.js, each on the page loaded
    // again with its row kept in view. A page whose font has not come has
    // not loaded, and the browser runs no script of the test's there: the
    // site hears when the page shows.
    const page = `${site.base}/pages/places-fault.html`;
    const failures = [];
    for (const fault of ["throws", "late", "font", "frames"]) {
      await open(page);
      await browser.run(() => sessionStorage.removeItem("__fault"));
      assert.equal(await rowAt(300), 300, `${fault}: the row put in view`);
      const from = await browser.documentId();
      site.clear();
      await browser.run((fault) => {
        sessionStorage.setItem("__fault", fault);
        setTimeout(() => location.reload(), 0);
      }, fault);
      const shown = () => site.requests().some((r) => r.path === "/fake/echo" && r.query === `?shown=${fault}`);
      // Far past the page's own bound, which a loaded machine stretches.
      await eventually(shown, `${fault}: the page showing`, 30000).catch(() => {
        failures.push(`${fault}: still hidden; the site heard ${JSON.stringify(site.requests().map((r) => r.path + r.query))}`);
      });
      site.release("font");
      await browser.next(from, `${fault}: the page loaded again`);
    }
    assert.deepEqual(failures, []);
  });

  test("the message of a form that came back to its place takes a room of its own beside it, over none of the page, and what was pressed stays where it stood", { timeout: 120000 }, async () => {
    // The place, what is pressed in it, and where that stands: its top,
    // pixels below the scroll area's top edge. A box with rows beside it,
    // a row of a list, and a place taller than the window pressed at its foot.
    const cases = [["#box", 480], ["#item", 540], ["#tall", 300]];
    const failures = [];
    for (const [place, top] of cases) {
      await open(`${site.base}/pages/places-beside.html`);
      await browser.run(({ place, top }) => {
        const scroll = document.querySelector(".page-scroll");
        const button = document.querySelector(`${place} button`);
        scroll.scrollTo({ top: scroll.scrollTop + button.getBoundingClientRect().top - scroll.getBoundingClientRect().top - top, behavior: "instant" });
      }, { place, top });
      assert.equal(await leave(click, `${place} button`), `/pages/places-beside.html?flash${place}`);
      const pressed = await browser.run((place) => Math.round(document.querySelector(`${place} button`).getBoundingClientRect().top -
        document.querySelector(".page-scroll").getBoundingClientRect().top), place);
      const message = await browser.run(messageSeen);
      if (pressed !== top || !same(message, { shown: true, under: [] })) failures.push(`${place}: ${JSON.stringify({ pressed, message })}`);
    }
    assert.deepEqual(failures, []);
  });

  test("a form's answer whose last style sheet comes after its text keeps the row where it stood as the page changes later", { timeout: 120000 }, async () => {
    // WebKit scrolls to the fragment once that sheet is in, which is after
    // the page's load, and then keeps to it on every layout until the
    // player scrolls.
    const page = `${site.base}/pages/places-late.html`;
    const row = () => browser.run(() =>
      Math.round(document.getElementById("row").getBoundingClientRect().top - document.querySelector(".page-scroll").getBoundingClientRect().top));
    const seen = {};
    site.holdStyles(false);
    await open(page);
    assert.equal(await rowAt(420), 420);
    site.holdStyles(true);
    const answered = leave(click, "#send button");
    await eventually(() => site.holding("style") === 1, "the answer asking for its last style sheet");
    site.holdStyles(false);
    site.release("style");
    assert.equal(await answered, "/pages/places-late.html#row");
    seen.landed = await row();
    // The row's label grows, as a download's progress does.
    await browser.run(async () => {
      document.getElementById("label").textContent = "a longer label ".repeat(60);
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    });
    seen.changed = await row();
    assert.deepEqual(seen, { landed: 420, changed: 420 });
  });

  test("a page that polls lands on the answer of a form sent just as it would load itself again", { timeout: 120000 }, async () => {
    // The poll is on its way when the form is sent; its answer (signed
    // out: the page is out of date) comes first, the form's after it.
    const failures = [];
    for (const page of ["matches.html?scenario=held", "replay-wait.html"]) {
      await open(`${site.base}/pages/${page}`);
      const first = await browser.documentId();
      // Cleared before the form is sent: WebKit fails the poll's fetch as
      // the form goes, and its beacon may come before this run returns.
      site.clear();
      await browser.run(async () => {
        const until = async (check) => { for (let i = 0; i < 500 && !check(); i++) await new Promise((r) => setTimeout(r, 10)); };
        await until(() => window.__clock.pending() === 1);
        window.__clock.advance(1000);
        await until(() => window.__fetched.some((f) => f.url.includes("/fake/matches-status")));
      });
      // WebKit drops a fetch that has not yet left once a form of its page
      // is on its way: the form goes once the site holds the poll.
      await eventually(() => site.holding("status") === 1, `${page}: the poll's request at the site`);
      await browser.run(() => { document.getElementById("send").requestSubmit(); });
      // The page cannot be asked while the form's answer is on its way:
      // the site hears when the poll's answer has been taken, and whether
      // the page then loaded itself again.
      for (let end = Date.now() + 10000; site.release("status") === 0; await pause(20)) {
        if (Date.now() > end) assert.fail(`${page}: the poll never asked`);
      }
      const heard = (what) => site.requests().some(what);
      for (let end = Date.now() + 30000; !heard((r) => r.path === "/fake/answered" && r.query.includes("matches-status")); await pause(20)) {
        if (Date.now() > end) assert.fail(`${page}: the poll's answer was not taken`);
      }
      const again = heard((r) => r.method === "GET" && r.path === `/pages/${page.split("?")[0]}`);
      for (let end = Date.now() + 30000; site.release("form") === 0; await pause(20)) {
        if (Date.now() > end) assert.fail(`${page}: the form was not sent`);
      }
      let text = "";
      for (let end = Date.now() + 30000; Date.now() < end && !text.startsWith("the answer"); await pause(50)) {
        const now = await browser.documentId();
        if (now !== first) text = await browser.run(() => document.body.textContent.trim()).catch(() => "");
        if (now !== first && !text.startsWith("the answer")) break;
      }
      if (again || !text.startsWith("the answer to")) failures.push(`${page}: ${again ? "loaded again" : "not loaded again"}, then ${JSON.stringify(text.slice(0, 60))}`);
    }
    assert.deepEqual(failures, []);
  });
});

describe(`drafts kept on test pages in ${browserName}`, { skip: unavailable }, () => {
  onTestSite();

  const page = () => `${site.base}/pages/drafts.html`;
  const field = () => browser.run(() => document.getElementById("field").value);
  const type = (text) => browser.run((text) => { document.getElementById("field").value = text; }, text);
  const back = (what) => leave(() => { setTimeout(() => history.back(), 0); }, undefined, what);
  // A page of its own tab's session.
  const fresh = async () => {
    await open(page());
    await browser.run(() => sessionStorage.clear());
    await open(page());
  };

  test("the way back to a page opened again after a send shows what was typed there, and the page it was sent from what the page wrote", { timeout: 120000 }, async () => {
    await fresh();
    await type("the sent ticket");
    assert.equal(await leave(click, "#ticket button", "the answer to the ticket sent"), "/pages/blank.html");
    // The form's page opened anew, typed into, left, and come back to.
    await open(page());
    await type("the next ticket");
    await leave(click, "#away", "the page the link leads to from the form opened anew");
    await back("the way back to the form opened anew");
    const typed = await field();
    await back("the way back to the ticket's answer");
    await back("the way back to the form the ticket was sent from");
    const sentFrom = await field();
    assert.deepEqual({ typed, sentFrom }, { typed: "the next ticket", sentFrom: "" });
  });

  test("a dialog's form closes its dialog and keeps what was typed into it, and leaves no mark of a send for the next page", { timeout: 120000 }, async () => {
    await fresh();
    const marks = await browser.run(() => {
      document.querySelector("#note textarea").value = "a note";
      document.getElementById("keep-note").click();
      return { open: document.getElementById("note").open, landing: sessionStorage.getItem("keep-place landing") };
    });
    await leave(click, "#switch button");
    const after = await browser.run(() => ({
      note: document.querySelector("#note textarea").value,
      accepted: JSON.parse(sessionStorage.getItem("drafts accepted") || "[]").map((one) => one.key),
    }));
    assert.deepEqual({ marks, after }, { marks: { open: false, landing: null }, after: { note: "a note", accepted: [] } });
  });

  test("a page that a draft comes back to draws its form only with the draft back", { timeout: 120000 }, async () => {
    await fresh();
    // A language switch whose answer draws frames before its scripts run.
    await browser.run(() => {
      document.getElementById("field").value = "typed";
      const form = document.getElementById("switch");
      form.action = "/fake/back?to=/pages/drafts.html%3Fslow";
      form.elements.next.value = "/pages/drafts.html?slow";
    });
    site.clear();
    const from = await browser.documentId();
    await browser.run(click, "#switch button");
    // As its scripts wait, the page shows nothing of its form. Chromium draws
    // frames of it meanwhile (they are checked below); WebKit draws none of a
    // page that shows nothing of itself, and keeps the page before it. The
    // page waits once the site holds the script it asked for, and has heard
    // what its form showed (and, in Chromium, that it drew): each request
    // may reach the site before the others.
    const waiting = () => ({
      told: site.requests().filter((r) => r.path === "/fake/echo").map((r) => r.query),
      held: site.holding("form"),
    });
    const waited = ({ told, held }) => held === 1 && told.some((query) => query.startsWith("?waiting=")) &&
      (browserName !== "chromium" || told.includes("?drawn"));
    let seen = waiting();
    for (const end = Date.now() + LIMIT; !waited(seen); seen = waiting()) {
      if (Date.now() > end) assert.fail(`the switched page, its scripts waiting: not in ${LIMIT / 1000} s (last seen: ${JSON.stringify(seen)})`);
      await pause(20);
    }
    assert.deepEqual(seen.told.filter((query) => query.startsWith("?waiting=")), ["?waiting=hidden"], "the form showed before its draft was back");
    assert.equal(site.release("form"), 1, "the switched page's held script let go");
    await browser.next(from, "the switched page once its held script was let go");
    await browser.settled();
    const shown = await browser.run(() => ({
      field: document.getElementById("field").value,
      astray: window.__frames.filter((frame) => frame.drawn && frame.field !== "typed"),
    }));
    assert.deepEqual(shown, { field: "typed", astray: [] });
  });
});

// The window's minimum in German and Polish, and its first size.
const looks = [["de", 1024, 680], ["pl", 1024, 680], ["de", 1280, 800]];
const other = { de: "pl", pl: "de" };

describe(`places and drafts on the page server in ${browserName}`, { skip: unavailable || (missing && `${missing} is not built`) }, () => {
  let server;
  let front;
  let folder;
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "page-places-"));
    const state = path.join(folder, "state");
    const data = path.join(folder, "data");
    execFileSync(programs.library, [state, data], { encoding: "utf8" });
    server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data, replay: true });
    front = await startFront(server.base);
    // A lesson's case plays its clip (see drivers.mjs).
    browser = pageOf(await launch(browserName, { composited: true }));
    await browser.open(server.boot);
    await browser.settled();
  });
  after(async () => {
    if (browser) await browser.close();
    if (front) await front.close();
    if (server) await server.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  const go = (address) => open(server.base + address);
  const shoot = (name) => (artefacts ? browser.screenshot(path.join(artefacts, `places-${name}-${browserName}.png`)) : null);
  // The language of every page from now on, as the menu's form sets it.
  const language = (code) => browser.language(code);
  // Chooses another language in the header's menu.
  const switchTo = (code) => leave((code) => {
    const menu = document.querySelector("details[data-header-menu]:has(form[action='/locale'])");
    menu.open = true;
    setTimeout(() => menu.querySelector(`button[name='locale'][value='${code}']`).click(), 0);
  }, code);
  // Where an element stands: its top below the scroll area's top edge, and
  // whether all of it shows below the header, with nothing drawn over its
  // top.
  const standing = (selector) => browser.run((selector) => {
    const element = document.querySelector(selector);
    if (!element) return null;
    const scroll = document.querySelector(".page-scroll");
    const area = scroll.getBoundingClientRect();
    const header = document.querySelector(".top-bar").getBoundingClientRect();
    const box = element.getBoundingClientRect();
    const hit = document.elementFromPoint(box.left + 8, box.top + 4);
    return {
      top: Math.round(box.top - area.top),
      inSight: box.top >= header.bottom - 1 && box.bottom <= area.bottom + 1 && !!hit && element.contains(hit),
      scrolled: Math.round(scroll.scrollTop),
    };
  }, selector);
  // Puts the element at the window's bottom edge, or (`block` "start")
  // under the header; where it stands.
  const toBottom = async (selector, block = "end") => {
    await browser.run(({ selector, block }) => document.querySelector(selector).scrollIntoView({ block, behavior: "instant" }), { selector, block });
    return standing(selector);
  };
  // The action's message: whether it shows, and what of the page lies under it.
  const message = () => browser.run(messageSeen);
  // Where an element stood before an action and after it (standing()): out
  // of sight, moved toward the header by more than a pixel, or down by more
  // than the room of its message above it.
  const jumped = (before, after, room) => !after || !after.inSight || after.top < before.top - 1 || after.top > before.top + room + 1;

  // First of the group: this page server counts the unread tickets only on
  // the ticket list's page, which no case has opened yet.
  test("before the unread tickets are counted, the account menu offers the tickets and an arena its problem report", { timeout: 120000 }, async () => {
    const failures = [];
    for (const code of ["de", "pl"]) {
      await language(code);
      await go("/dashboard");
      const menu = await browser.run(() => {
        const menu = document.querySelector("details[data-header-menu]:has(form[action$='/logout'])");
        return menu && { tickets: !!menu.querySelector("a.menu-item[href$='/dashboard/tickets']"), dot: !!menu.querySelector(".avatar-dot") };
      });
      if (!same(menu, { tickets: true, dot: false })) failures.push(`${code}: the account menu ${JSON.stringify(menu)}`);
      await go("/dashboard/arenas");
      const arena = await browser.run(() => {
        const link = document.querySelector("[data-arena] a[href^='/dashboard/arenas/'], [data-arena] a[href*='/dashboard/arenas/']");
        return link && link.getAttribute("href");
      });
      assert.ok(arena, `${code}: an arena to open`);
      await go(arena);
      const report = await browser.run(() => !!document.querySelector("a[data-report-problem][href*='/dashboard/tickets/new']"));
      if (!report) failures.push(`${code}: ${arena} offers no problem report`);
    }
    await language("de");
    assert.deepEqual(failures, []);
  });

  test("what was typed survives a language switch and a reload, but neither a secret nor a text that was sent", { timeout: 300000 }, async () => {
    const failures = [];
    const typedTicket = { kind: null, title: "Łódź: Rauch hängt", body: "Zeile eins\nzeile zwei 😀", logs: false };
    const ticket = () => browser.run(() => {
      const form = document.querySelector("form[data-ticket-form]");
      return { kind: form.elements.kind.value, title: form.elements.title.value, body: form.elements.body.value, logs: form.elements.logs.checked };
    });
    for (const [code, width, height] of looks) {
      const where = `${code} at ${width}x${height}`;
      await language(code);
      await browser.resize(width, height);

      // The new-ticket form: every kind of field.
      await go("/dashboard/tickets/new");
      const shown = await ticket();
      typedTicket.kind = await browser.run(() => [...document.querySelector("form[data-ticket-form]").elements.kind.options].map((o) => o.value).find((v, i) => i > 0));
      typedTicket.logs = !shown.logs;
      await browser.run((typed) => {
        const form = document.querySelector("form[data-ticket-form]");
        form.elements.kind.value = typed.kind;
        form.elements.title.value = typed.title;
        form.elements.body.value = typed.body;
        form.elements.logs.checked = typed.logs;
      }, typedTicket);
      await switchTo(other[code]);
      const switched = { lang: await browser.run(() => document.documentElement.lang), ...(await ticket()) };
      if (!same(switched, { lang: other[code], ...typedTicket })) failures.push(`${where}: the ticket after the switch ${JSON.stringify(switched)}`);
      await shoot(`ticket-switched-${other[code]}-${width}x${height}`);
      await leave(() => { setTimeout(() => location.reload(), 0); });
      const reloaded = await ticket();
      if (!same(reloaded, typedTicket)) failures.push(`${where}: the ticket after a reload ${JSON.stringify(reloaded)}`);
      // Refused (a description of spaces), then another language: what
      // was typed stays, the refusal's words aside.
      await browser.run(() => { document.querySelector("form[data-ticket-form]").elements.body.value = "   "; });
      assert.equal(await leave(click, "form[data-ticket-form] button[type='submit']"), "/dashboard/tickets", where);
      const refused = await browser.run(() => !!document.querySelector("form[data-ticket-form] .field-error"));
      await switchTo(code);
      const afterRefusal = await ticket();
      if (!refused || !same(afterRefusal, { ...typedTicket, body: "   " }))
        failures.push(`${where}: after a refusal and a switch ${JSON.stringify({ refused, afterRefusal })}`);
      // Sent: the form it was sent from, on the way back through the
      // history, and the next new-ticket form are empty.
      await browser.run(() => { document.querySelector("form[data-ticket-form]").elements.body.value = "Beschreibung"; });
      const sent = await leave(click, "form[data-ticket-form] button[type='submit']");
      await leave(() => { setTimeout(() => history.back(), 0); });
      const back = await ticket();
      await go("/dashboard/tickets/new");
      const fresh = await ticket();
      if (!/^\/dashboard\/tickets\/[0-9a-f-]{36}$/.test(sent) || fresh.title !== shown.title || fresh.body !== shown.body || back.title !== shown.title || back.body !== shown.body)
        failures.push(`${where}: after sending (${sent}) ${JSON.stringify({ fresh, back })}`);

      // The team's name, typed and not saved.
      await go("/dashboard/team");
      const field = "form[action$='/name'] input[name='name']";
      const stored = await browser.run((field) => document.querySelector(field).value, field);
      await browser.run((field) => { document.querySelector(field).value = "Nachtschicht"; }, field);
      await switchTo(other[code]);
      const team = await browser.run((field) => document.querySelector(field).value, field);
      if (team !== "Nachtschicht") failures.push(`${where}: the team's name after the switch ${JSON.stringify(team)}`);
      await shoot(`team-switched-${other[code]}-${width}x${height}`);
      await browser.run((field) => { document.querySelector(field).value = ""; }, field);
      await leave(() => { setTimeout(() => location.reload(), 0); });
      const cleared = await browser.run((field) => document.querySelector(field).value, field);
      if (cleared !== "") failures.push(`${where}: the team's name emptied, after a reload ${JSON.stringify(cleared)}`);
      await browser.run(({ field, stored }) => { document.querySelector(field).value = stored; }, { field, stored });

      // The match history's link: the share code stays, the authentication code never.
      await go("/dashboard/connections");
      if (await browser.run(() => !!document.querySelector("form[action$='/valve/disconnect']"))) await leave(click, "form[action$='/valve/disconnect'] button");
      await browser.run(() => {
        const form = document.querySelector("form[action$='/connections/valve']");
        form.elements.auth_code.value = "ABCD-EFGHJ-KLMN";
        form.elements.share_code.value = "CSGO-aaaaa-bbbbb";
      });
      await switchTo(other[code]);
      const codes = await browser.run(() => {
        const form = document.querySelector("form[action$='/connections/valve']");
        return [form.elements.auth_code.value, form.elements.share_code.value];
      });
      if (!same(codes, ["", "CSGO-aaaaa-bbbbb"])) failures.push(`${where}: the link's codes after the switch ${JSON.stringify(codes)}`);
      const keptAnywhere = await browser.run(() => JSON.stringify(Object.fromEntries(Object.entries(sessionStorage))).includes("ABCD-EFGHJ"));
      if (keptAnywhere) failures.push(`${where}: the authentication code is kept in the session`);
      // Linked again, as the match list's downloads need.
      await leave(() => {
        const form = document.querySelector("form[action$='/connections/valve']");
        form.elements.auth_code.value = "ABCD-EFGHJ-KLMN";
        form.elements.share_code.value = "CSGO-aaaaa-bbbbb-ccccc-ddddd-eeeee";
        setTimeout(() => form.querySelector("button[type='submit']").click(), 0);
      });
      assert.equal(await browser.run(() => document.querySelector("#valve").getAttribute("data-valve")), "syncing", `${where}: linked again`);
    }
    await language("de");
    assert.deepEqual(failures, []);
  });
  test("the way back from a replay, a saved team name, a member's role, a ticket's answer, a vote and an addition to a set come back where the player was, their message beside them over none of the page", { timeout: 300000 }, async () => {
    const failures = [];
    for (const [code, width, height] of looks) {
      const where = `${code} at ${width}x${height}`;
      await language(code);
      await browser.resize(width, height);

      // A match with a replay, under the header (the sample's is near the
      // list's top), and back to it by the replay's back link and through
      // the window's history.
      await go("/dashboard/matches");
      const row = await browser.run(() => {
        const rows = [...document.querySelectorAll("li.match-row")].filter((r) => r.querySelector("a[href^='/dashboard/matches/']:not([href*='overlays'])"));
        return rows.length ? `#${rows[rows.length - 1].id}` : null;
      });
      assert.ok(row, `${where}: a match with a replay`);
      const link = `${row} a[href^='/dashboard/matches/']:not([href*='overlays'])`;
      for (const way of ["link", "history"]) {
        const before = await toBottom(row, "start");
        assert.ok(before.scrolled > 0, `${where}: the list scrolled to the row`);
        await leave(click, link);
        if (way === "link") await leave(click, "a.rp-back");
        else await leave(() => { setTimeout(() => history.back(), 0); });
        const after = await standing(row);
        if (jumped(before, after, 0)) failures.push(`${where}: back from the replay by ${way} ${JSON.stringify({ before, after })}`);
      }
      await shoot(`matches-back-${code}-${width}x${height}`);

      // The team's name, saved from the bottom edge.
      await go("/dashboard/team");
      const card = "form[action$='/name']";
      const named = await toBottom(card, "start");
      assert.ok(named.scrolled > 0, `${where}: the team page scrolled to the name`);
      const name = `Team ${code} ${width}`;
      await browser.run(({ card, name }) => { document.querySelector(card).elements.name.value = name; }, { card, name });
      const landed = await leave(click, `${card} button[type='submit']`);
      const saved = await standing(card);
      const said = await message();
      const heading = await browser.run(() => document.querySelector(".team-name").textContent);
      if (!/^\/dashboard\/team#team-name-/.test(landed) || heading !== name || !said || !said.shown || said.under.length || jumped(named, saved, 160))
        failures.push(`${where}: the team's name saved ${JSON.stringify({ landed, heading, named, saved, said })}`);
      await shoot(`team-saved-${code}-${width}x${height}`);

      // A member's role, set on its own page, from the bottom edge: back at
      // the member's row on the team page.
      await go("/dashboard/team");
      const member = await browser.run(() => {
        const links = [...document.querySelectorAll("li.team-row a[href$='/role']")];
        return links.length ? `li.team-row:has(a[href='${links[links.length - 1].getAttribute("href")}'])` : null;
      });
      assert.ok(member, `${where}: a member whose role the player sets`);
      const roleBefore = await toBottom(member);
      await leave((member) => {
        const menu = document.querySelector(`${member} details.team-menu`);
        menu.open = true;
        setTimeout(() => menu.querySelector("a[href$='/role']").click(), 0);
      }, member);
      await browser.run(() => { document.querySelector("input[name='role']:not(:checked)").checked = true; });
      const roleLanded = await leave(click, "form[action$='/role'] button[type='submit']");
      const roleSet = await standing(member);
      const roleSaid = await message();
      if (!roleLanded.startsWith("/dashboard/team#member-") || !roleSaid || !roleSaid.shown || roleSaid.under.length || jumped(roleBefore, roleSet, 160))
        failures.push(`${where}: a member's role set ${JSON.stringify({ roleLanded, roleBefore, roleSet, roleSaid })}`);
      await shoot(`role-set-${code}-${width}x${height}`);

      // An answer to a ticket, from the bottom edge, below the replies.
      await go("/dashboard/tickets");
      const ticket = await browser.run(() => [...document.querySelectorAll("a[href^='/dashboard/tickets/']")].map((a) => a.getAttribute("href")).find((href) => /\/[0-9a-f-]{36}$/.test(href)));
      assert.ok(ticket, `${where}: a ticket to answer`);
      await go(ticket);
      const asked = await toBottom("#answer");
      await browser.run(() => { document.querySelector("#answer textarea").value = "Noch eine Frage"; });
      const answered = await leave(click, "#answer button[type='submit']");
      const stands = await standing("#answer");
      const told = await message();
      if (answered !== `${ticket}#answer` || !told || !told.shown || told.under.length || jumped(asked, stands, 160))
        failures.push(`${where}: the ticket answered ${JSON.stringify({ answered, asked, stands, told })}`);
      await shoot(`ticket-answered-${code}-${width}x${height}`);

      // A vote and an addition to a set, from the bottom edge.
      const list = "/dashboard/arenas?sort=name";
      await go(list);
      const arena = await browser.run(() => {
        const rows = [...document.querySelectorAll("[data-arena]")].filter((r) => r.querySelector(".vote-up:not([disabled])") && r.querySelector("details.dialog button[name='set']"));
        return rows.length ? `#${rows[rows.length - 1].id}` : null;
      });
      assert.ok(arena, `${where}: an arena to vote on and add`);
      const voteBefore = await toBottom(arena);
      await leave(click, `${arena} .vote-up`);
      const voted = await standing(arena);
      if (jumped(voteBefore, voted, 160)) failures.push(`${where}: after a vote ${JSON.stringify({ voteBefore, voted })}`);
      const addBefore = await standing(arena);
      await browser.run((arena) => { document.querySelector(`${arena} details.dialog`).open = true; }, arena);
      await leave(click, `${arena} details.dialog button[name='set']`);
      const added = await standing(arena);
      const addedSaid = await message();
      if (jumped(addBefore, added, 160) || !addedSaid || !addedSaid.shown || addedSaid.under.length)
        failures.push(`${where}: after an addition ${JSON.stringify({ addBefore, added, addedSaid })}`);
      await shoot(`added-${code}-${width}x${height}`);
      // Up the page, the message goes with it, over nothing.
      await browser.run(async () => {
        const scroll = document.querySelector(".page-scroll");
        scroll.dispatchEvent(new WheelEvent("wheel", { deltaY: -60, bubbles: true }));
        scroll.scrollBy({ top: -60, behavior: "instant" });
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      });
      const up = await message();
      if (!up || up.under.length) failures.push(`${where}: the message going up ${JSON.stringify(up)}`);
      await shoot(`added-up-${code}-${width}x${height}`);
    }
    await language("de");
    assert.deepEqual(failures, []);
  });

  test("a lesson marked as completed while its video plays comes back at its button, the video where it was", { timeout: 300000 }, async () => {
    const failures = [];
    // Lessons of the sample courses, each completed once: the first of them
    // not yet completed, with nothing played, for each look.
    const lessons = ["aim/counter-strafing", "aim/wide-and-tight-peeks", "aim/warm-up-routine", "grenades/window-smoke", "grenades/pop-flash"];
    const form = "form:has([data-complete])";
    for (const [code, width, height] of looks) {
      const where = `${code} at ${width}x${height}`;
      await language(code);
      await browser.resize(width, height);
      let lesson = null;
      for (const slug of lessons) {
        await go(`/dashboard/academy/${slug}`);
        const fresh = await browser.run(() => {
          const button = document.querySelector("[data-complete]");
          const video = document.querySelector("video[data-player]");
          return !!button && !button.disabled && !!video && video.getAttribute("data-position") === "0";
        });
        if (fresh) {
          lesson = slug;
          break;
        }
      }
      assert.ok(lesson, `${where}: a lesson to complete`);
      // Played past its second second, and playing on (muted, as a page
      // may play by itself only so), where the browser plays the clip.
      const plays = await browser.run(() => !!document.querySelector("video[data-player]").canPlayType('video/mp4; codecs="avc1.42E01E"'));
      if (plays) {
        await browser.run(async () => {
          const video = document.querySelector("video[data-player]");
          video.muted = true;
          await video.play();
          await new Promise((resolve) => {
            const past = () => {
              if (video.currentTime < 2) return;
              video.removeEventListener("timeupdate", past);
              resolve();
            };
            video.addEventListener("timeupdate", past);
            past();
          });
        });
      }
      const pressed = await toBottom(form);
      const landed = await leave(click, "[data-complete]");
      const stands = await standing(form);
      const said = await message();
      const done = await browser.run(() => document.querySelector("[data-complete]").disabled);
      // Near the page's end its message may stand below it, which moves it
      // up by as much as the message takes.
      const moved = !stands || !stands.inSight || Math.abs(stands.top - pressed.top) > 160;
      if (!landed.endsWith("#complete") || !done || !said || !said.shown || said.under.length || moved)
        failures.push(`${where}: ${lesson} completed ${JSON.stringify({ landed, done, pressed, stands, said })}`);
      await shoot(`lesson-completed-${code}-${width}x${height}`);
      if (!plays) continue;
      // The video stands where it played to, ready to play on.
      const video = await browser.until(() => {
        const video = document.querySelector("video[data-player]");
        return video.readyState >= 1 ? { position: video.getAttribute("data-position"), at: Math.floor(video.currentTime) } : null;
      }, null, `${where}: the video of ${lesson} loaded again`);
      if (!(Number(video.position) >= 2) || video.at !== Number(video.position))
        failures.push(`${where}: ${lesson}'s video after the completion ${JSON.stringify(video)}`);
    }
    await language("de");
    assert.deepEqual(failures, []);
  });

  test("a demo's download moves no row of the match list, and its how-to stays as the player had it", { timeout: 900000 }, async () => {
    const failures = [];
    // Each row: its top below the scroll area's top edge, and whether its
    // how-to's steps show.
    const rows = () => browser.run(() => {
      const area = document.querySelector(".page-scroll").getBoundingClientRect().top;
      return Object.fromEntries([...document.querySelectorAll("li.match-row")].map((row) => {
        const steps = row.querySelector(".match-getit");
        return [row.id, { top: Math.round(row.getBoundingClientRect().top - area), steps: !!steps && steps.checkVisibility() }];
      }));
    });
    const moved = (before, after) => Object.entries(before).filter(([id, was]) =>
      !after[id] || Math.abs(after[id].top - was.top) > 1 || after[id].steps !== was.steps).map(([id]) => id);
    for (const [code, width, height] of looks) {
      const where = `${code} at ${width}x${height}`;
      await language(code);
      await browser.resize(width, height);
      await go("/dashboard/matches");
      const row = await browser.run(() => {
        const found = [...document.querySelectorAll("[data-download]")].find((r) =>
          r.querySelector("form[action$='/matches/download'] button") && r.querySelector(".match-getit"));
        return found ? `#${found.id}` : null;
      });
      assert.ok(row, `${where}: a demo to download, with its how-to`);
      // The row, its how-to read to the end, at the window's bottom edge.
      await browser.run((row) => document.querySelector(row).scrollIntoView({ block: "end", behavior: "instant" }), row);
      const before = await rows();
      const landed = await leave(click, `${row} form[action$='/matches/download'] button`);
      const after = await rows();
      if (moved(before, after).length) {
        // How the answer came, where it stands and what it says.
        const how = await browser.run(() => ({
          came: performance.getEntriesByType("navigation")[0]?.type, scrolled: Math.round(document.querySelector(".page-scroll").scrollTop),
          flash: document.querySelector(".flash")?.textContent.trim().slice(0, 60) ?? null,
        })).catch((error) => ({ error: error.message }));
        failures.push(`${where}: the answer (${landed}) moved ${JSON.stringify({ before, after, ...how })}`);
      }
      await shoot(`download-pressed-${code}-${width}x${height}`);

      // Stopped, or else read to its end and forgotten, so that the next
      // look offers the demo again. (Minutes on a loaded machine: the list
      // reloads itself as the download moves on.)
      const cancel = `${row} form[action$='/download/cancel'] button`;
      if (await browser.run((cancel) => !!document.querySelector(cancel), cancel)) await leave(click, cancel).catch(() => null);
      const download = `${row} form[action$='/matches/download'] button`;
      const next = await browser.until(({ row, download }) => {
        if (document.readyState !== "complete") return null;
        if (document.querySelector(download)) return "offered";
        const element = document.querySelector(row);
        return element && element.getAttribute("data-state") === "ready" ? "ready" : null;
      }, { row, download }, `${where}: the row offering the demo again or ready`, 300000);
      if (next === "ready") {
        await browser.settled();
        const forget = `${row} form[action$='/forget']`;
        await browser.run((forget) => { document.querySelector(forget).closest("details.dialog").open = true; }, forget);
        await leave(click, `${forget} button`);
      }
    }
    await language("de");
    assert.deepEqual(failures, []);
  });

  test("a chip or a choice of a list's filter bar comes back where it stood, its panel of more filters as it was", { timeout: 300000 }, async () => {
    const failures = [];
    // The chip (its label) of a choice of the panel, the order's field, and
    // the panel: where each stands, and whether the panel is open and the
    // chip ticked.
    const bar = () => browser.run(() => {
      const scroll = document.querySelector(".page-scroll");
      const area = scroll.getBoundingClientRect();
      const header = document.querySelector(".top-bar").getBoundingClientRect();
      const chip = document.querySelector(".filter-more input[name='category']").closest("label");
      const top = (element) => {
        const box = element.getBoundingClientRect();
        return box.height > 0 && box.top >= header.bottom - 1 && box.bottom <= area.bottom + 1 ? Math.round(box.top - area.top) : null;
      };
      return {
        open: document.querySelector(".filter-more").open, ticked: chip.querySelector("input").checked,
        chip: top(chip), sort: top(document.querySelector("select[name='sort']").closest("label")), scrolled: Math.round(scroll.scrollTop),
      };
    });
    for (const [code, width, height] of looks) {
      const where = `${code} at ${width}x${height}`;
      await language(code);
      await browser.resize(width, height);
      await go("/dashboard/sets");
      // The panel opened, and the page as far down as it goes until the
      // chip stands just below the header.
      await browser.run(async () => {
        document.querySelector(".filter-more > summary").click();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const scroll = document.querySelector(".page-scroll");
        const chip = document.querySelector(".filter-more input[name='category']").closest("label");
        const under = document.querySelector(".top-bar").getBoundingClientRect().bottom + 24;
        scroll.scrollTo({ top: scroll.scrollTop + chip.getBoundingClientRect().top - under, behavior: "instant" });
      });
      const before = await bar();
      // At the window's minimum the list is long enough to scroll there.
      if (!before.open || before.chip === null || (width === 1024 && before.scrolled === 0))
        assert.fail(`${where}: the panel opened with its chip in view, the page scrolled: ${JSON.stringify(before)}`);
      // Ticked, and the last filter taken away again.
      for (const ticked of [true, false]) {
        const landed = await leave(() => {
          setTimeout(() => document.querySelector(".filter-more input[name='category']").closest("label").click(), 0);
        });
        const after = await bar();
        if (after.ticked !== ticked || !after.open || after.chip === null || Math.abs(after.chip - before.chip) > 1)
          failures.push(`${where}: the chip ${ticked ? "ticked" : "unticked"} (${landed}): ${JSON.stringify({ before, after })}`);
      }
      await shoot(`filter-chip-${code}-${width}x${height}`);
      // Another order, the panel still open, from the order's field just
      // below the header.
      await browser.run(() => {
        const scroll = document.querySelector(".page-scroll");
        const field = document.querySelector("select[name='sort']").closest("label");
        const under = document.querySelector(".top-bar").getBoundingClientRect().bottom + 24;
        scroll.scrollTo({ top: scroll.scrollTop + field.getBoundingClientRect().top - under, behavior: "instant" });
      });
      const sorted = await bar();
      const landed = await leave(() => {
        const select = document.querySelector("select[name='sort']");
        select.value = [...select.options].find((option) => !option.selected).value;
        setTimeout(() => select.dispatchEvent(new Event("change", { bubbles: true })), 0);
      });
      const after = await bar();
      if (!after.open || after.sort === null || Math.abs(after.sort - sorted.sort) > 1)
        failures.push(`${where}: another order (${landed}): ${JSON.stringify({ sorted, after })}`);
    }
    await language("de");
    assert.deepEqual(failures, []);
  });

  test("a form sent or a link followed from the match list as a download's poll would load it again lands on its answer", { timeout: 1500000 }, async () => {
    // What the player does, and where its answer opens: a filter of the
    // list (a link) and a scan for new demos (a form of the header, whose
    // answer has a message), neither inside an open menu, which would hold
    // the list's reload anyway.
    const actions = [
      { name: "filter", lands: (at) => /^\/dashboard\/matches\?/.test(at), message: false },
      { name: "scan", lands: (at) => at === "/dashboard/matches", message: true },
    ];
    const failures = [];
    // Through the front, which holds back the list's polls while the
    // player is about to act, until the player's hook is in place; what
    // the player acted on is kept in the session, which outlives the page.
    const visit = (address) => open(front.base + address);
    const status = "/dashboard/matches/status";
    // The race does not hang on the page's size: the window's minimum in
    // both languages (each round waits a whole download out).
    for (const [code, width, height] of looks.filter(([, width]) => width === 1024)) {
      await language(code);
      await browser.resize(width, height);
      for (const action of actions) {
        const where = `${code} at ${width}x${height}, ${action.name}`;
        await visit("/dashboard/matches");
        const row = await browser.run(() => {
          const found = [...document.querySelectorAll("[data-download]")].find((r) => r.querySelector("form[action$='/matches/download'] button"));
          return found ? `#${found.id}` : null;
        });
        assert.ok(row, `${where}: a demo to download`);
        front.hold(status);
        await leave(click, `${row} form[action$='/matches/download'] button`);
        // At the first answer of the status that would load the list
        // again, before the list takes it, the player acts.
        const from = await browser.run(({ name, status }) => {
          const root = document.querySelector("[data-matches]");
          if (root.getAttribute("data-busy") !== "true") return null;
          if (!window.__documentId) window.__documentId = `${performance.timeOrigin}-${Math.random()}`;
          sessionStorage.removeItem("__player");
          const act = (answer) => {
            sessionStorage.setItem("__player", JSON.stringify(answer));
            if (name === "filter") [...document.querySelectorAll(".match-filters a.chip:not([aria-current])")].find((a) => a.getAttribute("href").includes("?")).click();
            else document.querySelector("form[action$='/matches/scan'] button").click();
          };
          const own = window.fetch;
          window.fetch = function (url, options) {
            if (!String(url).includes(status)) return own.apply(window, arguments);
            const headers = new Headers(options && options.headers);
            headers.set("x-test-hooked", "1");
            return own.call(window, url, { ...options, headers }).then(async (response) => {
              const answer = response.ok ? await response.clone().json().catch(() => null) : null;
              // Out of date: the work done, the download in another phase,
              // or the list's revision changed (which it loads itself
              // again on once it is ten seconds old).
              const phase = answer && answer.download ? String(answer.download.phase || "") : "";
              if (answer && !window.acted && (answer.busy === false || phase !== (root.getAttribute("data-download-phase") || "") ||
                String(answer.revision) !== root.getAttribute("data-revision"))) {
                window.acted = true;
                act(answer);
              }
              return response;
            });
          };
          return window.__documentId;
        }, { name: action.name, status });
        if (!from) {
          front.hold(null);
          failures.push(`${where}: the list did not poll after the download started`);
          continue;
        }
        // The next page: the answer, or the list loaded again by its poll
        // (a reload), measured before its own polls may load it again.
        try {
          await browser.next(from, `${where}: the list stayed as it was`, 120000);
          const landed = await browser.settled();
          const said = await message();
          if (!action.lands(landed) || (action.message && !(said && said.shown))) {
            const how = await browser.run(() => ({
              came: performance.getEntriesByType("navigation")[0]?.type, acted: JSON.parse(sessionStorage.getItem("__player")),
            }));
            failures.push(`${where}: ${JSON.stringify({ landed, said, ...how })}`);
          }
          await shoot(`matches-${action.name}-while-polling-${code}-${width}x${height}`);
        } finally {
          front.hold(null);
        }
        // The download to its end, so that nothing runs on, and the demo
        // forgotten, so that the next round downloads it again.
        // (Minutes on a loaded machine: the list reloads itself as it moves on.)
        await visit("/dashboard/matches");
        for (let end = Date.now() + 300000, seen = null; ; await pause(500)) {
          const now = await browser.run((row) => {
            const root = document.readyState === "complete" && document.querySelector("[data-matches]");
            const element = document.querySelector(row);
            return root ? { busy: root.getAttribute("data-busy"), phase: root.getAttribute("data-download-phase"), row: element && element.getAttribute("data-state") } : null;
          }, row).catch(() => null);
          if (now) seen = now;
          if (now && now.busy === "false") break;
          if (Date.now() > end) assert.fail(`${where}: the download did not end in 300 s (last seen: ${JSON.stringify(seen)})`);
        }
        await browser.settled();
        const forget = `${row} form[action$='/forget']`;
        if (await browser.run((forget) => {
          const form = document.querySelector(forget);
          if (form) form.closest("details.dialog").open = true;
          return !!form;
        }, forget)) await leave(click, `${forget} button`);
      }
    }
    await language("de");
    assert.deepEqual(failures, []);
  });
});
