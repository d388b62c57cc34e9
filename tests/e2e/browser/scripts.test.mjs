// The page scripts in a real browser (TOVRIN_BROWSER: chromium or webkit),
// on test pages of a loopback site that serves the browser-side files.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { isDeepStrictEqual } from "node:util";
import { fileURLToPath } from "node:url";

import { available, launch } from "./drivers.mjs";
import { startSite } from "./fake_site.mjs";
import { endAll, eventually, pageOf } from "./page.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const assets = process.env.TOVRIN_ASSETS_DIR || path.join(source, "build/sanitize/assets");
const bridgeMessages = JSON.parse(readFileSync(path.join(here, "bridge_messages.json"), "utf8"));
// A media element's networkState once it has no source left to try.
const HTML_NETWORK_NO_SOURCE = 3;

let browser;
let site;

// In-page helpers, put on window by each check before it runs. On a page
// whose clock the test moves (clock.js) they wait by the real one; until's
// bound is far past what a loaded machine takes, and the check's values
// then say what was seen.
const helpers = `
  window.sleep = window.__clock ? window.__clock.sleep : function (ms) { return new Promise(function (r) { setTimeout(r, ms); }); };
  // A details element's next toggle, or a dialog's next close, once the
  // page's own handlers of it ran.
  window.toggled = function (details) {
    return new Promise(function (r) { details.addEventListener("toggle", function () { setTimeout(r, 0); }, { once: true }); });
  };
  window.closing = function (dialog) {
    return new Promise(function (r) { dialog.addEventListener("close", function () { setTimeout(r, 0); }, { once: true }); });
  };
  window.key = function (target, key, options) {
    var event = new KeyboardEvent("keydown", Object.assign({ key: key, bubbles: true, cancelable: true }, options || {}));
    target.dispatchEvent(event);
    return event.defaultPrevented;
  };
  window.until = async function (check, ms) {
    var end = performance.now() + (ms || 30000);
    while (performance.now() < end) { if (check()) return true; await sleep(25); }
    return check();
  };
`;

async function open(page) {
  await browser.go("/pages/" + page);
  await browser.run(new Function(helpers));
}

function check(fn, arg) {
  return browser.run(fn, arg);
}


describe(`page scripts in ${browserName}`, { skip: !available(browserName) && `${browserName} is not installed` }, () => {
  before(async () => {
    site = await startSite({ source, assets, pages: path.join(here, "pages") });
    browser = pageOf(await launch(browserName), site.base);
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), site && (() => site.close()));
  });

  test("the style sheet: icons by the maximised state, short windows, tints, and the font subsets by script", { timeout: 60000 }, async () => {
    await open("style.html");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const shown = (id) => getComputedStyle($(id)).display !== "none";
      const out = { normal: [shown("max"), shown("restore")] };
      document.documentElement.setAttribute("data-maximized", "");
      out.maximized = [shown("max"), shown("restore")];
      document.documentElement.removeAttribute("data-maximized");
      out.tint = getComputedStyle($("flash")).backgroundColor;
      // The sheet's dot grid, not the standard properties that would win over it.
      const scroller = $("scroller");
      out.scrollbar = [CSS.supports("selector(::-webkit-scrollbar)"), ["auto", undefined].includes(getComputedStyle(scroller).scrollbarColor),
        scroller.offsetWidth - scroller.clientWidth];
      out.fonts = [getComputedStyle($("pl")).fontFamily.split(",")[0].replace(/"/g, ""), getComputedStyle($("ru")).fontFamily.split(",")[1].trim().replace(/"/g, "")];
      await document.fonts.ready;
      await until(() => [...document.fonts].filter((f) => f.status === "loaded").length >= 3, 5000);
      out.loaded = [...document.fonts].filter((f) => f.status === "loaded")
        .map((f) => f.family.replace(/"/g, "") + " " + f.weight + " " + ({ 0: "latin", 0x100: "latin-ext", 0x301: "cyrillic", 0x460: "cyrillic-ext" }[parseInt(/U\+([0-9a-f]+)/i.exec(f.unicodeRange)[1], 16)] || "other"))
        .sort();
      return out;
    });
    // Headless Chromium hides scroll bars; WebKit draws them 11px wide.
    assert.deepEqual(seen.scrollbar, [true, true, browserName === "webkit" ? 11 : seen.scrollbar[2]]);
    assert.deepEqual(seen.normal, [true, false]);
    assert.deepEqual(seen.maximized, [false, true]);
    assert.match(seen.tint, /^(rgba\(200, 245, 60, 0\.0[78]\d*\)|oklab\(.*\/ 0\.08\)|color\(.*\/ 0\.08\))$/);
    assert.deepEqual(seen.fonts, ["Space Grotesk", "Inter Display"]);
    for (const face of ["Space Grotesk 700 latin", "Space Grotesk 700 latin-ext", "Inter Display 700 cyrillic"]) {
      assert.ok(seen.loaded.includes(face), `${face} in ${seen.loaded.join(", ")}`);
    }
    assert.ok(!seen.loaded.some((f) => f.startsWith("Inter 700") || f.endsWith("cyrillic-ext") || f.startsWith("Inter 400 cyrillic")), seen.loaded.join(", "));

    const height = (id) => check(async (id) => document.getElementById(id).getBoundingClientRect().height, id);
    await browser.resize(1200, 700);
    const short = [await height("group"), await height("item")];
    await browser.resize(1200, 900);
    const tall = [await height("group"), await height("item")];
    assert.deepEqual(short, [1, 32]);
    assert.ok(tall[0] > 1 && tall[1] >= 36, JSON.stringify(tall));
  });

  test("title bar buttons do nothing without the page bridge", { timeout: 30000 }, async () => {
    await open("shell.html");
    const seen = await check(async () => {
      document.querySelectorAll("[data-window]").forEach((b) => b.click());
      await sleep(50);
      return {
        errors: window.__errors,
        maximized: document.documentElement.hasAttribute("data-maximized"),
        label: document.querySelector('[data-window="maximize"]').getAttribute("aria-label"),
      };
    });
    assert.deepEqual(seen, { errors: [], maximized: false, label: "Maximise" });
  });

  test("title bar buttons send the window commands and follow the maximised state", { timeout: 30000 }, async () => {
    await open("shell.html?bridge=1&maximized=1");
    const seen = await check(async () => {
      await until(() => document.documentElement.hasAttribute("data-maximized"));
      const start = {
        maximized: document.documentElement.hasAttribute("data-maximized"),
        label: document.querySelector('[data-window="maximize"]').getAttribute("aria-label"),
      };
      document.querySelectorAll("[data-window]").forEach((b) => b.click());
      window.__maximized = false;
      window.dispatchEvent(new Event("resize"));
      await until(() => !document.documentElement.hasAttribute("data-maximized"));
      return {
        start,
        maximized: document.documentElement.hasAttribute("data-maximized"),
        label: document.querySelector('[data-window="maximize"]').getAttribute("aria-label"),
        sent: window.__bridge,
      };
    });
    assert.deepEqual(seen.start, { maximized: true, label: "Restore" });
    assert.equal(seen.maximized, false);
    assert.equal(seen.label, "Maximise");
    assert.deepEqual(seen.sent, [
      { command: "is_maximized" }, { command: "minimize" }, { command: "toggle_maximize" }, { command: "close" },
      { command: "is_maximized" },
    ]);
    for (const message of seen.sent) assert.ok(bridgeMessages.some((m) => isDeepStrictEqual(m, message)));
  });

  test("header menus: one open at a time, closed by a click outside and by Escape", { timeout: 30000 }, async () => {
    await open("shell.html");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const state = () => ["drawer", "bell", "langs", "account"].filter((id) => $(id).open).join(",");
      const out = {};
      const open = (id) => {
        const shown = toggled($(id));
        $(id).open = true;
        return shown;
      };
      await open("bell");
      await open("langs");
      out.second = state();
      $("langs").open = false;
      await open("drawer");
      await open("account");
      out.drawer = state();
      $("in-bell").click();
      out.clickElsewhere = state();
      await open("account");
      $("account").querySelector("div").click();
      out.clickInside = state();
      $("outside").click();
      out.clickOutside = state();
      await open("bell");
      await open("langs");
      $("modal").show();
      key(document.body, "Escape");
      out.escapeWithDialog = state();
      $("modal").close();
      key(document.body, "Escape");
      out.escape = state();
      out.focus = document.activeElement === $("langs").querySelector("summary");
      return out;
    });
    assert.deepEqual(seen, {
      second: "langs", drawer: "account", clickElsewhere: "", clickInside: "account", clickOutside: "",
      escapeWithDialog: "langs", escape: "", focus: true,
    });
  });

  test("filter bars send themselves on a choice, and the slash key reaches the top search", { timeout: 30000 }, async () => {
    await open("shell.html");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const sent = [];
      $("filters").addEventListener("submit", (event) => {
        sent.push(new URLSearchParams(new FormData($("filters"))).toString());
        event.preventDefault();
      });
      const out = { applyHidden: $("apply").hidden };
      // The enhanced select sends as the native one would.
      const trigger = $("sort").nextElementSibling;
      trigger.click();
      trigger.nextElementSibling.querySelectorAll(".combo-option")[1].click();
      $("mine").click();
      $("words").value = "x";
      $("words").dispatchEvent(new Event("change", { bubbles: true }));
      out.sent = sent;
      $("outside").focus();
      out.slashOutside = key(document.body, "/");
      out.focused = document.activeElement === $("top-search");
      $("text").focus();
      out.slashInText = key($("text"), "/");
      out.slashWithCtrl = key(document.body, "/", { ctrlKey: true });
      return out;
    });
    assert.deepEqual(seen, {
      applyHidden: true, sent: ["sort=top&words=", "sort=top&mine=1&words="],
      slashOutside: true, focused: true, slashInText: false, slashWithCtrl: false,
    });
  });

  test("copy buttons put their text on the clipboard, and an empty text or no clipboard does nothing", { timeout: 30000 }, async () => {
    await open("shell.html");
    const seen = await check(async () => {
      const written = [];
      Object.defineProperty(navigator, "clipboard", {
        configurable: true, value: { writeText: (t) => { written.push(t); return Promise.reject(new Error("refused")); } },
      });
      document.getElementById("copy").click();
      document.getElementById("copy-empty").click();
      Object.defineProperty(navigator, "clipboard", { configurable: true, value: undefined });
      document.getElementById("copy").click();
      await sleep(50);
      return { written, errors: window.__errors };
    });
    assert.deepEqual(seen, { written: ["connect 127.0.0.1:27015; password x"], errors: [] });
  });

  test("a short select jumps by typed letters and sends change only for a new choice", { timeout: 30000 }, async () => {
    await open("select.html");
    const seen = await check(async () => {
      const select = document.getElementById("six");
      const trigger = select.nextElementSibling;
      const panel = trigger.nextElementSibling;
      const events = [];
      select.addEventListener("input", () => events.push("input"));
      select.addEventListener("change", () => events.push("change"));
      const out = {
        value: trigger.querySelector(".combo-value").textContent,
        placeholder: trigger.querySelector(".combo-value").classList.contains("combo-placeholder"),
        labelled: trigger.getAttribute("aria-labelledby").split(" ").length,
        nativeHidden: select.classList.contains("combo-native") && select.tabIndex === -1,
      };
      trigger.focus();
      key(trigger, "b");
      out.searchHidden = panel.querySelector(".combo-search").hidden;
      key(trigger, "e");
      out.active = panel.querySelector(".is-active").textContent;
      key(trigger, "Enter");
      out.chosen = select.value;
      out.events = events.slice();
      out.closed = panel.hidden;
      trigger.click();
      key(trigger, "Enter");
      out.eventsAfterSame = events.length;
      return out;
    });
    assert.deepEqual(seen, {
      value: "Pick", placeholder: true, labelled: 2, nativeHidden: true,
      searchHidden: true, active: "Beta", chosen: "bd", events: ["input", "change"], closed: true, eventsAfterSame: 2,
    });
  });

  test("a select of seven or more options searches, folding letters and marking the hits", { timeout: 30000 }, async () => {
    await open("select.html");
    const seen = await check(async () => {
      const out = {};
      const seven = document.getElementById("seven");
      const trigger7 = seven.nextElementSibling;
      out.copied = [trigger7.getAttribute("aria-label"), trigger7.title];
      trigger7.focus();
      key(trigger7, "d");
      const input7 = trigger7.nextElementSibling.querySelector(".combo-input");
      out.seed = [input7.value, document.activeElement === input7, input7.placeholder];
      key(input7, "Escape");
      out.escapeFocus = document.activeElement === trigger7;

      const trigger = document.getElementById("cities").nextElementSibling;
      const panel = trigger.nextElementSibling;
      const input = panel.querySelector(".combo-input");
      trigger.click();
      const shown = () => [...panel.querySelectorAll(".combo-option")].filter((li) => !li.hidden).map((li) => li.textContent);
      const search = (text) => { input.value = text; input.dispatchEvent(new Event("input")); };
      out.all = panel.querySelector(".combo-count").textContent;
      search("lodz");
      out.lodz = [shown(), [...panel.querySelectorAll(".combo-hit")].map((m) => m.textContent)];
      search("sz");
      out.sz = [shown(), panel.querySelector(".combo-count").textContent];
      search("kra ow");
      out.twoWords = shown();
      search("xyz");
      out.none = [panel.querySelector(".combo-empty").hidden, panel.querySelector(".combo-empty").textContent];
      search("");
      out.cleared = panel.querySelector(".combo-count").textContent;
      out.notEnhanced = ["native", "multi"].map((id) => !!document.getElementById(id).__combo);
      return out;
    });
    assert.deepEqual(seen, {
      copied: ["Seven", "Seven things"],
      seed: ["d", true, "Szukaj"],
      escapeFocus: true,
      all: "12",
      lodz: [["Łódź"], ["Łódź"]],
      sz: [["Warszawa", "Szczecin", "Bydgoszcz"], "3/12"],
      twoWords: ["Kraków"],
      none: [false, "Brak wyników"],
      cleared: "12",
      notEnhanced: [false, false],
    });
  });

  test("Escape in an open select inside an open dialog closes the select only", { timeout: 30000 }, async () => {
    await open("select.html");
    const seen = await check(async () => {
      const box = document.getElementById("box");
      window.qorvaDialog.show(box);
      const trigger = document.getElementById("inner").nextElementSibling;
      trigger.click();
      const opened = !trigger.nextElementSibling.hidden;
      const handledElsewhere = [];
      document.addEventListener("keydown", (e) => handledElsewhere.push(e.key));
      key(trigger, "Escape");
      return { opened, selectOpen: !trigger.nextElementSibling.hidden, dialogOpen: box.open, handledElsewhere };
    });
    assert.deepEqual(seen, { opened: true, selectOpen: false, dialogOpen: true, handledElsewhere: [] });
  });

  test("the launch question shows once over the page, and its not-now link closes it in place", { timeout: 30000 }, async () => {
    await open("dialog.html");
    const seen = await check(async () => {
      // Shown as its script runs, before the page's load.
      const dialog = document.querySelector("[data-launch-ask]");
      const out = {
        open: dialog.open,
        shown: dialog.hasAttribute("data-dialog"),
        backdrop: dialog.previousElementSibling.className,
        focus: document.activeElement.id,
        barInert: document.getElementById("bar").inert,
        inert: ["rail", "header"].map((id) => document.getElementById(id).inert),
        scroll: getComputedStyle(document.getElementById("scroll")).overflowY,
      };
      const before = location.href;
      const gone = closing(dialog);
      document.getElementById("not-now").click();
      await gone;
      out.after = {
        open: dialog.open, stayed: location.href === before,
        backdrops: document.querySelectorAll(".dialog-backdrop").length,
        inert: ["rail", "header"].map((id) => document.getElementById(id).inert),
        scroll: getComputedStyle(document.getElementById("scroll")).overflowY,
      };
      return out;
    });
    assert.deepEqual(seen, {
      open: true, shown: true, backdrop: "dialog-backdrop", focus: "confirm", barInert: false, inert: [true, true], scroll: "hidden",
      after: { open: false, stayed: true, backdrops: 0, inert: [false, false], scroll: "scroll" },
    });
  });

  // A title becomes the page's tooltip (tooltips.js), and stays the name of
  // a control that shows none of its own: text the page hides at a narrower
  // window or container, or from assistive technology, is no name, while
  // text under a body hidden on its way to its place is. Decided again as
  // the control's text shows or goes.
  test("a tooltip's control keeps its own text as its name, whatever hides the page, and at every width", { timeout: 60000 }, async () => {
    await browser.resize(1280, 800);
    await open("tips.html");
    const wide = {
      text: [null, "Every grenade of every match"], icon: ["Remove", null], own: ["Zoom in", null],
      described: ["Clear", "Clear every drawing"], glyph: ["Overtime 1", null], narrow: [null, "Draw on the map"],
      toggle: [null, "Each side's own view"], contained: [null, "Open the arena editor"], unseen: [null, "Shown later"],
      filled: ["Filled in by a script", null],
    };
    // Each step's action in the page, then the names once they are as
    // wanted, or what they were when the wait ran out, named by the step.
    const go = async (what, action, wanted) => {
      const seen = await check(async ({ action, wanted }) => {
        const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        if (action) new Function(action)();
        await frame();
        await until(() => JSON.stringify(tipNames()) === JSON.stringify(wanted), 10000);
        return { placing: document.documentElement.hasAttribute("data-placing"), titles: document.querySelectorAll("[title]").length, names: tipNames() };
      }, { action, wanted });
      assert.deepEqual({ what, ...seen }, { what, placing: false, titles: 0, names: wanted });
    };
    const hidden = await check(() => tipNamesHidden);
    assert.deepEqual({ what: "the page on its way to its place", ...hidden }, { what: "the page on its way to its place", hidden: true, names: wide });
    await go("the page at its place", null, wide);
    await go("a narrower container", "document.getElementById('box').style.width = '600px'", { ...wide, contained: ["Open the arena editor", null] });
    await go("the container as wide again", "document.getElementById('box').style.width = '1000px'", wide);
    await browser.resize(1100, 800);
    await go("a narrower window", null, { ...wide, narrow: ["Draw on the map", null] });
    await browser.resize(1280, 800);
    await go("the window as wide again", null, wide);
    await go("text and titles that scripts change",
      "document.getElementById('filled').append('Saved'); document.getElementById('icon').title = 'Remove the row';" +
      "document.getElementById('later').hidden = false; document.getElementById('text').firstChild.remove();",
      { ...wide, filled: [null, "Filled in by a script"], icon: ["Remove the row", null], text: ["Every grenade of every match", null] });
  });

  test("dialogs stack: Escape closes the last shown, and closing gives back the focus and the page", { timeout: 30000 }, async () => {
    await open("dialog.html");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const asked = document.querySelector("[data-launch-ask]");
      const gone = closing(asked);
      asked.close();
      await gone;
      $("rail").inert = true;  // inert already: stays so
      $("opener").focus();
      window.qorvaDialog.show($("second"));
      window.qorvaDialog.show($("second"));  // already open: nothing
      const out = { focus: document.activeElement.id, backdrops: document.querySelectorAll(".dialog-backdrop").length };
      const second = closing($("second"));
      out.prevented = key(document.body, "Escape");
      await second;
      out.closed = !$("second").open;
      out.focusBack = document.activeElement.id;
      out.inert = ["rail", "header"].map((id) => $(id).inert);
      return out;
    });
    assert.deepEqual(seen, { focus: "second-btn", backdrops: 1, prevented: true, closed: true, focusBack: "opener", inert: [true, false] });
  });

  test("the server pill waits by its data-poll", { timeout: 30000 }, async () => {
    const cases = [["500", 30000], ["soon", 30000], [null, 30000], ["3000", 3000]];
    for (const [poll, wait] of cases) {
      await open("server-pill.html" + (poll === null ? "" : "?poll=" + poll));
      const delays = await check(async () => window.__delays.slice());
      assert.equal(delays[0], wait, `data-poll ${poll}`);
    }
  });

  test("the server pill swaps in the fresh pill and card, and keeps its own through a redirect and asks again", { timeout: 90000 }, async () => {
    site.clear();
    await open("server-pill.html?poll=1000");
    const fresh = await check(async () => {
      await until(() => document.querySelector("[data-server-pill]").textContent === "fresh");
      return [document.querySelector("[data-server-pill]").textContent, document.querySelector("[data-game-card]").textContent];
    });
    assert.deepEqual(fresh, ["fresh", "fresh card"]);
    const asked = site.requests().find((r) => r.path === "/fake/status");
    assert.equal(new URLSearchParams(asked.query).get("next"), "/pages/server-pill.html?poll=1000");

    site.clear();
    await open("server-pill.html?poll=1000&mode=redirect");
    // The redirect is not the end: it asks again after the next wait. The
    // second request comes after the first answer was taken; a loaded
    // machine's timers may run seconds late.
    const statusRequests = () => site.requests().filter((r) => r.path === "/fake/status").length;
    await eventually(() => statusRequests() >= 2 || null, "the pill's second status request after the redirect");
    const kept = await check(async () =>
      [document.querySelector("[data-server-pill]").textContent, document.querySelector("[data-game-card]").textContent]);
    assert.deepEqual(kept, ["old", "old card"]);
  });

  test("dropping a builder row on another posts the move form, naming the row it lands on, and on itself nothing", { timeout: 30000 }, async () => {
    await open("builder.html");
    const seen = await check(async () => {
      const sent = [];
      const form = document.getElementById("move");
      form.addEventListener("submit", (e) => { sent.push(new URLSearchParams(new FormData(form)).toString()); e.preventDefault(); });
      const drag = (from, to) => {
        const data = new DataTransfer();
        document.getElementById("grip" + from).dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
        const row = document.getElementById("row" + from);
        row.dispatchEvent(new DragEvent("dragstart", { bubbles: true, dataTransfer: data }));
        const dragging = row.classList.contains("set-item-dragging");
        const target = document.getElementById("row" + to);
        target.dispatchEvent(new DragEvent("dragover", { bubbles: true, cancelable: true, dataTransfer: data }));
        const over = target.classList.contains("set-item-over");
        target.dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: data }));
        row.dispatchEvent(new DragEvent("dragend", { bubbles: true, dataTransfer: data }));
        return { dragging, over, data: data.getData("text/plain"), left: document.querySelectorAll(".set-item-over, .set-item-dragging").length };
      };
      const self = drag(2, 2);
      const sentAfterSelf = sent.length;
      const moved = drag(4, 1);
      return { self, sentAfterSelf, moved, sent, place: form.getAttribute("data-keep-place") };
    });
    assert.equal(seen.sentAfterSelf, 0);
    assert.equal(seen.place, "row1", "the page comes back at the row the dragged one lands on");
    assert.deepEqual(seen.moved, { dragging: true, over: true, data: "4", left: 0 });
    assert.deepEqual(seen.sent, ["revision=9&from=4&to=1"]);
  });

  test("a page that reloads itself shows what the player looked at: the place its address names while in view, else the same scroll", { timeout: 60000 }, async () => {
    // Reloads the page (by `start`, or by its own refresh) and waits until
    // the new page stands still.
    const reloaded = async (start) => {
      const before = await browser.documentId();
      if (start) await check(start);
      await browser.next(before, "the page did not load again");
      await browser.settled();
      await browser.run(new Function(helpers));
      return check(async () => {
        const scroll = document.querySelector(".page-scroll");
        const row = document.getElementById("row");
        return { top: scroll.scrollTop, row: row && Math.round(row.getBoundingClientRect().top - scroll.getBoundingClientRect().top) };
      });
    };
    const scrollTo = (top) => check((top) => {
      document.querySelector(".page-scroll").scrollTo({ top, behavior: "instant" });
      return document.querySelector(".page-scroll").scrollTop;
    }, top);
    const reload = () => { setTimeout(() => location.reload(), 0); };
    const seen = {};

    await open("places.html");
    await scrollTo(700);
    seen.plain = (await reloaded(reload)).top;
    // The row the address names, 300 px below the scroll area's top, while
    // what stands above it grew by 150 px between the two loads.
    await open("places.html#row");
    // After the browser's own way to the fragment, which open waits for.
    await check(async () => {
      const scroll = document.querySelector(".page-scroll");
      const row = document.getElementById("row");
      scroll.scrollTo({ top: scroll.scrollTop + row.getBoundingClientRect().top - scroll.getBoundingClientRect().top - 300, behavior: "instant" });
    });
    const at = (await reloaded(() => {
      window.name = "150";
      setTimeout(() => location.reload(), 0);
    })).row;
    seen.anchored = at;
    // Out of view, the row names nothing to keep: the same scroll.
    await scrollTo(1400);
    seen.away = (await reloaded(() => {
      window.name = "0";
      setTimeout(() => location.reload(), 0);
    })).top;
    // A new visit of the same address opens where the address says.
    await open("places.html");
    seen.fresh = await check(() => document.querySelector(".page-scroll").scrollTop);
    // A page that refreshes itself by its head's refresh.
    await open("places-refresh.html");
    await scrollTo(1000);
    seen.refreshed = (await reloaded()).top;
    assert.deepEqual(seen, { plain: 700, anchored: 300, away: 1400, fresh: 0, refreshed: 1000 });
  });

  test("the tab keeps the places of the pages left last, and no more", { timeout: 180000 }, async () => {
    // Each visit is an address of its own; its place is kept as it is left.
    const visit = (n) => `places-away.html?visit=${n}`;
    await open(visit(0));
    await check(async () => sessionStorage.clear());
    for (let n = 1; n <= 60; n++) await browser.leave((to) => { setTimeout(() => { location.href = to; }, 0); }, `/pages/${visit(n)}`);
    const kept = await check(async () => Object.keys(sessionStorage)
      .map((key) => /^keep-place \/pages\/places-away\.html\?visit=(\d+)$/.exec(key)).filter(Boolean).map((hit) => Number(hit[1]))
      .sort((a, b) => a - b));
    assert.deepEqual(kept, Array.from({ length: 50 }, (_, i) => 10 + i));
  });

  test("the builder keeps typed settings across its own actions until the page shows other stored ones", { timeout: 60000 }, async () => {
    // Starts an action that loads another page, and waits for that page;
    // its address without the place.
    const leave = async (start) => {
      const at = await browser.act(start);
      await browser.run(new Function(helpers));
      return at.split("#")[0];
    };
    const fields = () => check(async () => {
      const form = document.getElementById("settings");
      return [form.elements.name.value, form.elements.description.value, form.elements.random_order.checked,
        form.elements.endless.checked, form.elements.repeat.value, form.elements.skip_after.value];
    });
    const stored = ["Aim", "Old words", false, true, "1", "0"];
    const typed = ["Evening drills", "Smokes first,\nthen flashes", true, false, "3", "2"];
    // Types the values; the page is then left by the next step.
    const type = (values) => check(async (values) => {
      const form = document.getElementById("settings");
      [form.elements.name.value, form.elements.description.value, form.elements.random_order.checked,
        form.elements.endless.checked, form.elements.repeat.value, form.elements.skip_after.value] = values;
    }, values);

    await open("builder.html");
    await check(async () => sessionStorage.clear());
    assert.deepEqual(await fields(), stored);
    // Add (a post answered by a redirect), then the finder's search and a
    // page link: each loads the builder again with what was typed.
    await type(typed);
    assert.equal(await leave(() => document.getElementById("add").requestSubmit()), "/pages/builder.html");
    assert.deepEqual(await fields(), typed, "after adding");
    assert.equal(await leave(() => document.getElementById("find").requestSubmit()),
      "/pages/builder.html?q=");
    assert.deepEqual(await fields(), typed, "after searching");
    assert.equal(await leave(() => document.getElementById("pager").click()),
      "/pages/builder.html?page=2");
    assert.deepEqual(await fields(), typed, "after a page link");

    // Leaving the builder by another link keeps nothing.
    await leave(() => document.getElementById("away").click());
    await open("builder.html");
    assert.deepEqual(await fields(), stored, "after leaving");

    // A save whose page shows other stored settings: those stand.
    await type(typed);
    assert.equal(await leave(() => document.getElementById("save").click()), "/pages/builder-saved.html");
    assert.deepEqual(await fields(), ["Changed elsewhere", ...stored.slice(1)]);
    await open("builder.html");
    assert.deepEqual(await fields(), stored, "nothing left over");
  });

  test("the ticket form sends once, ticks the parts by kind and previews them", { timeout: 30000 }, async () => {
    await open("tickets.html");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const out = {};
      const submits = [];
      window.addEventListener("submit", (e) => { submits.push(e.defaultPrevented); e.preventDefault(); });
      $("preview").open = true;
      await until(() => $("preview-text").textContent.startsWith("logs="));
      out.closedParts = $("preview-text").textContent;
      $("kind").value = "bug";
      $("kind").dispatchEvent(new Event("change", { bubbles: true }));
      out.bug = [$("logs").checked, $("diagnostics").checked];
      await until(() => $("preview-text").textContent === "logs=1 diagnostics=1");
      out.preview = $("preview-text").textContent;
      $("kind").value = "question";
      $("kind").dispatchEvent(new Event("change", { bubbles: true }));
      out.question = [$("logs").checked, $("diagnostics").checked];
      $("ticket").requestSubmit($("send"));
      out.sending = [$("send").textContent, $("send").disabled];
      $("ticket").requestSubmit($("send"));
      out.submits = submits;
      window.dispatchEvent(new PageTransitionEvent("pageshow", { persisted: true }));
      out.back = [$("send").textContent, $("send").disabled];
      return out;
    });
    assert.deepEqual(seen, {
      closedParts: "logs= diagnostics=", bug: [true, true], preview: "logs=1 diagnostics=1", question: [false, false],
      sending: ["Sending", true], submits: [false, true], back: ["Send", false],
    });
  });

  test("screenshots: kept ones return as chips, limits are checked before any request, refusals show their message", { timeout: 30000 }, async () => {
    await open("tickets.html");
    site.clear();
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const out = {};
      const chips = () => [...$("chips").children].map((li) => li.firstChild.textContent);
      const ids = () => [...$("ticket").querySelectorAll('input[name="attachment_ids"]')].map((i) => i.value);
      out.kept = [chips(), ids()];
      $("chips").querySelector("button").click();
      const add = async (files) => {
        const data = new DataTransfer();
        files.forEach((f) => data.items.add(f));
        $("files").files = data.files;
        $("files").dispatchEvent(new Event("change", { bubbles: true }));
        await until(() => !$("chips").textContent.includes("uploading"));
        await sleep(50);
      };
      const png = (name, size) => new File([new Uint8Array(size)], name, { type: "image/png" });
      await add([new File([], "empty.png", { type: "image/png" }), new File([new Uint8Array(5)], "a.gif", { type: "image/gif" }), png("big.png", 2000)]);
      out.refused = $("shot-error").textContent;
      await add([png("1.png", 10), png("2.png", 11), png("3.png", 12), png("4.png", 13)]);
      out.four = [chips(), ids(), $("shot-error").textContent];
      $("chips").querySelector("button").click();
      $("shots").setAttribute("data-shots", "/fake/upload?mode=413");
      await add([png("5.png", 14)]);
      out.bare413 = $("shot-error").textContent;
      $("shots").setAttribute("data-shots", "/fake/upload?mode=refuse");
      await add([png("6.png", 15)]);
      out.refusedByService = $("shot-error").textContent;
      out.sendEnabled = !$("send").disabled;
      return out;
    });
    assert.deepEqual(seen, {
      kept: [["Kept screenshot"], ["kept-1"]],
      refused: "Too large or empty",
      four: [["1.png", "2.png", "3.png"], ["shot-10", "shot-11", "shot-12"], "At most three"],
      bare413: "Too large or empty",
      refusedByService: "refused by the service",
      sendEnabled: true,
    });
    const uploads = site.requests().filter((r) => r.path === "/fake/upload").map((r) => [r.type, r.length]);
    // The three sent at once reach the site in any order; the later two one by one.
    const together = uploads.slice(0, 3).sort((x, y) => x[1] - y[1]);
    assert.deepEqual([...together, ...uploads.slice(3)], [
      ["image/png", 10], ["image/png", 11], ["image/png", 12], ["image/png", 14], ["image/png", 15]]);
  });

  test("the overlay hides or hands over through the bridge and plays the connection sequence", { timeout: 30000 }, async () => {
    await open("overlay.html?bridge=1");
    const seen = await check(async () => {
      const $ = (id) => document.getElementById(id);
      const panel = $("connect");
      // live, the step's state, progress, connected, messages sent
      const state = () => [panel.hasAttribute("data-live"), $("step0").getAttribute("data-state"),
        panel.getAttribute("data-progress"), panel.hasAttribute("data-connected"), window.__bridge.length];
      const states = { loaded: state() };
      // The page's clock moved to a millisecond before and at each change.
      for (const [name, ms] of [["beforeDone", 1199], ["done", 1], ["beforeConnected", 399], ["connected", 1],
        ["beforeHidden", 1499], ["hidden", 1]]) {
        window.__clock.advance(ms);
        states[name] = state();
      }
      await sleep(0);  // the observer's records of the changes
      const order = window.__states.map((s) => `${s.name}=${s.value}`);
      const automatic = window.__bridge.slice();
      window.__bridge.length = 0;
      $("main-inner").click();
      $("hide").click();
      $("plain").click();
      $("backdrop").click();
      key(document.body, "Escape");
      return { states, order, automatic, sent: window.__bridge.slice() };
    });
    const hide = { command: "emit", event: "overlay:hide" };
    assert.deepEqual(seen.sent, [{ command: "emit", event: "overlay:show-main" }, hide, hide, hide]);
    assert.deepEqual(seen.automatic, [hide]);
    for (const message of seen.sent) assert.ok(bridgeMessages.some((m) => isDeepStrictEqual(m, message)));
    // One step: live, active at 0, done 1.2 s later, connected after a 0.4 s settle, hidden 1.5 s after that.
    const active = [true, "active", "0", false, 0];
    const done = [true, "done", "1", false, 0];
    const connected = [true, "done", "1", true, 0];
    assert.deepEqual(seen.states, {
      loaded: active, beforeDone: active, done, beforeConnected: done, connected, beforeHidden: connected,
      hidden: [true, "done", "1", true, 1],
    });
    const at = (change) => seen.order.indexOf(change);
    assert.ok(at("data-live=") >= 0 && at("data-live=") < at("data-state=active"), seen.order.join(" "));
    assert.ok(at("data-progress=0") < at("data-state=done"), seen.order.join(" "));

    await open("overlay.html");
    const errors = await check(async () => {
      document.getElementById("hide").click();
      key(document.body, "Escape");
      await sleep(50);
      return window.__errors;
    });
    assert.deepEqual(errors, []);
  });

  test("the match list updates its download label in place, reloads when signed out, and waits for an open menu", { timeout: 30000 }, async () => {
    const loads = () => check(async () => Number(sessionStorage.getItem("loads")));
    // Moves the page's clock to its next poll and waits for the poll's
    // answer to be taken: its next poll waiting again.
    const poll = () => check(async () => {
      await until(() => window.__clock.pending() === 1);
      window.__clock.advance(window.__delays[window.__delays.length - 1]);
      await until(() => window.__clock.pending() === 1, 10000);
      return window.__clock.pending();
    });
    site.clear();
    await open("matches.html?scenario=same-phase");
    const start = await loads();
    const labels = [];
    for (let i = 0; i < 3; i++) {
      assert.equal(await poll(), 1);
      labels.push(await check(async () => document.getElementById("label").textContent));
    }
    assert.deepEqual(labels, ["25 %", "25 %", "25 %"]);
    assert.equal(await loads(), start);
    const asked = site.requests().filter((r) => r.path === "/fake/matches-status");
    assert.equal(asked.length, 3);
    assert.equal(asked[0].accept, "application/json");

    // Signed out, an open menu holds the reload at every poll.
    await open("matches.html?scenario=signed-out&menu=open");
    const held = await loads();
    for (let i = 0; i < 2; i++) assert.equal(await poll(), 1);
    assert.equal(await loads(), held);

    // Without one the first poll reloads the page, once: the new page's
    // clock stands until the test moves it.
    await open("matches.html?scenario=signed-out");
    const before = await loads();
    const page = await browser.documentId();
    await check(async () => {
      await until(() => window.__clock.pending() === 1);
      window.__clock.advance(1000);
    });
    await browser.next(page, "the signed-out poll did not reload the page");
    assert.equal(await loads(), before + 1);
    await browser.run(new Function(helpers));
    assert.equal(await check(async () => { await until(() => window.__clock.pending() === 1); return window.__clock.pending(); }), 1);
    assert.equal(await loads(), before + 1);
    await browser.open("about:blank");
  });

  test("while its page is being left the match list keeps no timer", { timeout: 30000 }, async () => {
    await open("matches.html?scenario=same-phase");
    await check(async () => { await until(() => window.__clock.pending() === 1); });
    // Its poll comes due just after a form is sent; the answer's page tells
    // what waited then (the page cannot be asked while the answer is on its way).
    await browser.leave(() => {
      setTimeout(() => {
        const form = document.getElementById("send");
        form.action = "/fake/echo";
        form.requestSubmit();
        window.__clock.advance(1000);
        sessionStorage.setItem("pending", String(window.__clock.pending()));
      }, 0);
    });
    assert.equal(await check(async () => sessionStorage.getItem("pending")), "0");
  });

  test("a link or a send that leaves the page where it is after all lets the match list poll on", { timeout: 300000 }, async () => {
    // The way the page stays: a later handler stops the link or the send,
    // or the answer brings no new document (no content, a download cut
    // short). Chromium gives a page no sign of the latter (leaving.js), so
    // there the page counts as left, as it does while such an answer is
    // on its way.
    const ways = [
      ["stopped-link", "/fake/echo", "stopped=click"], ["stopped-send", "/fake/echo", "stopped=submit"],
      ["no-content-link", "/fake/stay", ""], ["no-content-send", "/fake/stay", ""],
      ["download-link", "/fake/stay", "as=download"], ["download-send", "/fake/stay", "as=download"],
    ].filter(([id]) => browserName === "webkit" || id.startsWith("stopped"));
    const failures = [];
    for (const [id, path, query] of ways) {
      site.clear();
      await open("leaving.html");
      const page = await browser.documentId();
      const status = (r) => r.path === "/fake/matches-status";
      await eventually(() => site.requests().some(status) || null, `${id}: the list's first poll`);
      await check((id) => {
        setTimeout(() => {
          const element = document.getElementById(id);
          if (element instanceof HTMLFormElement) element.requestSubmit();
          else element.click();
        }, 0);
      }, id);
      // Two polls after the action's own request: one on its way as the
      // player acted may come after it whatever the page does.
      const polledOn = () => {
        const requests = site.requests();
        const acted = requests.findIndex((r) => r.path === path && r.query.includes(query));
        return acted >= 0 && requests.slice(acted + 1).filter(status).length >= 2;
      };
      // Polls come every second: the bound is far past what a loaded machine takes.
      const polled = await eventually(polledOn, `${id}: the list polling on`, 30000).catch((error) => error.message);
      const stayed = await check(() => ({ leaving: window.qorvaLeaving(), at: location.pathname }));
      if (polled !== true || await browser.documentId() !== page || !isDeepStrictEqual(stayed, { leaving: false, at: "/pages/leaving.html" }))
        failures.push(`${id}: ${JSON.stringify({ polled, stayed })}`);
    }
    assert.deepEqual(failures, []);
  });

  test("the lesson player sends a refused completion at most once a minute, and again when the network comes back", { timeout: 60000 }, async () => {
    await open("player-clock.html");
    const seen = await check(async () => {
      const video = document.getElementById("video");
      let time = 1800;  // 90 % of the 2000 s the page gives
      Object.defineProperty(video, "currentTime", { get: () => time, set: (value) => { time = value; } });
      const completions = () => window.__fetched.filter((f) => /"completed":true/.test(f.body)).map((f) => f.at);
      const play = async (seconds) => {
        for (let i = 0; i < seconds * 4; i++) {
          if (i) {
            window.__clock.advance(250);
            time += 0.25;
          }
          video.dispatchEvent(new Event("timeupdate"));
          await window.__clock.settle();
        }
      };
      video.dispatchEvent(new Event("loadedmetadata"));
      video.dispatchEvent(new Event("playing"));
      const start = Date.now();
      await play(180);
      const inThreeMinutes = completions().map((at) => (at - start) / 1000);
      const saves = window.__fetched.length;
      window.dispatchEvent(new Event("online"));
      await play(1);
      return { inThreeMinutes, saves, afterOnline: completions().length, done: video.getAttribute("data-completed") };
    });
    // At 0, 60 and 120 s; the saves every 15 s carry the position only.
    assert.deepEqual(seen.inThreeMinutes, [0, 60, 120]);
    assert.ok(seen.saves >= 1 + 11, `${seen.saves} saves`);
    assert.equal(seen.afterOnline, 4);
    assert.equal(seen.done, "false");
    const refused = site.requests().filter((r) => r.path === "/fake/progress" && /"completed":true/.test(r.body));
    assert.equal(refused.length, 4);
  });

  test("the lesson player sends a completion lost to the network again with the next save, not at once", { timeout: 60000 }, async () => {
    site.cutProgress(true);
    try {
      await open("player-lost.html");
      const lost = await check(async () => {
        const video = document.getElementById("video");
        let time = 1800;  // 90 % of the 2000 s the page gives
        Object.defineProperty(video, "currentTime", { get: () => time, set: (value) => { time = value; } });
        window.completions = () => window.__fetched.filter((f) => /"completed":true/.test(f.body)).map((f) => (f.at - window.start) / 1000);
        // Four time updates a second, as a playing video gives them.
        window.play = async (seconds) => {
          for (let i = 0; i < seconds * 4; i++) {
            window.__clock.advance(250);
            time += 0.25;
            video.dispatchEvent(new Event("timeupdate"));
            await window.__clock.settle();
          }
        };
        video.dispatchEvent(new Event("loadedmetadata"));
        video.dispatchEvent(new Event("playing"));
        window.start = Date.now();
        video.dispatchEvent(new Event("timeupdate"));
        await window.__clock.settle();
        await window.play(50);
        return { completions: window.completions(), done: video.getAttribute("data-completed") };
      });
      // At 0 s on crossing 90 %, then with each 15 s save while the network is gone.
      assert.deepEqual(lost.completions, [0, 15, 30, 45]);
      assert.equal(lost.done, "false");
    } finally {
      site.cutProgress(false);
    }
    // The network is back: the next save completes the lesson, and no other follows.
    const back = await check(async () => {
      await window.play(30);
      return { completions: window.completions(), done: document.getElementById("video").getAttribute("data-completed") };
    });
    assert.deepEqual(back.completions, [0, 15, 30, 45, 60]);
    assert.equal(back.done, "true");
  });

  // A loaded machine takes the browser's media stack tens of seconds to
  // give up on a source, past a minute for two under the sanitizers: the
  // waits are generous bounds, not measures.
  const media = 180000;
  // What a player page and the site saw: the message, the media element's
  // events (pages/support/media.js), the state the player's script ran in
  // where the page loads it itself, and what the page asked the site for.
  const playerSeen = async () => ({
    ...(await check(() => ({
      hidden: document.getElementById("message").hidden,
      player: window.__player || null,
      media: window.__media || null,
    }))),
    asked: site.requests().map((r) => r.path).filter((path) => path.startsWith("/fake/")),
  });
  const failureShown = (what) => eventually(playerSeen, what, media, (seen) => !seen.hidden);
  const sourcesAsked = (seen) => seen.asked.filter((path) => path === "/fake/sources").length;

  test("the lesson player asks for fresh addresses once, then shows the failure, also of sources that failed before it ran", { timeout: 400000 }, async () => {
    site.clear();
    await check(async () => { try { localStorage.removeItem("tovrin.quality"); } catch (e) {} });
    await open("player.html");
    await browser.until(() => !document.getElementById("message").hidden || null, undefined, "the player's failure message", media);
    const seen = await check(async () => {
      const message = document.getElementById("message");
      return { hidden: message.hidden, quality: [document.getElementById("quality").hidden, document.getElementById("quality").value] };
    });
    assert.equal(seen.hidden, false);
    assert.deepEqual(seen.quality, [false, "1080p"]);
    assert.equal(site.requests().filter((r) => r.path === "/fake/sources").length, 1);

    // Sources that failed before the script ran are a failure too.
    site.clear();
    await open("player-late.html");
    const late = await failureShown("the late script's failure message");
    assert.equal(late.player && late.player.ran && late.player.network, HTML_NETWORK_NO_SOURCE,
      `the script ran once every source had failed: ${JSON.stringify(late)}`);
    assert.equal(sourcesAsked(late), 1, JSON.stringify(late));
    assert.ok(late.asked.includes("/fake/video-fresh.mp4"), `and tried the fresh address: ${JSON.stringify(late)}`);

    await check(async () => { localStorage.setItem("tovrin.quality", "720p"); });
    site.clear();
    await open("player.html");
    const stored = await check(async () => document.getElementById("quality").value);
    assert.equal(stored, "720p");
    const videos = site.requests().filter((r) => r.path.startsWith("/fake/missing-")).map((r) => r.path);
    // While the page waits for its script, the browser may start once on the
    // markup's first source, a request that can reach the site after the
    // script's; the script itself asks for 720p only.
    assert.ok(videos.includes("/fake/missing-720.mp4"), videos.join(" "));
    assert.ok(videos.filter((p) => p === "/fake/missing-1080.mp4").length <= 1, videos.join(" "));
    assert.ok(videos.every((p) => p === "/fake/missing-720.mp4" || p === "/fake/missing-1080.mp4"), videos.join(" "));
  });

  // The element gives up at the source it tried last, which need not be the
  // last one: the player takes that for the failure too.
  test("the lesson player asks for fresh addresses when the video gives up before its last source", { timeout: 400000 }, async () => {
    const cases = [
      // Passed over without an error of its own.
      { page: "player-unplayable.html", what: "a last source of a type the browser cannot play" },
      // Chromium passes it over too; WebKit tries it.
      { page: "player-added.html", what: "a second source that came while the first loaded", held: true },
    ];
    for (const { page, what, held } of cases) {
      site.clear();
      if (held) {
        // The page is not complete while the site holds its first video.
        await open("blank.html");
        await check((page) => { setTimeout(() => { location.href = `/pages/${page}`; }, 0); }, page);
        await eventually(() => site.requests().some((r) => r.path === "/fake/echo" && r.query === "?player") || null,
          `${what}: the player's script ran`, media);
        site.release("video");
      } else {
        await open(page);
      }
      const seen = await failureShown(`${what}: the player's failure message`);
      assert.equal(sourcesAsked(seen), 1, `${what}: ${JSON.stringify(seen)}`);
      assert.ok(seen.asked.includes("/fake/video-fresh.mp4"), `${what}: the fresh address tried: ${JSON.stringify(seen)}`);
    }
  });
});
