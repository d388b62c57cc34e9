// The rounds bar and the shown round's timeline: events on two lanes, flags,
// the ruler, the playhead, scrubbing, and a grenade's tooltip.
import { clockText, clockTextAt, nameAt, sideOf } from "./data.js";
import { followPointer } from "./pointer.js";
import { boomIcon, copyText, el, kindIcon, markIcon, weaponLabel } from "./shapes.js";

const LABEL_ROOM = 0.06;
const CLOSE_MS = 350;

export function createTimeline(root, match, texts, hooks) {
  const find = (selector) => root.querySelector(selector);
  const bar = find("[data-replay-rounds]");
  const track = find("[data-replay-track]");
  const lanes = find("[data-replay-lanes]");
  const events = find("[data-replay-events]");
  const flags = find("[data-replay-flags]");
  const ruler = find("[data-replay-ruler]");
  const played = find("[data-replay-played]");
  const bombed = find("[data-replay-bombed]");
  const head = find("[data-replay-head]");
  const tip = find("[data-replay-tip]");
  const tipTime = find("[data-replay-tip-time]");
  const tipKind = find("[data-replay-tip-kind]");
  const tipWho = find("[data-replay-tip-who]");
  const copy = find("[data-replay-copy]");
  const lineup = find("[data-replay-lineup]");
  const tipNote = find("[data-replay-tip-note]");
  const copyLabel = copy ? copy.textContent : "";
  let round = null;
  let moments = [];
  let tipFor = null;
  let hideTimer = 0;
  let shownAt = -1;

  const pct = (tick) => {
    const share = Math.max(0, Math.min(1, (tick - round.head.from) / (round.head.to - round.head.from)));
    return (share * 100).toFixed(3) + "%";
  };
  const widthPct = (span) => ((Math.max(0, span) / (round.head.to - round.head.from)) * 100).toFixed(3) + "%";
  const laneOf = (player) => (player != null && match.team[player] === 1 ? "rp-lane-b" : null);
  const sideFor = (player) => sideOf(match, round.head, match.team[player]);
  const name = (player, tick) => (player == null ? "" : nameAt(match, player, tick));

  function at(node, tick) {
    node.style.left = pct(tick);
    return node;
  }

  function placeOn(node, player) {
    const lane = laneOf(player);
    if (lane) node.classList.add(lane);
    return node;
  }

  function closeTip() {
    clearTimeout(hideTimer);
    if (!tipFor || !tip) return;
    if (tip.contains(document.activeElement)) tipFor.button.focus();
    tip.hidden = true;
    tipFor.button.setAttribute("aria-expanded", "false");
    tipFor = null;
  }

  function laterClose() {
    clearTimeout(hideTimer);
    hideTimer = setTimeout(() => {
      if (!tipFor) return;
      if (tip.matches(":hover") || tip.contains(document.activeElement)) return;
      if (tipFor.button.matches(":hover") || tipFor.button === document.activeElement) return;
      closeTip();
    }, CLOSE_MS);
  }

  function openTip(g, button) {
    clearTimeout(hideTimer);
    if (!tip || (tipFor && tipFor.button === button)) return;
    closeTip();
    tipFor = { grenade: g, button };
    button.setAttribute("aria-expanded", "true");
    tipTime.textContent = clockTextAt(match, round, g.thrown);
    const kind = [kindIcon(g.kind, null, 10), document.createTextNode(texts[`kind-${g.kind}`] || g.kind)];
    tipKind.replaceChildren(...kind);
    if (g.thrower != null) tipKind.dataset.side = sideFor(g.thrower);
    else delete tipKind.dataset.side;
    tipWho.textContent = name(g.thrower, g.thrown);
    const placed = !!g.from;
    copy.hidden = !placed;
    lineup.hidden = !placed;
    tipNote.hidden = !placed;
    copy.textContent = copyLabel;
    tip.hidden = false;
    const left = button.offsetLeft - 14;
    tip.style.left = Math.max(0, Math.min(track.clientWidth - tip.offsetWidth, left)) + "px";
  }

  function grenadeButton(g) {
    const button = placeOn(at(el("button", "rp-tl-nade"), g.thrown), g.thrower);
    button.type = "button";
    if (g.thrower != null) button.dataset.side = sideFor(g.thrower);
    button.setAttribute("aria-expanded", "false");
    const parts = [clockTextAt(match, round, g.thrown), texts[`kind-${g.kind}`] || g.kind];
    if (g.thrower != null) parts.push(name(g.thrower, g.thrown));
    button.setAttribute("aria-label", parts.join(" · "));
    button.appendChild(kindIcon(g.kind, null, 11));
    let pressed = false;
    button.addEventListener("pointerenter", () => openTip(g, button));
    button.addEventListener("focus", () => openTip(g, button));
    button.addEventListener("pointerleave", laterClose);
    button.addEventListener("blur", laterClose);
    button.addEventListener("pointerdown", () => { pressed = true; });
    button.addEventListener("click", () => {
      hooks.seek(g.thrown);
      openTip(g, button);
      if (!pressed && !copy.hidden) copy.focus();
      pressed = false;
    });
    return button;
  }

  function layEvents() {
    const h = round.head;
    const items = [];
    for (const [from, until] of h.paused || []) {
      const pause = at(el("div", "rp-tl-pause"), from);
      pause.style.width = widthPct(until - from);
      pause.title = texts.paused || "";
      items.push(pause);
    }
    for (const kill of round.kills) {
      const mark = placeOn(at(el("i", "rp-tl-kill"), kill.tick), kill.attacker ?? kill.victim);
      if (kill.attacker != null) mark.dataset.side = sideFor(kill.attacker);
      const who = kill.attacker != null ? `${name(kill.attacker, kill.tick)} › ${name(kill.victim, kill.tick)}` : name(kill.victim, kill.tick);
      mark.title = `${clockTextAt(match, round, kill.tick)} · ${who} · ${weaponLabel(kill.weapon)}`;
      items.push(mark);
    }
    for (const g of round.grenades) items.push(grenadeButton(g));
    const story = round.bombStory;
    if (bombed) {
      bombed.hidden = !story.planted;
      if (story.planted) bombed.style.left = pct(story.planted.tick);
    }
    if (story.planted) {
      const plant = at(el("i", "rp-tl-plant"), story.planted.tick);
      plant.title = `${clockTextAt(match, Object.assign({}, round, { bombStory: {} }), story.planted.tick - 1)} · ${texts["tl-planted"]} · ${name(story.planted.player, story.planted.tick)}`;
      items.push(plant);
    }
    for (const d of story.defuses) {
      const mark = at(el("i", "rp-tl-defuse"), d.tick);
      if (d.done) mark.classList.add("rp-done");
      if (d.player != null) mark.dataset.side = sideFor(d.player);
      mark.style.width = widthPct(d.end - d.tick);
      mark.title = `${clockTextAt(match, round, d.tick)} · ${texts[d.done ? "tl-defused" : "tl-defuse"]} · ${name(d.player, d.tick)}`;
      items.push(mark);
    }
    if (story.exploded) {
      const boom = at(el("span", "rp-tl-boom"), story.exploded.tick);
      boom.title = texts["tl-exploded"] || "";
      boom.appendChild(boomIcon(texts["tl-exploded"]));
      items.push(boom);
    }
    events.replaceChildren(...items);
  }

  function fitFlags() {
    const nodes = [...flags.children];
    nodes.forEach((n) => n.classList.remove("rp-bare"));
    const width = track.clientWidth;
    nodes.forEach((n, k) => {
      const next = nodes[k + 1];
      const room = (next ? next.offsetLeft : width + 2) - n.offsetLeft - 2;
      if (n.offsetWidth > room) n.classList.add("rp-bare");
    });
  }

  function layFlags() {
    if (!round) return;
    const items = [];
    for (const m of moments) {
      if (m.index !== round.index) continue;
      const flag = at(el("button", "rp-tl-flag"), m.tick);
      flag.type = "button";
      if (m.kind === "note") flag.classList.add("rp-tl-flag-note");
      const title = `${clockTextAt(match, round, m.tick)} · ${m.title}`;
      flag.title = title;
      flag.setAttribute("aria-label", title);
      flag.append(markIcon(m.kind), el("span", null, m.label));
      flag.addEventListener("click", () => hooks.openMoment(m));
      items.push(flag);
    }
    flags.replaceChildren(...items);
    fitFlags();
  }

  function layRuler() {
    const h = round.head;
    const rate = match.rate;
    const span = h.to - h.from;
    const planted = round.bombStory.planted ? round.bombStory.planted.tick : null;
    const until = Math.min(planted ?? h.decided, h.decided);
    const items = [];
    const mark = (tick, major) => {
      const node = at(el("i", major ? "rp-major" : null), tick);
      items.push(node);
    };
    const label = (tick, text, cls) => {
      const node = at(el("span", cls || null, text), tick);
      items.push(node);
      return node;
    };
    const limit = h.time_limit;
    const bombFirst = planted != null && planted <= h.decided;
    for (let seconds = limit; seconds >= 0; seconds -= 5) {
      const tick = h.live + (limit - seconds) * rate;
      if (tick > until) break;
      const major = seconds % 30 === 0;
      mark(tick, major);
      const first = seconds === limit;
      if (!first && !major) continue;
      if (!first && limit - seconds < 15) continue;
      if (bombFirst && planted >= tick && (planted - tick) / span < LABEL_ROOM && !first) continue;
      const node = label(tick, clockText(seconds));
      if (first && h.live === h.from) node.classList.add("rp-first");
    }
    if (bombFirst) {
      const total = match.header.bomb_seconds;
      for (let seconds = total; seconds >= 0; seconds -= 5) {
        const tick = planted + (total - seconds) * rate;
        if (tick > h.decided) break;
        const major = seconds % 10 === 0;
        mark(tick, major);
        if (major) {
          const node = label(tick, clockText(seconds), "rp-bomb");
          if (tick >= h.to) node.classList.add("rp-last");
        }
      }
    }
    ruler.replaceChildren(...items);
  }

  function edges() {
    if (!bar) return;
    const more = [];
    if (bar.scrollLeft > 1) more.push("left");
    if (bar.scrollWidth - bar.clientWidth - bar.scrollLeft > 1) more.push("right");
    bar.dataset.more = more.join(" ");
  }

  function sizeHalves() {
    for (const half of root.querySelectorAll(".rp-rb-half")) {
      const tag = half.querySelector(".rp-side");
      const cells = half.querySelectorAll("[data-replay-round]");
      if (!tag || !cells.length) continue;
      const style = getComputedStyle(half);
      const cell = parseFloat(getComputedStyle(cells[0]).minWidth) || 0;
      const gap = parseFloat(style.columnGap) || 0;
      const margin = parseFloat(getComputedStyle(tag).marginRight) || 0;
      half.style.minWidth = tag.offsetWidth + margin + cells.length * (cell + gap) + "px";
    }
  }

  if (bar) {
    bar.addEventListener("click", (event) => {
      const cell = event.target.closest("[data-replay-round]");
      if (!cell) return;
      const index = match.rounds.findIndex((r) => String(r.number) === cell.dataset.replayRound);
      if (index >= 0) hooks.goRound(index);
    });
    bar.addEventListener("scroll", edges, { passive: true });
    bar.addEventListener("wheel", (event) => {
      if (bar.scrollWidth <= bar.clientWidth) return;
      event.preventDefault();
      bar.scrollLeft += event.deltaX || event.deltaY;
    }, { passive: false });
    sizeHalves();
  }
  if (tip) {
    tip.addEventListener("pointerenter", () => clearTimeout(hideTimer));
    tip.addEventListener("pointerleave", laterClose);
    tip.addEventListener("focusout", laterClose);
    tip.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || !tipFor) return;
      event.preventDefault();
      event.stopPropagation();
      tipFor.button.focus();
    });
    copy?.addEventListener("click", async () => {
      const g = tipFor?.grenade;
      if (!g || !g.from) return;
      const [x, y, z, yaw, pitch] = g.from;
      const done = await copyText(`setpos ${x} ${y} ${z}; setang ${pitch} ${yaw} 0`);
      copy.textContent = done ? texts.copied : texts["copy-failed"];
    });
    lineup?.addEventListener("click", () => { if (tipFor) hooks.lineup(tipFor.grenade); });
  }
  if (track) {
    followPointer(track, {
      start(event) {
        if (!round || event.target.closest("button") || (tip && tip.contains(event.target))) return false;
        event.preventDefault();
        seekAt(event);
        return true;
      },
      move: seekAt,
    });
    if (window.ResizeObserver) new ResizeObserver(() => { fitFlags(); edges(); }).observe(track);
  }

  function seekAt(event) {
    const box = lanes.getBoundingClientRect();
    const p = Math.max(0, Math.min(1, (event.clientX - box.left) / Math.max(1, box.width)));
    hooks.seek(round.head.from + p * (round.head.to - round.head.from));
  }

  return {
    setRound(next) {
      round = next;
      closeTip();
      shownAt = -1;
      if (bar) {
        for (const cell of bar.querySelectorAll("[data-replay-round]")) {
          if (cell.dataset.replayRound === String(round.head.number)) {
            cell.setAttribute("aria-current", "true");
            const c = cell.getBoundingClientRect();
            const b = bar.getBoundingClientRect();
            if (c.left < b.left + 40 || c.right > b.right - 40) bar.scrollLeft += c.left + c.width / 2 - (b.left + b.width / 2);
          } else cell.removeAttribute("aria-current");
        }
        edges();
      }
      layEvents();
      layFlags();
      layRuler();
      lanes.setAttribute("aria-valuemin", String(round.head.from));
      lanes.setAttribute("aria-valuemax", String(round.head.to));
    },
    setMoments(next) {
      moments = next;
      layFlags();
    },
    update(tick) {
      if (!round || tick === shownAt) return;
      shownAt = tick;
      const left = pct(tick);
      head.style.left = left;
      played.style.width = left;
      lanes.setAttribute("aria-valuenow", String(Math.round(tick)));
      lanes.setAttribute("aria-valuetext", clockTextAt(match, round, tick));
    },
  };
}
