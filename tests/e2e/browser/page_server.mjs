// The page server as its own process against the fake web service, signed
// in with set-up put off, over a data folder: its base address and the boot
// address that hands a browser the launch cookie.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import http from "node:http";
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

// The first `count` lines the child writes on its standard output, once it
// has written them. The fake service makes its samples as it starts, which
// takes a while on a loaded machine (15 s for the release build's on two
// cores beside stress-ng), more for a sanitizer build.
function linesOf(child, count, what) {
  return new Promise((resolve, reject) => {
    let text = "";
    const lines = () => text.split("\n").slice(0, -1).filter(Boolean);
    const done = (error) => {
      clearTimeout(timer);
      // What it writes later is read and let go, so that a full pipe never
      // holds it up.
      child.stdout.off("data", read);
      child.stdout.resume();
      child.off("exit", ended);
      if (error) reject(error);
      else resolve(lines().slice(0, count));
    };
    const read = (chunk) => {
      text += chunk;
      if (lines().length >= count) done();
    };
    const ended = (code, signal) => done(new Error(`${what} ended with ${code ?? signal} before it said where it listens: ${text}`));
    const timer = setTimeout(() => done(new Error(`${what} said where it listens in no 180 s: ${JSON.stringify(text)}`)), 180000);
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", read);
    child.on("exit", ended);
    if (child.exitCode !== null || child.signalCode !== null) ended(child.exitCode, child.signalCode);
  });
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
  // What is started so far, ended again should a later step fail.
  const started = [];
  const endStarted = () => Promise.allSettled(started.map(({ child, what, errors }) =>
    endProgram(child, what, errors, { signal: true, clean: false })));
  try {
    const fakePort = await freePort();
    const fake = spawn(...wrap(fakeService, [String(fakePort)]), { stdio: ["ignore", "pipe", "pipe"] });
    const fakeErrors = watchErrors(fake);
    started.push({ child: fake, what: "the fake web service", errors: fakeErrors });
    const [said] = await linesOf(fake, 1, "the fake web service");
    const replayPort = replay ? (said.match(/replay host on port (\d+)/) || [])[1] : undefined;
    if (replay && !replayPort) throw new Error(`the fake web service named no replay host: ${said}`);
    const server = spawn(...wrap(pageServer, []), {
      stdio: ["pipe", "pipe", "pipe"],
      env: Object.assign({}, process.env, {
        XDG_STATE_HOME: state, TOVRIN_API_URL: `http://127.0.0.1:${fakePort}`, TOVRIN_APP_URL: "https://app.example",
        TOVRIN_DATA_DIR: data, LANGUAGE: "", LC_ALL: "C.UTF-8",
      }, replayPort ? { TOVRIN_REPLAY_PORT: replayPort } : {}),
    });
    const serverErrors = watchErrors(server);
    started.push({ child: server, what: "the page server", errors: serverErrors });
    const [base, boot] = await linesOf(server, 2, "the page server");
    return {
      base, boot,
      // Ends both at once, whatever either does, then reports: the page
      // server must end with status 0, the fake when it is told to.
      async close() {
        const ended = await Promise.allSettled([
          endProgram(server, "the page server", serverErrors, { signal: true }),
          endProgram(fake, "the fake web service", fakeErrors, { signal: true, clean: false }),
        ]);
        const failed = ended.filter((outcome) => outcome.status === "rejected").map((outcome) => outcome.reason.message);
        if (failed.length) throw new Error(failed.join("\n"));
      },
    };
  } catch (error) {
    await endStarted();
    throw error;
  }
}

// A front of the page server at an address of its own: another port of
// 127.0.0.1, so the same site, whose pages the launch cookie reaches too.
// It hands every request on as if the page server's own page sent it, and
// while `hold(path)` names a path, answers a GET of that path 503 itself,
// as a busy server does, unless the test's hook in the page marked it
// (header "x-test-hooked"): a poll the page sent before the hook was in
// place then never brings the page an answer the test could not see.
export async function startFront(base) {
  const target = new URL(base);
  let held = null;
  const front = http.createServer((request, response) => {
    const own = `http://${request.headers.host}`;
    const hooked = request.headers["x-test-hooked"] !== undefined;
    const headers = { ...request.headers, host: target.host };
    delete headers["x-test-hooked"];
    if (held && request.method === "GET" && new URL(request.url, own).pathname === held && !hooked) {
      request.resume();
      response.writeHead(503, { "Cache-Control": "no-store" });
      return response.end();
    }
    if (headers.origin === own) headers.origin = target.origin;
    if (headers.referer?.startsWith(`${own}/`)) headers.referer = target.origin + headers.referer.slice(own.length);
    const onward = http.request({ host: target.hostname, port: target.port, method: request.method, path: request.url, headers }, (answer) => {
      const back = { ...answer.headers };
      if (back.location?.startsWith(`${target.origin}/`)) back.location = own + back.location.slice(target.origin.length);
      response.writeHead(answer.statusCode, answer.statusMessage, back);
      answer.pipe(response);
    });
    onward.on("error", () => response.destroy());
    request.pipe(onward);
  });
  await new Promise((resolve) => front.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${front.address().port}`,
    hold(path) { held = path; },
    close: () => new Promise((resolve) => { front.closeAllConnections(); front.close(resolve); }),
  };
}
