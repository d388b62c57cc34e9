// The overlays view: deaths, kills and grenade landings of many matches on
// one map's radar; a press on a mark opens its replay 3 s before it.
import { getJson } from "./data.js";
import { kindShape } from "./effects.js";
import { tokens } from "./moment.js";
import { followPointer } from "./pointer.js";
import { createRadar, gridScene, loadScene } from "./radar.js";
import { fill, kindIcon } from "./shapes.js";

const REACH = 9;
const PRESS_SLACK = 4;
const LEAD_SECONDS = 3;
const ZOOM_STEP = 1.4;

// The marks of a points answer as one list: grenades, then kills, then deaths.
export function marksOf(points) {
  const list = [];
  const add = (layer, [x, y, z, , of, round, t]) => list.push({ layer, x, y, z, of, round, t: t ?? null, px: 0, py: 0, shown: false });
  for (const g of points.grenades || []) add(g[0], g.slice(1));
  for (const k of points.kills || []) add("kills", k);
  for (const d of points.deaths || []) add("deaths", d);
  return list;
}

// The replay address of a mark, read against the page's address.
export function markHref(base, replayUrl, matches, mark) {
  const url = new URL(replayUrl + matches[mark.of], base);
  url.searchParams.set("round", String(mark.round));
  if (mark.t != null) url.searchParams.set("t", Math.max(0, mark.t - LEAD_SECONDS).toFixed(1));
  return url.href;
}

export function nearest(marks, x, y) {
  let best = null;
  let distance = Infinity;
  for (const m of marks) {
    if (!m.shown) continue;
    const d = Math.hypot(m.px - x, m.py - y);
    if (d <= REACH && d <= distance) { best = m; distance = d; }
  }
  return best;
}

async function start(root) {
  let texts = {};
  try {
    texts = JSON.parse(root.dataset.texts || "{}") || {};
  } catch {
    texts = {};
  }
  const view = root.querySelector("[data-overlay-view]");
  const mapCanvas = root.querySelector("[data-overlay-map]");
  const canvas = root.querySelector("[data-overlay-canvas]");
  const tip = root.querySelector("[data-overlay-tip]");
  const loading = root.querySelector("[data-overlay-loading]");
  const errorNote = root.querySelector("[data-overlay-error]");
  const noRadar = root.querySelector("[data-overlay-noradar]");
  const buttons = [...root.querySelectorAll("[data-overlay-layer]")];
  const colours = tokens();
  const radar = createRadar(view, mapCanvas, canvas, colours);

  let points;
  let scene;
  try {
    [points, scene] = await Promise.all([
      getJson(root.dataset.points),
      loadScene(root.dataset.radarInfo, root.dataset.radarPicture, texts),
    ]);
  } catch (error) {
    console.error("the overlays could not be loaded:", error && error.message ? error.message : error);
    if (loading) loading.hidden = true;
    if (errorNote) errorNote.hidden = false;
    return;
  }
  const marks = marksOf(points);
  if (!scene) {
    let box = [Infinity, Infinity, -Infinity, -Infinity];
    for (const m of marks) box = [Math.min(box[0], m.x), Math.min(box[1], m.y), Math.max(box[2], m.x), Math.max(box[3], m.y)];
    if (!marks.length) box = [-1024, -1024, 1024, 1024];
    scene = gridScene(box);
    if (noRadar) noRadar.hidden = false;
  }

  const on = {};
  let asked = false;
  for (const button of buttons) {
    const layer = button.dataset.overlayLayer;
    on[layer] = !button.disabled;
    button.setAttribute("aria-pressed", on[layer] ? "true" : "false");
    const holder = button.querySelector("[data-overlay-glyph]");
    if (holder && !["deaths", "kills"].includes(layer)) holder.replaceChildren(kindIcon(layer, null, 10));
    button.addEventListener("click", () => {
      on[layer] = !on[layer];
      button.setAttribute("aria-pressed", on[layer] ? "true" : "false");
      redraw();
    });
  }

  const spot = { x: 0, y: 0, level: null };
  function draw() {
    asked = false;
    radar.changed();
    const c = radar.context;
    const { width, height, ratio } = radar.size;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.clearRect(0, 0, width, height);
    c.lineCap = "round";
    for (const m of marks) {
      m.shown = !!on[m.layer];
      if (!m.shown) continue;
      radar.project(m.x, m.y, m.z, spot);
      m.px = spot.x;
      m.py = spot.y;
      if (m.layer === "deaths") {
        c.beginPath();
        c.moveTo(m.px - 4.5, m.py - 4.5); c.lineTo(m.px + 4.5, m.py + 4.5);
        c.moveTo(m.px + 4.5, m.py - 4.5); c.lineTo(m.px - 4.5, m.py + 4.5);
        c.lineWidth = 4.5; c.strokeStyle = colours.bg; c.stroke();
        c.lineWidth = 2.5; c.strokeStyle = colours.danger; c.stroke();
      } else if (m.layer === "kills") {
        c.beginPath();
        c.arc(m.px, m.py, 4, 0, Math.PI * 2);
        c.fillStyle = colours.accent; c.fill();
        c.lineWidth = 1.5; c.strokeStyle = colours.bg; c.stroke();
      } else {
        kindShape(c, m.layer, m.px, m.py, 10);
        if (m.layer === "decoy") {
          c.lineWidth = 4; c.strokeStyle = colours.bg; c.stroke();
          c.lineWidth = 1.5; c.strokeStyle = colours.fg; c.stroke();
        } else {
          c.lineWidth = 3; c.strokeStyle = colours.bg; c.stroke();
          c.fillStyle = colours.fg; c.fill();
        }
      }
    }
  }
  function redraw() {
    if (asked) return;
    asked = true;
    requestAnimationFrame(draw);
  }

  const at = (event) => {
    const box = canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  };
  const label = (m) => {
    if (m.layer === "deaths") return fill(texts["mark-deaths"], { n: m.round });
    if (m.layer === "kills") return fill(texts["mark-kills"], { n: m.round });
    return fill(texts["mark-grenade"], { kind: texts[`kind-${m.layer}`] || m.layer, n: m.round });
  };

  canvas.addEventListener("pointermove", (event) => {
    const [x, y] = at(event);
    const m = nearest(marks, x, y);
    view.classList.toggle("ov-on-mark", !!m);
    if (!tip) return;
    if (!m) {
      tip.hidden = true;
      return;
    }
    tip.textContent = label(m);
    tip.hidden = false;
    tip.style.left = Math.min(x + 14, radar.size.width - tip.offsetWidth - 4) + "px";
    tip.style.top = Math.max(4, y - 30) + "px";
  });
  canvas.addEventListener("pointerleave", () => {
    if (tip) tip.hidden = true;
    view.classList.remove("ov-on-mark");
  });

  let press = null;
  followPointer(canvas, {
    start(event) {
      const [x, y] = at(event);
      press = { x, y, fromX: x, fromY: y, drag: false };
      return true;
    },
    move(event) {
      if (!press) return;
      const [x, y] = at(event);
      if (!press.drag && Math.hypot(x - press.fromX, y - press.fromY) > PRESS_SLACK) {
        press.drag = true;
        view.setAttribute("data-dragging", "");
      }
      if (press.drag) {
        radar.panBy(x - press.x, y - press.y);
        redraw();
      }
      press.x = x;
      press.y = y;
    },
    end(event) {
      view.removeAttribute("data-dragging");
      const was = press;
      press = null;
      if (!was || was.drag || event.type !== "pointerup") return;
      const [x, y] = at(event);
      const m = nearest(marks, x, y);
      if (m) location.assign(markHref(location.href, root.dataset.replayUrl, points.matches, m));
    },
  });

  canvas.addEventListener("wheel", (event) => {
    event.preventDefault();
    const [x, y] = at(event);
    radar.zoomAt(Math.exp(-0.0016 * event.deltaY * (event.deltaMode === 1 ? 32 : 1)), x, y);
    redraw();
  }, { passive: false });

  view.addEventListener("keydown", (event) => {
    if (event.key === "+" || event.key === "=") radar.zoomAt(ZOOM_STEP);
    else if (event.key === "-") radar.zoomAt(1 / ZOOM_STEP);
    else if (event.key === "Home") radar.reset();
    else return;
    event.preventDefault();
    redraw();
  });

  radar.setScene(scene);
  radar.resize();
  if (window.ResizeObserver) new ResizeObserver(() => { radar.resize(); redraw(); }).observe(view);
  if (loading) loading.hidden = true;
  redraw();
}

const root = typeof document !== "undefined" ? document.querySelector("[data-overlays]") : null;
if (root) start(root);
