// Small shared pieces of the viewer: elements, SVG glyphs, weapon names,
// text holes and the clipboard. User text is always set as text.

const SVG = "http://www.w3.org/2000/svg";

export function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text != null) node.textContent = text;
  return node;
}

function svgNode(tag, attributes) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes || {})) node.setAttribute(name, String(value));
  return node;
}

function glyph(box, width, height, title, children) {
  const svg = svgNode("svg", { width, height, viewBox: box, focusable: "false" });
  if (title) {
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", title);
    const t = svgNode("title");
    t.textContent = title;
    svg.appendChild(t);
  } else {
    svg.setAttribute("aria-hidden", "true");
  }
  for (const child of children) svg.appendChild(child);
  return svg;
}

// A dot-matrix picture: rows of "#" and "." on unit cells, one path.
function dots(rows, width, height, title) {
  let d = "";
  rows.forEach((row, y) => {
    for (let x = 0; x < row.length; x++) if (row[x] === "#") d += `M${x} ${y}h1v1h-1z`;
  });
  const path = svgNode("path", { d, fill: "currentColor", "shape-rendering": "crispEdges" });
  return glyph(`0 0 ${rows[0].length} ${rows.length}`, width, height, title, [path]);
}

export function kindIcon(kind, title, size = 11) {
  let shape;
  if (kind === "flash") shape = svgNode("polygon", { points: "6,0.6 7.4,4.6 11.4,6 7.4,7.4 6,11.4 4.6,7.4 0.6,6 4.6,4.6", fill: "currentColor" });
  else if (kind === "he") shape = svgNode("path", { d: "M4.3 1.6h3.4v2.75h2.6v3.3h-2.6v2.65h-3.4v-2.65h-2.7v-3.3h2.7z", fill: "currentColor" });
  else if (kind === "fire") shape = svgNode("polygon", { points: "6,1.6 10.4,9.7 1.6,9.7", fill: "currentColor" });
  else if (kind === "decoy") shape = svgNode("circle", { cx: 6, cy: 6, r: 3.5, fill: "none", stroke: "currentColor", "stroke-width": 1.8 });
  else shape = svgNode("circle", { cx: 6, cy: 6, r: 4.4, fill: "currentColor" });
  return glyph("0 0 12 12", size, size, title, [shape]);
}

export function armorIcon(helmet, title) {
  const rows = helmet
    ? ["#######", "#######", "#######", "#######", "#######", ".#####.", "..###..", "...#..."]
    : ["#######", "#.....#", "#.....#", "#.....#", "#.....#", ".#...#.", "..#.#..", "...#..."];
  return dots(rows, 9, 10.29, title);
}

export function headshotIcon(title) {
  return dots([
    "...######...", "..#......#..", ".#........#.", "#....##....#", "#....##....#", "#..........#",
    "#.##....##.#", "#.##....##.#", ".#........#.", "..#.#..#.#..", "..#......#..", "...######...",
  ], 11, 11, title);
}

export function factIcon(name, title) {
  const rows = name === "wall"
    ? ["#######", "...#...", "#######", "#...#..", "#######", "...#...", "#######"]
    : ["#..#..#", ".#.#.#.", "..###..", "###.###", "..###..", ".#.#.#.", "#..#..#"];
  return dots(rows, 8, 8, title);
}

const MARKS = {
  untraded_death: ["#.....#", ".#...#.", "..#.#..", "...#...", "..#.#..", ".#...#.", "#.....#"],
  team_flash: ["...#...", ".#.#.#.", "..###..", "#######", "..###..", ".#.#.#.", "...#..."],
  died_with_grenades: ["..##...", "...#...", "..###..", ".#####.", ".#####.", ".#####.", "..###.."],
  lost_advantage: ["...#...", "...#...", "...#...", "#..#..#", ".#.#.#.", "..###..", "...#..."],
  note: [".#####.", "#######", "#######", ".#####.", "...#...", "...#...", "...#..."],
  other: ["...#...", "...#...", "...#...", "...#...", "...#...", ".......", "...#..."],
};

export function markIcon(kind) {
  return dots(MARKS[kind] || MARKS.other, 7, 7, null);
}

export function boomIcon(title) {
  const lines = [[8, 4.5, 8, 0], [8, 11.5, 8, 16], [4.5, 8, 0, 8], [11.5, 8, 16, 8],
    [5.5, 5.5, 2.3, 2.3], [10.5, 5.5, 13.7, 2.3], [5.5, 10.5, 2.3, 13.7], [10.5, 10.5, 13.7, 13.7]];
  const children = lines.map(([x1, y1, x2, y2]) => svgNode("line", { x1, y1, x2, y2, stroke: "currentColor", "stroke-width": 2 }));
  children.push(svgNode("rect", { x: 5.5, y: 5.5, width: 5, height: 5, fill: "currentColor" }));
  return glyph("0 0 16 16", 16, 16, title, children);
}

const WEAPONS = {
  ak47: "AK-47", m4a1: "M4A4", m4a1_silencer: "M4A1-S", awp: "AWP", ssg08: "SSG 08", aug: "AUG", sg556: "SG 553",
  famas: "FAMAS", galilar: "Galil AR", scar20: "SCAR-20", g3sg1: "G3SG1", mp9: "MP9", mac10: "MAC-10", mp7: "MP7",
  mp5sd: "MP5-SD", ump45: "UMP-45", p90: "P90", bizon: "PP-Bizon", nova: "Nova", xm1014: "XM1014", mag7: "MAG-7",
  sawedoff: "Sawed-Off", m249: "M249", negev: "Negev", glock: "Glock-18", hkp2000: "P2000", usp_silencer: "USP-S",
  p250: "P250", elite: "Dual Berettas", fiveseven: "Five-SeveN", tec9: "Tec-9", cz75a: "CZ75-Auto",
  deagle: "Desert Eagle", revolver: "R8 Revolver", taser: "Zeus x27", c4: "C4", planted_c4: "C4", hegrenade: "HE",
  flashbang: "Flash", smokegrenade: "Smoke", molotov: "Molotov", incgrenade: "Incendiary", decoy: "Decoy",
  inferno: "Fire", world: "World",
};

export function weaponLabel(name) {
  if (!name) return "";
  if (Object.hasOwn(WEAPONS, name)) return WEAPONS[name];
  if (name.startsWith("knife") || name === "bayonet") return "Knife";
  return name.replace(/_/g, " ").toUpperCase();
}

export function fill(text, values) {
  return String(text ?? "").replace(/\{(\w+)\}/g, (hole, name) => (Object.hasOwn(values, name) ? String(values[name]) : hole));
}

export async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const field = el("textarea", "sr-only");
    field.readOnly = true;
    field.value = text;
    document.body.appendChild(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch {
      copied = false;
    }
    field.remove();
    return copied;
  }
}
