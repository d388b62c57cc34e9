// Header menus and the pages' drop-down panels (details.dialog: a
// confirmation, a menu of sets, a setting): closed by a click outside and by
// Escape; of the header menus, one open at a time.
(function () {
  function menus() {
    return Array.prototype.slice.call(document.querySelectorAll("details[data-header-menu]"));
  }
  function panels() {
    return Array.prototype.slice.call(document.querySelectorAll("details[data-header-menu], details.dialog"));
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
    panels().forEach(function (panel) {
      if (panel.open && !panel.contains(event.target)) panel.open = false;
    });
  });

  document.addEventListener("keydown", function (event) {
    if (event.key !== "Escape" || event.defaultPrevented) return;
    if (document.querySelector("dialog[open]")) return;
    var open = panels().filter(function (panel) { return panel.open; })[0];
    if (!open) return;
    open.open = false;
    var summary = open.querySelector("summary");
    if (summary) summary.focus();
  });
})();
