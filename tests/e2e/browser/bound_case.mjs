// A suite whose one case reaches its own bound inside a wait on the page,
// run by page.test.mjs as a process of its own (node --test) to read what
// its failure says. TOVRIN_BROWSER names the browser.
import { after, before, describe, test } from "./parts.mjs";
import http from "node:http";

import { launch } from "./drivers.mjs";
import { endAll, pageOf } from "./page.mjs";

let browser;
let server;

describe("a case at its bound", () => {
  before(async () => {
    server = http.createServer((request, response) => {
      request.resume();
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end("<!doctype html><title>still</title><p>still</p>");
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    browser = pageOf(await launch(process.env.TOVRIN_BROWSER || "chromium"), `http://127.0.0.1:${server.address().port}`);
    await browser.go("/still");
  });
  after(async () => {
    await endAll(browser && (() => browser.close()), server && (() => new Promise((resolve) => server.close(resolve))));
  });

  test("waits for what never comes", { timeout: 10000 }, async () => {
    await browser.until(function neverAnswers() { return new Promise(() => {}); }, undefined, "an answer that never comes");
  });
});
