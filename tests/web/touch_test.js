// The web build played by touch alone, as on a phone (390 x 844, touch
// emulated in chromium): the joystick question, the title, the menus by
// taps, a pilot enlisted through the page's text field, a flight steered
// with the stick, a shot fired, the key card, the mission quit with Esc and Y, and back
// at the main menu. Then the same page turned to landscape: the controls
// stay off the picture. With SKY_WEB_SHOTS=DIR the page is saved there as
// PNG files along the way.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const WWW = path.join(h.ROOT, 'build-web/www');
const shotsDir = process.env.SKY_WEB_SHOTS;

// The top row of the aircraft: the first row under the status bar with
// anything around the screen's middle but the sky's colour at that row's
// left end (the sky is shaded row by row).
function aircraftTop(rgb) {
  for (let y = 22; y < 150; y++) {
    const sky = rgb.readUIntBE((y * 320 + 5) * 3, 3);
    for (let x = 130; x <= 190; x++) if (rgb.readUIntBE((y * 320 + x) * 3, 3) !== sky) return y;
  }
  return 999;
}

// Whether the rectangles a and b ({left, top, right, bottom}) overlap.
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function checkLayout(b, what) {
  // Every control that shows lies off the picture, or the page is too
  // small to have room beside it.
  const r = await b.eval(`(() => {
    const pic = document.getElementById('screen').getBoundingClientRect();
    const shown = Array.from(document.querySelectorAll('#touch button, #stick, #name, #bar button')).filter((e) => e.offsetParent)
      .map((e) => { const r = e.getBoundingClientRect(); return { id: e.id || e.textContent, left: r.left, top: r.top,
        right: r.right, bottom: r.bottom }; });
    return { pic: { left: pic.left, top: pic.top, right: pic.right, bottom: pic.bottom }, shown,
             cramped: document.body.classList.contains('cramped'), w: innerWidth, h: innerHeight };
  })()`);
  assert.ok(r.shown.length > 0, `${what}: touch controls are showing`);
  for (const c of r.shown) {
    assert.ok(c.left >= 0 && c.top >= 0 && c.right <= r.w + 0.5 && c.bottom <= r.h + 0.5, `${what}: ${c.id} is on the page`);
    if (!r.cramped) assert.ok(!overlap(c, r.pic), `${what}: ${c.id} covers the picture ${JSON.stringify(c)} ${JSON.stringify(r.pic)}`);
  }
}

async function shot(b, name) {
  if (shotsDir) await b.screenshot(path.join(shotsDir, name + '.png'));
}

async function screen(b, name, ms = 20000) {
  await b.until(`SkyWeb.screen === ${JSON.stringify(name)}`, name, ms);
}

async function frames(b, n) {
  const f = await b.eval('SkyWeb.frames');
  await b.until(`SkyWeb.frames >= ${f + n}`, `${n} frames`, 20000);
}

(async () => {
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
  const server = await h.serve(WWW);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const b = await h.Browser.launch(h.tempDir('profile-touch'));
  try {
    await b.phone(390, 844);
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    assert.ok(await b.eval('SkyWeb.touch'), 'a touch device starts with the touch controls');
    await screen(b, 'the joystick question');
    await shot(b, 'touch-1-question');
    await checkLayout(b, 'the joystick question, portrait');
    await b.tapOn('#menu-keys [data-key=n]');

    await screen(b, 'the title');
    await frames(b, 10);
    // A tap ends the title, and another its "Press any key".
    for (let i = 0; i < 4 && (await b.eval('SkyWeb.screen')) === 'the title'; i++) {
      await b.tapGame(160, 100);
      await h.sleep(1000);
    }
    await screen(b, 'the main menu', 5000);
    await frames(b, 3);
    await shot(b, 'touch-2-menu');

    // Orders from the ace under (232, 140), confirmed by a tap.
    await b.tapGame(280, 166);
    await screen(b, 'the mission orders');
    await frames(b, 5);
    await b.tapGame(232, 140);
    await frames(b, 5);
    await b.tapGame(160, 100);
    await screen(b, 'the main menu');
    await frames(b, 3);

    // A pilot enlisted by the device's keyboard in the page's text field.
    await b.tapGame(174, 149);
    await screen(b, 'the pilot menu');
    await frames(b, 3);
    await b.tapGame(160, 64);
    await b.until("document.body.dataset.activity === 'name'", 'the name entry');
    await b.until("getComputedStyle(document.getElementById('name')).display !== 'none'", 'the name field to show');
    await b.tapOn('#name');
    await b.client.Input.insertText({ text: 'Bigglez' });  // as a soft keyboard types
    await b.until("document.getElementById('name').value === 'Bigglez'", 'the typed name');
    await b.eval("(() => { const f = document.getElementById('name'); f.value = 'Biggle'; f.dispatchEvent(new Event('input')); })()");
    await b.client.Input.insertText({ text: 's' });
    await shot(b, 'touch-3-name');
    await checkLayout(b, 'the name entry, portrait');
    await b.tapOn('#name-box [data-key=done]');
    await b.until("document.body.dataset.activity === 'menus'", 'the name to be done');
    await b.until("(() => { try { return new TextDecoder().decode(SkyWeb.readFile('/save/pilots.lst')).includes('Biggles'); } catch (e) { return false; } })()",
                  'Biggles on the roster file', 10000);

    // Chosen from the roster.
    await screen(b, 'the pilot menu');
    await frames(b, 3);
    await b.tapGame(160, 40);
    await screen(b, 'the roster');
    await frames(b, 3);
    await b.tapGame(160, 49);
    await screen(b, 'the pilot menu');
    await frames(b, 3);
    await b.tapGame(160, 136);  // back to the main menu
    await screen(b, 'the main menu');
    await frames(b, 3);

    // The flight: the stick pulled back (nose up) climbs; Fire fires.
    await b.tapGame(165, 95);
    await screen(b, 'the flight');
    await b.until("document.body.dataset.activity === 'flight'", 'the flight controls');
    await frames(b, 10);
    await shot(b, 'touch-4-flight');
    await checkLayout(b, 'a flight, portrait');
    const before = aircraftTop(await b.bytes('SkyWeb.frameRgb()'));
    const [sx, sy] = await b.centre('#stick');
    await b.touch('touchStart', [[sx, sy]]);
    await b.touch('touchMove', [[sx, sy + 60]]);
    await h.sleep(400);
    await b.touch('touchEnd', []);
    await frames(b, 2);
    const after = aircraftTop(await b.bytes('SkyWeb.frameRgb()'));
    assert.ok(before < 170 && after < before - 10, `the stick pulled back climbs: top row ${before}, then ${after}`);
    await b.tapOn('#flight-keys [data-key=fire]');
    await frames(b, 3);
    // Bomb: one bomb fewer on the status bar (its left end).
    const bombs = async () => (await b.bytes('SkyWeb.frameRgb()')).subarray(0, 20 * 320 * 3)
      .filter((v, i) => (i / 3) % 320 < 90);
    const full = await bombs();
    await b.tapOn('#flight-keys [data-key=bomb]');
    await frames(b, 5);
    assert.ok(!full.equals(await bombs()), 'Bomb drops a bomb: the status bar shows one fewer');
    console.log(`touch: enlisted Biggles by the text field, flew (aircraft top ${before} -> ${after})`);

    // The Keys button: the flight's card with the touch controls first; a
    // tap puts it away.
    await b.tapOn('#b-card');
    await b.until('SkyWeb.held === 1', 'the key card', 5000);
    const card = await b.eval("document.getElementById('card').textContent");
    assert.match(card, /Touch.*stick.*Keys in a flight.*Game pad/s, card);
    await b.tapOn('#hold');
    await b.until('SkyWeb.held === 0', 'the card to go', 5000);

    // Esc and Y quit the mission.
    await b.tapOn('#flight-keys [data-key=esc]');
    await h.sleep(500);  // the question waits for its answer without a new frame
    await shot(b, 'touch-5-quit');
    await b.tapOn('#flight-keys [data-key=y]');
    await b.until("document.body.dataset.activity === 'menus'", 'the end of the flight', 20000);
    await screen(b, 'the debriefing');
    await shot(b, 'touch-6-debriefing');
    // Go on through the debriefing's pages (a key pressed as the main menu
    // comes is flushed by it, so each check comes just before a tap).
    for (let i = 0; i < 10 && (await b.eval('SkyWeb.screen')) !== 'the main menu'; i++) {
      await b.tapOn('#menu-keys [data-key=goon]');
      await h.sleep(1500);
    }
    await screen(b, 'the main menu');
    console.log('touch: quit the mission with Esc and Y, back at the main menu');

    // Landscape: the controls beside the picture.
    await b.phone(844, 390);
    await frames(b, 2);
    await b.until("!document.body.classList.contains('portrait')", 'the landscape layout');
    await h.sleep(300);
    await shot(b, 'touch-7-landscape');
    await checkLayout(b, 'the main menu, landscape');

    // A key hides the controls; the next touch brings them back.
    await b.key(h.keyEvent('s'));
    assert.ok(!(await b.eval('SkyWeb.touch')), 'a key hides the touch controls');
    await b.key(h.keyEvent('s'));
    await b.tap(420, 385);  // below the picture
    assert.ok(await b.eval('SkyWeb.touch'), 'a touch brings them back');
  } finally {
    await b.close();
    server.close();
  }
  console.log('touch test: all passed');
})().catch((e) => {
  console.error('touch test FAILED:', e.message);
  process.exit(1);
});
