// Whether the page is being left: a form sent, a link followed to another
// page of the program, the document unloading. `window.qorvaLeaving()`
// answers; scripts that poll or load the page again ask it before each
// step, so that what the player sent or followed is what the window shows
// next, not the page loaded again over it. A page the browser keeps and
// shows again (the way back) is not being left any more.
(function () {
  var leaving = false;

  function same(url) {
    return url.origin === location.origin && url.pathname === location.pathname && url.search === location.search;
  }

  // After every other handler of the event, which may still cancel it.
  window.addEventListener("submit", function (event) {
    var form = event.target;
    if (event.defaultPrevented || !(form instanceof HTMLFormElement)) return;
    var submitter = event.submitter;
    var target = (submitter && submitter.getAttribute("formtarget")) || form.getAttribute("target") || "";
    var method = (submitter && submitter.getAttribute("formmethod")) || form.getAttribute("method") || "";
    if (method.toLowerCase() === "dialog" || (target && target !== "_self")) return;
    leaving = true;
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
    leaving = true;
  });

  window.addEventListener("beforeunload", function () { leaving = true; });
  window.addEventListener("pagehide", function () { leaving = true; });
  window.addEventListener("pageshow", function (event) {
    if (event.persisted) leaving = false;
  });

  window.qorvaLeaving = function () { return leaving; };
})();
