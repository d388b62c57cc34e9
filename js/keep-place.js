// Places kept across a page's round trips, on every page of the window:
// a form of a row or a box comes back to that place (a vote, an addition to
// a set, an edit in the set builder) instead of the page's top; a refused
// form comes back with its first error in view; a page that reloads itself
// (the match list, a showcase's stage) shows what the player was looking
// at; and the message of a form that came back to its place never covers
// that place.
(function () {
  // The form's address gets the place as its fragment, which the browser
  // keeps through the answer's redirect, whatever way back the handler
  // follows, and for a page the post answers with itself. The place is the
  // closest element marked data-keep-place: the id that its attribute names
  // (a row that moves names the row it ends on), else its own. A form with
  // a "next" field comes back when it names this page; one without (the
  // connections' links, a ticket's answer) always shows the page it was
  // sent from, at the same or at its own address, and a place around it
  // says so.
  document.addEventListener("submit", function (event) {
    var form = event.target;
    if (!(form instanceof HTMLFormElement)) return;
    var place = form.closest("[data-keep-place]");
    var id = place && (place.getAttribute("data-keep-place") || place.id);
    var next = form.elements.next;
    if (!id || (next && !(next instanceof HTMLInputElement))) return;
    if (next && next.value.split("#")[0].split("?")[0] !== location.pathname) return;
    var action = new URL(form.getAttribute("action") || location.href, location.href);
    action.hash = encodeURIComponent(id);
    form.setAttribute("action", action.href);
  }, true);

  var scroll = document.querySelector(".page-scroll");
  if (!scroll) return;
  var MARGIN = 16;

  // The element the address's fragment names.
  function target() {
    var id = "";
    try { id = decodeURIComponent(location.hash.slice(1)); } catch (error) { id = ""; }
    return id ? document.getElementById(id) : null;
  }

  // The part of the scroll area the page shows, from its top edge: below a
  // sticky header, above the bottom edge.
  function view() {
    var box = scroll.getBoundingClientRect();
    var top = 0;
    scroll.querySelectorAll("header").forEach(function (header) {
      if (getComputedStyle(header).position === "sticky") top = Math.max(top, header.getBoundingClientRect().bottom - box.top);
    });
    return { edge: box.top, top: top, bottom: scroll.clientHeight };
  }

  // Where a box stands in the scroll area's content.
  function span(box, seen) {
    return { top: box.top - seen.edge + scroll.scrollTop, bottom: box.bottom - seen.edge + scroll.scrollTop };
  }

  // The scroll position nearest to `top` that shows the whole of `content`,
  // or its top when it is taller than the view.
  function fit(top, content, seen) {
    var highest = content.top - seen.top - MARGIN;
    var lowest = content.bottom - seen.bottom + MARGIN;
    var at = lowest > highest ? highest : Math.min(Math.max(top, lowest), highest);
    return Math.max(0, Math.min(at, scroll.scrollHeight - scroll.clientHeight));
  }

  function go(top) {
    if (Math.abs(top - scroll.scrollTop) >= 1) scroll.scrollTo({ top: top, behavior: "instant" });
  }

  // What the player looks at, kept in the window's history as the page
  // goes: the fragment's place with its offset while it is in view, and the
  // scroll position.
  window.addEventListener("beforeunload", function () {
    var kept = { top: scroll.scrollTop };
    var place = target();
    if (place) {
      var seen = view();
      var at = span(place.getBoundingClientRect(), seen);
      var from = scroll.scrollTop + seen.top, to = scroll.scrollTop + seen.bottom;
      if (at.bottom > from && at.top < to) {
        kept.place = place.id;
        kept.offset = at.top - scroll.scrollTop;
        kept.whole = at.top >= from - 1 && at.bottom <= to + 1;
      }
    }
    try {
      history.replaceState(Object.assign({}, history.state, { keptPlace: kept }), "");
    } catch (error) {}
  });

  // The first message of a refused form: a field's error with its field, or
  // the message above the form.
  function firstError() {
    var error = Array.prototype.find.call(scroll.querySelectorAll(".field-error, [data-form-error]"), function (element) {
      return element.getClientRects().length > 0;
    });
    if (!error) return null;
    var field = error.closest(".field") || (error.previousElementSibling && error.previousElementSibling.matches(".field") ? error.previousElementSibling : null);
    var box = error.getBoundingClientRect();
    if (field) {
      var around = field.getBoundingClientRect();
      box = { top: Math.min(box.top, around.top), bottom: Math.max(box.bottom, around.bottom) };
    }
    return box;
  }

  // Where the page stands once the browser has brought the fragment's place
  // into view.
  function landing(seen) {
    var place = target();
    if (!place) return scroll.scrollTop;
    var margin = parseFloat(getComputedStyle(place).scrollMarginTop) || 0;
    var top = span(place.getBoundingClientRect(), seen).top - margin;
    return Math.max(0, Math.min(top, scroll.scrollHeight - scroll.clientHeight));
  }

  var moved = false;
  ["wheel", "keydown", "pointerdown", "touchstart"].forEach(function (name) {
    scroll.addEventListener(name, function () { moved = true; }, { passive: true, once: true });
  });

  function arrive() {
    if (moved) return;
    var seen = view();
    var kept = history.state && history.state.keptPlace;
    if (kept) {
      // The same page again (a reload, or the way back through the
      // window's history).
      var top = kept.top;
      var place = kept.place && document.getElementById(kept.place);
      if (place) {
        var at = span(place.getBoundingClientRect(), seen);
        top = at.top - kept.offset;
        if (kept.whole) top = fit(top, at, seen);
      }
      go(top);
      return;
    }
    var error = firstError();
    if (!error) return;
    var from = landing(seen);
    var to = fit(from, span(error, seen), seen);
    if (Math.abs(to - from) >= 1) go(to);
  }

  // The message of a form that came back to its place sticks under the
  // header while it covers nothing of the place; before it would, it goes
  // back to its own place at the page's top.
  function keepClear() {
    var main = scroll.querySelector("main");
    var place = target();
    var flash = main && place && main.querySelector(":scope > div:first-child > .flash");
    if (!flash || !main.contains(place)) return;
    var pending = false;
    function check() {
      pending = false;
      var a = flash.getBoundingClientRect(), b = place.getBoundingClientRect();
      if (a.bottom > b.top && a.top < b.bottom) {
        main.setAttribute("data-flash-settled", "");
        scroll.removeEventListener("scroll", later);
      }
    }
    function later() {
      if (!pending) {
        pending = true;
        requestAnimationFrame(check);
      }
    }
    scroll.addEventListener("scroll", later, { passive: true });
    check();
  }

  function loaded() {
    var fonts = document.fonts && document.fonts.ready ? document.fonts.ready : Promise.resolve();
    fonts.then(function () {
      requestAnimationFrame(function () {
        arrive();
        keepClear();
      });
    });
  }
  if (document.readyState === "complete") loaded();
  else window.addEventListener("load", loaded);
})();
