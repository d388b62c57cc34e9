// The review list: the match's markers and the player's notes as moments,
// in the order they open in.
import { clockText, clockTextAt } from "./data.js";
import { el, fill, markIcon } from "./shapes.js";

export function momentsOf(match, notes, texts) {
  const rate = match.rate;
  const list = [];
  const indexOf = (number) => match.rounds.findIndex((r) => r.number === number);
  for (const marker of match.header.markers || []) {
    const index = indexOf(marker.round);
    if (index < 0) continue;
    const label = texts[`marker-${marker.kind}`] || marker.kind;
    list.push({
      key: `marker ${marker.round} ${marker.tick} ${marker.kind}`, index, tick: marker.tick,
      at: Math.max(match.rounds[index].from, marker.tick - 3 * rate), kind: marker.kind, label, title: label, note: null,
    });
  }
  for (const note of notes) {
    const index = indexOf(note.round);
    if (index < 0) continue;
    list.push({
      key: `note ${note.id}`, index, tick: note.tick, at: note.tick, kind: "note", label: texts.note,
      title: note.text || texts.note, note,
    });
  }
  return list.sort((a, b) => a.index - b.index || a.at - b.at || a.tick - b.tick);
}

// The moment before or after the playhead; right after a moment opened, its
// neighbour in the list.
export function stepFrom(moments, last, direction, index, tick, slack) {
  const k = last ? moments.findIndex((m) => m.key === last) : -1;
  if (k >= 0 && moments[k].index === index && Math.abs(tick - moments[k].at) <= slack) return moments[k + direction] || null;
  if (direction > 0) return moments.find((m) => m.index > index || (m.index === index && m.at > tick + slack)) || null;
  for (let j = moments.length - 1; j >= 0; j--) {
    const m = moments[j];
    if (m.index < index || (m.index === index && m.at < tick - slack)) return m;
  }
  return null;
}

export function createReview(root, match, texts, hooks) {
  const list = root.querySelector("[data-replay-review]");
  const none = root.querySelector("[data-replay-review-none]");
  const count = root.querySelector("[data-replay-review-count]");
  const tabs = [...root.querySelectorAll("[data-replay-tab]")];
  const panes = [...root.querySelectorAll("[data-replay-pane]")];
  let notes = [];
  let moments = [];
  let shownIndex = -1;
  let last = null;
  let rows = [];

  function when(m) {
    const round = hooks.loaded(m.index);
    const head = match.rounds[m.index];
    const clock = round ? clockTextAt(match, round, m.tick) : clockText(Math.max(0, head.time_limit - Math.max(0, m.tick - head.live) / match.rate));
    return fill(texts["moment-at"], { n: head.number, time: clock });
  }

  function make() {
    const focused = rows.find((r) => r.button === document.activeElement)?.moment.key;
    moments = momentsOf(match, notes, texts);
    rows = moments.map((m) => {
      const item = el("li");
      const button = el("button", m.note ? "rp-rv-row rp-rv-note" : "rp-rv-row");
      button.type = "button";
      button.title = m.title;
      const time = el("span", "rp-rv-when", when(m));
      button.append(markIcon(m.kind), el("span", "rp-rv-what", m.note ? m.title : m.label), time);
      if (m.index === shownIndex) button.setAttribute("aria-current", "true");
      button.addEventListener("click", () => hooks.open(m));
      item.appendChild(button);
      return { moment: m, button, time, item };
    });
    if (list) list.replaceChildren(...rows.map((r) => r.item));
    if (focused) rows.find((r) => r.moment.key === focused)?.button.focus();
    if (none) none.hidden = moments.length > 0;
    if (count) count.textContent = String(moments.length);
    hooks.changed(moments);
  }

  for (const tab of tabs) {
    tab.addEventListener("click", () => {
      for (const t of tabs) t.setAttribute("aria-selected", t === tab ? "true" : "false");
      for (const pane of panes) pane.hidden = pane.dataset.replayPane !== tab.dataset.replayTab;
    });
  }

  make();
  return {
    setNotes(next) {
      notes = next || [];
      make();
    },
    setRound(round) {
      shownIndex = round.index;
      for (const r of rows) {
        if (r.moment.index === shownIndex) r.button.setAttribute("aria-current", "true");
        else r.button.removeAttribute("aria-current");
        r.time.textContent = when(r.moment);
      }
    },
    opened(moment) {
      last = moment.key;
    },
    step(direction, index, tick) {
      return stepFrom(moments, last, direction, index, tick, match.rate);
    },
  };
}
