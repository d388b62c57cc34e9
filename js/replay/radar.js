// The radar: the map's pictures by level (or a ruled grid), the transform
// between world units and canvas pixels, fit, zoom and pan.
import { getJson } from "./data.js";

const GAP = 44;
const MARGIN = 26;

function loadImage(address) {
  return new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => resolve(null);
    image.src = address;
  });
}

function crop(image) {
  const w = image.naturalWidth || image.width;
  const h = image.naturalHeight || image.height;
  const whole = { x: 0, y: 0, w, h };
  try {
    const scratch = document.createElement("canvas");
    scratch.width = w;
    scratch.height = h;
    const c = scratch.getContext("2d", { willReadFrequently: true });
    c.drawImage(image, 0, 0);
    const data = c.getImageData(0, 0, w, h).data;
    let left = Infinity, top = Infinity, right = -1, bottom = -1;
    for (let y = 3; y < h - 3; y++) {
      for (let x = 3; x < w - 3; x++) {
        if (data[(y * w + x) * 4 + 3] < 128) continue;
        if (x < left) left = x;
        if (x > right) right = x;
        if (y < top) top = y;
        if (y > bottom) bottom = y;
      }
    }
    if (right < 0) return whole;
    const x = Math.max(0, left - 14);
    const y = Math.max(0, top - 14);
    return { x, y, w: Math.min(w, right + 14) - x, h: Math.min(h, bottom + 14) - y };
  } catch {
    return whole;
  }
}

function arrange(levels, origin, scale, grid) {
  let x = 0;
  let top = Infinity;
  let bottom = -Infinity;
  for (const level of levels) {
    level.left = x;
    x += level.part.w + GAP;
    top = Math.min(top, level.part.y);
    bottom = Math.max(bottom, level.part.y + level.part.h);
  }
  return { grid, origin, scale, levels, top, width: x - GAP, height: bottom - top };
}

export async function loadScene(infoAddress, pictureAddress, texts) {
  if (!infoAddress || !pictureAddress) return null;
  let info;
  try {
    info = await getJson(infoAddress);
  } catch {
    return null;
  }
  const listed = (info.levels || []).map((l, k) => ({ name: l.name, minZ: l.min_z ?? -Infinity, maxZ: l.max_z ?? Infinity, main: k === 0 }));
  if (!listed.length) listed.push({ name: "default", minZ: -Infinity, maxZ: Infinity, main: true });
  const sorted = listed.map((l, k) => [l, k]).sort((a, b) => b[0].maxZ - a[0].maxZ || a[1] - b[1]).map((p) => p[0]);
  const images = await Promise.all(sorted.map((level) => {
    if (level.main) return loadImage(pictureAddress);
    const url = new URL(pictureAddress, location.href);
    url.searchParams.set("level", level.name);
    return loadImage(url.href);
  }));
  const kept = [];
  sorted.forEach((level, k) => {
    if (!images[k]) return;
    level.image = images[k];
    level.part = crop(images[k]);
    level.label = "";
    kept.push(level);
  });
  if (!kept.some((l) => l.main)) return null;
  if (kept.length === 2) {
    kept[0].label = texts["level-upper"] || "";
    kept[1].label = texts["level-lower"] || "";
  } else if (kept.length > 2) kept.forEach((l) => { l.label = l.name; });
  return arrange(kept, info.origin, info.scale, false);
}

export function gridScene(bounds) {
  const minX = Math.floor((bounds[0] - 384) / 256) * 256;
  const minY = Math.floor((bounds[1] - 384) / 256) * 256;
  const maxX = Math.ceil((bounds[2] + 384) / 256) * 256;
  const maxY = Math.ceil((bounds[3] + 384) / 256) * 256;
  const level = {
    name: "default", label: "", minZ: -Infinity, maxZ: Infinity, main: true, image: null,
    part: { x: 0, y: 0, w: (maxX - minX) / 4, h: (maxY - minY) / 4 },
  };
  const scene = arrange([level], [minX, maxY], 4, true);
  scene.bounds = [minX, minY, maxX, maxY];
  return scene;
}

export function roundBounds(round) {
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (const p of round.present) {
    const track = round.players[p];
    for (let i = 0; i < round.n; i++) {
      const x = track.x[i];
      const y = track.y[i];
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      if (y > maxY) maxY = y;
    }
  }
  if (minX > maxX) return [-1024, -1024, 1024, 1024];
  return [minX, minY, maxX, maxY];
}

export function createRadar(view, mapCanvas, canvas, colours) {
  const context = canvas.getContext("2d");
  const mapContext = mapCanvas.getContext("2d");
  const size = { width: 1, height: 1, ratio: 1 };
  let scene = null;
  let zoom = 1;
  let centerX = 0;
  let centerY = 0;
  let fit = 1;
  let S = 1;
  let stale = true;

  function levelOf(z) {
    const levels = scene.levels;
    if (levels.length === 1) return levels[0];
    for (const l of levels) if (l.minZ <= z && z < l.maxZ) return l;
    return levels.find((l) => l.main) || levels[0];
  }

  function clamp() {
    if (!scene) return;
    fit = Math.max(0.01, Math.min((size.width - 2 * MARGIN) / scene.width, (size.height - 2 * MARGIN) / scene.height));
    S = fit * zoom;
    const halfX = (size.width - 2 * MARGIN) / S / 2;
    const halfY = (size.height - 2 * MARGIN) / S / 2;
    centerX = scene.width <= 2 * halfX ? scene.width / 2 : Math.max(halfX, Math.min(scene.width - halfX, centerX));
    centerY = scene.height <= 2 * halfY ? scene.height / 2 : Math.max(halfY, Math.min(scene.height - halfY, centerY));
    stale = true;
  }

  function project(x, y, z, out) {
    const L = levelOf(z);
    const [ox, oy] = scene.origin;
    const s = scene.scale;
    out.x = (L.left + (x - ox) / s - L.part.x - centerX) * S + size.width / 2;
    out.y = ((oy - y) / s - scene.top - centerY) * S + size.height / 2;
    out.level = L;
    return out;
  }

  function drawGrid(c, level, bx, by) {
    const [minX, minY, maxX, maxY] = scene.bounds;
    const u = S / scene.scale;
    const w = level.part.w * S;
    const h = level.part.h * S;
    const lines = (every, colour, alpha) => {
      c.strokeStyle = colour;
      c.globalAlpha = alpha;
      c.lineWidth = 1;
      c.beginPath();
      for (let x = Math.ceil(minX / every) * every; x <= maxX; x += every) {
        const px = Math.round(bx + (x - minX) * u) + 0.5;
        c.moveTo(px, by);
        c.lineTo(px, by + h);
      }
      for (let y = Math.ceil(minY / every) * every; y <= maxY; y += every) {
        const py = Math.round(by + (maxY - y) * u) + 0.5;
        c.moveTo(bx, py);
        c.lineTo(bx + w, py);
      }
      c.stroke();
    };
    lines(256, colours.edge, 0.7);
    lines(1024, colours.outline, 0.55);
    c.globalAlpha = 1;
    c.fillStyle = colours.subtle;
    c.font = `9px ${colours.mono}`;
    c.textBaseline = "alphabetic";
    // The x labels along the top edge, right of their lines; the y labels
    // along the right edge, above theirs. A label that would cross the
    // frame is left out, and so is a y label that would lie over an x
    // label at the top right corner.
    c.textAlign = "left";
    let corner = -Infinity;  // where the last x label ends
    for (let x = Math.ceil(minX / 1024) * 1024; x < maxX; x += 1024) {
      const text = String(x);
      const left = bx + (x - minX) * u + 4;
      const right = left + c.measureText(text).width;
      if (right > bx + w - 3) continue;
      c.fillText(text, left, by + 9);
      corner = right;
    }
    c.textAlign = "right";
    for (let y = Math.ceil(minY / 1024) * 1024; y < maxY; y += 1024) {
      const text = String(y);
      const base = by + (maxY - y) * u - 7;
      const left = bx + w - 4 - c.measureText(text).width;
      if (base - 8 < by + 2 || left < bx + 3 || (base - 8 < by + 12 && left < corner + 4)) continue;
      c.fillText(text, bx + w - 4, base);
    }
  }

  function drawMap() {
    const c = mapContext;
    c.setTransform(size.ratio, 0, 0, size.ratio, 0, 0);
    c.clearRect(0, 0, size.width, size.height);
    c.imageSmoothingQuality = "high";
    const upper = scene.levels[0];
    for (const level of scene.levels) {
      const bx = (level.left - centerX) * S + size.width / 2;
      const by = (level.part.y - scene.top - centerY) * S + size.height / 2;
      const w = level.part.w * S;
      const h = level.part.h * S;
      if (level.image) c.drawImage(level.image, level.part.x, level.part.y, level.part.w, level.part.h, bx, by, w, h);
      else drawGrid(c, level, bx, by);
      const rx = Math.round(bx) + 0.5;
      const ry = Math.round(by) + 0.5;
      const rw = Math.round(w);
      const rh = Math.round(h);
      c.globalAlpha = 1;
      c.lineWidth = 1;
      c.strokeStyle = colours.edge;
      c.strokeRect(rx, ry, rw, rh);
      c.strokeStyle = colours.outline;
      c.beginPath();
      for (const [cx, cy, dx, dy] of [[rx, ry, 1, 1], [rx + rw, ry, -1, 1], [rx, ry + rh, 1, -1], [rx + rw, ry + rh, -1, -1]]) {
        c.moveTo(cx + dx * 9, cy);
        c.lineTo(cx, cy);
        c.lineTo(cx, cy + dy * 9);
      }
      c.stroke();
      if (level.label) {
        const text = level.label.toUpperCase();
        c.font = `600 10px ${colours.mono}`;
        const tw = c.measureText(text).width + 14;
        c.fillStyle = colours.fg;
        c.fillRect(rx - 0.5, ry - 17, tw, 17);
        c.fillStyle = colours.bg;
        c.textAlign = "left";
        c.textBaseline = "middle";
        c.fillText(text, rx + 5.5, ry - 8);
      }
      if (level !== upper) {
        const x0 = Math.max(level.part.x, upper.part.x);
        const y0 = Math.max(level.part.y, upper.part.y);
        const x1 = Math.min(level.part.x + level.part.w, upper.part.x + upper.part.w);
        const y1 = Math.min(level.part.y + level.part.h, upper.part.y + upper.part.h);
        if (x1 > x0 && y1 > y0) {
          c.save();
          c.setLineDash([1, 3]);
          c.strokeStyle = colours.subtle;
          c.lineWidth = 1;
          c.strokeRect((upper.left + x0 - upper.part.x - centerX) * S + size.width / 2,
            (y0 - scene.top - centerY) * S + size.height / 2, (x1 - x0) * S, (y1 - y0) * S);
          c.restore();
        }
      }
    }
  }

  const radar = {
    context,
    size,
    get scene() { return scene; },
    get unit() { return scene ? S / scene.scale : 0; },
    resize() {
      const box = view.getBoundingClientRect();
      size.width = Math.max(1, box.width);
      size.height = Math.max(1, box.height);
      size.ratio = window.devicePixelRatio || 1;
      for (const c of [canvas, mapCanvas]) {
        c.width = Math.round(size.width * size.ratio);
        c.height = Math.round(size.height * size.ratio);
      }
      clamp();
      stale = true;
    },
    reset() {
      if (!scene) return;
      zoom = 1;
      centerX = scene.width / 2;
      centerY = scene.height / 2;
      clamp();
    },
    setScene(next) {
      scene = next;
      radar.reset();
    },
    project(x, y, z, out) {
      if (!scene) return null;
      return project(x, y, z, out);
    },
    unproject(px, py) {
      if (!scene) return null;
      const sx = (px - size.width / 2) / S + centerX;
      const sy = (py - size.height / 2) / S + centerY;
      const levels = scene.levels;
      const L = levels.find((l) => l.left + l.part.w + GAP / 2 > sx) || levels[levels.length - 1];
      const height = levels.length === 1 ? 0 : (Math.max(L.minZ, -16384) + Math.min(L.maxZ, 16384)) / 2;
      const s = scene.scale;
      const [ox, oy] = scene.origin;
      return [(sx - L.left + L.part.x) * s + ox, oy - (sy + scene.top) * s, height];
    },
    zoomAt(factor, px = size.width / 2, py = size.height / 2) {
      if (!scene) return;
      const sx = (px - size.width / 2) / S + centerX;
      const sy = (py - size.height / 2) / S + centerY;
      zoom = Math.max(1, Math.min(12, zoom * factor));
      const next = fit * zoom;
      centerX = sx - (px - size.width / 2) / next;
      centerY = sy - (py - size.height / 2) / next;
      clamp();
    },
    panBy(dx, dy) {
      if (!scene) return;
      centerX -= dx / S;
      centerY -= dy / S;
      clamp();
    },
    keepInView(x, y, z) {
      if (!scene || zoom <= 1) return;
      const p = project(x, y, z, {});
      const mx = Math.min(120, size.width / 4);
      const my = Math.min(120, size.height / 4);
      let dx = 0;
      let dy = 0;
      if (p.x < mx) dx = mx - p.x;
      else if (p.x > size.width - mx) dx = size.width - mx - p.x;
      if (p.y < my) dy = my - p.y;
      else if (p.y > size.height - my) dy = size.height - my - p.y;
      if (dx || dy) radar.panBy(dx, dy);
    },
    changed() {
      if (!stale || !scene) return false;
      drawMap();
      stale = false;
      return true;
    },
    levelName(z) {
      if (!scene || scene.levels.length < 2) return "";
      const L = levelOf(z);
      return L === scene.levels[0] ? "" : L.label;
    },
    get zoom() { return zoom; },
  };
  return radar;
}
