// The team panels, the kill feed, and the header's score, sides, pips and clock.
import {
  aliveAt, awayAt, bombAt, clockAt, clockText, clockTextAt, KINDS, killsBy, nameAt, playerAt, scoreAt, sideOf,
  stateAt, STATE, steeredBy,
} from "./data.js";
import { armorIcon, el, factIcon, fill, headshotIcon, kindIcon, weaponLabel } from "./shapes.js";

const HEALTH_CELLS = 20;
const FEED_ROWS = 4;

export function createPanels(root, match, texts, hooks) {
  const find = (selector) => root.querySelector(selector);
  const all = (selector) => [...root.querySelectorAll(selector)];
  const lists = [0, 1].map((t) => find(`[data-replay-players="${t}"]`));
  const aliveLabels = [0, 1].map((t) => find(`[data-replay-alive="${t}"]`));
  const pips = [0, 1].map((t) => find(`[data-replay-pips="${t}"]`));
  const scores = [0, 1].map((t) => find(`[data-replay-score="${t}"]`));
  const clock = find(".rp-clock");
  const clockTop = find("[data-replay-clock-top]");
  const clockTextNode = find("[data-replay-clock-text]");
  const clockCells = all("[data-replay-clock-bar] i");
  const feed = find("[data-replay-kills]");
  const money = new Intl.NumberFormat(document.documentElement.lang || undefined);
  const spot = {};
  const bomb = {};
  let round = null;
  let rows = [];
  let shown = {};

  function chip(player, side, small) {
    const node = el("span", small ? "rp-chip rp-chip-sm" : "rp-chip rp-pl-chip");
    node.dataset.side = side;
    node.appendChild(el("span", null, match.keys[player]));
    return node;
  }

  function row(player, side) {
    const item = el("li", "rp-pl-item");
    const button = el("button", "rp-pl");
    button.type = "button";
    button.dataset.side = side;
    if (player === match.me) button.classList.add("rp-me");
    const playerChip = chip(player, side, false);
    const l1 = el("span", "rp-pl-l1");
    const name = el("span", "rp-pl-name", match.header.players[player].name);
    const by = el("span", "rp-pl-by");
    by.hidden = true;
    const level = el("span", "rp-lvl");
    level.hidden = true;
    const cash = el("span", "rp-pl-money");
    l1.append(name, by);
    if (player === match.me) l1.appendChild(el("span", "rp-you", texts.you));
    l1.append(level, cash);
    const l2 = el("span", "rp-pl-l2");
    const hp = el("span", "rp-pl-hp");
    const bar = el("span", "rp-seg");
    bar.setAttribute("role", "img");
    const cells = [];
    for (let k = 0; k < HEALTH_CELLS; k++) cells.push(bar.appendChild(el("i")));
    l2.append(hp, bar);
    const l3 = el("span", "rp-pl-l3");
    button.append(playerChip, l1, l2, l3);
    item.appendChild(button);
    button.addEventListener("click", () => hooks.follow(player));
    return { item, button, chip: playerChip, by, level, cash, hp, bar, cells, l3, player, shown: {} };
  }

  function holdings(r, state, weapon) {
    const parts = [el("span", "rp-pl-gun", weaponLabel(match.header.weapons?.[weapon]))];
    if (state && state[STATE.armor] > 0) {
      const helmet = !!state[STATE.helmet];
      parts.push(armorIcon(helmet, helmet ? texts["armor-helmet"] : texts.armor));
    }
    if (state) {
      const nades = el("span", "rp-nades");
      for (const kind of KINDS) {
        for (let k = 0; k < state[STATE[kind]]; k++) nades.appendChild(kindIcon(kind, texts[`kind-${kind}`]));
      }
      if (nades.childNodes.length) parts.push(nades);
      if (state[STATE.defuser]) {
        const kit = el("span", "rp-tag rp-tag-kit", texts.kit);
        kit.title = texts["kit-title"] || "";
        parts.push(kit);
      }
      if (state[STATE.bomb]) {
        const c4 = el("span", "rp-tag rp-tag-c4", "C4");
        c4.title = texts["bomb-carried"] || "";
        parts.push(c4);
      }
    }
    r.l3.replaceChildren(...parts);
  }

  function updateRow(r, tick, followed) {
    const p = r.player;
    playerAt(round, p, tick, spot);
    const track = round.players[p];
    const state = stateAt(track, tick);
    const s = r.shown;
    const health = spot.alive ? spot.hp : 0;
    if (s.hp !== health) {
      s.hp = health;
      r.hp.textContent = String(health);
      const lit = Math.ceil((health / 100) * HEALTH_CELLS);
      r.cells.forEach((cell, k) => cell.classList.toggle("on", k < lit));
      r.bar.setAttribute("aria-label", fill(texts.health, { hp: health }));
    }
    const cash = state ? state[STATE.money] : 0;
    if (s.cash !== cash) {
      s.cash = cash;
      r.cash.textContent = "$" + money.format(cash);
    }
    const level = spot.alive ? hooks.level(spot.z) : "";
    if (s.level !== level) {
      s.level = level;
      r.level.textContent = level;
      r.level.hidden = !level;
    }
    const isFollowed = followed === p;
    if (s.followed !== isFollowed) {
      s.followed = isFollowed;
      r.button.classList.toggle("rp-followed", isFollowed);
      r.button.setAttribute("aria-pressed", isFollowed ? "true" : "false");
    }
    const steerer = steeredBy(match, p, tick);
    if (s.steerer !== steerer) {
      s.steerer = steerer;
      if (steerer == null) r.by.hidden = true;
      else {
        const text = fill(texts["steered-by"], { name: match.header.players[steerer]?.name ?? "" });
        r.by.textContent = text;
        r.by.title = text;
        r.by.hidden = false;
      }
    }
    const away = awayAt(match, p, tick);
    let held;
    if (away) held = `away ${spot.alive}`;
    else if (spot.alive) {
      held = state ? `${spot.w},${state.slice(STATE.armor, STATE.decoy + 1).join(",")},${state[STATE.bomb]}` : `${spot.w}`;
    } else held = `dead ${track.death ? track.death.tick : ""}`;
    if (s.held !== held) {
      s.held = held;
      r.button.classList.toggle("rp-dead", !spot.alive);
      r.chip.classList.toggle("rp-dead", !spot.alive);
      r.button.classList.toggle("rp-away", away);
      if (away) r.l3.replaceChildren(el("span", "rp-pl-away", texts.away));
      else if (spot.alive) holdings(r, state, spot.w);
      else if (track.death) r.l3.replaceChildren(el("span", null, fill(texts["died-at"], { time: clockTextAt(match, round, track.death.tick) })));
      else r.l3.replaceChildren();
    }
  }

  function feedRow(kill) {
    const item = el("li");
    const head = round.head;
    if (kill.attacker != null) {
      item.appendChild(chip(kill.attacker, sideOf(match, head, match.team[kill.attacker]), true));
      item.appendChild(el("span", null, nameAt(match, kill.attacker, kill.tick)));
    }
    item.appendChild(el("span", "rp-kf-gun", weaponLabel(kill.weapon)));
    if (kill.headshot) item.appendChild(headshotIcon(texts.headshot));
    if (kill.wallbang) item.appendChild(factIcon("wall", texts.wallbang));
    if (kill.through_smoke) item.appendChild(kindIcon("smoke", texts["through-smoke"], 9));
    if (kill.noscope) item.appendChild(factIcon("noscope", texts.noscope));
    if (kill.attacker_blind) item.appendChild(kindIcon("flash", texts["attacker-blind"], 9));
    const victim = chip(kill.victim, sideOf(match, head, match.team[kill.victim]), true);
    victim.classList.add("rp-dead");
    item.appendChild(victim);
    item.appendChild(el("span", null, nameAt(match, kill.victim, kill.tick)));
    return item;
  }

  function header(tick) {
    const score = scoreAt(match, round, tick);
    const alive = aliveAt(match, round, tick);
    for (const t of [0, 1]) {
      if (shown[`score${t}`] !== score[t]) {
        shown[`score${t}`] = score[t];
        if (scores[t]) scores[t].textContent = String(score[t]);
      }
      const key = `${alive.alive[t]}/${alive.total[t]}`;
      if (shown[`alive${t}`] !== key) {
        shown[`alive${t}`] = key;
        const text = fill(texts.alive, { alive: alive.alive[t], total: alive.total[t] });
        if (aliveLabels[t]) aliveLabels[t].textContent = text;
        if (pips[t]) {
          pips[t].setAttribute("aria-label", text);
          const dots = [];
          for (let k = 0; k < alive.total[t]; k++) dots.push(el("i", k < alive.alive[t] ? null : "off"));
          pips[t].replaceChildren(...dots);
        }
      }
    }
    const c = clockAt(match, round, tick);
    const phase = c.over ? (c.phase === "bomb" ? "bomb" : "over") : c.phase;
    const text = clockText(c.seconds);
    if (shown.clock !== text && clockTextNode) {
      shown.clock = text;
      clockTextNode.textContent = text;
    }
    const lit = phase === "bomb" ? Math.ceil(c.share * clockCells.length) : 0;
    if (shown.lit !== lit) {
      shown.lit = lit;
      clockCells.forEach((cell, k) => cell.classList.toggle("on", k < lit));
    }
    const stateKey = `${phase} ${c.over} ${c.paused}`;
    if (shown.state !== stateKey) {
      shown.state = stateKey;
      if (clock) clock.dataset.phase = phase;
      if (clockTop) {
        let word = "";
        if (c.over) word = texts["round-over"];
        else if (c.paused) word = texts.paused;
        else if (phase === "bomb") word = texts["bomb-planted"];
        else if (phase === "freeze") word = texts.freeze;
        const parts = [document.createTextNode(fill(texts["round-n"], { n: round.head.number }))];
        if (word) {
          parts.push(document.createTextNode(" · "));
          parts.push(el(phase === "bomb" && !c.over && !c.paused ? "b" : "span", null, word));
        }
        clockTop.replaceChildren(...parts);
      }
    }
    const n = killsBy(round, tick);
    if (shown.kills !== n && feed) {
      shown.kills = n;
      const items = [];
      for (let k = n - 1; k >= Math.max(0, n - FEED_ROWS); k--) items.push(feedRow(round.kills[k]));
      feed.replaceChildren(...items);
    }
  }

  return {
    setRound(next) {
      round = next;
      const focused = rows.find((r) => r.button === document.activeElement);
      rows = [];
      for (const t of [0, 1]) {
        const side = sideOf(match, round.head, t);
        for (const tag of all(`[data-replay-side="${t}"]`)) {
          tag.dataset.side = side;
          tag.textContent = side.toUpperCase();
        }
        if (pips[t]) pips[t].dataset.side = side;
        const list = lists[t];
        const made = round.present.filter((p) => match.team[p] === t).map((p) => row(p, side));
        if (list) list.replaceChildren(...made.map((r) => r.item));
        rows.push(...made);
      }
      if (focused) rows.find((r) => r.player === focused.player)?.button.focus();
      shown = {};
      bombAt(match, round, round.head.from, bomb);
    },
    update(tick, followed) {
      if (!round) return;
      for (const r of rows) updateRow(r, tick, followed);
      header(tick);
    },
  };
}
