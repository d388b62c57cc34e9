// The replay viewer's drawing in headless Chromium against the page server
// (release build): frames drawn per second while playing at 1x for 10 s,
// counted with requestAnimationFrame (median of five runs), and the page's
// own bench ("#bench": 600 frames, mean_ms, worst_ms), for the synthetic
// eight-round match and for a match read from a real demo.
//   node bench/replay_fps.mjs [build folder] [demo]
// (defaults build/release and the shared test data's cs2/14090.dem). The
// page server and the fake web service run on the cores SERVER_CPU (default
// 2-3), Chromium wherever the caller's taskset puts it.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launch } from "../tests/e2e/browser/drivers.mjs";
import { startPageServer } from "../tests/e2e/browser/page_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const build = path.resolve(process.argv[2] || path.join(root, "build/release"));
const demo = process.argv[3] || "/work/shared/testdata/demo/cs2/14090.dem";
const RUNS = 5;
const SECONDS = 10;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const work = mkdtempSync(path.join(tmpdir(), "replay-fps-"));
const state = path.join(work, "state");
const data = path.join(work, "data");
const demos = existsSync(demo) ? [demo] : [];
if (!demos.length) console.log(`${demo} is missing: only the synthetic match is measured`);
const ids = execFileSync(path.join(build, "bench/replay-library"), [state, data, ...demos], { encoding: "utf8" }).trim().split("\n");
const names = ["synthetic, 8 rounds", `read from ${path.basename(demo)}`];

const server = await startPageServer({
  pageServer: path.join(build, "core/tovrin-page-server"), fakeService: path.join(build, "tests/fakes/tovrin-fake-service"),
  state, data, cpus: process.env.SERVER_CPU || "2-3",
});
const browser = await launch("chromium");
try {
  await browser.open(server.boot);
  for (const [k, id] of ids.entries()) {
    const page = `${server.base}/dashboard/matches/${id}`;
    const fps = [];
    let rounds = 0;
    for (let run = 0; run < RUNS; run++) {
      await browser.open(`${page}?round=1&t=0.0`);
      const seen = await browser.run(async (seconds) => {
        const wait = (ms) => new Promise((r) => setTimeout(r, ms));
        for (let i = 0; i < 400 && !document.querySelector("[data-replay-loading]")?.hidden; i++) await wait(25);
        if (!document.querySelector("[data-replay-error]").hidden) return { failed: true };
        document.querySelector('[data-replay-act="play"]').click();
        let frames = 0;
        const count = () => { frames++; if (!done) requestAnimationFrame(count); };
        let done = false;
        requestAnimationFrame(count);
        await wait(seconds * 1000);
        done = true;
        return { frames, rounds: document.querySelectorAll("[data-replay-round]").length };
      }, SECONDS);
      if (seen.failed) throw new Error(`${page} did not load`);
      fps.push(seen.frames / SECONDS);
      rounds = seen.rounds;
    }
    await browser.open(`${page}?round=1#bench`);
    const bench = await browser.run(async () => {
      const wait = (ms) => new Promise((r) => setTimeout(r, ms));
      const root = document.querySelector("[data-replay]");
      for (let i = 0; i < 1200 && !root.hasAttribute("data-bench"); i++) await wait(25);
      return JSON.parse(root.getAttribute("data-bench") || "null");
    });
    console.log(`${names[k]} (${rounds} rounds): ${median(fps).toFixed(1)} fps at 1x, median of ${RUNS} runs of ${SECONDS} s ` +
      `(${fps.map((f) => f.toFixed(1)).join(", ")}); #bench ${JSON.stringify(bench)}`);
  }
} finally {
  await browser.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
