// Dialogs below the title bar: `window.qorvaDialog.show(dialog)` opens a
// dialog without making the title bar inert, so the window stays usable;
// and drop-down panels of details.dialog that never cover the rail.
(function () {
  var shown = [];  // open dialogs in the order shown: {dialog, focus, inert, backdrop, onClose}
  var focusable = "button, [href], input, select, textarea, [tabindex]:not([tabindex='-1'])";

  function entryOf(dialog) {
    for (var i = 0; i < shown.length; i++) if (shown[i].dialog === dialog) return shown[i];
    return null;
  }

  function show(dialog) {
    if (!dialog || dialog.open || entryOf(dialog)) return;
    var entry = { dialog: dialog, focus: document.activeElement, inert: [], backdrop: null, onClose: null };

    var stop = dialog.closest(".page-scroll") || document.body;
    for (var node = dialog; node && node !== stop && node.parentElement; node = node.parentElement) {
      var siblings = node.parentElement.children;
      for (var i = 0; i < siblings.length; i++) {
        var sibling = siblings[i];
        if (sibling === node || sibling.inert || sibling.tagName === "SCRIPT") continue;
        sibling.inert = true;
        entry.inert.push(sibling);
      }
      if (node.parentElement === stop) break;
    }

    var backdrop = document.createElement("div");
    backdrop.className = "dialog-backdrop";
    backdrop.setAttribute("aria-hidden", "true");
    dialog.parentNode.insertBefore(backdrop, dialog);
    entry.backdrop = backdrop;
    dialog.setAttribute("data-dialog", "");
    dialog.show();

    var first = dialog.querySelector("[autofocus]") || dialog.querySelector(focusable);
    if (first) first.focus();

    entry.onClose = function () {
      // A close queued before this show arrives late: the dialog is open again.
      if (dialog.open) return;
      dialog.removeEventListener("close", entry.onClose);
      entry.inert.forEach(function (element) { element.inert = false; });
      if (entry.backdrop.parentNode) entry.backdrop.parentNode.removeChild(entry.backdrop);
      dialog.removeAttribute("data-dialog");
      shown.splice(shown.indexOf(entry), 1);
      var back = entry.focus;
      if (back && back.isConnected && typeof back.focus === "function") back.focus();
    };
    dialog.addEventListener("close", entry.onClose);
    shown.push(entry);
  }

  document.addEventListener("keydown", function (event) {
    if (event.key !== "Escape" || event.defaultPrevented) return;
    var open = shown.filter(function (entry) { return entry.dialog.open; });
    if (!open.length) return;
    event.preventDefault();
    var dialog = open[open.length - 1].dialog;
    var cancel = new Event("cancel", { cancelable: true });
    if (dialog.dispatchEvent(cancel)) dialog.close();
  });

  document.addEventListener("toggle", function (event) {
    var details = event.target;
    if (!(details instanceof HTMLDetailsElement) || !details.open || !details.classList.contains("dialog")) return;
    var panel = null;
    for (var i = 0; i < details.children.length; i++) {
      if (details.children[i].tagName === "DIV") { panel = details.children[i]; break; }
    }
    details.classList.remove("dialog-start");
    if (!panel) return;
    var bound = details.closest("main") || document.body;
    if (panel.getBoundingClientRect().left < bound.getBoundingClientRect().left) {
      details.classList.add("dialog-start");
    }
  }, true);

  window.qorvaDialog = { show: show };
})();
