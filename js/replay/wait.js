// A replay page waiting for its match to be read: asks for the library's
// status every second and loads the page again once something changed,
// never while the page is being left (leaving.js).
const EVERY = 1000;

// Whether a status answer says the page is out of date.
export function stale(status, body, revision) {
  if (status >= 200 && status < 300) return !body || String(body.revision) !== revision || body.busy === false;
  return status === 401;
}

const root = typeof document !== "undefined" ? document.querySelector('[data-replay-wait="waiting"]') : null;
if (root) {
  const leaving = window.qorvaLeaving || (() => false);
  const stays = window.qorvaStays || ((fn) => fn());
  // Being left, it waits for the page to stay before it asks again.
  const ask = async () => {
    if (leaving()) {
      stays(() => setTimeout(ask, EVERY));
      return;
    }
    let out = false;
    try {
      const response = await fetch(root.dataset.status, { headers: { accept: "application/json" }, cache: "no-store" });
      const body = response.ok ? await response.json() : null;
      out = stale(response.status, body, root.dataset.revision);
    } catch {
      out = false;
    }
    if (out && !leaving()) location.reload();
    else setTimeout(ask, EVERY);
  };
  setTimeout(ask, EVERY);
}
