// The replay viewer's lookups on the rounds of real demos (the shared test
// data beside the repository; skipped when it is absent): each demo is read
// into a match file by demo-info, and the viewer's answers at every sample
// of every round are held against the rounds' own rows, read plainly.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import {
  aliveAt, awayAt, blindAt, bombAt, clockAt, createMatch, killsBy, playerAt, prepareRound, stateAt, STATE,
} from "../../../js/replay/data.js";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, "../../..");
const demos = process.env.TOVRIN_TESTDATA_DIR
  ? path.join(process.env.TOVRIN_TESTDATA_DIR, "demo/cs2")
  : path.resolve(source, "../shared/testdata/demo/cs2");
const demoInfo = process.env.TOVRIN_DEMO_INFO || path.join(source, "build/sanitize/replay/demo-info");
// The clips of the test data that hold a round.
const CLIPS = ["14011.dem", "14065.dem", "14090.dem", "14150_ag2.dem"];

// The match file's lines: the header, then one line per round.
function matchOf(demo) {
  const folder = mkdtempSync(path.join(tmpdir(), "replay-demo-"));
  try {
    const file = path.join(folder, "match.tovrinmatch");
    execFileSync(demoInfo, [demo, file], { stdio: ["ignore", "ignore", "pipe"] });
    const lines = execFileSync("zstd", ["-dcq", file], { encoding: "utf8", maxBuffer: 1 << 28 }).split("\n").filter(Boolean);
    return { header: JSON.parse(lines[0]), rounds: lines.slice(1).map((line) => JSON.parse(line)) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The last row at or before the tick, the first when none is: by walking.
function walkedState(rows, tick) {
  let found = rows[0];
  for (const row of rows) if (row[0] <= tick) found = row;
  return found;
}

const missing = (!existsSync(demos) && `the test data is absent: ${demos}`) || (!existsSync(demoInfo) && `${demoInfo} is not built`);

const totals = { states: 0, blinds: 0, kills: 0, between: 0, turns: 0 };
for (const clip of CLIPS) {
  test(`the lookups at every sample of ${clip}'s rounds agree with its rows`, { skip: missing }, (t) => {
    const { header, rounds } = matchOf(path.join(demos, clip));
    assert.equal(rounds.length, header.rounds.length);
    const match = createMatch(header, 0);
    const seen = { states: 0, blinds: 0, kills: 0, between: 0, turns: 0 };
    rounds.forEach((data, index) => {
      const round = prepareRound(match, index, data);
      const { t0, n, step } = round;
      assert.ok(n > 1, "a round with samples");
      const out = {};
      for (const p of round.present) {
        const track = round.players[p];
        for (let i = 0; i < n; i++) {
          const tick = t0 + i * step;
          assert.ok(playerAt(round, p, tick, out));
          assert.deepEqual([out.i, out.x, out.y, out.yaw, out.alive], [i, track.x[i], track.y[i], track.yaw[i], !!(track.f[i] & 1)]);
          if (i + 1 < n && track.f[i] & 1 && track.f[i + 1] & 1) {
            playerAt(round, p, tick + step / 2, out);
            assert.ok(Math.abs(out.x - (track.x[i] + track.x[i + 1]) / 2) < 1e-9);
            // Halfway along the shorter arc: never further than 90 degrees from either end.
            const off = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180);
            assert.ok(off(out.yaw, track.yaw[i]) <= 90.0001 && off(out.yaw, track.yaw[i + 1]) <= 90.0001, `${out.yaw} between ${track.yaw[i]} and ${track.yaw[i + 1]}`);
            if (Math.abs(track.yaw[i + 1] - track.yaw[i]) > 180) seen.turns++;
            seen.between++;
          }
          if (track.state?.length) assert.deepEqual(stateAt(track, tick), walkedState(track.state, tick));
        }
        if (track.state?.length > 1) seen.states += track.state.length;
        // Money between two rows is the earlier row's.
        for (let k = 1; k < (track.state?.length ?? 0); k++) {
          if (track.state[k][0] > track.state[k - 1][0] + 1) {
            assert.equal(stateAt(track, track.state[k][0] - 1)[STATE.money], walkedState(track.state, track.state[k][0] - 1)[STATE.money]);
          }
        }
      }
      for (let i = 0; i < n; i++) {
        const tick = t0 + i * step;
        const alive = [0, 0];
        const total = [0, 0];
        for (const p of round.present) {
          total[match.team[p]]++;
          if (round.players[p].f[i] & 1) alive[match.team[p]]++;
        }
        assert.deepEqual(aliveAt(match, round, tick), { alive, total });
        for (let p = 0; p < header.players.length; p++) {
          const spans = header.players[p].away || [];
          assert.equal(awayAt(match, p, tick), spans.some(([a, b]) => a <= tick && tick < b));
        }
      }
      round.kills.forEach((kill) => {
        assert.equal(killsBy(round, kill.tick), round.kills.filter((k) => k.tick <= kill.tick).length);
        assert.equal(killsBy(round, kill.tick - 0.5), round.kills.filter((k) => k.tick < kill.tick).length);
        seen.kills++;
      });
      for (const blind of round.blinds) {
        const length = blind.seconds * header.tick_rate;
        const others = round.blinds.filter((b) => b !== blind && b.victim === blind.victim);
        const strongest = (tick) => Math.max(0, ...[blind, ...others]
          .filter((b) => tick >= b.tick && tick < b.tick + b.seconds * header.tick_rate)
          .map((b) => 1 - (tick - b.tick) / (b.seconds * header.tick_rate)));
        for (const share of [0, 0.25, 0.5, 0.9]) {
          const tick = blind.tick + share * length;
          assert.ok(Math.abs(blindAt(match, round, blind.victim, tick) - strongest(tick)) < 1e-9, `blind ${share}`);
          assert.ok(blindAt(match, round, blind.victim, tick) >= 1 - share - 1e-9);
        }
        seen.blinds++;
      }
      const head = round.head;
      const live = clockAt(match, round, head.live);
      if (!round.bombStory.planted || round.bombStory.planted.tick > head.live) {
        assert.equal(live.phase, "live");
        if (!(head.paused || []).length) assert.equal(live.seconds, head.time_limit);
      }
      if (head.live > head.from) assert.equal(clockAt(match, round, head.from).phase, "freeze");
      const bomb = {};
      const planted = round.bombStory.planted;
      if (planted && !(round.bombStory.exploded || round.bombStory.defused)) {
        assert.equal(bombAt(match, round, planted.tick, bomb), "planted");
        assert.deepEqual([bomb.x, bomb.y], [planted.x, planted.y]);
      }
      for (let i = 0; i < n; i++) {
        const tick = t0 + i * step;
        if (planted && tick >= planted.tick) break;
        const carriers = round.present.filter((p) => round.players[p].f[i] & 1 && round.players[p].state?.length &&
          walkedState(round.players[p].state, tick)[STATE.bomb]);
        const state = bombAt(match, round, tick, bomb);
        if (carriers.length) {
          assert.equal(state, "carried");
          assert.equal(bomb.carrier, carriers[0]);
        } else {
          assert.notEqual(state, "carried");
        }
      }
    });
    // The clip gives the lookups something to find.
    t.diagnostic(JSON.stringify(seen));
    assert.ok(seen.between > 50, `samples between: ${seen.between}`);
    for (const k of Object.keys(totals)) totals[k] += seen[k];
  });
}

// The clips together give the lookups state changes, kills and turns to find.
test("the clips hold state rows, kills and turns past 180 degrees", { skip: missing }, () => {
  assert.ok(totals.states > 0 && totals.kills > 0 && totals.turns > 0, JSON.stringify(totals));
});
