// Measures, in the page, the shell's header and the panels it opens: the
// menu button and each header menu's button are what a click at their
// centre reaches; the opened drawer covers the window below the header,
// holds the page still, and shows each of its links inside it, reached at
// its centre; the header's controls stay where they are while the drawer
// or a dialog is open; and, with the page as loaded, with the drawer open
// and with each header menu open in turn, no run of text is drawn over a
// run of text of another element. Every drop-down panel of the page (a
// header or row menu, a confirmation, a select's list), opened with its
// button scrolled to the window's bottom, lies inside the part of the
// window the page shows, and its button shows no tooltip over it while it
// is open.
// Gives what is wrong, each naming the element and the state.
export async function menus() {
  await document.fonts.ready;
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const failures = [];
  const name = (element) => {
    const text = (element.textContent || element.getAttribute("aria-label") || "").trim().replace(/\s+/g, " ");
    return `${element.tagName.toLowerCase()}${[...element.classList].slice(0, 3).map((c) => "." + c).join("")} "${text.slice(0, 30)}"`;
  };
  const shown = (element) => {
    if (element.closest("details:not([open]) > :not(summary), [hidden], template, dialog:not([open]), .sr-only")) return false;
    const box = element.getBoundingClientRect();
    const s = getComputedStyle(element);
    return box.width > 1 && box.height > 1 && s.visibility !== "hidden" && s.display !== "none";
  };
  const centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];
  // Whether a click at the element's centre reaches it.
  const reached = (element) => {
    const hit = document.elementFromPoint(...centre(element.getBoundingClientRect()));
    return !!hit && (hit === element || element.contains(hit));
  };
  const header = document.querySelector("header.top-bar");
  if (!header) return failures;
  const drawer = header.querySelector("details.app-drawer");
  const menuList = [...header.querySelectorAll("details[data-header-menu]")];
  const buttons = [drawer, ...menuList].filter(Boolean).map((d) => d.querySelector(":scope > summary")).filter(shown);
  for (const button of buttons) {
    if (!reached(button)) {
      const hit = document.elementFromPoint(...centre(button.getBoundingClientRect()));
      failures.push(`${name(button)} lies under ${hit ? name(hit) : "nothing"}`);
    }
  }

  // Every run of text the eye can see: its line boxes, cut to the boxes
  // that clip them and to the window.
  const clipOf = (element) => {
    let box = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (let b = element.parentElement; b; b = b.parentElement) {
      const s = getComputedStyle(b);
      if (s.overflowX !== "visible" || s.overflowY !== "visible") {
        const r = b.getBoundingClientRect();
        box = { left: Math.max(box.left, r.left), top: Math.max(box.top, r.top),
          right: Math.min(box.right, r.right), bottom: Math.min(box.bottom, r.bottom) };
      }
      if (s.position === "fixed") break;
    }
    return box;
  };
  const runs = () => {
    const found = [];
    const clips = new Map();
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      if (!node.textContent.trim() || !parent || ["SCRIPT", "STYLE", "OPTION", "TEXTAREA"].includes(parent.tagName)) continue;
      if (!shown(parent) || parseFloat(getComputedStyle(parent).opacity) === 0) continue;
      let clip = clips.get(parent);
      if (!clip) clips.set(parent, (clip = clipOf(parent)));
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const r of range.getClientRects()) {
        const box = { left: Math.max(r.left, clip.left), top: Math.max(r.top, clip.top),
          right: Math.min(r.right, clip.right), bottom: Math.min(r.bottom, clip.bottom) };
        if (box.right - box.left > 2 && box.bottom - box.top > 2) found.push({ node, parent, box });
      }
    }
    return found;
  };
  const filled = (s) => {
    const colour = s.backgroundColor;
    const m = /rgba?\(([^)]*)\)/.exec(colour);
    if (!m) return colour !== "transparent";
    const parts = m[1].split(/[ ,/]+/).filter(Boolean);
    return parts.length < 4 || parseFloat(parts[3]) >= 0.9;
  };
  // A box filled by itself, or by a layer drawn behind it (the header's).
  const opaque = (element) => {
    if (["IMG", "VIDEO", "CANVAS", "IFRAME"].includes(element.tagName)) return true;
    if (filled(getComputedStyle(element))) return true;
    return ["::before", "::after"].some((pseudo) => {
      const s = getComputedStyle(element, pseudo);
      return s.content !== "none" && s.position === "absolute" && filled(s);
    });
  };
  // Of two runs whose boxes cross, the one painted lower is hidden when a
  // filled box lies between them at the crossing.
  const drawnOver = (a, b, x, y) => {
    const stack = document.elementsFromPoint(x, y);
    const ia = stack.findIndex((e) => e.contains(a.parent));
    const ib = stack.findIndex((e) => e.contains(b.parent));
    if (ia < 0 || ib < 0 || ia === ib) return true;
    const [low, from, to] = ia < ib ? [b, ia, ib] : [a, ib, ia];
    for (let i = from; i < to; i++) {
      if (!stack[i].contains(low.parent) && opaque(stack[i])) return false;
    }
    return true;
  };
  const overlaps = (state) => {
    const found = runs().sort((p, q) => p.box.top - q.box.top);
    const seen = new Set();
    for (let i = 0; i < found.length; i++) {
      const a = found[i];
      for (let j = i + 1; j < found.length && found[j].box.top < a.box.bottom - 2; j++) {
        const b = found[j];
        if (a.node === b.node) continue;
        const left = Math.max(a.box.left, b.box.left);
        const right = Math.min(a.box.right, b.box.right);
        const top = Math.max(a.box.top, b.box.top);
        const bottom = Math.min(a.box.bottom, b.box.bottom);
        if (right - left <= 2 || bottom - top <= 2) continue;
        if (!drawnOver(a, b, (left + right) / 2, (top + bottom) / 2)) continue;
        const key = `${name(a.parent)}|${name(b.parent)}`;
        if (seen.has(key)) continue;
        seen.add(key);
        failures.push(`${state}: the text "${a.node.textContent.trim().slice(0, 30)}" of ${name(a.parent)} ` +
          `is drawn over "${b.node.textContent.trim().slice(0, 30)}" of ${name(b.parent)}`);
      }
    }
  };

  // The header's controls, where they are drawn.
  const controls = [...header.querySelectorAll("*")].filter((e) => shown(e) && !e.closest(".app-drawer > :not(summary)"));
  const places = () => controls.map((e) => {
    const r = e.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 2) / 2).join(",");
  });
  const still = (state, before) => {
    const moved = places().map((place, i) => (place === before[i] ? null : `${name(controls[i])} ${before[i]} -> ${place}`)).filter(Boolean);
    if (moved.length) failures.push(`${state}: the header moves: ${moved.slice(0, 3).join("; ")}`);
  };
  const loaded = places();

  overlaps("as loaded");
  if (window.qorvaDialog && header.closest(".page-scroll")) {
    const dialog = document.createElement("dialog");
    dialog.textContent = "dialog";
    header.parentElement.append(dialog);
    window.qorvaDialog.show(dialog);
    still("a dialog open", loaded);
    const closed = new Promise((r) => dialog.addEventListener("close", r, { once: true }));
    dialog.close();
    await closed;
    dialog.remove();
  }
  if (drawer && shown(drawer.querySelector(":scope > summary"))) {
    drawer.open = true;
    still("drawer open", loaded);
    const panel = drawer.querySelector(":scope > :not(summary)");
    const box = panel.getBoundingClientRect();
    const below = header.getBoundingClientRect().bottom;
    const off = [box.left, box.top - below, innerWidth - box.right, innerHeight - box.bottom].map(Math.abs);
    if (off.some((d) => d > 1)) {
      failures.push(`the drawer covers ${Math.round(box.left)},${Math.round(box.top)}..${Math.round(box.right)},${Math.round(box.bottom)}, ` +
        `not the window below the header (0,${Math.round(below)}..${innerWidth},${innerHeight})`);
    }
    const scroll = drawer.closest(".page-scroll");
    if (scroll && getComputedStyle(scroll).overflowY !== "hidden") failures.push("the page scrolls under the open drawer");
    for (const link of panel.querySelectorAll("a")) {
      const r = link.getBoundingClientRect();
      const inside = r.left >= box.left - 1 && r.right <= box.right + 1 && r.top >= box.top - 1 && r.bottom <= box.bottom + 1;
      if (!inside || !reached(link)) failures.push(`drawer: ${name(link)} is ${inside ? "under another element" : "outside the drawer"}`);
    }
    overlaps("drawer open");
    drawer.open = false;
  }
  for (const menu of menuList) {
    if (!shown(menu.querySelector(":scope > summary"))) continue;
    menu.open = true;
    overlaps(`${name(menu.querySelector(":scope > summary"))} open`);
    menu.open = false;
  }

  // Each drop-down panel opened with its button as low in the window as
  // the page scrolls: inside the window below the header (a header menu's
  // below the title bar), the page's scrolling as it was before.
  const scroll = header.closest(".page-scroll");
  const behaviour = scroll.style.scrollBehavior;
  scroll.style.scrollBehavior = "auto";
  const top = scroll.scrollTop;
  const area = scroll.getBoundingClientRect();
  for (const details of document.querySelectorAll("details.dialog, details[data-header-menu]")) {
    const summary = details.querySelector(":scope > summary");
    const panel = details.querySelector(":scope > div");
    if (!panel || !summary || !shown(summary) || details.open) continue;
    const inHeader = header.contains(details);
    if (!inHeader) scroll.scrollTop += summary.getBoundingClientRect().bottom - (area.bottom - 8);
    // Its tooltip is the page's (tooltips.js): a title left on it would
    // be the engine's own, which stays where it was drawn.
    const tip = summary.getAttribute("data-tip") ?? summary.getAttribute("title");
    const toggled = new Promise((r) => details.addEventListener("toggle", r, { once: true }));
    details.open = true;
    await toggled;
    const box = panel.getBoundingClientRect();
    const from = inHeader ? area.top : header.getBoundingClientRect().bottom;
    const state = `${name(summary)} opened at ${Math.round(summary.getBoundingClientRect().bottom)}px`;
    if (box.top < from - 1 || box.bottom > area.bottom + 1 || box.left < -1 || box.right > innerWidth + 1) {
      failures.push(`${state}: its panel lies at ${Math.round(box.left)},${Math.round(box.top)}..${Math.round(box.right)},${Math.round(box.bottom)}, ` +
        `outside the window's ${0},${Math.round(from)}..${innerWidth},${Math.round(area.bottom)}`);
    } else if (!panel.contains(document.elementFromPoint(box.left + box.width / 2, box.top + Math.min(12, box.height / 2)))) {
      failures.push(`${state}: its panel lies under another element`);
    }
    if (tip !== null && (summary.hasAttribute("title") || document.querySelector(".page-tip:not([hidden])")))
      failures.push(`${state}: its tooltip "${tip}" shows over its panel`);
    const closed = new Promise((r) => details.addEventListener("toggle", r, { once: true }));
    details.open = false;
    await closed;
    if (tip !== null && summary.getAttribute("data-tip") !== tip) failures.push(`${state}: its tooltip is gone once closed`);
    scroll.scrollTop = top;
  }
  // And each searchable select's list (select.js places it over the page,
  // the header too).
  for (const trigger of document.querySelectorAll(".combo-trigger")) {
    const panel = trigger.nextElementSibling;
    if (!shown(trigger) || trigger.disabled || !panel || !panel.classList.contains("combo-panel")) continue;
    scroll.scrollTop += trigger.getBoundingClientRect().bottom - (area.bottom - 8);
    trigger.click();
    const box = panel.getBoundingClientRect();
    if (panel.hidden || box.top < area.top - 1 || box.bottom > area.bottom + 1 || box.left < -1 || box.right > innerWidth + 1) {
      failures.push(`${name(trigger)} opened at ${Math.round(trigger.getBoundingClientRect().bottom)}px: its list lies at ` +
        `${Math.round(box.left)},${Math.round(box.top)}..${Math.round(box.right)},${Math.round(box.bottom)}, outside the window below the title bar`);
    }
    trigger.click();
    scroll.scrollTop = top;
  }
  scroll.style.scrollBehavior = behaviour;
  return failures;
}
