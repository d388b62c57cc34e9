// The header's server pill keeps itself fresh from the status fragment,
// except while the page is hidden or being left (leaving.js).
(function () {
  if (!document.querySelector("[data-server-pill]")) return;
  var timer = null;
  var leaving = window.qorvaLeaving || function () { return false; };
  var stays = window.qorvaStays || function (fn) { fn(); };

  function wait() {
    var pill = document.querySelector("[data-server-pill]");
    var poll = pill ? Number(pill.getAttribute("data-poll")) : NaN;
    return isFinite(poll) && poll >= 1000 ? poll : 30000;
  }

  function refresh() {
    var pill = document.querySelector("[data-server-pill]");
    if (!pill || document.hidden || leaving()) return Promise.resolve();
    var url;
    try {
      url = new URL(pill.getAttribute("data-status-url") || "", location.href);
    } catch (error) {
      return Promise.resolve();
    }
    url.searchParams.set("next", location.pathname + location.search);
    return fetch(url.href, { credentials: "same-origin", redirect: "error" }).then(function (response) {
      if (!response.ok) return;
      return response.text().then(function (text) {
        var fresh = new DOMParser().parseFromString(text, "text/html");
        ["[data-server-pill]", "[data-game-card]"].forEach(function (selector) {
          var mine = document.querySelector(selector);
          var theirs = fresh.querySelector(selector);
          if (mine && theirs) mine.replaceWith(document.importNode(theirs, true));
        });
      });
    }).catch(function () {});
  }

  // Being left, it waits for the page to stay (leaving.js) before it goes on.
  function loop() {
    clearTimeout(timer);
    timer = setTimeout(function () {
      if (leaving()) stays(loop);
      else refresh().then(loop);
    }, wait());
  }

  document.addEventListener("visibilitychange", function () {
    if (document.hidden) return;
    clearTimeout(timer);
    refresh().then(loop);
  });
  loop();
})();
