// The page server as its own process against the fake web service, signed
// in with set-up put off, over a data folder: its base address and the boot
// address that hands a browser the launch cookie.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { createServer } from "node:net";
import { once } from "node:events";
import path from "node:path";
import { fileURLToPath } from "node:url";

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
const built = (name, file) => process.env[name] || path.join(source, "build/sanitize", file);
// The programs a suite on the page server starts: where CTest names them,
// else in the sanitizer build.
export const programs = {
  pageServer: built("TOVRIN_PAGE_SERVER", "core/tovrin-page-server"),
  fakeService: built("TOVRIN_FAKE_SERVICE", "tests/fakes/tovrin-fake-service"),
  library: built("TOVRIN_REPLAY_LIBRARY", "tests/e2e/replay-library"),
};
// The first of them that is not built, if any.
export const missingProgram = Object.values(programs).find((file) => !existsSync(file));

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function linesOf(child, count, what) {
  let text = "";
  // A sanitizer build on a loaded machine may take a while to start.
  const end = Date.now() + 60000;
  child.stdout.on("data", (chunk) => { text += chunk; });
  while (text.split("\n").filter(Boolean).length < count) {
    if (Date.now() > end) throw new Error(`${what} did not start: ${text}`);
    if (child.exitCode !== null) throw new Error(`${what} ended with ${child.exitCode}`);
    await new Promise((r) => setTimeout(r, 50));
  }
  return text.split("\n").filter(Boolean);
}

// The sanitizers of the build a program comes from report on its standard
// error; a report fails the suite that started it. Keeps the last 1 MB.
export function watchErrors(child) {
  let text = "";
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (chunk) => { text = (text + chunk).slice(-(1 << 20)); });
  return () => text;
}

const SANITIZER_REPORT = /^.*(ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:)[\s\S]*/m;

// Ends a program the suite started: its standard input closed, and with
// `signal` SIGTERM at once; otherwise SIGTERM after the time a sanitizer
// build takes to look for leaks; then SIGKILL. Throws when it reported a
// sanitizer's finding, or (`clean`) when it did not end with status 0.
export async function endProgram(child, what, errors, { signal = false, clean = true } = {}) {
  if (child.exitCode === null && child.signalCode === null) {
    const gone = once(child, "exit");
    child.stdin?.end();
    if (signal) child.kill("SIGTERM");
    let timer = setTimeout(() => {
      child.kill(signal ? "SIGKILL" : "SIGTERM");
      timer = setTimeout(() => child.kill("SIGKILL"), 3000);
    }, 20000);
    await gone;
    clearTimeout(timer);
  }
  const report = errors().match(SANITIZER_REPORT);
  if (report) throw new Error(`${what} reported:\n${report[0].slice(0, 20000)}`);
  if (clean && child.exitCode !== 0) {
    throw new Error(`${what} ended with ${child.exitCode ?? child.signalCode}:\n${errors().slice(-4000)}`);
  }
}

// { pageServer, fakeService, state, data, cpus, replay }: the two programs,
// the state folder (XDG_STATE_HOME) and the data folder; cpus: a taskset
// list; replay: demo downloads go to the fake service's replay host, so a
// download runs to the end.
export async function startPageServer({ pageServer, fakeService, state, data, cpus, replay = false }) {
  const wrap = (program, args) => (cpus ? ["taskset", ["-c", cpus, program, ...args]] : [program, args]);
  const fakePort = await freePort();
  const fake = spawn(...wrap(fakeService, [String(fakePort)]), { stdio: ["ignore", "pipe", "pipe"] });
  const fakeErrors = watchErrors(fake);
  const [started] = await linesOf(fake, 1, "the fake web service");
  const replayPort = replay ? (started.match(/replay host on port (\d+)/) || [])[1] : undefined;
  if (replay && !replayPort) throw new Error(`the fake web service named no replay host: ${started}`);
  const server = spawn(...wrap(pageServer, []), {
    stdio: ["pipe", "pipe", "pipe"],
    env: Object.assign({}, process.env, {
      XDG_STATE_HOME: state, TOVRIN_API_URL: `http://127.0.0.1:${fakePort}`, TOVRIN_APP_URL: "https://app.example",
      TOVRIN_DATA_DIR: data, LANGUAGE: "", LC_ALL: "C.UTF-8",
    }, replayPort ? { TOVRIN_REPLAY_PORT: replayPort } : {}),
  });
  const serverErrors = watchErrors(server);
  const [base, boot] = await linesOf(server, 2, "the page server");
  return {
    base, boot,
    async close() {
      // Both end when they are told to, the page server with status 0.
      await endProgram(server, "the page server", serverErrors, { signal: true });
      await endProgram(fake, "the fake web service", fakeErrors, { signal: true, clean: false });
    },
  };
}
