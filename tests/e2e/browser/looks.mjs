// Measures, in the page, what a player sees of the controls the style sheet
// draws: buttons as high as their size asks, in 14px semibold with a 1px
// border, their icon and label on one line; one chevron per select; the
// search field as one box with its magnifier inside; tab strips and the page
// that do not scroll; a "soon" pill as readable as its button's label; a
// badge's icon apart from its label; a one-choice list's marks round.
// Gives the list of what is wrong, each naming the element.
export async function looks() {
  const failures = [];
  const fail = (what) => failures.push(what);
  const shown = (element) => {
    if (!element.isConnected || element.closest("details:not([open]) > :not(summary)")) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== "hidden";
  };
  const name = (element) => {
    const text = (element.textContent || element.getAttribute("aria-label") || "").trim().replace(/\s+/g, " ");
    return `${element.tagName.toLowerCase()}.${[...element.classList].join(".")} "${text.slice(0, 40)}"`;
  };
  // The boxes of an element's own text, without its icons.
  const textLines = (element) => {
    const tops = [];
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.textContent.trim() || !shown(node.parentElement)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) if (rect.width > 0) tops.push(rect);
    }
    return tops;
  };
  // Icon and label side by side: the icon's middle within the text's line
  // and every piece of text on that one line.
  const oneLine = (element, icon) => {
    const lines = textLines(element);
    if (!lines.length) return true;
    const first = lines[0];
    if (lines.some((r) => Math.abs(r.top + r.height / 2 - (first.top + first.height / 2)) > 3)) return false;
    const box = icon.getBoundingClientRect();
    const middle = box.top + box.height / 2;
    return middle > first.top - 2 && middle < first.bottom + 2;
  };
  const rgb = (text) => (text.match(/[\d.]+/g) || []).map(Number);
  const over = (top, under) => {
    const a = top.length > 3 ? top[3] : 1;
    return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a));
  };
  const luminance = (c) => {
    const [r, g, b] = c.map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  // The colour behind an element: the first ancestor with a fill.
  const behind = (element) => {
    for (let node = element.parentElement; node; node = node.parentElement) {
      const fill = rgb(getComputedStyle(node).backgroundColor);
      if (fill.length === 3 || (fill.length === 4 && fill[3] > 0)) return over(fill, [11, 12, 11]);
    }
    return [11, 12, 11];
  };

  const root = document.documentElement;
  if (root.scrollHeight > innerHeight || root.scrollWidth > innerWidth) {
    fail(`the document scrolls: ${root.scrollWidth}x${root.scrollHeight} in ${innerWidth}x${innerHeight}`);
  }
  const scroll = document.querySelector(".page-scroll");
  if (scroll && scroll.scrollWidth > scroll.clientWidth) {
    fail(`the page is ${scroll.scrollWidth - scroll.clientWidth}px wider than the window`);
  }

  for (const button of document.querySelectorAll(".app-btn, .btn-primary, .btn-secondary, .btn-danger")) {
    if (!shown(button)) continue;
    const style = getComputedStyle(button);
    const least = button.classList.contains("btn-sm") ? 32 : button.classList.contains("btn-lg") ? 48 : 40;
    const height = button.getBoundingClientRect().height;
    if (height + 0.5 < least) fail(`${name(button)} is ${height}px high, not at least ${least}px`);
    if (style.fontSize !== "14px" || style.fontWeight !== "600") fail(`${name(button)} in ${style.fontSize} ${style.fontWeight}`);
    if (style.borderTopWidth !== "1px" || style.borderTopStyle !== "solid") fail(`${name(button)} has a ${style.borderTopWidth} ${style.borderTopStyle} border`);
    const icon = button.querySelector("svg");
    if (icon && !oneLine(button, icon)) fail(`${name(button)}: icon and label not on one line`);
    const pill = button.querySelector(".soon-pill");
    if (pill) {
      // Text and fill fade together with the button: compare them as shown.
      const opacity = Number(style.opacity);
      const under = behind(button);
      const fill = over(rgb(style.backgroundColor), under);
      const shownAs = (colour) => over([...over(rgb(colour), fill), opacity], under);
      const pillContrast = contrast(shownAs(getComputedStyle(pill).color), over([...fill, opacity], under));
      if (pillContrast < 3) fail(`${name(button)}: its pill reads at a contrast of ${pillContrast.toFixed(2)}`);
    }
  }

  for (const select of document.querySelectorAll("select")) {
    const trigger = select.nextElementSibling;
    if (!trigger || !trigger.classList.contains("combo-trigger")) {
      fail(`select ${select.name} is not enhanced`);
      continue;
    }
    if (!shown(trigger)) continue;
    const chevrons = trigger.querySelectorAll(".combo-chevron").length + (getComputedStyle(trigger).backgroundImage !== "none" ? 1 : 0);
    if (chevrons !== 1) fail(`select ${select.name} shows ${chevrons} chevrons`);
    if (trigger.getBoundingClientRect().height + 0.5 < 40) fail(`select ${select.name} is ${trigger.getBoundingClientRect().height}px high`);
  }

  for (const box of document.querySelectorAll(".filter-search")) {
    const input = box.querySelector("input");
    const icon = box.querySelector("svg");
    const style = getComputedStyle(box);
    const outer = box.getBoundingClientRect();
    const field = input.getBoundingClientRect();
    const mark = icon.getBoundingClientRect();
    // The outline, or the accent while the input has the focus.
    const edge = box.matches(":focus-within") ? "rgb(200, 245, 60)" : "rgb(91, 98, 90)";
    if (style.borderTopWidth !== "1px" || style.borderTopColor !== edge) fail(`the search field has no box (${style.borderTopWidth} ${style.borderTopColor})`);
    if (outer.height + 0.5 < 40 || outer.height > 48) fail(`the search field is ${outer.height}px high`);
    if (mark.top < outer.top || mark.bottom > outer.bottom || mark.right > field.left) fail("the magnifier is not inside the field, before the input");
    if (Math.abs(mark.top + mark.height / 2 - (field.top + field.height / 2)) > 2) fail("the magnifier is not on the input's line");
  }

  // Other icons beside their text: more filters' chevron, a vote result's face.
  for (const holder of document.querySelectorAll(".filter-more__summary, .vote-result")) {
    const icon = holder.querySelector("svg");
    if (shown(holder) && icon && !oneLine(holder, icon)) fail(`${name(holder)}: icon and text not on one line`);
  }

  // A badge's icon stands apart from its label, as the space between them asks.
  for (const badge of document.querySelectorAll(".badge, .soon-pill")) {
    const icon = badge.querySelector("svg");
    const lines = icon && shown(badge) ? textLines(badge) : [];
    if (lines.length && lines[0].left - icon.getBoundingClientRect().right < 2) fail(`${name(badge)}: its icon touches its label`);
  }

  // A one-choice list's marks are round, and its chosen mark a dot, apart
  // from the square check boxes (a closed panel's too: as it opens).
  const round = (style) => {
    const radius = style.borderTopLeftRadius;
    return radius.endsWith("%") ? parseFloat(radius) >= 50 : parseFloat(radius) >= parseFloat(style.width) / 2 - 0.5;
  };
  for (const radio of document.querySelectorAll("input[type=radio]")) {
    const mark = getComputedStyle(radio);
    if (mark.appearance !== "none") continue;
    const dot = getComputedStyle(radio, "::before");
    if (!round(mark) || !round(dot)) fail(`the choice ${radio.name}=${radio.value} is drawn square (${mark.borderTopLeftRadius}, its dot ${dot.borderTopLeftRadius})`);
  }

  for (const tabs of document.querySelectorAll(".page-tabs")) {
    if (tabs.scrollHeight > tabs.clientHeight || tabs.scrollWidth > tabs.clientWidth) {
      fail(`the tab strip scrolls: ${tabs.scrollWidth}x${tabs.scrollHeight} in ${tabs.clientWidth}x${tabs.clientHeight}`);
    }
  }
  return failures;
}
