// The style-class check: on the repository against the built sheet, on a
// copy with a planted unknown class, and on small cases of each reader.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { scriptClasses, sheetClasses, templateClasses, undefinedClasses } from "../assets/style_classes.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const checker = path.join(root, "tools/assets/style_classes.mjs");
const sheetFile = process.env.TOVRIN_STYLE_SHEET || path.join(root, "build/sanitize/assets/app.css");

function folder(files) {
  const dir = mkdtempSync(path.join(tmpdir(), "style-classes-"));
  for (const [name, text] of Object.entries(files)) {
    mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
    writeFileSync(path.join(dir, name), text);
  }
  return dir;
}

test("every class of the templates and page scripts is defined by the built style sheet", () => {
  const missing = undefinedClasses({
    sheet: readFileSync(sheetFile, "utf8"), templates: path.join(root, "templates"), scripts: path.join(root, "js"),
  });
  assert.deepEqual(missing.map((m) => `${m.file}: ${m.name}`), []);
});

test("every class of the game status's dots, chosen in C++, is defined by the built style sheet", () => {
  const code = readFileSync(path.join(root, "core/web/game_status.cpp"), "utf8");
  const dots = code.slice(code.indexOf("GameStatus::pill_dot"));
  const named = new Set([...dots.matchAll(/return "([^"]+)"/g)].flatMap((m) => m[1].split(/\s+/)));
  assert.ok(named.has("bg-danger"), [...named].join(" "));
  const defined = sheetClasses(readFileSync(sheetFile, "utf8"));
  assert.deepEqual([...named].filter((name) => !defined.has(name)), []);
});

test("a planted unknown class is named with the file that uses it, and the check fails", () => {
  const dir = mkdtempSync(path.join(tmpdir(), "style-classes-"));
  try {
    cpSync(path.join(root, "templates"), path.join(dir, "templates"), { recursive: true });
    cpSync(path.join(root, "js"), path.join(dir, "js"), { recursive: true });
    const template = path.join(dir, "templates/views/_report-dialog.html");
    writeFileSync(template, readFileSync(template, "utf8").replace('class="dialog"', 'class="dialog report-planted"'));
    const script = path.join(dir, "js/copy.js");
    writeFileSync(script, readFileSync(script, "utf8") + '\ndocument.body.classList.add("script-planted");\n');
    let out = "";
    let status = 0;
    try {
      execFileSync(process.execPath, [checker, sheetFile, path.join(dir, "templates"), path.join(dir, "js")], { encoding: "utf8" });
    } catch (error) {
      status = error.status;
      out = error.stdout;
    }
    assert.equal(status, 1);
    assert.deepEqual(out.trim().split("\n"), ["templates/views/_report-dialog.html: report-planted", "js/copy.js: script-planted"]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the sheet's class names are read back from its escaped selectors", () => {
  const cases = [
    [".min-\\[900px\\]\\:flex{display:flex}", ["min-[900px]:flex"]],
    [".\\32 xl\\:p-4{padding:1rem}", ["2xl:p-4"]],
    [".group-open\\/more\\:rotate-180:is(:where(.group\\/more):is([open]) *){rotate:180deg}", ["group-open/more:rotate-180", "group/more"]],
    ["@media (min-width:40rem){.sm\\:inline{display:inline}}", ["sm:inline"]],
    [".a,.b>.c:hover{background:url(/assets/fonts/x.woff2);width:.5rem}", ["a", "b", "c"]],
    ["/* .commented */@font-face{src:url(a.woff2)}", []],
  ];
  for (const [css, classes] of cases) assert.deepEqual([...sheetClasses(css)], classes, css);
});

test("templates: written classes, literals of expressions and the class arguments of components, not data-built ones", () => {
  const dir = folder({
    "templates/components/badge.html": '{% params std::string_view cls, std::string_view text %}<span class="badge {{ cls }}">{{ text }}</span>',
    "templates/components/wrap.html": '{% params std::string_view c %}{% call components::badge(c, "not-a-class") %}',
    "templates/pages/a.html":
      '<p class="card flash-{{ tone }} {% if x %}open{% endif %}{{ on ? "is-on" : "" }} {{ data }}">' +
      '{% call components::badge("badge-new", "New") %}{% call components::wrap("handed-on") %}</p>',
  });
  try {
    const used = templateClasses(path.join(dir, "templates"));
    assert.deepEqual(used.filter((u) => u.file === "templates/pages/a.html").map((u) => u.name),
      ["card", "open", "is-on", "badge-new", "handed-on"]);
    assert.deepEqual(used.filter((u) => u.file !== "templates/pages/a.html").map((u) => u.name), ["badge"]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("scripts: classes set, looked for, and handed to a function that sets them; not comments or regular expressions", () => {
  const dir = folder({
    "js/a.js": [
      'el.classList.add("one", "two");',
      'el.className = "three four-" + n + " five";',
      'el.setAttribute("class", "six " + role);',
      'document.querySelector("details.seven > [data-x]");',
      "function mark(node, cls) { node.classList.add(cls); }",
      'mark(a, "eight");',
      'var re = /"not-a-class"/g;',
      '// el.classList.add("commented");',
      'el.setAttribute("title", "nine");',
    ].join("\n"),
  });
  try {
    assert.deepEqual(scriptClasses(path.join(dir, "js")).map((u) => u.name).sort(),
      ["eight", "five", "one", "seven", "six", "three", "two"]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("scripts in subfolders: a helper exported by one module sets the classes that other modules hand it", () => {
  const dir = folder({
    "js/replay/shapes.js": "export function el(tag, className, text) { const n = document.createElement(tag); n.className = className; return n; }\n" +
      "function local(node, cls) { node.classList.add(cls); }\nlocal(x, \"own\");",
    "js/replay/panels.js": 'import { el } from "./shapes.js";\nel("li", "row-item");\nel("span", "a b", "text");\nlocal(y, "not-its");',
  });
  try {
    const used = scriptClasses(path.join(dir, "js")).map((u) => `${u.file}: ${u.name}`).sort();
    assert.deepEqual(used, ["js/replay/panels.js: a", "js/replay/panels.js: b", "js/replay/panels.js: row-item", "js/replay/shapes.js: own"]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
