// Loaded in a player page's head: keeps what the page's video did, each
// media event with the element's state as it came (window.__media), and
// loads the player's script on window.__loadPlayer(video, then), recording
// the element's state as it ran (window.__player), for a failure to show;
// then() once it ran.
(function () {
  window.__mediaState = function (video) {
    return { network: video.networkState, ready: video.readyState, error: video.error ? video.error.code : null };
  };
  window.__media = [];
  ["loadstart", "error", "abort", "emptied", "suspend", "stalled", "loadedmetadata"].forEach(function (type) {
    document.addEventListener(type, function (event) {
      var target = event.target;
      var video = target instanceof HTMLSourceElement ? target.parentNode : target;
      if (!(video instanceof HTMLMediaElement)) return;
      window.__media.push(Object.assign({ type: type, at: target === video ? "video" : target.getAttribute("src"),
        sources: video.querySelectorAll("source").length }, window.__mediaState(video)));
    }, true);
  });
  window.__loadPlayer = function (video, then) {
    if (window.__player) return;
    window.__player = "asked for";
    var script = document.createElement("script");
    script.src = "/assets/js/player.js";
    // A script's load event comes straight after it ran.
    script.onload = function () {
      window.__player = Object.assign({ ran: true }, window.__mediaState(video));
      if (then) then();
    };
    script.onerror = function () { window.__player = "not loaded"; };
    document.body.appendChild(script);
  };
})();
