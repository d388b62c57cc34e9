// The lesson player: resume point, progress saves, completion at 90 % or by
// its form (with the position played to), quality choice kept in local
// storage, and recovery from expired addresses.
// A completion the page server refuses goes again at most once a minute; one
// lost to the network goes with the next save; either goes at once when the
// network comes back.
(function () {
  var video = document.querySelector("video[data-player]");
  if (!video) return;
  var SAVE_MS = 15000;
  var DONE_SHARE = 0.9;
  var END_GUARD = 5;
  var RETRY_MS = 60000;
  var STORE_KEY = "tovrin.quality";

  var progressUrl = video.getAttribute("data-progress-url");
  var sourcesUrl = video.getAttribute("data-sources-url");
  var qualitySelect = document.querySelector("select[data-quality]");
  var message = document.querySelector("[data-player-message]");
  var completeButton = document.querySelector("[data-complete]");

  var sources = Array.prototype.map.call(video.querySelectorAll("source[data-quality]"), function (source) {
    return { quality: source.getAttribute("data-quality"), url: source.getAttribute("src") };
  });
  var quality = sources.length ? sources[0].quality : "";
  var completed = video.getAttribute("data-completed") === "true";
  var attempted = false;
  var retryAt = 0;
  var lost = false;
  var played = false;
  var retried = false;
  var startAt = Number(video.getAttribute("data-position"));
  if (!isFinite(startAt) || startAt < 0) startAt = 0;
  var lastPosition = startAt;
  var pending = { position: startAt, play: false };
  var timer = null;

  function length() {
    if (isFinite(video.duration) && video.duration > 0) return video.duration;
    var given = Number(video.getAttribute("data-duration"));
    return isFinite(given) && given > 0 ? given : 0;
  }

  function showMessage(text) {
    if (!message) return;
    message.textContent = text || "";
    message.hidden = !text;
  }

  function applyPending() {
    if (!pending) return;
    var start = pending;
    pending = null;
    var total = length();
    if (start.position > 0 && (total === 0 || start.position < total - END_GUARD)) {
      try { video.currentTime = start.position; } catch (error) {}
    }
    if (start.play) {
      var playing = video.play();
      if (playing && playing.catch) playing.catch(function () {});
    }
  }

  function load(position, play) {
    var source = sources.filter(function (s) { return s.quality === quality; })[0] || sources[0];
    if (!source) return;
    pending = { position: position, play: play };
    video.querySelectorAll("source").forEach(function (child) { child.remove(); });
    video.src = source.url;
    video.load();
  }

  function position() {
    if (pending) return pending.position;
    if (video.currentTime > 0) return video.currentTime;
    return lastPosition;
  }

  function markDone() {
    completed = true;
    video.setAttribute("data-completed", "true");
    if (completeButton) {
      var text = completeButton.getAttribute("data-done-text");
      if (text) completeButton.textContent = text;
      completeButton.disabled = true;
      completeButton.classList.remove("app-btn-primary");
    }
  }

  function mayComplete() {
    return !completed && !attempted && Date.now() >= retryAt;
  }

  function refused() {
    attempted = false;
    retryAt = Date.now() + RETRY_MS;
  }

  // Rides on the next save rather than going again at the next time update,
  // four times a second while the network is down.
  function lostOnTheWay() {
    attempted = false;
    lost = true;
  }

  function body() {
    var data = { position_seconds: Math.floor(position()) };
    var total = length();
    var completing = false;
    if (mayComplete() && total > 0 && position() / total >= DONE_SHARE) {
      data.completed = true;
      attempted = true;
      lost = false;
      completing = true;
    }
    return { data: data, completing: completing };
  }

  function post(save) {
    fetch(progressUrl, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(save.data),
      keepalive: true,
      credentials: "same-origin",
    }).then(function (response) {
      if (!save.completing) return;
      if (response.ok) markDone();
      else refused();
    }, function () {
      if (save.completing) lostOnTheWay();
    });
  }

  function save(asBeacon) {
    if (!played || !progressUrl) return;
    var next = body();
    if (asBeacon && navigator.sendBeacon) {
      var queued = false;
      try {
        queued = navigator.sendBeacon(progressUrl, new Blob([JSON.stringify(next.data)], { type: "text/plain" }));
      } catch (error) {
        queued = false;
      }
      if (queued) {
        if (next.completing) markDone();
        return;
      }
    }
    post(next);
  }

  function stopTimer() {
    clearInterval(timer);
    timer = null;
  }

  video.addEventListener("loadedmetadata", applyPending);
  video.addEventListener("timeupdate", function () {
    if (video.currentTime > 0) lastPosition = video.currentTime;
    var total = length();
    if (played && !lost && mayComplete() && total > 0 && video.currentTime / total >= DONE_SHARE) save(false);
  });
  function networkChanged() {
    retryAt = 0;
    lost = false;
  }
  window.addEventListener("online", networkChanged);
  if (navigator.connection && navigator.connection.addEventListener) navigator.connection.addEventListener("change", networkChanged);
  video.addEventListener("playing", function () {
    played = true;
    retried = false;
    showMessage("");
    stopTimer();
    timer = setInterval(function () { save(false); }, SAVE_MS);
  });
  // The completion form saves where the video stands, so that the lesson
  // it comes back to plays on from there.
  var completeForm = completeButton && completeButton.form;
  if (completeForm) completeForm.addEventListener("submit", function () {
    if (!played) return;
    var field = completeForm.elements.position_seconds;
    if (!field) {
      field = document.createElement("input");
      field.type = "hidden";
      field.name = "position_seconds";
      completeForm.appendChild(field);
    }
    field.value = String(Math.floor(position()));
  });
  video.addEventListener("pause", function () { stopTimer(); save(true); });
  video.addEventListener("ended", function () { stopTimer(); save(true); });
  document.addEventListener("visibilitychange", function () { if (document.hidden) save(true); });
  window.addEventListener("pagehide", function () { save(true); });

  function cannotPlayH264() {
    var agent = navigator.userAgent || "";
    return /Linux/.test(agent) && !/Android/.test(agent) &&
      !video.canPlayType('video/mp4; codecs="avc1.42E01E"');
  }

  // A source's error is the element's failure once the element has given up
  // (no source left to try), which is not always at the last source: one it
  // cannot play gets no error, and Chromium skips a source the parser added
  // while the one before it was loading.
  video.addEventListener("error", function (event) {
    if (event.target instanceof HTMLSourceElement && video.networkState !== HTMLMediaElement.NETWORK_NO_SOURCE) return;
    failed(video.error ? video.error.code : 4);
  }, true);

  // While fresh addresses are on their way, the old ones' failures are moot.
  var asking = false;

  function failed(code) {
    if (code === 1 || asking) return;
    stopTimer();
    if (retried) {
      showMessage(code === 4 && cannotPlayH264() ? video.getAttribute("data-text-codec") : video.getAttribute("data-text-failed"));
      return;
    }
    retried = true;
    var resume = position();
    var wasPlaying = !video.paused || played;
    asking = true;
    fetch(sourcesUrl, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("status");
      return response.json();
    }).then(function (answer) {
      if (!answer || !Array.isArray(answer.sources) || !answer.sources.length) throw new Error("no sources");
      sources = answer.sources.map(function (s) { return { quality: s.quality, url: s.url }; });
      if (answer.poster) video.poster = answer.poster;
      asking = false;
      showMessage("");
      load(resume, wasPlaying);
    }).catch(function () {
      asking = false;
      showMessage(video.getAttribute("data-text-failed"));
    });
  }

  if (qualitySelect && sources.length) {
    qualitySelect.hidden = false;
    qualitySelect.value = quality;
    qualitySelect.addEventListener("change", function () {
      var at = position();
      var playing = !video.paused;
      quality = qualitySelect.value;
      try { localStorage.setItem(STORE_KEY, quality); } catch (error) {}
      load(at, playing);
    });
  }

  var stored = null;
  try { stored = localStorage.getItem(STORE_KEY); } catch (error) { stored = null; }
  if (stored && stored !== quality && sources.some(function (s) { return s.quality === stored; })) {
    quality = stored;
    if (qualitySelect) qualitySelect.value = quality;
    load(startAt, false);
  } else if (video.readyState >= 1) {
    applyPending();
  } else if (video.networkState === HTMLMediaElement.NETWORK_NO_SOURCE && video.querySelector("source")) {
    // Every source of the markup failed before this script ran.
    failed(4);
  }
})();
