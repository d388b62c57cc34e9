// node:test's describe, test and hooks for a suite that CTest runs in parts
// (tests/e2e/CMakeLists.txt), each part a process with servers and a browser
// of its own. TOVRIN_CASES, a regular expression, picks a part's cases by
// name; the part of the rest has none and takes every case that
// TOVRIN_OTHER_CASES (the other parts' expressions) does not name, so that a
// case no expression names still runs, once. Without either the suite runs
// whole. A describe none of whose cases is the part's is skipped, its hooks
// (servers, a browser) with it; a part whose expression names no case fails.
//
// A case or hook that reaches its own `timeout` fails saying what it was
// doing then: the steps of the page helpers under way (`step`: a wait with
// what it last saw, a script running in the page, a page being opened) and
// where each browser stands, rather than node's bare "timed out".
import { AsyncLocalStorage } from "node:async_hooks";
import * as node from "node:test";

const expression = (name) => (process.env[name] ? new RegExp(process.env[name]) : null);
const cases = expression("TOVRIN_CASES");
const others = expression("TOVRIN_OTHER_CASES");
const ours = (name) => (cases ? cases.test(name) : !(others && others.test(name)));

// The names of a describe's cases, while its body is read ahead (its body
// only declares: hooks and cases).
let reading = null;
let picked = 0;
const split = (rest) => (typeof rest[0] === "function" ? [{}, rest[0]] : [rest[0] || {}, rest[1]]);

// What the case or hook running is doing: its steps under way, and the
// last one that ended.
const doing = new AsyncLocalStorage();
// Each browser's own account of where it stands (drivers.mjs).
const browsers = new Set();
// The describe whose body node is reading, to name its hooks.
let suite = "";

// Runs fn(see) as a step named `what` of the case or hook running; see(value)
// records what the step last saw. Gives fn's answer.
export async function step(what, fn) {
  const steps = doing.getStore();
  if (!steps) return fn(() => {});
  const entry = { what, since: Date.now(), seen: undefined, shown: false };
  steps.under.add(entry);
  try {
    return await fn((seen) => { entry.seen = seen; entry.shown = true; });
  } finally {
    steps.under.delete(entry);
    entry.ended = Date.now();
    steps.last = entry;
  }
}

// where(): a promise of where a browser stands, for as long as it runs;
// gives the function that forgets it.
export function watchBrowser(where) {
  browsers.add(where);
  return () => browsers.delete(where);
}

const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
const shown = (value) => {
  let text;
  try { text = JSON.stringify(value); } catch { text = String(value); }
  text = text === undefined ? String(value) : text;
  return text.length > 3000 ? `${text.slice(0, 3000)}…` : text;
};

// The failure of `who` at its bound: its steps, and where the browsers are
// (each asked for at most 5 s).
async function reached(who, limit, steps) {
  const now = Date.now();
  const under = [...steps.under].sort((a, b) => a.since - b.since);
  const what = under.length
    ? `while ${under.map((entry) => `${entry.what} (for ${seconds(now - entry.since)}` +
      `${entry.shown ? `; last seen: ${shown(entry.seen)}` : ""})`).join(" › ")}`
    : steps.last ? `between steps; the last, ${steps.last.what}, ended ${seconds(now - steps.last.ended)} before`
      : "before any step of the page helpers";
  const places = await Promise.all([...browsers].map((where) => {
    let timer;
    return Promise.race([
      Promise.resolve().then(where).catch((error) => `a browser that says nothing of where it is (${error.message})`),
      new Promise((resolve) => { timer = setTimeout(() => resolve("a browser that said nothing of where it is in 5 s"), 5000); }),
    ]).finally(() => clearTimeout(timer));
  }));
  return new Error(`${who} reached its bound of ${seconds(limit)} ${what}` +
    `${places.length ? `; ${places.join("; ")}` : ""}`);
}

// fn, run with a record of its steps, failing at options.timeout with the
// account above; node's own bound is put past it. A callback-style fn (two
// parameters) is left to node.
function bounded(who, options, fn) {
  if (typeof fn !== "function" || fn.length > 1) return [options, fn];
  const limit = options.timeout;
  const run = function (context) {
    const steps = { under: new Set(), last: null };
    return doing.run(steps, () => {
      const work = Promise.resolve().then(() => fn.call(this, context));
      if (!Number.isFinite(limit)) return work;
      let timer;
      const bound = new Promise((_, reject) => {
        timer = setTimeout(() => reached(who, limit, steps).then(reject), limit);
      });
      return Promise.race([work, bound]).finally(() => clearTimeout(timer));
    });
  };
  return [Number.isFinite(limit) ? { ...options, timeout: limit + 30000 } : options, run];
}

export function test(name, ...rest) {
  if (reading) return void reading.push(name);
  let [options, fn] = split(rest);
  if (ours(name)) picked++;
  else options = { ...options, skip: options.skip || "in another part" };
  return node.test(name, ...bounded(`the case "${name}"`, options, fn));
}

export function describe(name, ...rest) {
  const [options, fn] = split(rest);
  if (reading) return void fn();
  reading = [];
  let names;
  try {
    fn();
  } finally {
    names = reading;
    reading = null;
  }
  const mine = names.filter(ours).length;
  picked += mine;
  const skip = options.skip || (!mine && "its cases are in other parts");
  return node.describe(name, { ...options, skip }, function (...args) {
    const outer = suite;
    suite = name;
    try {
      return fn.apply(this, args);
    } finally {
      suite = outer;
    }
  });
}

// node's shorthands, through the part's choice too.
const marked = (register, mark) => (name, ...rest) => {
  const [options, fn] = split(rest);
  return register(name, { ...options, [mark]: options[mark] || true }, fn);
};
test.skip = marked(test, "skip");
test.todo = marked(test, "todo");
describe.skip = marked(describe, "skip");
describe.todo = marked(describe, "todo");

const hook = (kind) => (fn, options = {}) => {
  if (reading) return undefined;
  const [bound, run] = bounded(`the ${kind} hook${suite ? ` of "${suite}"` : ""}`, options, fn);
  return node[kind](run, bound);
};
export const before = hook("before");
export const after = hook("after");
export const beforeEach = hook("beforeEach");
export const afterEach = hook("afterEach");

process.on("exit", () => {
  if (cases && !picked) {
    console.error(`parts.mjs: TOVRIN_CASES /${cases.source}/ names no case of this suite`);
    process.exitCode = 1;
  }
});
