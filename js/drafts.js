// What a player typed into a page's forms and has not sent survives the
// page's own round trips, on every page: a language switch, a reload (the
// match list's own too), and the page's other forms and links that load it
// again (the set builder's actions, a list's filters). As the page goes,
// each form whose fields differ from what the page showed is kept in the
// tab's session storage; the next page takes it back when it is the same
// page reached from this one and its form shows what this one showed (the
// same stored values): a page that shows other values (saved, or changed
// elsewhere) keeps those. A form being sent keeps nothing, as its answer
// shows what was sent, accepted or refused; a refused form's text is kept
// whatever the next page shows, as that is the stored value it replaces.
// Passwords and fields marked data-secret are never kept. A form whose
// send was accepted shows what the page wrote into it when the player comes
// back through the window's history to the entry it was sent from, where
// the browser would otherwise fill in what was sent; the page opened again
// (another entry) shows what the browser keeps for it. A dialog's form
// closes its dialog and is not sent: it keeps what was typed.
//
// Loaded after page-session.js, which keeps the page's main part hidden
// until what was typed is back, and before the scripts that draw a form's
// fields (select.js, the counts of field-checks.js), which then draw what
// came back. A field's data-stored names the stored value where the page
// shows another one.
(function () {
  var session = window.qorvaSession;
  var KEY = session.drafts;
  var SENT = "drafts sent";  // the form just sent: {entry, page, key}
  var ACCEPTED = "drafts accepted";  // forms whose send was accepted, by history entry: [{entry, page, key}]
  var KEPT_TYPES = /^(text|search|email|number|url|tel|textarea|select-one|select-multiple|checkbox|radio|date|time|datetime-local|month|week|color|range)$/;

  var read = session.read, write = session.write, take = session.take;
  var here = session.here;
  // The page a form belongs to: a refused form's answer stands at the
  // address it was sent to, and is the page of the form (the shell's path).
  var pageOf = document.body && document.body.getAttribute("data-page");
  var page = pageOf ? new URL(pageOf, location.href).pathname : location.pathname;

  function keptFields(form) {
    var count = {};
    var out = [];
    Array.prototype.forEach.call(form.elements, function (field) {
      if (!field.name || field.disabled || field.readOnly || !KEPT_TYPES.test(field.type) || field.hasAttribute("data-secret")) return;
      var n = count[field.name] = (count[field.name] || 0) + 1;
      out.push({ id: field.name + "#" + n, field: field });
    });
    return out;
  }

  function valueOf(field) {
    if (field.type === "checkbox" || field.type === "radio") return field.checked;
    if (field.type === "select-multiple") return Array.prototype.filter.call(field.options, function (o) { return o.selected; }).map(function (o) { return o.value; });
    return field.value;
  }

  // What the page shows as stored: the field's data-stored, else what the
  // page wrote into it.
  function shownOf(field) {
    var stored = field.getAttribute("data-stored");
    if (field.type === "checkbox" || field.type === "radio") return stored === null ? field.defaultChecked : stored === "on";
    if (stored !== null) return stored;
    if (field.type === "select-one" || field.type === "select-multiple") {
      var chosen = Array.prototype.filter.call(field.options, function (o) { return o.defaultSelected; }).map(function (o) { return o.value; });
      if (field.type === "select-multiple") return chosen;
      return chosen.length ? chosen[0] : (field.options.length ? field.options[0].value : "");
    }
    return field.defaultValue;
  }

  function setValue(field, value) {
    if (field.type === "checkbox" || field.type === "radio") field.checked = value === true;
    else if (field.type === "select-multiple") Array.prototype.forEach.call(field.options, function (o) { o.selected = value.indexOf(o.value) >= 0; });
    else field.value = String(value);
  }

  function same(a, b) { return JSON.stringify(a) === JSON.stringify(b); }

  // Forms by method and address, numbered where a page has several alike.
  function forms() {
    var count = {};
    var out = [];
    Array.prototype.forEach.call(document.forms, function (form) {
      var action = new URL(form.getAttribute("action") || location.href, location.href);
      var key = (form.getAttribute("method") || "get").toLowerCase() + " " + action.pathname;
      var n = count[key] = (count[key] || 0) + 1;
      out.push({ key: key + "#" + n, form: form });
    });
    return out;
  }

  // A form the page came back with refused: an error of its own in it, or
  // the form's message just before it.
  function refused(form) {
    if (Array.prototype.some.call(form.querySelectorAll(".field-error"), function (e) { return !e.hidden; })) return true;
    for (var node = form.previousElementSibling; node; node = node.previousElementSibling) {
      if (node.matches("[data-form-error]")) return true;
      if (node.matches("form")) break;
    }
    return false;
  }

  var kind = session.kind;
  var from = session.from;

  var kept = take(KEY);
  var roundTrip = kept && kept.page === page && (kind === "reload" ? kept.from === here : kind === "navigate" && kept.from === from);
  var refusedHere = [];
  forms().forEach(function (one) {
    if (refused(one.form)) refusedHere.push(one.form);
    var draft = roundTrip && kept.forms && kept.forms[one.key];
    if (!draft) return;
    var fields = keptFields(one.form);
    var byId = {};
    fields.forEach(function (f) { byId[f.id] = f.field; });
    var ids = Object.keys(draft.typed || {});
    var fits = ids.every(function (id) {
      return byId[id] && (draft.refused || same(shownOf(byId[id]), draft.shown[id]));
    });
    if (!fits) return;
    ids.forEach(function (id) { setValue(byId[id], draft.typed[id]); });
  });
  session.drafted();

  // The form just sent was accepted unless this page shows it refused; the
  // record names the history entry it was sent from.
  var justSent = take(SENT);
  var accepted = read(ACCEPTED, []);
  if (justSent && justSent.entry) {
    var again = justSent.page === page && forms().some(function (one) { return one.key === justSent.key && refusedHere.indexOf(one.form) >= 0; });
    if (!again) {
      accepted = accepted.filter(function (one) { return one.entry !== justSent.entry || one.key !== justSent.key; }).concat([justSent]).slice(-20);
      write(ACCEPTED, accepted);
    }
  }
  // This page's history entry: the name its state keeps, once a form of
  // it was sent. A page opened anew is another entry, with none.
  function entry(name) {
    var state = history.state;
    if (state !== null && typeof state !== "object") return null;
    if (state && typeof state.drafts === "string") return state.drafts;
    if (!name) return null;
    try { history.replaceState(Object.assign({}, state, { drafts: name }), ""); } catch (error) { return null; }
    return name;
  }
  // Back through the history at the entry a form was sent and accepted from.
  function forget() {
    var mine = entry();
    var sentHere = accepted.filter(function (one) { return mine && one.entry === mine; });
    if (!sentHere.length) return;
    forms().forEach(function (one) {
      if (sentHere.some(function (m) { return m.key === one.key; })) one.form.reset();
    });
    accepted = accepted.filter(function (one) { return one.entry !== mine; });
    write(ACCEPTED, accepted);
  }
  if (kind === "back_forward") forget();
  window.addEventListener("pageshow", function (event) {
    if (!event.persisted) return;
    accepted = read(ACCEPTED, []);
    forget();
  });

  // Forms sent away (not a dialog's, nor to another window): which were,
  // once no later handler stopped them, is read as the page goes.
  var sends = [];
  window.addEventListener("submit", function (event) {
    var form = event.target;
    if (event.defaultPrevented || !session.sendsAway(event)) return;
    // Nor does the browser keep it for the way back.
    form.setAttribute("autocomplete", "off");
    forms().forEach(function (one) {
      if (one.form !== form) return;
      var name = keptFields(form).length ? entry(Date.now().toString(36) + "-" + Math.random().toString(36).slice(2)) : null;
      sends.push({ event: event, form: form, sent: name ? { entry: name, page: page, key: one.key } : null });
    });
  });
  function sent() { return sends.filter(function (one) { return !one.event.defaultPrevented; }); }

  window.addEventListener("pagehide", function () {
    var gone = sent();
    var last = gone[gone.length - 1];
    if (last && last.sent) write(SENT, last.sent);
    var out = {};
    forms().forEach(function (one) {
      if (gone.some(function (s) { return s.form === one.form; })) return;
      var fields = keptFields(one.form);
      // A refused form that names its stored values compares with those.
      var wasRefused = refusedHere.indexOf(one.form) >= 0 && !fields.some(function (f) { return f.field.hasAttribute("data-stored"); });
      var typed = {}, shown = {};
      var differs = false;
      fields.forEach(function (f) {
        typed[f.id] = valueOf(f.field);
        shown[f.id] = shownOf(f.field);
        if (!same(typed[f.id], shown[f.id])) differs = true;
      });
      if (!differs && !(wasRefused && Object.keys(typed).length)) return;
      out[one.key] = wasRefused ? { refused: true, typed: typed } : { shown: shown, typed: typed };
    });
    write(KEY, Object.keys(out).length ? { from: here, page: page, forms: out } : null);
  });
})();
