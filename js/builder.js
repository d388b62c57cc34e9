// The set builder: drag a row by its handle onto another row to move it,
// through the page's own move form; what the player typed into the
// settings and has not saved survives the builder's other actions (the
// description's count, field-checks.js, counts what comes back).
(function () {
  // Every action of the builder (add, remove, move, group, search, the
  // finder's pages, a refused save) loads the page again, which shows the
  // stored settings. What was typed goes along in the tab's session storage
  // and comes back when the page holds the same stored settings as before;
  // when it holds others (saved, or changed elsewhere), those stand. A
  // refused save shows what was typed, and names the stored settings in
  // each field's data-stored.
  var keep = function () {};
  var settings = document.querySelector("form[data-settings]");
  if (settings) {
    var base = new URL(settings.action, location.href).pathname;
    var key = "builder-draft " + base;
    var names = ["name", "description", "random_order", "endless", "repeat", "skip_after"];

    var values = function () {
      var out = {};
      names.forEach(function (name) {
        var field = settings.elements[name];
        if (field) out[name] = field.type === "checkbox" ? field.checked : field.value;
      });
      return out;
    };
    var stored = function () {
      var out = {};
      names.forEach(function (name) {
        var field = settings.elements[name];
        if (!field) return;
        var kept = field.getAttribute("data-stored");
        if (field.type === "checkbox") out[name] = kept === null ? field.defaultChecked : kept === "on";
        else out[name] = kept === null ? field.defaultValue : kept;
      });
      return out;
    };
    var same = function (a, b) {
      return names.every(function (name) { return a[name] === b[name]; });
    };
    var ours = function (address) {
      var url = new URL(address, location.href);
      return url.origin === location.origin && (url.pathname === base || url.pathname.indexOf(base + "/") === 0);
    };

    var shown = stored();
    var kept = null;
    try {
      kept = JSON.parse(sessionStorage.getItem(key) || "null");
      sessionStorage.removeItem(key);
    } catch (error) {
      kept = null;
    }
    if (kept && kept.shown && kept.typed && same(kept.shown, shown)) {
      names.forEach(function (name) {
        var field = settings.elements[name];
        if (!field || !(name in kept.typed)) return;
        if (field.type === "checkbox") field.checked = kept.typed[name] === true;
        else field.value = String(kept.typed[name]);
      });
    }

    keep = function () {
      var typed = values();
      try {
        if (same(typed, shown)) sessionStorage.removeItem(key);
        else sessionStorage.setItem(key, JSON.stringify({ shown: shown, typed: typed }));
      } catch (error) {}
    };
    document.addEventListener("submit", function (event) {
      var form = event.target;
      if (form instanceof HTMLFormElement && ours(form.action)) keep();
    }, true);
    document.addEventListener("click", function (event) {
      var link = event.target instanceof Element ? event.target.closest("a[href]") : null;
      if (link && ours(link.href)) keep();
    }, true);
  }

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
    if (form.requestSubmit) {
      form.requestSubmit();
    } else {
      // submit() sends no submit event.
      keep();
      form.submit();
    }
  });
})();
