// Checks that a page of the program shows the styled shell in a browser:
// the style sheet applied, the fonts loaded, no script or console error;
// and keeps a screenshot of it. Gives the list of what failed.
export async function checkShell(browser, url, expectedPath, screenshot) {
  const failures = [];
  const expect = (ok, what) => { if (!ok) failures.push(what); };
  await browser.open(url);
  const seen = await browser.run(async () => {
    // Faces that the first frames ask for load late: drawn until none is
    // loading any more.
    do {
      await document.fonts.ready;
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    } while (document.fonts.status === "loading");
    const sheet = [...document.styleSheets].find((s) => (s.href || "").endsWith("/assets/app.css"));
    let rules = 0;
    try { rules = sheet ? sheet.cssRules.length : 0; } catch (e) { rules = -1; }
    const bar = document.querySelector(".titlebar");
    const title = document.querySelector(".titlebar-title");
    return {
      path: location.pathname,
      rules,
      background: getComputedStyle(document.body).backgroundColor,
      bodyFont: getComputedStyle(document.body).fontFamily,
      barHeight: bar ? Math.round(bar.getBoundingClientRect().height) : 0,
      titleFont: title ? getComputedStyle(title).fontFamily : "",
      faces: [...document.fonts].map((f) => ({ family: f.family.replace(/"/g, ""), weight: String(f.weight), status: f.status })),
      errors: window.__errors || [],
    };
  });
  expect(seen.path === expectedPath, `page path ${seen.path}, want ${expectedPath}`);
  expect(seen.rules > 10, `style sheet /assets/app.css not applied (${seen.rules} rules)`);
  expect(seen.background === "rgb(11, 12, 11)", `body background ${seen.background}`);
  expect(/^"?Inter"?,/.test(seen.bodyFont), `body font ${seen.bodyFont}`);
  expect(seen.barHeight === 32, `title bar ${seen.barHeight} px high`);
  expect(seen.faces.length >= 26, `${seen.faces.length} font faces declared`);
  expect(!seen.faces.some((f) => f.status === "error"),
    `font faces failed: ${JSON.stringify(seen.faces.filter((f) => f.status === "error"))}`);
  const loaded = (family, weight) => seen.faces.some((f) => f.family === family && f.weight === weight && f.status === "loaded");
  expect(loaded("Inter", "400"), "Inter 400 not loaded");
  expect(loaded("Space Grotesk", "700") || !seen.titleFont.includes("Space Grotesk"), "Space Grotesk 700 not loaded");
  const errors = browser.errors().concat(seen.errors);
  expect(errors.length === 0, `errors: ${errors.join(" | ")}`);
  await browser.screenshot(screenshot);
  return failures;
}
