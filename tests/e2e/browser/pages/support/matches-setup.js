// The status scenario and whether a menu is open come from the page's query.
(function () {
  var query = new URLSearchParams(location.search);
  var list = document.querySelector("[data-matches]");
  if (query.has("scenario")) list.setAttribute("data-status", "/fake/matches-status?scenario=" + query.get("scenario"));
  if (query.get("menu") === "open") document.getElementById("menu").open = true;
})();
