// Copy buttons: each [data-copy] puts its text on the clipboard.
(function () {
  document.querySelectorAll("[data-copy]").forEach(function (button) {
    button.addEventListener("click", function () {
      var text = button.getAttribute("data-copy");
      var clipboard = navigator.clipboard;
      if (!text || !clipboard || !clipboard.writeText) return;
      try {
        clipboard.writeText(text).catch(function () {});
      } catch (error) {}
    });
  });
})();
