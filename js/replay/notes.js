// The player's notes on a match: the form at the playhead, the open note
// over the radar, and deleting one.
import { clockTextAt, getJson } from "./data.js";
import { postJson } from "./practise.js";
import { fill } from "./shapes.js";

const MAX_POINTS = 500;

// A stroke thinned to at most 500 points: every k-th and the last, then the
// last 500 of those, each coordinate whole.
export function packStroke(points) {
  const every = Math.ceil(points.length / MAX_POINTS);
  const kept = [];
  points.forEach((point, k) => {
    if (k % every === 0 || k === points.length - 1) kept.push(point);
  });
  return kept.slice(-MAX_POINTS).map((point) => point.map((v) => Math.round(v)));
}

export function noteError(texts, code) {
  const name = typeof code === "string" && code.startsWith("note.") ? code.slice(5) : "";
  return (name && texts[`note-error-${name}`]) || texts["note-error"];
}

export function createNotes(root, app, texts, hooks) {
  const address = root.dataset.notesUrl;
  const dialog = root.querySelector("[data-replay-note]");
  const form = root.querySelector("[data-replay-note-form]");
  const title = root.querySelector("[data-replay-note-title]");
  const field = root.querySelector("[data-replay-note-text]");
  const drawn = root.querySelector("[data-replay-note-drawn]");
  const error = root.querySelector("[data-replay-note-error]");
  const save = form ? form.querySelector('button:not([type="button"])') : null;
  const box = root.querySelector("[data-replay-shown]");
  const boxWhen = root.querySelector("[data-replay-shown-when]");
  const boxText = root.querySelector("[data-replay-shown-text]");
  const remove = root.querySelector('[data-replay-act="note-delete"]');
  const cancel = root.querySelector('[data-replay-act="note-cancel"]');
  const close = root.querySelector('[data-replay-act="note-close"]');
  let open = null;
  let moment = null;
  let sure = false;
  let saving = false;
  let deleting = false;

  function showError(text) {
    error.textContent = text;
    error.hidden = false;
  }

  async function load() {
    try {
      const answer = await getJson(address);
      hooks.changed(answer.notes || []);
    } catch (failure) {
      console.warn("notes could not be read:", failure.message);
    }
  }

  function show(note) {
    open = note;
    sure = false;
    if (remove) remove.textContent = texts["note-delete"];
    const round = app.round;
    const time = round && round.head.number === note.round ? clockTextAt(app.match, round, note.tick) : "";
    if (boxWhen) boxWhen.textContent = fill(texts["moment-at"], { n: note.round, time });
    if (boxText) {
      boxText.textContent = note.text;
      boxText.hidden = !note.text;
    }
    if (box) box.hidden = false;
    hooks.drawn();
  }

  function hide() {
    open = null;
    if (box) box.hidden = true;
    hooks.drawn();
  }

  function write() {
    if (!app.round || !dialog || dialog.open) return;
    app.setPlaying(false);
    const tick = Math.round(app.tick);
    moment = { round: app.round.head.number, tick };
    if (title) title.textContent = fill(texts["note-at"], { n: moment.round, time: clockTextAt(app.match, app.round, tick) });
    field.value = "";
    const some = app.strokes.length > 0;
    drawn.disabled = !some;
    drawn.checked = some;
    error.hidden = true;
    if (window.qorvaDialog) window.qorvaDialog.show(dialog);
    else dialog.showModal();
    field.focus();
  }

  form?.addEventListener("submit", async (event) => {
    event.preventDefault();
    if (saving || !moment) return;
    const strokes = drawn.checked ? app.strokes.map(packStroke) : [];
    const text = field.value;
    if (!text.trim() && !strokes.length) {
      showError(noteError(texts, "note.empty"));
      return;
    }
    saving = true;
    if (save) save.disabled = true;
    try {
      const answer = await postJson(address, { round: moment.round, tick: moment.tick, text, strokes });
      if (answer.ok) {
        if (strokes.length) app.clearStrokes();
        const notes = answer.body.notes || [];
        hooks.changed(notes);
        dialog.close();
        const newest = notes.reduce((a, b) => (!a || b.id > a.id ? b : a), null);
        if (newest) show(newest);
      } else showError(noteError(texts, answer.body.code));
    } catch {
      showError(texts["note-error"]);
    } finally {
      saving = false;
      if (save) save.disabled = false;
    }
  });

  cancel?.addEventListener("click", () => dialog.close());
  close?.addEventListener("click", () => hide());

  remove?.addEventListener("click", async () => {
    if (!open || deleting) return;
    if (!sure) {
      sure = true;
      remove.textContent = texts["note-delete-sure"];
      return;
    }
    const note = open;
    deleting = true;
    remove.disabled = true;
    let deleted = false;
    try {
      const answer = await postJson(`${address}/${note.id}/delete`, {});
      if (answer.ok) {
        deleted = true;
        hooks.changed(answer.body.notes || []);
      } else await load();
    } catch {
      deleted = false;
    }
    deleting = false;
    remove.disabled = false;
    if (open !== note) return;
    if (deleted) hide();
    else {
      sure = false;
      remove.textContent = texts["note-delete-failed"];
    }
  });

  return { load, write, show, hide, shown: () => open };
}
