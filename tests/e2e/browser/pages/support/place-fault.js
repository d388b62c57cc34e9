// Loaded after keep-place.js: on a page on its way to its place, the fault
// that the tab's session names under "__fault": "throws", every measure of
// the scroll area throws; "late", it throws once the page is parsed (in the
// placing's callbacks after the fonts or a frame); "font", a face of the
// page comes only when the test lets it (and the page does not load till
// then); "frames", no frame ever calls the page's scripts back. The page
// tells the site when it shows ("/fake/echo?shown=<fault>"), which the test
// hears even while the page has not loaded.
(function () {
  var fault = sessionStorage.getItem("__fault");
  var root = document.documentElement;
  if (!fault || !root.hasAttribute("data-placing")) return;
  var armed = fault === "throws";
  if (fault === "late") document.addEventListener("DOMContentLoaded", function () { armed = true; });
  var own = Element.prototype.getBoundingClientRect;
  Element.prototype.getBoundingClientRect = function () {
    if (armed && this.classList.contains("page-scroll")) throw new Error("a fault of the placing");
    return own.apply(this, arguments);
  };
  if (fault === "font") {
    var face = new FontFace("Late", "url(/fake/held-font)");
    document.fonts.add(face);
    face.load().catch(function () {});
  }
  if (fault === "frames") window.requestAnimationFrame = function () { return 0; };
  var told = new MutationObserver(function () {
    if (root.hasAttribute("data-placing") || root.hasAttribute("data-drafting")) return;
    told.disconnect();
    navigator.sendBeacon("/fake/echo?shown=" + fault);
  });
  told.observe(root, { attributes: true });
})();
