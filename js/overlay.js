// The in-game overlay pages: hide the overlay or hand over to the main
// window through the page bridge, and the connection panel's shown sequence.
(function () {
  var handlers = window.webkit && window.webkit.messageHandlers;
  var bridge = handlers && handlers.tovrin;

  function emit(name) {
    if (!bridge) return;
    try {
      Promise.resolve(bridge.postMessage({ command: "emit", event: name })).catch(function () {});
    } catch (error) {}
  }
  function hide() { emit("overlay:hide"); }

  document.addEventListener("keydown", function (event) {
    if (event.key === "Escape") hide();
  });
  document.addEventListener("click", function (event) {
    var target = event.target instanceof Element ? event.target : null;
    if (!target) return;
    if (target.closest("[data-overlay-main]")) {
      event.preventDefault();
      emit("overlay:show-main");
    } else if (target.closest("[data-overlay-hide]") || target.hasAttribute("data-overlay-backdrop")) {
      event.preventDefault();
      hide();
    }
  });

  var panel = document.querySelector("[data-connect]");
  if (!panel) return;
  var steps = panel.querySelectorAll("[data-step]");
  var reduced = window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  var stepMs = reduced ? 400 : 1200;
  var settleMs = 400;
  var finishedMs = 1500;

  void panel.offsetWidth;  // lay the empty bar out before it starts to crawl
  panel.setAttribute("data-live", "");

  function advance(index) {
    steps.forEach(function (step, i) {
      step.setAttribute("data-state", i < index ? "done" : i === index ? "active" : "pending");
    });
    panel.setAttribute("data-progress", String(index));
    if (index < steps.length) {
      setTimeout(function () { advance(index + 1); }, stepMs);
    } else {
      setTimeout(function () {
        panel.setAttribute("data-connected", "");
        setTimeout(hide, finishedMs);
      }, settleMs);
    }
  }
  advance(0);
})();
