// The page's side of the game (linked ahead of the game's code): the browser's
// storage under the data folder, and window.digduel, what the page and its
// tests read of the running game.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The saves live in the browser's storage (IndexedDB) behind the data folder:
  // read back before the game starts, written after each save.
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module.digduelStorageRefused = true;
    return;
  }
  Module.addRunDependency('digduel-saves');
  FS.syncfs(true, function (err) {
    if (err) Module.digduelStorageRefused = true;
    Module.removeRunDependency('digduel-saves');
  });
});

(function () {
  var syncing = false, again = false;
  // One write to the browser's storage at a time; saves made meanwhile go with the next.
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        Module.digduelStorageRefused = true;
        if (Module._digduel_storage_refused) Module._digduel_storage_refused();
        console.warn('digduel: the browser did not keep the saves: ' + err);
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module.digduelPersist = persist;
  // A tab going to the background may be closed without another word.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.digduelStarted) persist();
  });

  var started = performance.now();
  window.digduel = {
    firstFrameMs: null,  // the first frame of the map, in ms since the page began
    // True while saves are on their way to the browser's storage.
    saving: function () {
      return syncing || again;
    },
    // The running scene's state, as `digduel sim` dumps it.
    state: function () {
      return JSON.parse(Module.UTF8ToString(Module._digduel_state()));
    },
    // A button on the screen: its middle and size in CSS pixels of the page, or null.
    button: function (name) {
      var at = Module.stringToNewUTF8 ? Module.stringToNewUTF8(name) : null;
      if (!at) {
        var n = Module.lengthBytesUTF8(name) + 1;
        at = Module._malloc(n);
        Module.stringToUTF8(name, at, n);
      }
      var r = JSON.parse(Module.UTF8ToString(Module._digduel_button(at)));
      Module._free(at);
      if (!r) return null;
      var c = Module.canvas, box = c.getBoundingClientRect();
      var sx = box.width / c.width, sy = box.height / c.height;
      return {x: box.left + (r[0] + r[2] / 2) * sx, y: box.top + (r[1] + r[3] / 2) * sy, width: r[2] * sx, height: r[3] * sy};
    },
    // The running scene's name.
    scene: function () {
      return Module.UTF8ToString(Module._digduel_scene());
    },
    // Where a point of the game's world shows on the page, in CSS pixels, or null.
    worldPoint: function (x, y) {
      var r = JSON.parse(Module.UTF8ToString(Module._digduel_world_point(x, y)));
      if (!r) return null;
      var c = Module.canvas, box = c.getBoundingClientRect();
      return {x: box.left + r[0] * box.width / c.width, y: box.top + r[1] * box.height / c.height};
    },
    // The time each drawn frame took (ms) since the last call.
    frameTimes: function () {
      return JSON.parse(Module.UTF8ToString(Module._digduel_frame_times()));
    },
    // The page's memory: the game's (WebAssembly) memory in bytes.
    wasmBytes: function () {
      return HEAP8.length;
    },
    // The music and sound switches as the save holds them.
    switches: function () {
      return JSON.parse(Module.UTF8ToString(Module._digduel_switches()));
    },
    // The game's test hook: the boss loses this much health, as from a hit.
    damage: function (amount) {
      return Module._digduel_damage(amount | 0) === 1;
    }
  };
  Module.digduelFirstFrame = function () {
    Module.digduelStarted = true;
    window.digduel.firstFrameMs = performance.now() - started;
    if (Module.digduelShown) Module.digduelShown();
  };
})();
