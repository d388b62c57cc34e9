// Injected at document start into the main window's pages: the drag of the
// undecorated window from its title bar, and a double click there to
// maximise or restore it.
(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var bridge = handlers && handlers.tovrin;
  if (!bridge) return;
  function inRegion(target) {
    if (!(target instanceof Element)) return false;
    if (target.closest("button, a, input, select, textarea, [data-window], [data-no-drag]")) return false;
    return target.closest(".titlebar, [data-drag-region]") !== null;
  }
  function send(command) {
    try {
      Promise.resolve(bridge.postMessage({ command: command })).catch(function () {});
    } catch (error) {}
  }
  document.addEventListener("mousedown", function (event) {
    if (event.button !== 0 || !inRegion(event.target)) return;
    if (event.detail === 1) send("start_dragging");
    else if (event.detail === 2) send("toggle_maximize");
  }, true);
})();
