// The replay viewer's wiring: loads the match, keeps the rounds coming,
// holds the playhead and runs the animation-frame loop.
import { runBench } from "./bench.js";
import { bindControls, SPEEDS } from "./controls.js";
import { createMatch, getJson, killsBy, pauseEnd, playerAt, roundStore } from "./data.js";
import { createMarks } from "./marks.js";
import { addressedMoment, tokens, writeMoment } from "./moment.js";
import { createNotes } from "./notes.js";
import { createPanels } from "./panels.js";
import { createPractise } from "./practise.js";
import { createRadar, gridScene, loadScene, roundBounds } from "./radar.js";
import { createReview } from "./review.js";
import { fill } from "./shapes.js";
import { createTimeline } from "./timeline.js";

const REST_MS = 400;

function readTexts(root) {
  try {
    const value = JSON.parse(root.dataset.texts || "{}");
    return value && typeof value === "object" ? value : {};
  } catch {
    return {};
  }
}

async function start(root) {
  const texts = readTexts(root);
  const view = root.querySelector("[data-replay-view]");
  const canvas = root.querySelector("[data-replay-canvas]");
  const mapCanvas = root.querySelector("[data-replay-map]");
  const loading = root.querySelector("[data-replay-loading]");
  const errorNote = root.querySelector("[data-replay-error]");
  const noRadar = root.querySelector("[data-replay-noradar]");
  const colours = tokens();

  function fail(error) {
    console.error("the replay could not be loaded:", error && error.message ? error.message : error);
    if (loading) loading.hidden = true;
    if (errorNote) errorNote.hidden = false;
  }

  let header;
  try {
    header = await getJson(root.dataset.matchUrl);
  } catch (error) {
    fail(error);
    return;
  }
  const match = createMatch(header, Number(root.dataset.left) === 1 ? 1 : 0);
  const store = roundStore(match, root.dataset.roundsUrl);
  const radar = createRadar(view, mapCanvas, canvas, colours);
  const marks = createMarks(radar, colours, match);

  let dirty = true;
  let wanted = 0;
  let shownFor = 0;
  let lastFrame = 0;
  let gridBounds = null;
  let resting = 0;
  let broken = false;
  let sync = () => {};
  let started = false;

  const app = {
    match, round: null, tick: 0, playing: false, speed: 1, follow: null,
    show: { names: false, view: true, trails: true, shots: true, team: false },
    tool: "pan", strokes: [], stroke: null,
    invalidate() { dirty = true; },
    seek(tick) {
      if (!app.round) return;
      app.tick = Math.max(app.round.head.from, Math.min(app.round.head.to, tick));
      dirty = true;
      rest();
    },
    goRound,
    stepRound(direction) {
      if (!app.round) return;
      const index = app.round.index;
      if (direction < 0) {
        if (app.tick - app.round.head.from > match.rate || index === 0) app.seek(app.round.head.from);
        else goRound(index - 1);
      } else if (index + 1 < match.rounds.length) goRound(index + 1);
    },
    stepSeconds(seconds) { if (app.round) app.seek(app.tick + seconds * match.rate); },
    stepSample(direction) {
      const round = app.round;
      if (!round) return;
      const grid = Math.round((app.tick - round.t0) / round.step) * round.step + round.t0;
      app.seek(grid + direction * round.step);
    },
    jumpKill(direction) {
      const round = app.round;
      if (!round) return;
      const k = direction > 0 ? killsBy(round, app.tick) : killsBy(round, app.tick - 1) - 1;
      const kill = round.kills[k];
      if (kill) app.seek(kill.tick);
    },
    openMoment,
    writeNote() { notes.write(); },
    closeNote() { notes.hide(); },
    shownNote() { return notes.shown(); },
    stepMoment(direction) {
      if (!app.round) return;
      const moment = review.step(direction, app.round.index, app.tick);
      if (moment) openMoment(moment);
    },
    setPlaying(playing) {
      const round = app.round;
      if (!round) return;
      if (playing && round.index === match.rounds.length - 1 && app.tick >= round.head.to) app.tick = round.head.from;
      app.playing = playing;
      dirty = true;
      rest();
      sync();
    },
    setSpeed(speed) {
      app.speed = SPEEDS.includes(speed) ? speed : 1;
      sync();
    },
    setFollow(player) {
      if (app.follow === player) return;
      app.follow = player;
      dirty = true;
      rest();
      sync();
    },
    setShown(what, shown) {
      app.show[what] = shown;
      dirty = true;
      rest();
      sync();
    },
    setTool(tool) {
      app.tool = tool === "draw" ? "draw" : "pan";
      sync();
    },
    beginStroke(point) { app.stroke = [point]; dirty = true; },
    extendStroke(point) { if (app.stroke) { app.stroke.push(point); dirty = true; } },
    endStroke() {
      if (app.stroke) app.strokes.push(app.stroke);
      app.stroke = null;
      dirty = true;
    },
    clearStrokes() { app.strokes = []; app.stroke = null; dirty = true; },
  };

  function rest() {
    clearTimeout(resting);
    resting = setTimeout(() => writeMoment(app, match), REST_MS);
  }

  const panels = createPanels(root, match, texts, {
    follow: (player) => app.setFollow(app.follow === player ? null : player),
    level: (z) => radar.levelName(z),
  });
  const practise = createPractise(root, app, texts);
  const timeline = createTimeline(root, match, texts, {
    seek: (tick) => app.seek(tick),
    goRound: (index) => app.goRound(index),
    openMoment: (moment) => app.openMoment(moment),
    lineup: (grenade) => practise.lineup(grenade),
  });
  const review = createReview(root, match, texts, {
    loaded: (index) => store.ready(index),
    open: (moment) => app.openMoment(moment),
    changed: (moments) => timeline.setMoments(moments),
  });
  const notes = createNotes(root, app, texts, {
    changed: (list) => review.setNotes(list),
    drawn: () => app.invalidate(),
  });

  function failLater(error) {
    console.error("the replay could not go on:", error && error.message ? error.message : error);
    app.playing = false;
    if (errorNote) errorNote.hidden = false;
    sync();
  }

  function show(round, tick) {
    shownFor = wanted;
    app.round = round;
    app.tick = Math.max(round.head.from, Math.min(round.head.to, tick ?? round.head.from));
    if (gridBounds) {
      const b = roundBounds(round);
      const grown = [Math.min(gridBounds[0], b[0]), Math.min(gridBounds[1], b[1]), Math.max(gridBounds[2], b[2]), Math.max(gridBounds[3], b[3])];
      if (grown.some((v, k) => v !== gridBounds[k])) {
        gridBounds = grown;
        radar.setScene(gridScene(gridBounds));
      }
    }
    panels.setRound(round);
    timeline.setRound(round);
    review.setRound(round);
    canvas.setAttribute("aria-label", fill(texts.canvas, { n: round.head.number }));
    if (errorNote) errorNote.hidden = true;
    dirty = true;
    rest();
  }

  async function goRound(index, tick = null) {
    if (!(index >= 0 && index < match.rounds.length)) return false;
    const token = ++wanted;
    try {
      const round = await store.get(index);
      if (wanted !== token) return false;
      show(round, tick);
      return true;
    } catch (error) {
      if (wanted === token) {
        shownFor = wanted;
        if (started) failLater(error);
      }
      return false;
    }
  }

  async function openMoment(moment) {
    if (app.round && app.round.index === moment.index) {
      wanted += 1;
      shownFor = wanted;
      app.seek(moment.at);
    } else if (!(await goRound(moment.index, moment.at))) return;
    review.opened(moment);
    if (moment.note) notes.show(moment.note);
    else notes.hide();
  }

  const spot = {};
  function paint() {
    if (app.follow != null && playerAt(app.round, app.follow, app.tick, spot) && spot.alive) radar.keepInView(spot.x, spot.y, spot.z);
    radar.changed();
    panels.update(app.tick, app.follow);
    timeline.update(app.tick);
    marks.draw(app);
  }

  function frame(now) {
    const passed = Math.min(250, now - lastFrame);
    lastFrame = now;
    if (radar.size.ratio !== (window.devicePixelRatio || 1)) {
      radar.resize();
      dirty = true;
    }
    const round = app.round;
    if (app.playing && round) {
      let tick = app.tick + (passed / 1000) * match.rate * app.speed;
      const end = pauseEnd(round.head, tick);
      if (end != null) tick = end;
      if (tick >= round.head.to) {
        const next = round.index + 1;
        if (next >= match.rounds.length) {
          app.tick = round.head.to;
          app.setPlaying(false);
        } else if (store.ready(next)) {
          const over = tick - round.head.to;
          store.get(next).catch(() => {});
          wanted += 1;
          show(store.ready(next), store.ready(next).head.from + over);
        } else {
          app.tick = round.head.to;
          if (wanted === shownFor) goRound(next, null);
        }
      } else app.tick = tick;
      dirty = true;
    }
    if (dirty && app.round) {
      dirty = false;
      try {
        paint();
        if (broken) {
          broken = false;
          if (errorNote) errorNote.hidden = true;
        }
      } catch (error) {
        broken = true;
        failLater(error);
      }
    }
    requestAnimationFrame(frame);
  }

  const moment = addressedMoment(match);
  let first;
  let scene;
  try {
    wanted += 1;
    [first, scene] = await Promise.all([
      store.get(moment.index),
      loadScene(root.dataset.radarInfo, root.dataset.radarPicture, texts),
    ]);
  } catch (error) {
    fail(error);
    return;
  }
  if (scene) radar.setScene(scene);
  else {
    gridBounds = roundBounds(first);
    radar.setScene(gridScene(gridBounds));
    if (noRadar) noRadar.hidden = false;
  }
  radar.resize();
  if (window.ResizeObserver) {
    new ResizeObserver(() => {
      radar.resize();
      dirty = true;
    }).observe(view);
  }
  sync = bindControls(root, app, radar, marks, texts);
  show(first, first.head.from + moment.seconds * match.rate);
  app.follow = moment.follow;
  app.show.team = moment.team;
  if (moment.zoom > 1) {
    let sx = radar.size.width / 2;
    let sy = radar.size.height / 2;
    if (app.follow != null && playerAt(first, app.follow, app.tick, spot)) {
      const p = radar.project(spot.x, spot.y, spot.z, {});
      sx = p.x;
      sy = p.y;
    }
    radar.zoomAt(moment.zoom, sx, sy);
    radar.panBy(radar.size.width / 2 - sx, radar.size.height / 2 - sy);
  }
  started = true;
  sync();
  notes.load();
  if (loading) loading.hidden = true;
  if (document.fonts && colours.mono) {
    Promise.all([document.fonts.load(`600 10px ${colours.mono}`), document.fonts.load(`10px ${colours.mono}`)])
      .then(() => { dirty = true; }, () => {});
  }
  if (location.hash === "#bench") {
    paint();
    runBench(root, app, paint);
  }
  requestAnimationFrame((now) => {
    lastFrame = now;
    frame(now);
  });
}

const root = document.querySelector("[data-replay]");
if (root) start(root);
