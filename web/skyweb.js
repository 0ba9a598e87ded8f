// The browser side of the web machine (src/host/web), built into the
// program's script: the page's address as the command line, the canvas, the
// input events the machine polls, WebAudio, gamepads, and the career files
// kept in IndexedDB.
//
// Address parameters:
//   script=TEXT   an input script in the --script language
//   clock=HH:MM:SS.hh  with a script: the virtual clock and its start, so the
//                 run gives the frames it gives headless
//   switches=/N /S ...  DOS switches
//   adapter=vga|ega|none, aspect=0 (square pixels), mouse=0 (no mouse driver)
//   crt=vga       the picture as a VGA monitor showed it (Alt+C switches)

var SkyWeb = (function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const frame = document.createElement('canvas');  // the 320 x 200 frame
  frame.width = 320;
  frame.height = 200;
  const frameCtx = frame.getContext('2d');
  let layout = '';
  const consoleText = document.getElementById('console');
  const SAVE_DIR = '/save';

  const events = [];
  let wake = null;
  let wantLock = false;
  let audio = null;
  let shots = 0;
  let syncing = false, syncAgain = false;

  const web = {
    status: 'loading',  // then 'running', then 'ended'
    exitStatus: null,
    firstFrameMs: null,  // from the start of the page's navigation
    frames: 0,  // frames the game presented
    mouseCaptured: false,  // as the game asks: during a flight
    savesSynced: 0,  // career saves written through to IndexedDB
    soundPeak: 0,  // the loudest sample WebAudio has played, 0..1
  };

  function push(e) {
    events.push(e);
    if (wake) wake();
  }

  // ---- the command line ----
  web.arguments = function () {
    const a = ['--data', '/data', '--save-dir', SAVE_DIR, '--shots', '/shots'];
    if (params.has('script')) a.push('--script', '/script.txt');
    if (params.has('clock')) a.push('--clock', params.get('clock'));
    if (params.has('adapter')) a.push('--adapter', params.get('adapter'));
    if (params.get('aspect') === '0') a.push('--no-aspect');
    if (params.get('mouse') === '0') a.push('--no-mouse');
    if (params.has('crt')) a.push('--crt', params.get('crt'));
    for (const s of (params.get('switches') || '').split(/\s+/)) if (s.startsWith('/')) a.push(s);
    return a;
  };

  // ---- the career files: IndexedDB under the save folder ----
  function syncSaves() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('skymenagerie: the careers could not be kept', err);
      else web.savesSynced++;
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
      }
    });
  }

  web.preRun = function () {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    FS.mkdir('/shots');
    if (params.has('script')) FS.writeFile('/script.txt', params.get('script'));
    // Every career file is written whole and renamed into place: each such
    // rename is a save, written through at once.
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const r = rename.apply(FS, arguments);
      if (String(to).startsWith(SAVE_DIR + '/')) syncSaves();
      return r;
    };
    addRunDependency('skymenagerie-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('skymenagerie: the kept careers could not be read', err);
      removeRunDependency('skymenagerie-saves');
    });
  };

  web.readFile = function (path) {
    return FS.readFile(path);
  };

  // ---- the canvas ----
  // The page is the window: the machine places the picture in it (x, y, w, h
  // in device pixels), as the window's view.
  function dpr() {
    return window.devicePixelRatio || 1;
  }
  function resize() {
    push({ type: 4, v: [Math.round(window.innerWidth * dpr()), Math.round(window.innerHeight * dpr()), 0, 0, 0] });
  }
  window.addEventListener('resize', resize);

  web.present = function (rgba, x, y, w, h, smooth, presented, view) {
    // The 4:3 stretch is not a whole number of rows: the canvas holds the
    // frame at a whole scale and the page stretches it the last bit smoothly.
    // Otherwise the page scales the frame itself by whole pixels. A picture
    // the machine scaled itself (`view`, w x h) is shown as it is.
    const k = view ? 0 : smooth ? Math.max(1, Math.floor(w / 320)) : 1;
    const place = [x, y, w, h, k, smooth].join();
    if (place !== layout) {
      layout = place;
      canvas.width = view ? w : 320 * k;
      canvas.height = view ? h : 200 * k;
      const d = dpr();
      Object.assign(canvas.style, { left: x / d + 'px', top: y / d + 'px', width: w / d + 'px', height: h / d + 'px',
                                    imageRendering: smooth && !view ? 'auto' : 'pixelated' });
    }
    frameCtx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200), 0, 0);
    if (view) {
      ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, view, w * h * 4), w, h), 0, 0);
    } else {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(frame, 0, 0, canvas.width, canvas.height);
    }
    if (presented) web.countFrame();
  };

  web.countFrame = function () {
    web.frames++;
    if (web.firstFrameMs === null) web.firstFrameMs = performance.now();
  };

  web.textMode = function (on) {
    canvas.style.visibility = on ? 'hidden' : 'visible';
    consoleText.style.display = on ? 'block' : 'none';
  };

  // The last presented frame: 320 x 200 RGB bytes.
  web.frameRgb = function () {
    const p = Module['_sky_web_frame_rgb']();
    return p ? HEAPU8.slice(p, p + 320 * 200 * 3) : null;
  };

  // ---- input ----
  web.wait = function (ms) {
    if (events.length) return Promise.resolve();
    return new Promise(function (resolve) {
      const timer = setTimeout(function () {
        wake = null;
        resolve();
      }, ms);
      wake = function () {
        clearTimeout(timer);
        wake = null;
        resolve();
      };
    });
  };

  web.nextEvent = function (ev, code, codeSize) {
    const e = events.shift();
    if (!e) return 0;
    for (let i = 0; i < 5; i++) HEAP32[(ev >> 2) + i] = e.v[i] | 0;
    stringToUTF8(e.code || '', code, codeSize);
    return e.type;
  };

  const MODIFIERS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'OS'];
  window.addEventListener('keydown', function (e) {
    startAudio();
    if (MODIFIERS.includes(e.key)) return;
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (e.code === 'F12') {
      e.preventDefault();
      if (!e.repeat) screenshot();
      return;
    }
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.repeat ? 8 : 0);
    const ch = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    push({ type: 1, v: [ch, mods, 0, 0, 0], code: e.code });
    // The browser keeps its own Ctrl and Cmd shortcuts.
    if (!e.ctrlKey && !e.metaKey) e.preventDefault();
  });

  window.addEventListener('mousemove', function (e) {
    const d = dpr();
    push({ type: 2, v: [Math.round(e.clientX * d), Math.round(e.clientY * d), e.movementX | 0, e.movementY | 0, 0] });
  });
  window.addEventListener('mousedown', function (e) {
    startAudio();
    if (wantLock && document.pointerLockElement !== canvas) lockPointer();
    push({ type: 3, v: [e.button, 1, 0, 0, 0] });
    e.preventDefault();
  });
  window.addEventListener('mouseup', function (e) {
    push({ type: 3, v: [e.button, 0, 0, 0, 0] });
  });
  window.addEventListener('contextmenu', function (e) {
    e.preventDefault();
  });

  // In a flight the pointer is locked to the page, as the window grabs it.
  // Browsers lock it only soon after a key or a click; failing that, the next
  // click on the game locks it.
  function lockPointer() {
    try {
      const p = canvas.requestPointerLock();
      if (p && p.catch) p.catch(function () {});
    } catch (err) {}
  }
  web.captureMouse = function (on) {
    wantLock = web.mouseCaptured = !!on;
    if (wantLock) lockPointer();
    else if (document.pointerLockElement === canvas) document.exitPointerLock();
  };

  // The first connected gamepad: x and y axes as -32768..32767, buttons 1 and 2.
  web.gamepad = function (out) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (const p of pads) {
      if (!p || !p.connected) continue;
      const axis = function (i) {
        const v = Math.round((p.axes[i] || 0) * 32767);
        return Math.max(-32768, Math.min(32767, v));
      };
      const pressed = function (i) {
        return p.buttons[i] && p.buttons[i].pressed ? 1 : 0;
      };
      HEAP32[out >> 2] = axis(0);
      HEAP32[(out >> 2) + 1] = axis(1);
      HEAP32[(out >> 2) + 2] = pressed(0) | (pressed(1) << 1);
      return 1;
    }
    return 0;
  };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
  }

  // F12: the frame as a PNG download.
  function screenshot() {
    frame.toBlob(function (blob) {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = 'skymenagerie-' + String(++shots).padStart(4, '0') + '.png';
      a.click();
      setTimeout(function () {
        URL.revokeObjectURL(a.href);
      }, 1000);
    });
  }

  // ---- sound: the machine mixes each buffer as WebAudio asks for it ----
  web.openAudio = function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      audio = new Context();
      const node = audio.createScriptProcessor(2048, 1, 1);
      node.onaudioprocess = function (e) {
        const out = e.outputBuffer.getChannelData(0);
        const p = Module['_sky_web_mix'](out.length);
        if (!p) return out.fill(0);
        const s = HEAP16.subarray(p >> 1, (p >> 1) + out.length);
        let peak = web.soundPeak;
        for (let i = 0; i < out.length; i++) {
          out[i] = s[i] / 32768;
          peak = Math.max(peak, Math.abs(out[i]));
        }
        web.soundPeak = peak;
      };
      node.connect(audio.destination);
      return audio.sampleRate;
    } catch (err) {
      audio = null;
      return 0;
    }
  };
  web.audioRunning = function () {
    return audio && audio.state === 'running' ? 1 : 0;
  };
  // Browsers start sound only after the player's first key or click.
  function startAudio() {
    if (audio && audio.state !== 'running') audio.resume().catch(function () {});
  }

  // ---- the run ----
  web.ended = function (status) {
    web.status = 'ended';
    web.exitStatus = status;
    web.captureMouse(0);
    web.textMode(1);  // back at the DOS prompt, with whatever the run printed
    document.body.classList.add('ended');
  };

  web.print = function (text) {
    consoleText.textContent += text + '\n';
    console.log(text);
  };
  web.printErr = function (text) {
    consoleText.textContent += text + '\n';
    console.warn(text);
  };

  resize();
  return web;
})();

window.SkyWeb = SkyWeb;
Module['arguments'] = SkyWeb.arguments();
// The data package's loader has its own step before the run.
Module['preRun'] = [].concat(Module['preRun'] || [], SkyWeb.preRun);
Module['print'] = SkyWeb.print;
Module['printErr'] = SkyWeb.printErr;
Module['onRuntimeInitialized'] = function () {
  SkyWeb.status = 'running';
};
Module['onAbort'] = function (what) {
  SkyWeb.status = 'ended';
  SkyWeb.exitStatus = -1;
  SkyWeb.abort = String(what);
};
