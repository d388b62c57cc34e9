// Handing the match to the arena editor, and the game's console lines.
import { copyText } from "./shapes.js";

export function playLine(path) {
  return "playdemo " + (/\s/.test(path) ? `"${path}"` : path);
}

export function tickLine(tick) {
  return "demo_gototick " + Math.max(0, Math.round(tick));
}

// An answer body, or an empty object when it is not JSON.
export async function bodyOf(response) {
  try {
    const value = await response.json();
    return value && typeof value === "object" ? value : {};
  } catch {
    return {};
  }
}

export async function postJson(address, body) {
  const response = await fetch(address, {
    method: "POST", cache: "no-store",
    headers: { accept: "application/json", "content-type": "application/json" },
    body: JSON.stringify(body),
  });
  return { ok: response.ok, status: response.status, body: await bodyOf(response) };
}

export function createPractise(root, app, texts) {
  const address = root.dataset.practiseUrl;
  const gamePath = root.dataset.gamePath;
  const say = root.querySelector("[data-replay-say]");
  const button = root.querySelector('[data-replay-act="practise"]');
  const dialog = root.querySelector("[data-replay-game]");
  const gameButton = root.querySelector('[data-replay-act="game"]');
  const lines = [...root.querySelectorAll("[data-replay-game-line]")].map((line) => {
    const copy = line.querySelector("button");
    return { code: line.querySelector("code"), copy, label: copy ? copy.textContent : "" };
  });
  let busy = false;
  let hideTimer = 0;

  function tell(text, kind) {
    if (!say) return;
    clearTimeout(hideTimer);
    say.textContent = text;
    say.dataset.kind = kind;
    say.hidden = false;
    hideTimer = setTimeout(() => { say.hidden = true; }, kind === "said" ? 6000 : 12000);
  }

  async function ask(body) {
    if (busy || !app.round) return;
    busy = true;
    if (button) button.disabled = true;
    tell(texts["practise-starting"], "said");
    try {
      const answer = await postJson(address, Object.assign({ round: app.round.head.number }, body));
      if (answer.ok && answer.body.started === true) tell(texts["practise-started"], "said");
      else tell(typeof answer.body.message === "string" && answer.body.message ? answer.body.message : texts["practise-error"], "refused");
    } catch {
      tell(texts["practise-error"], "refused");
    } finally {
      busy = false;
      if (button) button.disabled = false;
    }
  }

  button?.addEventListener("click", () => ask({ player: app.follow ?? app.match.header.me ?? null }));

  if (dialog && gameButton && gamePath) {
    gameButton.addEventListener("click", () => {
      if (!app.round) return;
      app.setPlaying(false);
      const texts2 = [playLine(gamePath), tickLine(app.tick)];
      lines.forEach((line, k) => {
        if (line.code) line.code.textContent = texts2[k] || "";
        if (line.copy) line.copy.textContent = line.label;
      });
      if (window.qorvaDialog) window.qorvaDialog.show(dialog);
      else dialog.showModal();
    });
    for (const line of lines) {
      line.copy?.addEventListener("click", async () => {
        const done = await copyText(line.code ? line.code.textContent : "");
        line.copy.textContent = done ? texts.copied : texts["copy-failed"];
      });
    }
  }

  return {
    lineup(grenade) {
      return ask({ grenade: grenade.index });
    },
  };
}
