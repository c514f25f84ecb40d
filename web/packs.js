// The content that is not needed for the first frame comes in packs (tools/web_packs.py): the
// shell's (the menu, the room screens) and one for each room's games. They are fetched one after
// another once the first frame is shown, and at once when the game asks for a scene whose pack
// is not in yet (the game keeps its scene meanwhile and loads when the pack is in). A pack that
// cannot be fetched is asked for again, more slowly each time, until it comes.
// Loaded after the page's Module is made and before game.js.
"use strict";
(function () {
  var root = "/assets/";
  // name -> {name, file, needs, scenes, state: "out"|"coming"|"in", askedMs (first asked for by
  // the game, waiting), arrivedMs}
  var packs = null;
  var sceneToPack = {};
  var queue = [];                 // background order, once the first frame is shown
  var backgroundStarted = false;
  var waiters = [];               // functions to call when a pack comes in

  function retrying(what, attempt, run) {
    run().catch(function (err) {
      var delay = Math.min(8000, 500 * Math.pow(2, attempt));
      console.warn("content: " + what + ": " + err + "; again in " + delay / 1000 + " s");
      setTimeout(function () { retrying(what, attempt + 1, run); }, delay);
    });
  }

  function fetchBytes(url) {
    return fetch(url).then(function (r) {
      if (!r.ok) throw new Error("HTTP " + r.status);
      return r.arrayBuffer();
    });
  }

  // All of a pack's files are written in one go, so the game never sees half of one.
  function mount(pack, buf) {
    var view = new DataView(buf);
    var headLen = view.getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buf, 4, headLen)));
    var at = 4 + headLen;
    index.forEach(function (entry) {
      var path = root + entry[0];
      var dir = path.substring(0, path.lastIndexOf("/"));
      FS.mkdirTree(dir);
      FS.writeFile(path, new Uint8Array(buf, at, entry[1]));
      at += entry[1];
    });
    pack.state = "in";
    pack.arrivedMs = performance.now();
    var w = waiters;
    waiters = [];
    w.forEach(function (f) { f(); });
  }

  function bring(pack) {
    if (pack.state !== "out") return;
    pack.state = "coming";
    retrying(pack.file, 0, function () {
      return fetchBytes(pack.file).then(function (buf) { mount(pack, buf); });
    });
  }

  // A pack with the packs it needs first.
  function withNeeds(pack) {
    var out = [];
    (pack.needs || []).forEach(function (n) { if (packs[n]) out.push(packs[n]); });
    out.push(pack);
    return out;
  }

  function allIn(list) { return list.every(function (p) { return p.state === "in"; }); }

  // One background pack at a time, so that one asked for by a tap shares the line with one only.
  function nextInBackground() {
    while (queue.length && queue[0].state === "in") queue.shift();
    if (!queue.length) return;
    var p = queue[0];
    if (p.state === "out") bring(p);
    waiters.push(nextInBackground);
  }

  var manifest = new Promise(function (resolve) {
    retrying("packs.json", 0, function () {
      return fetchBytes("packs.json").then(function (buf) {
        var m = JSON.parse(new TextDecoder().decode(buf));
        packs = {};
        m.packs.forEach(function (p) {
          p.state = "out";
          p.askedMs = null;
          p.arrivedMs = null;
          packs[p.name] = p;
          queue.push(p);
          p.scenes.forEach(function (s) { sceneToPack[s] = p; });
        });
        resolve();
      });
    });
  });

  var api = {
    // 1 when the scene can be read now (or no pack brings it); else 0, and its packs are sent for.
    sceneArrived: function (name) {
      var pack = packs && sceneToPack[name];
      if (!pack) return 1;
      var list = withNeeds(pack);
      if (allIn(list)) return 1;
      list.forEach(function (p) {
        if (p.state !== "in" && p.askedMs === null) p.askedMs = performance.now();
        bring(p);
      });
      return 0;
    },
    // Calls `done` once every pack is in (at once if they are).
    whenAllIn: function (done) {
      manifest.then(function () {
        var all = Object.keys(packs).map(function (n) { return packs[n]; });
        var check = function () {
          if (allIn(all)) done();
          else waiters.push(check);
        };
        check();
      });
    },
    // For the tests: each pack's state, when the game first waited for it and when it came in
    // (ms since the page was asked for).
    status: function () {
      var out = {};
      Object.keys(packs || {}).forEach(function (n) {
        var p = packs[n];
        out[n] = { state: p.state, askedMs: p.askedMs, arrivedMs: p.arrivedMs };
      });
      return out;
    }
  };
  Module.contentPacks = api;

  // The game starts once the list of packs is known, and once the packs of a scene asked for in
  // the address (?scene=NAME) are in.
  Module.preRun = [].concat(Module.preRun || [], [function () {
    addRunDependency("content packs");
    manifest.then(function () {
      var scene = new URLSearchParams(location.search).get("scene");
      var pack = scene && sceneToPack[scene];
      var list = pack ? withNeeds(pack) : [];
      var check = function () {
        if (allIn(list)) removeRunDependency("content packs");
        else waiters.push(check);
      };
      list.forEach(bring);
      check();
    });
  }]);

  var firstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (firstFrame) firstFrame.apply(this, arguments);
    if (backgroundStarted) return;
    backgroundStarted = true;
    manifest.then(nextInBackground);
  };
})();
