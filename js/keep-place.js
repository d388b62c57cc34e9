// A vote, an addition to a set or another form of a row or a vote box comes
// back to where it was sent from: when its way back is this page, the way
// back names the row as its fragment, so the page opens at that row instead
// of at its top.
(function () {
  document.addEventListener("submit", function (event) {
    var form = event.target;
    if (!(form instanceof HTMLFormElement)) return;
    var place = form.closest("[data-keep-place]");
    var next = form.elements.next;
    if (!place || !place.id || !next || !(next instanceof HTMLInputElement)) return;
    var back = next.value.split("#")[0];
    if (back.split("?")[0] !== location.pathname) return;
    next.value = back + "#" + encodeURIComponent(place.id);
  }, true);
})();
