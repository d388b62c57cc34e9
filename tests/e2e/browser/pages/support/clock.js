// Loaded before the script under test: a clock the test moves by hand
// (Date.now, and the timers of the scripts under /assets/js/), and the
// page's fetches with their answers awaited. Other timers (the test's own
// waits, __clock.sleep, and the browser driver's) keep the real clock.
(function () {
  var real = { setTimeout: window.setTimeout, setInterval: window.setInterval,
    clearTimeout: window.clearTimeout, clearInterval: window.clearInterval };
  var now = 1700000000000;
  var timers = [];
  var next = 1e9;  // apart from the real timers' ids
  Date.now = function () { return now; };
  var underTest = function () { return String(new Error().stack).indexOf("/assets/js/") >= 0; };
  function add(fn, delay, every) {
    var id = next++;
    delay = Math.max(0, Number(delay) || 0);
    // An interval of 0 would never let the clock reach its end.
    timers.push({ id: id, fn: fn, every: every ? Math.max(1, delay) : 0, due: now + delay });
    return id;
  }
  function clear(id, realClear) {
    if (timers.some(function (t) { return t.id === id; })) timers = timers.filter(function (t) { return t.id !== id; });
    else realClear.call(window, id);
  }
  window.setTimeout = function (fn, delay) {
    return underTest() ? add(fn, delay, false) : real.setTimeout.apply(window, arguments);
  };
  window.setInterval = function (fn, delay) {
    return underTest() ? add(fn, delay, true) : real.setInterval.apply(window, arguments);
  };
  window.clearTimeout = function (id) { clear(id, real.clearTimeout); };
  window.clearInterval = function (id) { clear(id, real.clearInterval); };
  var realTimeout = function (fn, ms) { return real.setTimeout.call(window, fn, ms); };
  var pending = [];
  var realFetch = window.fetch;
  window.__fetched = [];
  window.fetch = function (url, options) {
    window.__fetched.push({ at: now, url: String(url), body: options && options.body ? String(options.body) : "" });
    var answer = realFetch.apply(window, arguments);
    pending.push(answer.catch(function () {}));
    return answer;
  };
  window.__clock = {
    // Runs every timer due within the next `ms`, in the order they are due.
    advance: function (ms) {
      var end = now + ms;
      for (;;) {
        var due = timers.filter(function (t) { return t.due <= end; })
          .sort(function (a, b) { return a.due - b.due || a.id - b.id; })[0];
        if (!due) break;
        now = due.due;
        if (due.every) due.due += due.every;
        else timers = timers.filter(function (t) { return t !== due; });
        due.fn();
      }
      now = end;
    },
    // How many timers wait for the clock.
    pending: function () { return timers.length; },
    // Until every fetch so far has its answer, and the answer's handlers ran.
    settle: function () {
      var all = pending;
      pending = [];
      return Promise.all(all).then(function () { return new Promise(function (r) { realTimeout(r, 0); }); });
    },
    sleep: function (ms) { return new Promise(function (r) { realTimeout(r, ms); }); },
  };
})();
