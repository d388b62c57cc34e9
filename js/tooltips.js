// The pages' tooltips, drawn by the page: an element's title (or an SVG
// shape's <title>) becomes its data-tip, shown under it (above it where the
// window has no room below) once the pointer rests on it or the keyboard
// reaches it. A tip goes when its control is pressed, the page scrolls, a
// panel opens or the page is left, and a summary whose panel is open shows
// none. WebKitGTK's own tooltip of a title stays where it was drawn until
// the pointer moves: over the next page, or over the panel its control
// opened.
(function () {
  var DELAY = 500;  // as long as GTK waits before its own tooltip
  var tip = null;
  var target = null;   // the element the tip is shown or due for
  var timer = 0;
  var pressed = null;  // pressed while its tip was due or shown: none until the pointer leaves it
  var moved = false;   // the pointer moved on this page: a still pointer over a new page shows nothing
  var start = null;
  var keyed = false;   // a key was pressed on this page: a focus from the keyboard shows the tip

  // Moves a title into data-tip, keeping what it gave assistive technology:
  // the name of an element that shows no name of its own (no label, no text
  // it shows), else its description.
  function take(element) {
    var text = element.getAttribute("title");
    if (text === null) return;
    element.removeAttribute("title");
    keep(element, text);
  }
  function keep(element, text) {
    if (!text.trim()) {
      element.removeAttribute("data-tip");
      name(element);
      return;
    }
    element.setAttribute("data-tip", text);
    watch(element);
    if (element === target && tip && !tip.hidden) tip.textContent = text;
  }

  // Whether the element holds text of its own that shows wherever the
  // element does: text its rules leave out (display: none, as at a narrower
  // window) or that assistive technology is told to pass over shows no name,
  // while what hides the whole page for a moment (its body hidden while it
  // goes to its place) hides no name.
  function shows(node) {
    for (var child = node.firstChild; child; child = child.nextSibling) {
      if (child.nodeType === 3) {
        if (/\S/.test(child.data)) return true;
      } else if (child.nodeType === 1) {
        if (child.getAttribute("aria-hidden") === "true") continue;
        if (child instanceof SVGElement && (child.localName === "title" || child.localName === "desc")) continue;
        if (getComputedStyle(child).display === "none") continue;
        if (shows(child)) return true;
      }
    }
    return false;
  }
  function set(element, attribute, value) {
    if (element.getAttribute(attribute) !== value) element.setAttribute(attribute, value);
  }
  function drop(element, attribute) {
    if (element.hasAttribute(attribute)) element.removeAttribute(attribute);
  }
  // Decides again what the tip is to assistive technology, whenever what
  // the element shows may have changed: its tip is its name while it shows
  // none of its own (data-tip-name marks a name given here), else its
  // description.
  function name(element) {
    var text = element.getAttribute("data-tip");
    var ours = element.getAttribute("data-tip-name") === "1";
    if (text === null) {
      if (ours) {
        drop(element, "aria-label");
        drop(element, "data-tip-name");
      }
      drop(element, "aria-description");
      return;
    }
    var labelled = (!ours && element.hasAttribute("aria-label")) || element.hasAttribute("aria-labelledby");
    if (!labelled && !shows(element)) {
      set(element, "aria-label", text);
      set(element, "data-tip-name", "1");
      drop(element, "aria-description");
      return;
    }
    if (ours) {
      drop(element, "aria-label");
      drop(element, "data-tip-name");
    }
    if (element.getAttribute("aria-label") !== text) set(element, "aria-description", text);
    else drop(element, "aria-description");
  }
  // An SVG drawing's <title> child: its shape's tooltip.
  function takeSvg(title) {
    var shape = title.parentNode;
    if (!shape || !(shape instanceof SVGElement)) return;
    var text = title.textContent || "";
    shape.removeChild(title);
    keep(shape, text);
  }
  function sweep(root) {
    if (root.nodeType !== 1) return;
    // Holders put back into the page (moved, or taken out and in again).
    if (root.hasAttribute("data-tip")) watch(root);
    root.querySelectorAll("[data-tip]").forEach(watch);
    if (root.hasAttribute("title")) take(root);
    if (root instanceof SVGElement && root.localName === "title") takeSvg(root);
    root.querySelectorAll("[title]").forEach(take);
    root.querySelectorAll("svg title").forEach(takeSvg);
  }
  function watch(element) {
    if (sizes) sizes.observe(element);
    name(element);
  }
  function unwatch(root) {
    if (!sizes || root.nodeType !== 1 || root.isConnected) return;
    if (root.hasAttribute("data-tip")) sizes.unobserve(root);
    root.querySelectorAll("[data-tip]").forEach(function (element) { sizes.unobserve(element); });
  }
  function holder(node) {
    var element = node && node.nodeType === 1 ? node : node && node.parentElement;
    return element && element.closest ? element.closest("[data-tip]") : null;
  }
  // What an element shows changes with its box: text shown or left out at
  // another window's or container's width.
  var sizes = window.ResizeObserver ? new ResizeObserver(function (entries) {
    entries.forEach(function (entry) { name(entry.target); });
  }) : null;
  sweep(document.body);
  new MutationObserver(function (records) {
    var changed = new Set();
    records.forEach(function (record) {
      if (record.type === "attributes" && record.attributeName === "title") {
        if (record.target.hasAttribute("title")) take(record.target);
      } else if (record.type === "childList") {
        record.addedNodes.forEach(sweep);
        record.removedNodes.forEach(unwatch);
        if (record.target instanceof SVGElement && record.target.localName === "title") takeSvg(record.target);
      }
      // Text or a part of it shown or hidden, in a holder of a tip.
      var at = holder(record.target);
      if (at) changed.add(at);
    });
    changed.forEach(name);
  }).observe(document.body, {
    subtree: true, childList: true, characterData: true, attributes: true,
    attributeFilter: ["title", "class", "hidden", "aria-hidden"],
  });

  // The summary of an open panel: its tip would lie over the panel.
  function opened(element) {
    return element.localName === "summary" && element.parentElement instanceof HTMLDetailsElement && element.parentElement.open;
  }

  function place() {
    var box = target.getBoundingClientRect();
    var size = tip.getBoundingClientRect();
    var gap = 6;
    var left = Math.max(8, Math.min(innerWidth - 8 - size.width, box.left + box.width / 2 - size.width / 2));
    var top = box.bottom + gap;
    if (top + size.height > innerHeight - 8 && box.top - gap - size.height >= 8) top = box.top - gap - size.height;
    tip.style.left = Math.round(left) + "px";
    tip.style.top = Math.round(top) + "px";
  }

  function show() {
    timer = 0;
    if (!target || !target.isConnected || !target.hasAttribute("data-tip") || opened(target)) return;
    if (!tip) {
      tip = document.createElement("div");
      tip.className = "page-tip";
      tip.id = "page-tip";
      tip.setAttribute("role", "tooltip");
      tip.hidden = true;
      document.body.appendChild(tip);
    }
    tip.textContent = target.getAttribute("data-tip");
    tip.hidden = false;
    place();
  }

  function hide() {
    if (timer) clearTimeout(timer);
    timer = 0;
    target = null;
    if (tip) tip.hidden = true;
  }

  function due(element) {
    if (element === target) return;
    hide();
    if (!element || element === pressed) return;
    target = element;
    timer = setTimeout(show, DELAY);
  }

  document.addEventListener("pointermove", function (event) {
    if (event.pointerType && event.pointerType !== "mouse") return;
    if (!start) start = [event.clientX, event.clientY];
    else if (event.clientX !== start[0] || event.clientY !== start[1]) moved = true;
    var over = holder(event.target);
    if (pressed && pressed !== over) pressed = null;
    if (moved) due(over);
  }, true);
  document.addEventListener("pointerover", function (event) {
    if (event.pointerType && event.pointerType !== "mouse") return;
    var over = holder(event.target);
    if (pressed && pressed !== over) pressed = null;
    if (moved) due(over);
  }, true);
  document.documentElement.addEventListener("pointerleave", function () {
    pressed = null;
    hide();
  });
  document.addEventListener("pointerdown", function (event) {
    pressed = holder(event.target);
    hide();
  }, true);
  document.addEventListener("click", function (event) {
    // A click without a press (the keyboard's, a script's) counts too.
    if (!pressed) pressed = holder(event.target);
    hide();
  }, true);
  document.addEventListener("keydown", function (event) {
    keyed = true;
    if (target) {
      if (event.key === "Escape" || event.key === "Enter" || event.key === " ") pressed = target;
      hide();
    }
  }, true);
  document.addEventListener("focusin", function (event) {
    var element = holder(event.target);
    if (!keyed || !element || element !== event.target) return;
    try {
      if (!element.matches(":focus-visible")) return;
    } catch (error) {}
    due(element);
  });
  document.addEventListener("focusout", function (event) {
    if (event.target === target) hide();
  });
  document.addEventListener("scroll", hide, true);
  document.addEventListener("toggle", function (event) {
    if (event.target.open) hide();
  }, true);
  window.addEventListener("resize", hide);
  window.addEventListener("blur", hide);
  // Also as the page goes into WebKit's page cache, so that the way back
  // shows none.
  window.addEventListener("pagehide", function () {
    pressed = null;
    moved = false;
    start = null;
    hide();
  });
})();
