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
  // drawn), else its description.
  function take(element) {
    var text = element.getAttribute("title");
    if (text === null) return;
    element.removeAttribute("title");
    keep(element, text);
  }
  function keep(element, text) {
    var named = element.getAttribute("data-tip-name") === "1";
    if (!text.trim()) {
      element.removeAttribute("data-tip");
      return;
    }
    element.setAttribute("data-tip", text);
    var drawn = typeof element.innerText === "string" ? element.innerText : element.textContent;
    if (named || (!element.hasAttribute("aria-label") && !element.hasAttribute("aria-labelledby") && !(drawn || "").trim())) {
      element.setAttribute("aria-label", text);
      element.setAttribute("data-tip-name", "1");
    } else if (element.getAttribute("aria-label") !== text) {
      element.setAttribute("aria-description", text);
    }
    if (element === target && tip && !tip.hidden) tip.textContent = text;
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
    if (root.hasAttribute("title")) take(root);
    if (root instanceof SVGElement && root.localName === "title") takeSvg(root);
    root.querySelectorAll("[title]").forEach(take);
    root.querySelectorAll("svg title").forEach(takeSvg);
  }
  sweep(document.body);
  new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.type === "attributes") {
        if (record.target.hasAttribute("title")) take(record.target);
      } else {
        record.addedNodes.forEach(sweep);
        if (record.target instanceof SVGElement && record.target.localName === "title") takeSvg(record.target);
      }
    });
  }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ["title"] });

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

  function holder(node) {
    return node && node.closest ? node.closest("[data-tip]") : null;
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
