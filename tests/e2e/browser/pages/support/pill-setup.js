// Sets the pill's poll interval and status address from the page's query.
(function () {
  var query = new URLSearchParams(location.search);
  var pill = document.querySelector("[data-server-pill]");
  if (query.has("poll")) pill.setAttribute("data-poll", query.get("poll"));
  if (query.has("mode")) pill.setAttribute("data-status-url", "/fake/status?mode=" + query.get("mode"));
})();
