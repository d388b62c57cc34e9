// The browser's own checks of a form's fields (required, an email address,
// a number's range and step, a length, a pattern) speak the page's language,
// not the browser's: their messages are the page's texts, which the body
// carries with "{name}" where a number goes.
(function () {
  var body = document.body;
  var number = new Intl.NumberFormat(document.documentElement.lang || undefined, { maximumFractionDigits: 20 });

  function text(name, values) {
    var out = body.getAttribute("data-field-" + name) || "";
    return out.replace(/\{(\w+)\}/g, function (hole, key) {
      return Object.prototype.hasOwnProperty.call(values || {}, key) ? number.format(values[key]) : hole;
    });
  }

  // The message for what fails first; empty where the page has none, and
  // the browser's own stands.
  function message(field) {
    var validity = field.validity;
    if (validity.valueMissing) {
      if (field.type === "checkbox") return text("required-box");
      if (field.type === "radio" || field.tagName === "SELECT") return text("required-choice");
      return text("required");
    }
    if (validity.typeMismatch && field.type === "email") return text("email");
    if (validity.badInput && field.type === "number") return text("number");
    if (validity.patternMismatch) return text("pattern");
    if (validity.tooShort) return text("too-short", { min: field.minLength });
    if (validity.rangeUnderflow) return text("min", { min: Number(field.min) });
    if (validity.rangeOverflow) return text("max", { max: Number(field.max) });
    if (validity.stepMismatch) {
      var step = Number(field.step) || 1;
      var base = field.min !== "" && isFinite(Number(field.min)) ? Number(field.min) : 0;
      var low = base + Math.floor((Number(field.value) - base) / step) * step;
      return text("step", { low: low, high: low + step });
    }
    return "";
  }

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
  }
  document.addEventListener("input", changed, true);
  document.addEventListener("change", changed, true);
})();
