// The moment's address in the page's query (round, t, follow, team, zoom) and
// the colour tokens the canvases draw with.

const TOKENS = {
  bg: "--color-bg", fg: "--color-fg", muted: "--color-fg-muted", subtle: "--color-fg-subtle", edge: "--color-edge",
  outline: "--color-outline", accent: "--color-accent", danger: "--color-danger", t: "--color-side-t",
  ct: "--color-side-ct", mono: "--font-mono",
};

export function tokens() {
  const style = getComputedStyle(document.documentElement);
  const out = {};
  for (const [key, name] of Object.entries(TOKENS)) out[key] = style.getPropertyValue(name).trim();
  return out;
}

// The moment a query names, for a match's rounds and players.
export function momentOf(search, match) {
  const query = new URLSearchParams(search);
  const round = query.get("round");
  let index = match.rounds.findIndex((r) => String(r.number) === round);
  let seconds = 0;
  if (index < 0) index = 0;
  else {
    const t = query.has("t") ? Number(query.get("t")) : 0;
    if (Number.isFinite(t) && query.get("t") !== "") seconds = Math.max(0, t);
  }
  const followText = query.get("follow");
  let follow = null;
  if (followText != null && /^[0-9]+$/.test(followText)) {
    const n = Number(followText);
    if (n < match.header.players.length) follow = n;
  }
  const zoomValue = Number(query.get("zoom"));
  const zoom = query.has("zoom") && Number.isFinite(zoomValue) && zoomValue > 1 ? zoomValue : 1;
  return { index, seconds, follow, team: query.get("team") === "1", zoom };
}

export function addressedMoment(match) {
  return momentOf(location.search, match);
}

// The address of a resting moment: round, t to one decimal, follow and team
// when set; zoom is always dropped.
export function momentHref(href, round, tick, follow, team, rate) {
  const url = new URL(href);
  const query = url.searchParams;
  query.set("round", String(round.number));
  query.set("t", ((tick - round.from) / rate).toFixed(1));
  if (follow == null) query.delete("follow");
  else query.set("follow", String(follow));
  if (team) query.set("team", "1");
  else query.delete("team");
  query.delete("zoom");
  return url.href;
}

export function writeMoment(app, match) {
  if (!app.round || app.playing || location.hash === "#bench") return;
  const href = momentHref(location.href, app.round.head, app.tick, app.follow, app.show.team, match.rate);
  if (href === location.href) return;
  try {
    history.replaceState(history.state, "", href);
  } catch {
    // Too many address changes: the next rest writes it.
  }
}
