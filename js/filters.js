// Filter bars that send themselves when a choice changes, coming back to
// that choice, and "/" to reach the top search field.
(function () {
  document.querySelectorAll("form[data-auto-submit]").forEach(function (form) {
    form.querySelectorAll("[data-auto-submit-hide]").forEach(function (element) {
      element.hidden = true;
    });
    form.addEventListener("change", function (event) {
      var target = event.target;
      var isChoice = target instanceof HTMLSelectElement ||
        (target instanceof HTMLInputElement && target.type === "checkbox");
      if (!isChoice || target.form !== form) return;
      // The answer comes back to the choice where it stood, its field or
      // its chip (keep-place.js), which the send reads as it goes.
      var place = target.closest("label[id]");
      if (place) form.setAttribute("data-keep-place", place.id);
      if (form.requestSubmit) form.requestSubmit();
      else form.submit();
      form.removeAttribute("data-keep-place");
    });
  });

  document.addEventListener("keydown", function (event) {
    if (event.key !== "/" || event.ctrlKey || event.metaKey || event.altKey || event.defaultPrevented) return;
    var active = document.activeElement;
    if (active && (active.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(active.tagName))) return;
    var search = document.querySelector("[data-top-search]");
    if (!search) return;
    event.preventDefault();
    search.focus();
  });
})();
