// Searchable selects: every single-choice select becomes a combobox with a
// list panel, a search field for longer lists and type-ahead for short ones.
// The native select stays in the form, keeps its value and gets the events.
(function () {
  var SVG = "http://www.w3.org/2000/svg";
  var count = 0;
  var openCombo = null;  // the one open combobox of the page

  function textAttribute(name, fallback) {
    var holder = document.querySelector("[" + name + "]");
    var value = holder && holder.getAttribute(name);
    return value ? value : fallback;
  }
  var searchText = textAttribute("data-select-search", "Search\u2026");
  var emptyText = textAttribute("data-select-empty", "No matching options");

  function icon(role, parts) {
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 24 24");
    svg.setAttribute("fill", "none");
    svg.setAttribute("stroke", "currentColor");
    svg.setAttribute("stroke-width", "2");
    svg.setAttribute("stroke-linecap", "round");
    svg.setAttribute("stroke-linejoin", "round");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("focusable", "false");
    svg.setAttribute("class", "combo-icon " + role);
    parts.forEach(function (part) {
      var shape = document.createElementNS(SVG, part[0]);
      Object.keys(part[1]).forEach(function (key) { shape.setAttribute(key, part[1][key]); });
      svg.appendChild(shape);
    });
    return svg;
  }
  function chevronIcon() { return icon("combo-chevron", [["path", { d: "m7 15 5 5 5-5" }], ["path", { d: "m7 9 5-5 5 5" }]]); }
  function checkIcon() { return icon("combo-check", [["path", { d: "M20 6 9 17l-5-5" }]]); }
  function searchIcon() { return icon("combo-search-icon", [["circle", { cx: "11", cy: "11", r: "8" }], ["path", { d: "m21 21-4.3-4.3" }]]); }

  // Folding for search: canonical decomposition, combining marks dropped,
  // "ł" read as "l", lower case. Done per character so hits map back.
  function foldChar(ch) {
    return ch.normalize("NFD").replace(/[\u0300-\u036f]/g, "").replace(/\u0142/g, "l").replace(/\u0141/g, "L").toLowerCase();
  }
  function fold(text) {
    var out = "";
    var map = [];  // index in `out` -> index in `text`
    for (var i = 0; i < text.length; ) {
      var code = text.codePointAt(i);
      var ch = String.fromCodePoint(code);
      var folded = foldChar(ch);
      for (var k = 0; k < folded.length; k++) map.push(i);
      out += folded;
      i += ch.length;
    }
    map.push(text.length);
    return { text: out, map: map };
  }

  function enhanceable(select) {
    return select instanceof HTMLSelectElement && !select.__combo && !select.multiple &&
      !(select.size > 1) && !select.hasAttribute("data-native");
  }

  function enhance(select) {
    if (!enhanceable(select)) return;
    count += 1;
    var number = count;
    var listId = "combo-list-" + number;
    var valueId = "combo-value-" + number;

    var trigger = document.createElement("button");
    trigger.type = "button";
    select.classList.forEach(function (name) {
      if (name !== "combo-native") trigger.classList.add(name);
    });
    trigger.classList.add("combo-trigger");
    trigger.setAttribute("role", "combobox");
    trigger.setAttribute("aria-haspopup", "listbox");
    trigger.setAttribute("aria-expanded", "false");
    trigger.setAttribute("aria-controls", listId);
    var value = document.createElement("span");
    value.className = "combo-value";
    value.id = valueId;
    trigger.appendChild(value);
    trigger.appendChild(chevronIcon());

    var panel = document.createElement("div");
    panel.className = "combo-panel";
    panel.hidden = true;
    var searchBox = document.createElement("div");
    searchBox.className = "combo-search";
    searchBox.appendChild(searchIcon());
    var input = document.createElement("input");
    input.className = "combo-input";
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("role", "combobox");
    input.setAttribute("aria-autocomplete", "list");
    input.setAttribute("aria-expanded", "true");
    input.setAttribute("aria-controls", listId);
    input.placeholder = searchText;
    searchBox.appendChild(input);
    var counter = document.createElement("span");
    counter.className = "combo-count";
    counter.setAttribute("aria-live", "polite");
    searchBox.appendChild(counter);
    var list = document.createElement("ul");
    list.className = "combo-list";
    list.id = listId;
    list.setAttribute("role", "listbox");
    list.tabIndex = -1;
    var empty = document.createElement("p");
    empty.className = "combo-empty";
    empty.hidden = true;
    empty.textContent = emptyText;
    panel.appendChild(searchBox);
    panel.appendChild(list);
    panel.appendChild(empty);

    select.insertAdjacentElement("afterend", trigger);
    trigger.insertAdjacentElement("afterend", panel);

    // Labels and names.
    var labels = Array.prototype.slice.call(select.labels || []);
    labels.forEach(function (label) {
      if (!label.id) label.id = "combo-label-" + number + "-" + Math.random().toString(36).slice(2, 7).padEnd(5, "0");
    });
    var ariaLabel = select.getAttribute("aria-label");
    if (ariaLabel) trigger.setAttribute("aria-label", ariaLabel);
    if (labels.length) {
      var ids = labels.map(function (label) { return label.id; }).join(" ");
      trigger.setAttribute("aria-labelledby", ids + " " + valueId);
      input.setAttribute("aria-labelledby", ids);
      list.setAttribute("aria-labelledby", ids);
    } else if (ariaLabel) {
      input.setAttribute("aria-label", ariaLabel);
      list.setAttribute("aria-label", ariaLabel);
    }
    if (select.title) trigger.title = select.title;

    select.classList.add("combo-native");
    select.tabIndex = -1;
    select.setAttribute("aria-hidden", "true");

    var items = [];       // {li, option, label, folded, disabled}
    var searchable = false;
    var active = null;
    var typed = "";
    var typedAt = 0;

    function isOpen() { return !panel.hidden; }
    function focusOwner() { return searchable ? input : trigger; }

    function showValue() {
      var option = select.selectedIndex >= 0 ? select.options[select.selectedIndex] : null;
      value.textContent = option ? option.text : "";
      value.classList.toggle("combo-placeholder", !option || option.value === "");
      trigger.disabled = select.disabled;
      trigger.hidden = select.hidden;
      if (select.hidden && isOpen()) close(false);
    }

    function build() {
      list.textContent = "";
      items = [];
      var index = 0;
      function addOption(option, groupDisabled) {
        var optionIndex = index++;
        if (option.hidden) return;
        var li = document.createElement("li");
        li.className = "combo-option";
        li.id = listId + "-" + optionIndex;
        li.setAttribute("role", "option");
        li.setAttribute("aria-selected", option.selected ? "true" : "false");
        var disabled = option.disabled || groupDisabled;
        if (disabled) li.setAttribute("aria-disabled", "true");
        var label = document.createElement("span");
        label.className = "combo-label";
        label.textContent = option.text;
        li.appendChild(label);
        li.appendChild(checkIcon());
        list.appendChild(li);
        items.push({ li: li, option: option, index: optionIndex, label: label, text: option.text, folded: fold(option.text), disabled: disabled, group: currentGroup });
      }
      var currentGroup = null;
      Array.prototype.forEach.call(select.children, function (child) {
        if (child instanceof HTMLOptGroupElement) {
          var group = document.createElement("li");
          group.className = "combo-group";
          group.setAttribute("role", "presentation");
          group.textContent = child.label;
          list.appendChild(group);
          currentGroup = group;
          Array.prototype.forEach.call(child.children, function (option) {
            if (option instanceof HTMLOptionElement) addOption(option, child.disabled);
          });
          currentGroup = null;
        } else if (child instanceof HTMLOptionElement) {
          addOption(child, false);
        }
      });
      searchable = items.length >= 7;
      searchBox.hidden = !searchable;
    }

    function shown(item) { return !item.li.hidden; }
    function usable(item) { return shown(item) && !item.disabled; }

    function setActive(item, scroll) {
      if (active) active.li.classList.remove("is-active");
      active = item;
      var owner = focusOwner();
      if (item) {
        item.li.classList.add("is-active");
        owner.setAttribute("aria-activedescendant", item.li.id);
        if (scroll) item.li.scrollIntoView({ block: "nearest" });
      } else {
        owner.removeAttribute("aria-activedescendant");
      }
    }

    function mark(item, ranges) {
      item.label.textContent = "";
      if (!ranges.length) { item.label.textContent = item.text; return; }
      // Characters of the label that any term covers, in runs.
      var covered = new Array(item.text.length).fill(false);
      ranges.forEach(function (range) {
        for (var i = range[0]; i < range[1]; i++) covered[i] = true;
      });
      var i = 0;
      while (i < item.text.length) {
        var j = i;
        while (j < item.text.length && covered[j] === covered[i]) j++;
        var piece = item.text.slice(i, j);
        if (covered[i]) {
          var hit = document.createElement("mark");
          hit.className = "combo-hit";
          hit.textContent = piece;
          item.label.appendChild(hit);
        } else {
          item.label.appendChild(document.createTextNode(piece));
        }
        i = j;
      }
    }

    function filter() {
      var terms = searchable ? fold(input.value).text.split(/\s+/).filter(Boolean) : [];
      var visible = 0;
      items.forEach(function (item) {
        var ranges = [];
        var ok = terms.every(function (term) {
          var at = item.folded.text.indexOf(term);
          if (at < 0) return false;
          ranges.push([item.folded.map[at], item.folded.map[at + term.length]]);
          return true;
        });
        item.li.hidden = !ok;
        if (ok) visible++;
        mark(item, ok ? ranges : []);
      });
      list.querySelectorAll(".combo-group").forEach(function (group) {
        group.hidden = !items.some(function (item) { return item.group === group && shown(item); });
      });
      empty.hidden = visible > 0;
      counter.textContent = terms.length ? visible + "/" + items.length : String(items.length);
      var selected = items.filter(function (item) { return item.option.selected; })[0];
      if (!terms.length && selected && usable(selected)) setActive(selected, false);
      else setActive(items.filter(usable)[0] || null, false);
    }

    function place() {
      if (!isOpen()) return;
      var gap = 4;
      var margin = 8;
      var rect = trigger.getBoundingClientRect();
      var viewWidth = document.documentElement.clientWidth;
      var viewHeight = document.documentElement.clientHeight;
      panel.style.minWidth = rect.width + "px";
      panel.style.maxHeight = "";
      var natural = panel.scrollHeight;
      var below = viewHeight - rect.bottom - gap - margin;
      var above = rect.top - gap - margin;
      var up = natural > below && above > below;
      var room = Math.max(120, Math.min(360, up ? above : below));
      panel.style.maxHeight = room + "px";
      var height = Math.min(natural, room);
      var top = up ? rect.top - gap - height : rect.bottom + gap;
      var width = panel.offsetWidth;
      var left = Math.min(rect.left, viewWidth - margin - width);
      left = Math.max(margin, left);
      panel.style.left = left + "px";
      panel.style.top = top + "px";
      panel.setAttribute("data-side", up ? "top" : "bottom");
      // An ancestor with a transform moves fixed elements: correct by the difference.
      var real = panel.getBoundingClientRect();
      var dx = real.left - left;
      var dy = real.top - top;
      if (Math.abs(dx) > 0.5 || Math.abs(dy) > 0.5) {
        panel.style.left = left - dx + "px";
        panel.style.top = top - dy + "px";
      }
    }

    function open(seed) {
      if (select.disabled || isOpen()) return;
      if (openCombo && openCombo !== api) openCombo.close(false);
      build();
      panel.hidden = false;
      trigger.setAttribute("aria-expanded", "true");
      openCombo = api;
      input.value = searchable && seed ? seed : "";
      filter();
      place();
      if (active) active.li.scrollIntoView({ block: "nearest" });
      if (searchable) input.focus();
      else if (seed) typeAhead(seed);
    }

    function close(refocus) {
      if (!isOpen()) return;
      panel.hidden = true;
      trigger.setAttribute("aria-expanded", "false");
      setActive(null, false);
      if (openCombo === api) openCombo = null;
      if (refocus) trigger.focus();
    }

    function choose(item) {
      if (!item || item.disabled) return;
      close(true);
      if (item.option.selected && select.selectedIndex === item.index) return;
      select.selectedIndex = item.index;
      trigger.removeAttribute("aria-invalid");
      showValue();
      select.dispatchEvent(new Event("input", { bubbles: true }));
      select.dispatchEvent(new Event("change", { bubbles: true }));
    }

    function move(step, times) {
      var pool = items.filter(usable);
      if (!pool.length) return;
      var at = active ? pool.indexOf(active) : -1;
      var next = at < 0 ? (step > 0 ? 0 : pool.length - 1) : at + step * times;
      next = Math.max(0, Math.min(pool.length - 1, next));
      setActive(pool[next], true);
    }

    function typeAhead(key) {
      var now = Date.now();
      typed = now - typedAt <= 700 ? typed + key : key;
      typedAt = now;
      var wanted = fold(typed).text;
      var hit = items.filter(function (item) { return usable(item) && item.folded.text.indexOf(wanted) === 0; })[0];
      if (hit) setActive(hit, true);
    }

    function printable(event) {
      return event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;
    }

    function onKey(event) {
      var key = event.key;
      if (!isOpen()) {
        if (event.target !== trigger) return;
        if (key === "ArrowDown" || key === "ArrowUp" || key === "Enter" || key === " ") {
          event.preventDefault();
          open("");
        } else if (printable(event)) {
          event.preventDefault();
          open(key);
        }
        return;
      }
      var handled = true;
      if (key === "ArrowDown") {
        if (!event.altKey) move(1, 1);
      } else if (key === "ArrowUp") {
        if (event.altKey) choose(active);
        else move(-1, 1);
      } else if (key === "PageDown") {
        move(1, 8);
      } else if (key === "PageUp") {
        move(-1, 8);
      } else if ((key === "Home" || key === "End") && (!searchable || event.ctrlKey)) {
        var pool = items.filter(usable);
        if (pool.length) setActive(key === "Home" ? pool[0] : pool[pool.length - 1], true);
      } else if (key === "Enter") {
        choose(active);
      } else if (key === " " && !searchable) {
        choose(active);
      } else if (key === "Escape") {
        close(true);
        event.stopImmediatePropagation();
      } else if (key === "Tab") {
        close(false);
        handled = false;
      } else if (!searchable && printable(event)) {
        typeAhead(key);
      } else {
        handled = false;
      }
      if (handled) event.preventDefault();
    }

    trigger.addEventListener("click", function () {
      if (isOpen()) close(true);
      else open("");
    });
    trigger.addEventListener("keydown", onKey);
    input.addEventListener("keydown", onKey);
    input.addEventListener("input", function () {
      filter();
      place();
    });
    panel.addEventListener("mousedown", function (event) {
      if (event.target !== input) event.preventDefault();
    });
    list.addEventListener("click", function (event) {
      var li = event.target.closest(".combo-option");
      var item = items.filter(function (it) { return it.li === li; })[0];
      if (item) choose(item);
    });
    list.addEventListener("mousemove", function (event) {
      var li = event.target.closest(".combo-option");
      var item = items.filter(function (it) { return it.li === li; })[0];
      if (item && usable(item) && item !== active) setActive(item, false);
    });
    function onBlur() {
      setTimeout(function () {
        var focus = document.activeElement;
        if (focus !== trigger && !panel.contains(focus)) close(false);
      }, 0);
    }
    trigger.addEventListener("blur", onBlur);
    input.addEventListener("blur", onBlur);

    select.addEventListener("change", showValue);
    select.addEventListener("focus", function () { trigger.focus(); });
    select.addEventListener("invalid", function () { trigger.setAttribute("aria-invalid", "true"); });
    if (select.form) {
      select.form.addEventListener("reset", function () { setTimeout(showValue, 0); });
    }
    new MutationObserver(showValue).observe(select, {
      childList: true, subtree: true, attributes: true, attributeFilter: ["disabled", "hidden"],
    });

    var api = { close: close, place: place, owns: function (node) { return trigger.contains(node) || panel.contains(node); } };
    select.__combo = api;
    showValue();
  }

  // A press outside the open combobox closes it, before other handlers run.
  document.addEventListener("pointerdown", function (event) {
    if (openCombo && !openCombo.owns(event.target)) openCombo.close(false);
  }, true);
  window.addEventListener("resize", function () { if (openCombo) openCombo.place(); });
  document.addEventListener("scroll", function (event) {
    if (!openCombo) return;
    var target = event.target;
    if (target instanceof Element && target.closest(".combo-panel")) return;
    openCombo.place();
  }, true);

  function enhanceAll(root) {
    if (root instanceof HTMLSelectElement) enhance(root);
    if (root.querySelectorAll) root.querySelectorAll("select").forEach(enhance);
  }
  enhanceAll(document);
  if (document.body) {
    new MutationObserver(function (records) {
      records.forEach(function (record) {
        record.addedNodes.forEach(function (node) {
          if (node.nodeType === 1) enhanceAll(node);
        });
      });
    }).observe(document.body, { childList: true, subtree: true });
  }
})();
