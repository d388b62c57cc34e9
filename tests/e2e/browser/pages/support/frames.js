// Loaded first in the head: what each frame the page draws shows, from the
// first one on (after each rendering update, in a task of its own): whether
// the page's scroll area is drawn, its scroll position, where the element
// "#row" stands in it, and whether the fonts are in. With "?flash" the page
// gets an action's message at the top of its main part, as an answer has.
(function () {
  var frames = (window.__frames = []);
  var last = "";
  function record() {
    var scroll = document.querySelector(".page-scroll");
    var row = document.getElementById("row");
    var seen = {
      drawn: !!scroll && getComputedStyle(scroll).visibility !== "hidden",
      top: scroll ? Math.round(scroll.scrollTop) : null,
      row: scroll && row ? Math.round(row.getBoundingClientRect().top - scroll.getBoundingClientRect().top) : null,
      fonts: document.fonts.status,
    };
    var text = JSON.stringify(seen);
    if (text !== last) frames.push(seen);
    last = text;
  }
  var count = 0;
  function frame() {
    if (++count > 600) return;
    requestAnimationFrame(function () {
      setTimeout(record, 0);
      frame();
    });
  }
  frame();
  if (new URLSearchParams(location.search).has("flash")) {
    document.addEventListener("DOMContentLoaded", function () {
      var box = document.createElement("div");
      box.innerHTML = '<div class="flash flash-success">Saved.</div>';
      var main = document.querySelector("main");
      main.insertBefore(box, main.firstChild);
    });
  }
})();
