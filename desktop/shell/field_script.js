// Injected at document start into the pages of every view whose file fields
// the shell answers, in a script world of its own that the pages' scripts do
// not reach. The engine hands the shell's chooser only the MIME types of a
// field's accept attribute, not its extensions: this keeps the file field
// last clicked (its "multiple" as 1 or 0, then its accept attribute), and
// the shell takes it as the chooser is asked for (dialog.cpp).
(function () {
  var field = "";
  addEventListener("click", function (event) {
    var target = event.target;
    if (target instanceof HTMLInputElement && target.type === "file")
      field = (target.multiple ? "1" : "0") + target.accept;
  }, true);
  // A click whose default the page prevented opens no chooser.
  addEventListener("click", function (event) {
    if (event.defaultPrevented) field = "";
  }, false);
  globalThis.takeFileField = function () {
    var taken = field;
    field = "";
    return taken;
  };
})();
