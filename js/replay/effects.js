// Grenades in flight and on the ground, the bomb and its clock, and the
// drawing operations shared with the marks and the overlays page.
import { bombAt, clockText, grenadeAt } from "./data.js";

export const TAU = Math.PI * 2;
export const TOP = -Math.PI / 2;

export function kindShape(c, kind, x, y, size) {
  const half = size / 2;
  c.beginPath();
  if (kind === "flash") {
    for (let k = 0; k < 16; k++) {
      const r = k % 2 ? 0.38 * half : 1.1 * half;
      const a = TOP + (k * TAU) / 16;
      if (k) c.lineTo(x + Math.cos(a) * r, y + Math.sin(a) * r);
      else c.moveTo(x + Math.cos(a) * r, y + Math.sin(a) * r);
    }
    c.closePath();
  } else if (kind === "he") {
    const t = 0.72 * half;
    c.rect(x - t / 2, y - half, t, size);
    c.rect(x - half, y - t / 2, size, t);
  } else if (kind === "fire") {
    c.moveTo(x, y - 0.95 * half);
    c.lineTo(x + half, y + 0.8 * half);
    c.lineTo(x - half, y + 0.8 * half);
    c.closePath();
  } else if (kind === "decoy") {
    c.arc(x, y, 0.72 * half, 0, TAU);
  } else {
    c.arc(x, y, 0.86 * half, 0, TAU);
  }
}

export function haloText(c, colours, text, x, y, colour) {
  c.lineJoin = "round";
  c.lineWidth = 3;
  c.strokeStyle = colours.bg;
  c.strokeText(text, x, y);
  c.fillStyle = colour;
  c.fillText(text, x, y);
}

export function shareArc(c, x, y, radius, share) {
  const s = Math.max(0, Math.min(1, share));
  if (s <= 0) return;
  c.beginPath();
  c.arc(x, y, radius, TOP, TOP + s * TAU);
  c.stroke();
}

export function createEffects(radar, colours, match) {
  const at = { phase: "none" };
  const bombState = { state: "none" };
  const spot = { x: 0, y: 0, level: null };
  const bombSpot = { x: 0, y: 0 };
  let pattern = null;
  let patternRatio = 0;

  function dotPattern(c) {
    const ratio = radar.size.ratio;
    if (pattern && patternRatio === ratio) return pattern;
    const tile = document.createElement("canvas");
    tile.width = tile.height = Math.max(1, Math.round(5 * ratio));
    const t = tile.getContext("2d");
    t.fillStyle = colours.fg;
    t.globalAlpha = 0.55;
    t.fillRect(0, 0, 1.5 * ratio, 1.5 * ratio);
    pattern = c.createPattern(tile, "repeat");
    if (pattern && pattern.setTransform) pattern.setTransform(new DOMMatrix([1 / ratio, 0, 0, 1 / ratio, 0, 0]));
    patternRatio = ratio;
    return pattern;
  }

  function secondsLeft(c, x, y, seconds) {
    c.font = `600 11px ${colours.mono}`;
    c.textAlign = "center";
    c.textBaseline = "middle";
    haloText(c, colours, String(Math.ceil(seconds)), x, y, colours.fg);
  }

  function smoke(c, x, y) {
    const r = 144 * radar.unit;
    c.beginPath();
    c.arc(x, y, r, 0, TAU);
    c.globalAlpha = 0.26;
    c.fillStyle = colours.muted;
    c.fill();
    c.globalAlpha = 1;
    const p = dotPattern(c);
    if (p) { c.fillStyle = p; c.fill(); }
    c.strokeStyle = colours.fg;
    c.lineWidth = 2;
    shareArc(c, x, y, r + 3, at.share);
    secondsLeft(c, x, y, at.seconds);
  }

  function fire(c, g, x, y) {
    const u = radar.unit;
    const cx = g.detonated[1];
    const cy = g.detonated[2];
    let widest = 0;
    c.beginPath();
    for (let k = 0; k < 16; k++) {
      const a = (k * TAU) / 16;
      const dx = Math.cos(a);
      const dy = Math.sin(a);
      let reach = 0;
      for (const [bx, by] of g.burn || []) reach = Math.max(reach, (bx - cx) * dx + (by - cy) * dy);
      reach += 34;
      if (k % 2) reach *= 2 / 3;
      widest = Math.max(widest, reach);
      const px = x + dx * reach * u;
      const py = y - dy * reach * u;
      if (k) c.lineTo(px, py); else c.moveTo(px, py);
    }
    c.closePath();
    c.globalAlpha = 0.2;
    c.fillStyle = colours.danger;
    c.fill();
    c.save();
    c.clip();
    c.globalAlpha = 0.6;
    c.strokeStyle = colours.danger;
    c.lineWidth = 1.5;
    const span = widest * u;
    c.beginPath();
    for (let d = -2 * span; d <= 2 * span; d += 5) {
      c.moveTo(x + d - span, y + span);
      c.lineTo(x + d + span, y - span);
    }
    c.stroke();
    c.restore();
    c.globalAlpha = 1;
    c.lineWidth = 1.5;
    c.strokeStyle = colours.danger;
    c.stroke();
    c.lineWidth = 2;
    shareArc(c, x, y, widest * u + 5, at.share);
    secondsLeft(c, x, y, at.seconds);
  }

  function burst(c, kind, x, y) {
    const fade = Math.max(0, 1 - at.age);
    const r = kind === "flash" ? 21 : 10 + 14 * at.age;
    c.beginPath();
    c.arc(x, y, r, 0, TAU);
    c.fillStyle = colours.fg;
    c.globalAlpha = 0.07 * fade;
    c.fill();
    c.strokeStyle = colours.fg;
    c.lineWidth = 1;
    c.globalAlpha = 0.4 * fade;
    c.stroke();
    c.globalAlpha = fade;
    c.lineWidth = 1.5;
    c.beginPath();
    for (let k = 0; k < 8; k++) {
      const a = (k * TAU) / 8;
      const outer = k % 2 ? 10 : 14;
      c.moveTo(x + Math.cos(a) * 6, y + Math.sin(a) * 6);
      c.lineTo(x + Math.cos(a) * outer, y + Math.sin(a) * outer);
    }
    c.stroke();
    c.globalAlpha = 1;
    if (kind === "flash") {
      c.beginPath();
      c.arc(x, y, 3, 0, TAU);
    } else kindShape(c, "he", x, y, 8);
    c.fill();
  }

  function flight(c, g, x, y) {
    const path = g.path;
    const level = spot.level;
    c.save();
    c.setLineDash([2, 4]);
    c.lineWidth = 1.5;
    c.lineCap = "round";
    c.strokeStyle = colours.fg;
    c.globalAlpha = 0.75;
    c.beginPath();
    let started = false;
    const p = { x: 0, y: 0, level: null };
    for (let k = 0; k <= at.leg && k < path.length; k++) {
      radar.project(path[k][1], path[k][2], path[k][3], p);
      if (p.level !== level) continue;
      if (started) c.lineTo(p.x, p.y); else { c.moveTo(p.x, p.y); started = true; }
    }
    if (started) { c.lineTo(x, y); c.stroke(); }
    c.restore();
    kindShape(c, g.kind, x, y, 10);
    if (g.kind === "decoy") {
      c.lineWidth = 4; c.strokeStyle = colours.bg; c.stroke();
      c.lineWidth = 1.5; c.strokeStyle = colours.fg; c.stroke();
    } else {
      c.lineWidth = 3; c.strokeStyle = colours.bg; c.stroke();
      c.fillStyle = colours.fg; c.fill();
    }
  }

  return {
    // flying: the flight pass or the ground pass; shown(thrower): may it show.
    grenades(frame, flying, shown) {
      const c = radar.context;
      const round = frame.round;
      for (const g of round.grenades) {
        if (grenadeAt(match, g, frame.tick, at) === "none") continue;
        const isFlight = at.phase === "flight";
        if (isFlight !== flying) continue;
        if (flying && shown && !shown(g.thrower)) continue;
        radar.project(at.x, at.y, at.z, spot);
        const x = spot.x;
        const y = spot.y;
        c.globalAlpha = 1;
        if (at.phase === "flight") flight(c, g, x, y);
        else if (at.phase === "smoke") smoke(c, x, y);
        else if (at.phase === "fire") fire(c, g, x, y);
        else if (at.phase === "burst") burst(c, g.kind, x, y);
        else if (at.phase === "decoy") {
          kindShape(c, "decoy", x, y, 12);
          c.lineWidth = 1.5; c.strokeStyle = colours.fg; c.stroke();
        }
        c.globalAlpha = 1;
      }
    },
    bomb(frame) {
      const c = radar.context;
      const state = bombAt(match, frame.round, frame.tick, bombState);
      if (state === "none") return null;
      if (state === "carried") return bombState.carrier;
      radar.project(bombState.x, bombState.y, bombState.z, spot);
      bombSpot.x = spot.x;
      bombSpot.y = spot.y;
      const x = spot.x;
      const y = spot.y;
      c.globalAlpha = 1;
      if (state === "dropped" || state === "planted") {
        const s = state === "dropped" ? 10 : 12;
        c.beginPath();
        c.rect(x - s / 2, y - s / 2, s, s);
        c.rect(x - 2, y - 2, 4, 4);
        if (state === "dropped") { c.lineWidth = 3; c.strokeStyle = colours.bg; c.stroke(); }
        c.fillStyle = colours.danger;
        c.fill("evenodd");
      } else if (state === "defused") {
        c.lineWidth = 2;
        c.strokeStyle = colours.ct;
        c.strokeRect(x - 5, y - 5, 10, 10);
      } else if (state === "exploded") {
        c.strokeStyle = colours.danger;
        c.fillStyle = colours.danger;
        if (bombState.ago < 1) {
          c.globalAlpha = 1 - bombState.ago;
          c.lineWidth = 3;
          c.beginPath();
          c.arc(x, y, 16 + 60 * bombState.ago, 0, TAU);
          c.stroke();
          c.globalAlpha = 1;
        }
        c.lineWidth = 2;
        c.beginPath();
        for (let k = 0; k < 8; k++) {
          const a = (k * TAU) / 8;
          c.moveTo(x + Math.cos(a) * 5, y + Math.sin(a) * 5);
          c.lineTo(x + Math.cos(a) * 10, y + Math.sin(a) * 10);
        }
        c.stroke();
        c.fillRect(x - 2.5, y - 2.5, 5, 5);
      }
      return null;
    },
    bombClock() {
      if (bombState.state !== "planted") return;
      const c = radar.context;
      const x = bombSpot.x;
      const y = bombSpot.y;
      c.lineWidth = 3;
      c.strokeStyle = colours.danger;
      c.globalAlpha = 0.28;
      c.beginPath();
      c.arc(x, y, 16, 0, TAU);
      c.stroke();
      c.globalAlpha = 1;
      shareArc(c, x, y, 16, bombState.share);
      if (bombState.defuse) {
        c.lineWidth = 2;
        c.strokeStyle = colours.ct;
        shareArc(c, x, y, 21, bombState.defuse.share);
      }
      c.font = `600 10px ${colours.mono}`;
      c.textAlign = "center";
      c.textBaseline = "middle";
      haloText(c, colours, clockText(bombState.seconds), x, y + 29, colours.danger);
    },
  };
}
