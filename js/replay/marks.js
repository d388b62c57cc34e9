// The painter of everything that moves on the radar, drawn whole each frame.
import { awayAt, blindAt, firstShotFrom, nameAt, playerAt, sideOf } from "./data.js";
import { createEffects, haloText, shareArc, TAU, TOP } from "./effects.js";
import { weaponLabel } from "./shapes.js";
import { seenShare, viewingTeam } from "./teamview.js";

export function createMarks(radar, colours, match) {
  const effects = createEffects(radar, colours, match);
  const marks = match.header.players.map(() => ({
    on: false, alive: false, hp: 0, w: 0, i: 0, x: 0, y: 0, z: 0, yaw: 0, px: 0, py: 0, level: null,
    side: "t", color: "", away: false, foe: false, seen: 1,
  }));
  const spot = { x: 0, y: 0, level: null };
  const shooter = { x: 0, y: 0, z: 0, yaw: 0, hp: 0, w: 0, alive: false, i: 0 };

  function sideShape(c, side, big, x, y) {
    c.beginPath();
    if (side === "t") {
      const r = big ? 10.5 : 9.5;
      c.moveTo(x, y - r); c.lineTo(x + r, y); c.lineTo(x, y + r); c.lineTo(x - r, y); c.closePath();
    } else c.arc(x, y, big ? 9 : 8, 0, TAU);
  }

  function place(frame) {
    const round = frame.round;
    const viewed = frame.show.team ? viewingTeam(match, frame.follow) : null;
    for (const m of marks) m.on = false;
    for (const p of round.present) {
      const m = marks[p];
      playerAt(round, p, frame.tick, m);
      radar.project(m.x, m.y, m.z, spot);
      m.px = spot.x;
      m.py = spot.y;
      m.level = spot.level;
      m.side = sideOf(match, round.head, match.team[p]);
      m.color = m.side === "t" ? colours.t : colours.ct;
      m.away = awayAt(match, p, frame.tick);
      m.foe = viewed != null && match.team[p] !== viewed;
      m.seen = m.foe ? seenShare(round, round.players[p], m.i, frame.tick) : 1;
      m.on = true;
    }
  }

  function trail(c, frame, p, m) {
    const round = frame.round;
    const track = round.players[p];
    const from = Math.max(0, Math.floor((frame.tick - 3 * round.rate - round.t0) / round.step));
    const u = radar.unit;
    c.save();
    c.lineWidth = 2;
    c.lineCap = "round";
    c.lineJoin = "round";
    c.setLineDash([0.01, 5]);
    c.lineDashOffset = -((track.gone[from] * u) % 5);
    c.globalAlpha = 0.75;
    c.strokeStyle = m.color;
    c.beginPath();
    let open = false;
    let level = null;
    for (let i = from; i <= m.i; i++) {
      if (!(track.f[i] & 1)) { open = false; continue; }
      radar.project(track.x[i], track.y[i], track.z[i], spot);
      if (!open || spot.level !== level) c.moveTo(spot.x, spot.y);
      else c.lineTo(spot.x, spot.y);
      open = true;
      level = spot.level;
    }
    if (open && level === m.level) c.lineTo(m.px, m.py);
    c.stroke();
    c.restore();
  }

  function death(c, frame, p, m) {
    const d = frame.round.players[p].death;
    if (!d || d.tick > frame.tick) return;
    radar.project(d.x, d.y, d.z, spot);
    c.globalAlpha = 0.55;
    c.lineWidth = 1;
    c.strokeStyle = m.color;
    sideShape(c, m.side, true, spot.x, spot.y);
    c.stroke();
    c.globalAlpha = 1;
    c.lineWidth = 2.5;
    c.beginPath();
    c.moveTo(spot.x - 4.5, spot.y - 4.5); c.lineTo(spot.x + 4.5, spot.y + 4.5);
    c.moveTo(spot.x + 4.5, spot.y - 4.5); c.lineTo(spot.x - 4.5, spot.y + 4.5);
    c.stroke();
    const key = match.keys[p];
    if (key) {
      c.globalAlpha = 0.85;
      c.font = `9px ${colours.mono}`;
      c.fillStyle = m.color;
      c.fillText(key, spot.x + 12, spot.y + 11);
      c.globalAlpha = 1;
    }
  }

  function shots(c, frame) {
    const round = frame.round;
    const span = 0.15 * round.rate;
    for (let k = firstShotFrom(round, frame.tick - span); k < round.shots.length; k++) {
      const [tick, p] = round.shots[k];
      if (tick > frame.tick) break;
      const m = marks[p];
      if (!m || !m.on || m.foe) continue;
      if (!playerAt(round, p, tick, shooter) || !shooter.alive) continue;
      radar.project(shooter.x, shooter.y, shooter.z, spot);
      const a = (-shooter.yaw * Math.PI) / 180;
      const dx = Math.cos(a);
      const dy = Math.sin(a);
      const x0 = spot.x + dx * 17, y0 = spot.y + dy * 17, x1 = spot.x + dx * 87, y1 = spot.y + dy * 87;
      const gradient = c.createLinearGradient(x0, y0, x1, y1);
      gradient.addColorStop(0, m.color);
      gradient.addColorStop(1, "transparent");
      c.globalAlpha = Math.max(0, 1 - (frame.tick - tick) / span);
      c.strokeStyle = gradient;
      c.lineWidth = 1.5;
      c.beginPath();
      c.moveTo(x0, y0);
      c.lineTo(x1, y1);
      c.stroke();
    }
    c.globalAlpha = 1;
  }

  function mark(c, frame, p, m, carrier) {
    const alpha = m.away ? m.seen / 2 : m.seen;
    const x = m.px;
    const y = m.py;
    const blind = blindAt(match, frame.round, p, frame.tick);
    if (frame.show.view && !m.away) {
      const a = (-m.yaw * Math.PI) / 180;
      c.beginPath();
      c.arc(x, y, 31, a - 0.42, a + 0.42);
      c.arc(x, y, 17, a + 0.42, a - 0.42, true);
      c.closePath();
      if (blind > 0) {
        c.save();
        c.globalAlpha = alpha;
        c.setLineDash([2, 3]);
        c.lineWidth = 1;
        c.strokeStyle = m.color;
        c.stroke();
        c.restore();
      } else {
        c.globalAlpha = alpha / 2;
        c.fillStyle = m.color;
        c.fill();
      }
    }
    c.globalAlpha = 0.55 * alpha;
    c.fillStyle = colours.bg;
    c.beginPath();
    c.arc(x, y, 15, 0, TAU);
    c.fill();
    c.globalAlpha = 0.16 * alpha;
    c.strokeStyle = colours.fg;
    c.lineWidth = 3;
    c.beginPath();
    c.arc(x, y, 13.5, 0, TAU);
    c.stroke();
    c.globalAlpha = alpha;
    c.strokeStyle = m.color;
    shareArc(c, x, y, 13.5, m.hp / 100);
    if (blind > 0) {
      sideShape(c, m.side, false, x, y);
      c.fillStyle = colours.fg;
      c.fill();
      c.lineWidth = 2;
      c.strokeStyle = m.color;
      c.stroke();
      c.strokeStyle = colours.fg;
      c.beginPath();
      const ticks = Math.ceil(blind * 8);
      for (let k = 0; k < ticks; k++) {
        const a = TOP + (k * TAU) / 8;
        c.moveTo(x + Math.cos(a) * 17.5, y + Math.sin(a) * 17.5);
        c.lineTo(x + Math.cos(a) * 22.5, y + Math.sin(a) * 22.5);
      }
      c.stroke();
    } else if (m.away) {
      sideShape(c, m.side, false, x, y);
      c.lineWidth = 2;
      c.strokeStyle = m.color;
      c.stroke();
    } else {
      sideShape(c, m.side, true, x, y);
      c.fillStyle = m.color;
      c.fill();
    }
    const key = match.keys[p];
    if (key) {
      c.font = `600 10px ${colours.mono}`;
      c.textAlign = "center";
      c.textBaseline = "middle";
      c.fillStyle = m.away ? m.color : colours.bg;
      c.fillText(key, x, y + 0.5);
    }
    if (carrier === p) {
      c.fillStyle = colours.danger;
      c.fillRect(x + 7.5, y - 14.5, 7, 7);
      c.lineWidth = 1.5;
      c.strokeStyle = colours.bg;
      c.strokeRect(x + 7.5, y - 14.5, 7, 7);
    }
    if (p === match.me) {
      c.strokeStyle = colours.accent;
      c.lineWidth = 2;
      c.beginPath();
      for (const [sx, sy] of [[-1, -1], [1, -1], [-1, 1], [1, 1]]) {
        const cx = x + sx * 20;
        const cy = y + sy * 20;
        c.moveTo(cx - sx * 7, cy);
        c.lineTo(cx, cy);
        c.lineTo(cx, cy - sy * 7);
      }
      c.stroke();
    }
    c.globalAlpha = 1;
  }

  function labels(c, frame) {
    const { width, height } = radar.size;
    for (const p of frame.round.present) {
      const m = marks[p];
      if (!m.on || !m.alive || m.seen <= 0) continue;
      c.globalAlpha = m.seen;
      if (p === frame.follow) {
        const weapon = weaponLabel(match.header.weapons?.[m.w]);
        const text = (weapon ? `${nameAt(match, p, frame.tick)} · ${weapon}` : nameAt(match, p, frame.tick)).toUpperCase();
        c.font = `600 10px ${colours.mono}`;
        const w = c.measureText(text).width + 12;
        let top = m.py - 44;
        if (top < 4) top = Math.min(m.py + 28, height - 20 - 16);
        const left = Math.round(Math.max(2, Math.min(width - 2 - w, m.px - w / 2)));
        top = Math.round(top);
        const mine = p === match.me;
        c.fillStyle = mine ? colours.accent : colours.bg;
        c.fillRect(left, top, w, 16);
        if (!mine) {
          c.lineWidth = 1;
          c.strokeStyle = colours.fg;
          c.strokeRect(left + 0.5, top + 0.5, w - 1, 15);
        }
        c.fillStyle = mine ? colours.bg : colours.fg;
        c.textAlign = "center";
        c.textBaseline = "middle";
        c.fillText(text, left + w / 2, top + 8);
      } else if (frame.show.names) {
        c.font = `600 9px ${colours.mono}`;
        c.textAlign = "center";
        c.textBaseline = "middle";
        haloText(c, colours, nameAt(match, p, frame.tick), m.px, m.py + 26, colours.fg);
      }
    }
    c.globalAlpha = 1;
  }

  function strokes(c, frame) {
    const note = frame.shownNote ? frame.shownNote() : null;
    const all = [...(note?.strokes || []), ...frame.strokes];
    if (frame.stroke) all.push(frame.stroke);
    c.save();
    c.globalAlpha = 0.92;
    c.strokeStyle = colours.fg;
    c.fillStyle = colours.fg;
    c.lineWidth = 3;
    c.lineCap = "round";
    c.lineJoin = "round";
    for (const stroke of all) {
      if (!stroke.length) continue;
      c.beginPath();
      stroke.forEach(([x, y, z], k) => {
        radar.project(x, y, z, spot);
        if (k) c.lineTo(spot.x, spot.y); else c.moveTo(spot.x, spot.y);
      });
      if (stroke.length === 1) {
        c.beginPath();
        c.arc(spot.x, spot.y, 1.5, 0, TAU);
        c.fill();
      } else c.stroke();
    }
    c.restore();
  }

  return {
    draw(frame) {
      const c = radar.context;
      const { width, height, ratio } = radar.size;
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      c.clearRect(0, 0, width, height);
      if (!radar.scene || !frame.round) return;
      const round = frame.round;
      place(frame);
      if (frame.show.trails) {
        for (const p of round.present) if (marks[p].alive && !marks[p].foe) trail(c, frame, p, marks[p]);
      }
      effects.grenades(frame, false);
      for (const p of round.present) if (!marks[p].alive) death(c, frame, p, marks[p]);
      const carrier = effects.bomb(frame);
      if (frame.show.shots) shots(c, frame);
      for (const p of round.present) {
        const m = marks[p];
        if (m.alive && m.seen > 0 && p !== frame.follow) mark(c, frame, p, m, carrier);
      }
      const f = frame.follow;
      if (f != null && marks[f]?.on && marks[f].alive && marks[f].seen > 0) mark(c, frame, f, marks[f], carrier);
      effects.bombClock();
      effects.grenades(frame, true, (thrower) => thrower == null || !marks[thrower]?.foe);
      labels(c, frame);
      strokes(c, frame);
    },
    pick(x, y) {
      let best = null;
      let bestDistance = 16;
      marks.forEach((m, p) => {
        if (!m.on || !m.alive || m.seen <= 0) return;
        const d = Math.hypot(m.px - x, m.py - y);
        if (d <= bestDistance) { best = p; bestDistance = d; }
      });
      return best;
    },
  };
}
