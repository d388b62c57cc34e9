// With "?slow" the rest of the page waits for a script the site holds back
// until the test lets it go (`release("form")`), so that the page draws
// what has come before the scripts after it run; it tells the site what
// its form "#field" then shows ("/fake/echo?waiting=<its visibility>"),
// and ("/fake/echo?drawn") once it has drawn two frames.
(function () {
  if (!new URLSearchParams(location.search).has("slow")) return;
  var field = document.getElementById("field");
  navigator.sendBeacon("/fake/echo?waiting=" + (field ? getComputedStyle(field).visibility : "none"));
  requestAnimationFrame(function () {
    requestAnimationFrame(function () { navigator.sendBeacon("/fake/echo?drawn"); });
  });
  document.write('<script src="/fake/held"><\/script>');
})();
