// The way back from a page to its list (the arena, set or lineup list, the
// match list) shows the list as the player left it, its filters, search and
// page: every page keeps its own address in the tab's session (for the
// paths seen last, page-session.js), and a way back takes the address kept
// for the path it names. Only an address of that same path on this origin
// is taken, so nothing kept leads elsewhere.
(function () {
  var FAMILY = "page-back";
  var session = window.qorvaSession;
  session.keep(FAMILY, location.pathname, session.here, 50);
  document.querySelectorAll("a.page-back[href], a.rp-back[href]").forEach(function (link) {
    var target = new URL(link.getAttribute("href"), location.href);
    if (target.origin !== location.origin || target.search) return;
    var kept = session.read(FAMILY + " " + target.pathname);
    if (typeof kept !== "string" || !kept) return;
    var url = new URL(kept, location.href);
    if (url.origin !== location.origin || url.pathname !== target.pathname || url.hash) return;
    link.setAttribute("href", url.pathname + url.search + target.hash);
  });
})();
