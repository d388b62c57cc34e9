// Loaded before the scripts under test: records what they do.
(function () {
  var query = new URLSearchParams(location.search);
  window.__errors = [];
  window.addEventListener("error", function (event) { window.__errors.push(String(event.message)); });
  window.addEventListener("unhandledrejection", function (event) { window.__errors.push(String(event.reason)); });

  // Timer delays asked for, so long waits can be read without waiting.
  window.__delays = [];
  var setTimeoutOriginal = window.setTimeout;
  window.setTimeout = function (fn, delay) {
    window.__delays.push(delay === undefined ? 0 : delay);
    return setTimeoutOriginal.apply(window, arguments);
  };

  var loads = Number(sessionStorage.getItem("loads") || "0") + 1;
  sessionStorage.setItem("loads", String(loads));

  // The connection panel's states as they change, with their times.
  window.__states = [];
  new MutationObserver(function (records) {
    records.forEach(function (record) {
      var el = record.target;
      if (!el.hasAttribute || !(el.hasAttribute("data-step") || el.hasAttribute("data-connect"))) return;
      window.__states.push({ at: performance.now(), id: el.id, name: record.attributeName, value: el.getAttribute(record.attributeName) });
    });
  }).observe(document.documentElement, { subtree: true, attributes: true, attributeFilter: ["data-state", "data-progress", "data-live", "data-connected"] });

  // The program window's page bridge, when the test asks for one.
  if (query.get("bridge") === "1") {
    window.__bridge = [];
    window.__maximized = query.get("maximized") === "1";
    var tovrin = {
      postMessage: function (message) {
        window.__bridge.push(JSON.parse(JSON.stringify(message)));
        window.__bridgeTimes = (window.__bridgeTimes || []).concat([performance.now()]);
        if (message.command === "is_maximized") return Promise.resolve(window.__maximized);
        return Promise.resolve(null);
      },
    };
    Object.defineProperty(window, "webkit", { value: { messageHandlers: { tovrin: tovrin } }, configurable: true });
  }
})();
