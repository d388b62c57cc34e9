// Window buttons of the page-drawn title bar, through the program window's
// page bridge; in a plain browser they do nothing.
(function () {
  // WebKitGTK keeps a page's media-query styles as they were before the
  // window changed size when the page has container queries, until its
  // layout changes again: one change a frame after each resize.
  var nudging = false;
  window.addEventListener("resize", function () {
    if (nudging) return;
    nudging = true;
    requestAnimationFrame(function () {
      nudging = false;
      var style = document.documentElement.style;
      style.paddingRight = "0.01px";
      void document.documentElement.offsetWidth;
      style.paddingRight = "";
    });
  });
})();

(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var bridge = handlers && handlers.tovrin;
  var bar = document.querySelector(".titlebar");
  if (!bridge || !bar) return;

  function call(command) {
    try {
      return Promise.resolve(bridge.postMessage({ command: command }));
    } catch (error) {
      return Promise.reject(error);
    }
  }

  var commands = { minimize: "minimize", maximize: "toggle_maximize", close: "close" };
  bar.querySelectorAll("[data-window]").forEach(function (button) {
    var command = commands[button.getAttribute("data-window")];
    if (!command) return;
    button.addEventListener("click", function () {
      call(command).catch(function () {});
    });
  });

  var maximize = bar.querySelector('[data-window="maximize"]');
  if (!maximize) return;
  var maximizeLabel = maximize.getAttribute("aria-label");
  var restoreLabel = maximize.getAttribute("data-label-restore");
  var root = document.documentElement;

  function sync() {
    call("is_maximized").then(function (maximized) {
      if (typeof maximized !== "boolean") return;
      if (maximized) root.setAttribute("data-maximized", "");
      else root.removeAttribute("data-maximized");
      var label = maximized ? restoreLabel : maximizeLabel;
      if (label !== null) maximize.setAttribute("aria-label", label);
    }, function () {});
  }
  sync();
  window.addEventListener("resize", sync);
})();
