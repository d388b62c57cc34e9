// Checks that every class a page template or page script uses is defined by
// the generated style sheet: a utility Tailwind emitted, or a rule of the
// source sheet. A class no rule names shows as plain text in the page.
//
//   node style_classes.mjs <app.css> [<templates dir> <js dir>]
//
// Prints "<file>: <class>" for each class the sheet does not define and
// exits 1 when there is one. Classes built from page data ("flash-{{ tone }}")
// cannot be known here and are not checked.
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

// Classes no rule needs, each with the reason: hooks that only scripts look
// for, and names the markup carries beside the utilities that draw it.
export const HOOKS = new Map([
  ["match-row", "js/matches.js finds a match row by it"],
  ["match-get", "js/matches.js finds a row's get-it menu by it"],
  ["match-getit", "js/matches.js scrolls a row's steps into view by it"],
  ["app-nav", "the sidebar's navigation, drawn by its utilities"],
  ["app-rail", "the navigation rail, drawn by its utilities"],
  ["titlebar-version", "the title bar's version tag, drawn by its utilities"],
  ["rp-game", "the replay's game dialog, drawn as the keys dialog (rp-keys)"],
  ["rp-idle", "the replay page while its match is read: its empty placeholders keep the viewer's layout"],
  ["rp-sb-right", "the scoreboard's right team, mirrored in the markup's order"],
  ["rp-pl-item", "js/replay/panels.js: a player row's list item, drawn by the row's button (rp-pl)"],
  ["rp-me", "js/replay/panels.js: the signed-in player's row, marked by its 'you' tag (rp-you)"],
]);

// CSS identifier escapes: "\:" and hexadecimal ones ("\31 ").
function unescape(text) {
  return text.replace(/\\([0-9a-fA-F]{1,6} ?|[^0-9a-fA-F])/g, (_, escaped) =>
    /^[0-9a-fA-F]/.test(escaped) ? String.fromCodePoint(parseInt(escaped, 16)) : escaped);
}

// Every class name that a selector of the sheet names.
export function sheetClasses(css) {
  const classes = new Set();
  const text = css.replace(/\/\*[\s\S]*?\*\//g, "");
  let prelude = "";
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (ch === "\\") {
      prelude += ch + (text[i + 1] || "");
      i++;
    } else if (ch === "{") {
      if (!prelude.trim().startsWith("@")) {
        for (const match of prelude.matchAll(/\.((?:\\[0-9a-fA-F]{1,6} ?|\\.|[\w-]|[^\x00-\x7f])+)/g)) {
          classes.add(unescape(match[1]));
        }
      }
      prelude = "";
    } else if (ch === "}" || ch === ";") {
      prelude = "";
    } else {
      prelude += ch;
    }
  }
  return classes;
}

// The files under dir whose names end in ext, subfolders too, in order.
function filesUnder(dir, ext) {
  const files = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder).sort()) {
      const full = path.join(folder, name);
      if (statSync(full).isDirectory()) walk(full);
      else if (name.endsWith(ext)) files.push(full);
    }
  };
  walk(dir);
  return files;
}

// --- templates ---------------------------------------------------------------

// The arguments of a call, split at its top-level commas.
function splitArgs(text) {
  const args = [];
  let depth = 0;
  let quote = null;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (quote) {
      if (ch === "\\") i++;
      else if (ch === quote) quote = null;
    } else if (ch === '"' || ch === "'") quote = ch;
    else if ("([{".includes(ch)) depth++;
    else if (")]}".includes(ch)) depth--;
    else if (ch === "," && depth === 0) {
      args.push(text.slice(start, i).trim());
      start = i + 1;
    }
  }
  if (text.trim()) args.push(text.slice(start).trim());
  return args;
}

const literals = (text) => [...text.matchAll(/"((?:\\.|[^"\\])*)"/g)].map((m) => m[1]);
const words = (text) => text.split(/\s+/).filter(Boolean);

// The values of the class attributes of a template: the written text with
// each "{{ }}" as a glue mark (a class touching it is built from data) and
// each "{% %}" as a break; and the string literals inside the "{{ }}".
function classAttributes(source) {
  const found = [];
  const opening = /\bclass="/g;
  for (let match = opening.exec(source); match; match = opening.exec(source)) {
    let value = "";
    const inner = [];
    let i = opening.lastIndex;
    while (i < source.length && source[i] !== '"') {
      if (source.startsWith("{{", i) || source.startsWith("{%", i)) {
        const close = source.indexOf(source[i + 1] === "{" ? "}}" : "%}", i + 2);
        const tag = source.slice(i + 2, close);
        if (source[i + 1] === "{") {
          value += "\u0000";
          inner.push(tag);
        } else {
          value += " ";
        }
        i = close + 2;
      } else {
        value += source[i++];
      }
    }
    opening.lastIndex = i + 1;
    found.push({ value, inner });
  }
  return found;
}

// "components::icon" -> templates/components/icon.html
function templateOf(name, dir) {
  const [folder, base] = name.split("::");
  return path.join(dir, folder, base.replace(/_/g, "-") + ".html");
}

function calls(source) {
  return [...source.matchAll(/\{%-?\s*call\s+([\w:]+)\(([\s\S]*?)\)\s*-?%\}/g)].map((m) => ({ name: m[1], args: splitArgs(m[2]) }));
}

function params(source) {
  const match = /\{%-?\s*params\s+([\s\S]*?)\s*-?%\}/.exec(source);
  return match ? splitArgs(match[1]).map((p) => p.match(/(\w+)\s*$/)[1]) : [];
}

// The classes each template uses: in its class attributes, and as string
// arguments of the components that put an argument into a class attribute.
export function templateClasses(dir) {
  const files = filesUnder(dir, ".html");
  const sources = new Map(files.map((f) => [f, readFileSync(f, "utf8")]));

  // Which parameters of each template end in a class: used bare in a class
  // attribute, or handed on to such a parameter of another template.
  const classParams = new Map(files.map((f) => [f, new Set()]));
  for (let changed = true; changed;) {
    changed = false;
    for (const [file, source] of sources) {
      const names = params(source);
      const mark = (index) => {
        if (index >= 0 && !classParams.get(file).has(index)) {
          classParams.get(file).add(index);
          changed = true;
        }
      };
      for (const attribute of classAttributes(source)) {
        for (const tag of attribute.inner) mark(names.indexOf(tag.trim()));
      }
      for (const call of calls(source)) {
        const target = classParams.get(templateOf(call.name, dir));
        if (!target) continue;
        for (const index of target) mark(names.indexOf((call.args[index] || "").trim()));
      }
    }
  }

  const used = [];
  for (const [file, source] of sources) {
    const add = (name) => used.push({ file: path.relative(path.dirname(dir), file), name });
    for (const attribute of classAttributes(source)) {
      for (const word of words(attribute.value)) if (!word.includes("\u0000")) add(word);
      for (const tag of attribute.inner) for (const literal of literals(tag)) words(literal).forEach(add);
    }
    for (const call of calls(source)) {
      const target = classParams.get(templateOf(call.name, dir));
      if (!target) continue;
      for (const index of target) {
        const arg = call.args[index] || "";
        if (/^"(?:\\.|[^"\\])*"$/.test(arg)) words(literals(arg)[0]).forEach(add);
      }
    }
  }
  return used;
}

// --- page scripts --------------------------------------------------------------

// The string literals of a script with their places, comments and regular
// expression literals skipped.
function scriptLiterals(source) {
  const found = [];
  let last = "";  // the last significant character, to tell a regular expression from a division
  for (let i = 0; i < source.length; i++) {
    const ch = source[i];
    if (ch === "/" && source[i + 1] === "/") {
      i = source.indexOf("\n", i);
      if (i < 0) break;
    } else if (ch === "/" && source[i + 1] === "*") {
      i = source.indexOf("*/", i + 2) + 1;
    } else if (ch === "/" && (last === "" || "(,=:[!&|?{};+".includes(last))) {
      let inClass = false;
      for (i++; i < source.length; i++) {
        if (source[i] === "\\") i++;
        else if (source[i] === "[") inClass = true;
        else if (source[i] === "]") inClass = false;
        else if (source[i] === "/" && !inClass) break;
      }
      last = "/";
    } else if (ch === '"' || ch === "'" || ch === "`") {
      let j = i + 1;
      for (; j < source.length && source[j] !== ch; j++) if (source[j] === "\\") j++;
      found.push({ value: source.slice(i + 1, j), start: i, end: j + 1 });
      i = j;
      last = ch;
    } else if (!/\s/.test(ch)) {
      last = ch;
    }
  }
  return found;
}

// The end of a call's arguments: the index of the parenthesis closing the one at `open`.
function closing(source, open) {
  let depth = 0;
  for (let i = open; i < source.length; i++) {
    if (source[i] === "(") depth++;
    else if (source[i] === ")" && --depth === 0) return i;
  }
  return source.length;
}

// Classes in an expression that makes a class list: whole words of its
// literals; a word joined by "+" to a variable is built at run time.
function expressionClasses(source, all, from, to) {
  const out = [];
  for (const literal of all.filter((l) => l.start >= from && l.end <= to)) {
    let list = literal.value.split(/(\s+)/);
    if (/^\s*\+/.test(source.slice(literal.end, to)) && !/\s$/.test(literal.value)) list = list.slice(0, -1);
    if (/\+\s*$/.test(source.slice(from, literal.start)) && !/^\s/.test(literal.value)) list = list.slice(1);
    out.push(...list.filter((w) => w.trim()));
  }
  return out;
}

// The body of the function whose opening brace ends at `from`: its end.
function bodyEnd(source, from) {
  let depth = 1;
  let end = from;
  for (; end < source.length && depth; end++) {
    if (source[end] === "{") depth++;
    else if (source[end] === "}") depth--;
  }
  return end;
}

export function scriptClasses(dir) {
  const used = [];
  const scripts = filesUnder(dir, ".js").map((file) => {
    const source = readFileSync(file, "utf8");
    const all = scriptLiterals(source);
    // Calls and assignments that set classes, with the range of their values.
    const spans = [];
    for (const m of source.matchAll(/classList\.(?:add|remove|toggle|contains|replace)\(/g)) {
      spans.push([m.index, closing(source, m.index + m[0].length - 1)]);
    }
    for (const m of source.matchAll(/setAttribute\(\s*["']class["']\s*,/g)) {
      spans.push([m.index + m[0].length, closing(source, m.index + m[0].indexOf("("))]);
    }
    for (const m of source.matchAll(/\.className\s*=(?!=)/g)) {
      const end = source.slice(m.index).search(/[;\n]/);
      spans.push([m.index + m[0].length, end < 0 ? source.length : m.index + end]);
    }
    return { file: path.join(path.basename(dir), path.relative(dir, file)), source, all, spans };
  });
  // Functions that put one of their parameters into a class, by name, with
  // the places of those parameters; an exported one serves every module.
  const setters = new Map();
  for (const script of scripts) {
    for (const f of script.source.matchAll(/function\s+(\w+)\s*\(([^)]*)\)\s*\{/g)) {
      const names = f[2].split(",").map((p) => p.trim().replace(/\s*=.*$/, ""));
      const start = f.index + f[0].length;
      const end = bodyEnd(script.source, start);
      const body = script.spans.filter(([from, to]) => from >= start && to <= end).map(([from, to]) => script.source.slice(from, to));
      const places = names.map((n, i) => (n && body.some((b) => new RegExp(`\\b${n}\\b`).test(b)) ? i : -1)).filter((i) => i >= 0);
      if (!places.length) continue;
      const exported = /export\s+$/.test(script.source.slice(Math.max(0, f.index - 12), f.index));
      setters.set(`${exported ? "" : script.file + " "}${f[1]}`, { places, at: f.index + f[0].indexOf(f[1]), file: script.file });
    }
  }
  for (const script of scripts) {
    const { source, all, spans } = script;
    const add = (cls) => used.push({ file: script.file, name: cls });
    for (const [from, to] of spans) expressionClasses(source, all, from, to).forEach(add);
    // Selectors the script looks for.
    for (const m of source.matchAll(/\.(?:querySelector|querySelectorAll|closest|matches)\(/g)) {
      const to = closing(source, m.index + m[0].length - 1);
      for (const literal of all.filter((l) => l.start > m.index && l.end <= to)) {
        for (const c of literal.value.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)) add(c[1]);
      }
    }
    // The string literals that calls of such a function give in those places.
    for (const [key, setter] of setters) {
      const local = key.includes(" ");
      if (local && !key.startsWith(script.file + " ")) continue;
      const name = local ? key.slice(key.indexOf(" ") + 1) : key;
      for (const call of source.matchAll(new RegExp(`(?<![\\w.])${name}\\(`, "g"))) {
        if (setter.file === script.file && call.index === setter.at) continue;
        const to = closing(source, call.index + call[0].length - 1);
        const args = splitArgs(source.slice(call.index + call[0].length, to));
        for (const index of setter.places) {
          if (/^["'][^"']*["']$/.test(args[index] || "")) words(args[index].slice(1, -1)).forEach(add);
        }
      }
    }
  }
  return used;
}

// The classes used but not defined, as {file, name}, once each per file.
export function undefinedClasses({ sheet, templates, scripts }) {
  const defined = sheetClasses(sheet);
  const seen = new Set();
  const missing = [];
  for (const use of [...templateClasses(templates), ...scriptClasses(scripts)]) {
    const key = use.file + " " + use.name;
    if (defined.has(use.name) || HOOKS.has(use.name) || seen.has(key)) continue;
    seen.add(key);
    missing.push(use);
  }
  return missing;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const [sheetFile, templates = path.join(root, "templates"), scripts = path.join(root, "js")] = process.argv.slice(2);
  if (!sheetFile) {
    console.error("usage: style_classes.mjs <app.css> [<templates dir> <js dir>]");
    process.exit(2);
  }
  const missing = undefinedClasses({ sheet: readFileSync(sheetFile, "utf8"), templates, scripts });
  for (const use of missing) console.log(`${use.file}: ${use.name}`);
  process.exit(missing.length ? 1 : 0);
}
