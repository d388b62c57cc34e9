// Dialogs below the title bar: `window.qorvaDialog.show(dialog)` opens a
// dialog without making the title bar inert, so the window stays usable;
// the scroll bar's room of the page's scroll area, which the style sheet
// keeps while the area stands still; and the drop-down panels of
// confirmations and menus, which never cover the rail and open inside the
// part of the window the page shows.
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

  // Drop-down panels: the first child div of a details.dialog (a
  // confirmation, a menu of sets, a setting) and of a menu
  // (details[data-header-menu]: the header's and a row's). One rule places
  // them all inside the part of the window the page shows.
  var popovers = "details.dialog, details[data-header-menu]";

  function panelOf(details) {
    for (var i = 0; i < details.children.length; i++) {
      if (details.children[i].tagName === "DIV") return details.children[i];
    }
    return null;
  }

  // The scrolling area below the title bar, less the header that sticks at
  // its top (unless the panel opens from it).
  function seen(details) {
    var scroll = details.closest(".page-scroll");
    var area = scroll ? scroll.getBoundingClientRect() : { top: 0, bottom: window.innerHeight };
    var top = area.top;
    var header = scroll && scroll.querySelector(".top-bar");
    if (header && !header.contains(details)) top = Math.max(top, header.getBoundingClientRect().bottom);
    return { top: top, bottom: Math.min(area.bottom, window.innerHeight) };
  }

  // Whether scrolling the page moves the panel: not in the sticky header.
  function scrolls(details) {
    for (var node = details; node && !node.classList.contains("page-scroll"); node = node.parentElement) {
      var position = getComputedStyle(node).position;
      if (position === "sticky" || position === "fixed") return false;
    }
    return !!node;
  }

  var drawnUp = new WeakMap();  // details: whether the page draws its panel above it

  function place(details) {
    var panel = panelOf(details);
    if (!panel) return;
    if (!drawnUp.has(details)) drawnUp.set(details, details.classList.contains("dialog-up"));
    var up = drawnUp.get(details);
    details.classList.remove("dialog-start");
    details.classList.toggle("dialog-up", up);
    panel.style.maxHeight = "";
    panel.style.overflowY = "";
    // Left-aligned where right-aligned it would cover the navigation rail.
    var bound = details.closest("main") || document.body;
    if (panel.getBoundingClientRect().left < bound.getBoundingClientRect().left) {
      details.classList.add("dialog-start");
    }
    // On its own side when it fits there, else on the other. Else, when
    // the page's scrolling moves it, on its own side with the page
    // scrolled to it; in the sticky header, on the side with more room.
    // Taller than that room, it is cut to it and scrolls inside. Below the
    // window's edge the player would not see it, and past the page's end
    // it would lengthen the scrolling area under the sticky sidebar.
    var area = seen(details);
    var fits = function (box) { return box.top >= area.top - 0.5 && box.bottom <= area.bottom + 0.5; };
    if (fits(panel.getBoundingClientRect())) return;
    details.classList.toggle("dialog-up", !up);
    if (fits(panel.getBoundingClientRect())) return;
    details.classList.toggle("dialog-up", up);
    var box = panel.getBoundingClientRect();
    var own = details.getBoundingClientRect();
    var gap = up ? own.top - box.bottom : box.top - own.bottom;
    var moves = scrolls(details);
    var room = area.bottom - area.top - own.height - gap;
    if (!moves) {
      var below = area.bottom - own.bottom - gap;
      var above = own.top - gap - area.top;
      if ((above > below) !== up) {
        up = !up;
        details.classList.toggle("dialog-up", up);
        box = panel.getBoundingClientRect();
      }
      room = up ? above : below;
    }
    if (box.height > room) {
      panel.style.maxHeight = Math.max(room, 0) + "px";
      panel.style.overflowY = "auto";
      box = panel.getBoundingClientRect();
    }
    if (moves) {
      var by = box.bottom > area.bottom ? box.bottom - area.bottom : box.top < area.top ? box.top - area.top : 0;
      if (by) details.closest(".page-scroll").scrollBy(0, by);
    }
  }

  document.addEventListener("toggle", function (event) {
    var details = event.target;
    if (!(details instanceof HTMLDetailsElement) || !details.matches(popovers)) return;
    // (Its summary's tooltip, tooltips.js, shows none while it is open.)
    if (details.open) place(details);
  }, true);

  window.addEventListener("resize", function () {
    document.querySelectorAll("details[open]").forEach(function (details) {
      if (details.matches(popovers)) place(details);
    });
  });

  window.qorvaDialog = { show: show };
})();
