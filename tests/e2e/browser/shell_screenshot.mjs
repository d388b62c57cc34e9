// Opens a page of the program in a real browser, checks that the styled
// shell stands (the style sheet applied, the fonts loaded, no script or
// console error) and keeps a screenshot of it.
//
//   node shell_screenshot.mjs <chromium|webkit> <url> <expected path> <screenshot.png>
//
// Exits 0 when every check holds; otherwise prints what failed and exits 1.
import { launch } from "./drivers.mjs";

const [browserName, url, expectedPath, output] = process.argv.slice(2);
if (!output) {
  console.error("usage: shell_screenshot.mjs <chromium|webkit> <url> <expected path> <screenshot.png>");
  process.exit(2);
}

const browser = await launch(browserName);
let failures = [];
try {
  await browser.open(url);
  const seen = await browser.run(async () => {
    await document.fonts.ready;
    // Let the swap of late faces settle before the picture.
    await new Promise((r) => setTimeout(r, 300));
    const sheet = [...document.styleSheets].find((s) => (s.href || "").endsWith("/assets/app.css"));
    let rules = 0;
    try { rules = sheet ? sheet.cssRules.length : 0; } catch (e) { rules = -1; }
    const bar = document.querySelector(".titlebar");
    const title = document.querySelector(".titlebar-title");
    const faces = [...document.fonts].map((f) => ({ family: f.family.replace(/"/g, ""), weight: String(f.weight), status: f.status, range: f.unicodeRange }));
    return {
      path: location.pathname,
      rules,
      background: getComputedStyle(document.body).backgroundColor,
      bodyFont: getComputedStyle(document.body).fontFamily,
      barHeight: bar ? bar.getBoundingClientRect().height : 0,
      titleFont: title ? getComputedStyle(title).fontFamily : "",
      faces,
      displayLoaded: document.fonts.check('700 16px "Space Grotesk"', "Velmora"),
      textLoaded: document.fonts.check('400 16px "Inter"', "Velmora"),
    };
  });
  const expect = (ok, what) => { if (!ok) failures.push(what); };
  expect(seen.path === expectedPath || seen.path.startsWith(expectedPath + "/"), `page path ${seen.path}, want ${expectedPath}`);
  expect(seen.rules > 10, `style sheet /assets/app.css not applied (${seen.rules} rules)`);
  expect(seen.background === "rgb(11, 12, 11)", `body background ${seen.background}`);
  expect(/^"?Inter"?,/.test(seen.bodyFont), `body font ${seen.bodyFont}`);
  expect(seen.barHeight === 32, `title bar ${seen.barHeight} px high`);
  expect(seen.faces.length >= 26, `${seen.faces.length} font faces declared`);
  expect(!seen.faces.some((f) => f.status === "error"), `font faces failed: ${JSON.stringify(seen.faces.filter((f) => f.status === "error"))}`);
  const loaded = (family, weight) => seen.faces.some((f) => f.family === family && f.weight === weight && f.status === "loaded");
  expect(loaded("Inter", "400"), "Inter 400 not loaded");
  expect(loaded("Space Grotesk", "700") || !seen.titleFont.includes("Space Grotesk"), "Space Grotesk 700 not loaded");
  expect(seen.displayLoaded && seen.textLoaded, "faces not ready for Latin text");
  const errors = browser.errors();
  expect(errors.length === 0, `console errors: ${errors.join(" | ")}`);
  await browser.screenshot(output);
  console.log(`${browserName}: ${seen.path}, ${seen.rules} rules, ${seen.faces.filter((f) => f.status === "loaded").length} faces loaded; screenshot ${output}`);
} catch (error) {
  failures.push(String(error && error.stack || error));
} finally {
  await browser.close();
}
if (failures.length) {
  console.error(failures.join("\n"));
  process.exit(1);
}
