// Header menus: one open at a time, closed by a click outside and by Escape.
(function () {
  function menus() {
    return Array.prototype.slice.call(document.querySelectorAll("details[data-header-menu]"));
  }

  document.addEventListener("toggle", function (event) {
    var opened = event.target;
    if (!(opened instanceof HTMLDetailsElement) || !opened.open || !opened.hasAttribute("data-header-menu")) return;
    menus().forEach(function (menu) {
      if (menu !== opened && menu.open) menu.open = false;
    });
    document.querySelectorAll("details.app-drawer[open]").forEach(function (drawer) {
      drawer.open = false;
    });
  }, true);

  document.addEventListener("click", function (event) {
    menus().forEach(function (menu) {
      if (menu.open && !menu.contains(event.target)) menu.open = false;
    });
  });

  document.addEventListener("keydown", function (event) {
    if (event.key !== "Escape" || event.defaultPrevented) return;
    if (document.querySelector("dialog[open]")) return;
    var open = menus().filter(function (menu) { return menu.open; })[0];
    if (!open) return;
    open.open = false;
    var summary = open.querySelector("summary");
    if (summary) summary.focus();
  });
})();
