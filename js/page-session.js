// What the page scripts keep in the tab's session storage across a page's
// round trips (keep-place.js, drafts.js, page-back.js), how this page was
// reached, and which sends take it away. `window.qorvaSession` holds:
//   here, kind, from   this page's address (path and query), how it was
//                      reached ("navigate", "reload", "back_forward"), and
//                      the address of the page it was reached from, or ""
//   addressOf(url)     a URL's address
//   read(key, fallback), write(key, value), take(key)
//                      a stored JSON value; null removes it; take reads and
//                      removes
//   keep(family, name, value, most)
//                      one of a family's entries ("<family> <name>"), of
//                      which the `most` last kept stay: the tab holds no
//                      more than that for every page it was on
//   sendsAway(event)   whether a submit event's answer is the window's next
//                      page: not a dialog's form (method "dialog"), nor one
//                      sent to another window or frame
//   drafts, drafted()  drafts.js's key, and its word that what was typed is
//                      back: a page that a draft may come back to shows its
//                      main part only then, so that no frame shows the stored
//                      values in place of what was typed (drafts.js runs
//                      after the forms, which the page may draw before)
// A storage that is full or refused keeps nothing, and reads as empty.
(function () {
  function addressOf(url) { return url.pathname + url.search; }

  function read(key, fallback) {
    var value = null;
    try { value = JSON.parse(sessionStorage.getItem(key) || "null"); } catch (error) { value = null; }
    return value === null || value === undefined ? (fallback === undefined ? null : fallback) : value;
  }

  function write(key, value) {
    try {
      if (value === null || value === undefined) sessionStorage.removeItem(key);
      else sessionStorage.setItem(key, JSON.stringify(value));
    } catch (error) {}
  }

  function take(key) {
    var value = read(key, null);
    write(key, null);
    return value;
  }

  // The family's key lists its names, the last kept last.
  function keep(family, name, value, most) {
    var names = read(family, []);
    if (!Array.isArray(names)) names = [];
    names = names.filter(function (one) { return one !== name; });
    if (value !== null && value !== undefined) names.push(name);
    names.splice(0, Math.max(0, names.length - most)).forEach(function (old) { write(family + " " + old, null); });
    write(family + " " + name, value);
    write(family, names);
  }

  function sendsAway(event) {
    var form = event.target;
    if (!(form instanceof HTMLFormElement)) return false;
    var submitter = event.submitter;
    var target = (submitter && submitter.getAttribute("formtarget")) || form.getAttribute("target") || "";
    var method = (submitter && submitter.getAttribute("formmethod")) || form.getAttribute("method") || "";
    return method.toLowerCase() !== "dialog" && (!target || target === "_self");
  }

  var entry = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation")[0] : null;
  var from = "";
  try { from = document.referrer ? addressOf(new URL(document.referrer)) : ""; } catch (error) { from = ""; }

  var kind = entry ? entry.type : "navigate";
  var DRAFTS = "drafts";
  var root = document.documentElement;
  function drafted() { root.removeAttribute("data-drafting"); }
  if (kind !== "back_forward" && read(DRAFTS) !== null) {
    root.setAttribute("data-drafting", "");
    // Whatever befalls drafts.js, the page shows once it is parsed.
    document.addEventListener("DOMContentLoaded", drafted);
  }

  window.qorvaSession = {
    here: addressOf(location),
    kind: kind,
    from: from,
    addressOf: addressOf,
    read: read,
    write: write,
    take: take,
    keep: keep,
    sendsAway: sendsAway,
    drafts: DRAFTS,
    drafted: drafted,
  };
})();
