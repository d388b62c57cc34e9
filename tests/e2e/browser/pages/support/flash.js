// The first thing in a page's main part: with "?flash" the page gets an
// action's message there, as the answer of a form has, while it comes in.
(function () {
  if (!new URLSearchParams(location.search).has("flash")) return;
  var box = document.createElement("div");
  box.innerHTML = '<div class="flash flash-success">Saved.</div>';
  document.currentScript.parentNode.insertBefore(box, document.currentScript);
})();
