// Places kept across a page's round trips, on every page of the window:
// a form of a row or a box comes back to that place, where the player had
// it (a vote, an addition to a set, an edit in the set builder, a filter
// bar's choice, a team member's role set on its own page), its panels open
// or closed as they were sent, instead of the page's top; a refused form
// comes back with its first error in view;
// a page loaded again (a reload, the match list's own, the way back through
// the window's history or by a page's back link) shows what the player was
// looking at; and the message of a form that came back to its place shows
// beside it and covers nothing. A page that will be placed stays hidden
// until it stands there with its fonts in, so no frame shows it elsewhere
// (the browser shows the page before it meanwhile); at once on a fault of
// the placing, and a few seconds after it is parsed at the latest, it
// shows wherever it stands. So that a page in
// another language (the language menu's answer) waits on no font fetch,
// the first page of a tab's session that stands brings every face of the
// style sheet into the browser's cache, the other script subsets among them.
//
// Loaded in the head after page-session.js, so that the hiding comes
// before the first frame; the places are kept in the tab's session storage
// (no history entry is written as the page goes), for the pages left last.
(function () {
  var session = window.qorvaSession;
  var KEPT = "keep-place";  // + " " + a page's address: where it stood when it was left
  var KEPT_MOST = 50;
  var LANDING = "keep-place landing";  // the place a sent form comes back to, and where it stood
  var RETURN = "keep-place return";  // the address a way back leads to
  var MARGIN = 16;

  var addressOf = session.addressOf, read = session.read, write = session.write, take = session.take;
  function keptAt(address) { return read(KEPT + " " + address); }
  function keepAt(address, value) { session.keep(KEPT, address, value, KEPT_MOST); }

  var here = session.here;
  var kind = session.kind;
  // What the page before this one left for it: each holds for the next page only.
  var returnTo = take(RETURN);
  var landing = take(LANDING);
  // The same page again: a reload (a meta refresh is one), the way back
  // through the history or by a back link. A new visit opens at its top.
  var returning = kind === "reload" || kind === "back_forward" || returnTo === here;
  var kept = returning ? keptAt(here) : null;
  var root = document.documentElement;
  // Whatever befalls the placing (a script's fault, a font that never comes,
  // frames that are never drawn), the page shows this long after it is parsed.
  var SHOWN_WITHIN = 5000;
  function reveal() { root.removeAttribute("data-placing"); }
  function hide() {
    root.setAttribute("data-placing", "");
    var bound = function () { setTimeout(reveal, SHOWN_WITHIN); };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", bound);
    else bound();
  }
  // Runs fn; a fault in it shows the page at once.
  function showing(fn) {
    try {
      return fn();
    } catch (error) {
      reveal();
      throw error;
    }
  }
  if (kept || location.hash) hide();

  function scrollArea() { return document.querySelector(".page-scroll"); }

  // The element the address's fragment names.
  function target() {
    var id = "";
    try { id = decodeURIComponent(location.hash.slice(1)); } catch (error) { id = ""; }
    return id ? document.getElementById(id) : null;
  }

  // The part of the scroll area the page shows, from its top edge: below a
  // sticky header, above the bottom edge.
  function view(scroll) {
    var box = scroll.getBoundingClientRect();
    var top = 0;
    scroll.querySelectorAll("header").forEach(function (header) {
      if (getComputedStyle(header).position === "sticky") top = Math.max(top, header.getBoundingClientRect().bottom - box.top);
    });
    return { edge: box.top, top: top, bottom: scroll.clientHeight };
  }

  // Where a box stands in the scroll area's content.
  function span(scroll, box, seen) {
    return { top: box.top - seen.edge + scroll.scrollTop, bottom: box.bottom - seen.edge + scroll.scrollTop };
  }

  function clamp(scroll, top) {
    return Math.max(0, Math.min(top, scroll.scrollHeight - scroll.clientHeight));
  }

  // The scroll position nearest to `top` that shows the whole of `content`
  // (`margin` apart from the view's edges, by default none), or its top when
  // it is taller than the view; past the page's ends where that is.
  function fit(scroll, top, content, seen, margin) {
    margin = margin || 0;
    var highest = content.top - seen.top - margin;
    var lowest = content.bottom - seen.bottom + margin;
    return lowest > highest ? highest : Math.min(Math.max(top, lowest), highest);
  }

  // Where an element stands in the view (its top from the view's top edge),
  // and whether all of it is in view; null when none of it is.
  function standing(scroll, element) {
    var seen = view(scroll);
    var at = span(scroll, element.getBoundingClientRect(), seen);
    var from = scroll.scrollTop + seen.top, to = scroll.scrollTop + seen.bottom;
    if (!(at.bottom > from && at.top < to)) return null;
    return { offset: at.top - scroll.scrollTop, whole: at.top >= from - 1 && at.bottom <= to + 1 };
  }

  // The place a form or link in it stands for: the id its data-keep-place
  // names (a row that moves names the row it ends on, a form of a row's own
  // page that row), else its own.
  function placeOf(element) {
    var place = element && element.closest ? element.closest("[data-keep-place]") : null;
    var id = place && (place.getAttribute("data-keep-place") || place.id);
    return id ? { id: id, element: document.getElementById(id) || place } : null;
  }

  // The place the player acted in last, as the page is left by it, and an
  // address that then shows this page again.
  var acted = null;
  var backTo = null;

  // The form's address gets the place as its fragment, which the browser
  // keeps through the answer's redirect, whatever way back the handler
  // follows, and for a page the post answers with itself. A form with a
  // "next" field comes back when it names this page; one without (the
  // connections' links, a ticket's answer, the team's name) always shows
  // the page it was sent from, at the same or at its own address, and a
  // place around it says so.
  document.addEventListener("submit", function (event) {
    var form = event.target;
    if (!session.sendsAway(event)) return;
    var place = placeOf(form);
    var next = form.elements.next;
    if (!place || (next && !(next instanceof HTMLInputElement))) return;
    if (next && next.value.split("#")[0].split("?")[0] !== location.pathname) return;
    var action = new URL(form.getAttribute("action") || location.href, location.href);
    action.hash = encodeURIComponent(place.id);
    form.setAttribute("action", action.href);
  }, true);

  // Once no handler has stopped the send: where the place stood, for the
  // answer to show it there again.
  window.addEventListener("submit", function (event) {
    var form = event.target;
    if (event.defaultPrevented || !session.sendsAway(event)) return;
    // A form that comes back to the page as it stands (the language
    // switch): the page opens where the player was, as after a reload.
    if (form.hasAttribute("data-keep-view")) {
      var next = form.elements.next;
      var url = new URL(next instanceof HTMLInputElement ? next.value : here, location.href);
      if (url.origin === location.origin) {
        backTo = addressOf(url);
        write(RETURN, backTo);
      }
    }
    var place = placeOf(form);
    acted = place;
    var scroll = scrollArea();
    var action = new URL(form.action, location.href);
    if (!place || !scroll || action.hash !== "#" + encodeURIComponent(place.id)) return;
    var stood = document.getElementById(place.id) ? standing(scroll, place.element) : stoodBefore(place.id);
    if (stood) write(LANDING, { id: place.id, offset: stood.offset, open: disclosures(form) });
  });

  // A place of the page this one was opened from (a team member's row, of
  // which this is the role page): where it stood there as that was left.
  function stoodBefore(id) {
    var before = session.from ? keptAt(session.from) : null;
    return before && before.place === id ? { offset: before.offset } : null;
  }

  // Whether each panel of a form (a details with an id) was open as it
  // was sent: the answer lays its place out as it stood.
  function disclosures(form) {
    var open = {};
    Array.prototype.forEach.call(form.querySelectorAll("details[id]"), function (details) { open[details.id] = details.open; });
    return open;
  }

  // A link followed from a place; the way back to a list (page-back.js)
  // opens the list where it was left.
  document.addEventListener("click", function (event) {
    var link = event.target instanceof Element ? event.target.closest("a[href]") : null;
    if (!link) return;
    acted = placeOf(link);
    if (link.matches("a.page-back, a.rp-back")) {
      var url = new URL(link.href, location.href);
      if (url.origin === location.origin) write(RETURN, addressOf(url));
    }
  }, true);

  // What the player looks at as the page goes: the place acted in, else
  // the fragment's place, else the first place in view, with its offset;
  // and the scroll position.
  window.addEventListener("pagehide", function () {
    var scroll = scrollArea();
    if (!scroll) return;
    var keep = { top: scroll.scrollTop };
    var candidates = [acted && acted.element, target()].concat(Array.prototype.slice.call(scroll.querySelectorAll("[data-keep-place][id]")));
    for (var i = 0; i < candidates.length; i++) {
      var element = candidates[i];
      var stood = element && element.id && scroll.contains(element) ? standing(scroll, element) : null;
      if (!stood) continue;
      keep.place = element.id;
      keep.offset = stood.offset;
      keep.whole = stood.whole;
      break;
    }
    keepAt(here, keep);
    if (backTo && backTo !== here) keepAt(backTo, keep);
  });

  // The first message of a refused form: a field's error with its field, or
  // the message above the form.
  function firstError(scroll) {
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

  // The message of a form that came back to its place, where its own place
  // at the page's top would be out of sight: in a room of its own (app.css)
  // above or below the place, so that it covers nothing of the page. A
  // list's rows take it as a row.
  function roomBeside(flash, place, below) {
    var room = flash.closest("[data-flash-beside]");
    if (!room) {
      var own = flash.parentElement;
      room = document.createElement(place.parentElement.matches("ul, ol") ? "li" : "div");
      room.appendChild(flash);
      if (!own.children.length) own.remove();
    }
    // Moved only where it is not yet: the page's watch sees every move.
    if (below ? room.previousSibling !== place : room.nextSibling !== place) place.parentElement.insertBefore(room, below ? place.nextSibling : place);
    room.setAttribute("data-flash-beside", below ? "below" : "above");
    return room;
  }

  // The page's way to its place, made once its scroll area (and the
  // fragment's place, when it has one) has come in.
  var way = null;
  function prepare() {
    if (way) return way;
    var scroll = scrollArea();
    if (!scroll) return null;
    var moved = false;
    ["wheel", "keydown", "pointerdown", "touchstart"].forEach(function (name) {
      scroll.addEventListener(name, function () { moved = true; }, { passive: true, once: true });
    });
    // The browser's own way to the fragment comes where this script puts
    // the place, at once. It keeps to the fragment until the page has
    // loaded, or longer (WebKit, where its scroll to the fragment waited
    // for a late style sheet) until the player scrolls: the place keeps its
    // margin until then, so that no layout takes it back to the style
    // sheet's.
    scroll.style.scrollBehavior = "auto";
    var fragment = target();
    if (fragment) {
      var letGo = function () {
        fragment.style.scrollMarginTop = "";
        fragment.style.scrollMarginBottom = "";
      };
      // A page shown again from the history was placed before.
      letGo();
      scroll.addEventListener("scroll", function scrolled() {
        if (!moved) return;
        letGo();
        scroll.removeEventListener("scroll", scrolled);
      }, { passive: true });
    }
    var main = scroll.querySelector("main");
    var flash = fragment && main && main.contains(fragment) ? main.querySelector(":scope > div:first-child > .flash") : null;
    // Where the message stands, once placing first laid the page out: its
    // own place, or the room it takes beside the place.
    var beside = null, settled = !flash;
    var ownMargin = fragment ? parseFloat(getComputedStyle(fragment).scrollMarginTop) || 0 : 0;
    var arrived = landing && fragment && landing.id === fragment.id ? landing : null;
    // The sent form's panels as they were, each once it has come in,
    // before the page is measured.
    var disclosed = (arrived && arrived.open) || {};
    function disclose() {
      Object.keys(disclosed).forEach(function (id) {
        var details = document.getElementById(id);
        if (!details) return;
        if (details.tagName === "DETAILS") details.open = disclosed[id];
        delete disclosed[id];
      });
    }

    // The message stays in its own place while that shows with the place
    // where it will stand; else it takes a room beside the place: below it
    // when the place's top was out of sight as the form was sent (the
    // player used a part further down, which stays where it stood), or when
    // the page's end would hold the place lower than it stood with the
    // message above it, as soon as all of the page has come.
    function settle(seen) {
      settled = true;
      var box = span(scroll, fragment.getBoundingClientRect(), seen);
      if (!beside) {
        var message = span(scroll, flash.parentElement.getBoundingClientRect(), seen);
        var top = clamp(scroll, box.top - (arrived ? arrived.offset : ownMargin));
        if (message.top >= top + seen.top && message.bottom <= top + seen.bottom) return;
      }
      var below = !!arrived && arrived.offset < seen.top;
      beside = roomBeside(flash, fragment, below);
      if (below || !arrived || !where().short) return;
      if (document.readyState === "loading") {
        settled = false;
        return;
      }
      roomBeside(flash, fragment, true);
      if (where().short) roomBeside(flash, fragment, false);
    }

    // The scroll position the page opens at, or null to leave it be; and
    // whether the page's end, which it may not reach yet, holds it back.
    function where() {
      disclose();
      var seen = view(scroll);
      var top = null;
      if (kept) {
        top = kept.top;
        var place = kept.place && document.getElementById(kept.place);
        if (place) {
          var at = span(scroll, place.getBoundingClientRect(), seen);
          top = at.top - kept.offset;
          if (kept.whole) top = fit(scroll, top, at, seen);
        }
      } else if (fragment) {
        // Again while the message keeps its own place: what comes later (fonts,
        // pictures) may move the place away from it.
        if (!settled || (flash && !beside)) settle(seen);
        var box = span(scroll, fragment.getBoundingClientRect(), seen);
        var message = beside ? span(scroll, beside.getBoundingClientRect(), seen) : null;
        var above = message && beside.getAttribute("data-flash-beside") === "above" ? box.top - message.top : 0;
        top = box.top - ownMargin - above;
        if (arrived && message && !above) {
          // Where it stood, its message below it in view.
          top = Math.max(box.top - arrived.offset, message.bottom + MARGIN - seen.bottom);
        } else if (arrived) {
          // Where it stood, below the header and its message above it, and
          // all of both in view as near to there as can be.
          var whole = { top: box.top - above, bottom: box.bottom };
          top = fit(scroll, box.top - Math.max(arrived.offset, seen.top + MARGIN + above), whole, seen);
        }
      }
      var error = firstError(scroll);
      if (error) top = fit(scroll, top === null ? scroll.scrollTop : top, span(scroll, error, seen), seen, MARGIN);
      if (top === null) return null;
      return { top: clamp(scroll, top), short: top > scroll.scrollHeight - scroll.clientHeight + 1 };
    }

    function place() {
      if (moved) return null;
      var at = where();
      if (at === null) return null;
      if (fragment) {
        // Where the browser brings the fragment's place: here too. The box
        // with its margins is never turned inside out, as it would be for a
        // place that stands above the view (its top margin then below its
        // foot), which WebKit would bring to the view's top by its foot.
        var box = span(scroll, fragment.getBoundingClientRect(), view(scroll));
        fragment.style.scrollMarginTop = box.top - at.top + "px";
        fragment.style.scrollMarginBottom = Math.max(0, at.top - box.bottom) + "px";
      }
      if (Math.abs(at.top - scroll.scrollTop) >= 1) scroll.scrollTo({ top: at.top, behavior: "instant" });
      return at;
    }

    way = { scroll: scroll, fragment: fragment, place: place };
    return way;
  }

  // Whether all of an element has come in: something follows it.
  function closed(element) {
    for (var node = element; node && node !== document.body; node = node.parentElement) if (node.nextElementSibling) return true;
    return false;
  }

  // While the page comes in: once the place and what follows it have come,
  // the fonts are in and the page can stand there, it shows, before the
  // rest of the page has come.
  var watch = null;
  function early() {
    var id = kept ? kept.place : landing && landing.id;
    var place = id && document.getElementById(id);
    if ((id && (!place || !closed(place))) || (document.fonts && document.fonts.status !== "loaded")) return false;
    if (location.hash && !target()) return false;
    if (landing && landing.open && Object.keys(landing.open).some(function (id) { return !document.getElementById(id); })) return false;
    var ready = prepare();
    var at = ready && ready.place();
    // Placing laid the page out, which may have sent for more fonts.
    if (!at || at.short || (document.fonts && document.fonts.status !== "loaded")) return false;
    reveal();
    return true;
  }
  if (root.hasAttribute("data-placing") && window.MutationObserver && (kept || landing)) {
    watch = new MutationObserver(function () {
      // Once placed, or after a fault, which arrive() then meets on its own.
      var done = true;
      try {
        done = early();
      } finally {
        if (done) watch.disconnect();
      }
    });
    watch.observe(root, { childList: true, subtree: true });
  }

  function arrive() {
    if (watch) watch.disconnect();
    var ready = showing(prepare);
    if (!ready) {
      reveal();
      return;
    }
    showing(ready.place);
    var fonts = document.fonts && document.fonts.ready ? document.fonts.ready : Promise.resolve();
    fonts.then(function () {
      showing(ready.place);
      requestAnimationFrame(function () {
        try {
          ready.place();
        } finally {
          reveal();
        }
      });
    }, reveal);
    // Late pictures may still move the place; then the page scrolls as its
    // style sheet says again.
    function loaded() {
      fonts.then(function () {
        requestAnimationFrame(function () {
          ready.place();
          ready.scroll.style.scrollBehavior = "";
        });
      });
    }
    if (document.readyState === "complete") loaded();
    else window.addEventListener("load", loaded);
  }

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", arrive);
  else arrive();

  // Every face of the page's style sheets, loaded apart from the document's
  // own set, whose status then still tells of the page's own text alone;
  // the tab's session keeps that they came, for the browser's cache keeps
  // them for the window's next pages. Once the page has loaded and its own
  // fonts are in, so that none of the page waits behind them.
  var FACES = "keep-place faces";
  function fetchFaces() {
    if (read(FACES) || !window.FontFace) return;
    var loads = [];
    function visit(rules) {
      Array.prototype.forEach.call(rules || [], function (rule) {
        if (rule instanceof CSSFontFaceRule) {
          try {
            loads.push(new FontFace(rule.style.getPropertyValue("font-family"), rule.style.getPropertyValue("src")).load());
          } catch (error) {}
        } else if (rule.cssRules) {
          visit(rule.cssRules);
        }
      });
    }
    Array.prototype.forEach.call(document.styleSheets, function (sheet) {
      try { visit(sheet.cssRules); } catch (error) {}
    });
    // Kept only once all came: a page left meanwhile stops their fetches.
    if (loads.length) Promise.all(loads).then(function () { write(FACES, true); }, function () {});
  }
  function stood() {
    var fonts = document.fonts && document.fonts.ready ? document.fonts.ready : Promise.resolve();
    fonts.then(function () { setTimeout(fetchFaces, 0); });
  }
  if (document.readyState === "complete") stood();
  else window.addEventListener("load", stood);

  // A page the browser kept and shows again on the way back (WebKit brings
  // its scroll area back at the top): where it was left.
  window.addEventListener("pageshow", function (event) {
    if (!event.persisted) return;
    acted = null;
    backTo = null;
    landing = null;
    kept = keptAt(here);
    if (!kept) return;
    hide();
    way = null;
    arrive();
  });
})();
