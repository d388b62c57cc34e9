// One round's JSON from the match file, as the replay viewer asks for it:
// GET "/dashboard/matches/{id}/rounds/{n}.json" against the page server
// (release build), for the synthetic eight-round match and for a match read
// from a real demo. Cold: a round's first request after the page server
// started (its match file is opened and the round read and unpacked); warm:
// the same round asked again. Each run starts a fresh page server.
//   node bench/round_json.mjs [build folder] [demo] [runs]
// (defaults build/release, the shared test data's cs2/14090.dem and 5). The
// page server and the fake web service run on the cores SERVER_CPU
// (default 2-3). BEFORE=<build folder> (a release build of another commit)
// measures its page server too, a run of each in turns, on the same match
// files, and checks that both answer every round with the same bytes.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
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
  return { took, bytes: body.byteLength, body: new Uint8Array(body) };
}

const builds = [["after", build]];
if (process.env.BEFORE) builds.unshift(["before", path.resolve(process.env.BEFORE)]);
const measured = new Map(builds.map(([label]) => [label, {
  cold: ids.map(() => []), warm: ids.map(() => []),
  // Each run's own medians, for the spread between runs.
  runCold: ids.map(() => []), runWarm: ids.map(() => []),
  sizes: ids.map(() => []), firsts: ids.map(() => []), digests: ids.map(() => []),
}]));

async function measure(label, folder) {
  const { cold, warm, runCold, runWarm, sizes, firsts, digests } = measured.get(label);
  const server = await startPageServer({
    pageServer: path.join(folder, "core/tovrin-page-server"), fakeService: path.join(build, "tests/fakes/tovrin-fake-service"),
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
      const hash = createHash("sha256");
      for (const [i, n] of numbers.entries()) {
        const first = await timed(`${base}/rounds/${n}.json`, cookie);
        (i === 0 ? firsts : cold)[k].push(first.took);
        sizes[k].push(first.bytes);
        hash.update(first.body);
        for (let again = 0; again < WARM; again++) warm[k].push((await timed(`${base}/rounds/${n}.json`, cookie)).took);
      }
      digests[k].push(hash.digest("hex").slice(0, 16));
      if (cold[k].length > coldBefore) runCold[k].push(median(cold[k].slice(coldBefore)));
      runWarm[k].push(median(warm[k].slice(warmBefore)));
    }
  } finally {
    await server.close();
  }
}

try {
  for (let run = 0; run < RUNS; run++) for (const [label, folder] of builds) await measure(label, folder);
  for (const [label] of builds) {
    const { cold, warm, runCold, runWarm, sizes, firsts, digests } = measured.get(label);
    for (const [k] of ids.entries()) {
      const rounds = sizes[k].length / RUNS;
      console.log(`${label}, ${names[k]}: ${rounds} rounds, ${Math.round(median(sizes[k]) / 1024)} KiB a round (median), ` +
        `digest of the rounds' bytes ${[...new Set(digests[k])].join(" ")}; ` +
        `cold median ${ms(median(cold[k]))} ms (p90 ${ms(quantile(cold[k], 0.9))}, ${cold[k].length} requests), ` +
        `first round after the header median ${ms(median(firsts[k]))} ms (${firsts[k].length}), ` +
        `warm median ${ms(median(warm[k]))} ms (p90 ${ms(quantile(warm[k], 0.9))}, ${warm[k].length} requests); ` +
        `the runs' own medians, min/median/max: cold ${spread(runCold[k])} ms, warm ${spread(runWarm[k])} ms`);
    }
  }
  if (builds.length === 2) {
    const [a, b] = builds.map(([label]) => measured.get(label).digests);
    const same = ids.every((_, k) => new Set([...a[k], ...b[k]]).size === 1);
    console.log(same ? "both builds answered every round with the same bytes" : "THE BUILDS ANSWERED DIFFERENT BYTES");
    if (!same) process.exitCode = 1;
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
