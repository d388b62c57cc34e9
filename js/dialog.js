// Dialogs below the title bar: `window.qorvaDialog.show(dialog)` opens a
// dialog without making the title bar inert, so the window stays usable;
// the scroll bar's room of the page's scroll area, which the style sheet
// keeps while the area stands still; and drop-down panels of
// details.dialog that never cover the rail and open where the player sees
// them.
(function () {
  var shown = [];  // open dialogs in the order shown: {dialog, focus, inert, backdrop, onClose}
  var focusable = "button, [href], input, select, textarea, [tabindex]:not([tabindex='-1'])";

  // The bar's width as the engine draws it (none where bars lie over the
  // page), read while the area still scrolls.
  function measureBar() {
    var scroll = document.querySelector(".page-scroll");
    if (!scroll || scroll.style.getPropertyValue("--scrollbar-room") || getComputedStyle(scroll).overflowY !== "scroll") return;
    scroll.style.setProperty("--scrollbar-room", scroll.offsetWidth - scroll.clientWidth + "px");
  }
  document.addEventListener("DOMContentLoaded", measureBar);

  function entryOf(dialog) {
    for (var i = 0; i < shown.length; i++) if (shown[i].dialog === dialog) return shown[i];
    return null;
  }

  function show(dialog) {
    if (!dialog || dialog.open || entryOf(dialog)) return;
    measureBar();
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

  // The part of the window the page shows: the scrolling area below the
  // title bar, less the header that sticks at its top.
  function seen(details) {
    var scroll = details.closest(".page-scroll");
    var area = scroll ? scroll.getBoundingClientRect() : { top: 0, bottom: window.innerHeight };
    var top = area.top;
    var header = scroll && scroll.querySelector(".top-bar");
    if (header && !header.contains(details)) top = Math.max(top, header.getBoundingClientRect().bottom);
    return { top: top, bottom: area.bottom };
  }

  var raised = [];  // panels this script opened upwards (others are drawn so)
  document.addEventListener("toggle", function (event) {
    var details = event.target;
    if (!(details instanceof HTMLDetailsElement) || !details.open || !details.classList.contains("dialog")) return;
    var panel = null;
    for (var i = 0; i < details.children.length; i++) {
      if (details.children[i].tagName === "DIV") { panel = details.children[i]; break; }
    }
    details.classList.remove("dialog-start");
    var at = raised.indexOf(details);
    if (at >= 0) {
      raised.splice(at, 1);
      details.classList.remove("dialog-up");
    }
    if (!panel) return;
    var bound = details.closest("main") || document.body;
    if (panel.getBoundingClientRect().left < bound.getBoundingClientRect().left) {
      details.classList.add("dialog-start");
    }
    // A panel that would open below the window's edge opens upwards when it
    // fits there: below, the player would not see it, and past the page's
    // end it would lengthen the scrolling area under the sticky sidebar.
    var area = seen(details);
    if (!details.classList.contains("dialog-up") && panel.getBoundingClientRect().bottom > area.bottom) {
      details.classList.add("dialog-up");
      if (panel.getBoundingClientRect().top >= area.top) raised.push(details);
      else details.classList.remove("dialog-up");
    }
    var box = panel.getBoundingClientRect();
    if (box.bottom > area.bottom || box.top < area.top) panel.scrollIntoView({ block: "nearest" });
  }, true);

  window.qorvaDialog = { show: show };
})();
