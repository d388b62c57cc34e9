// What the page scripts keep in the tab's session storage across a page's
// round trips (keep-place.js, drafts.js, page-back.js), and how this page
// was reached. `window.qorvaSession` holds:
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

  var entry = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation")[0] : null;
  var from = "";
  try { from = document.referrer ? addressOf(new URL(document.referrer)) : ""; } catch (error) { from = ""; }

  window.qorvaSession = {
    here: addressOf(location),
    kind: entry ? entry.type : "navigate",
    from: from,
    addressOf: addressOf,
    read: read,
    write: write,
    take: take,
    keep: keep,
  };
})();
