// Every form of every page that the development service's sample data
// reaches from the dashboard, in a real browser (TOVRIN_BROWSER: chromium or
// webkit) at the window's minimum size, on the page server against the
// development service: each form sent once with values its page refuses
// (empty, one letter or too long, past the browser's own checks), in
// Polish and in German (and at the window's first size), and once as it
// stands where that takes nothing away. A refused form comes back with its first error in view; an
// accepted one with its message and the place it came back to in view,
// and the message covers no part of that place while the page scrolls.
import { after, before, describe, test } from "./parts.mjs";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { available, launch } from "./drivers.mjs";
import { endAll, pageOf, withHelpers } from "./page.mjs";
import { missingProgram as missing, programs, startPageServer } from "./page_server.mjs";

const browserName = process.env.TOVRIN_BROWSER || "chromium";
const artefacts = process.env.TOVRIN_ARTEFACTS_DIR;
// Where the walk starts: the dashboard, and the support tickets, whose link
// the shell shows once the ticket badge has been fetched.
const starts = ["/dashboard", "/dashboard/tickets"];
// Sent as they stand, these would take away what later forms need, or
// leave the pages: signing out, deleting a set, leaving, handing over or
// shrinking the team, forgetting a demo, another language, an update, the
// game set-up and server, and the native dialogs; a download makes the
// match list reload itself while later forms are sent (the forms suite
// follows one to its end).
const notSent = [
  /^\/logout$/, /\/delete$/, /\/leave$/, /\/hand-over$/, /\/members\/\*\/remove$/, /\/forget$/, /^\/locale$/,
  /^\/update$/, /^\/setup\//, /^\/dashboard\/game\//, /\/pick$/, /\/matches\/download/,
];

let browser;
let server;
let folder;

// A form's kind as a file name.
const named = (kind) => kind.split(" [")[0].replace(/^POST \//, "").replace(/\*/g, "x").replace(/[^a-z0-9]+/gi, "-").replace(/-+$/, "");

// In the page: how the walk names a form's kind: its method, its address
// with ids and names of the sample data as "*" (the parts with a digit, and
// the hyphenated ones between the area and the action), and the names of
// the fields a player fills.
function kinds() {
  window.formKind = (form, page) => {
    const action = new URL(form.getAttribute("action") || page, location.href);
    const parts = action.pathname.split("/");
    const route = parts.map((part, i) =>
      /\d/.test(part) || (i > 2 && i < parts.length - 1 && part.includes("-")) ? "*" : part).join("/");
    const fields = [...new Set([...form.elements]
      .filter((field) => field.name && !["hidden", "submit", "button"].includes(field.type)).map((field) => field.name))].sort();
    return { kind: `${form.method.toUpperCase()} ${route} [${fields.join(" ")}]`, route, fields };
  };
}

// In the page: the links and forms of pages fetched as text, with each
// form's kind (its method, its address with the page's own names and ids as
// "*", and the names of the fields a player fills) and whether it has such
// fields.
function scan(addresses) {
  const kindOf = (form, page) => {
    const { kind, route, fields } = window.formKind(form, page);
    return { kind, route, fillable: fields.length > 0 };
  };
  return Promise.all(addresses.map(async (address) => {
    const answer = await fetch(address, { credentials: "same-origin" });
    const at = new URL(answer.url).pathname + new URL(answer.url).search;
    const page = new DOMParser().parseFromString(await answer.text(), "text/html");
    const links = [...page.querySelectorAll("a[href]")].map((a) => a.getAttribute("href"))
      .filter((href) => href.startsWith("/") && !href.startsWith("//") && !href.startsWith("/assets/"))
      .map((href) => href.split("#")[0]);
    const forms = [...page.querySelectorAll("form")].filter((form) => form.method === "post")
      .map((form) => ({ page: at, ...kindOf(form, at) }));
    return { address, at, links, forms };
  }));
}

// In the page: the errors it shows before a form of the given kind is sent,
// or null where it has no such form.
function errorsBefore(kind) {
  const form = [...document.forms].find((form) => form.method === "post" && window.formKind(form, location.href).kind === kind);
  if (!form) return null;
  return [...document.querySelectorAll(".field-error, [data-form-error], .flash-error, [role=alert]")]
    .map((element) => element.textContent.trim());
}

// In the page: sends the form of the given kind, refused (every field a
// player fills empty, one letter long or too long) or as it stands (a
// choice of none made, the first).
function send({ kind, refusal }) {
  const form = [...document.forms].find((form) => form.method === "post" && window.formKind(form, location.href).kind === kind);
  form.noValidate = true;
  for (const field of form.elements) {
    if (!field.name || ["hidden", "submit", "button"].includes(field.type)) continue;
    if (field.type === "radio" || field.type === "checkbox") {
      if (refusal !== null) field.checked = false;
      else if (field.type === "radio" && !form.querySelector(`input[name="${field.name}"]:checked`)) field.checked = true;
    } else if (field instanceof HTMLSelectElement) {
      if (refusal !== null) {
        field.add(new Option("", ""), 0);
        field.value = "";
      }
    } else if (refusal !== null) {
      const long = Math.max(field.maxLength > 0 ? field.maxLength + 1 : 0, 10001);
      field.value = refusal === "empty" ? "" : refusal === "short" ? "x" : "x".repeat(long);
    }
  }
  const submitter = form.querySelector("button[type=submit], button:not([type]), input[type=submit]");
  form.requestSubmit(submitter || undefined);
}

// In the page the form led to: the first error that was not there before
// (`before`: their texts), or the message and the place it came back to; whether each is in the
// scroll area's visible part (below the sticky header, above the bottom
// edge, not drawn over); and, scrolling the page to its end, whether the
// message ever covers the place.
async function landing(before) {
  const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const scroll = document.querySelector(".page-scroll");
  const sticky = [...scroll.querySelectorAll("header")].filter((header) => getComputedStyle(header).position === "sticky");
  const edges = () => ({
    top: Math.max(scroll.getBoundingClientRect().top, ...sticky.map((header) => header.getBoundingClientRect().bottom)),
    bottom: scroll.getBoundingClientRect().top + scroll.clientHeight,
  });
  const shown = (element) => {
    const box = element.getBoundingClientRect();
    const { top, bottom } = edges();
    if (box.height === 0 || box.top < top - 1 || box.top + Math.min(box.height, 24) > bottom + 1) return false;
    const hit = document.elementFromPoint(box.left + Math.min(8, box.width / 2), box.top + Math.min(8, box.height / 2));
    return !!hit && (element.contains(hit) || hit.contains(element));
  };
  const visible = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
  const shownBefore = new Set(before);
  const errors = [...document.querySelectorAll(".field-error, [data-form-error], .flash-error, [role=alert]")]
    .filter((element) => visible(element) && element.textContent.trim() && !shownBefore.has(element.textContent.trim()));
  const flash = [...document.querySelectorAll("main .flash, .flash[role=status]")].find(visible);
  let place = null;
  try {
    place = location.hash ? document.getElementById(decodeURIComponent(location.hash.slice(1))) : null;
  } catch {}
  const seen = {
    at: location.pathname + location.search + location.hash,
    error: errors[0] ? { text: errors[0].textContent.trim().slice(0, 60), shown: shown(errors[0]) } : null,
    flash: flash ? { text: flash.textContent.trim().slice(0, 60), shown: shown(flash) } : null,
    place: location.hash ? { found: !!place, shown: !!place && shown(place) } : null,
    covered: [],
  };
  if (flash && place) {
    for (let step = 0; step < 60; step++) {
      const a = flash.getBoundingClientRect(), b = place.getBoundingClientRect();
      if (visible(flash) && a.bottom > b.top + 1 && a.top < b.bottom - 1 && a.bottom > edges().top) seen.covered.push(Math.round(scroll.scrollTop));
      const top = scroll.scrollTop;
      scroll.scrollBy({ top: 40, behavior: "instant" });
      await frame();
      if (scroll.scrollTop === top) break;
    }
  }
  return seen;
}

const skip = (!available(browserName) && `${browserName} is not installed`) || (missing && `${missing} is not built`);
describe(`every form of the pages in ${browserName}`, { skip }, () => {
  before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "form-walk-"));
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

  test("at the window's minimum, a refused form comes back at its first error, an accepted one at its message and place", { timeout: 720000 }, async (t) => {
    await browser.resize(1024, 680);
    const [first, ...others] = ["pl", "de"];
    await browser.language(first);

    // The pages, each kind once (a page's own names and ids aside), and
    // their forms, each kind once.
    const pageKind = (address) => address.split("?")[0].split("/").slice(0, 3).join("/") + `/${address.split("/").length}`;
    const forms = new Map();
    const add = (found) => { for (const form of found) if (!forms.has(form.kind)) forms.set(form.kind, form); };
    const pages = new Set();
    const perKind = new Map();
    let queue = starts;
    while (queue.length) {
      const batch = queue.filter((address) => !pages.has(address));
      batch.forEach((address) => pages.add(address));
      const scanned = await browser.run(withHelpers([kinds], scan), batch);
      queue = [];
      for (const page of scanned) {
        add(page.forms);
        for (const link of page.links) {
          const kind = pageKind(link);
          const count = perKind.get(kind) || 0;
          // A few of each kind: an official, a community and a team's arena differ.
          if (!pages.has(link) && !queue.includes(link) && count < 3) {
            perKind.set(kind, count + 1);
            queue.push(link);
          }
        }
      }
    }
    t.diagnostic(`${pages.size} pages, ${forms.size} kinds of form`);

    const failures = [];
    const outcomes = [];
    const sendAndLand = async (form, refusal) => {
      await browser.go(form.page);
      const before = await browser.run(withHelpers([kinds], errorsBefore), form.kind);
      if (before === null) return null;
      await browser.act(withHelpers([kinds], send), { kind: form.kind, refusal },
        `the answer to ${form.kind} sent ${refusal === null ? "as it stands" : refusal}`);
      return browser.run(landing, before);
    };
    const done = new Set();
    const refusedForms = [];
    for (let round = 0; done.size < forms.size && round < 3; round++) {
      for (const [kind, form] of [...forms]) {
        if (done.has(kind)) continue;
        done.add(kind);
        // Refused: the first of the values that the page refuses.
        if (form.fillable) {
          let found = null;
          for (const code of [first, ...others]) {
            if (code !== first) await browser.language(code);
            let refused = null;
            for (const refusal of found ? [found] : ["empty", "short", "long"]) {
              const seen = await sendAndLand(form, refusal);
              if (seen && seen.error) {
                refused = { refusal, ...seen };
                found = refusal;
                break;
              }
            }
            if (code !== first) await browser.language(first);
            if (refused && code === first) refusedForms.push({ form, refusal: refused.refusal });
            outcomes.push(`${code} ${kind}: ${refused ? `${refused.refusal} refused at ${refused.at}, "${refused.error.text}"` : "never refused"}`);
            if (refused && !refused.error.shown) failures.push(`${code} ${kind} refused: the error is out of view ${JSON.stringify(refused)}`);
            if (refused && artefacts) await browser.screenshot(path.join(artefacts, `walk-refused-${named(kind)}-${code}-${browserName}.png`));
          }
        }
        // As it stands, unless it takes away what the walk needs.
        if (notSent.some((pattern) => pattern.test(form.route))) continue;
        const seen = await sendAndLand(form, null);
        if (!seen) continue;
        outcomes.push(`${first} ${kind}: sent, at ${seen.at}${seen.flash ? `, "${seen.flash.text}"` : ""}${seen.error ? `, refused "${seen.error.text}"` : ""}`);
        const wrong = (seen.error && !seen.error.shown) || (seen.flash && !seen.flash.shown) ||
          (seen.place && !(seen.place.found && seen.place.shown)) || seen.covered.length > 0;
        if (wrong) failures.push(`${first} ${kind} sent: ${JSON.stringify(seen)}`);
        // What the page it came back to offers now (a link form once an
        // account is disconnected).
        const [again] = await browser.run(withHelpers([kinds], scan), [seen.at.split("#")[0]]);
        add(again.forms);
      }
    }
    // The refusals once more at the window's first size.
    await browser.resize(1280, 800);
    for (const { form, refusal } of refusedForms) {
      const seen = await sendAndLand(form, refusal);
      if (!seen || !seen.error || !seen.error.shown) failures.push(`${first} ${form.kind} refused at 1280x800: ${JSON.stringify(seen)}`);
    }
    for (const line of outcomes) t.diagnostic(line);
    assert.deepEqual(failures, []);
    // The walk reached the forms the player fills.
    assert.ok(outcomes.some((line) => /POST \/dashboard\/team\/\*\/name \[name\]: \w+ refused/.test(line)), "the team's name");
    assert.ok(outcomes.some((line) => /POST \/dashboard\/my-sets\/\* \[.*name.*\]: \w+ refused/.test(line)), "the builder's settings");
  });
});
