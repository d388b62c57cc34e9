// Loaded after clock.js: tells the test site when the page has taken the
// answer of each of its fetches, or its failure (after the handlers ran),
// as a beacon to "/fake/answered", which the site records; the test cannot
// ask the page while a navigation is on its way. (WebKit drops a page's
// fetches once a form of it is on its way: they fail.)
(function () {
  var own = window.fetch;
  var later = window.__clock ? function (fn) { window.__clock.sleep(0).then(fn); } : function (fn) { setTimeout(fn, 0); };
  window.fetch = function (url) {
    var answer = own.apply(window, arguments);
    function heard(how) {
      later(function () { navigator.sendBeacon("/fake/answered?" + how + "=" + encodeURIComponent(String(url))); });
    }
    answer.then(function () { heard("url"); }, function () { heard("failed"); });
    return answer;
  };
})();
