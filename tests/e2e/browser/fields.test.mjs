// What a player meets on the pages' fields and ways back, in a real browser
// (TOVRIN_BROWSER: chromium or webkit) on the page server against the
// development service, in German and Polish at the window's minimum and at
// its first size: the way back from an arena, a set, a lineup, a set
// builder, a match's replay and the overlays comes to the list as it was
// left, its filters kept, also after a vote on the way, and takes no address
// of another place; a length-limited field counts characters of what the
// server keeps, on every page, with its count and its refusal in the page's
// language; the number messages give exact neighbours; and the licences page
// keeps a signed-in player signed in.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { isDeepStrictEqual as same } from "node:util";

import { available, launch } from "./drivers.mjs";
import { endAll, pageOf } from "./page.mjs";
import { missingProgram as missing, programs, startPageServer } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;
const ownSet = "/dashboard/my-sets/55555555-6666-4777-8888-999999999999";

let browser;
let server;
let folder;

// Clicks what `selector` names once the page has answered, and waits for the
// page it opens.
async function follow(selector) {
  if (!await browser.run((selector) => !!document.querySelector(selector), selector))
    assert.fail(`no ${selector} on ${await browser.run(() => location.href)}`);
  return browser.act((selector) => document.querySelector(selector).click(), selector, `the page that ${selector} opens`);
}
function shoot(name) {
  return artefacts ? browser.screenshot(path.join(artefacts, `fields-${name}-${browserName}.png`)) : null;
}
// Types `text` into the field one character at a time, as keys do, or as one
// paste; gives what the field holds and its count.
const typeInto = ({ selector, text, paste, clear }) => {
  const field = document.querySelector(selector);
  field.focus();
  if (clear) field.value = "";
  field.setSelectionRange(field.value.length, field.value.length);
  for (const piece of paste ? [text] : Array.from(text)) {
    field.setRangeText(piece, field.selectionStart, field.selectionEnd, "end");
    field.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: paste ? "insertFromPaste" : "insertText", data: piece }));
  }
  const count = field.closest("label").querySelector("[data-count]");
  return { chars: Array.from(field.value).length, count: count ? count.textContent : null, native: field.maxLength, valid: field.checkValidity() };
};

const skip = (!available(browserName) && `${browserName} is not installed`) || (missing && `${missing} is not built`);
describe(`the pages' fields and ways back in ${browserName}`, { skip }, () => {
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "page-fields-"));
    const state = path.join(folder, "state");
    const data = path.join(folder, "data");
    execFileSync(programs.library, [state, data], { encoding: "utf8" });
    server = await startPageServer({ pageServer: programs.pageServer, fakeService: programs.fakeService, state, data });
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

  test("the way back from each list's page comes to the list with its filters, also after a vote, and nowhere else", { timeout: 180000 }, async () => {
    await browser.resize(1024, 680);
    await browser.language("de");
    // The list as the player left it, the link to one of its pages, and
    // what that page's way back names.
    const pairs = [
      ["/dashboard/arenas?map=de_nuke", "[data-arena] a[href^='/dashboard/arenas/']:not([tabindex])"],
      ["/dashboard/sets?map=de_nuke", "a[href^='/dashboard/sets/']:not([tabindex])"],
      ["/dashboard/community?q=warm", "a[href^='/dashboard/sets/']:not([tabindex])"],
      ["/dashboard/my-sets?q=Nuke", "a[href^='/dashboard/my-sets/']:not([tabindex])"],
      ["/dashboard/lineups?map=de_nuke", "a[href^='/dashboard/lineups/']:not([tabindex])"],
    ];
    // A match list narrowed by a chip that keeps a replay in it.
    await browser.go("/dashboard/matches");
    const chips = await browser.run(() => [...document.querySelectorAll(".match-filters a.chip")].map((a) => a.getAttribute("href")).filter((href) => href.includes("?")));
    for (const chip of chips) {
      await browser.go(chip);
      if (await browser.run(() => !!document.querySelector("a[href^='/dashboard/matches/']:not([href*='overlays'])"))) {
        pairs.push([chip, "a[href^='/dashboard/matches/']:not([href*='overlays'])"], [chip, "a[href='/dashboard/matches/overlays']"]);
        break;
      }
    }
    assert.equal(pairs.length, 7, `a match list with a replay among ${chips}`);

    const failures = [];
    for (const [list, link] of pairs) {
      assert.equal(await browser.go(list), list);
      const rows = () => browser.run((link) => document.querySelectorAll(link).length, link);
      const shown = await rows();
      assert.ok(shown > 0, `${list} shows rows`);
      const page = await follow(link);
      const back = await browser.run(() => document.querySelector("a.page-back, a.rp-back").getAttribute("href"));
      if (back !== list) failures.push(`${page}: the way back leads to ${back}, not ${list}`);
      if (list.startsWith("/dashboard/arenas")) {
        // A vote on the arena comes back to its page, whose way back still knows the list.
        await follow("#vote .vote-up:not([disabled])");
        const again = await browser.run(() => document.querySelector("a.page-back").getAttribute("href"));
        if (again !== list) failures.push(`${page} after a vote: ${again}`);
        await shoot("arena-back-de-1024x680");
      }
      const landed = await follow("a.page-back, a.rp-back");
      const counted = await rows();
      if (landed !== list || counted !== shown) failures.push(`back from ${page}: ${landed} with ${counted} rows, not ${list} with ${shown}`);
    }
    await shoot("arenas-back-de-1024x680");

    // Kept addresses of another path or origin are not taken: the way back
    // leads to its own list as written.
    await browser.go("/dashboard/arenas");
    const arena = await browser.run(() => document.querySelector("[data-arena] a[href^='/dashboard/arenas/']:not([tabindex])").getAttribute("href"));
    for (const kept of ["https://elsewhere.example/dashboard/arenas?map=de_nuke", "//elsewhere.example/dashboard/arenas",
      "/dashboard/sets?map=de_nuke", "/dashboard/arenas/../../login?x=1", "/dashboard/arenas?map=de_nuke#top"]) {
      await browser.run((kept) => sessionStorage.setItem("page-back /dashboard/arenas", JSON.stringify(kept)), kept);
      await browser.go(arena);
      const back = await browser.run(() => document.querySelector("a.page-back").getAttribute("href"));
      if (back !== "/dashboard/arenas") failures.push(`kept ${kept}: the way back leads to ${back}`);
    }
    assert.deepEqual(failures, []);
  });

  test("the way back keeps the list in Polish at the window's first size", { timeout: 60000 }, async () => {
    await browser.resize(1280, 800);
    await browser.language("pl");
    const list = "/dashboard/lineups?map=de_mirage";
    await browser.go(list);
    await follow("a[href^='/dashboard/lineups/']:not([tabindex])");
    await shoot("lineup-back-pl-1280x800");
    assert.equal(await follow("a.page-back"), list);
    await browser.language("de");
  });

  test("a length-limited field counts the characters the server keeps, holds to its limit and refuses past it in the page's language", { timeout: 120000 }, async () => {
    const said = {
      de: { count: (n, max = 280) => `${n} von ${max} Zeichen`, long: "Verwende höchstens 280 Zeichen." },
      pl: { count: (n, max = 280) => `${n} z ${max} znaków`, long: "Maksymalna liczba znaków: 280." },
    };
    const emoji = "😀".repeat(281);
    const failures = [];
    for (const [code, texts] of Object.entries(said)) {
      await browser.language(code);
      for (const [width, height] of [[1024, 680], [1280, 800]]) {
        await browser.resize(width, height);
        const where = `${code} at ${width}x${height}`;
        await browser.go(ownSet);
        const description = "form[data-settings] textarea[name=description]";
        const typed = [
          await browser.run(typeInto, { selector: description, text: emoji, clear: true }),
          await browser.run(typeInto, { selector: description, text: "abc   \n\n", clear: true }),
          await browser.run(typeInto, { selector: description, text: "x".repeat(300), paste: true, clear: true }),
        ];
        const expected = [
          { chars: 280, count: texts.count(280), native: -1, valid: true },
          { chars: 8, count: texts.count(3), native: -1, valid: true },
          { chars: 280, count: texts.count(280), native: -1, valid: true },
        ];
        if (!same(typed, expected)) failures.push(`${where}: the description ${JSON.stringify(typed)}`);
        if (width === 1024) {
          await browser.run((selector) => document.querySelector(selector).scrollIntoView({ block: "center", behavior: "instant" }), description);
          await shoot(`description-count-${code}-${width}x${height}`);
        }
      }
      // A description past the limit that the page writes (a refused save
      // shows what was sent) is refused with the page's words.
      await browser.resize(1024, 680);
      await browser.go(ownSet);
      await browser.act(() => {
        const form = document.querySelector("form[data-settings]");
        form.elements.name.value = "";
        form.elements.description.value = "😀".repeat(281);
        form.submit();
      });
      const seen = await browser.run(() => {
        const field = document.querySelector("form[data-settings] textarea[name=description]");
        field.form.elements.name.value = "Aim";
        return { valid: field.checkValidity(), message: field.validationMessage, count: field.closest("label").querySelector("[data-count]").textContent };
      });
      if (!same(seen, { valid: false, message: texts.long, count: texts.count(281) }))
        failures.push(`${code}: a written description past the limit ${JSON.stringify(seen)}`);
      await browser.run(() => document.querySelector("form[data-settings] textarea[name=description]").scrollIntoView({ block: "center", behavior: "instant" }));
      await shoot(`description-refused-${code}-1024x680`);

      // The other limited fields keep the same rule: an arena's report
      // note (trimmed), a ticket's text (kept whole) and its subject
      // (trimmed, with its count as the description's).
      await browser.go("/dashboard/arenas/dust2-long-peeks");
      await browser.run(() => { document.querySelector("form[action$='/report']").closest("details").open = true; });
      const note = await browser.run(typeInto, { selector: "form[action$='/report'] textarea[name=note]", text: "😀".repeat(281) });
      await browser.go("/dashboard/tickets/new");
      const body = await browser.run(typeInto, { selector: "textarea[name=body]", text: "y".repeat(4999) + "\n\n", paste: true });
      if (!same([note.chars, note.native, body.chars, body.native], [280, -1, 5000, -1]))
        failures.push(`${code}: the note ${JSON.stringify(note)}, the ticket ${JSON.stringify(body)}`);
      const subject = "form[data-ticket-form] input[name=title]";
      const subjects = [
        await browser.run(typeInto, { selector: subject, text: "😀".repeat(121) }),
        await browser.run(typeInto, { selector: subject, text: "  Abc  ", clear: true }),
      ];
      const wanted = [{ chars: 120, count: texts.count(120, 120), native: -1, valid: true }, { chars: 7, count: texts.count(3, 120), native: -1, valid: true }];
      if (!same(subjects, wanted)) failures.push(`${code}: the ticket's subject ${JSON.stringify(subjects)}`);
      // As the page writes it again with a refused send: the subject kept, counted.
      await browser.act((selector) => {
        const field = document.querySelector(selector);
        field.value = "  Abc  ";
        field.form.elements.body.value = "";
        field.form.submit();
      }, subject);
      const again = await browser.run((selector) => document.querySelector(selector).closest("label").querySelector("[data-count]")?.textContent ?? null, subject);
      if (again !== texts.count(3, 120)) failures.push(`${code}: the refused ticket's subject counted ${JSON.stringify(again)}`);
      await browser.run((selector) => document.querySelector(selector).scrollIntoView({ block: "center", behavior: "instant" }), subject);
      await shoot(`subject-count-${code}-1024x680`);
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  // French puts the count's own noun beside it, "1 caractère", "2 caractères"
  // (0 is singular too): the count the script keeps takes the form of its
  // number's plural category, as the page writes that count itself.
  test("a field's count takes the form of its number's plural category, as the page writes it", { timeout: 90000 }, async () => {
    await browser.language("fr");
    await browser.resize(1024, 680);
    const failures = [];
    const count = (n, max) => `${n} ${n < 2 ? "caractère" : "caractères"} sur ${max}`;
    const subject = "form[data-ticket-form] input[name=title]";
    await browser.go("/dashboard/tickets/new");
    const typed = [
      await browser.run(typeInto, { selector: subject, text: "a", clear: true }),
      await browser.run(typeInto, { selector: subject, text: "b" }),
      await browser.run(typeInto, { selector: subject, text: "  ", clear: true }),
      await browser.run(typeInto, { selector: subject, text: "x".repeat(21), paste: true, clear: true }),
    ].map((seen) => seen.count);
    if (!same(typed, [count(1, 120), count(2, 120), count(0, 120), count(21, 120)])) failures.push(`the ticket's subject counted ${JSON.stringify(typed)}`);
    // The page's own count of a refused send's subject, and the script's of it.
    await browser.act((selector) => {
      const field = document.querySelector(selector);
      field.value = " a ";
      field.form.elements.body.value = "";
      field.form.submit();
    }, subject);
    const written = await browser.run((selector) => document.querySelector(selector).closest("label").querySelector("[data-count]")?.textContent ?? null, subject);
    const again = await browser.run((selector) => {
      const field = document.querySelector(selector);
      field.dispatchEvent(new Event("input", { bubbles: true }));
      return field.closest("label").querySelector("[data-count]").textContent;
    }, subject);
    if (!same([written, again], [count(1, 120), count(1, 120)]))
      failures.push(`the refused ticket's subject counted ${JSON.stringify({ written, again })}`);
    await browser.run((selector) => document.querySelector(selector).scrollIntoView({ block: "center", behavior: "instant" }), subject);
    await shoot("subject-count-fr-1024x680");

    await browser.go(ownSet);
    const description = "form[data-settings] textarea[name=description]";
    const described = [
      await browser.run(typeInto, { selector: description, text: "a", clear: true }),
      await browser.run(typeInto, { selector: description, text: "b" }),
    ].map((seen) => seen.count);
    if (!same(described, [count(1, 280), count(2, 280)])) failures.push(`the description counted ${JSON.stringify(described)}`);
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("number messages name exact neighbours, stepping from min or else from the written value", { timeout: 60000 }, async () => {
    await browser.resize(1024, 680);
    const said = { de: ["0,3", "0,4", "3", "5", "1,25", "1,5"], pl: ["0,3", "0,4", "3", "5", "1,25", "1,5"] };
    const failures = [];
    for (const [code, numbers] of Object.entries(said)) {
      await browser.language(code);
      await browser.go(ownSet);
      const messages = await browser.run(() => {
        const form = document.querySelector("form[data-settings]");
        const ask = (attributes, value) => {
          const field = document.createElement("input");
          field.type = "number";
          for (const [name, text] of Object.entries(attributes)) field.setAttribute(name, text);
          form.append(field);
          field.value = value;
          field.checkValidity();
          const said = field.validationMessage;
          field.remove();
          return said;
        };
        const template = document.body.getAttribute("data-field-step");
        return {
          template,
          said: [ask({ min: "0", step: "0.1" }, "0.35"), ask({ value: "1", step: "2" }, "4"), ask({ value: "0.5", step: "0.25" }, "1.3")],
        };
      });
      const expected = [0, 2, 4].map((i) => messages.template.replace("{low}", numbers[i]).replace("{high}", numbers[i + 1]));
      if (!same(messages.said, expected)) failures.push(`${code}: ${JSON.stringify(messages.said)}`);
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });

  test("the licences page opened from the account menu keeps the signed-in frame and leads back to the dashboard", { timeout: 60000 }, async () => {
    const said = { de: "Zurück zur Übersicht", pl: "Wróć do pulpitu" };
    const failures = [];
    for (const code of Object.keys(said)) {
      await browser.language(code);
      for (const [width, height] of [[1024, 680], [1280, 800]]) {
        await browser.resize(width, height);
        await browser.go("/dashboard");
        await browser.run(() => {
          const link = document.querySelector("details[data-header-menu] a[href='/licences']");
          link.closest("details").open = true;
        });
        assert.equal(await follow("details[data-header-menu] a[href='/licences']"), "/licences");
        const seen = await browser.run(() => ({
          frame: !!document.querySelector(".top-bar"),
          login: !!document.querySelector("a[href='/login']"),
          back: document.querySelector("a[href='/dashboard'].btn-primary")?.textContent ?? null,
        }));
        if (!seen.frame || seen.login || seen.back !== said[code])
          failures.push(`${code} at ${width}x${height}: ${JSON.stringify(seen)}`);
        await shoot(`licences-${code}-${width}x${height}`);
        if (width === 1024) assert.equal(await follow("a[href='/dashboard'].btn-primary"), "/dashboard");
      }
    }
    await browser.language("de");
    assert.deepEqual(failures, []);
  });
});
