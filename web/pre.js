// Runs before the game's main: points the game at the packed data, restores the save folder from
// the page's IndexedDB, sizes the window to the page and starts the sound at the first touch.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.BUZZOFF_DATA_DIRS = '/data/source:/data/build';
  ENV.BUZZOFF_FONT = '/data/font/game.ttc';
  // The game draws its frames itself and shows them on a 2D canvas: the same pixels as on the desktop.
  ENV.SDL_RENDER_DRIVER = 'software';
  ENV.XDG_DATA_HOME = '/save';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('save folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('the saved game could not be read from this browser: ' + err);
    removeRunDependency('save folder');
  });
});

// The window starts at the page's size; the game follows later resizes and rotations itself.
// The page's query adds the game's own options: ?stage=40&seed=7 runs as --stage 40 --seed 7.
Module.arguments = Module.arguments || (function () {
  var args = ['--window', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight)];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

// A copy of the save folder to IndexedDB after every write; one at a time, and one more when writes
// came during it.
(function () {
  var copying = false, again = false;
  function copy() {
    copying = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('the game could not be saved in this browser: ' + err);
      copying = false;
      Module.buzzoffSavesPending = again;
      if (again) copy();
    });
  }
  Module.buzzoffSaveWritten = function () {
    Module.buzzoffSavesPending = true;
    if (copying) again = true;
    else copy();
  };
})();

// Browsers start sound only after the player touches the page: SDL hands its audio context here.
function autoResumeAudioContext(context) {
  function resume() {
    if (context.state === 'suspended') context.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, {capture: true});
  });
}

// SDL's sound callbacks call through this helper, which this compiler's runtime leaves out.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}
