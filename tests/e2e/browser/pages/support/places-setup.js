// The content above the row is as tall as the window's name says, which a
// reload keeps: a page whose rows above grew between two loads.
(function () {
  document.getElementById("above").style.height = (Number(window.name) || 0) + "px";
  window.loads = (window.loads || 0) + 1;
})();
