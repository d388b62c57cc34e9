// A required choice among radio buttons, sent with none chosen, says so in
// the page under its options, as a refused field's message stands under
// its field, where the browser's own bubble would stand over what is above
// the first option: a panel's title, a group's legend. The words are the
// ones field-checks.js gave the field (loaded before this script, so that
// its listener has run); a choice ends the message.
(function () {
  function group(field) {
    var named = field.form && field.name ? field.form.elements.namedItem(field.name) : null;
    return named && named.length !== undefined ? Array.prototype.slice.call(named) : [field];
  }

  // What the group's message follows: the label of its last option.
  function lastOf(options) {
    var last = options[options.length - 1];
    return last.closest("label") || last;
  }
  function messageOf(options) {
    var next = lastOf(options).nextElementSibling;
    return next && next.hasAttribute("data-choice-error") ? next : null;
  }

  document.addEventListener("invalid", function (event) {
    var field = event.target;
    if (!(field instanceof HTMLInputElement) || field.type !== "radio" || !field.validity.valueMissing) return;
    event.preventDefault();
    var options = group(field);
    var message = messageOf(options);
    if (!message) {
      message = document.createElement("p");
      message.className = "field-error";
      message.setAttribute("data-choice-error", "");
      message.setAttribute("role", "alert");
      var last = lastOf(options);
      last.parentNode.insertBefore(message, last.nextSibling);
    }
    message.textContent = field.validationMessage;
    options.forEach(function (option) { option.setAttribute("aria-invalid", "true"); });
    // As the browser does with the first field of the form it refuses.
    var first = Array.prototype.find.call(field.form ? field.form.elements : [field], function (element) {
      return element.willValidate && !element.validity.valid;
    });
    if (first === field) {
      field.focus();
      message.scrollIntoView({ block: "nearest" });
    }
  }, true);

  document.addEventListener("change", function (event) {
    var field = event.target;
    if (!(field instanceof HTMLInputElement) || field.type !== "radio") return;
    var options = group(field);
    var message = messageOf(options);
    if (message) message.remove();
    options.forEach(function (option) { option.removeAttribute("aria-invalid"); });
  }, true);
})();
