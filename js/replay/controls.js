// The page's buttons, the keyboard and the pointer on the radar.
import { followPointer } from "./pointer.js";

export const SPEEDS = [0.25, 0.5, 1, 2, 4, 8];
const ZOOM_STEP = 1.4;
const PRESS_SLACK = 4;
const KEEP_FOCUS = "dialog, .rp-tl-nade, [data-replay-tip], [role=combobox], [role=listbox]";

function typing(node) {
  if (!node || node === document.body) return false;
  return node.matches("input, select, textarea, [contenteditable=''], [contenteditable=true], [role=combobox], [role=listbox], [role=listbox] *");
}

export function bindControls(root, app, radar, marks, texts) {
  const view = root.querySelector("[data-replay-view]");
  const canvas = root.querySelector("[data-replay-canvas]");
  const keys = root.querySelector("[data-replay-keys]");
  const select = root.querySelector("[data-replay-follow]");
  const play = root.querySelector('[data-replay-act="play"]');
  const draw = root.querySelector('[data-replay-act="draw"]');
  const speeds = [...root.querySelectorAll("[data-replay-speed]")];
  const toggles = [...root.querySelectorAll("[data-replay-toggle]")];

  function zoom(factor) {
    radar.zoomAt(factor);
    app.invalidate();
  }

  function toggleKeys() {
    if (!keys) return;
    if (keys.open) keys.close();
    else if (window.qorvaDialog) window.qorvaDialog.show(keys);
    else keys.showModal();
  }

  function follow(player) {
    app.setFollow(app.follow === player ? null : player);
  }

  const actions = {
    "prev-round": () => app.stepRound(-1),
    "next-round": () => app.stepRound(1),
    "prev-kill": () => app.jumpKill(-1),
    "next-kill": () => app.jumpKill(1),
    "step-back": (event) => (event.shiftKey ? app.stepSample(-1) : app.stepSeconds(-1)),
    "step-forward": (event) => (event.shiftKey ? app.stepSample(1) : app.stepSeconds(1)),
    play: () => app.setPlaying(!app.playing),
    draw: () => app.setTool(app.tool === "pan" ? "draw" : "pan"),
    clear: () => { app.clearStrokes(); app.closeNote(); },
    note: () => app.writeNote(),
    "zoom-in": () => zoom(ZOOM_STEP),
    "zoom-out": () => zoom(1 / ZOOM_STEP),
    "zoom-reset": () => { radar.reset(); app.invalidate(); },
    keys: toggleKeys,
  };

  root.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button || !root.contains(button)) return;
    const act = button.dataset.replayAct;
    if (act && actions[act]) actions[act](event);
    else if (button.dataset.replayToggle) app.setShown(button.dataset.replayToggle, !app.show[button.dataset.replayToggle]);
    else if (button.dataset.replaySpeed) app.setSpeed(Number(button.dataset.replaySpeed));
    else return;
    if (event.detail > 0 && !button.closest(KEEP_FOCUS)) button.blur();
  });

  select?.addEventListener("change", () => {
    app.setFollow(select.value === "" ? null : Number(select.value));
  });

  document.addEventListener("keydown", (event) => {
    if (event.defaultPrevented || event.metaKey) return;
    const altGr = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey) && !altGr) return;
    if (typing(document.activeElement)) return;
    if (root.querySelector("dialog[open]")) return;
    const key = event.key;
    if ((key === " " || key === "Enter") && document.activeElement?.matches("button, a[href], summary")) return;
    let done = true;
    if (/^[0-9]$/.test(key)) {
      const player = app.match.byKey.get(key);
      if (player === undefined) return;
      follow(player);
    } else if (key === " ") app.setPlaying(!app.playing);
    else if (key === "ArrowLeft") (event.shiftKey ? app.stepSample(-1) : app.stepSeconds(-1));
    else if (key === "ArrowRight") (event.shiftKey ? app.stepSample(1) : app.stepSeconds(1));
    else if (key === "ArrowUp" || key === "ArrowDown") {
      const k = SPEEDS.indexOf(app.speed);
      const next = key === "ArrowUp" ? Math.min(SPEEDS.length - 1, k + 1) : Math.max(0, k - 1);
      app.setSpeed(SPEEDS[next < 0 ? 2 : next]);
    } else if (key === "PageUp" || key === "[") app.stepRound(-1);
    else if (key === "PageDown" || key === "]") app.stepRound(1);
    else if (key === ",") app.jumpKill(-1);
    else if (key === ".") app.jumpKill(1);
    else if (key === ";") app.stepMoment(-1);
    else if (key === "'") app.stepMoment(1);
    else if (key === "d" || key === "D") actions.draw();
    else if (key === "t" || key === "T") app.setShown("team", !app.show.team);
    else if (key === "n" || key === "N") app.writeNote();
    else if (key === "+" || key === "=") zoom(ZOOM_STEP);
    else if (key === "-") zoom(1 / ZOOM_STEP);
    else if (key === "Home") actions["zoom-reset"]();
    else if (key === "?") toggleKeys();
    else if (key === "Escape") app.setFollow(null);
    else done = false;
    if (done) event.preventDefault();
  });

  const at = (event) => {
    const box = canvas.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  };

  canvas.addEventListener("wheel", (event) => {
    if (!radar.scene) return;
    event.preventDefault();
    const delta = event.deltaY * (event.deltaMode === 1 ? 32 : 1);
    const [x, y] = at(event);
    radar.zoomAt(Math.exp(-delta * 0.0016), x, y);
    app.invalidate();
  }, { passive: false });

  let drag = null;
  followPointer(canvas, {
    start(event) {
      if (!radar.scene) return false;
      const [x, y] = at(event);
      drag = { x, y, fromX: x, fromY: y, moved: false, drawing: app.tool === "draw" };
      if (drag.drawing) {
        const point = radar.unproject(x, y);
        if (point) app.beginStroke(point);
      }
      view.setAttribute("data-dragging", "");
      return true;
    },
    move(event) {
      if (!drag) return;
      const [x, y] = at(event);
      if (Math.hypot(x - drag.fromX, y - drag.fromY) > PRESS_SLACK) drag.moved = true;
      if (drag.drawing) {
        if (Math.hypot(x - drag.x, y - drag.y) < 2) return;
        const point = radar.unproject(x, y);
        if (point) app.extendStroke(point);
      } else if (drag.moved) {
        radar.panBy(x - drag.x, y - drag.y);
        app.invalidate();
      }
      drag.x = x;
      drag.y = y;
    },
    end(event) {
      if (!drag) return;
      if (drag.drawing) app.endStroke();
      else if (!drag.moved && event.type === "pointerup") {
        const [x, y] = at(event);
        const player = marks.pick(x, y);
        if (player != null) follow(player);
      }
      drag = null;
      view.removeAttribute("data-dragging");
    },
  });

  return function sync() {
    if (play) {
      play.setAttribute("aria-pressed", app.playing ? "true" : "false");
      const label = app.playing ? texts.pause : texts.play;
      if (label) {
        play.setAttribute("aria-label", label);
        play.title = label;
      }
    }
    draw?.setAttribute("aria-pressed", app.tool === "draw" ? "true" : "false");
    if (view) view.dataset.tool = app.tool;
    for (const b of speeds) b.setAttribute("aria-checked", Number(b.dataset.replaySpeed) === app.speed ? "true" : "false");
    for (const b of toggles) b.setAttribute("aria-pressed", app.show[b.dataset.replayToggle] ? "true" : "false");
    if (select) {
      const value = app.follow == null ? "" : String(app.follow);
      if (select.value !== value) {
        select.value = value;
        select.dispatchEvent(new Event("change", { bubbles: true }));
      }
    }
  };
}
