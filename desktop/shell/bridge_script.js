// Injected at document start into the main window's pages: the drag of the
// undecorated window from its title bar, and a double click there to
// maximise or restore it.
(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var bridge = handlers && handlers.tovrin;
  if (!bridge) return;
  // The move starts once the pointer has travelled this far with the button
  // held: a move started on the press hands the pointer to the window
  // manager, and the page then never sees the second click of a double click.
  var THRESHOLD = 4;
  var pressed = null;  // where the button went down in the region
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
    pressed = null;
    if (event.button !== 0 || !inRegion(event.target)) return;
    // The engine counts on while clicks come quickly at one place in the
    // window, and a restored window puts the next double click at the same
    // place: every second click of a run is a double click.
    if (event.detail >= 2 && event.detail % 2 === 0) {
      send("toggle_maximize");
      return;
    }
    pressed = { x: event.screenX, y: event.screenY };
  }, true);
  document.addEventListener("mousemove", function (event) {
    if (!pressed) return;
    if (!(event.buttons & 1)) {
      pressed = null;
      return;
    }
    if (Math.abs(event.screenX - pressed.x) < THRESHOLD && Math.abs(event.screenY - pressed.y) < THRESHOLD) return;
    pressed = null;
    send("start_dragging");
  }, true);
  document.addEventListener("mouseup", function () { pressed = null; }, true);
})();
