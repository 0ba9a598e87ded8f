// The web build in the system's headless chromium:
//  (a) a script on the virtual clock, given in the page's address, draws the
//      very frames the native headless run of the same script draws: the
//      title, the main menu, the roster, a take-off and a climb;
//  (b) live keys sent through DevTools (the cursor keys on the keypad with
//      NumLock on) enlist a pilot and fly; the mouse let go in the flight
//      holds the game until Esc, which asks to quit; the career is kept in
//      IndexedDB, and after a reload the pilot is on the roster, drawn as
//      natively;
//  (c) with the CRT look (crt=vga) the canvas holds the look's picture at the
//      page's own size, and the frames are still the headless ones.
// Needs build/ (native, with its data) and build-web/www; scripts/test-web
// makes both and runs this.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const WWW = path.join(h.ROOT, 'build-web/www');

const { TO_FLIGHT, FLIGHT_SHOTS: SHOTS, TO_ROSTER } = require('./scripts');

function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) n += a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2];
  return n;
}

// The top row of the aircraft: the first row under the status bar with
// anything but sky around the screen's middle (the sky is colours 144..159).
function aircraftTop(rgb, palette) {
  const sky = new Set();
  for (let i = 144; i <= 159; i++) sky.add(palette.readUIntBE(i * 3, 3));
  for (let y = 22; y < 170; y++)
    for (let x = 130; x <= 190; x++) if (!sky.has(rgb.readUIntBE((y * 320 + x) * 3, 3))) return y;
  return 999;
}

async function scriptedRun(base, native) {
  const b = await h.Browser.launch(h.tempDir('profile-a'));
  try {
    const t0 = Date.now();
    await b.open(`${base}?clock=12:00:00.00&script=${encodeURIComponent(TO_FLIGHT)}`);
    await b.until("SkyWeb.status === 'ended'", 'the scripted run to end', 120000);
    assert.strictEqual(await b.eval('SkyWeb.exitStatus'), 0, b.logs.join('\n'));
    for (const name of SHOTS) {
      const web = h.readIndexedPng(await b.bytes(`SkyWeb.readFile('/shots/${name}.png')`));
      const nat = native(name);
      assert.ok(web.pixels.equals(nat.pixels), `${name}: ${differingPixels(web.rgb, nat.rgb)} pixels differ`);
      assert.ok(web.palette.equals(nat.palette), `${name}: the colours differ`);
    }
    console.log(`(a) scripted run: ${SHOTS.length} frames identical to headless, in ${Date.now() - t0} ms`);
  } finally {
    await b.close();
  }
}

async function crtRun(base, native) {
  const b = await h.Browser.launch(h.tempDir('profile-c'));
  try {
    await b.open(`${base}?clock=12:00:00.00&crt=vga&script=${encodeURIComponent(TO_FLIGHT)}`);
    await b.until("SkyWeb.status === 'ended'", 'the scripted run with the CRT look to end', 120000);
    assert.strictEqual(await b.eval('SkyWeb.exitStatus'), 0, b.logs.join('\n'));
    for (const name of SHOTS) {
      const web = h.readIndexedPng(await b.bytes(`SkyWeb.readFile('/shots/${name}.png')`));
      assert.ok(web.pixels.equals(native(name).pixels), `${name} with the CRT look: the frame differs`);
    }
    const [w, h2, cssW] = await b.eval(`(() => { const c = document.getElementById('screen');
      return [c.width, c.height, parseFloat(c.style.width) * (window.devicePixelRatio || 1)]; })()`);
    assert.ok(w === Math.round(cssW) && Math.abs(w * 3 - h2 * 4) < 4, `the canvas holds the 4:3 look at 1:1: ${w} x ${h2}`);
    console.log(`(c) the CRT look: a ${w} x ${h2} canvas, the frames identical to headless`);
  } finally {
    await b.close();
  }
}

// How many gamepadconnected listeners the page has on its window.
async function padListeners(b) {
  const { result } = await b.client.Runtime.evaluate({ expression: 'window' });
  const { listeners } = await b.client.DOMDebugger.getEventListeners({ objectId: result.objectId });
  return listeners.filter((l) => l.type === 'gamepadconnected').length;
}

// A pad, as the browser shows one, answers the joystick question with A and
// centres the stick; the page then goes on listening for it.
async function padRun(base) {
  const b = await h.Browser.launch(h.tempDir('profile-d'));
  try {
    await b.open(base);
    await b.until("SkyWeb.screen === 'the joystick question'", 'the joystick question', 20000);
    await b.eval(`(() => {
      window.pad = { connected: true, axes: [0, 0], buttons: [{ pressed: true }, { pressed: false }] };
      navigator.getGamepads = () => [window.pad];
      window.dispatchEvent(new Event('gamepadconnected'));
      return 1; })()`);
    // A again, with the stick at rest, for "Center joystick and press button or key."
    await h.sleep(500);
    await b.eval('window.pad.buttons[0].pressed = false, 1');
    await h.sleep(500);
    await b.eval('window.pad.buttons[0].pressed = true, 1');
    await h.sleep(300);
    await b.eval('window.pad.buttons[0].pressed = false, 1');
    await b.until("SkyWeb.screen === 'the title'", 'the pad to answer the joystick question', 5000);
    assert.strictEqual(await padListeners(b), 1, 'the page still listens for pads after a pad answered');
    console.log('(d) a pad answers the joystick question and is listened for after it');
  } finally {
    await b.close();
  }
}

async function liveRun(base, native, nativeRoster) {
  const b = await h.Browser.launch(h.tempDir('profile-b'));
  try {
    // What the browser itself says of the page: a file not found, a
    // deprecated interface, a blocked start of the sound.
    const said = [];
    await b.client.Log.enable();
    b.client.Log.entryAdded(({ entry: e }) => {
      if (e.level === 'warning' || e.level === 'error') said.push(`${e.level}: ${e.text} ${e.url || ''}`);
    });
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    assert.strictEqual(await padListeners(b), 1, 'the joystick question listens for a pad');
    const live = {};
    await h.playLive(b, TO_FLIGHT, async (name) => {
      live[name] = await b.bytes('SkyWeb.frameRgb()');
      if (name === 'roster') {
        // Enlisting saved the roster, and the save went through to IndexedDB.
        const roster = await b.bytes("SkyWeb.readFile('/save/pilots.lst')");
        assert.ok(roster && roster.includes('Biggles'), 'the roster file has the new pilot');
        await b.until('SkyWeb.savesSynced > 0', 'the roster to be kept in IndexedDB', 10000);
      }
      if (name === 'menu') assert.ok(await b.eval('SkyWeb.soundPeak > 0.01'), 'WebAudio plays the title music');
      if (name === 'takeoff') assert.ok(await b.eval('SkyWeb.mouseCaptured'), 'the flight captures the mouse');
    }, true);  // the keypad is the cursor pad, whatever NumLock says
    // A flight, with the aircraft climbing on the keys.
    const pal = native('takeoff').palette;
    const before = aircraftTop(live.takeoff, pal), after = aircraftTop(live.climb, pal);
    assert.ok(before < 170 && after < before - 10, `the aircraft climbs: top row ${before}, then ${after}`);
    // The main menu drawn live is the one drawn headless, but for what its
    // animation may have moved on by the time the frame is read.
    const menuDiff = differingPixels(live.menu, native('menu').rgb);
    assert.ok(menuDiff < 320 * 200 / 100, `the main menu: ${menuDiff} pixels differ from headless`);
    console.log(`(b) live keys: enlisted Biggles and flew (aircraft top ${before} -> ${after})`);

    // The mouse let go in the flight (as the browser's Esc does): the game
    // holds and says so; the next Esc goes on and asks whether to quit.
    for (const type of ['mousePressed', 'mouseReleased'])
      await b.client.Input.dispatchMouseEvent({ type, x: 640, y: 400, button: 'left', clickCount: 1 });
    await b.until("document.pointerLockElement === document.getElementById('screen')", 'the pointer lock', 5000);
    await b.eval('document.exitPointerLock()');
    await b.until('SkyWeb.held === 4', 'the hold when the mouse is let go', 5000);
    assert.match(await b.eval("document.getElementById('hold-text').textContent"), /mouse was let go/);
    await b.key(h.keyEvent('esc'));
    await b.until('SkyWeb.held === 0', 'the hold to end', 5000);
    // The question waits for its answer without a new frame; N flies on.
    await h.sleep(300);
    const f0 = await b.eval('SkyWeb.frames');
    await h.sleep(700);
    assert.strictEqual(await b.eval('SkyWeb.frames'), f0, 'Esc asked whether to quit the mission');
    await b.key(h.keyEvent('n'));
    await b.until(`SkyWeb.frames > ${f0 + 3}`, 'the flight to go on after N', 5000);
    console.log('(b) the mouse let go in a flight: held, then Esc asks to quit the mission');

    // P pauses the flight's sound: after two seconds of silence the page
    // stops its audio, and the sound coming back starts it again.
    assert.strictEqual(await b.eval('SkyWeb.audioState()'), 'running', 'the flight plays its sound');
    await b.key(h.keyEvent('p'));
    await b.until("SkyWeb.audioState() === 'quiet'", 'the page to stop its sound in the silence', 6000);
    await b.key(h.keyEvent('p'));  // the key that ends the pause
    await b.until("SkyWeb.audioState() === 'running'", 'the sound to start again', 3000);
    // A stick was declined and no pad was seen: the page no longer listens
    // for pads (which makes the browser poll for them).
    assert.strictEqual(await padListeners(b), 0, 'the page listens for pads after the stick was declined');
    console.log('(b) the sound stops in a silence and starts with the sound; no pad listened for without a stick');
    assert.deepStrictEqual(said, [], 'the browser warned of the page');

    await b.reload();
    await b.until('SkyWeb.frames > 0', 'the first frame after the reload', 20000);
    const kept = await b.bytes("SkyWeb.readFile('/save/pilots.lst')");
    assert.ok(kept && kept.includes('Biggles'), 'the roster came back from IndexedDB');
    await h.playLive(b, TO_ROSTER, async () => {
      const rgb = await b.bytes('SkyWeb.frameRgb()');
      const d = differingPixels(rgb, nativeRoster.rgb);
      assert.strictEqual(d, 0, `the roster after the reload: ${d} pixels differ from headless`);
      // And the canvas shows that frame: the middle of each scaled pixel.
      const shown = await b.bytes(`(() => {
        const c = document.getElementById('screen'), k = c.width / 320, m = k >> 1;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, out = new Uint8Array(320 * 200 * 3);
        for (let y = 0; y < 200; y++)
          for (let x = 0; x < 320; x++) out.set(d.subarray(((y * k + m) * c.width + x * k + m) * 4, ((y * k + m) * c.width + x * k + m) * 4 + 3), (y * 320 + x) * 3);
        return out; })()`);
      const s = differingPixels(shown, rgb);
      assert.strictEqual(s, 0, `the canvas: ${s} pixels differ from the frame`);
    });
    console.log('(b) after a reload Biggles is on the roster');
  } finally {
    await b.close();
  }
}

(async () => {
  for (const f of ['build/skymenagerie', 'build-web/www/index.html', 'build-web/www/skymenagerie.wasm'])
    if (!fs.existsSync(path.join(h.ROOT, f))) throw new Error(`${f} is missing: run scripts/test-web`);
  const dir = h.tempDir('native');
  const native = h.runNative(TO_FLIGHT, dir, ['--clock', '12:00:00.00']);
  // The roster as the flight run left it, shown the way the reloaded page shows it.
  const nativeRoster = h.runNative(TO_ROSTER, dir)('roster');
  const server = await h.serve(WWW);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  try {
    await scriptedRun(base, native);
    await liveRun(base, native, nativeRoster);
    await crtRun(base, native);
    await padRun(base);
  } finally {
    server.close();
  }
  console.log('web test: all passed');
})().catch((e) => {
  console.error('web test FAILED:', e.message);
  process.exit(1);
});
