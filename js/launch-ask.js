// The launch question: shown over the page below the title bar, and its
// not-now link closes it without loading the page again.
(function () {
  var dialog = document.querySelector("dialog[data-launch-ask]");
  if (!dialog || !window.qorvaDialog) return;
  dialog.close();
  window.qorvaDialog.show(dialog);
  dialog.querySelectorAll("[data-launch-ask-close]").forEach(function (link) {
    link.addEventListener("click", function (event) {
      event.preventDefault();
      dialog.close();
    });
  });
})();
