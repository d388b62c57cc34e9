// A form of a row or a box that comes back to this page (a vote, an addition
// to a set, an edit in the set builder) brings the player back to that place
// instead of the page's top. The form's address gets the place as its
// fragment, which the browser keeps through the answer's redirect, whatever
// way back the handler follows, and for a page the post answers with itself.
// The place is the closest element marked data-keep-place: the id that its
// attribute names (a row that moves names the row it ends on), else its own.
// A form with a "next" field comes back when it names this page; one
// without (the connections' links, a ticket's answer) always shows the
// page it was sent from, at the same or at its own address, and a place
// around it says so.
(function () {
  document.addEventListener("submit", function (event) {
    var form = event.target;
    if (!(form instanceof HTMLFormElement)) return;
    var place = form.closest("[data-keep-place]");
    var id = place && (place.getAttribute("data-keep-place") || place.id);
    var next = form.elements.next;
    if (!id || (next && !(next instanceof HTMLInputElement))) return;
    if (next && next.value.split("#")[0].split("?")[0] !== location.pathname) return;
    var action = new URL(form.getAttribute("action") || location.href, location.href);
    action.hash = encodeURIComponent(id);
    form.setAttribute("action", action.href);
  }, true);
})();
