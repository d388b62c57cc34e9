// Two real browsers behind one small interface: headless Chromium through
// playwright-core, and WebKitGTK (the program's own engine) through
// WebKitWebDriver's W3C protocol. Each runs async functions in the page.
// The browsers' own language is English whatever the machine's, so that
// what the browser says itself reads apart from the page's language.
import { spawn } from "node:child_process";
import { existsSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import net from "node:net";

import { step, watchBrowser } from "./parts.mjs";

export const CHROMIUM = "/usr/bin/chromium";
export const WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver";
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

export function available(name) {
  if (name === "chromium") return existsSync(CHROMIUM);
  if (name === "webkit") return existsSync(WEBKIT_DRIVER) && existsSync(MINIBROWSER) && !!process.env.DISPLAY;
  return false;
}

// Marks an error of a run or an open that the page's going on to another
// document cut short (the suites' page helpers run it again there).
function navigated(error, pattern) {
  if (error && pattern.test(String(error.message))) error.navigated = true;
  return error;
}
// Playwright's words for an evaluation whose document went, and for an open
// that the page's own navigation overtook.
const CHROMIUM_CUT = /Execution context was destroyed|Cannot find context with specified id|interrupted by another navigation|net::ERR_ABORTED/;
// WebKitWebDriver's for a script whose document went before it answered.
const WEBKIT_CUT = /"no such frame"|before the unload event|"unknown error".*navigat/;

// The longest a script may run in the page: past the longest wait a check
// makes there.
const SCRIPT_MS = 90000;
// A script's first line, to name it in a failure.
const described = (fn) => JSON.stringify(String(fn).split("\n")[0].slice(0, 80));

// A bounded wait for a promise.
function within(ms, promise, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms} ms`)), ms); }),
  ]).finally(() => clearTimeout(timer));
}

async function chromium() {
  const { chromium } = await import("playwright-core");
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    timeout: 90000,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", "--lang=en-US"],
  });
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, locale: "en-US" });
  const page = await context.newPage();
  page.setDefaultTimeout(60000);
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(String(error)));
  return {
    name: "chromium",
    async open(url) {
      errors.length = 0;
      await page.goto(url, { waitUntil: "load" }).catch((error) => { throw navigated(error, CHROMIUM_CUT); });
    },
    run(fn, arg) {
      return within(SCRIPT_MS, page.evaluate(fn, arg), `the page's script ${described(fn)}`)
        .catch((error) => { throw navigated(error, CHROMIUM_CUT); });
    },
    async screenshot(file) { await page.screenshot({ path: file, fullPage: false }); },
    async resize(width, height) { await page.setViewportSize({ width, height }); },
    errors() { return errors.slice(); },
    where() { return `chromium at ${page.url()}`; },
    async close() { await browser.close(); },
  };
}

// Each process under `root` (itself too), with its state ("R" running,
// "S" asleep, "T" stopped, "Z" ended but not reaped) and what it sleeps in.
function processesUnder(root) {
  const all = [];
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const close = stat.lastIndexOf(")");
      const [state, parent] = stat.slice(close + 2).split(" ");
      let wchan = "";
      try { wchan = readFileSync(`/proc/${name}/wchan`, "utf8"); } catch {}
      all.push({ pid: Number(name), parent: Number(parent), command: stat.slice(stat.indexOf("(") + 1, close), state, wchan });
    } catch {
      // Gone meanwhile.
    }
  }
  const under = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const process of all) {
      if (!under.has(process.pid) && under.has(process.parent)) {
        under.add(process.pid);
        grew = true;
      }
    }
  }
  return all.filter((process) => under.has(process.pid))
    .map(({ pid, command, state, wchan }) => `${command} ${pid} (${state}${wchan && wchan !== "0" ? ` in ${wchan}` : ""})`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function webkit({ composited = false } = {}) {
  const port = await freePort();
  // Skia's GPU workers crash now and then in Mesa's software rasteriser
  // (swrast) on a loaded machine, which ends the session: the tests draw
  // on the processor. Nor do they composite there, which costs 20 to 80 ms
  // of processor a frame, half of what a suite costs; pages lay out and run
  // their scripts as in a composited window. A suite that plays a video
  // composites, as the program's window does: without compositing, the
  // video sink's thread waits for the main thread to draw each frame, and
  // a pause or seek there waits for that thread, for good. The driver leads a process
  // group of its own, so that closing also ends the browser it started,
  // which otherwise holds the driver's standard error open and keeps this
  // process from exiting.
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: ["ignore", "ignore", "pipe"],
    env: {
      ...process.env, WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1", ...(composited ? {} : { WEBKIT_DISABLE_COMPOSITING_MODE: "1" }),
      LANGUAGE: "en", LC_ALL: "C.UTF-8",
    },
    detached: true,
  });
  let stderr = "";
  driver.stderr.on("data", (chunk) => { stderr += chunk; });
  const base = `http://127.0.0.1:${port}`;
  const ask = (method, path, body, ms) => within(ms, fetch(base + path, {
    method,
    headers: { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  }), `WebKitWebDriver ${method} ${path}`);
  // A call that got no answer says whether the driver still answers at all
  // and what its processes (the driver, the browser and the browser's own)
  // are doing.
  async function unanswered(error) {
    const status = await ask("GET", "/status", undefined, 5000)
      .then((response) => `it answers /status (${response.status})`, (failure) => `nor /status (${failure.message})`);
    const last = stderr.trim().split("\n").slice(-5).join(" | ");
    return new Error(`${error.message}; ${status}; its processes: ${processesUnder(driver.pid).join(", ") || "none"}` +
      `${last ? `; its last words: ${last}` : ""}`);
  }
  async function send(method, path, body, ms = SCRIPT_MS + 30000) {
    let response;
    try {
      response = await ask(method, path, body, ms);
    } catch (error) {
      if (!/: no answer in/.test(error.message)) throw error;
      lost = error.message;
      throw await unanswered(error);
    }
    // The answer's body too: a driver that sent its headers alone would
    // otherwise hold the call, and every call after it, for good.
    let answer;
    try {
      answer = await within(ms, response.json(), `WebKitWebDriver ${method} ${path}'s body`);
    } catch (error) {
      if (!/: no answer in/.test(error.message)) throw error;
      lost = error.message;
      throw await unanswered(error);
    }
    if (!response.ok) throw new Error(`WebKitWebDriver ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  // WebKitWebDriver keeps one wait for a page's navigation: a call that
  // waits for one (an open, a script) while another does takes the other's
  // place, and that one never gets its answer. So the session's calls go
  // one at a time; after one that got no answer (which the driver may still
  // hold) the session is lost, and later calls fail at once saying so.
  let queue = Promise.resolve();
  let lost = null;
  let sending = null;
  function call(method, path, body, ms) {
    const turn = queue.then(() => {
      if (lost) throw new Error(`WebKitWebDriver ${method} ${path}: not sent, as an earlier call got no answer (${lost})`);
      sending = { what: `${method} ${path}`, since: Date.now() };
      return send(method, path, body, ms).finally(() => { sending = null; });
    });
    queue = turn.catch(() => {});
    return turn;
  }
  // Until it takes connections, or ends; a loaded machine may take a while.
  const gone = new Promise((resolve) => driver.once("exit", (code, signal) => resolve(code ?? signal)));
  let ended = null;
  gone.then((how) => { ended = how; });
  for (const end = Date.now() + 60000; ;) {
    try {
      await send("GET", "/status");
      break;
    } catch (error) {
      if (ended !== null) throw new Error(`WebKitWebDriver ended (${ended}) before it took connections: ${stderr}`);
      if (Date.now() > end) throw new Error(`WebKitWebDriver took no connection in 60 s (${error.message}): ${stderr}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const session = await send("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] },
        timeouts: { script: SCRIPT_MS, pageLoad: 60000 },
      },
    },
  });
  const id = session.sessionId;
  await call("POST", `/session/${id}/window/rect`, { width: 1440, height: 900 }).catch(() => {});
  let opened = "";
  return {
    name: "webkit",
    async open(url) {
      opened = url;
      await call("POST", `/session/${id}/url`, { url }).catch((error) => { throw navigated(error, WEBKIT_CUT); });
    },
    async run(fn, arg) {
      // A script whose document goes into the back-forward cache before it
      // answers never answers there, nor does the driver's time limit, which
      // runs on the page's own timers: it answers as its page is hidden.
      const script = `var done = arguments[arguments.length - 1];
        var arg = arguments[0];
        var left = function () { done({ left: true }); };
        addEventListener("pagehide", left);
        var end = function (answer) { removeEventListener("pagehide", left); done(answer); };
        Promise.resolve().then(function () { return (${fn.toString()})(arg); })
          .then(function (value) { end({ value: value === undefined ? null : value }); },
                function (error) { end({ error: String(error) + (error && error.stack ? "\\n" + error.stack : "") }); });`;
      const result = await call("POST", `/session/${id}/execute/async`, { script, args: [arg === undefined ? null : arg] })
        .catch((error) => {
          if (!navigated(error, WEBKIT_CUT).navigated) error.message = `the page's script ${described(fn)}: ${error.message}`;
          throw error;
        });
      if (result && result.left) {
        throw Object.assign(new Error(`the page's script ${described(fn)}: its document was left before it answered`), { navigated: true });
      }
      if (result && result.error) throw new Error(result.error);
      return result ? result.value : null;
    },
    async screenshot(file) {
      // After a rendering update: on a loaded machine the snapshot may
      // otherwise show the page as it was before the last change. Without
      // compositing the driver takes its snapshot at the page's next
      // update, which a still page never makes: a dot in a corner, too
      // faint to see, is drawn again and again until the snapshot is in.
      await this.run(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      await this.run(() => {
        const dot = document.createElement("div");
        dot.setAttribute("data-snapshot-dot", "");
        dot.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;z-index:2147483647";
        document.documentElement.append(dot);
        let shade = 0;
        dot.dataset.timer = setInterval(() => { dot.style.background = `rgba(0,0,0,${(shade ^= 1) * 0.004})`; }, 20);
      });
      const data = await call("GET", `/session/${id}/screenshot`);
      await this.run(() => {
        for (const dot of document.querySelectorAll("[data-snapshot-dot]")) {
          clearInterval(Number(dot.dataset.timer));
          dot.remove();
        }
      }).catch(() => {});
      writeFileSync(file, Buffer.from(data, "base64"));
    },
    errors() { return []; },
    // Without a call of its own, which could take the place of one waiting.
    where() {
      const busy = sending ? `; its call ${sending.what} unanswered for ${((Date.now() - sending.since) / 1000).toFixed(1)} s` : "";
      return `webkit, last sent to ${opened || "no address"}${busy}${lost ? "; its session lost" : ""}`;
    },
    // A first page and script, answered within `ms`: a browser that gives
    // no answer there is started again (launch).
    async answers(ms) {
      await call("POST", `/session/${id}/url`, { url: "about:blank" }, ms);
      await call("POST", `/session/${id}/execute/sync`, { script: "return 1;", args: [] }, ms);
    },
    async resize(width, height) {
      // The window's outer size: make the page's own size what is asked. The
      // window takes a new size a moment after it is asked, so each step
      // waits for the page to see it change; a size that never comes is an
      // error.
      const inner = () => this.run(() => [innerWidth, innerHeight]);
      let seen = await inner();
      for (let attempt = 0; attempt < 5 && (seen[0] !== width || seen[1] !== height); attempt++) {
        const rect = await call("GET", `/session/${id}/window/rect`);
        await call("POST", `/session/${id}/window/rect`,
          { width: rect.width + width - seen[0], height: rect.height + height - seen[1] });
        const before = seen;
        for (const end = Date.now() + 20000; seen[0] === before[0] && seen[1] === before[1] && Date.now() < end;) {
          await new Promise((r) => setTimeout(r, 50));
          seen = await inner();
        }
      }
      if (seen[0] !== width || seen[1] !== height) throw new Error(`the page is ${seen[0]}x${seen[1]}, not ${width}x${height}`);
    },
    async close() {
      // Not behind a call still waiting for its answer, nor for long: the
      // processes end whatever the driver does.
      if (!lost && !sending) await call("DELETE", `/session/${id}`, undefined, 10000).catch(() => {});
      try {
        process.kill(-driver.pid, "SIGTERM");
      } catch {
        driver.kill("SIGTERM");
      }
      driver.stderr.destroy();
    },
  };
}

// The driver, each of its calls a step of the case that makes it
// (parts.mjs), and its place known to a case that reaches its bound.
// `composited`: a WebKit browser that composites, for a suite that plays a
// video (see webkit()).
export async function launch(name, { composited = false } = {}) {
  // A loaded machine may take a minute to start a browser.
  const start = () => within(120000, name === "chromium" ? chromium() : webkit({ composited }), `starting ${name}`);
  const driver = await step(`starting ${name}`, async () => {
    if (name === "chromium") return start();
    // A WebKit browser that gives no answer to its first page and script
    // is ended and started again, twice at most, saying so.
    for (let attempt = 1; ; attempt++) {
      const started = await start();
      try {
        await started.answers(60000);
        return started;
      } catch (error) {
        await started.close().catch(() => {});
        if (attempt === 3 || !/no answer in/.test(error.message)) throw error;
        console.error(`drivers.mjs: a new WebKit browser gave no answer to its first page (${error.message}); starting it again`);
      }
    }
  });
  const forget = watchBrowser(() => driver.where());
  return {
    ...driver,
    open: (url) => step(`opening ${url}`, () => driver.open(url)),
    run: (fn, arg) => step(`the page's script ${described(fn)}`, () => driver.run(fn, arg)),
    screenshot: (file) => step(`a screenshot to ${file}`, () => driver.screenshot(file)),
    resize: (width, height) => step(`the page resized to ${width}x${height}`, () => driver.resize(width, height)),
    close() {
      forget();
      return driver.close();
    },
  };
}
