// The match list: copy buttons for console lines, the get-it steps kept in
// view, and polling of the library's status while work is going on, which
// stops once the page is being left (leaving.js): a form sent from the list
// lands on its answer, not on the list loaded again.
(function () {
  var root = document.querySelector("[data-matches]");
  if (!root) return;
  var leaving = window.qorvaLeaving || function () { return false; };
  var stays = window.qorvaStays || function (fn) { fn(); };
  var loadedAt = Date.now();
  var reduced = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;

  function copyByCommand(text) {
    var field = document.createElement("textarea");
    field.value = text;
    field.readOnly = true;
    field.setAttribute("aria-hidden", "true");
    field.style.position = "fixed";
    field.style.opacity = "0";
    document.body.appendChild(field);
    field.select();
    var ok = false;
    try { ok = document.execCommand("copy"); } catch (error) { ok = false; }
    document.body.removeChild(field);
    return ok;
  }

  root.addEventListener("click", function (event) {
    var button = event.target instanceof Element ? event.target.closest("[data-copy]") : null;
    if (!button || !root.contains(button) || button.__showing) return;
    var text = button.getAttribute("data-copy") || "";
    var own = button.textContent;
    function show(ok) {
      button.__showing = true;
      button.textContent = button.getAttribute(ok ? "data-copied" : "data-failed") || own;
      setTimeout(function () {
        button.textContent = own;
        button.__showing = false;
      }, 2000);
    }
    var clipboard = navigator.clipboard;
    var first = clipboard && clipboard.writeText ? clipboard.writeText(text) : Promise.reject(new Error("no clipboard"));
    first.then(function () { show(true); }, function () { show(copyByCommand(text)); });
  });

  root.addEventListener("toggle", function (event) {
    var details = event.target;
    if (!(details instanceof HTMLDetailsElement) || !details.open || !details.classList.contains("match-get")) return;
    var row = details.closest(".match-row");
    var steps = row && row.querySelector(".match-getit");
    if (steps) steps.scrollIntoView({ block: "nearest", behavior: reduced ? "auto" : "smooth" });
  }, true);

  if (root.getAttribute("data-busy") !== "true") return;
  var phase = root.getAttribute("data-download-phase") || "";
  var revision = root.getAttribute("data-revision") || "";
  var statusUrl = root.getAttribute("data-status");
  if (!statusUrl) return;

  function label(download) {
    var row = root.querySelector("[data-download]");
    var target = row && row.querySelector("[data-download-label]");
    if (!target || !download) return;
    var received = Number(download.received) || 0;
    var total = Number(download.total);
    if (download.total !== undefined && download.total !== null && total > 0) {
      var percent = Math.min(100, Math.floor(received * 100 / total));
      target.textContent = (target.getAttribute("data-percent") || "").replace("{percent}", String(percent));
    } else {
      var mb = Math.max(1, Math.ceil(received / 1048576));
      target.textContent = (target.getAttribute("data-size") || "").replace("{size}", String(mb)) + " MB";
    }
  }

  function ask() {
    var period = phase ? 1000 : 2000;
    return fetch(statusUrl, { headers: { Accept: "application/json" }, cache: "no-store", credentials: "same-origin" })
      .then(function (response) {
        if (!response.ok) return { stale: response.status === 401, period: period };
        return response.json().then(function (status) {
          var changed = String(status.revision) !== revision;
          var now = status.download ? String(status.download.phase || "") : "";
          if (now === phase && status.download) label(status.download);
          var stale = status.busy === false || now !== phase || (changed && Date.now() - loadedAt >= 10000);
          return { stale: stale, period: now ? 1000 : 2000 };
        });
      })
      .catch(function () { return { stale: false, period: period }; });
  }

  // While the page is being left nothing is asked, and no timer runs; a
  // page that stays after all (leaving.js), or that the browser shows again
  // from its history, asks again.
  function next(delay) {
    setTimeout(function () {
      if (leaving()) {
        stays(function () { next(delay); });
        return;
      }
      ask().then(function (result) {
        if (leaving()) {
          stays(function () { next(result.period); });
          return;
        }
        if (result.stale && !root.querySelector("details[open]")) {
          location.reload();
          return;
        }
        next(result.period);
      });
    }, delay);
  }
  next(phase ? 1000 : 2000);
})();
