// The local server's preparation page in headless Chromium: from the server
// choice through the page that reloads itself every 2 s to the dashboard.
// The test holds the preparation at its download step until the first line:
// how often the page was seen, once it has reloaded itself with a step
// shown (or two minutes went by without). Then one JSON line: the addresses
// and step rows seen, console errors with the page they came on. Every wait
// has minutes, far past what a loaded machine takes.
//
//   node local_progress.mjs <boot address> <screenshot folder>
import { chromium } from "playwright-core";

const [boot, folder] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"],
});
const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
const patience = 120000;
page.setDefaultTimeout(patience);
page.setDefaultNavigationTimeout(patience);
const errors = [];
// Each error with the page it came on.
const where = () => new URL(page.url()).pathname;
page.on("console", (m) => { if (m.type() === "error") errors.push(`${where()}: ${m.text()}`); });
page.on("pageerror", (e) => errors.push(`${where()}: ${e}`));
const seen = [];
const steps = [];
let shot = false;
let reloaded;
const reloadedWithAStep = new Promise((resolve) => { reloaded = resolve; });
const local = () => seen.filter((path) => path === "/setup/server/local").length;
page.on("load", async () => {
  const url = new URL(page.url());
  seen.push(url.pathname);
  if (url.pathname === "/setup/server/local") {
    try {
      const rows = await page.$$eval("[data-step-state]", (all) => all.map((row) => row.dataset.stepState).join(","));
      steps.push(rows);
      if (!shot) {
        shot = true;
        await page.screenshot({ path: `${folder}/local-progress.png` });
      }
    } catch { /* the page went on meanwhile */ }
    if (local() >= 2 && steps.some((rows) => rows.includes("current"))) reloaded();
  }
});
await page.goto(boot, { waitUntil: "load" });
await page.goto(new URL("/setup/server", boot).href, { waitUntil: "load" });
await page.click("form[data-choice=local] button");
let bound;
await Promise.race([reloadedWithAStep, new Promise((resolve) => { bound = setTimeout(resolve, patience); })]);
clearTimeout(bound);
console.log(JSON.stringify({ local: local(), steps }));
let landed = false;
try {
  await page.waitForURL((url) => url.pathname === "/dashboard", { timeout: patience });
  landed = true;
  await page.waitForLoadState("load");
  await page.screenshot({ path: `${folder}/local-progress-done.png` });
} catch (e) {
  errors.push(`did not land on /dashboard: ${e}`);
}
console.log(JSON.stringify({ landed, seen, steps, errors }));
await browser.close();
