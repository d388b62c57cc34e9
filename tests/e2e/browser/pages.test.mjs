// The program's pages as a player sees them, in a real browser
// (TOVRIN_BROWSER: chromium or webkit): every page the page server wrote,
// at the window's first size and at its minimum, with a screenshot of each,
// its header's menus and drawer opened in turn (menus.mjs); then the
// measures of single controls.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { available, launch } from "./drivers.mjs";
import { startSite } from "./fake_site.mjs";
import { endAll, pageOf } from "./page.mjs";
import { fits, placeholders } from "./fits.mjs";
import { menus } from "./menus.mjs";
import { looks } from "./looks.mjs";
import { checkShell } from "./shell_check.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const assets = process.env.TOVRIN_ASSETS_DIR || path.join(source, "build/sanitize/assets");
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;

// The pages of tests/e2e/server_pages.cpp, and the dashboard of dashboard_page.cpp.
const signedOut = ["login", "steam-waiting", "offline", "licences", "update-required", "updating"];
const signedIn = ["search-ask", "search", "search-arenas", "team-sets", "sets", "community", "set", "set-official", "not-found",
  "arenas", "arenas-mirage", "community-arenas", "arena", "team-arenas", "lineups-map", "lineups-chosen", "lineup",
  "set-stage", "arena-stage", "lineup-stage", "set-long-stage",
  "team", "team-role", "team-remove", "team-join",
  "tickets", "ticket", "tickets-new", "tickets-off", "my-sets", "builder", "builder-empty", "builder-team",
  "game", "game-remote", "game-failed", "setup-cs2", "setup-server", "setup-remote",
  "overview", "section", "connections", "creator", "profile", "match-list", "match-list-picking"];
const address = (name) => (name === "dashboard" ? "/dashboard" : `/server/${name}`);
// The window's size on a large screen, and its minimum there.
const sizes = [[1280, 800], [1024, 680]];

let browser;
let site;

async function show(name) {
  await browser.go(address(name));
}

function measure(fn, arg) {
  return browser.run(fn, arg);
}

describe(`the pages in ${browserName}`, { skip: (!available(browserName) && `${browserName} is not installed`) || (!artefacts && "no rendered pages") }, () => {
  before(async () => {
    site = await startSite({
      source, assets, pages: path.join(here, "pages"),
      dashboard: path.join(artefacts, "dashboard.html"), server: path.join(artefacts, "pages"),
    });
    browser = pageOf(await launch(browserName), site.base);
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), site && (() => site.close()));
  });

  test("every page shows the styled shell and draws its controls as the style sheet asks, at both window sizes", { timeout: 600000 }, async () => {
    const failures = [];
    for (const [width, height] of sizes) {
      await browser.resize(width, height);
      for (const name of [...signedOut, "dashboard", ...signedIn]) {
        const picture = path.join(artefacts, `page-${name}-${width}x${height}-${browserName}.png`);
        // The update's progress reloads itself every second: not while it is measured.
        const found = await checkShell(browser, site.base + address(name) + (name === "updating" ? "?still" : ""), address(name), picture);
        found.push(...await measure(looks));
        found.push(...(await measure(fits)).failures);
        found.push(...await measure(placeholders));
        found.push(...await measure(menus));
        if (signedOut.includes(name)) {
          // A short page fits the window: no scroll bar for a pixel.
          const fits = await measure(() => {
            const scroll = document.querySelector(".page-scroll");
            return scroll.scrollHeight <= scroll.clientHeight ? "" : `${scroll.scrollHeight - scroll.clientHeight}px of scroll`;
          });
          if (fits && height === 800) found.push(fits);
        }
        failures.push(...found.map((failure) => `${name} at ${width}x${height}: ${failure}`));
      }
    }
    await browser.resize(1280, 800);
    assert.deepEqual(failures, []);
  });

  test("a page laid out again when the window changes size: the sidebar gives way to the rail and comes back", { timeout: 30000 }, async () => {
    const shown = () => measure(async () => {
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const sidebar = document.querySelector("aside.w-64, .w-64.xl\\:flex");
      return [innerWidth, getComputedStyle(sidebar).display];
    });
    await browser.resize(1280, 800);
    await show("overview");
    const seen = [await shown()];
    await browser.resize(1024, 680);
    seen.push(await shown());
    await browser.resize(1280, 800);
    seen.push(await shown());
    assert.deepEqual(seen, [[1280, "flex"], [1024, "none"], [1280, "flex"]]);
  });

  test("the sign-in button is 48px high and semibold, with its arrow and label on one line", { timeout: 30000 }, async () => {
    await show("login");
    const seen = await measure(() => {
      const button = document.querySelector("form button[type=submit]");
      const icon = button.querySelector("svg").getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(button.lastChild);
      const label = range.getClientRects();
      const style = getComputedStyle(button);
      return {
        height: button.getBoundingClientRect().height, weight: style.fontWeight, size: style.fontSize,
        lines: label.length, iconBeforeLabel: icon.right <= label[0].left,
        sameLine: Math.abs(icon.top + icon.height / 2 - (label[0].top + label[0].height / 2)) <= 2,
      };
    });
    assert.deepEqual(seen, { height: 48, weight: "600", size: "14px", lines: 1, iconBeforeLabel: true, sameLine: true });
  });

  // The page's own tooltips (tooltips.js): WebKitGTK's tooltip of a title
  // stays where it was drawn until the pointer moves, over the next page or
  // over the panel its control opened.
  test("a control's tooltip is the page's: under it once the pointer rests there, gone once it is pressed or a panel opens, none on the way back", { timeout: 60000 }, async () => {
    await browser.resize(1024, 680);
    await show("builder");
    const seen = await measure(async () => {
      const wait = async (check) => {
        for (let i = 0; i < 400 && !check(); i++) await new Promise((r) => setTimeout(r, 25));
        return check();
      };
      const tip = () => document.querySelector(".page-tip:not([hidden])");
      // Every tip the page shows, in turn.
      window.tipsShown = [];
      new MutationObserver(() => {
        const shown = tip();
        const text = shown ? shown.textContent : null;
        if (text !== window.tipShownLast) window.tipsShown.push(text);
        window.tipShownLast = text;
      }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ["hidden"] });
      const hover = (element) => {
        const box = element.getBoundingClientRect();
        for (const dx of [0, 1]) {
          element.dispatchEvent(new PointerEvent("pointermove", { bubbles: true, pointerType: "mouse", clientX: box.left + box.width / 2 + dx, clientY: box.top + box.height / 2 }));
        }
      };
      const out = { titles: document.querySelectorAll("[title], svg title").length };
      const editor = document.querySelector("form[action$='/editor/open'] button");
      out.editor = editor.getAttribute("data-tip");
      // Another control with a tip of its own, in the window.
      const up = [...document.querySelectorAll("[data-tip]")].find((element) => {
        const box = element.getBoundingClientRect();
        return element.getAttribute("data-tip") !== out.editor && box.width > 0 && box.top >= 0 && box.bottom <= innerHeight;
      });
      out.up = up ? up.getAttribute("data-tip") : null;
      if (!up) return out;
      hover(editor);
      out.shown = await wait(() => !!tip()) && tip().textContent;
      if (tip()) {
        const t = tip().getBoundingClientRect();
        const e = editor.getBoundingClientRect();
        out.under = t.top >= e.bottom && t.left >= 0 && t.right <= innerWidth && t.bottom <= innerHeight;
      }
      editor.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true, pointerType: "mouse" }));
      out.pressed = !tip();
      // Pressed, its tip stays away while the pointer is on it: the next tip
      // shown is the other control's.
      hover(editor);
      hover(up);
      await wait(() => !!tip());
      out.order = window.tipsShown.filter((text) => text !== null);
      document.querySelector("details[data-header-menu]").open = true;
      out.panel = await wait(() => !tip());
      document.querySelector("details[data-header-menu]").open = false;
      hover(up);
      out.again = await wait(() => !!tip());
      return out;
    });
    await browser.act(() => { location.href = "/server/sets"; });
    await browser.leave(() => history.back());
    const back = await measure(() => ({ at: location.pathname, tips: document.querySelectorAll(".page-tip:not([hidden])").length }));
    await browser.resize(1280, 800);
    assert.deepEqual({ ...seen, back }, {
      titles: 0, editor: seen.editor, up: seen.up, shown: seen.editor, under: true, pressed: true,
      order: [seen.editor, seen.up], panel: true, again: true, back: { at: "/server/builder", tips: 0 },
    });
    assert.ok(seen.editor && seen.up && seen.editor !== seen.up, JSON.stringify(seen));
  });

  test("the filter bar: a boxed search field, one chevron per select, and an open list in the text font", { timeout: 30000 }, async () => {
    await show("sets");
    const seen = await measure(async () => {
      const box = document.querySelector(".filter-search");
      const input = box.querySelector("input");
      const trigger = document.querySelector("select[name=map]").nextElementSibling;
      trigger.click();
      const option = trigger.nextElementSibling.querySelector(".combo-option");
      const style = getComputedStyle(option);
      const out = {
        box: [getComputedStyle(box).borderTopWidth, getComputedStyle(box).backgroundColor],
        inputInside: box.getBoundingClientRect().left < input.getBoundingClientRect().left &&
          input.getBoundingClientRect().right <= box.getBoundingClientRect().right,
        chevrons: trigger.querySelectorAll("svg").length,
        triggerArrow: getComputedStyle(trigger).backgroundImage,
        option: [style.fontFamily.split(",")[0].replace(/"/g, ""), style.textTransform, style.fontSize],
      };
      return out;
    });
    await browser.screenshot(path.join(artefacts, `page-sets-map-list-open-${browserName}.png`));
    assert.deepEqual(seen, {
      box: ["1px", "rgb(18, 20, 18)"], inputInside: true, chevrons: 1, triggerArrow: "none",
      option: ["Inter", "none", "13px"],
    });

    await show("search");
    const search = await measure(() => {
      const input = document.querySelector(".filter-search__input").getBoundingClientRect();
      const form = document.querySelector("form.filter-bar").getBoundingClientRect();
      return { share: input.width / form.width };
    });
    assert.ok(search.share > 0.4, `the search field takes ${Math.round(search.share * 100)} % of its bar`);
  });

  test("the report dialog opens as a panel over the action row and moves nothing", { timeout: 30000 }, async () => {
    await show("set");
    const seen = await measure(async () => {
      const row = document.querySelector(".page-actions");
      const dialog = [...row.querySelectorAll("details.dialog")].pop();
      const boxes = () => [row, ...row.children, document.querySelector(".page-actions ~ *, header ~ *")]
        .filter(Boolean).map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map(Math.round).join(","); });
      const before = boxes();
      // Placed by the page's toggle handler.
      const toggled = new Promise((r) => dialog.addEventListener("toggle", () => requestAnimationFrame(() => requestAnimationFrame(r)), { once: true }));
      dialog.querySelector("summary").click();
      await toggled;
      const panel = dialog.querySelector(":scope > div");
      const box = panel.getBoundingClientRect();
      const summary = dialog.querySelector("summary").getBoundingClientRect();
      const style = getComputedStyle(panel);
      const out = {
        open: dialog.open, moved: boxes().filter((b, i) => b !== before[i]).length,
        position: style.position, width: Math.round(box.width), fill: style.backgroundColor,
        below: box.top >= summary.bottom, inWindow: box.left >= 0 && box.right <= innerWidth,
        over: document.elementFromPoint(box.left + box.width / 2, box.top + 10).closest("details") === dialog,
      };
      return out;
    });
    await browser.screenshot(path.join(artefacts, `page-set-report-open-${browserName}.png`));
    assert.deepEqual(seen, {
      open: true, moved: 0, position: "absolute", width: 320, fill: "rgb(18, 20, 18)", below: true, inWindow: true, over: true,
    });
  });

  test("a required choice sent with none chosen says so in the page under its options, over none of its panel or page, and a choice ends it", { timeout: 60000 }, async () => {
    // The set's report panel, and the role page with no role chosen.
    const seenAll = {};
    const expectedAll = {};
    for (const [name, holder] of [["set", "details.dialog:has(input[name='reason'])"], ["team-role", "form:has(input[name='role'])"]]) {
      await show(name);
      const seen = await measure(async (holder) => {
        const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const box = document.querySelector(holder);
        if (box.matches("details")) {
          box.querySelector("summary").click();
          await frames();
        }
        const options = [...box.querySelectorAll("input[type='radio']")];
        options.forEach((option) => { option.checked = false; });
        // Whether the browser was left to show its own bubble: the event as
        // it reaches the field, after the page's listeners.
        const bubbles = [];
        options[0].addEventListener("invalid", (event) => bubbles.push(!event.defaultPrevented), { once: true });
        const sent = [];
        (box.matches("form") ? box : box.querySelector("form")).addEventListener("submit", () => sent.push(true));
        box.querySelector("button[type='submit']").click();
        await frames();
        const message = box.querySelector("[data-choice-error]");
        const rect = (element) => element.getBoundingClientRect();
        const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        const title = box.querySelector("legend");
        const labels = options.map((option) => option.closest("label"));
        const out = {
          sent: sent.length, bubbles,
          text: message ? message.textContent : null,
          below: message ? rect(message).top >= rect(labels[labels.length - 1]).bottom : null,
          over: message ? [title, ...labels].filter((element) => overlaps(rect(message), rect(element))).map((element) => element.textContent.trim().slice(0, 30)) : null,
          inside: message ? ((frame) => rect(message).left >= frame.left && rect(message).right <= frame.right && rect(message).bottom <= frame.bottom)(
            rect(box.matches("details") ? box.querySelector(":scope > div") : box)) : null,
          shown: message ? document.elementFromPoint(rect(message).left + 4, rect(message).top + rect(message).height / 2) === message : null,
          focused: document.activeElement === options[0],
          invalid: options.map((option) => option.getAttribute("aria-invalid")),
        };
        return out;
      }, holder);
      await browser.screenshot(path.join(artefacts, `page-${name}-choice-refused-${browserName}.png`));
      seen.chosen = await measure(async (holder) => {
        const box = document.querySelector(holder);
        const options = [...box.querySelectorAll("input[type='radio']")];
        options[1].closest("label").click();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return { message: !!box.querySelector("[data-choice-error]"), invalid: options.map((option) => option.getAttribute("aria-invalid")) };
      }, holder);
      const said = await measure(() => document.body.getAttribute("data-field-required-choice"));
      const expected = {
        sent: 0, bubbles: [false], text: said, below: true, over: [], inside: true, shown: true, focused: true,
        invalid: seen.invalid.map(() => "true"), chosen: { message: false, invalid: seen.invalid.map(() => null) },
      };
      seenAll[name] = seen;
      expectedAll[name] = expected;
    }
    assert.deepEqual(seenAll, expectedAll);
  });

  test("tab strips do not scroll, and the current tab's underline sits on the strip's hairline", { timeout: 60000 }, async () => {
    for (const [width, height] of sizes) {
      await browser.resize(width, height);
      for (const name of ["team-sets", "community"]) {
        await show(name);
        const seen = await measure(() => {
          const tabs = document.querySelector(".page-tabs");
          const current = tabs.querySelector("[aria-current=page]");
          return {
            scroll: [tabs.scrollWidth - tabs.clientWidth, tabs.scrollHeight - tabs.clientHeight],
            underline: [getComputedStyle(current).borderBottomColor, getComputedStyle(current).borderBottomWidth],
            onEdge: Math.round(tabs.getBoundingClientRect().bottom - current.getBoundingClientRect().bottom),
          };
        });
        assert.deepEqual(seen, { scroll: [0, 0], underline: ["rgb(200, 245, 60)", "2px"], onEdge: 0 }, `${name} at ${width}x${height}`);
      }
    }
    await browser.resize(1280, 800);
  });

  test("a lineup list with a chosen lineup marks its row and draws its throw current over both radar levels", { timeout: 30000 }, async () => {
    await show("lineups-chosen");
    const seen = await measure(async () => {
      const key = "nuke-outside:roof-flash";
      const row = document.querySelector(`li[data-lineup="${key}"]`);
      const other = document.querySelector(`li[data-lineup]:not([data-lineup="${key}"])`);
      const shot = document.querySelector(`a[data-throw="${key}"]`);
      const plain = document.querySelector(`a[data-throw]:not([data-throw="${key}"])`);
      const pictures = [...document.querySelectorAll("figure svg image")];
      const loaded = await Promise.all(pictures.map(async (image) => {
        const reply = await fetch(image.href.baseVal);
        return `${reply.status} ${reply.headers.get("content-type")}`;
      }));
      const levels = [...document.querySelectorAll("figure [data-level]")];
      const boxes = levels.map((level) => level.querySelector("svg").getBoundingClientRect());
      return {
        row: [row.getAttribute("aria-current"), getComputedStyle(row).backgroundColor !== getComputedStyle(other).backgroundColor],
        others: document.querySelectorAll("li[aria-current]").length,
        shot: [shot.getAttribute("aria-current"), getComputedStyle(shot.querySelector("line")).strokeWidth,
          shot.querySelectorAll("circle")[1].getAttribute("r"), getComputedStyle(shot.querySelectorAll("circle")[1]).fill],
        plain: [plain.hasAttribute("aria-current"), getComputedStyle(plain.querySelector("line")).strokeWidth],
        levels: levels.map((level) => [level.dataset.level, level.querySelector(".map-level-tag").textContent !== ""]),
        loaded,
        sideBySide: boxes.length === 2 && Math.abs(boxes[0].top - boxes[1].top) < 1 && boxes[0].right <= boxes[1].left &&
          boxes[0].width > 100,
        square: boxes.every((box) => Math.abs(box.width - box.height) < 1),
      };
    });
    await browser.screenshot(path.join(artefacts, `page-lineups-chosen-throw-${browserName}.png`));
    assert.deepEqual(seen, {
      row: ["true", true], others: 1,
      shot: ["true", "5px", "11", "rgb(200, 245, 60)"],
      plain: [false, "3px"],
      levels: [["default", true], ["lower", true]],
      loaded: ["200 image/png", "200 image/png"],
      sideBySide: true, square: true,
    });
  });

  test("the builder: its filter script hides the finder's button, and a dragged row posts the hidden move form", { timeout: 30000 }, async () => {
    await show("builder");
    const seen = await measure(() => {
      const sent = [];
      const form = document.querySelector("form[data-move]");
      form.addEventListener("submit", (e) => { sent.push(new URLSearchParams(new FormData(form)).toString()); e.preventDefault(); });
      const rows = [...document.querySelectorAll("[data-set-items] .set-item")];
      const drag = (from, to) => {
        const data = new DataTransfer();
        rows[from].querySelector("[data-drag]").dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
        rows[from].dispatchEvent(new DragEvent("dragstart", { bubbles: true, dataTransfer: data }));
        rows[to].dispatchEvent(new DragEvent("dragover", { bubbles: true, cancelable: true, dataTransfer: data }));
        rows[to].dispatchEvent(new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: data }));
        rows[from].dispatchEvent(new DragEvent("dragend", { bubbles: true, dataTransfer: data }));
      };
      drag(1, 1);
      const afterSelf = sent.length;
      drag(0, 2);
      return {
        afterSelf, sent, rows: rows.length,
        applyHidden: document.querySelector("form[role=search] [data-auto-submit-hide]").hidden,
      };
    });
    assert.deepEqual(seen, {
      afterSelf: 0, rows: 4, applyHidden: true,
      sent: ["from=0&to=2&revision=9&next=%2Fdashboard%2Fmy-sets%2F0b6f1c2d-3e4a-4b5c-8d6e-7f8091a2b3c4"],
    });
  });

  test("My sets and the builders run their scripts: the filter bar loses its button, a builder row takes a drag", { timeout: 30000 }, async () => {
    const seen = {};
    for (const name of ["my-sets", "builder", "builder-empty", "builder-team"]) {
      await show(name);
      seen[name] = await measure(() => {
        const apply = document.querySelector("form[role=search] [data-auto-submit-hide]");
        const grip = document.querySelector("[data-set-items] .set-item [data-drag]");
        if (grip) grip.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }));
        return {
          applyHidden: apply ? apply.hidden : null,
          builder: document.querySelectorAll('script[src="/assets/js/builder.js"]').length,
          draggable: grip ? grip.closest(".set-item").draggable : null,
        };
      });
    }
    assert.deepEqual(seen, {
      "my-sets": { applyHidden: true, builder: 0, draggable: null },
      builder: { applyHidden: true, builder: 1, draggable: true },
      "builder-empty": { applyHidden: true, builder: 1, draggable: null },
      "builder-team": { applyHidden: true, builder: 1, draggable: true },
    });
  });

  test("a set opened from the official list shows the official section in its back link and the rail", { timeout: 30000 }, async () => {
    await show("set-official");
    const seen = await measure(() => ({
      back: document.querySelector(".page-back").getAttribute("href"),
      current: [...document.querySelectorAll("[aria-current=page]")].map((a) => a.getAttribute("href")).filter(Boolean),
    }));
    assert.equal(seen.back, "/dashboard/sets");
    assert.ok(seen.current.length > 0 && seen.current.every((href) => href === "/dashboard/sets"), seen.current.join(" "));
  });

  test("team page: one member menu open at a time, Escape closes it, and the copy button carries the invite address", { timeout: 30000 }, async () => {
    await show("team");
    const opened = await measure(async () => {
      const menus = [...document.querySelectorAll("details.team-menu")];
      // A menu's toggle, once the page's own handler of it ran.
      const open = (menu) => {
        const toggled = new Promise((r) => menu.addEventListener("toggle", () => setTimeout(r, 0), { once: true }));
        menu.querySelector("summary").click();
        return toggled;
      };
      await open(menus[0]);
      const first = menus.map((m) => m.open);
      await open(menus[1]);
      const panel = menus[1].querySelector(".team-menu-panel").getBoundingClientRect();
      const copy = document.querySelector("button[data-copy]");
      return {
        menus: menus.length, first, second: menus.map((m) => m.open),
        panelInWindow: panel.left >= 0 && panel.right <= innerWidth && panel.height > 0,
        copy: copy.getAttribute("data-copy"), link: document.querySelector("input.team-link").value,
      };
    });
    await browser.screenshot(path.join(artefacts, `page-team-menu-open-${browserName}.png`));
    const closed = await measure(async () => {
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
      return [...document.querySelectorAll("details.team-menu")].map((m) => m.open);
    });
    assert.equal(opened.menus, 3);
    assert.deepEqual(opened.first, [true, false, false]);
    assert.deepEqual(opened.second, [false, true, false]);
    assert.ok(opened.panelInWindow);
    assert.match(opened.copy, /^http:\/\/127\.0\.0\.1:\d+\/team\/join\/AbCdEfGh-_123456$/);
    assert.equal(opened.link, opened.copy);
    assert.deepEqual(closed, [false, false, false]);
  });

  test("the coach panel: a tab shows its panel and hides the others, with no request", { timeout: 30000 }, async () => {
    await show("overview");
    site.clear();
    const shown = () => measure(() => ["strafe", "spotted", "recoil"].map((slug) => {
      const panel = document.querySelector(`.coach-panel-${slug}`);
      return [slug, getComputedStyle(panel).display, panel.getBoundingClientRect().height > 0];
    }));
    const before = await shown();
    const tab = await measure(async () => {
      const label = document.querySelector('label[for="coach-spotted"]');
      label.click();
      return { checked: document.getElementById("coach-spotted").checked, underline: getComputedStyle(label).borderBottomColor };
    });
    const after = await shown();
    await browser.screenshot(path.join(artefacts, `page-overview-spotted-${browserName}.png`));
    assert.deepEqual(before, [["strafe", "grid", true], ["spotted", "none", false], ["recoil", "none", false]]);
    assert.deepEqual(after, [["strafe", "none", false], ["spotted", "grid", true], ["recoil", "none", false]]);
    assert.deepEqual(tab, { checked: true, underline: "rgb(200, 245, 60)" });
    assert.deepEqual(site.requests(), []);
    const news = await measure(() => {
      document.querySelector(".page-scroll").style.scrollBehavior = "auto";
      document.getElementById("news-heading").scrollIntoView();
      return [...document.querySelectorAll(".news-card")].map((card) => {
        const box = card.getBoundingClientRect();
        return [Math.round(box.top), Math.round(box.height)];
      });
    });
    await browser.screenshot(path.join(artefacts, `page-overview-news-${browserName}.png`));
    assert.equal(news.length, 4);
    // Cards side by side are of one height, their buttons on one line.
    assert.ok(news.every(([top, h]) => news.every(([t, g]) => t !== top || g === h)), JSON.stringify(news));
  });

  test("the ticket pages: a reply is sent once, and a picked PNG is uploaded into a hidden attachment id", { timeout: 30000 }, async () => {
    await show("ticket");
    const reply = await measure(async () => {
      const submits = [];
      window.addEventListener("submit", (e) => { submits.push(e.defaultPrevented); e.preventDefault(); });
      const form = document.querySelector("[data-answer-form]");
      const button = form.querySelector("button[type=submit]");
      form.querySelector("textarea").value = "thanks";
      form.requestSubmit(button);
      form.requestSubmit(button);
      return { submits, sending: button.textContent === button.getAttribute("data-sending"), disabled: button.disabled };
    });
    assert.deepEqual(reply, { submits: [false, true], sending: true, disabled: true });

    await show("tickets-new");
    site.clear();
    await measure(() => {
      const input = document.querySelector("[data-shots-input]");
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10])], "shot.png", { type: "image/png" }));
      input.files = data.files;
      input.dispatchEvent(new Event("change", { bubbles: true }));
    });
    await browser.until(() => !!document.querySelector('form input[name="attachment_ids"]') || null, undefined, "the picked PNG's attachment id");
    const picked = await measure(() => {
      // The page scrolls smoothly; the screenshot wants the place at once.
      document.querySelector(".page-scroll").style.scrollBehavior = "auto";
      document.querySelector("[data-shots]").scrollIntoView();
      const ids = [...document.querySelectorAll('form input[name="attachment_ids"]')].map((i) => i.value);
      return { ids, chips: [...document.querySelectorAll("[data-shots-list] li")].map((li) => li.firstChild.textContent) };
    });
    assert.deepEqual(picked, { ids: ["shot-8"], chips: ["shot.png"] });
    const uploads = site.requests().filter((r) => r.path === "/dashboard/tickets/attachments");
    assert.deepEqual(uploads.map((r) => [r.method, r.type, r.length]), [["POST", "image/png", 8]]);
    await browser.screenshot(path.join(artefacts, `page-tickets-new-shot-${browserName}.png`));
  });

  test("the overlay pages: Escape and every button raise no script error without the bridge, and the connect page plays through", { timeout: 60000 }, async () => {
    await browser.resize(1440, 900);
    const failures = [];
    for (const name of ["overlay-routines", "overlay-bootcamps", "overlay-connect", "overlay-not-found", "overlay-signed-out"]) {
      await show(name);
      await browser.screenshot(path.join(artefacts, `page-${name}-${browserName}.png`));
      const seen = await measure(async () => {
        const errors = [];
        addEventListener("error", (event) => errors.push(String(event.message)));
        addEventListener("unhandledrejection", (event) => errors.push(String(event.reason)));
        const before = location.href;
        document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
        const buttons = [...document.querySelectorAll("[data-overlay-hide], [data-overlay-main]")];
        for (const button of buttons) (button.querySelector("svg") || button).dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true }));
        document.querySelector(".overlay-stage").click();
        document.querySelector(".overlay-backdrop").click();
        await new Promise((r) => setTimeout(r, 100));
        const bar = document.querySelector(".overlay-bar").getBoundingClientRect();
        return { errors, buttons: buttons.length, stayed: location.href === before, bar: Math.round(bar.height) };
      });
      if (seen.errors.length) failures.push(`${name}: ${seen.errors.join("; ")}`);
      if (!seen.stayed) failures.push(`${name}: a button navigated`);
      if (seen.buttons < 1) failures.push(`${name}: no buttons`);
      if (seen.bar < 40) failures.push(`${name}: the header bar is ${seen.bar}px high`);
      failures.push(...browser.errors().map((e) => `${name}: ${e}`));
    }
    assert.deepEqual(failures, []);

    // The sequence plays from the page's first script on, on the page's own
    // clock, so its steps are recorded from before it starts.
    await browser.go("/server/overlay-connect?spy");
    await browser.until(() => document.querySelector("[data-connect]").hasAttribute("data-connected") || null, undefined,
      "the connect page's connected state");
    const played = await measure(async () => {
      const panel = document.querySelector("[data-connect]");
      const at = (name, value) => window.__states.findIndex((s) => s.name === name && (value === undefined || s.value === value));
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      return {
        progress: panel.getAttribute("data-progress"), connected: panel.hasAttribute("data-connected"),
        states: [...panel.querySelectorAll("[data-step]")].map((step) => step.getAttribute("data-state")),
        done: getComputedStyle(panel.querySelector(".connect-done")).display,
        reached: at("data-progress", "3") >= 0 && at("data-progress", "3") < at("data-connected"),
      };
    });
    await browser.screenshot(path.join(artefacts, `page-overlay-connected-${browserName}.png`));
    assert.deepEqual(played, { progress: "3", connected: true, states: ["done", "done", "done"], done: "flex", reached: true });
    await browser.resize(1280, 800);
  });
});
