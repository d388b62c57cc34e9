// The set builder: drag a row by its handle onto another row to move it,
// through the page's own move form. What the player typed into the
// settings and has not saved survives the builder's other actions as on
// every page (drafts.js).
(function () {
  var list = document.querySelector("[data-set-items]");
  var form = document.querySelector("form[data-move]");
  if (!list || !form) return;
  var dragged = null;

  function rowOf(node) {
    var row = node instanceof Element ? node.closest(".set-item") : null;
    return row && list.contains(row) ? row : null;
  }

  list.addEventListener("pointerdown", function (event) {
    var handle = event.target instanceof Element ? event.target.closest("[data-drag]") : null;
    var row = handle && rowOf(handle);
    if (row) row.draggable = true;
  });
  list.addEventListener("dragstart", function (event) {
    var row = rowOf(event.target);
    if (!row || !row.draggable) return;
    dragged = row;
    event.dataTransfer.effectAllowed = "move";
    event.dataTransfer.setData("text/plain", row.getAttribute("data-index") || "");
    row.classList.add("set-item-dragging");
  });
  list.addEventListener("dragend", function () {
    if (dragged) {
      dragged.draggable = false;
      dragged.classList.remove("set-item-dragging");
    }
    list.querySelectorAll(".set-item-over").forEach(function (row) { row.classList.remove("set-item-over"); });
    dragged = null;
  });
  list.addEventListener("dragover", function (event) {
    var row = rowOf(event.target);
    if (!dragged || !row || row === dragged) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "move";
    row.classList.add("set-item-over");
  });
  list.addEventListener("dragleave", function (event) {
    var row = rowOf(event.target);
    if (row && !row.contains(event.relatedTarget)) row.classList.remove("set-item-over");
  });
  list.addEventListener("drop", function (event) {
    var row = rowOf(event.target);
    if (!dragged || !row) return;
    event.preventDefault();
    if (row === dragged) return;
    form.elements.from.value = dragged.getAttribute("data-index");
    form.elements.to.value = row.getAttribute("data-index");
    // The page comes back at the row where the dragged one lands.
    form.setAttribute("data-keep-place", row.id);
    if (form.requestSubmit) form.requestSubmit();
    else form.submit();
  });
})();
