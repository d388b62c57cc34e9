// Opens a page of the program in a real browser, checks that the styled
// shell stands and keeps a screenshot of it.
//
//   node shell_screenshot.mjs <chromium|webkit> <url> <expected path> <screenshot.png>
//
// Exits 0 when every check holds; otherwise prints what failed and exits 1.
import { launch } from "./drivers.mjs";
import { checkShell } from "./shell_check.mjs";

const [browserName, url, expectedPath, output] = process.argv.slice(2);
if (!output) {
  console.error("usage: shell_screenshot.mjs <chromium|webkit> <url> <expected path> <screenshot.png>");
  process.exit(2);
}
const browser = await launch(browserName);
let failures;
try {
  failures = await checkShell(browser, url, expectedPath, output);
} catch (error) {
  failures = [String(error && error.stack || error)];
} finally {
  await browser.close();
}
if (failures.length) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`${browserName}: the styled shell at ${url}; screenshot ${output}`);
