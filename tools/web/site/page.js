// The page around the game: starts it on the canvas, keeps the canvas the size of the window,
// turns the history's back gesture into the game's back key, carries the platform services out
// to the browser (share sheet or download, file picker, storage notice, goodbye screen) and
// exposes the automation's script commands to a test as window.otipele.command(line).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var ready, readyPromise = new Promise(function (r) { ready = r; });
  var started = false;

  function resize() {
    if (started) Module._otipele_resize(window.innerWidth, window.innerHeight);
  }

  // The back gesture goes back one step in the history: one step is kept in hand, so it never
  // leaves the page while the game can take the key.
  function keepBackStep() { history.pushState({ otipele: true }, ''); }
  window.addEventListener('popstate', function () {
    if (!started) return;
    keepBackStep();
    Module._otipele_back();
  });

  function download(name, bytes) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }

  // The stage takes the shape of the screen held sideways, 720 pixels high (the desktop's
  // height); a later resize or rotation letterboxes it.
  function stageSize() {
    var w = Math.max(window.innerWidth, window.innerHeight), h = Math.min(window.innerWidth, window.innerHeight);
    var ratio = Math.min(Math.max(w / Math.max(h, 1), 1.2), 2.4);
    return Math.round(720 * ratio) + 'x720';
  }

  var Module = window.Module = {
    canvas: canvas,
    arguments: ['--data', '/data', '--assets', '/app', '--size', stageSize()],
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    otipeleReady: function () {
      started = true;
      window.otipele.started = true;
      document.getElementById('loading').style.display = 'none';
      keepBackStep();
      resize();
      canvas.focus();
      // Only now: its one fetch of every file for offline play waits until the game is playing.
      if ('serviceWorker' in navigator && location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('service worker: ' + e); });
      ready();
    },
    otipeleGoodbye: function () {
      started = false;
      document.getElementById('goodbye').style.display = 'flex';
      canvas.style.display = 'none';
    },
    otipeleStorageRefused: function (why) {
      console.warn('storage: ' + why);
      document.getElementById('storage').style.display = 'block';
    },
    // The card: the system share sheet with the picture where the browser has one, otherwise
    // the picture is downloaded. Either way the game hears how it ended.
    otipeleShare: function (text, link, png) {
      var message = link ? text + ' ' + link : text;
      var file = png.length ? new File([png], 'otipele.png', { type: 'image/png' }) : null;
      var data = file ? { files: [file], text: message } : { text: message };
      if (navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).then(function () { Module._otipele_share_done(1); },
                                   function () { Module._otipele_share_done(0); });
        return;
      }
      if (file) download('otipele.png', png);
      Module._otipele_share_done(file ? 1 : 0);
    },
    // The card's photo: the browser's file picker, which offers the camera on a tablet.
    otipelePickPhoto: function () {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = 'image/*';
      input.capture = 'environment';
      var answered = false;
      var answer = function (bytes) {
        if (answered) return;
        answered = true;
        var p = Module._malloc(Math.max(1, bytes.length));
        Module.HEAPU8.set(bytes, p);
        Module._otipele_photo(p, bytes.length);
        Module._free(p);
      };
      input.onchange = function () {
        var f = input.files && input.files[0];
        if (!f) return answer(new Uint8Array(0));
        f.arrayBuffer().then(function (b) { answer(new Uint8Array(b)); }, function () { answer(new Uint8Array(0)); });
      };
      input.addEventListener('cancel', function () { answer(new Uint8Array(0)); });
      input.click();
    }
  };

  window.addEventListener('resize', resize);
  window.addEventListener('orientationchange', resize);

  // What a test drives the page with: the headless game's script commands, one line at a time.
  window.otipele = {
    ready: readyPromise,
    started: false,
    stageSize: Module.arguments[Module.arguments.indexOf('--size') + 1].split('x').map(Number),
    command: function (line) { return Module.ccall('otipele_command', 'string', ['string'], [line]); },
    storage: function () { return Module.otipeleStorage; }
  };


  function load(src) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    document.body.appendChild(s);
  }
  // An asset package's address carries its hash: the service worker keeps it for good.
  var hashes = {};
  Module.locateFile = function (path, prefix) {
    var m = /^pack-(.*)\.data$/.exec(path);
    return (prefix || '') + path + (m && hashes[m[1]] ? '?v=' + hashes[m[1]] : '');
  };
  fetch('packages.json', { cache: 'no-cache' }).then(function (r) { return r.json(); }).then(function (packages) {
    packages.forEach(function (p) {
      hashes[p.name] = p.hash;
      load('pack-' + p.name + '.js?v=' + p.hash);
    });
    load('otipele.js');
  });
})();
