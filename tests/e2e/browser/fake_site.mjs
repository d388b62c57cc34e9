// A loopback site for the page scripts: the browser-side files as the
// program serves them under "/assets/", test pages under "/pages/", and
// honest stand-ins for the page server's answers that the scripts ask for
// under "/fake/". Every request is recorded; "/__requests" lists them.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const TYPES = {
  ".css": "text/css", ".js": "text/javascript", ".md": "text/markdown", ".svg": "image/svg+xml",
  ".txt": "text/plain", ".woff2": "font/woff2", ".html": "text/html; charset=utf-8", ".png": "image/png",
};

function readBody(request) {
  return new Promise((resolve) => {
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => resolve(Buffer.concat(chunks)));
  });
}

// roots: { source, assets, pages, dashboard, server }: the repository, the
// build's asset folder (generated style sheet and fonts), the test pages, a
// rendered dashboard page served as "/dashboard", and a folder of pages the
// page server wrote, "<name>.html" served as "/server/<name>" ("?still":
// without a refresh meta tag; "?spy": with pages/support/spy.js first in its
// head, recording from the start), with the radar pictures it kept as
// "game/maps/<map>/radar.<level>.png", served at their page addresses.
export async function startSite(roots) {
  const requests = [];
  // Answers kept back until the test lets them go, by name.
  const held = { form: [], status: [], video: [], font: [], style: [] };
  // The browser-side files are kept by the browser as the page server's
  // own answers let it keep them.
  const assetsCache = /kCacheControl = "([^"]+)"/.exec(await readFile(path.join(roots.source, "core/web/assets.hpp"), "utf8"))[1];
  let progressCut = false;
  let stylesHeld = false;

  async function file(response, file, headers = {}) {
    try {
      const bytes = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", ...headers });
      response.end(bytes);
    } catch {
      response.writeHead(404);
      response.end();
    }
  }

  function json(response, status, value) {
    response.writeHead(status, { "Content-Type": "application/json" });
    response.end(JSON.stringify(value));
  }

  const fakes = {
    // The status fragment: a fresh pill and game card, or a redirect.
    "/fake/status": (url, response) => {
      if (url.searchParams.get("mode") === "redirect") {
        response.writeHead(303, { Location: "/pages/blank.html" });
        response.end();
        return;
      }
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(`<a href="/dashboard/game" data-server-pill data-state="fresh" data-poll="60000" data-status-url="/fake/status">fresh</a>` +
        `<section data-game-card>fresh card</section>`);
    },
    // The ticket preview: the ticked parts, as text.
    "/fake/preview": (url, response) => {
      response.writeHead(200, { "Content-Type": "text/plain; charset=utf-8" });
      response.end(`logs=${url.searchParams.get("logs") || ""} diagnostics=${url.searchParams.get("diagnostics") || ""}`);
    },
    // Screenshot uploads: an id, a refusal with a message, or a bare 413.
    "/fake/upload": (url, response, body) => {
      const mode = url.searchParams.get("mode") || "ok";
      if (mode === "413") {
        response.writeHead(413, { "Content-Type": "text/plain" });
        response.end("too large");
      } else if (mode === "refuse") {
        json(response, 422, { code: "bad_image", message: "refused by the service" });
      } else {
        json(response, 200, { id: `shot-${body.length}` });
      }
    },
    // Progress saves: 204, or the status "answer" asks for; while cut, the
    // connection ends without an answer, as when the network is gone.
    "/fake/progress": (url, response) => {
      if (progressCut) return response.socket.destroy();
      response.writeHead(Number(url.searchParams.get("answer")) || 204);
      response.end();
    },
    // A video that is not there, said only when the test lets it
    // (`release("video")`): the media element stays on it meanwhile.
    "/fake/held-video.mp4": (url, response) => {
      held.video.push(() => { response.writeHead(404); response.end(); });
    },
    "/fake/sources": (url, response) => {
      json(response, 200, { sources: [{ quality: "720p", url: "/fake/video-fresh.mp4" }], poster: "/assets/img/mark.svg" });
    },
    // The match library's status, by scenario.
    "/fake/matches-status": (url, response) => {
      const scenario = url.searchParams.get("scenario");
      if (scenario === "signed-out") return json(response, 401, {});
      // Signed out, answered when the test lets it (`release("status")`).
      if (scenario === "held") return held.status.push(() => json(response, 401, {}));
      if (scenario === "same-phase") {
        return json(response, 200, { busy: true, revision: 7, download: { match: "m1", phase: "downloading", received: 3145728, total: 12582912 } });
      }
      if (scenario === "done") return json(response, 200, { busy: false, revision: 7, download: null });
      return json(response, 200, { busy: true, revision: 7, download: null });
    },
    // The page server's screenshot route as the new-ticket page meets it.
    "/dashboard/tickets/attachments": (url, response, body) => json(response, 200, { id: `shot-${body.length}` }),
    // The builder's actions as the page server answers them: back to the
    // builder, or (a save) to the builder showing the saved settings.
    "/pages/builder.html/add": (url, response) => { response.writeHead(303, { Location: "/pages/builder.html" }); response.end(); },
    "/pages/builder.html/save": (url, response) => { response.writeHead(303, { Location: "/pages/builder-saved.html" }); response.end(); },
    // A form's answer that sends the browser back to a test page, the way
    // a page server's action does.
    "/fake/back": (url, response) => {
      const to = url.searchParams.get("to") || "";
      response.writeHead(303, { Location: to.startsWith("/pages/") ? to : "/pages/blank.html" });
      response.end();
    },
    // An answer that leaves the page where it is: no content, or
    // ("?as=download") a download cut short, so that no file is kept.
    "/fake/stay": (url, response) => {
      if (url.searchParams.get("as") !== "download") {
        response.writeHead(204);
        return response.end();
      }
      response.writeHead(200, { "Content-Type": "application/octet-stream", "Content-Disposition": "attachment; filename=stay.bin", "Content-Length": "1024" });
      response.write("cut");
      response.socket.end();
    },
    // A form's answer that comes only when the test lets it (`release("form")`).
    "/fake/held": (url, response, body) => {
      held.form.push(() => {
        response.writeHead(200, { "Content-Type": "text/plain; charset=utf-8" });
        response.end(`the answer to ${body.toString()}`);
      });
    },
    // A font that comes only when the test lets it (`release("font")`).
    "/fake/held-font": (url, response) => {
      held.font.push(() => { response.writeHead(404); response.end(); });
    },
    // A style sheet that comes only when the test lets it
    // (`release("style")`), while `holdStyles(true)` holds.
    "/fake/late.css": (url, response) => {
      const send = () => {
        response.writeHead(200, { "Content-Type": "text/css; charset=utf-8", "Cache-Control": "no-store" });
        response.end("#late { outline: 1px solid transparent; }");
      };
      if (stylesHeld) held.style.push(send);
      else send();
    },
    // Where a test form is sent: echoes the form.
    "/fake/echo": (url, response, body) => {
      response.writeHead(200, { "Content-Type": "text/plain; charset=utf-8" });
      response.end(body.toString() || url.search);
    },
  };

  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const body = await readBody(request);
    if (url.pathname === "/__requests") {
      if (request.method === "DELETE") requests.length = 0;
      return json(response, 200, requests);
    }
    requests.push({
      method: request.method, path: url.pathname, query: url.search,
      type: request.headers["content-type"] || "", accept: request.headers.accept || "",
      length: body.length, body: body.length < 4096 ? body.toString() : "",
    });
    if (fakes[url.pathname]) return fakes[url.pathname](url, response, body);
    if (url.pathname === "/dashboard" && roots.dashboard) return file(response, roots.dashboard);
    const rest = decodeURIComponent(url.pathname);
    if (rest.includes("..")) { response.writeHead(404); return response.end(); }
    // Test pages as the page server sends its pages: never kept, so the way
    // back through the history loads them again.
    if (rest.startsWith("/pages/")) return file(response, path.join(roots.pages, rest.slice(7)), { "Cache-Control": "no-store" });
    if (rest.startsWith("/server/") && roots.server) {
      const page = path.join(roots.server, rest.slice(8) + ".html");
      const still = url.searchParams.has("still");
      const spied = url.searchParams.has("spy");
      if (!still && !spied) return file(response, page);
      // "?still": the page without its reload timer, to be measured at rest;
      // "?spy": what the page's scripts do recorded before the first runs.
      let text = await readFile(page, "utf8");
      if (still) text = text.replace(/<meta http-equiv="refresh"[^>]*>/, "");
      if (spied) text = text.replace("<head>", '<head><script src="/pages/support/spy.js"></script>');
      response.writeHead(200, { "Content-Type": TYPES[".html"] });
      return response.end(text);
    }
    // A map's radar level picture the page server gave, kept beside its pages.
    const radar = /^\/game\/maps\/([a-z0-9_]+)\/radar\.png$/.exec(rest);
    if (radar && roots.server) {
      const level = url.searchParams.get("level") || "default";
      if (!/^[a-z0-9_]+$/.test(level)) { response.writeHead(404); return response.end(); }
      return file(response, path.join(roots.server, "game/maps", radar[1], `radar.${level}.png`));
    }
    const kept = { "Cache-Control": assetsCache };
    if (rest === "/assets/app.css" || rest.startsWith("/assets/fonts/") && rest.endsWith(".woff2") || /^\/assets\/fonts\/OFL-/.test(rest)) {
      return file(response, path.join(roots.assets, rest.slice(8)), kept);
    }
    if (rest.startsWith("/assets/")) return file(response, path.join(roots.source, rest.slice(8)), kept);
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    requests: () => requests.slice(),
    clear: () => { requests.length = 0; },
    cutProgress: (on) => { progressCut = on; },
    holdStyles: (on) => { stylesHeld = on; },
    // How many answers are kept back under `name`.
    holding: (name) => held[name].length,
    // Sends the answers kept back under `name`; how many it sent.
    release: (name) => held[name].splice(0).map((send) => send()).length,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
