// Two real browsers behind one small interface: headless Chromium through
// playwright-core, and WebKitGTK (the program's own engine) through
// WebKitWebDriver's W3C protocol. Each runs async functions in the page.
// The browsers' own language is English whatever the machine's, so that
// what the browser says itself reads apart from the page's language.
import { spawn } from "node:child_process";
import { existsSync, writeFileSync } from "node:fs";
import net from "node:net";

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
    async close() { await browser.close(); },
  };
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

async function webkit() {
  const port = await freePort();
  // Skia's GPU workers crash now and then in Mesa's software rasteriser
  // (swrast) on a loaded machine, which ends the session: the tests draw
  // on the processor. The driver leads a process group of its own, so that
  // closing also ends the browser it started, which otherwise holds the
  // driver's standard error open and keeps this process from exiting.
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1", LANGUAGE: "en", LC_ALL: "C.UTF-8" },
    detached: true,
  });
  let stderr = "";
  driver.stderr.on("data", (chunk) => { stderr += chunk; });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await within(SCRIPT_MS + 30000, fetch(base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    }), `WebKitWebDriver ${method} ${path}`);
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  // Until it takes connections, or ends; a loaded machine may take a while.
  const gone = new Promise((resolve) => driver.once("exit", (code, signal) => resolve(code ?? signal)));
  let ended = null;
  gone.then((how) => { ended = how; });
  for (const end = Date.now() + 60000; ;) {
    try {
      await call("GET", "/status");
      break;
    } catch (error) {
      if (ended !== null) throw new Error(`WebKitWebDriver ended (${ended}) before it took connections: ${stderr}`);
      if (Date.now() > end) throw new Error(`WebKitWebDriver took no connection in 60 s (${error.message}): ${stderr}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const session = await call("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] },
        timeouts: { script: SCRIPT_MS, pageLoad: 60000 },
      },
    },
  });
  const id = session.sessionId;
  await call("POST", `/session/${id}/window/rect`, { width: 1440, height: 900 }).catch(() => {});
  return {
    name: "webkit",
    async open(url) {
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
      // otherwise show the page as it was before the last change.
      await this.run(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      const data = await call("GET", `/session/${id}/screenshot`);
      writeFileSync(file, Buffer.from(data, "base64"));
    },
    errors() { return []; },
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
      await call("DELETE", `/session/${id}`).catch(() => {});
      try {
        process.kill(-driver.pid, "SIGTERM");
      } catch {
        driver.kill("SIGTERM");
      }
      driver.stderr.destroy();
    },
  };
}

export async function launch(name) {
  // A loaded machine may take a minute to start a browser.
  return within(120000, name === "chromium" ? chromium() : webkit(), `starting ${name}`);
}
