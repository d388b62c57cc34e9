// One round's JSON from the match file, as the replay viewer asks for it:
// GET "/dashboard/matches/{id}/rounds/{n}.json" against the page server
// (release build), for the synthetic eight-round match and for a match read
// from a real demo. Cold: a round's first request after the page server
// started (its match file is opened and the round read and unpacked); warm:
// the same round asked again. Each run starts a fresh page server.
//   node bench/round_json.mjs [build folder] [demo] [runs]
// (defaults build/release, the shared test data's cs2/14090.dem and 5). The
// page server and the fake web service run on the cores SERVER_CPU
// (default 2-3).
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startPageServer } from "../tests/e2e/browser/page_server.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const build = path.resolve(process.argv[2] || path.join(root, "build/release"));
const demo = process.argv[3] || "/work/shared/testdata/demo/cs2/14090.dem";
const RUNS = Number(process.argv[4] || 5);
const WARM = 20;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const ms = (value) => (value === undefined ? "n/a" : value.toFixed(2));
const spread = (values) => (values.length ? [Math.min(...values), median(values), Math.max(...values)].map(ms).join("/") : "n/a");

const work = mkdtempSync(path.join(tmpdir(), "round-json-"));
const state = path.join(work, "state");
const data = path.join(work, "data");
const demos = existsSync(demo) ? [demo] : [];
if (!demos.length) console.log(`${demo} is missing: only the synthetic match is measured`);
const library = ["bench/replay-library", "tests/e2e/replay-library"].map((p) => path.join(build, p)).find(existsSync);
const ids = execFileSync(library, [state, data, ...demos], { encoding: "utf8" }).trim().split("\n");
const names = ["synthetic, 8 rounds", `read from ${path.basename(demo)}`];

async function timed(url, cookie) {
  const start = performance.now();
  const answer = await fetch(url, { headers: { cookie, accept: "application/json" } });
  const body = await answer.arrayBuffer();
  const took = performance.now() - start;
  if (answer.status !== 200) throw new Error(`${url} answered ${answer.status}`);
  return { took, bytes: body.byteLength };
}

const cold = ids.map(() => []);
const warm = ids.map(() => []);
// Each run's own medians, for the spread between runs.
const runCold = ids.map(() => []);
const runWarm = ids.map(() => []);
const sizes = ids.map(() => []);
const firsts = ids.map(() => []);
try {
  for (let run = 0; run < RUNS; run++) {
    const server = await startPageServer({
      pageServer: path.join(build, "core/tovrin-page-server"), fakeService: path.join(build, "tests/fakes/tovrin-fake-service"),
      state, data, cpus: process.env.SERVER_CPU || "2-3",
    });
    try {
      const boot = await fetch(server.boot, { redirect: "manual" });
      const cookie = (boot.headers.get("set-cookie") || "").split(";")[0];
      for (const [k, id] of ids.entries()) {
        const [coldBefore, warmBefore] = [cold[k].length, warm[k].length];
        const base = `${server.base}/dashboard/matches/${id}`;
        const header = await (await fetch(`${base}/match.json`, { headers: { cookie } })).json();
        const numbers = header.rounds.map((round) => round.number);
        for (const [i, n] of numbers.entries()) {
          const first = await timed(`${base}/rounds/${n}.json`, cookie);
          (i === 0 ? firsts : cold)[k].push(first.took);
          if (run === 0) sizes[k].push(first.bytes);
          for (let again = 0; again < WARM; again++) warm[k].push((await timed(`${base}/rounds/${n}.json`, cookie)).took);
        }
        if (cold[k].length > coldBefore) runCold[k].push(median(cold[k].slice(coldBefore)));
        runWarm[k].push(median(warm[k].slice(warmBefore)));
      }
    } finally {
      await server.close();
    }
  }
  for (const [k] of ids.entries()) {
    const rounds = sizes[k].length;
    console.log(`${names[k]}: ${rounds} rounds, ${Math.round(median(sizes[k]) / 1024)} KiB a round (median); ` +
      `cold median ${ms(median(cold[k]))} ms (p90 ${ms(quantile(cold[k], 0.9))}, ${cold[k].length} requests), ` +
      `first round after the header median ${ms(median(firsts[k]))} ms (${firsts[k].length}), ` +
      `warm median ${ms(median(warm[k]))} ms (p90 ${ms(quantile(warm[k], 0.9))}, ${warm[k].length} requests); ` +
      `the runs' own medians, min/median/max: cold ${spread(runCold[k])} ms, warm ${spread(runWarm[k])} ms`);
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
