// Loaded first in the head: what each frame the page draws shows, from the
// first one on (after each rendering update, in a task of its own): whether
// the page's main part is drawn, its scroll position, where the element
// "#row" stands in it, whether the fonts are in, and what the field
// "#field" holds; and the number of the frame each such view began at.
(function () {
  var frames = (window.__frames = []);
  var last = "";
  function record(shown) {
    var scroll = document.querySelector(".page-scroll");
    var row = document.getElementById("row");
    var seen = {
      drawn: !!document.querySelector("main") && getComputedStyle(document.querySelector("main")).visibility !== "hidden",
      top: scroll ? Math.round(scroll.scrollTop) : null,
      row: scroll && row ? Math.round(row.getBoundingClientRect().top - scroll.getBoundingClientRect().top) : null,
      fonts: document.fonts.status,
      field: document.getElementById("field") ? document.getElementById("field").value : null,
    };
    var text = JSON.stringify(seen);
    if (text !== last) frames.push(Object.assign(seen, { frame: shown }));
    last = text;
  }
  var count = 0;
  function frame() {
    if (++count > 600) return;
    requestAnimationFrame(function () {
      setTimeout(record, 0, count);
      frame();
    });
  }
  frame();
})();
