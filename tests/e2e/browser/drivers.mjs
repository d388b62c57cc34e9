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
    timeout: 30000,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", "--lang=en-US"],
  });
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, locale: "en-US" });
  const page = await context.newPage();
  page.setDefaultTimeout(15000);
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(String(error)));
  return {
    name: "chromium",
    async open(url) {
      errors.length = 0;
      await page.goto(url, { waitUntil: "load" });
    },
    run(fn, arg) { return page.evaluate(fn, arg); },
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
    const response = await within(60000, fetch(base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    }), `WebKitWebDriver ${method} ${path}`);
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }
  for (let i = 0; ; i++) {
    try {
      await call("GET", "/status");
      break;
    } catch (error) {
      if (i > 100) throw new Error(`WebKitWebDriver did not start: ${stderr}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  const session = await call("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] },
        timeouts: { script: 30000, pageLoad: 30000 },
      },
    },
  });
  const id = session.sessionId;
  await call("POST", `/session/${id}/window/rect`, { width: 1440, height: 900 }).catch(() => {});
  return {
    name: "webkit",
    async open(url) { await call("POST", `/session/${id}/url`, { url }); },
    async run(fn, arg) {
      const script = `var done = arguments[arguments.length - 1];
        var arg = arguments[0];
        Promise.resolve().then(function () { return (${fn.toString()})(arg); })
          .then(function (value) { done({ value: value === undefined ? null : value }); },
                function (error) { done({ error: String(error) + (error && error.stack ? "\\n" + error.stack : "") }); });`;
      const result = await call("POST", `/session/${id}/execute/async`, { script, args: [arg === undefined ? null : arg] });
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
      // waits for the page to see it; a size that never comes is an error.
      const inner = () => this.run(() => [innerWidth, innerHeight]);
      let seen = await inner();
      for (let attempt = 0; attempt < 5 && (seen[0] !== width || seen[1] !== height); attempt++) {
        const rect = await call("GET", `/session/${id}/window/rect`);
        await call("POST", `/session/${id}/window/rect`,
          { width: rect.width + width - seen[0], height: rect.height + height - seen[1] });
        const before = seen;
        for (let i = 0; i < 40 && seen[0] === before[0] && seen[1] === before[1]; i++) {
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
  return within(90000, name === "chromium" ? chromium() : webkit(), `starting ${name}`);
}
