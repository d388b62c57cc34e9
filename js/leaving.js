// Whether the page is being left: a form sent (page-session.js, loaded
// before it, says which take the page away), a link followed to another
// page of the program, the document unloading. `window.qorvaLeaving()`
// answers; scripts that poll or load the page again ask it before each
// step, so that what the player sent or followed is what the window shows
// next, not the page loaded again over it. `window.qorvaStays(fn)` runs fn
// once the page is not being left: at once, or when it turns out to stay,
// where a poller that stopped goes on.
//
// The page stays after all when a later handler stopped the click or the
// send; when the answer brings no new document (a 204, a download), which
// no event tells: WebKit, the window's engine, stops the page's loads as a
// navigation of it begins and draws no frame of it until the navigation
// ends, so a frame after a stopped load says the page stays (Chromium
// loads and draws on, and the page then counts as left until it goes); and
// when the browser shows the page again from its history.
(function () {
  // Clicks and sends whose navigation has not begun, by number.
  var waiting = {};
  var count = 0;
  // A navigation has begun (beforeunload) or the page went (pagehide).
  var navigating = false;
  // Which navigation a late sign belongs to.
  var round = 0;
  var stays = [];
  var probe = document.currentScript ? document.currentScript.src : location.href;

  function leaving() { return navigating || Object.keys(waiting).length > 0; }

  function settle() {
    if (leaving()) return;
    stays.splice(0).forEach(function (fn) { fn(); });
  }

  // Once the event's dispatch is over (a task later, whatever clock a page
  // keeps): a handler after this one may still have stopped it.
  function afterDispatch(event) {
    var id = ++count;
    waiting[id] = true;
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      if (!event.defaultPrevented || !waiting[id]) return;
      delete waiting[id];
      settle();
    };
    channel.port2.postMessage(null);
  }

  function same(url) {
    return url.origin === location.origin && url.pathname === location.pathname && url.search === location.search;
  }

  window.addEventListener("submit", function (event) {
    if (!event.defaultPrevented && window.qorvaSession.sendsAway(event)) afterDispatch(event);
  });

  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return;
    var link = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!link || link.hasAttribute("download") || (link.getAttribute("target") || "_self") !== "_self") return;
    var url;
    try {
      url = new URL(link.href, location.href);
    } catch (error) {
      return;
    }
    // Another origin opens outside the window; a fragment of this page stays.
    if (url.origin !== location.origin || (same(url) && link.getAttribute("href").indexOf("#") >= 0)) return;
    afterDispatch(event);
  });

  window.addEventListener("beforeunload", function () {
    var mine = ++round;
    navigating = true;
    waiting = {};
    // A load WebKit stops as the navigation begins; the next frame then
    // comes only once the navigation ended with no new document.
    fetch(probe, { method: "HEAD", cache: "no-store", credentials: "same-origin" }).then(null, function () {
      requestAnimationFrame(function () {
        if (mine !== round) return;
        navigating = false;
        settle();
      });
    });
  });
  window.addEventListener("pagehide", function () {
    round++;
    navigating = true;
  });
  window.addEventListener("pageshow", function (event) {
    if (!event.persisted) return;
    round++;
    navigating = false;
    waiting = {};
    settle();
  });

  window.qorvaLeaving = leaving;
  window.qorvaStays = function (fn) {
    stays.push(fn);
    settle();
  };
})();
