// The showcase stages and posters of the training pages. A stage asks the
// states route for its pictures while any is on its way, fetches its page
// again when what it shows has changed, and plays the stills and clips on
// its canvas; posters ask for their states and are swapped in from a fresh
// copy of the page once they are ready.
(function () {
  "use strict";

  var STATES = "/showcase/states";
  var POLL = 1000;
  var POLL_PAUSED = 5000;
  var BACKOFF_MAX = 60000;
  var STILL_SECONDS = 2;
  var AHEAD = 45;
  var BEHIND = 15;
  var STEP_SECONDS = 5;
  var REDRAW_GAP = 3000;
  var REDRAW_HEADER = "X-Showcase-Redraw";
  var PAUSED_KEY = "showcase-paused:" + location.pathname;
  var GROUP = 60;
  var PLAY_PATH = "M8 5v14l11-7z";
  var PAUSE_PATH = "M6 4h4v16H6zM14 4h4v16h-4z";

  var pausedByPlayer = storedPause();
  var playedByPlayer = false;
  var lastRedraw = 0;
  var finalsDrawn = new Map();
  var running = new Set();
  var pageTakers = new Set();
  var pagePending = null;
  var images = new Map();

  function storedPause() {
    try {
      return sessionStorage.getItem(PAUSED_KEY) === "1";
    } catch (error) {
      return false;
    }
  }

  function storePause(on) {
    try {
      if (on) sessionStorage.setItem(PAUSED_KEY, "1");
      else sessionStorage.removeItem(PAUSED_KEY);
    } catch (error) {}
  }

  var leaving = window.qorvaLeaving || function () { return false; };
  var stays = window.qorvaStays || function (fn) { fn(); };
  var awaitingStay = false;

  // Hidden, or being left (leaving.js): nothing is asked, and the page is
  // not loaded again over what the player sent or followed. What stopped
  // for it goes on once the page shows again or turns out to stay.
  function hidden() {
    if (leaving() && !awaitingStay) {
      awaitingStay = true;
      stays(function () {
        awaitingStay = false;
        resumeAll();
      });
    }
    return document.visibilityState === "hidden" || leaving();
  }

  function reloadPage() {
    if (!leaving()) location.reload();
  }

  function busy(status) {
    return status === "preparing" || status === "rendering" || status === "paused";
  }

  function clipComplete(clip) {
    return !!clip && clip.frames > 0 && clip.done >= clip.frames;
  }

  function percentOf(state) {
    var clip = state && state.gameplay;
    if (!clip || !(clip.frames > 0)) return 100;
    return Math.floor((Math.min(clip.done, clip.frames) * 100) / clip.frames);
  }

  // What decides what a stage shows, compared as text.
  function shapeOf(states) {
    return JSON.stringify(
      states.map(function (s) {
        s = s || {};
        return [
          s.arena,
          s.lineup,
          s.status === "rendering" ? "preparing" : s.status,
          s.reason,
          s.key,
          s.poster,
          (s.stills || []).map(function (still) {
            return still.id + ":" + still.done;
          }),
          s.gameplay ? [clipComplete(s.gameplay), s.gameplay.first, s.gameplay.frames] : null,
        ];
      })
    );
  }

  function clockText(seconds) {
    var whole = Math.max(0, Math.floor(seconds || 0));
    var rest = whole % 60;
    return Math.floor(whole / 60) + ":" + (rest < 10 ? "0" : "") + rest;
  }

  function after(ms) {
    return Math.min(BACKOFF_MAX, ms);
  }

  // A controller's one timer: the next ask or redraw replaces the last.
  function arm(controller, fn, ms) {
    clearTimeout(controller.timer);
    controller.timer = setTimeout(function () {
      controller.timer = 0;
      fn();
    }, Math.max(0, ms));
  }

  function postStates(body) {
    return fetch(STATES, {
      method: "POST",
      credentials: "same-origin",
      headers: { "Content-Type": "application/json", Accept: "application/json" },
      body: body,
    });
  }

  // The answer's items, "reload" after 401 or 403, or null for a failure.
  function readAnswer(response) {
    if (response.status === 401 || response.status === 403) {
      reloadPage();
      return "reload";
    }
    if (!response.ok) return null;
    return response.json().then(
      function (body) {
        return body && Array.isArray(body.items) ? body.items : null;
      },
      function () {
        return null;
      }
    );
  }

  // One fetch of the page for every stage and the posters.
  function drawPage() {
    if (pagePending) return pagePending;
    lastRedraw = Date.now();
    var headers = { Accept: "text/html" };
    headers[REDRAW_HEADER] = "1";
    pagePending = fetch(location.href, { credentials: "same-origin", headers: headers })
      .then(function (response) {
        return response.ok ? response.text() : null;
      })
      .then(function (text) {
        if (text === null) return null;
        var page = new DOMParser().parseFromString(text, "text/html");
        Array.from(pageTakers).forEach(function (take) {
          take(page);
        });
        return page;
      })
      .catch(function () {
        return null;
      })
      .then(function (page) {
        pagePending = null;
        return page;
      });
    return pagePending;
  }

  // A final answer redraws at once the first time, then ever more slowly.
  function redrawWait(finalText) {
    var gap = REDRAW_GAP - (Date.now() - lastRedraw);
    if (finalText === null) return gap;
    var drawn = finalsDrawn.get(finalText) || 0;
    if (drawn === 0) return 0;
    return Math.max(gap, Math.min(BACKOFF_MAX, REDRAW_GAP * Math.pow(2, drawn - 1)));
  }

  function countFinal(finalText) {
    if (finalText !== null) finalsDrawn.set(finalText, (finalsDrawn.get(finalText) || 0) + 1);
  }

  function picture(url) {
    var image = images.get(url);
    if (!image) {
      image = new Image();
      image.decoding = "async";
      image.src = url;
      images.set(url, image);
    }
    return image;
  }

  // Frees every cached clip frame but those kept.
  function letGo(keep) {
    images.forEach(function (image, url) {
      if (url.indexOf("/gameplay/") < 0 || keep.has(url)) return;
      image.removeAttribute("src");
      images.delete(url);
    });
  }

  function entryBase(state) {
    var arena = encodeURIComponent(state.arena);
    var key = encodeURIComponent(state.key);
    if (state.lineup !== null && state.lineup !== undefined)
      return "/showcase/lineup/" + arena + "/" + encodeURIComponent(state.lineup) + "/" + key;
    return "/showcase/arena/" + arena + "/" + key;
  }

  function stillUrl(state, id) {
    return entryBase(state) + "/" + encodeURIComponent(id) + ".jpg";
  }

  function frameUrl(state, number) {
    return entryBase(state) + "/gameplay/" + number + ".jpg";
  }

  function playlist(data) {
    var set = data.kind === "set";
    var states = (data.states || []).slice(0, set ? undefined : 1);
    var segments = [];
    states.forEach(function (state, chapter) {
      if (!state || !state.key) return;
      var clip = state.gameplay;
      if (clipComplete(clip)) {
        var fps = clip.fps > 0 ? clip.fps : 30;
        var first = clip.first || 0;
        segments.push({
          chapter: chapter,
          state: state,
          clip: true,
          first: first,
          frames: clip.frames,
          fps: fps,
          seconds: clip.frames / fps,
          marks: (clip.marks || []).map(function (mark) {
            return mark - first / fps;
          }),
        });
        return;
      }
      if (!set) return;
      var stills = state.stills || [];
      var still =
        stills.filter(function (s) {
          return s.kind === "start" && s.done;
        })[0] ||
        stills.filter(function (s) {
          return s.id === state.poster && s.done;
        })[0];
      if (still)
        segments.push({ chapter: chapter, state: state, clip: false, url: stillUrl(state, still.id), seconds: STILL_SECONDS, marks: [] });
    });
    var offset = 0;
    segments.forEach(function (segment) {
      segment.offset = offset;
      offset += segment.seconds;
    });
    return { segments: segments, total: offset };
  }

  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  function fullscreenEnabled() {
    return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  }

  function quietly(promise) {
    if (promise && promise.catch) promise.catch(function () {});
  }

  function toggleFullscreen(area) {
    if (fullscreenElement()) {
      var leave = document.exitFullscreen || document.webkitExitFullscreen;
      if (leave) quietly(leave.call(document));
      return;
    }
    var enter = area && (area.requestFullscreen || area.webkitRequestFullscreen);
    if (enter) quietly(enter.call(area));
  }

  // The player of a stage: none without a canvas or anything to play.
  function player(stage, data, resume, missing, shown) {
    var canvas = stage.querySelector("[data-showcase-canvas]");
    var list = playlist(data);
    if (!canvas || !list.segments.length || !(list.total > 0)) return null;
    var segments = list.segments;
    var total = list.total;
    var context = canvas.getContext("2d");
    var area = stage.querySelector("[data-showcase-view]");
    var bar = stage.querySelector("[data-showcase-bar]");
    var big = stage.querySelector("[data-showcase-play]");
    var toggle = stage.querySelector("[data-showcase-toggle]");
    var icon = stage.querySelector("[data-showcase-toggle-icon]");
    var time = stage.querySelector("[data-showcase-time]");
    var seek = stage.querySelector("[data-showcase-seek]");
    var fill = stage.querySelector("[data-showcase-fill]");
    var track = stage.querySelector("[data-showcase-track]");
    var tag = stage.querySelector("[data-showcase-tag]");
    var caption = stage.querySelector("[data-showcase-caption]");
    var full = stage.querySelector("[data-showcase-fullscreen]");
    var picks = Array.from(stage.querySelectorAll("[data-showcase-pick]"));
    var texts = data.texts || {};
    var set = data.kind === "set";

    canvas.hidden = false;
    if (bar) bar.hidden = false;
    if (full && !fullscreenEnabled()) full.hidden = true;

    var marks = [];
    var times = set
      ? segments.slice(1).map(function (s) {
          return s.offset;
        })
      : [].concat.apply(
          [],
          segments.map(function (s) {
            return s.marks.map(function (m) {
              return m + s.offset;
            });
          })
        );
    times.forEach(function (at) {
      if (!track || !(at > 0 && at < total)) return;
      var mark = document.createElement("span");
      mark.className = "showcase__mark";
      mark.style.left = (at / total) * 100 + "%";
      track.appendChild(mark);
      marks.push(mark);
    });

    var position = 0;
    var playing = false;
    var onScreen = false;
    var request = 0;
    var lastTick = null;
    var drawnChapter = -1;
    var shotText = null;
    var wanted = null;
    var watched = new WeakSet();
    var listeners = [];

    function listen(target, type, handler) {
      if (!target) return;
      target.addEventListener(type, handler);
      listeners.push([target, type, handler]);
    }

    function segmentAt(at) {
      var found = segments[0];
      segments.forEach(function (segment) {
        if (segment.offset <= at) found = segment;
      });
      return found;
    }

    // The frames around frame n of a segment, running on into the next.
    function framesAround(segment, n) {
      var keep = new Set();
      for (var back = Math.max(0, n - BEHIND); back < n; ++back) keep.add(frameUrl(segment.state, segment.first + back));
      var left = AHEAD;
      var index = segments.indexOf(segment);
      var at = n;
      for (var visited = 0; left > 0 && visited <= segments.length; ++visited) {
        var next = segments[index];
        if (next.clip) {
          for (; at < next.frames && left > 0; ++at, --left) keep.add(frameUrl(next.state, next.first + at));
        } else {
          picture(next.url);
          --left;
        }
        index = (index + 1) % segments.length;
        at = 0;
      }
      return keep;
    }

    function showShot(segment) {
      var shots = texts.shots;
      if (data.kind !== "lineup" || !tag || !shots || shots.length !== 3 || !segment.clip) return;
      var into = position - segment.offset;
      var passed = segment.marks.filter(function (m) {
        return into >= m;
      }).length;
      var text;
      if (segment.marks.length >= 2) text = shots[Math.min(passed, 2)];
      else if (segment.marks.length === 1) text = passed >= 1 ? shots[2] : shots[0];
      else text = texts.gameplay;
      if (text !== shotText) {
        shotText = text;
        tag.textContent = text;
      }
    }

    function showChapter(segment) {
      if (segment.chapter === drawnChapter) return;
      drawnChapter = segment.chapter;
      if (!set) return;
      if (tag) tag.textContent = segment.clip ? texts.gameplay : texts.start;
      picks.forEach(function (pick) {
        pick.setAttribute("aria-current", Number(pick.getAttribute("data-showcase-pick")) === segment.chapter ? "true" : "false");
      });
      var chapter = (data.chapters || [])[segment.chapter];
      if (caption && chapter) {
        caption.textContent = "";
        (chapter.caption || []).forEach(function (line) {
          var span = document.createElement("span");
          span.textContent = line;
          caption.appendChild(span);
        });
      }
      document.querySelectorAll("li[data-arena]").forEach(function (row) {
        var playingRow = !!chapter && row.getAttribute("data-arena") === chapter.arena;
        row.classList.toggle("row-playing", playingRow);
      });
    }

    function paint(image) {
      var scale = Math.max(canvas.width / image.naturalWidth, canvas.height / image.naturalHeight);
      var width = image.naturalWidth * scale;
      var height = image.naturalHeight * scale;
      context.drawImage(image, (canvas.width - width) / 2, (canvas.height - height) / 2, width, height);
    }

    function watch(image, url) {
      if (watched.has(image)) return;
      watched.add(image);
      var source = image.src;
      function failed() {
        return images.get(url) === image && image.src === source && !image.naturalWidth;
      }
      if (image.complete && failed()) {
        missing(url);
        return;
      }
      image.addEventListener("error", function () {
        if (failed()) missing(url);
      });
    }

    function writeBar() {
      var share = position / total;
      if (fill) fill.style.width = share * 100 + "%";
      if (seek) {
        seek.value = String(Math.round(share * 1000));
        seek.setAttribute("aria-valuetext", clockText(position));
      }
      if (time) time.textContent = clockText(position) + " / " + clockText(total);
    }

    function draw() {
      var segment = segmentAt(position);
      showChapter(segment);
      showShot(segment);
      var url;
      var image;
      if (!segment.clip) {
        url = segment.url;
        image = picture(url);
      } else {
        var n = Math.min(segment.frames - 1, Math.floor((position - segment.offset) * segment.fps));
        var keep = framesAround(segment, n);
        keep.forEach(picture);
        letGo(keep);
        url = frameUrl(segment.state, segment.first + n);
        image = picture(url);
        watch(image, url);
      }
      wanted = url;
      if (image.complete && image.naturalWidth > 0) {
        paint(image);
        shown();
      } else if (!playing) {
        image.addEventListener("load", function once() {
          image.removeEventListener("load", once);
          if (wanted === url && images.get(url) === image) paint(image);
        });
      }
      writeBar();
    }

    function tick(now) {
      request = 0;
      if (!playing) return;
      if (lastTick !== null) {
        position += (now - lastTick) / 1000;
        if (position >= total) position = position % total;
      }
      lastTick = now;
      draw();
      request = requestAnimationFrame(tick);
    }

    function showPlaying() {
      if (big) big.hidden = playing;
      if (toggle) toggle.setAttribute("aria-label", playing ? texts.pause : texts.play);
      if (icon) icon.setAttribute("d", playing ? PAUSE_PATH : PLAY_PATH);
    }

    function play() {
      if (playing) return;
      playing = true;
      lastTick = null;
      request = requestAnimationFrame(tick);
      showPlaying();
    }

    function halt() {
      playing = false;
      if (request) cancelAnimationFrame(request);
      request = 0;
    }

    function pause() {
      halt();
      draw();
      showPlaying();
    }

    var reduced = window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;

    // Plays by itself only on screen, visible, with motion allowed and not
    // paused by the player.
    function decide() {
      var motion = !(reduced && reduced.matches) || playedByPlayer;
      if (onScreen && !hidden() && motion && !pausedByPlayer) play();
      else if (playing) pause();
    }

    function playerPlay() {
      playedByPlayer = true;
      pausedByPlayer = false;
      storePause(false);
      play();
    }

    function playerPause() {
      pausedByPlayer = true;
      storePause(true);
      pause();
    }

    function switchPlay() {
      if (playing) playerPause();
      else playerPlay();
    }

    function moveTo(at) {
      position = Math.min(Math.max(at, 0), Math.max(0, total - 0.001));
      draw();
    }

    listen(toggle, "click", switchPlay);
    listen(big, "click", playerPlay);
    listen(full, "click", function () {
      toggleFullscreen(area);
    });
    listen(seek, "input", function () {
      moveTo((Number(seek.value) / 1000) * total);
    });
    listen(canvas, "click", switchPlay);
    listen(stage, "keydown", function (event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      var active = document.activeElement;
      var name = active ? active.tagName : "";
      var control = name === "BUTTON" || name === "A" || name === "INPUT" || name === "SELECT" || name === "TEXTAREA";
      if (event.key === " ") {
        if (control) return;
        switchPlay();
      } else if (event.key === "ArrowLeft" || event.key === "ArrowRight") {
        if (control && active !== seek) return;
        moveTo(position + (event.key === "ArrowLeft" ? -STEP_SECONDS : STEP_SECONDS));
      } else if ((event.key === "f" || event.key === "F") && fullscreenEnabled()) {
        toggleFullscreen(area);
      } else {
        return;
      }
      event.preventDefault();
    });
    listen(document, "visibilitychange", decide);
    if (reduced) listen(reduced, "change", decide);

    var observer = null;
    if (window.IntersectionObserver && area) {
      observer = new IntersectionObserver(
        function (entries) {
          entries.forEach(function (entry) {
            onScreen = entry.isIntersecting && entry.intersectionRatio >= 0.5;
          });
          decide();
        },
        { threshold: 0.5 }
      );
      observer.observe(area);
    } else {
      onScreen = true;
    }

    var start = 0;
    if (resume) {
      var chapter = segments.filter(function (s) {
        return s.chapter === resume.chapter;
      })[0];
      start = chapter ? chapter.offset + Math.min(resume.into, chapter.seconds - 0.001) : resume.at;
    } else if (set && data.view !== null && data.view !== undefined) {
      var index = (data.chapters || []).map(function (c) {
        return c.arena;
      }).indexOf(data.view);
      var viewed = segments.filter(function (s) {
        return s.chapter === index;
      })[0];
      if (viewed) start = viewed.offset;
    }
    position = Math.min(Math.max(start || 0, 0), total - 0.001);
    showPlaying();
    draw();
    decide();

    function stop() {
      halt();
      if (observer) observer.disconnect();
      listeners.forEach(function (l) {
        l[0].removeEventListener(l[1], l[2]);
      });
      listeners = [];
      marks.forEach(function (mark) {
        mark.remove();
      });
      marks = [];
    }

    return {
      place: function () {
        var segment = segmentAt(position);
        return { chapter: segment.chapter, into: position - segment.offset, at: position };
      },
      stop: stop,
      rest: function () {
        stop();
        canvas.hidden = true;
        if (bar) bar.hidden = true;
        if (big) big.hidden = true;
      },
    };
  }

  // A stage's controller: asks while anything is on its way, redraws when
  // what it shows changed.
  function startStage(stage, resume) {
    var data;
    try {
      data = JSON.parse(stage.getAttribute("data-showcase"));
    } catch (error) {
      return;
    }
    if (!data || !Array.isArray(data.states) || !Array.isArray(data.asks)) return;
    var self = {
      gone: false,
      timer: 0,
      asking: false,
      failures: 0,
      waiting: false,
      waits: 0,
      finalText: null,
      missingUrl: null,
      missingAsks: 0,
      lastMissingAsk: 0,
      resume: resumeStage,
      stop: stop,
    };
    var drawn = shapeOf(data.states);
    var current = data.states;
    var stagePlayer = player(stage, data, resume, onMissing, onShown);
    running.add(self);
    pageTakers.add(takePage);
    schedule();

    function setTimer(fn, ms) {
      arm(self, fn, ms);
    }

    function anyBusy() {
      return current.some(function (s) {
        return s && busy(s.status);
      });
    }

    function schedule() {
      if (self.gone || (!self.waiting && !anyBusy())) return;
      var paused = current.some(function (s) {
        return s && s.status === "paused";
      });
      setTimer(ask, paused ? POLL_PAUSED : POLL);
    }

    function backoff() {
      self.failures += 1;
      setTimer(ask, after(POLL * Math.pow(2, self.failures)));
    }

    function inUse() {
      var active = document.activeElement;
      var full = fullscreenElement();
      return (!!active && active !== document.body && stage.contains(active)) || (!!full && stage.contains(full));
    }

    function ask(forMissing) {
      if (self.gone || self.asking || hidden()) return;
      self.asking = true;
      postStates(JSON.stringify({ items: data.asks }))
        .then(readAnswer, function () {
          return null;
        })
        .then(function (items) {
          self.asking = false;
          if (self.gone || items === "reload") return;
          if (!items) backoff();
          else answered(items, forMissing === true);
        });
    }

    function answered(items, forMissing) {
      self.failures = 0;
      if (
        items.length &&
        items.every(function (s) {
          return s && s.status === "off";
        })
      ) {
        stop();
        reloadPage();
        return;
      }
      current = items;
      var percent = percentOf(items[0]) + "%";
      stage.querySelectorAll("[data-showcase-progress]").forEach(function (element) {
        element.textContent = percent;
      });
      var shape = shapeOf(items);
      if (shape === drawn) {
        if (forMissing) {
          self.missingAsks += 1;
          if (self.missingAsks >= 3 && stagePlayer && self.missingUrl) checkMissing(self.missingUrl);
        }
        self.waiting = false;
        schedule();
        return;
      }
      self.missingAsks = 0;
      self.waiting = true;
      self.finalText = anyBusy() ? null : "stage\n" + data.kind + "\n" + shape;
      var wait = redrawWait(self.finalText);
      if (wait <= 0) redraw();
      else setTimer(redraw, wait);
    }

    // A frame gone for three answers that still show it: the cache may have
    // let it go. Asked past every cache; a 404 rests the player.
    function checkMissing(url) {
      self.missingAsks = 0;
      fetch(url, { cache: "no-store", credentials: "same-origin" })
        .then(function (response) {
          if (response.status === 404 && !self.gone && stagePlayer) {
            stagePlayer.rest();
            stagePlayer = null;
          }
        })
        .catch(function () {});
    }

    function redraw() {
      if (self.gone || hidden()) return;
      if (inUse()) {
        setTimer(redraw, after(POLL * Math.pow(2, self.waits)));
        self.waits += 1;
        return;
      }
      self.waits = 0;
      countFinal(self.finalText);
      drawPage().then(function () {
        if (!self.gone) backoff();
      });
    }

    function takePage(page) {
      if (self.gone || !self.waiting || inUse()) return;
      var fresh = page.querySelector('[data-showcase-kind="' + data.kind + '"]');
      if (!fresh) {
        stop();
        return;
      }
      var place = stagePlayer ? stagePlayer.place() : null;
      stop();
      var imported = document.importNode(fresh, true);
      stage.replaceWith(imported);
      startStage(imported, place);
    }

    function onMissing(url) {
      self.missingUrl = url;
      if (self.gone || self.asking || self.timer || Date.now() - self.lastMissingAsk < POLL) return;
      self.lastMissingAsk = Date.now();
      setTimeout(function () {
        ask(true);
      }, 0);
    }

    function onShown() {
      self.missingAsks = 0;
    }

    function stop() {
      self.gone = true;
      clearTimeout(self.timer);
      self.timer = 0;
      if (stagePlayer) stagePlayer.stop();
      running.delete(self);
      pageTakers.delete(takePage);
    }

    function resumeStage() {
      if (self.gone || self.timer || self.asking || (!self.waiting && !anyBusy())) return;
      ask();
    }
  }

  // The posters of list rows and cards.
  function startPosters() {
    if (!document.querySelector("[data-showcase-poster]")) return;
    var self = { gone: false, timer: 0, asking: false, failures: 0, redrawFailures: 0, wanted: false, resume: resumePosters, stop: stop };
    running.add(self);
    pageTakers.add(takePage);
    schedule();

    function elements() {
      return Array.from(document.querySelectorAll("[data-showcase-poster]"));
    }

    function statusOf(element) {
      return element.getAttribute("data-showcase-status");
    }

    function identity(element) {
      return element.getAttribute("data-showcase-slot") + "\n" + element.getAttribute("data-showcase-poster");
    }

    function setTimer(fn, ms) {
      arm(self, fn, ms);
    }

    function schedule() {
      if (self.gone) return;
      var list = elements();
      var anyBusy = list.some(function (e) {
        return busy(statusOf(e));
      });
      if (!self.wanted && !anyBusy) return;
      var paused = list.some(function (e) {
        return statusOf(e) === "paused";
      });
      setTimer(ask, paused ? POLL_PAUSED : POLL);
    }

    function backoff() {
      self.failures += 1;
      setTimer(ask, after(POLL * Math.pow(2, self.failures)));
    }

    function answerGroup(group, items) {
      items.forEach(function (state, i) {
        var stills = (state && state.stills) || [];
        var ready =
          !!state &&
          !!state.poster &&
          stills.some(function (s) {
            return s.id === state.poster && s.done;
          });
        elements().forEach(function (element) {
          if (element.getAttribute("data-showcase-poster") !== group[i]) return;
          var was = element.getAttribute("data-showcase-ready") === "true";
          if (ready !== was || (state && state.status === "unavailable" && statusOf(element) !== "unavailable"))
            self.wanted = true;
          element.setAttribute("data-showcase-status", ready ? "ready" : (state && state.status) || "preparing");
        });
      });
    }

    function ask() {
      if (self.gone || self.asking || hidden()) return;
      var asks = [];
      elements().forEach(function (element) {
        if (!busy(statusOf(element))) return;
        var text = element.getAttribute("data-showcase-poster");
        if (asks.indexOf(text) < 0) asks.push(text);
      });
      var groups = [];
      for (var i = 0; i < asks.length; i += GROUP) groups.push(asks.slice(i, i + GROUP));
      self.asking = true;
      var chain = Promise.resolve("ok");
      groups.forEach(function (group) {
        chain = chain.then(function (soFar) {
          if (soFar !== "ok") return soFar;
          return postStates('{"items":[' + group.join(",") + "]}")
            .then(readAnswer, function () {
              return null;
            })
            .then(function (items) {
              if (items === "reload") return "reload";
              if (!items || items.length !== group.length) return "failed";
              self.failures = 0;
              answerGroup(group, items);
              return "ok";
            });
        });
      });
      chain.then(function (outcome) {
        self.asking = false;
        if (self.gone || outcome === "reload") return;
        if (outcome === "failed") {
          backoff();
          return;
        }
        if (!self.wanted) {
          schedule();
          return;
        }
        var list = elements();
        var finalText = list.some(function (e) {
          return busy(statusOf(e));
        })
          ? null
          : "posters\n" +
            list
              .map(function (e) {
                return e.getAttribute("data-showcase-poster") + "=" + statusOf(e);
              })
              .join(",");
        var wait = redrawWait(finalText);
        if (wait <= 0) redraw(finalText);
        else
          setTimer(function () {
            redraw(finalText);
          }, wait);
      });
    }

    function redraw(finalText) {
      if (self.gone || hidden()) return;
      countFinal(finalText);
      drawPage().then(function (page) {
        if (self.gone) return;
        if (!page) {
          self.redrawFailures += 1;
          setTimer(function () {
            redraw(finalText);
          }, after(POLL * Math.pow(2, self.redrawFailures)));
          return;
        }
        self.redrawFailures = 0;
        schedule();
      });
    }

    function takePage(page) {
      if (self.gone) return;
      var fresh = new Map();
      Array.from(page.querySelectorAll("[data-showcase-poster]")).forEach(function (element) {
        fresh.set(identity(element), element);
      });
      elements().forEach(function (element) {
        var match = fresh.get(identity(element));
        if (match) element.replaceWith(document.importNode(match, true));
      });
      self.wanted = false;
    }

    function stop() {
      self.gone = true;
      clearTimeout(self.timer);
      self.timer = 0;
      running.delete(self);
      pageTakers.delete(takePage);
    }

    function resumePosters() {
      if (self.gone || self.timer || self.asking) return;
      ask();
    }
  }

  function startAll() {
    Array.from(document.querySelectorAll("[data-showcase]")).forEach(function (stage) {
      startStage(stage, null);
    });
    startPosters();
  }

  function resumeAll() {
    if (hidden()) return;
    Array.from(running).forEach(function (controller) {
      controller.resume();
    });
  }
  document.addEventListener("visibilitychange", resumeAll);
  window.addEventListener("pagehide", function () {
    Array.from(running).forEach(function (controller) {
      controller.stop();
    });
    letGo(new Set());
  });
  window.addEventListener("pageshow", function (event) {
    if (event.persisted) startAll();
  });

  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", startAll);
  else startAll();
})();
