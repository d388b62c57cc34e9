// Draws the world map picture: the Natural Earth 1:110m countries (public
// domain, as the world-atlas package carries them) in the Miller projection
// between latitudes -56 and 84, in a 1000 by 493 view box.
//
//   node world_map.mjs <countries-110m.json> <world.svg>
import { readFileSync, writeFileSync } from "node:fs";

const [input, output] = process.argv.slice(2);
const topology = JSON.parse(readFileSync(input, "utf8"));

const WIDTH = 1000;
const HEIGHT = 493;
const SOUTH = -56;
const NORTH = 84;
const rad = (deg) => (deg * Math.PI) / 180;
const miller = (lat) => 1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * rad(lat)));
const top = miller(NORTH);
const bottom = miller(SOUTH);

// Arcs: delta-encoded integer positions, scaled by the topology's transform.
const { scale, translate } = topology.transform;
const arcs = topology.arcs.map((arc) => {
  let x = 0;
  let y = 0;
  return arc.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * scale[0] + translate[0], y * scale[1] + translate[1]];
  });
});

// A ring's points with longitudes made continuous across the antimeridian.
function ring(indexes) {
  const points = [];
  for (const index of indexes) {
    const arc = index < 0 ? arcs[~index].slice().reverse() : arcs[index];
    points.push(...(points.length ? arc.slice(1) : arc));
  }
  for (let i = 1; i < points.length; i++) {
    let lon = points[i][0];
    while (lon - points[i - 1][0] > 180) lon -= 360;
    while (lon - points[i - 1][0] < -180) lon += 360;
    points[i] = [lon, points[i][1]];
  }
  return points;
}

// Keeps the part of a ring on one side of a latitude (Sutherland-Hodgman).
function clip(points, keep, lat) {
  const out = [];
  for (let i = 0; i < points.length; i++) {
    const a = points[i];
    const b = points[(i + 1) % points.length];
    const inA = keep(a[1]);
    const inB = keep(b[1]);
    if (inA) out.push(a);
    if (inA !== inB) {
      const t = (lat - a[1]) / (b[1] - a[1]);
      out.push([a[0] + t * (b[0] - a[0]), lat]);
    }
  }
  return out;
}

const number = (v) => {
  const text = (Math.round(v * 10) / 10).toFixed(1);
  return text.endsWith(".0") ? text.slice(0, -2) : text;
};

function pathOf(points) {
  let d = "";
  let last = "";
  points.forEach(([lon, lat], i) => {
    const x = number(((lon + 180) / 360) * WIDTH);
    const y = number(((top - miller(lat)) / (top - bottom)) * HEIGHT);
    const here = x + " " + y;
    if (here === last) return;
    d += (i === 0 ? "M" : "L") + here;
    last = here;
  });
  return d + "Z";
}

const paths = [];
for (const geometry of topology.objects.countries.geometries) {
  const polygons = geometry.type === "Polygon" ? [geometry.arcs] : geometry.type === "MultiPolygon" ? geometry.arcs : [];
  let d = "";
  for (const polygon of polygons) {
    for (const indexes of polygon) {
      let points = ring(indexes);
      points = clip(points, (lat) => lat >= SOUTH, SOUTH);
      points = clip(points, (lat) => lat <= NORTH, NORTH);
      if (points.length < 3) continue;
      // A ring that crosses the antimeridian is drawn again a world away;
      // the view box cuts off what lies outside it.
      const lons = points.map((p) => p[0]);
      d += pathOf(points);
      if (Math.max(...lons) > 180) d += pathOf(points.map(([lon, lat]) => [lon - 360, lat]));
      if (Math.min(...lons) < -180) d += pathOf(points.map(([lon, lat]) => [lon + 360, lat]));
    }
  }
  if (d) paths.push(`<path d="${d}"/>`);
}

writeFileSync(output,
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${WIDTH} ${HEIGHT}">` +
  `<g fill="#2b384b" stroke="#1d2530" stroke-width="0.6" fill-rule="evenodd">${paths.join("")}</g></svg>\n`);
