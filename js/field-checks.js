// The browser's own checks of a form's fields (required, an email address,
// a number's range and step, a length, a pattern) speak the page's language,
// not the browser's: their messages are the page's texts, which the body
// carries with "{name}" where a number goes.
//
// A field's length limit (its maxlength) counts what the server counts:
// characters (code points, where maxlength counts UTF-16 units, so an emoji
// twice), of the value without white space at either end, which the server
// trims, or of the whole value where the field says data-kept-whole. The
// script takes the limit over from the browser and holds the field to it,
// keeps the field's count (a [data-count] in its label, with a form for
// each plural category, "{count}" where the number goes) and refuses a
// longer value with the page's words; without the script the browser's
// stricter limit and the server's refusal stand.
(function () {
  var body = document.body;
  var number = new Intl.NumberFormat(document.documentElement.lang || undefined, { maximumFractionDigits: 20 });
  var plurals = new Intl.PluralRules(document.documentElement.lang || undefined);
  var space = "\\t-\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000";
  var ends = new RegExp("^[" + space + "]+|[" + space + "]+$", "g");

  function text(name, values) {
    var out = body.getAttribute("data-field-" + name) || "";
    return out.replace(/\{(\w+)\}/g, function (hole, key) {
      return Object.prototype.hasOwnProperty.call(values || {}, key) ? number.format(values[key]) : hole;
    });
  }

  // The limit in characters; none for a field without one.
  function limit(field) {
    var max = field.getAttribute && field.getAttribute("data-max-chars");
    return max === null || max === undefined ? null : Number(max);
  }
  function counted(field, value) {
    return Array.from(field.hasAttribute("data-kept-whole") ? value : value.replace(ends, "")).length;
  }
  function over(field) {
    var max = limit(field);
    return max !== null && counted(field, field.value) > max;
  }

  // What the player typed or pasted past the limit goes: the characters
  // just before the caret, as maxlength drops them.
  function hold(field) {
    var max = limit(field);
    var value = field.value;
    if (max === null || counted(field, value) <= max) return;
    var caret = typeof field.selectionEnd === "number" ? field.selectionEnd : value.length;
    var head = Array.from(value.slice(0, caret));
    var tail = Array.from(value.slice(caret));
    for (var extra = counted(field, value) - max; extra > 0; extra = counted(field, head.join("") + tail.join("")) - max) {
      if (head.length) head.splice(Math.max(0, head.length - extra));
      else tail.splice(Math.max(0, tail.length - extra));
    }
    var start = head.join("");
    field.value = start + tail.join("");
    if (typeof field.setSelectionRange === "function") field.setSelectionRange(start.length, start.length);
  }

  // The count's text by the language's plural rule, from the forms the
  // page wrote for each category ("data-count-one", "data-count-few", ...).
  function recount(field) {
    var label = field.closest("label");
    var count = label && label.querySelector("[data-count]");
    if (!count) return;
    var n = counted(field, field.value);
    var form = count.getAttribute("data-count-" + plurals.select(n));
    if (form === null) form = count.getAttribute("data-count-other");
    if (form !== null) count.textContent = form.replace("{count}", number.format(n));
  }

  // Decimal places of a number's text ("0.05" two, "1e-3" three), so that a
  // step of 0.1 gives 0.3 and not 0.30000000000000004.
  function places(value) {
    var parts = /^[+-]?\d*(?:\.(\d+))?(?:e([+-]?\d+))?$/i.exec(String(value).trim());
    if (!parts) return 0;
    return Math.min(20, Math.max(0, (parts[1] ? parts[1].length : 0) - (parts[2] ? Number(parts[2]) : 0)));
  }
  function parsed(value) {
    return value !== null && value.trim() !== "" && isFinite(Number(value)) ? value : null;
  }

  // The two allowed values around the value: the step counts from min, else
  // from the value the page wrote, else from 0.
  function nearest(field) {
    var step = parsed(field.getAttribute("step")) || "1";
    var base = parsed(field.getAttribute("min")) || parsed(field.getAttribute("value")) || "0";
    var scale = Math.pow(10, Math.max(places(step), places(base)));
    var s = Math.round(Number(step) * scale);
    var b = Math.round(Number(base) * scale);
    var k = Math.floor((Number(field.value) * scale - b) / s);
    return { low: (b + k * s) / scale, high: (b + (k + 1) * s) / scale };
  }

  // The message for what fails first; empty where the page has none, and
  // the browser's own stands.
  function message(field) {
    var validity = field.validity;
    if (validity.valueMissing) {
      if (field.type === "checkbox") return text("required-box");
      if (field.type === "radio") return text("required-choice");
      return text("required");
    }
    if (validity.typeMismatch && field.type === "email") return text("email");
    if (validity.badInput && field.type === "number") return text("number");
    if (validity.patternMismatch) return text("pattern");
    if (over(field)) return text("too-long", { max: limit(field) });
    if (validity.tooLong) return text("too-long", { max: field.maxLength });
    if (validity.tooShort) return text("too-short", { min: field.minLength });
    if (validity.rangeUnderflow) return text("min", { min: Number(field.min) });
    if (validity.rangeOverflow) return text("max", { max: Number(field.max) });
    if (validity.stepMismatch) return text("step", nearest(field));
    return "";
  }

  // A value the page wrote past the limit (kept from elsewhere) is refused
  // at the send, as the browser refuses a value past maxlength.
  function judge(field) {
    if (over(field)) field.setCustomValidity(text("too-long", { max: limit(field) }));
  }

  document.querySelectorAll("input[maxlength], textarea[maxlength]").forEach(function (field) {
    field.setAttribute("data-max-chars", String(field.maxLength));
    field.removeAttribute("maxlength");
    recount(field);
    judge(field);
  });

  // The fields whose message a change ends: a radio button's whole group.
  function group(field) {
    if (field.type !== "radio" || !field.form || !field.name) return [field];
    var named = field.form.elements.namedItem(field.name);
    return named && named.length !== undefined ? Array.prototype.slice.call(named) : [field];
  }

  document.addEventListener("invalid", function (event) {
    var field = event.target;
    if (!field || typeof field.setCustomValidity !== "function") return;
    field.setCustomValidity("");
    var said = message(field);
    if (said) field.setCustomValidity(said);
  }, true);

  // A message set here stands until the field changes; the field is checked
  // again at the next send.
  function changed(event) {
    var field = event.target;
    if (!field || typeof field.setCustomValidity !== "function") return;
    group(field).forEach(function (each) {
      if (each.validity && each.validity.customError) each.setCustomValidity("");
    });
    if (limit(field) === null) return;
    // While a word is being composed its letters are not final.
    if (!event.isComposing) hold(field);
    recount(field);
    judge(field);
  }
  document.addEventListener("input", changed, true);
  document.addEventListener("change", changed, true);
  document.addEventListener("compositionend", changed, true);
})();
