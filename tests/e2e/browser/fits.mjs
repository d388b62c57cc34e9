// Measures, in the page, whether its text fits where it is shown: the page
// no wider than the window; every button, tab, pill, chip, badge and tile
// within the window and within the box it sits in, its label inside it (a
// tab's or a pill's on one line); and no piece of text anywhere running out
// of the box it is laid in, or cut by a box that clips it; in the page's
// content not even with an ellipsis, but for a select's chosen value. Text
// in a box that scrolls sideways is reachable and not counted as cut.
// A field's label stays on one line; fields side by side keep their
// controls on one line, whatever their labels' lengths; a list whose rows
// are columns lines them up; and the page's name and its main button lie
// in the first screen of the page as it opens. Gives what is
// wrong, each naming the element, and how many elements were measured,
// once late font faces have swapped in.
export async function fits() {
  await document.fonts.ready;
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  await document.fonts.ready;
  const failures = [];
  let measured = 0;
  const styles = new Map();
  const style = (element) => {
    let s = styles.get(element);
    if (!s) styles.set(element, (s = getComputedStyle(element)));
    return s;
  };
  const name = (element) => {
    const text = (element.textContent || element.getAttribute("aria-label") || "").trim().replace(/\s+/g, " ");
    return `${element.tagName.toLowerCase()}${[...element.classList].map((c) => "." + c).join("")} "${text.slice(0, 40)}"`;
  };
  const shown = (element) => {
    if (element.closest("details:not([open]) > :not(summary), [hidden], template, dialog:not([open])")) return false;
    const box = element.getBoundingClientRect();
    return box.width > 1 && box.height > 1 && style(element).visibility !== "hidden";
  };
  const boxes = new Map();
  const rect = (element) => {
    let r = boxes.get(element);
    if (!r) boxes.set(element, (r = element.getBoundingClientRect()));
    return r;
  };
  const px = (value) => parseFloat(value) || 0;
  // The inside of an element's border, or of its padding too.
  const inside = (element, padding) => {
    const box = element.getBoundingClientRect();
    const s = style(element);
    const left = box.left + px(s.borderLeftWidth) + (padding ? px(s.paddingLeft) : 0);
    const right = box.right - px(s.borderRightWidth) - (padding ? px(s.paddingRight) : 0);
    return { left, right };
  };
  const clips = (element) => style(element).overflowX !== "visible";
  const scrolls = (element) => ["auto", "scroll"].includes(style(element).overflowX);
  const ellipsis = (element) => style(element).textOverflow === "ellipsis";
  // Hidden for the eye and kept for screen readers.
  const visuallyHidden = (element) => {
    const s = style(element);
    return s.position === "absolute" && (s.clip !== "auto" && s.clip !== "" || s.clipPath !== "none") && element.getBoundingClientRect().width <= 1;
  };
  const tolerance = 1;

  const root = document.documentElement;
  if (root.scrollWidth > innerWidth) failures.push(`the document is ${root.scrollWidth}px wide in ${innerWidth}px`);
  for (const scroll of document.querySelectorAll(".page-scroll")) {
    if (scroll.scrollWidth > scroll.clientWidth) failures.push(`the page is ${scroll.scrollWidth - scroll.clientWidth}px wider than the window`);
  }

  // Every piece of text: inside each box that clips it, up to the first
  // that scrolls or gives an ellipsis.
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const cut = new Set();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const parent = node.parentElement;
    if (!node.textContent.trim() || !parent || ["SCRIPT", "STYLE", "OPTION", "TEXTAREA"].includes(parent.tagName)) continue;
    if (!shown(parent)) continue;
    const range = document.createRange();
    range.selectNodeContents(node);
    const rects = [...range.getClientRects()].filter((r) => r.width > 0);
    if (!rects.length) continue;
    measured++;
    const left = Math.min(...rects.map((r) => r.left));
    const right = Math.max(...rects.map((r) => r.right));
    // The boxes it is laid in, up to one that clips it or is placed on its
    // own: the text stays inside each, over no neighbour.
    for (let box = parent; box && box !== document.body; box = box.parentElement) {
      const s = style(box);
      if (visuallyHidden(box) || clips(box)) break;
      if (!["inline", "contents"].includes(s.display)) {
        const edge = rect(box);
        if (left < edge.left - tolerance || right > edge.right + tolerance) {
          if (!cut.has(box)) failures.push(`the text "${node.textContent.trim().slice(0, 30)}" runs out of ${name(box)} (${Math.round(left)}..${Math.round(right)} in ${Math.round(edge.left)}..${Math.round(edge.right)})`);
          cut.add(box);
          break;
        }
      }
      if (["absolute", "fixed"].includes(s.position)) break;
    }
    for (let box = parent; box && box !== document.body; box = box.parentElement) {
      if (visuallyHidden(box)) break;
      if (!clips(box)) continue;
      if (scrolls(box)) break;
      // A name or a sentence of the page's content is whole, on more lines
      // if it must; only a control's chosen value may end in an ellipsis
      // (its list shows it whole).
      if (ellipsis(box)) {
        const edge = inside(box, true);
        if ((left < edge.left - tolerance || right > edge.right + tolerance) && box.closest("main") &&
            !box.closest(".combo-trigger") && !cut.has(box)) {
          cut.add(box);
          failures.push(`${name(box)} ends its text "${node.textContent.trim().slice(0, 30)}" in an ellipsis (${Math.round(right - left)}px of text in ${Math.round(edge.right - edge.left)}px)`);
        }
        break;
      }
      const edge = inside(box, false);
      if ((left < edge.left - tolerance || right > edge.right + tolerance) && !cut.has(box)) {
        cut.add(box);
        failures.push(`${name(box)} cuts its text "${node.textContent.trim().slice(0, 30)}" (${Math.round(left)}..${Math.round(right)} in ${Math.round(edge.left)}..${Math.round(edge.right)})`);
      }
    }
  }

  // The controls and tiles: inside the window and the box they sit in, and
  // their own text inside their padding, unless it ends in an ellipsis.
  const controls = document.querySelectorAll(
    "button, summary, [role=tab], .app-btn, .btn-primary, .btn-secondary, .btn-danger, .page-tab, .coach-tab, .chip, " +
    ".badge, .soon-pill, .conn-pill, .nav-item, .menu-item, .card-tile, .map-tile, .combo-trigger, [class*=tile]");
  for (const control of controls) {
    if (!shown(control) || visuallyHidden(control) || control.closest(".sr-only")) continue;
    measured++;
    const box = control.getBoundingClientRect();
    // In a box that scrolls sideways the control is reached by scrolling.
    let holder = control.parentElement;
    let scrolled = false;
    for (let b = holder; b && b !== document.body; b = b.parentElement) {
      if (scrolls(b) && !b.classList.contains("page-scroll")) scrolled = true;
    }
    if (scrolled) continue;
    if (box.left < -tolerance || box.right > innerWidth + tolerance) {
      failures.push(`${name(control)} reaches out of the window (${Math.round(box.left)}..${Math.round(box.right)})`);
      continue;
    }
    // The nearest box drawn around it: a border or a fill of its own.
    for (; holder && holder !== document.body; holder = holder.parentElement) {
      const s = style(holder);
      const framed = px(s.borderLeftWidth) > 0 || px(s.borderRightWidth) > 0 ||
        !/^(transparent|rgba\(0, 0, 0, 0\))$/.test(s.backgroundColor);
      if (framed && s.position !== "fixed") break;
    }
    // Within that box, and within every box of the layout between them
    // (a column it would run out of into its neighbour).
    if (holder && holder !== document.body && !["absolute", "fixed"].includes(style(control).position)) {
      let out = null;
      for (let b = control.parentElement; b && !out; b = b.parentElement) {
        if (!["inline", "contents"].includes(style(b).display)) {
          const edge = b === holder ? inside(b, false) : b.getBoundingClientRect();
          if (box.left < edge.left - tolerance || box.right > edge.right + tolerance) out = [b, edge];
        }
        if (b === holder || ["absolute", "fixed"].includes(style(b).position)) break;
      }
      if (out) {
        const [b, edge] = out;
        failures.push(`${name(control)} reaches out of ${name(b)} (${Math.round(box.left)}..${Math.round(box.right)} in ${Math.round(edge.left)}..${Math.round(edge.right)})`);
        continue;
      }
    }
    if (control.scrollWidth > control.clientWidth + tolerance && !ellipsis(control)) {
      failures.push(`${name(control)} is ${control.scrollWidth}px of content in ${control.clientWidth}px`);
      continue;
    }
    // A tab's or a pill's label stays on one line.
    if (control.matches("[role=tab], .page-tab, .rp-tab, .badge, .soon-pill, .conn-pill, .chip")) {
      const lines = [];
      const texts = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
      for (let node = texts.nextNode(); node; node = texts.nextNode()) {
        if (!node.textContent.trim() || !shown(node.parentElement)) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        lines.push(...[...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0));
      }
      const middle = (r) => r.top + r.height / 2;
      if (lines.some((r) => Math.abs(middle(r) - middle(lines[0])) > 3)) {
        failures.push(`${name(control)} breaks its label over lines`);
        continue;
      }
    }
    const edge = inside(control, true);
    const walk = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
    for (let node = walk.nextNode(); node; node = walk.nextNode()) {
      const parent = node.parentElement;
      if (!node.textContent.trim() || !shown(parent)) continue;
      let ended = false;
      for (let b = parent; b && b !== control.parentElement; b = b.parentElement) if (clips(b) && ellipsis(b)) ended = true;
      if (ended) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      const rects = [...range.getClientRects()].filter((r) => r.width > 0);
      if (rects.some((r) => r.left < edge.left - tolerance || r.right > edge.right + tolerance)) {
        failures.push(`${name(control)}: its text "${node.textContent.trim().slice(0, 30)}" runs out of it`);
        break;
      }
    }
  }

  // The rows of a list laid out as columns, each row's pieces on one line:
  // every column but the first starts, or ends, at one place in every row.
  for (const list of document.querySelectorAll("main ul, main ol")) {
    const rows = [];
    for (const item of list.children) {
      if (item.tagName !== "LI" || !shown(item)) continue;
      const row = item.children.length === 1 ? item.children[0] : item;
      const pieces = [...row.children].filter((piece) => shown(piece) && !visuallyHidden(piece));
      if (pieces.length < 3) continue;
      const middles = pieces.map((piece) => rect(piece).top + rect(piece).height / 2);
      if (Math.max(...middles) - Math.min(...middles) > 4) continue;
      rows.push(pieces);
    }
    const counts = new Set(rows.map((pieces) => pieces.length));
    if (rows.length < 2 || counts.size !== 1) continue;
    for (let column = 1; column < rows[0].length; column++) {
      const lefts = rows.map((pieces) => Math.round(rect(pieces[column]).left));
      const rights = rows.map((pieces) => Math.round(rect(pieces[column]).right));
      const apart = (edges) => Math.max(...edges) - Math.min(...edges) > tolerance;
      if (apart(lefts) && apart(rights)) {
        failures.push(`the rows of ${name(list)} start their column ${column + 1} at ${lefts.join(", ")}px`);
      }
    }
  }

  // A field's label, its words before its control, on one line: a caption
  // on two reads as two, and beside another field's it stands apart.
  for (const field of document.querySelectorAll(".field, .filter-field")) {
    if (!shown(field) || visuallyHidden(field)) continue;
    measured++;
    const control = field.querySelector("input, select, textarea, .combo-trigger");
    const lines = [];
    const texts = document.createTreeWalker(field, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      if (control && !(node.compareDocumentPosition(control) & Node.DOCUMENT_POSITION_FOLLOWING)) break;
      if (!node.textContent.trim() || !shown(node.parentElement) || node.parentElement.closest(".sr-only")) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      lines.push(...[...range.getClientRects()].filter((r) => r.width > 0 && r.height > 0));
    }
    const middle = (r) => r.top + r.height / 2;
    if (lines.some((r) => Math.abs(middle(r) - middle(lines[0])) > 3)) failures.push(`${name(field)} breaks its label over lines`);
  }

  // Fields in one row of a grid: their controls' tops on one line.
  const rows = new Map();
  for (const field of document.querySelectorAll(".field")) {
    const control = field.querySelector(":scope > .input, :scope > select, :scope > .combo-trigger");
    const grid = field.parentElement;
    if (!control || !shown(control) || !grid || style(grid).display !== "grid") continue;
    const key = `${Math.round(rect(field).top)}`;
    if (!rows.has(grid)) rows.set(grid, new Map());
    const row = rows.get(grid);
    if (!row.has(key)) row.set(key, []);
    row.get(key).push(control);
  }
  for (const row of rows.values()) {
    for (const controls of row.values()) {
      const tops = controls.map((c) => Math.round(c.getBoundingClientRect().top));
      if (new Set(tops).size > 1) failures.push(`the fields side by side put their controls at ${tops.join(", ")}px: ${controls.map(name).join(", ")}`);
    }
  }

  // The page's name and its main button in the first screen: their places
  // in the page, as if scrolled to its top.
  const scroll = document.querySelector(".page-scroll");
  const title = document.querySelector("main .page-header h1.page-title, main .page h1.page-title");
  const action = title && title.closest(".page-header")?.querySelector(".page-actions .app-btn-primary");
  if (scroll && title && action) {
    const bar = document.querySelector("header.top-bar");
    const under = bar ? bar.getBoundingClientRect().height : 0;
    const area = scroll.getBoundingClientRect();
    for (const element of [title, action]) {
      const box = element.getBoundingClientRect();
      const top = box.top - area.top + scroll.scrollTop;
      const bottom = top + box.height;
      if (top < under - tolerance || bottom > area.height + tolerance) {
        failures.push(`${name(element)} lies at ${Math.round(top)}..${Math.round(bottom)}px of the page, outside its first screen ${Math.round(under)}..${Math.round(area.height)}px`);
      }
    }
  }
  return { failures, measured };
}

// Measures, in the page, whether each text field's placeholder fits the
// field's room for text, as the engine lays it out (a search field may keep
// room for its clear button): typed in for a moment, it does not scroll.
// Gives what is wrong, each naming the field.
export async function placeholders() {
  await document.fonts.ready;
  const failures = [];
  const typed = "input:is([type=text], [type=search], [type=email], [type=url], [type=tel], :not([type]))[placeholder]";
  for (const field of document.querySelectorAll(typed)) {
    const box = field.getBoundingClientRect();
    if (field.value || box.width <= 1 || field.closest("[hidden], details:not([open]) > :not(summary)")) continue;
    const text = field.getAttribute("placeholder");
    field.value = text;
    const over = field.scrollWidth - field.clientWidth;
    field.value = "";
    if (over > 1) failures.push(`input${field.id ? "#" + field.id : ""}.${[...field.classList].join(".")} cuts its placeholder "${text}" by ${over}px`);
  }
  return failures;
}
