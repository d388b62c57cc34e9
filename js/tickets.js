// Support ticket forms: send once, the kind ticks the attachments, a live
// preview of the attached files, and screenshots uploaded as they are added.
(function () {
  var answerForm = document.querySelector("[data-answer-form]");
  var ticketForm = document.querySelector("[data-ticket-form]");
  var uploads = 0;

  function submitButton(form) {
    return form.querySelector('button[type="submit"], button:not([type]), input[type="submit"]');
  }

  function sendOnce(form, busy) {
    if (!form) return null;
    var button = submitButton(form);
    var sending = false;
    var ownText = button ? button.textContent : "";
    form.addEventListener("submit", function (event) {
      if (sending || busy()) {
        event.preventDefault();
        return;
      }
      sending = true;
      if (button) {
        ownText = button.textContent;
        var text = button.getAttribute("data-sending");
        if (text) button.textContent = text;
        button.disabled = true;
      }
    });
    window.addEventListener("pageshow", function (event) {
      if (!event.persisted) return;
      sending = false;
      if (button) {
        button.textContent = ownText;
        button.disabled = busy();
      }
    });
    return { sending: function () { return sending; }, button: button };
  }

  sendOnce(answerForm, function () { return false; });
  if (!ticketForm) return;
  var send = sendOnce(ticketForm, function () { return uploads > 0; });

  // Kind and preview.
  var kind = ticketForm.querySelector("[data-ticket-kind]");
  var parts = Array.prototype.slice.call(ticketForm.querySelectorAll("[data-ticket-part]"));
  var preview = ticketForm.querySelector("details[data-ticket-preview]") || document.querySelector("details[data-ticket-preview]");
  var previewText = document.querySelector("[data-ticket-preview-text]");
  var asked = 0;

  function refreshPreview() {
    if (!preview || !preview.open || !previewText) return;
    var number = ++asked;
    var url = new URL(preview.getAttribute("data-ticket-preview"), location.href);
    parts.forEach(function (box) {
      if (box.checked) url.searchParams.set(box.getAttribute("data-ticket-part") || box.name, "1");
    });
    previewText.textContent = preview.getAttribute("data-loading") || "";
    function failed() {
      if (number === asked) previewText.textContent = preview.getAttribute("data-failed") || "";
    }
    fetch(url.href, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) return failed();
      return response.text().then(function (text) {
        if (number === asked) previewText.textContent = text;
      });
    }, failed);
  }
  if (kind) {
    kind.addEventListener("change", function () {
      parts.forEach(function (box) { box.checked = kind.value === "bug"; });
      refreshPreview();
    });
  }
  parts.forEach(function (box) { box.addEventListener("change", refreshPreview); });
  if (preview) preview.addEventListener("toggle", function () { if (preview.open) refreshPreview(); });

  // Screenshots.
  var shots = ticketForm.querySelector("[data-shots]");
  if (!shots) return;
  var fileInput = shots.querySelector("[data-shots-input]");
  var chipList = shots.querySelector("[data-shots-list]");
  var errorLine = shots.querySelector("[data-shots-error]");
  var max = parseInt(shots.getAttribute("data-max"), 10);
  if (!isFinite(max)) max = 3;
  var maxBytes = parseInt(shots.getAttribute("data-max-bytes"), 10);
  if (!isFinite(maxBytes)) maxBytes = 5 * 1024 * 1024;
  var places = 0;

  function msg(name) { return shots.getAttribute("data-msg-" + name) || ""; }
  function setError(text) {
    if (!errorLine) return;
    errorLine.textContent = text;
    errorLine.hidden = !text;
  }
  function updateButton() {
    if (send.button) send.button.disabled = uploads > 0 || send.sending();
  }

  // A chip takes the place of its upload's line and hidden slot, when given,
  // so chips keep the order the files were added in.
  function addChip(name, id, line, slot) {
    var chip = document.createElement("li");
    chip.className = "chip";
    var label = document.createElement("span");
    label.textContent = name;
    var remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = msg("remove");
    remove.setAttribute("aria-label", msg("remove") + ": " + name);
    var hidden = slot || document.createElement("input");
    hidden.type = "hidden";
    hidden.name = "attachment_ids";
    hidden.value = id;
    remove.addEventListener("click", function () {
      chip.remove();
      hidden.remove();
      places -= 1;
      setError("");
    });
    chip.appendChild(label);
    chip.appendChild(remove);
    if (line && line.parentNode) line.parentNode.insertBefore(chip, line);
    else if (chipList) chipList.appendChild(chip);
    if (!slot) ticketForm.appendChild(hidden);
  }

  // Screenshots kept from a refused send come back as chips.
  ticketForm.querySelectorAll('input[type="hidden"][name="attachment_ids"]').forEach(function (kept) {
    var id = kept.value;
    kept.remove();
    places += 1;
    addChip(msg("kept") || id, id);
  });

  function upload(file) {
    places += 1;
    uploads += 1;
    updateButton();
    var name = file.name || "image";
    var line = document.createElement("li");
    line.textContent = name + " \u00b7 " + msg("uploading");
    if (chipList) chipList.appendChild(line);
    var slot = document.createElement("input");
    slot.type = "hidden";
    ticketForm.appendChild(slot);
    function done() {
      line.remove();
      if (!slot.name) slot.remove();
      uploads -= 1;
      updateButton();
    }
    fetch(shots.getAttribute("data-shots"), { method: "POST", headers: { "Content-Type": file.type }, body: file, credentials: "same-origin" })
      .then(function (response) {
        return response.text().then(function (text) {
          var body = null;
          try { body = JSON.parse(text); } catch (error) { body = null; }
          if (response.ok && body && body.id) {
            addChip(name, String(body.id), line, slot);
          } else {
            places -= 1;
            if (body && body.message) setError(body.message);
            else if (response.status === 413) setError(msg("size"));
            else setError(msg("failed"));
          }
        });
      })
      .catch(function () {
        places -= 1;
        setError(msg("failed"));
      })
      .then(done);
  }

  function addFiles(files) {
    for (var i = 0; i < files.length; i++) {
      var file = files[i];
      setError("");
      if (file.type !== "image/png" && file.type !== "image/jpeg") { setError(msg("type")); continue; }
      if (file.size === 0 || file.size > maxBytes) { setError(msg("size")); continue; }
      if (places >= max) { setError(msg("count")); return; }
      upload(file);
    }
  }

  if (fileInput) {
    fileInput.addEventListener("change", function () {
      var files = Array.prototype.slice.call(fileInput.files || []);
      fileInput.value = "";
      addFiles(files);
    });
  }
  ticketForm.addEventListener("paste", function (event) {
    var data = event.clipboardData;
    var files = data && data.files ? Array.prototype.slice.call(data.files) : [];
    if (!files.length) return;
    event.preventDefault();
    addFiles(files);
  });
})();
