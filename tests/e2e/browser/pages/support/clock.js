// Loaded before the script under test: a clock the test moves by hand
// (Date.now, setInterval), and the page's fetches with their answers awaited.
(function () {
  var now = 1700000000000;
  var intervals = [];
  var next = 1;
  Date.now = function () { return now; };
  window.setInterval = function (fn, delay) {
    var id = next++;
    intervals.push({ id: id, fn: fn, delay: delay, due: now + delay });
    return id;
  };
  window.clearInterval = function (id) {
    intervals = intervals.filter(function (t) { return t.id !== id; });
  };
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
    advance: function (ms) {
      var end = now + ms;
      for (;;) {
        var due = intervals.filter(function (t) { return t.due <= end; }).sort(function (a, b) { return a.due - b.due; })[0];
        if (!due) break;
        now = due.due;
        due.due += due.delay;
        due.fn();
      }
      now = end;
    },
    // Until every fetch so far has its answer, and the answer's handlers ran.
    settle: function () {
      var all = pending;
      pending = [];
      return Promise.all(all).then(function () { return new Promise(function (r) { setTimeout(r, 0); }); });
    },
  };
})();
