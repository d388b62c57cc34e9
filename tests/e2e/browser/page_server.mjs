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

// { pageServer, fakeService, state, data, cpus }: the two programs, the
// state folder (XDG_STATE_HOME) and the data folder; cpus: a taskset list.
export async function startPageServer({ pageServer, fakeService, state, data, cpus }) {
  const wrap = (program, args) => (cpus ? ["taskset", ["-c", cpus, program, ...args]] : [program, args]);
  const fakePort = await freePort();
  const fake = spawn(...wrap(fakeService, [String(fakePort)]), { stdio: ["ignore", "pipe", "ignore"] });
  await linesOf(fake, 1, "the fake web service");
  const server = spawn(...wrap(pageServer, []), {
    stdio: ["pipe", "pipe", "ignore"],
    env: Object.assign({}, process.env, {
      XDG_STATE_HOME: state, TOVRIN_API_URL: `http://127.0.0.1:${fakePort}`, TOVRIN_APP_URL: "https://app.example",
      TOVRIN_DATA_DIR: data, LANGUAGE: "", LC_ALL: "C.UTF-8",
    }),
  });
  const [base, boot] = await linesOf(server, 2, "the page server");
  return {
    base, boot,
    async close() {
      // The page server ends when its standard input closes.
      server.stdin.end();
      for (const child of [server, fake]) {
        if (child.exitCode !== null || child.signalCode !== null) continue;
        const gone = once(child, "exit");
        child.kill("SIGTERM");
        const timer = setTimeout(() => child.kill("SIGKILL"), 3000);
        await gone;
        clearTimeout(timer);
      }
    },
  };
}
