// The program's pages in Polish, German, Russian and Ukrainian, in a real
// browser (TOVRIN_BROWSER: chromium or webkit), at the window's first size
// and at its minimum: every page the page server wrote in each language
// (tests/e2e/server_pages.cpp, with a search for 500 letters and the builder
// of a set with an 80-letter name), and the replay viewer and the overlays
// view of a match and the match list on the page server itself, and there
// the set builder in every other language. No page is
// wider than its window, no control cuts its label, and no name or sentence
// ends in an ellipsis (fits.mjs); setting a filter moves nothing else in the
// filter bar, nor does opening its panel of more filters; the report-a-problem link draws one icon on every page; no
// template writes words of its own, which would stay in English in every
// language; the
// header's buttons are reached, the drawer covers the window, and no text
// is drawn over other text with the drawer or a header menu open
// (menus.mjs); the replay's kill box shows its caption whole, and the
// header's search field its placeholder, in every language. Screenshots of
// the pages that long words and long labels strain, and of the open drawer.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual as same } from "node:util";

import { available, launch } from "./drivers.mjs";
import { startSite } from "./fake_site.mjs";
import { fits, placeholders } from "./fits.mjs";
import { menus } from "./menus.mjs";
import { endAll, pageOf } from "./page.mjs";
import { missingProgram, programs, startPageServer } from "./page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const browserName = process.env.TOVRIN_BROWSER || "chromium";
const assets = process.env.TOVRIN_ASSETS_DIR || path.join(source, "build/sanitize/assets");
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;

const measured = ["pl", "de", "ru", "uk"];
// CTest measures the pages in parts, each of its languages (TOVRIN_LANGUAGES).
const languages = process.env.TOVRIN_LANGUAGES ? process.env.TOVRIN_LANGUAGES.split(" ") : measured;
const sizes = [[1280, 800], [1024, 680]];
// Pictures kept of each language at each size: the page's top, or the
// places named, each scrolled into the middle of the window.
const pictured = new Map([
  ["overview", [".coach", "#news-heading"]], ["team", [".team-pair"]], ["team-long", [".team-row"]],
  ["search-long", [null]], ["builder-long", [null]], ["my-sets-long", [null]], ["ticket-long", [null]],
  ["lineups-map", ["li[data-lineup]"]], ["lineup", [null]], ["replay", [null]], ["matches", [null]],
  ["set-stage", [null]], ["arena-stage", [null]], ["set-long-stage", [null]], ["arenas", [null]],
  ["arenas-mirage", [null]], ["tickets-long", [null]], ["lineup-stage", [null]], ["builder-empty", [".empty-state"]],
]);
// Pages also pictured with the last of these menus open, its button
// scrolled to the window's bottom.
const menuPictured = new Map([["team", "details.team-menu"], ["matches", "details.dialog:has(> .match-forget)"]]);
// Pages also pictured with the drawer open, where the window has one.
const drawerPictured = ["overview", "builder", "matches"];

let browser;
let count = { pages: 0, elements: 0 };

// The filter bar's pieces as laid out: where each stands and how wide it is.
const barLayout = () => [...document.querySelectorAll(".filter-bar > :not([type=hidden])")]
  .filter((piece) => piece.getBoundingClientRect().width > 0)
  .map((piece) => {
    const box = piece.getBoundingClientRect();
    const text = (piece.textContent || piece.getAttribute("placeholder") || "").trim().replace(/\s+/g, " ").slice(0, 30);
    return { piece: `${piece.tagName.toLowerCase()}.${[...piece.classList].join(".")} "${text}"`, at: [box.left, box.top, box.width].map(Math.round) };
  });
// The filter bar as its panel of more filters opens: every piece of the bar
// and of its foot's line (the summary, the count, the reset link) where it
// stood, the chips on lines of their own below. Gives what moved.
const panelOpening = async () => {
  const more = document.querySelector(".filter-bar .filter-more:not([open])");
  if (!more) return [];
  const pieces = () => [...document.querySelectorAll(".filter-bar > :not([type=hidden], .filter-foot), .filter-foot > :not(.filter-more), .filter-more > summary")]
    .filter((piece) => piece.getBoundingClientRect().width > 0)
    .map((piece) => {
      const box = piece.getBoundingClientRect();
      const text = (piece.textContent || piece.getAttribute("placeholder") || "").trim().replace(/\s+/g, " ").slice(0, 30);
      return `${piece.tagName.toLowerCase()}.${[...piece.classList].join(".")} "${text}" at ${[box.left, box.top, box.width].map(Math.round)}`;
    });
  const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const closed = pieces();
  more.open = true;
  await frames();
  const opened = pieces();
  more.open = false;
  await frames();
  const moved = opened.filter((piece) => !closed.includes(piece));
  return moved.length ? [`the filter bar moves as its panel of more filters opens: ${JSON.stringify(closed)} closed, ${JSON.stringify(moved)} open`] : [];
};
// Pages of one list with no filter set and with one: the second's bar lays
// out as the first's, its reset link shown in the room it kept.
const barPairs = [["arenas", "arenas-mirage"]];
const bars = new Map();
// Pages of one state and of the same with a line that comes and goes (the
// match list while the demo chooser is open): the page's parts stand as
// they stood, and the line lies in the room between them. Also as the list's
// summary gains the age of its last check, as after the first scan.
const partPairs = [["match-list", "match-list-picking", ".match-progress"]];
const parts = new Map();
const checkedNow = (language) => readFileSync(path.join(source, "locales", language, "matches.ftl"), "utf8")
  .match(/^matches-checked-now = (.*)$/m)[1];
const partLayout = ({ line, aged }) => {
  const box = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map(Math.round); };
  const layout = () => [...document.querySelectorAll(".page > *")].filter((part) => part.getBoundingClientRect().height > 1)
    .map((part) => ({ piece: `${part.tagName.toLowerCase()}.${[...part.classList].join(".")}`, at: box(part) }));
  const passing = line && document.querySelector(line);
  const seen = { parts: layout(), line: passing ? box(passing) : null, aged: null };
  const summary = aged && document.querySelector(".match-summary");
  if (summary) {
    const was = summary.textContent;
    summary.textContent = `${was} · ${aged}`;
    seen.aged = layout();
    summary.textContent = was;
  }
  return seen;
};
function steadyParts(label, width, height) {
  const failures = [];
  for (const [plain, passing, line] of partPairs) {
    const [a, b] = [plain, passing].map((name) => parts.get(`${name} ${label} ${width}x${height}`));
    if (!a || !b) continue;
    const where = `${passing} in ${label} at ${width}x${height}`;
    if (a.aged && !same(a.parts, a.aged)) {
      failures.push(`${plain} in ${label} at ${width}x${height}: its parts move as its summary gains its age: ` +
        `${JSON.stringify(a.parts.map((p) => `${p.piece} ${p.at}`))} without, ${JSON.stringify(a.aged.map((p) => `${p.piece} ${p.at}`))} with it`);
    }
    if (!same(a.parts, b.parts)) {
      failures.push(`${where}: its parts move: ${JSON.stringify(a.parts.map((p) => `${p.piece} ${p.at}`))} without ${line}, ` +
        `${JSON.stringify(b.parts.map((p) => `${p.piece} ${p.at}`))} with it`);
    }
    if (!b.line) {
      failures.push(`${where}: no ${line}`);
      continue;
    }
    // Between the first part's bottom and the second's top, inside the page.
    const [first, second] = b.parts.map((p) => p.at);
    const [left, top, w, h] = b.line;
    if (!first || !second || top < first[1] + first[3] || top + h > second[1] || left < first[0] || left + w > first[0] + first[2] + 1)
      failures.push(`${where}: ${line} at ${b.line} lies over the page's parts ${JSON.stringify(b.parts.slice(0, 2).map((p) => p.at))}`);
  }
  return failures;
}
// Measures of single pages, each giving what is wrong: the sign-in page's
// languages icon beside the chosen language, the names in one column; the
// creator page's platform cards with their buttons on one line at their
// bottoms, whatever their texts above take.
const pageChecks = new Map([
  ["login", () => {
    const form = document.querySelector("form[action='/locale']");
    if (!form) return ["no language switch"];
    const buttons = [...form.querySelectorAll("button[name=locale]")];
    const chosen = form.querySelector("button[aria-current=true]");
    const text = (button) => {
      const range = document.createRange();
      range.selectNodeContents(button.lastChild);
      return range.getBoundingClientRect();
    };
    const lefts = buttons.map((button) => Math.round(text(button).left));
    const left = Math.min(...lefts);
    const top = Math.min(...buttons.map((button) => button.getBoundingClientRect().top));
    const bottom = Math.max(...buttons.map((button) => button.getBoundingClientRect().bottom));
    const middle = (box) => box.top + box.height / 2;
    const icons = [...document.querySelectorAll("svg")].map((svg) => svg.getBoundingClientRect())
      .filter((box) => box.width > 0 && box.right <= left + 1 && box.left >= left - 48 && middle(box) >= top && middle(box) <= bottom);
    const failures = [];
    if (new Set(lefts).size !== 1) failures.push(`the language names start at ${[...new Set(lefts)].join(", ")}px`);
    const at = chosen.getBoundingClientRect();
    if (icons.length !== 1 || middle(icons[0]) < at.top || middle(icons[0]) > at.bottom)
      failures.push(`the languages icon${icons.length === 1 ? ` at ${Math.round(middle(icons[0]))}px` : `s: ${icons.length}`} beside the list, the chosen "${chosen.textContent.trim()}" at ${Math.round(at.top)}..${Math.round(at.bottom)}px`);
    return failures;
  }],
  ["creator", () => {
    const heading = document.getElementById("platforms-heading");
    const cards = heading ? [...heading.parentElement.querySelectorAll("article")] : [];
    const failures = [];
    const rows = new Map();
    for (const card of cards) {
      const buttons = [...card.querySelectorAll("button")];
      if (!buttons.length) continue;
      const box = card.getBoundingClientRect();
      const last = Math.max(...buttons.map((button) => button.getBoundingClientRect().bottom));
      const padding = parseFloat(getComputedStyle(card).paddingBottom) + parseFloat(getComputedStyle(card).borderBottomWidth);
      if (Math.abs(box.bottom - padding - last) > 1)
        failures.push(`the ${card.querySelector("h3").textContent} card's buttons end ${Math.round(box.bottom - padding - last)}px above its bottom`);
      const row = Math.round(box.top);
      rows.set(row, [...(rows.get(row) || []), Math.round(last)]);
    }
    for (const bottoms of rows.values())
      if (new Set(bottoms).size > 1) failures.push(`the platform cards' buttons end at ${bottoms.join(", ")}px`);
    return failures;
  }],
]);
// The report-a-problem link's icon on each page that has one, by its drawing:
// the same on every page.
const problemIcons = new Map();
const problemIcon = () => {
  const icon = document.querySelector("[data-report-problem] svg");
  return icon ? icon.outerHTML.replace(/\sclass="[^"]*"/, "") : null;
};
function steadyBars(label, width, height) {
  const failures = [];
  for (const [plain, filtered] of barPairs) {
    const [a, b] = [plain, filtered].map((name) => bars.get(`${name} ${label} ${width}x${height}`));
    if (!a || !b) continue;
    // Each piece where it stood, and as wide but the last, whose text (the
    // count of results) may differ.
    const moved = b.filter((piece, i) => !a[i] || piece.at.some((v, k) => (k < 2 || i < b.length - 1) && Math.abs(v - a[i].at[k]) > 1));
    if (moved.length || a.length !== b.length) {
      failures.push(`${filtered} in ${label} at ${width}x${height}: the filter bar moves when a filter is set: ` +
        `${JSON.stringify(a.map((p) => p.at))} without, ${JSON.stringify(b.map((p) => `${p.piece} ${p.at}`))} with`);
    }
  }
  return failures;
}

async function measure(label, width, height, name) {
  const seen = await browser.run(fits);
  seen.failures.push(...await browser.run(placeholders));
  seen.failures.push(...await browser.run(menus));
  count.pages++;
  count.elements += seen.measured;
  bars.set(`${name} ${label} ${width}x${height}`, await browser.run(barLayout));
  seen.failures.push(...await browser.run(panelOpening));
  const pair = partPairs.find((names) => names.slice(0, 2).includes(name));
  if (pair) {
    const ask = name === pair[1] ? { line: pair[2] } : { aged: checkedNow(label) };
    parts.set(`${name} ${label} ${width}x${height}`, await browser.run(partLayout, ask));
  }
  const check = pageChecks.get(name);
  if (check) seen.failures.push(...await browser.run(check));
  const icon = await browser.run(problemIcon);
  if (icon) problemIcons.set(icon, [...(problemIcons.get(icon) || []), name]);
  for (const [i, place] of (artefacts && pictured.get(name) || []).entries()) {
    if (place) {
      await browser.run((selector) => {
        const scroll = document.querySelector(".page-scroll");
        if (scroll) scroll.style.scrollBehavior = "auto";
        document.querySelector(selector)?.scrollIntoView({ block: "center" });
      }, place);
    }
    await browser.screenshot(path.join(artefacts, `lang-${name}${i ? "-" + i : ""}-${label}-${width}x${height}-${browserName}.png`));
  }
  if (artefacts && drawerPictured.includes(name) && await browser.run(() => {
    const drawer = document.querySelector("details.app-drawer");
    if (!drawer || !drawer.getBoundingClientRect().width) return false;
    drawer.open = true;
    return true;
  })) {
    await browser.screenshot(path.join(artefacts, `lang-${name}-drawer-${label}-${width}x${height}-${browserName}.png`));
    await browser.run(() => { document.querySelector("details.app-drawer").open = false; });
  }
  if (artefacts && menuPictured.has(name) && await browser.run(async (selector) => {
    const menu = [...document.querySelectorAll(selector)].pop();
    if (!menu) return false;
    const scroll = document.querySelector(".page-scroll");
    scroll.style.scrollBehavior = "auto";
    scroll.scrollTop += menu.getBoundingClientRect().bottom - (scroll.getBoundingClientRect().bottom - 8);
    const toggled = new Promise((r) => menu.addEventListener("toggle", r, { once: true }));
    menu.open = true;
    await toggled;
    return true;
  }, menuPictured.get(name))) {
    await browser.screenshot(path.join(artefacts, `lang-${name}-menu-${label}-${width}x${height}-${browserName}.png`));
    await browser.run((selector) => { [...document.querySelectorAll(selector)].pop().open = false; }, menuPictured.get(name));
  }
  return seen.failures.map((failure) => `${name} in ${label} at ${width}x${height}: ${failure}`);
}

// The words a template may write itself, not from the catalogue: the
// brand's names, file and code shapes, the game's side and overtime marks,
// and the licence notice that its library asks to be given as written.
const ownWords = new Map([
  ["components/wordmark.html", ["V", "elmora"]], ["components/lower-wordmark.html", ["v", "elmora"]],
  ["components/short-wordmark.html", ["q", "orva"]], ["layouts/base.html", ["Velmora"]], ["account/overview.html", ["qorva"]],
  ["matches/list.html", ["dem", "zst", "gz", "bz"]], ["matches/replay.html", ["OT", "CT"]],
  ["account/connections.html", ["XXXX", "XXXXX", "CSGO", "xxxxx"]],
  ["status/_licences.html", ["libjpeg", "turbo", "The", "render", "helper", "writes", "its", "pictures", "with", "used",
    "under", "the", "IJG", "License", "and", "Modified", "clause", "BSD", "This", "software", "is", "based", "in",
    "part", "on", "work", "of", "Independent", "JPEG", "Group"]],
]);

// Every word a template writes into a page, outside its expressions: its
// text between tags and the texts of the attributes a player reads or hears.
function templateWords(file) {
  const text = readFileSync(file, "utf8")
    .replace(/\{#[\s\S]*?#\}/g, " ").replace(/\{%[\s\S]*?%\}/g, " ").replace(/\{\{[\s\S]*?\}\}/g, " ")
    .replace(/<(script|style|svg)\b[\s\S]*?<\/\1>/g, " ");
  const words = [];
  for (const m of text.matchAll(/\b(?:title|aria-label|placeholder|alt)="([^"]*)"/g)) words.push(...m[1].match(/\p{L}+/gu) || []);
  for (const piece of text.replace(/<[^>]*>/g, " ").match(/\p{L}+/gu) || []) words.push(piece);
  return words;
}

test("no template writes words of its own into a page: what a player reads comes from the catalogue or the service", () => {
  const root = path.join(source, "templates");
  const found = [];
  for (const file of readdirSync(root, { recursive: true }).filter((f) => f.endsWith(".html")).sort()) {
    const allowed = new Set(ownWords.get(file) || []);
    const own = templateWords(path.join(root, file)).filter((word) => word.length > 1 && !allowed.has(word));
    if (own.length) found.push(`${file}: ${[...new Set(own)].join(" ")}`);
  }
  assert.deepEqual(found, []);
});

const skip = (!available(browserName) && `${browserName} is not installed`) || (!artefacts && "no rendered pages");
describe(`the pages in four languages in ${browserName}`, { skip }, () => {
  before(async () => { browser = pageOf(await launch(browserName)); });
  after(async () => {
    await endAll(browser && (() => browser.close()));
    console.log(`${browserName}: ${count.pages} pages and ${count.elements} elements measured`);
  });

  test("every page the page server wrote fits its window in each language at both window sizes", { timeout: 1200000 }, async () => {
    const failures = [];
    const sites = {};
    try {
      for (const language of languages) {
        sites[language] = await startSite({ source, assets, pages: path.join(here, "pages"), server: path.join(artefacts, `pages-${language}`) });
      }
      const names = readdirSync(path.join(artefacts, `pages-${languages[0]}`)).filter((f) => f.endsWith(".html"))
        .map((f) => f.slice(0, -5)).sort();
      assert.ok(names.includes("search-long") && names.includes("builder-long"), names.join(" "));
      // Each page loaded once, measured at both sizes: a resize costs less
      // than a load. The sizes take turns, so that each page is measured
      // at each size both as loaded there and as resized to it.
      for (const language of languages) {
        const l = measured.indexOf(language);
        for (const [n, name] of names.entries()) {
          await browser.go(`${sites[language].base}/server/${name}${name === "updating" ? "?still" : ""}`);
          for (const [width, height] of (l + n) % 2 ? [...sizes].reverse() : sizes) {
            await browser.resize(width, height);
            failures.push(...await measure(language, width, height, name));
          }
        }
        for (const [width, height] of sizes) failures.push(...steadyBars(language, width, height), ...steadyParts(language, width, height));
      }
    } finally {
      for (const site of Object.values(sites)) await site.close();
    }
    if (problemIcons.size > 1) {
      failures.push(`the report-a-problem link draws ${problemIcons.size} icons: ` +
        [...problemIcons.values()].map((pages) => [...new Set(pages)].join(", ")).join(" / "));
    }
    assert.deepEqual(failures, []);
  });

  // The set builder, whose settings' labels run longest, in the languages
  // whose pages the page server did not write above: its own set's, live.
  test("the set builder fits its window in every other language at both window sizes", { timeout: 300000, skip: missingProgram && `${missingProgram} is not built` }, async () => {
    const folder = mkdtempSync(path.join(tmpdir(), "builder-languages-"));
    let server;
    const failures = [];
    try {
      const state = path.join(folder, "state");
      const data = path.join(folder, "data");
      execFileSync(programs.library, [state, data], { encoding: "utf8" });
      server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data });
      browser.setBase(server.base);
      await browser.go(server.boot);
      const own = await browser.go("/dashboard/my-sets").then(() => browser.run(() =>
        [...document.querySelectorAll("main a[href^='/dashboard/my-sets/']")].map((a) => a.getAttribute("href")).find((href) => /\/[0-9a-f-]{36}$/.test(href))));
      assert.ok(own, "a set of the player's own to build");
      const others = readdirSync(path.join(source, "locales"), { withFileTypes: true })
        .filter((entry) => entry.isDirectory() && /^[a-z]{2}$/.test(entry.name) && !measured.includes(entry.name)).map((entry) => entry.name);
      assert.notDeepEqual(others, [], "the other languages");
      for (const language of others) {
        await browser.language(language, own);
        for (const [width, height] of sizes) {
          await browser.resize(width, height);
          await browser.go(own);
          failures.push(...await measure(language, width, height, "builder"));
        }
      }
    } finally {
      if (server) await server.close();
      rmSync(folder, { recursive: true, force: true });
      await browser.resize(1280, 800);
    }
    assert.deepEqual(failures, []);
  });

  // The kill box's caption beside its tabs: whole, each word on one line
  // and the caption no taller than the tabs, which keeps the four newest
  // kills in the box.
  const caption = () => {
    const sub = document.querySelector(".rp-kf-sub");
    const tabs = document.querySelector(".rp-kf-head .rp-tabs").getBoundingClientRect();
    const box = sub.getBoundingClientRect();
    const text = sub.firstChild;
    const split = [...text.textContent.matchAll(/\S+/g)].filter((word) => {
      const range = document.createRange();
      range.setStart(text, word.index);
      range.setEnd(text, word.index + word[0].length);
      return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size > 1;
    }).map((word) => word[0]);
    const whole = sub.scrollWidth <= sub.clientWidth && !split.length && box.height <= tabs.height + 0.5;
    return whole ? null : `the kill box's caption "${sub.textContent}" is cut: ${JSON.stringify({ width: [sub.scrollWidth, sub.clientWidth], height: [box.height, tabs.height], split })}`;
  };
  // The replay once it has read its match; its language.
  const loaded = () => browser.until(() => {
    const loading = document.querySelector("[data-replay-loading]");
    return !loading || loading.hidden ? document.documentElement.lang : null;
  }, undefined, "the replay reading its match");
  const missing = missingProgram;
  test("the match list, the replay viewer and the overlays view fit their window in each language at both window sizes", { timeout: 480000, skip: missing && `${missing} is not built` }, async () => {
    const folder = mkdtempSync(path.join(tmpdir(), "replay-languages-"));
    let server;
    const failures = [];
    try {
      const state = path.join(folder, "state");
      const data = path.join(folder, "data");
      const [match] = execFileSync(programs.library, [state, data], { encoding: "utf8" }).trim().split("\n");
      server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data });
      browser.setBase(server.base);
      await browser.go(server.boot);
      // The caption in every other language, at the window's minimum.
      const others = readdirSync(path.join(source, "locales"), { withFileTypes: true })
        .filter((entry) => entry.isDirectory() && /^[a-z]{2}$/.test(entry.name) && !measured.includes(entry.name)).map((entry) => entry.name);
      await browser.resize(1024, 680);
      for (const language of others) {
        // The server takes these languages once the service's language
        // registry is in, which a loaded machine may take a while to fetch.
        await browser.until(async (code) => {
          const body = new URLSearchParams({ locale: code, next: "/dashboard/matches" });
          await fetch("/locale", { method: "POST", body, redirect: "manual", credentials: "same-origin" });
          const page = await fetch("/dashboard/matches", { credentials: "same-origin" });
          return new DOMParser().parseFromString(await page.text(), "text/html").documentElement.lang === code || null;
        }, language, `the page server taking ${language}`, 90000);
        await browser.go(`/dashboard/matches/${match}?round=2&t=12.5`);
        const lang = await loaded();
        assert.equal(lang, language);
        const cut = await browser.run(caption);
        if (cut) failures.push(`${language} at 1024x680: ${cut}`);
        // The header's search field at its narrowest.
        await browser.go("/dashboard/matches");
        failures.push(...(await browser.run(placeholders)).map((failure) => `${language} at 1024x680: ${failure}`));
      }
      assert.notDeepEqual(others, [], "the other languages");
      for (const language of languages) {
        // The language switch, as the page's menu sends it.
        await browser.language(language, "/dashboard/matches");
        for (const [width, height] of sizes) {
          await browser.resize(width, height);
          await browser.go("/dashboard/matches");
          failures.push(...await measure(language, width, height, "matches"));
          await browser.go(`/dashboard/matches/${match}?round=2&t=12.5`);
          const lang = await loaded();
          assert.equal(lang, language);
          failures.push(...await measure(language, width, height, "replay"));
          const cut = await browser.run(caption);
          if (cut) failures.push(`${language} at ${width}x${height}: ${cut}`);
          await browser.go("/dashboard/matches/overlays");
          failures.push(...await measure(language, width, height, "overlays"));
        }
      }
    } finally {
      if (server) await server.close();
      rmSync(folder, { recursive: true, force: true });
      await browser.resize(1280, 800);
    }
    assert.deepEqual(failures, []);
  });
});
