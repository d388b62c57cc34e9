// In the page, after a form's answer: its message (the main part's
// ".flash"), whether all of it shows below the sticky header, and what of
// the page's main part, drawn, lies under it (a piece of its text, or its
// tag), which a message in a room of its own leaves empty; null without a
// message. Run it with a page helper's run().
export function messageSeen() {
  const flash = document.querySelector("main .flash");
  if (!flash) return null;
  const box = flash.getBoundingClientRect();
  const header = document.querySelector(".top-bar").getBoundingClientRect();
  const area = document.querySelector(".page-scroll").getBoundingClientRect();
  const hit = document.elementFromPoint(box.left + 8, box.top + box.height / 2);
  // A closed menu's panel keeps its boxes, skipped as the page is drawn.
  const drawn = (element) => element.checkVisibility({ visibilityProperty: true, checkVisibilityCSS: true });
  const under = [...document.querySelectorAll("main *")].filter((element) => {
    if (element.contains(flash) || flash.contains(element) || !drawn(element)) return false;
    const other = element.getBoundingClientRect();
    return other.bottom > box.top + 1 && other.top < box.bottom - 1 && other.right > box.left + 1 && other.left < box.right - 1;
  }).map((element) => element.textContent.trim().replace(/\s+/g, " ").slice(0, 20) || element.tagName);
  return { shown: !!hit && flash.contains(hit) && box.top >= header.bottom - 1 && box.bottom <= area.bottom + 1, under };
}
