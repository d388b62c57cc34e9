// node:test's describe, test and hooks for a suite that CTest runs in parts
// (tests/e2e/CMakeLists.txt), each part a process with servers and a browser
// of its own. TOVRIN_CASES, a regular expression, picks a part's cases by
// name; the part of the rest has none and takes every case that
// TOVRIN_OTHER_CASES (the other parts' expressions) does not name, so that a
// case no expression names still runs, once. Without either the suite runs
// whole. A describe none of whose cases is the part's is skipped, its hooks
// (servers, a browser) with it; a part whose expression names no case fails.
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

export function test(name, ...rest) {
  if (reading) return void reading.push(name);
  let [options, fn] = split(rest);
  if (ours(name)) picked++;
  else options = { ...options, skip: options.skip || "in another part" };
  return node.test(name, options, fn);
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
  return node.describe(name, { ...options, skip }, fn);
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

export const before = (...args) => (reading ? undefined : node.before(...args));
export const after = (...args) => (reading ? undefined : node.after(...args));
export const beforeEach = (...args) => (reading ? undefined : node.beforeEach(...args));
export const afterEach = (...args) => (reading ? undefined : node.afterEach(...args));

process.on("exit", () => {
  if (cases && !picked) {
    console.error(`parts.mjs: TOVRIN_CASES /${cases.source}/ names no case of this suite`);
    process.exitCode = 1;
  }
});
