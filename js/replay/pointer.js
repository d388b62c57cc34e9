// Following a pressed pointer until it is released, even off the element.
export function followPointer(element, { start, move, end }) {
  element.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    if (start(event) === false) return;
    const id = event.pointerId;
    try {
      element.setPointerCapture(id);
    } catch {
      // The window's listeners carry the drag.
    }
    const onMove = (e) => { if (e.pointerId === id) move(e); };
    const onEnd = (e) => {
      if (e.pointerId !== id) return;
      window.removeEventListener("pointermove", onMove);
      window.removeEventListener("pointerup", onEnd);
      window.removeEventListener("pointercancel", onEnd);
      if (end) end(e);
    };
    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onEnd);
    window.addEventListener("pointercancel", onEnd);
  });
}
