// The browser side of the web machine (src/host/web), built into the
// program's script: the page's address as the command line, the canvas, the
// input events the machine polls (keys, the mouse, pads and the touch
// controls), the key card and the holds, WebAudio, one game per browser
// profile, and the career files kept in IndexedDB.
//
// Address parameters:
//   script=TEXT   an input script in the --script language
//   clock=HH:MM:SS.hh  with a script: the virtual clock and its start, so the
//                 run gives the frames it gives headless
//   switches=/N /S ...  DOS switches
//   adapter=vga|ega|none, aspect=0|1 (0: square pixels), mouse=0|1 (0: no mouse driver)
//   crt=off|vga   the picture as it is, or as a VGA monitor showed it (Alt+C switches)

var SkyWeb = (function () {
  const page = window.SkyPage;  // index.html: the error panel and the notices
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const frame = document.createElement('canvas');  // the 320 x 200 frame
  frame.width = 320;
  frame.height = 200;
  const frameCtx = frame.getContext('2d');
  let layout = '';
  const consoleText = document.getElementById('console');
  const $ = (id) => document.getElementById(id);
  const SAVE_DIR = '/save';
  const CAREER_FILES = ['pilots.lst', 'scores.lst'];
  const LOCK = 'skymenagerie-game';

  // Event types, as the machine reads them.
  const EV = { key: 1, move: 2, button: 3, resize: 4, hold: 5, goOn: 6, stop: 7 };
  const HOLD = { card: 1, hidden: 2, blur: 3, pointerLock: 4 };

  const events = [];
  let wake = null;
  let wantLock = false, wasLocked = false;
  let audio = null;
  let shots = 0;
  let syncing = false, syncAgain = false;
  let activity = 0;  // 0 menus, 1 a name, 2 a flight
  let held = 0;      // the hold's reason while the game is held
  let lastTouch = -1e9;

  const web = {
    status: 'loading',  // then 'running', then 'ended'
    exitStatus: null,
    firstFrameMs: null,  // from the start of the page's navigation
    frames: 0,  // frames the game presented
    mouseCaptured: false,  // as the game asks: during a flight
    savesSynced: 0,  // career saves written through to IndexedDB
    storage: 'unknown',  // 'kept' once IndexedDB answered, 'lost' when careers cannot be kept
    soundPeak: 0,  // the loudest sample WebAudio has played, 0..1
    screen: '',  // the screen the game last entered ("the title", ...)
    held: 0,
    touch: false,  // the touch controls are showing
    takenOver: false,
  };

  function push(e) {
    events.push(e);
    if (wake) wake();
  }
  function pushKey(code, ch = 0, repeat = false) {
    push({ type: EV.key, v: [ch, repeat ? 8 : 0, 0, 0, 0], code });
  }

  // ---- the address: checked whole before anything runs ----
  const PARAMS = {
    script: () => null,
    clock: (v) => (/^([01]?\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d\d?)?$/.test(v) ? null : 'is not a time HH:MM:SS.hh'),
    switches: (v) => {
      const bad = v.trim().split(/\s+/).filter((s) => s && !/^\/[nsievNSIEV]$/.test(s));
      return bad.length ? `has ${bad.map((s) => `'${s}'`).join(', ')}: the switches are /N /S /I (sound) and /E /V (adapter)` : null;
    },
    adapter: (v) => (['vga', 'ega', 'none'].includes(v) ? null : 'is not vga, ega or none'),
    aspect: (v) => (v === '0' || v === '1' ? null : 'is not 0 (square pixels) or 1 (4:3)'),
    mouse: (v) => (v === '0' || v === '1' ? null : 'is not 0 (no mouse driver) or 1'),
    crt: (v) => (v === 'off' || v === 'vga' ? null : 'is not off or vga'),
  };
  function addressProblem() {
    for (const pair of params) {
      const name = pair[0], value = pair[1];
      if (!PARAMS[name])
        return `The address has an unknown parameter '${name}='. The page knows ${Object.keys(PARAMS).map((p) => p + '=').join(' ')}`;
      const why = PARAMS[name](value);
      if (why) return `The address parameter ${name}=${value} ${why}.`;
    }
    return null;
  }

  web.arguments = function () {
    const a = ['--data', '/data', '--save-dir', SAVE_DIR, '--shots', '/shots'];
    if (params.has('script')) a.push('--script', '/script.txt');
    if (params.has('clock')) a.push('--clock', params.get('clock'));
    if (params.has('adapter')) a.push('--adapter', params.get('adapter'));
    if (params.get('aspect') === '0') a.push('--no-aspect');
    if (params.get('mouse') === '0') a.push('--no-mouse');
    if (params.has('crt')) a.push('--crt', params.get('crt'));
    for (const s of (params.get('switches') || '').split(/\s+/)) if (s) a.push(s);
    return a;
  };

  // ---- the career files: IndexedDB under the save folder ----
  function storageLost(why) {
    web.storage = 'lost';
    page.notice('storage', 'Careers will not be kept: the browser keeps no files for this page (' + why +
                '). Allow this site to store data, or free some space, and reload.');
  }

  function syncSaves() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) storageLost(String(err && err.message || err));
      else web.savesSynced++;
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
      } else if (whenSynced.length) whenSynced.splice(0).forEach((f) => f());
    });
  }
  const whenSynced = [];
  // Runs `f` once every save so far has been written through.
  function afterSaves(f) {
    if (syncing) whenSynced.push(f);
    else f();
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
    // The kept careers are read once this tab holds the game.
    addRunDependency('skymenagerie-saves');
    oneGame(function () {
      FS.syncfs(true, function (err) {
        if (err) storageLost(String(err && err.message || err));
        else if (web.storage === 'unknown') web.storage = 'kept';
        removeRunDependency('skymenagerie-saves');
      });
    });
  };

  web.readFile = function (path) {
    return FS.readFile(path);
  };

  // ---- one game per browser profile ----
  // The tab that runs the game holds a lock; a second tab offers to take it
  // over, and the first then stops the game (its careers are already written
  // through) and lets go once the last save is kept.
  const channel = window.BroadcastChannel ? new BroadcastChannel('skymenagerie') : null;
  let releaseLock = null;
  function oneGame(start) {
    if (!navigator.locks) return start();  // an insecure address: no locks to be had
    const hold = function () {
      start();
      return new Promise((r) => (releaseLock = r));
    };
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      web.status = 'elsewhere';
      page.elsewhere(function takeOver() {
        if (channel) channel.postMessage('take-over');
        return navigator.locks.request(LOCK, function () {
          web.status = 'loading';
          return hold();
        });
      });
    });
  }
  if (channel) channel.onmessage = function (e) {
    if (e.data !== 'take-over' || !releaseLock) return;
    web.takenOver = true;
    if (web.status === 'ended') letGo();
    else push({ type: EV.stop, v: [0, 0, 0, 0, 0] });
  };
  function letGo() {
    afterSaves(function () {
      if (releaseLock) releaseLock();
      releaseLock = null;
    });
  }

  // ---- the canvas ----
  // The page is the window: the machine places the picture in it (x, y, w, h
  // in device pixels), as the window's view.
  function dpr() {
    return window.devicePixelRatio || 1;
  }
  function resize() {
    push({ type: EV.resize, v: [Math.round(window.innerWidth * dpr()), Math.round(window.innerHeight * dpr()), 0, 0, 0] });
  }
  window.addEventListener('resize', resize);

  web.present = function (rgba, x, y, w, h, smooth, presented, view, part) {
    // The 4:3 stretch is not a whole number of rows: the canvas holds the
    // frame at a whole scale and the page stretches it the last bit smoothly.
    // Otherwise the page scales the frame itself by whole pixels. A picture
    // the machine scaled itself (`view`, w x h) is shown as it is. Of the
    // frame only the changed part (x, y, w, h) is drawn again.
    const k = view ? 0 : smooth ? Math.max(1, Math.floor(w / 320)) : 1;
    const place = [x, y, w, h, k, smooth].join();
    let [px, py, pw, ph] = part;
    if (place !== layout) {
      layout = place;
      canvas.width = view ? w : 320 * k;
      canvas.height = view ? h : 200 * k;
      const d = dpr();
      Object.assign(canvas.style, { left: x / d + 'px', top: y / d + 'px', width: w / d + 'px', height: h / d + 'px',
                                    imageRendering: smooth && !view ? 'auto' : 'pixelated' });
      placeControls();
      [px, py, pw, ph] = [0, 0, 320, 200];
    }
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
    frameCtx.putImageData(image, 0, 0, px, py, pw, ph);
    if (view) {
      ctx.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, view, w * h * 4), w, h), 0, 0);
    } else if (k === 1) {
      ctx.putImageData(image, 0, 0, px, py, pw, ph);
    } else {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(frame, px, py, pw, ph, px * k, py * k, pw * k, ph * k);
    }
    if (presented) web.countFrame();
  };

  web.countFrame = function () {
    web.frames++;
    if (web.firstFrameMs === null) {
      web.firstFrameMs = performance.now();
      document.body.classList.add('running');
    }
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

  // The page's own controls and panels take their own input.
  const onPage = (e) => e.target && e.target.closest && e.target.closest('.ui');

  const MODIFIERS = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'OS'];
  window.addEventListener('keydown', function (e) {
    if (e.target === nameField) return;  // its own listeners type the name
    startAudio();
    showTouch(false);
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
    if (onPage(e) && !held) return;
    const mods = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.repeat ? 8 : 0);
    const ch = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    push({ type: EV.key, v: [ch, mods, 0, 0, 0], code: e.code });
    // The browser keeps its own Ctrl and Cmd shortcuts.
    if (!e.ctrlKey && !e.metaKey) e.preventDefault();
  });

  // Mouse events a touch made (the browser's compatibility events) are not the mouse's.
  const fromTouch = () => performance.now() - lastTouch < 1000;
  window.addEventListener('mousemove', function (e) {
    if (fromTouch()) return;
    if (e.movementX || e.movementY) showTouch(false);
    const d = dpr();
    push({ type: EV.move, v: [Math.round(e.clientX * d), Math.round(e.clientY * d), e.movementX | 0, e.movementY | 0, 0] });
  });
  window.addEventListener('mousedown', function (e) {
    if (fromTouch() || onPage(e)) return;
    startAudio();
    showTouch(false);
    if (wantLock && document.pointerLockElement !== canvas) lockPointer();
    push({ type: EV.button, v: [e.button, 1, 0, 0, 0] });
    e.preventDefault();
  });
  window.addEventListener('mouseup', function (e) {
    if (fromTouch()) return;
    push({ type: EV.button, v: [e.button, 0, 0, 0, 0] });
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

  // ---- looking away holds the game ----
  function holdFor(reason) {
    if (web.status === 'running' && !held) push({ type: EV.hold, v: [reason, 0, 0, 0, 0] });
  }
  document.addEventListener('pointerlockchange', function () {
    const locked = document.pointerLockElement === canvas;
    if (!locked && wasLocked && wantLock) holdFor(HOLD.pointerLock);
    wasLocked = locked;
  });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) holdFor(HOLD.hidden);
  });
  window.addEventListener('blur', function () {
    holdFor(HOLD.blur);
  });

  const HOLD_TEXT = {
    2: 'Paused while the page was hidden.',
    3: 'Paused while the window was in the background.',
    4: 'Paused: the mouse was let go. Esc quits the mission (asks first); another key or a click goes on.',
  };
  // The machine holds the game (reason > 0) or lets it go on (0). The card
  // is the window's own card, line by line ("keys\tmeaning", a heading with
  // no keys).
  web.hold = function (reason, card, cardKey) {
    held = web.held = reason;
    runAudio();
    const box = $('hold');
    if (!reason) {
      box.hidden = true;
      return;
    }
    const text = $('hold-text'), table = $('card');
    text.textContent = reason === HOLD.card ? '' : HOLD_TEXT[reason];
    table.textContent = '';
    if (reason === HOLD.card) {
      const lines = card.split('\n').filter((l) => l).map((l) => l.split('\t'));
      if (web.touch) lines.unshift(...TOUCH_CARD[activity]);
      for (const line of lines) {
        const keys = line[0], meaning = line[1];
        const row = table.insertRow();
        if (!keys) {
          const th = document.createElement('th');
          th.colSpan = 2;
          th.textContent = meaning;
          row.appendChild(th);
        } else {
          row.insertCell().textContent = keys;
          row.insertCell().textContent = meaning;
        }
      }
    }
    $('hold-away').textContent = reason === HOLD.card
      ? `Any key or a tap puts the card away (${cardKey} or the Keys button shows it)`
      : 'Press a key or tap to go on.';
    box.hidden = false;
  };

  // The touch controls' own lines on the card, before the keys'.
  const TOUCH_CARD = [
    [['', 'Touch'], ['tap', 'choose what is tapped; a tap ends the title'], ['Y  N', 'answer a question [y/n]'],
     ['Go on', 'Press any key'], ['Esc', 'back, as the Esc key']],
    [['', 'Touch'], ['the text field', "type the name with the device's keyboard"], ['Done', 'the name is done']],
    [['', 'Touch'], ['stick', 'fly, as the keypad 1-9 do'], ['Fire  Bomb  Roll', 'gun, bomb, half roll'],
     ['Thr+  Thr-', 'throttle up / down'], ['Pause  Esc', 'pause; quit the mission (asks first)'],
     ['Y  N', 'answer the question [y/n]']],
  ];

  // ---- the touch controls ----
  const touchLayer = $('touch');
  const nameField = $('name');
  // Shown on the first touch, gone at a key, the mouse or a pad.
  function showTouch(on) {
    if (web.touch === on) return;
    web.touch = on;
    document.body.classList.toggle('touch', on);
    placeControls();
    if (on && activity === 1) openName();
  }
  document.addEventListener('touchstart', function (e) {
    lastTouch = performance.now();
    showTouch(true);
    // No compatibility mouse events: the page makes its own of a tap. The
    // text field and the panels with links keep the browser's own.
    if (!(e.target && e.target.closest && e.target.closest('input, .native'))) e.preventDefault();
  }, { passive: false });
  document.addEventListener('touchend', function () {
    lastTouch = performance.now();
    startAudio();  // browsers allow sound from the end of a touch
  });

  // A tap on the picture: the mouse there, pressed and let go; on the title
  // it is a key, as any key ends the title.
  canvas.addEventListener('touchstart', function (e) {
    const t = e.changedTouches[0];
    if (held) return push({ type: EV.goOn, v: [0, 0, 0, 0, 0] });
    if (web.screen === 'the title') return pushKey('Space', 32);
    if (activity === 2) return;
    const d = dpr();
    push({ type: EV.move, v: [Math.round(t.clientX * d), Math.round(t.clientY * d), 0, 0, 0] });
    push({ type: EV.button, v: [0, 1, 0, 0, 0] });
  });
  canvas.addEventListener('touchend', function () {
    if (activity !== 2 && !held) push({ type: EV.button, v: [0, 0, 0, 0, 0] });
  });

  // A button of the controls sends its key on a press and, for those that
  // repeat, again and again while held, as a held key does.
  const KEYS = {
    y: ['KeyY', 'y'], n: ['KeyN', 'n'], esc: ['Escape'], goon: ['Space', ' '], fire: ['Space', ' ', 90],
    bomb: ['Enter'], roll: ['NumpadMultiply', '*'], up: ['NumpadAdd', '+', 120], down: ['NumpadSubtract', '-', 120],
    pause: ['KeyP', 'p'], done: ['Enter'],
  };
  for (const b of touchLayer.querySelectorAll('[data-key]')) {
    const k = KEYS[b.dataset.key], code = k[0], ch = k[1], every = k[2];
    let timer = null;
    const stop = () => {
      clearInterval(timer);
      timer = null;
      b.classList.remove('down');
    };
    b.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      if (held) return push({ type: EV.goOn, v: [0, 0, 0, 0, 0] });
      b.classList.add('down');
      pushKey(code, ch ? ch.charCodeAt(0) : 0);
      if (every) timer = setInterval(() => pushKey(code, ch.charCodeAt(0), true), every);
    });
    for (const t of ['pointerup', 'pointercancel', 'pointerleave']) b.addEventListener(t, stop);
  }

  // The stick: eight directions as the keypad's keys, the left and right
  // columns as the game reads them; the middle is no direction.
  const stick = $('stick'), knob = $('knob');
  const SECTORS = ['Numpad6', 'Numpad3', 'Numpad2', 'Numpad1', 'Numpad4', 'Numpad7', 'Numpad8', 'Numpad9'];
  let stickId = null, stickKey = null, stickTimer = null;
  function stickAt(t) {
    const r = stick.getBoundingClientRect();
    const dx = t.clientX - (r.left + r.width / 2), dy = t.clientY - (r.top + r.height / 2);
    const reach = r.width / 2, dist = Math.hypot(dx, dy);
    const k = Math.min(1, dist / reach) / (dist || 1);
    knob.style.transform = `translate(${dx * k * reach * 0.6}px, ${dy * k * reach * 0.6}px)`;
    const key = dist < reach * 0.25 ? null : SECTORS[Math.round(Math.atan2(dy, dx) / (Math.PI / 4) + 8) % 8];
    if (key !== stickKey && key) pushKey(key);
    stickKey = key;
  }
  const stickTouch = (e) => Array.from(e.changedTouches).find((t) => t.identifier === stickId);
  stick.addEventListener('touchstart', function (e) {
    if (held) return push({ type: EV.goOn, v: [0, 0, 0, 0, 0] });
    const t = e.changedTouches[0];
    stickId = t.identifier;
    stickAt(t);
    clearInterval(stickTimer);
    stickTimer = setInterval(() => stickKey && pushKey(stickKey, 0, true), 55);
  });
  // The finger may wander off the stick and still steer.
  stick.addEventListener('touchmove', function (e) {
    const t = stickTouch(e);
    if (t) stickAt(t);
  });
  for (const type of ['touchend', 'touchcancel']) stick.addEventListener(type, function (e) {
    if (!stickTouch(e)) return;
    stickId = stickKey = null;
    clearInterval(stickTimer);
    knob.style.transform = '';
  });

  // The name: a real text field, so the device's own keyboard types it. What
  // changes in it goes to the game as the keys that make that change.
  let typed = '';
  function openName() {
    nameField.value = typed = '';
    if (web.touch) nameField.focus({ preventScroll: true });
  }
  nameField.addEventListener('input', function () {
    const v = nameField.value;
    let same = 0;
    while (same < typed.length && same < v.length && typed[same] === v[same]) same++;
    for (let i = typed.length; i > same; i--) pushKey('Backspace');
    for (const c of v.slice(same)) if (c.charCodeAt(0) >= 0x20 && c.charCodeAt(0) < 0x7f) pushKey('', c.charCodeAt(0));
    typed = v;
  });
  nameField.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') {
      e.preventDefault();
      pushKey('Enter');
    }
  });

  web.activity = function (a) {
    activity = a;
    document.body.dataset.activity = ['menus', 'name', 'flight'][a] || 'menus';
    if (a === 1) openName();
    else nameField.blur();
    placeControls();
  };
  web.landmark = function (where) {
    web.screen = where;
  };

  // The controls go where the picture is not: below it in portrait, beside
  // it in landscape; over its lower corners only when there is no room.
  function placeControls() {
    const r = canvas.getBoundingClientRect();
    const W = window.innerWidth, H = window.innerHeight;
    const portrait = H >= W;
    const band = portrait ? H - r.bottom : Math.min(r.left, W - r.right);
    document.body.classList.toggle('portrait', portrait);
    document.body.classList.toggle('cramped', band < 140);
    touchLayer.style.setProperty('--band', Math.max(band, 140) + 'px');
  }
  window.addEventListener('resize', placeControls);
  window.addEventListener('orientationchange', placeControls);

  // ---- the page's buttons ----
  function pressed(id, f) {
    // Fullscreen and file choosers want the end of a touch or a click.
    $(id).addEventListener('pointerup', function (e) {
      e.preventDefault();
      f();
    });
  }
  pressed('b-card', () => holdFor(HOLD.card));
  pressed('b-full', toggleFullscreen);
  pressed('b-careers', openCareers);
  pressed('careers-close', () => ($('careers').hidden = true));
  pressed('careers-load', () => $('careers-file').click());
  $('careers-file').addEventListener('change', loadCareers);
  $('hold').addEventListener('pointerdown', function (e) {
    e.preventDefault();
    push({ type: EV.goOn, v: [0, 0, 0, 0, 0] });
  });

  // The first connected gamepad: x and y axes as -32768..32767, buttons 1 and 2.
  // The page asks for pads only once one has been seen. It listens for them
  // from the start, as a pad answers the very first question, and after it
  // only once a pad was seen or the machine says the game has a stick: the
  // browser polls for pads while a page listens, which costs more than a
  // still screen.
  let padSeen = false, padsHeard = false;
  function padConnected() {
    padSeen = true;
  }
  web.wantPads = function (on) {
    if (on && !padsHeard) window.addEventListener('gamepadconnected', padConnected);
    else if (!on && padsHeard && !padSeen) window.removeEventListener('gamepadconnected', padConnected);
    else return;
    padsHeard = !!on;
  };
  web.wantPads(1);
  web.gamepad = function (out) {
    const pads = padSeen && navigator.getGamepads ? navigator.getGamepads() : [];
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
      if (HEAP32[(out >> 2) + 2] || Math.abs(HEAP32[out >> 2]) > 8000 || Math.abs(HEAP32[(out >> 2) + 1]) > 8000) showTouch(false);
      return 1;
    }
    return 0;
  };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
  }

  function download(name, blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    a.click();
    setTimeout(function () {
      URL.revokeObjectURL(a.href);
    }, 1000);
  }

  // F12: the frame as a PNG download.
  function screenshot() {
    frame.toBlob((blob) => download('skymenagerie-' + String(++shots).padStart(4, '0') + '.png', blob));
  }

  // ---- careers out and in ----
  // Out: each career file as it is kept. In: files of those names, written
  // over the kept ones once the game has stopped; the game then starts again
  // and reads them as it reads any file it finds, a damaged one included.
  function keptCareers() {
    return CAREER_FILES.filter((f) => FS.analyzePath(SAVE_DIR + '/' + f).exists);
  }
  function openCareers() {
    const list = $('careers-list');
    list.textContent = '';
    const kept = keptCareers();
    for (const f of kept) {
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = `${f} (${FS.stat(SAVE_DIR + '/' + f).size} bytes)`;
      a.addEventListener('click', function (e) {
        e.preventDefault();
        download(f, new Blob([FS.readFile(SAVE_DIR + '/' + f)]));
      });
      li.appendChild(a);
      list.appendChild(li);
    }
    $('careers-none').hidden = kept.length > 0;
    $('careers-msg').textContent = '';
    $('careers').hidden = false;
  }
  let careersIn = null;
  web.loadCareers = function (files) {  // [{name, bytes}]: what the file chooser gives
    const taken = [], refused = [];
    for (const f of files) {
      const name = f.name.toLowerCase();
      if (!CAREER_FILES.includes(name)) refused.push(`${f.name}: not a career file (${CAREER_FILES.join(', ')})`);
      else if (f.bytes.length > 65536) refused.push(`${f.name}: too large for a career file`);
      else taken.push({ name, bytes: f.bytes });
    }
    $('careers-msg').textContent = refused.join('; ');
    if (!taken.length) return false;
    careersIn = taken;
    if (web.status === 'running') push({ type: EV.stop, v: [0, 0, 0, 0, 0] });
    else writeCareersIn();
    return true;
  };
  function writeCareersIn() {
    for (const f of careersIn) FS.writeFile(SAVE_DIR + '/' + f.name, f.bytes);
    careersIn = null;
    syncSaves();
    afterSaves(() => location.reload());
  }
  function loadCareers(e) {
    const chosen = Array.from(e.target.files);
    e.target.value = '';
    Promise.all(chosen.map((f) => f.arrayBuffer().then((b) => ({ name: f.name, bytes: new Uint8Array(b) }))))
      .then(web.loadCareers);
  }

  // ---- sound: the machine hands the page a block at each tick of its clock ----
  // The page plays the blocks back to back as buffers of the context, which
  // keeps them to the sample, some 120 ms ahead of what it has played:
  // enough for a late tick, short enough for the game's effects. So the page is woken
  // for sound only when it is woken for the game, and the browser plays it
  // without running any script of ours. The game's sound (8-bit effects of
  // 11 to 22 kHz, the speaker's square waves) needs no more than 22.05 kHz,
  // and a context made for playback wakes its thread less often than one
  // made for instruments. After two seconds of silence the page stops the
  // context (the machine goes on mixing on its clock) and starts it again
  // with the first block that is not silent.
  const LEAD_S = 0.12, QUIET_S = 2;
  let nextFrame = 0;  // where the next block starts, in the context's frames
  let silentFrames = 0;
  let quiet = false;  // stopped for silence
  let gesture = false;  // the player has pressed, clicked or touched

  function newAudioContext(Context) {
    try {
      return new Context({ sampleRate: 22050, latencyHint: 'playback' });
    } catch (err) {  // a browser that makes contexts at its own rate only
      return new Context();
    }
  }
  web.openAudio = function () {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      audio = newAudioContext(Context);
      return audio.sampleRate;
    } catch (err) {
      audio = null;
      return 0;
    }
  };
  function audioShouldRun() {
    return audio && gesture && !held && !quiet && web.status === 'running';
  }
  // Starts or stops the context as the game, the holds and the silence say.
  function runAudio() {
    if (!audio) return;
    if (audioShouldRun()) {
      if (audio.state !== 'running') audio.resume().catch(function () {});
    } else if (audio.state === 'running') {
      audio.suspend().catch(function () {});
    }
  }
  // How many frames the machine should mix now to keep the lead, or -1 when
  // the page plays nothing and the machine mixes on its own clock.
  web.audioWanted = function () {
    if (!audioShouldRun() || audio.state !== 'running') return -1;
    const rate = audio.sampleRate, now = audio.currentTime * rate;
    if (nextFrame < now + 0.01 * rate) nextFrame = Math.ceil(now + 0.01 * rate);  // behind: start afresh
    return Math.max(0, Math.min(Math.ceil(now + LEAD_S * rate) - nextFrame, 2 * Math.ceil(LEAD_S * rate)));
  };
  // A block of `n` samples at HEAP16 `at`: played, or only listened to while
  // the page plays nothing.
  web.queueAudio = function (at, n) {
    if (!audio || n <= 0) return;
    const s = HEAP16.subarray(at >> 1, (at >> 1) + n);
    let loud = 0;
    for (let i = 0; i < n; i++) loud = Math.max(loud, Math.abs(s[i]));
    if (quiet && loud) {  // the sound starts again: at once, not after the silence queued
      quiet = false;
      runAudio();
      nextFrame = Math.ceil(audio.currentTime * audio.sampleRate);
    }
    if (!audioShouldRun()) return;
    silentFrames = loud ? 0 : silentFrames + n;
    if (silentFrames > QUIET_S * audio.sampleRate) {
      quiet = true;
      runAudio();
      return;
    }
    // A block after a pause starts now (or as the context starts again); one
    // that would be heard late (the page was held up) is left unheard.
    const now = audio.currentTime * audio.sampleRate;
    if (nextFrame < now) nextFrame = Math.ceil(now + (audio.state === 'running' ? 0.01 * audio.sampleRate : 0));
    if (nextFrame > now + 2 * LEAD_S * audio.sampleRate) return;
    web.soundPeak = Math.max(web.soundPeak, loud / 32768);
    const buffer = audio.createBuffer(1, n, audio.sampleRate);
    const out = buffer.getChannelData(0);
    for (let i = 0; i < n; i++) out[i] = s[i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(nextFrame / audio.sampleRate);
    nextFrame += n;
  };
  // What the page's sound is doing: 'none' (no WebAudio), 'waiting' (for
  // the player's first key or touch), 'held', 'quiet' (stopped for
  // silence), or the context's own state.
  web.audioState = function () {
    if (!audio) return 'none';
    if (!gesture) return 'waiting';
    return held ? 'held' : quiet ? 'quiet' : audio.state;
  };
  // Browsers start sound only after the player's first key or touch.
  function startAudio() {
    gesture = true;
    runAudio();
  }

  // ---- the run ----
  web.ended = function (status) {
    web.status = 'ended';
    web.exitStatus = status;
    web.captureMouse(0);
    web.hold(0);
    web.textMode(1);  // back at the DOS prompt, with whatever the run printed
    runAudio();
    if (careersIn) return writeCareersIn();
    document.body.classList.add(web.takenOver ? 'moved' : 'ended');
    letGo();
  };

  web.print = function (text) {
    consoleText.textContent += text + '\n';
    console.log(text);
  };
  web.printErr = function (text) {
    consoleText.textContent += text + '\n';
    console.warn(text);
  };

  web.problem = addressProblem();
  resize();
  placeControls();
  if (navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches) showTouch(true);
  return web;
})();

window.SkyWeb = SkyWeb;
if (SkyWeb.problem) {
  SkyPage.fail(SkyWeb.problem);
  Module['noInitialRun'] = true;
  Module['preRun'] = [function () { addRunDependency('a bad address'); }];
} else {
  Module['arguments'] = SkyWeb.arguments();
  // The data package's loader has its own step before the run.
  Module['preRun'] = [].concat(Module['preRun'] || [], SkyWeb.preRun);
}
Module['print'] = SkyWeb.print;
Module['printErr'] = SkyWeb.printErr;
Module['onRuntimeInitialized'] = function () {
  SkyWeb.status = 'running';
};
Module['onAbort'] = function (what) {
  const started = SkyWeb.status === 'running';
  SkyWeb.status = 'ended';
  SkyWeb.exitStatus = -1;
  SkyWeb.abort = String(what);
  SkyPage.fail(started ? 'The game stopped with an error (' + what + '). Reload the page to start it again.'
                       : 'The game could not start: ' + what + '.\nReload the page; if it happens again, the files on ' +
                         'the server are incomplete.');
};
