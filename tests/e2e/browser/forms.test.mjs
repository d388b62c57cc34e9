// The forms a player fills and sends on the training pages, in a real browser
// (TOVRIN_BROWSER: chromium or webkit) on the page server against the
// development service, at the window's first size and its minimum: the set
// builder keeps what was typed across its actions and a refused save, its
// edits come back to the row they acted on, a save's message covers none of
// the settings it came back to, its save and publishing pressed at the
// page's end come back with their button where it stood and their message
// over none of the page, its delete confirmation opens in sight,
// votes and additions to a set come back to their row, as do a demo
// download (through the list's own reloads until the demo is ready) and
// forgetting it, the storage setting, the accounts' links and a refused
// ticket answer, and deleting a set leaves no notice that leads nowhere. In an English browser, a German
// or Polish page draws its field errors as errors, keeps a refused link's
// share code with its error in sight, counts the description as it is
// typed, closes its confirmation on Escape and a click outside, gives the
// browser's checks in its own language, and keeps the scroll bar's room.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { available, launch } from "./drivers.mjs";
import { endAll, pageOf, withHelpers } from "./page.mjs";
import { messageSeen } from "./message.mjs";
import { missingProgram as missing, programs, startPageServer } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;
// The window's size on a large screen, and its minimum there.
const sizes = [[1280, 800], [1024, 680]];
// The sample player's own sets: "Nuke utility", and "Old warm-up", which
// staff unpublished with a notice.
const ownSet = "/dashboard/my-sets/55555555-6666-4777-8888-999999999999";
const noticedSet = "/dashboard/my-sets/77777777-8888-4999-8aaa-bbbbbbbbbbbb";

let browser;
let server;
let folder;

function shoot(name) {
  return artefacts ? browser.screenshot(path.join(artefacts, `forms-${name}-${browserName}.png`)) : null;
}

// The part of the window the page shows: below the title bar and the sticky
// header, above the window's bottom edge.
const inSight = () => {
  const header = document.querySelector(".top-bar").getBoundingClientRect();
  const scroll = document.querySelector(".page-scroll").getBoundingClientRect();
  window.inSight = (element) => {
    const box = element.getBoundingClientRect();
    return box.height > 0 && box.top >= header.bottom - 1 && box.bottom <= scroll.bottom + 1;
  };
};
// Opens a drop-down panel by its summary, as a click does; answers once the
// panel is placed (the page's toggle handler) and drawn.
const opener = () => {
  window.openDetails = (details) => new Promise((resolve) => {
    if (details.open) return resolve(true);
    details.addEventListener("toggle", () => requestAnimationFrame(() => requestAnimationFrame(() => resolve(details.open))), { once: true });
    details.querySelector("summary").click();
  });
};

const skip = (!available(browserName) && `${browserName} is not installed`) || (missing && `${missing} is not built`);
describe(`the training pages' forms in ${browserName}`, { skip }, () => {
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "page-forms-"));
    const state = path.join(folder, "state");
    const data = path.join(folder, "data");
    execFileSync(programs.library, [state, data], { encoding: "utf8" });
    server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data, replay: true });
    browser = pageOf(await launch(browserName), server.base);
    await browser.go(server.boot);
  });
  after(async () => {
    try {
      await endAll(browser && (() => browser.close()), server && (() => server.close()));
    } finally {
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });

  test("the builder keeps a typed name and description across adding, moving, removing and searching, until saved", { timeout: 120000 }, async () => {
    await browser.resize(1024, 680);
    await browser.go(ownSet);
    const fields = () => browser.run(() => {
      const form = document.querySelector("form[data-settings]");
      return [form.elements.name.value, form.elements.description.value];
    });
    const items = () => browser.run(() => [...document.querySelectorAll("[data-set-items] [data-item]")].map((row) => row.getAttribute("data-item")));
    const stored = await fields();
    const typed = ["Abendtraining", "Erst die Rauchgranaten,\ndann die Blendgranaten."];
    await browser.run((typed) => {
      const form = document.querySelector("form[data-settings]");
      [form.elements.name.value, form.elements.description.value] = typed;
    }, typed);
    const first = await items();

    await browser.act(() => {
      document.querySelector("[data-found] form[action$='/add'] button").click();
    });
    const added = await items();
    assert.equal(added.length, first.length + 1, "the arena was added");
    assert.deepEqual(await fields(), typed, "after adding");
    await browser.run(() => document.querySelector("form[data-settings]").scrollIntoView({ block: "center", behavior: "instant" }));
    await shoot("builder-typed-de-1024x680");

    await browser.act(() => {
      document.querySelector("[data-set-items] form[action$='/move'] button").click();
    });
    assert.deepEqual(await items(), [added[1], added[0], ...added.slice(2)], "the first arena moved down");
    assert.deepEqual(await fields(), typed, "after moving");

    await browser.act(() => {
      const rows = document.querySelectorAll("[data-set-items] form[action$='/remove'] button");
      rows[0].click();
    });
    assert.equal((await items()).length, first.length, "the arena was removed");
    assert.deepEqual(await fields(), typed, "after removing");

    assert.match(await browser.act(() => {
      const finder = document.querySelector("form[role='search'][data-auto-submit]");
      finder.elements.q.value = "Mirage";
      finder.requestSubmit();
    }), /\?q=Mirage/);
    assert.deepEqual(await fields(), typed, "after searching");

    await browser.act(() => {
      document.querySelector("form[data-settings] button[type='submit']").click();
    });
    assert.equal(await browser.run(() => document.querySelector("h1.page-title").textContent), typed[0], "saved");
    await browser.go(ownSet);
    assert.deepEqual(await fields(), typed, "as the service keeps them");
    assert.notDeepEqual(stored, typed);
  });

  test("adding, moving, removing and grouping in the builder come back to the row or list acted on, in sight", { timeout: 120000 }, async () => {
    const failures = [];
    for (const [width, height] of sizes) {
      await browser.resize(width, height);
      await browser.go(ownSet);
      const items = () => browser.run(() => [...document.querySelectorAll("[data-set-items] [data-item]")].map((row) => row.getAttribute("data-item")));
      // Presses a button after scrolling its row to the window's bottom
      // edge; gives where the answer's page opens and whether the row it
      // names is in sight once the page is there.
      const press = async (rowSelector, buttonSelector, landing) => {
        const before = await browser.run(({ rowSelector }) => {
          const row = document.querySelector(rowSelector);
          row.scrollIntoView({ block: "end", behavior: "instant" });
          return document.querySelector(".page-scroll").scrollTop;
        }, { rowSelector });
        const at = await browser.act(({ rowSelector, buttonSelector }) => {
          document.querySelector(rowSelector).querySelector(buttonSelector).click();
        }, { rowSelector, buttonSelector });
        const seen = await browser.run(withHelpers([inSight], (landing) => {
          const row = document.querySelector(landing);
          return { inSight: !!row && window.inSight(row), top: document.querySelector(".page-scroll").scrollTop };
        }), landing);
        return { before, at, ...seen };
      };
      const where = `${width}x${height}`;
      const first = await items();

      // The last arena of the finder that can be added, at the window's bottom edge.
      const arena = await browser.run(() => {
        const rows = [...document.querySelectorAll("[data-found]")].filter((row) => row.querySelector("form[action$='/add']"));
        return rows.length ? rows[rows.length - 1].getAttribute("data-found") : null;
      });
      assert.ok(arena, `${where}: an arena to add`);
      const added = await press(`[data-found="${arena}"]`, "button", `[data-found="${arena}"]`);
      const now = await items();
      assert.deepEqual(now, [...first, arena], `${where}: added last`);
      if (added.at !== `${ownSet}#found-${arena}` || !added.inSight || added.top === 0)
        failures.push(`${where}: after adding ${JSON.stringify(added)}`);
      assert.ok(await browser.run((arena) => !!document.querySelector(`[data-found="${arena}"] .badge`), arena), "the row says it is in the set");
      if (width === 1024) await shoot(`builder-added-de-${where}`);

      // The arena before it moves down onto its place, and back up.
      const k = now.length - 2;
      const down = await press(`[data-set-items] [data-index="${k}"]`, `form[action$='/move']:has(input[name='to'][value='${k + 1}']) button`,
        `[data-set-items] [data-index="${k + 1}"]`);
      assert.deepEqual(await items(), [...now.slice(0, k), now[k + 1], now[k]], `${where}: moved down`);
      if (down.at !== `${ownSet}#item-${k + 1}` || !down.inSight) failures.push(`${where}: after moving down ${JSON.stringify(down)}`);
      const up = await press(`[data-set-items] [data-index="${k + 1}"]`, `form[action$='/move']:has(input[name='to'][value='${k}']) button`,
        `[data-set-items] [data-index="${k}"]`);
      assert.deepEqual(await items(), now, `${where}: moved back up`);
      if (up.at !== `${ownSet}#item-${k}` || !up.inSight) failures.push(`${where}: after moving up ${JSON.stringify(up)}`);

      // Removing the last arena comes back to the one before it.
      const removed = await press(`[data-set-items] [data-index="${k + 1}"]`, "form[action$='/remove'] button",
        `[data-set-items] [data-index="${k}"]`);
      assert.deepEqual(await items(), first, `${where}: removed`);
      if (removed.at !== `${ownSet}#item-${k}` || !removed.inSight) failures.push(`${where}: after removing ${JSON.stringify(removed)}`);

      // Grouping by map comes back to the set's list: two arenas of one map
      // with one of another between them, grouped, then taken out again.
      const picks = await browser.run(() => {
        const rows = [...document.querySelectorAll("[data-found]")].filter((row) => row.querySelector("form[action$='/add']"))
          .map((row) => ({ id: row.getAttribute("data-found"), map: row.querySelector(".font-mono span").textContent }));
        const map = rows.find((row) => rows.filter((other) => other.map === row.map).length > 1)?.map;
        const same = rows.filter((row) => row.map === map);
        const other = rows.find((row) => row.map !== map);
        return same.length > 1 && other ? [same[0].id, other.id, same[1].id] : [];
      });
      assert.equal(picks.length, 3, `${where}: arenas to group`);
      for (const pick of picks) await press(`[data-found="${pick}"]`, "button", `[data-found="${pick}"]`);
      const grouped = await press("#items", "form[action$='/group-by-map'] button", "#items");
      if (grouped.at !== `${ownSet}#items` || !grouped.inSight) failures.push(`${where}: after grouping ${JSON.stringify(grouped)}`);
      const maps = await browser.run(() => [...document.querySelectorAll("[data-set-items] [data-item] .font-mono span:first-child")].map((span) => span.textContent));
      assert.ok(maps.every((map, i) => i === 0 || map === maps[i - 1] || !maps.slice(0, i).includes(map)), `${where}: grouped ${maps}`);
      assert.deepEqual([...await items()].sort(), [...first, ...picks].sort(), `${where}: the same arenas`);
      for (const pick of picks) await press(`[data-item="${pick}"]`, "form[action$='/remove'] button", "#items");
      assert.deepEqual(await items(), first, `${where}: as it was`);
    }
    assert.deepEqual(failures, []);
  });

  test("a save that comes back to the builder's settings shows its message in sight, over none of the settings while the page scrolls", { timeout: 120000 }, async () => {
    const failures = [];
    for (const code of ["de", "pl"]) {
      await browser.language(code);
      for (const [width, height] of sizes) {
        await browser.resize(width, height);
        await browser.go(ownSet);
        await browser.run(() => document.querySelector("form[data-settings]").scrollIntoView({ block: "end", behavior: "instant" }));
        const saved = await landsAt(press, "form[data-settings] button[type='submit']", "#settings");
        const where = `${code} at ${width}x${height}`;
        if (width === 1024) await shoot(`builder-saved-${code}-${width}x${height}`);
        // Down to the page's end in steps, and back up to its top.
        const seen = await browser.run(async () => {
          const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
          const scroll = document.querySelector(".page-scroll");
          const header = document.querySelector(".top-bar").getBoundingClientRect();
          const flash = document.querySelector("main .flash");
          const place = document.querySelector("#settings");
          if (!flash) return { flash: false };
          const shown = window.inSight(flash);
          // The settings are taller than the window's minimum: their top.
          const box = place.getBoundingClientRect();
          const hit = document.elementFromPoint(box.left + 8, box.top + 8);
          const placed = box.top >= header.bottom - 1 && box.top + 40 <= scroll.getBoundingClientRect().bottom && place.contains(hit);
          const covered = [];
          for (const step of [40, -40]) {
            for (let i = 0; i < 200; i++) {
              const top = scroll.scrollTop;
              const a = flash.getBoundingClientRect(), b = place.getBoundingClientRect();
              if (a.bottom > header.bottom && a.bottom > b.top + 1 && a.top < b.bottom - 1) covered.push(Math.round(top));
              scroll.scrollBy({ top: step, behavior: "instant" });
              await frame();
              if (scroll.scrollTop === top) break;
            }
          }
          return { flash: true, shown, placed, covered };
        });
        if (saved.at !== `${ownSet}#settings` || !seen.flash || !seen.shown || !seen.placed || seen.covered.length)
          failures.push(`${where}: ${JSON.stringify({ saved, seen })}`);
      }
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("the builder's save and its publishing, pressed at the page's end, come back with their button where it stood and their message beside it, over none of the page", { timeout: 120000 }, async () => {
    const failures = [];
    const buttons = [["#settings", "form[data-settings] button[type='submit']"], ["#publish", "#publish form button"]];
    for (const code of ["de", "pl"]) {
      await browser.language(code);
      for (const [width, height] of sizes) {
        await browser.resize(width, height);
        for (const [place, button] of buttons) {
          await browser.go(ownSet);
          const stood = await browser.run((button) => {
            const scroll = document.querySelector(".page-scroll");
            scroll.scrollTo({ top: scroll.scrollHeight, behavior: "instant" });
            return Math.round(document.querySelector(button).getBoundingClientRect().top);
          }, button);
          const at = await browser.act((button) => document.querySelector(button).click(), button);
          const stands = await browser.run((button) => Math.round(document.querySelector(button).getBoundingClientRect().top), button);
          const said = await browser.run(messageSeen);
          if (at !== `${ownSet}${place}` || stands !== stood || !said || !said.shown || said.under.length)
            failures.push(`${code} at ${width}x${height}, ${place}: ${JSON.stringify({ at, stood, stands, said })}`);
          if (width === 1024) await shoot(`builder-${place.slice(1)}-end-${code}-${width}x${height}`);
        }
      }
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("after a refused save the builder keeps what is typed next across an add, until the stored settings change elsewhere", { timeout: 120000 }, async () => {
    await browser.resize(1024, 680);
    await browser.go(ownSet);
    const fields = () => browser.run(() => {
      const form = document.querySelector("form[data-settings]");
      return [form.elements.name.value, form.elements.description.value];
    });
    const type = (values) => browser.run((values) => {
      const form = document.querySelector("form[data-settings]");
      [form.elements.name.value, form.elements.description.value] = values;
    }, values);
    const stored = await fields();

    // A name of spaces passes the browser's "required" and not the server's rule.
    await type(["   ", stored[1]]);
    assert.equal(await browser.act(() => {
      document.querySelector("form[data-settings] button[type='submit']").click();
    }), `${ownSet}#settings`);
    const refused = await browser.run(() => ({
      error: !!document.querySelector("form[data-settings] .field-error"),
      name: document.querySelector("form[data-settings]").elements.name.value,
    }));
    assert.deepEqual(refused, { error: true, name: "   " }, "the refusal shows what was typed");
    await shoot("builder-refused-de-1024x680");

    const typed = ["Rauch zuerst", "Erst die Smokes auf Nuke,\ndann die Flashes."];
    await type(typed);
    await browser.act(() => {
      document.querySelector("[data-found] form[action$='/add'] button").click();
    });
    assert.deepEqual(await fields(), typed, "after adding");

    // Another window saves other settings: the draft gives way to them at
    // the next load, here the finder's search.
    const elsewhere = await browser.run(async () => {
      const form = document.querySelector("form[data-settings]");
      const body = new URLSearchParams({ name: "Anderswo gespeichert", description: "", repeat: "1", skip_after: "0",
        revision: form.elements.revision.value, next: form.elements.next.value });
      const answer = await fetch(form.getAttribute("action"), { method: "POST", body, redirect: "manual", credentials: "same-origin" });
      return answer.type === "opaqueredirect" || answer.status === 303;
    });
    assert.ok(elsewhere, "saved elsewhere");
    await browser.act(() => {
      const finder = document.querySelector("form[role='search'][data-auto-submit]");
      finder.elements.q.value = "";
      finder.requestSubmit();
    });
    assert.deepEqual(await fields(), ["Anderswo gespeichert", ""], "the stored settings stand");

    // The service back as it was.
    await browser.act(() => {
      document.querySelector("[data-set-items] li:last-child form[action$='/remove'] button").click();
    });
    await type(stored);
    await browser.act(() => {
      document.querySelector("form[data-settings] button[type='submit']").click();
    });
    assert.deepEqual(await fields(), stored);
  });

  test("the delete confirmation opens in sight and moves neither the page's end nor the sidebar", { timeout: 120000 }, async () => {
    const failures = [];
    for (const code of ["de", "ru"]) {
      await browser.language(code);
      for (const [width, height] of sizes) {
        await browser.resize(width, height);
        await browser.go(ownSet);
        assert.equal(await browser.run(() => document.documentElement.lang), code);
        if (width === 1024) await shoot(`builder-${code}-${width}x${height}`);
        const seen = await browser.run(withHelpers([inSight, opener], async () => {
          const scroll = document.querySelector(".page-scroll");
          const end = () => scroll.scrollTo({ top: scroll.scrollHeight, behavior: "instant" });
          end();
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
          const length = scroll.scrollHeight;
          const details = document.querySelector("form[action$='/delete']").closest("details.dialog");
          await window.openDetails(details);
          const panel = details.querySelector(":scope > div");
          const opened = { open: details.open, inSight: window.inSight(panel), button: window.inSight(panel.querySelector("button")) };
          end();
          await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
          const aside = document.querySelector("aside");
          const rail = aside && getComputedStyle(aside).display !== "none" ? aside.getBoundingClientRect() : null;
          return {
            ...opened, grew: scroll.scrollHeight - length,
            sidebar: rail && { top: Math.round(rail.top - scroll.getBoundingClientRect().top), gap: Math.round(scroll.getBoundingClientRect().bottom - rail.bottom) },
          };
        }));
        if (width === 1024) await shoot(`delete-${code}-${width}x${height}`);
        const where = `${code} at ${width}x${height}`;
        if (!seen.open || !seen.inSight || !seen.button) failures.push(`${where}: the confirmation is not in sight (${JSON.stringify(seen)})`);
        if (seen.grew !== 0) failures.push(`${where}: the page grew ${seen.grew}px`);
        // The sidebar is a fraction of a pixel shorter than the scrolling area.
        if (width === 1280 && (!seen.sidebar || Math.abs(seen.sidebar.top) > 1 || Math.abs(seen.sidebar.gap) > 1))
          failures.push(`${where}: the sidebar moved (${JSON.stringify(seen.sidebar)})`);
        await browser.run(() => { document.querySelector("form[action$='/delete']").closest("details.dialog").open = false; });
      }
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("a vote and an addition to a set come back to their row, the message in sight", { timeout: 120000 }, async () => {
    for (const [width, height] of sizes) {
      await browser.resize(width, height);
      const list = "/dashboard/arenas?sort=name";
      await browser.go(list);
      // The last arena the player may vote on, near the window's bottom edge.
      const arena = await browser.run(() => {
        const rows = [...document.querySelectorAll("[data-arena]")].filter((row) => row.querySelector(".vote-up:not([disabled])"));
        const row = rows[rows.length - 1];
        row.scrollIntoView({ block: "end", behavior: "instant" });
        return row.getAttribute("data-arena");
      });
      assert.ok(arena, "an arena to vote on");
      const pressed = await browser.run((arena) => document.querySelector(`[data-arena="${arena}"] .vote-up`).getAttribute("aria-pressed"), arena);
      const landed = await browser.act((arena) => {
        document.querySelector(`[data-arena="${arena}"] .vote-up`).click();
      }, arena);
      assert.equal(landed, `${list}#arena-${arena}`, `${width}x${height}: back to the list with its query, at the row`);
      const voted = await browser.run(withHelpers([inSight], (arena) => {
        const row = document.querySelector(`[data-arena="${arena}"]`);
        const scroll = document.querySelector(".page-scroll");
        return { inSight: window.inSight(row), top: scroll.scrollTop, pressed: row.querySelector(".vote-up").getAttribute("aria-pressed") };
      }), arena);
      assert.ok(voted.inSight && voted.top > 0, `${width}x${height}: the voted row is in sight (${JSON.stringify(voted)})`);
      assert.notEqual(voted.pressed, pressed, "the vote counted");

      const menu = await browser.run(withHelpers([inSight, opener], async (arena) => {
        const details = document.querySelector(`[data-arena="${arena}"] details.dialog`);
        await window.openDetails(details);
        return window.inSight(details.querySelector(":scope > div"));
      }), arena);
      assert.ok(menu, `${width}x${height}: the menu of sets opens in sight`);
      if (width === 1024) await shoot(`add-menu-de-${width}x${height}`);
      assert.equal(await browser.act((arena) => {
        document.querySelector(`[data-arena="${arena}"] details.dialog button[name="set"]`).click();
      }, arena), `${list}#arena-${arena}`);
      const added = await browser.run(withHelpers([inSight], (arena) => {
        const row = document.querySelector(`[data-arena="${arena}"]`);
        const flash = document.querySelector("main .flash");
        const box = flash && flash.getBoundingClientRect();
        const under = flash && document.elementFromPoint(box.left + 4, box.top + box.height / 2);
        return { row: window.inSight(row), flash: !!flash && window.inSight(flash), drawn: !!under && flash.contains(under), top: document.querySelector(".page-scroll").scrollTop };
      }), arena);
      assert.deepEqual(added, { row: true, flash: true, drawn: true, top: added.top }, `${width}x${height}`);
      if (width === 1024) await shoot(`added-de-${width}x${height}`);
    }
  });

  // Sends what `start` presses and waits for the answer's page: where it
  // opens, and whether the element `landing` names is in sight there, not
  // covered by the sticky header or a message (the page may scroll to it
  // smoothly).
  async function landsAt(start, arg, landing) {
    const at = await browser.act(start, arg);
    const seen = await browser.run(withHelpers([inSight], (landing) => {
      const element = document.querySelector(landing);
      let shown = !!element && window.inSight(element);
      if (shown) {
        const box = element.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + 8, box.top + 8);
        shown = !!hit && element.contains(hit);
      }
      return { inSight: shown, top: document.querySelector(".page-scroll").scrollTop };
    }), landing);
    return { at, ...seen };
  }
  const press = (selector) => {
    document.querySelector(selector).click();
  };
  // Types the two codes into the match history's link form and sends it.
  const link = ([auth, share]) => {
    const form = document.querySelector("form[action$='/connections/valve']");
    form.elements.auth_code.value = auth;
    form.elements.share_code.value = share;
    form.querySelector("button[type='submit']").click();
  };
  const goodCodes = ["ABCD-EFGHJ-KLMN", "CSGO-aaaaa-bbbbb-ccccc-ddddd-eeeee"];

  // Follows the match list through the reloads it makes of itself while a
  // demo is downloaded and read, until the row says `last`: for each page,
  // the row's state, and whether the whole row is in sight.
  async function follow(row, last) {
    const rowState = withHelpers([inSight], (row) => {
      if (!window.__documentId) window.__documentId = `${performance.timeOrigin}-${Math.random()}`;
      const element = document.querySelector(row);
      // Where the row is missing, the rows the page has instead.
      if (!element) return { document: window.__documentId, missing: [...document.querySelectorAll("li.match-row")].map((r) => `${r.id}:${r.getAttribute("data-state")}`) };
      return { document: window.__documentId, state: element.getAttribute("data-state"), inSight: window.inSight(element) };
    });
    const seen = [];
    const end = Date.now() + 300000;
    // The page as it stands first: it may have reloaded already, even to
    // the last state, before this is called.
    for (let shown = null; ;) {
      await browser.settled();
      const { document, ...state } = await browser.run(rowState, row);
      if (document !== shown) seen.push(state);
      shown = document;
      if (state.missing || state.state === last) return seen;
      await browser.next(shown, `the match list, at ${JSON.stringify(seen)}, did not reload itself on its way to "${last}"`,
        Math.max(0, end - Date.now()));
    }
  }

  // The demo's download and reading take minutes under the sanitizers on a
  // loaded machine.
  test("a demo download, the storage setting, the accounts' links and a refused ticket answer come back to the row or box acted on, in sight", { timeout: 600000 }, async () => {
    const failures = [];
    for (const [width, height] of sizes) {
      await browser.resize(width, height);
      const where = `${width}x${height}`;
      // The download in Polish at the window's minimum, else in German.
      const code = width === 1024 ? "pl" : "de";
      await browser.language(code);
      // The service's match whose demo the list offers, at the window's bottom edge.
      await browser.go("/dashboard/matches");
      const match = await browser.run(() => {
        const row = [...document.querySelectorAll("[data-download]")].find((row) => row.querySelector("form[action$='/matches/download'] button"));
        if (!row) return null;
        row.scrollIntoView({ block: "end", behavior: "instant" });
        return row.getAttribute("data-download");
      });
      assert.ok(match, `${where}: a demo to download`);
      const row = `#match-${match}`;
      const download = `${row} form[action$='/matches/download'] button`;
      const downloaded = await landsAt(press, download, row);
      if (downloaded.at !== `/dashboard/matches${row}` || !downloaded.inSight || downloaded.top === 0)
        failures.push(`${where}: after downloading ${JSON.stringify(downloaded)}`);
      if (width === 1024) await shoot(`download-${code}-${where}`);
      // Cancelled while it runs, which offers the demo again.
      // (A download that ends first leaves nothing to cancel, also where the
      // list reloads itself between the look and the press.)
      const cancel = `${row} form[action$='/download/cancel'] button`;
      if (await browser.run((cancel) => !!document.querySelector(cancel), cancel)) {
        const cancelled = await landsAt((cancel) => {
          const button = document.querySelector(cancel);
          if (!button) throw new Error("nothing to cancel");
          button.click();
        }, cancel, row).catch(async (error) => {
          if (!/nothing to cancel/.test(error.message)) throw error;
          // The page keeps the press's failure, which the next wait for
          // its reload would report as its own.
          await browser.run(() => { window.__actFailed = null; });
          return null;
        });
        if (cancelled && (cancelled.at !== `/dashboard/matches${row}` || !cancelled.inSight))
          failures.push(`${where}: after cancelling ${JSON.stringify(cancelled)}`);
      }
      // Downloaded to the end: pressed again once the row offers it (the
      // list reloads itself when the cancelled run has wound down; a cancel
      // that came after the transfer's end leaves it going on). The page
      // reloads itself as the download moves on and the demo is read, and
      // the row stays in sight until it is ready.
      const next = await browser.until(({ row, download }) => {
        if (document.querySelector(download)) return "offered";
        const element = document.querySelector(row);
        const state = element && element.getAttribute("data-state");
        return ["checking", "reading", "ready"].includes(state) ? state : null;
      }, { row, download }, `${where}: the row after the cancel, offering the demo again or going on`);
      let again = null;
      if (next === "offered") {
        await browser.run((row) => document.querySelector(row).scrollIntoView({ block: "end", behavior: "instant" }), row);
        again = await landsAt(press, download, row);
      }
      const states = await follow(row, "ready");
      if ((again && !again.inSight) || !states.length || states.at(-1)?.state !== "ready" || !states.every((state) => state && state.inSight))
        failures.push(`${where}: on the way to the replay ${JSON.stringify({ again, states })}`);
      if (width === 1024) await shoot(`download-ready-${code}-${where}`);
      // Forgetting the demo comes back to the row, which offers it again.
      const forget = await browser.run((row) => {
        const dialog = document.querySelector(`${row} details.dialog:has(form[action$='/forget'])`);
        if (dialog) dialog.open = true;
        return !!dialog;
      }, row);
      if (!forget) {
        failures.push(`${where}: no demo to forget at ${await browser.run(() => location.href)}`);
      } else {
        const forgotten = await landsAt(press, `${row} form[action$='/forget'] button`, row);
        const offered = await browser.run((download) => !!document.querySelector(download), download);
        if (forgotten.at !== `/dashboard/matches${row}` || !forgotten.inSight || !offered)
          failures.push(`${where}: after forgetting ${JSON.stringify({ ...forgotten, offered })}`);
      }
      await browser.language("de");

      // The storage setting, saved as it stands.
      await browser.go("/dashboard/matches");
      await browser.run(() => document.querySelector("#storage details.dialog > summary").click());
      const saved = await landsAt(press, "#storage form[action$='/matches/settings'] button[type='submit']", "#storage");
      const flash = await browser.run(() => document.querySelector("main .flash")?.textContent || "");
      if (saved.at !== "/dashboard/matches#storage" || !saved.inSight || saved.top === 0 || !flash)
        failures.push(`${where}: after saving the storage setting ${JSON.stringify({ ...saved, flash })}`);
      if (width === 1024) await shoot(`storage-saved-de-${where}`);

      // FACEIT and the Valve match history, disconnected and connected again.
      await browser.go("/dashboard/connections");
      const links = [
        ["faceit", "form[action$='/faceit/disconnect'] button"],
        ["faceit", "form[action$='/connections/faceit'] button"],
        ["valve", "form[action$='/valve/disconnect'] button"],
      ];
      for (const [box, button] of links) {
        const done = await landsAt(press, button, `#${box}`);
        if (done.at !== `/dashboard/connections#${box}` || !done.inSight) failures.push(`${where}: ${button} ${JSON.stringify(done)}`);
      }
      const linked = await landsAt(link, goodCodes, "#valve");
      if (linked.at !== "/dashboard/connections#valve" || !linked.inSight) failures.push(`${where}: after linking ${JSON.stringify(linked)}`);
      assert.equal(await browser.run(() => document.querySelector("#valve").getAttribute("data-valve")), "syncing", `${where}: linked`);
      if (width === 1024) await shoot(`valve-linked-de-${where}`);

      // A ticket's answer of blanks, refused below the thread: the page
      // opens at the answer, its error in sight and the blanks kept.
      await browser.go("/dashboard/tickets");
      const ticket = await browser.run(() => document.querySelector("a[href^='/dashboard/tickets/']:not([href$='/new'])")?.getAttribute("href"));
      assert.ok(ticket, `${where}: a ticket`);
      await browser.go(ticket);
      const answered = await landsAt(() => {
        const form = document.querySelector("form[data-answer-form]");
        form.elements.body.value = "   ";
        form.querySelector("button[type='submit']").click();
      }, undefined, "#answer .field-error");
      const kept = await browser.run(() => document.querySelector("form[data-answer-form]").elements.body.value);
      if (answered.at !== `${ticket}/messages#answer` || !answered.inSight || kept !== "   ")
        failures.push(`${where}: after a refused answer ${JSON.stringify({ ...answered, kept })}`);
      if (width === 1024) await shoot(`answer-refused-de-${where}`);
    }
    assert.deepEqual(failures, []);
  });

  test("at the window's minimum, a German or a Polish page in an English browser draws its forms' errors and speaks its own language", { timeout: 120000 }, async () => {
    await browser.resize(1024, 680);
    // What each language's page says, as its catalogue has it.
    const said = {
      de: { count: "81 von 280 Zeichen", min: "Der Wert muss mindestens 1 sein.", max: "Der Wert darf höchstens 99 sein.", required: "Fülle dieses Feld aus." },
      pl: { count: "81 z 280 znaków", min: "Wartość musi wynosić co najmniej 1.", max: "Wartość może wynosić najwyżej 99.", required: "Wypełnij to pole." },
    };
    const failures = [];
    for (const [code, texts] of Object.entries(said)) {
      await browser.language(code);
      // The browser's own words are English.
      const own = await browser.run(() => {
        const field = document.createElement("input");
        Object.assign(field, { type: "number", min: "1", value: "0" });
        return field.validationMessage;
      });
      assert.match(own, /^Value must be greater than or equal to 1/, "the browser's own language");

      // Two wrong codes: the share code comes back as typed, the refusal's
      // error in sight and in the danger colour; the authentication code, a
      // secret, is typed again.
      await browser.go("/dashboard/connections");
      await browser.act(press, "form[action$='/valve/disconnect'] button");
      const refused = await landsAt(link, ["ABCD-EFGH", "CSGO-abc"], "#valve .field-error");
      const shown = await browser.run(() => {
        const form = document.querySelector("form[action$='/connections/valve']");
        const probe = document.createElement("span");
        probe.style.color = "var(--color-danger)";
        document.body.append(probe);
        const danger = getComputedStyle(probe).color;
        probe.remove();
        return {
          auth: form.elements.auth_code.value, share: form.elements.share_code.value,
          colours: [...document.querySelectorAll(".field-error")].map((error) => getComputedStyle(error).color === danger),
        };
      });
      assert.equal(refused.at, "/dashboard/connections/valve#valve", code);
      assert.deepEqual({ inSight: refused.inSight, ...shown }, { inSight: true, auth: "", share: "CSGO-abc", colours: [true] }, code);
      await shoot(`valve-refused-${code}-1024x680`);
      assert.equal((await landsAt(link, goodCodes, "#valve")).at, "/dashboard/connections#valve", code);

      // The builder: the description's count follows the typing; the delete
      // confirmation closes on Escape and on a click outside; the number
      // fields' and the name's checks are the page's.
      await browser.go(ownSet);
      const builder = await browser.run(withHelpers([opener], async () => {
        const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        const form = document.querySelector("form[data-settings]");
        const description = form.elements.description;
        description.focus();
        description.select();
        // 81 characters, one of them two UTF-16 units long.
        for (const letter of "Erst die Rauchgranaten auf Nuke, dann die Blendgranaten über den Spawn, einmal 😀.") {
          description.setRangeText(letter, description.selectionStart, description.selectionEnd, "end");
          description.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText", data: letter }));
        }
        const count = form.querySelector("[data-count]").textContent;
        const details = document.querySelector("form[action$='/delete']").closest("details.dialog");
        const open = () => window.openDetails(details);
        const opened = [await open()];
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }));
        await frame();
        const escape = details.open;
        opened.push(await open());
        document.querySelector("h1.page-title").click();
        await frame();
        const outside = details.open;
        const message = (field, value) => {
          field.value = value;
          field.dispatchEvent(new Event("input", { bubbles: true }));
          field.checkValidity();
          return field.validationMessage;
        };
        const checks = { min: message(form.elements.repeat, "0"), max: message(form.elements.skip_after, "100"), required: message(form.elements.name, "") };
        // A field put right is valid again.
        message(form.elements.repeat, "2");
        message(form.elements.skip_after, "3");
        message(form.elements.name, "Aim");
        return { length: [...description.value].length, count, opened, escape, outside, checks, valid: form.checkValidity() };
      }));
      assert.deepEqual(builder, { length: 81, count: texts.count, opened: [true, true], escape: false, outside: false,
        checks: { min: texts.min, max: texts.max, required: texts.required }, valid: true }, code);

      // The scroll bar keeps its room: the header's controls stand where
      // they stood on a long page.
      const edges = [];
      for (const page of ["/dashboard/matches", "/dashboard/profile"]) {
        await browser.go(page);
        edges.push(await browser.run(() => {
          const scroll = document.querySelector(".page-scroll");
          const right = [...document.querySelectorAll(".top-bar *")].reduce((most, element) => Math.max(most, element.getBoundingClientRect().right), 0);
          return { scrolls: scroll.scrollHeight > scroll.clientHeight, width: scroll.clientWidth, right: Math.round(right) };
        }));
      }
      if (!edges[0].scrolls || edges[1].scrolls || edges[0].width !== edges[1].width || edges[0].right !== edges[1].right)
        failures.push(`${code}: ${JSON.stringify(edges)}`);
      await shoot(`profile-${code}-1024x680`);
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("deleting a set withdraws its staff notice, and the notice's old link says the set is gone", { timeout: 120000 }, async () => {
    await browser.resize(1024, 680);
    await browser.go(noticedSet);
    const bell = () => browser.run(() => {
      const count = document.querySelector("details[data-header-menu] .bell-count");
      return count ? count.textContent : "";
    });
    assert.equal(await bell(), "1");
    await browser.run(() => { document.querySelector("form[action$='/delete']").closest("details.dialog").open = true; });
    assert.equal(await browser.act(() => {
      document.querySelector("form[action$='/delete'] button").click();
    }), "/dashboard/my-sets");
    for (const code of ["de", "ru"]) {
      await browser.language(code);
      await browser.go("/dashboard/my-sets");
      assert.equal(await bell(), "");
      const menu = await browser.run(withHelpers([opener], async (builder) => {
        const details = document.querySelector("details[data-header-menu]:has([data-notice-menu])");
        await window.openDetails(details);
        return { notices: details.querySelectorAll("[data-notice]").length, links: details.querySelectorAll(`a[href="${builder}"]`).length };
      }), noticedSet);
      assert.deepEqual(menu, { notices: 0, links: 0 }, code);
      await shoot(`notices-after-delete-${code}-1024x680`);
    }
    // The window's history still holds the notice's link.
    assert.equal(await browser.go(noticedSet), "/dashboard/my-sets");
    const shown = await browser.run(() => ({
      flash: (document.querySelector("main .flash-error") || {}).textContent || "",
      navigation: !!document.querySelector("a[href='/dashboard/sets']"),
    }));
    assert.deepEqual(shown, { flash: "Этого набора не существует или он больше недоступен.", navigation: true });
    await shoot("set-gone-ru-1024x680");
    await browser.language("de");
  });
});
