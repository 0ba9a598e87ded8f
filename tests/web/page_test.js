// The page around the game in the system's headless chromium: what it says
// when the game cannot run (a bad address, file://, a file that does not
// load, storage that is blocked; without WebAudio the game plays on), the
// key card and the holds when the player looks away, one game per browser
// profile (a second tab takes over and no pilot is lost), careers
// downloaded and loaded back, offline play and a new build, and the files
// sent compressed.
'use strict';

const assert = require('assert');
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');

const WWW = path.join(h.ROOT, 'build-web/www');
const rep = (line, n) => (line + '\n').repeat(n);
// From start-up to Biggles enlisted, by keys.
const ENLIST = 'frames 1\nkey n\nms 15000\nkey x\nframes 5\nkey space\nframes 3\n' + rep('key up', 9) +
               'frames 10\nkey space\nframes 1\ntype Biggles\nkey enter\nframes 3\n';

const errorText = "(() => { const e = document.getElementById('error'); return e.hidden ? '' : e.textContent; })()";

async function withBrowser(name, f) {
  const b = await h.Browser.launch(h.tempDir(name));
  try {
    await f(b);
  } finally {
    await b.close();
  }
}

// The page names what is wrong and never stays on "Loading...".
async function failures(base, port) {
  const cases = [
    ['?foo=1', /unknown parameter 'foo='.*script= clock= switches= adapter= aspect= mouse= crt=/],
    ['?crt=tv', /parameter crt=tv is not off or vga/],
    ['?switches=abc', /parameter switches=abc has 'abc'/],
    ['?switches=/N%20/Q', /switches=\/N \/Q has '\/Q'/],
    ['?aspect=2', /parameter aspect=2 is not 0/],
    ['?mouse=yes', /parameter mouse=yes is not 0/],
    ['?adapter=cga', /parameter adapter=cga is not vga, ega or none/],
    ['?clock=25:00:00.00', /parameter clock=25:00:00.00 is not a time/],
  ];
  await withBrowser('profile-address', async (b) => {
    for (const [query, expected] of cases) {
      await b.open(base + query);
      await b.until(`${errorText} !== ''`, `the error for ${query}`, 10000);
      const text = await b.eval(errorText);
      assert.match(text, expected, `${query}: ${text}`);
      assert.ok(!/--/.test(text), `${query}: the error names no command line option: ${text}`);
      await h.sleep(300);
      assert.strictEqual(await b.eval('SkyWeb.frames'), 0, `${query}: the game did not start`);
      assert.ok(!(await b.eval("getComputedStyle(document.getElementById('note')).display !== 'none'")),
                `${query}: no "Loading..." beside the error`);
    }
    await b.open('file://' + path.join(WWW, 'index.html'));
    await b.until(`${errorText} !== ''`, 'the error for file://', 10000);
    assert.match(await b.eval(errorText), /file:\/\/.*http\.server/s, 'file:// says how to serve the folder');
  });
  console.log(`(a) the address: ${cases.length} bad parameters and file:// named on the page`);

  for (const missing of ['skymenagerie.data', 'skymenagerie.wasm', 'skymenagerie.js']) {
    const server = await h.serve(WWW, [missing]);
    try {
      await withBrowser('profile-missing', async (b) => {
        await b.open(`http://127.0.0.1:${server.address().port}/index.html`);
        await b.until(`${errorText} !== ''`, `the error without ${missing}`, 20000);
        assert.match(await b.eval(errorText), /could not start/, `without ${missing}: ${await b.eval(errorText)}`);
      });
    } finally {
      server.close();
    }
  }
  console.log('(a) a missing .data, .wasm or .js: the page says the game could not start');

  // Storage blocked: the game plays, and the page says careers are not kept.
  await withBrowser('profile-blocked', async (b) => {
    await b.client.Page.addScriptToEvaluateOnNewDocument({ source:
      "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('blocked', 'SecurityError'); } });" });
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame with storage blocked', 20000);
    await b.until("SkyWeb.storage === 'lost'", 'storage to be found blocked', 10000);
    const notice = await b.eval("document.getElementById('notices').textContent");
    assert.match(notice, /Careers will not be kept/, notice);
  });
  console.log('(a) storage blocked: the game plays, with a notice that careers will not be kept');

  // A browser without WebAudio: the game plays on, silent.
  await withBrowser('profile-silent', async (b) => {
    await b.client.Page.addScriptToEvaluateOnNewDocument({ source: 'delete window.AudioContext; delete window.webkitAudioContext;' });
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame without WebAudio', 20000);
    await b.key(h.keyEvent('n'));
    await b.until('SkyWeb.frames > 40', 'the title without WebAudio', 20000);
    assert.strictEqual(await b.eval('SkyWeb.status'), 'running', `the game runs without WebAudio: ${await b.eval(errorText)}`);
  });
  console.log('(a) no WebAudio: the game plays, silent');
}

// Whether no frame came for `ms`.
async function stands(b, ms = 800) {
  const f0 = await b.eval('SkyWeb.frames');
  await h.sleep(ms);
  return (await b.eval('SkyWeb.frames')) === f0;
}

async function holds(base) {
  await withBrowser('profile-hold', async (b) => {
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await b.key(h.keyEvent('n'));
    await b.until("SkyWeb.screen === 'the title'", 'the title', 10000);
    assert.ok(!(await stands(b)), 'the title runs');

    // F11 and the Keys button: the window's card, and the title held.
    for (const how of ['F11', 'the Keys button']) {
      if (how === 'F11') await b.key({ key: 'F11', code: 'F11', windowsVirtualKeyCode: 122 });
      else {
        const [x, y] = await b.centre('#b-card');
        for (const type of ['mousePressed', 'mouseReleased'])
          await b.client.Input.dispatchMouseEvent({ type, x, y, button: 'left', clickCount: 1 });
      }
      await b.until('SkyWeb.held === 1', `the key card on ${how}`, 5000);
      const card = await b.eval("document.getElementById('card').textContent");
      assert.match(card, /Keys in the menus.*Alt\+Q.*Game pad/s, `${how}: the menus' card: ${card}`);
      assert.match(await b.eval("document.getElementById('hold-away').textContent"), /F11/);
      assert.ok(await stands(b), `${how}: the title holds under the card`);
      await b.key(h.keyEvent('x'));
      await b.until('SkyWeb.held === 0', 'the card to go', 5000);
      assert.ok(!(await stands(b)), `${how}: the title goes on after the card`);
      assert.strictEqual(await b.eval('SkyWeb.screen'), 'the title', 'the key that put the card away did nothing else');
    }

    // The page hidden, the window left: held and said so, until a key.
    for (const [what, fire, text] of [
      ['hidden', "Object.defineProperty(document, 'hidden', { value: true, configurable: true }); document.dispatchEvent(new Event('visibilitychange'));", /page was hidden/],
      ['blur', "window.dispatchEvent(new Event('blur'));", /window was in the background/]]) {
      await b.eval(fire);
      await b.until('SkyWeb.held > 1', `the hold when ${what}`, 5000);
      assert.match(await b.eval("document.getElementById('hold-text').textContent"), text);
      assert.ok(await stands(b), `${what}: the title holds`);
      await b.eval("delete document.hidden");
      await b.key(h.keyEvent('x'));
      await b.until('SkyWeb.held === 0', `the hold (${what}) to end`, 5000);
      assert.ok(!(await stands(b)), `${what}: the title goes on after a key`);
    }
  });
  console.log('(b) the key card on F11 and its button, and the holds when the page is hidden or left');
}

// Two tabs of one profile: the second takes the game over; the first stops
// with its pilot kept, and the second has it.
async function twoTabs(base) {
  await withBrowser('profile-tabs', async (first) => {
    await first.open(base);
    await first.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await h.playLive(first, ENLIST);
    await first.until("(() => { try { return new TextDecoder().decode(SkyWeb.readFile('/save/pilots.lst')).includes('Biggles'); } catch (e) { return false; } })()",
                      'Biggles enlisted in the first tab', 10000);
    const second = await first.newTab(base);
    try {
      await second.until("SkyWeb.status === 'elsewhere'", 'the second tab to see the game open elsewhere', 10000);
      await h.sleep(500);
      assert.strictEqual(await second.eval('SkyWeb.frames'), 0, 'the second tab does not start a game of its own');
      await second.eval("document.getElementById('take-over').click()");
      await first.until("SkyWeb.status === 'ended' && document.body.classList.contains('moved')", 'the first tab to stop', 10000);
      assert.strictEqual(await first.eval('SkyWeb.exitStatus'), 0, 'the first tab stopped cleanly');
      await second.until('SkyWeb.frames > 0', 'the second tab to start', 20000);
      const roster = await second.bytes("SkyWeb.readFile('/save/pilots.lst')");
      assert.ok(roster && roster.includes('Biggles'), "the first tab's pilot is in the second");
    } finally {
      await second.close();
    }
  });
  console.log('(c) a second tab takes the game over; the first stops and its pilot goes on in the second');
}

// Careers out (a download of each file) and in (files loaded back; a file of
// another name refused; a damaged roster read as the game reads one).
async function careers(base) {
  await withBrowser('profile-careers', async (b) => {
    const downloads = h.tempDir('downloads');
    await b.client.Browser.setDownloadBehavior({ behavior: 'allow', downloadPath: downloads });
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await h.playLive(b, ENLIST);
    await b.until('SkyWeb.savesSynced > 0', 'the roster kept', 10000);
    await b.eval("document.getElementById('b-careers').dispatchEvent(new PointerEvent('pointerup'))");
    await b.eval("document.querySelector('#careers-list a').click()");
    const file = path.join(downloads, 'pilots.lst');
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await h.sleep(100);
    const out = fs.readFileSync(file);
    assert.ok(out.equals(await b.bytes("SkyWeb.readFile('/save/pilots.lst')")), 'the download is the kept roster');

    // Loaded back, beside a stranger: the stranger is refused, the roster
    // kept, and the game starts again with it.
    const damaged = Buffer.concat([out.subarray(0, 32), Buffer.from('a torn second record')]);
    const loaded = b.client.Page.loadEventFired();
    const refused = await b.eval(`(() => { SkyWeb.loadCareers([{ name: 'notes.txt', bytes: new Uint8Array(3) },
      { name: 'PILOTS.LST', bytes: new Uint8Array([${Array.from(damaged).join(',')}]) }]);
      return document.getElementById('careers-msg').textContent; })()`);
    assert.match(refused, /notes\.txt: not a career file/, refused);
    await loaded;
    await b.until('SkyWeb.frames > 0', 'the game after loading careers', 20000);
    const kept = await b.bytes("SkyWeb.readFile('/save/pilots.lst')");
    assert.ok(kept.equals(damaged), 'the loaded roster is the one kept');
  });
  console.log('(d) careers downloaded, a damaged roster loaded back and read, another file refused');
}

// Offline: a new build on the server replaces the kept files, and with the
// server gone the page plays from them.
async function offline() {
  const www = h.tempDir('www');
  fs.cpSync(WWW, www, { recursive: true });
  const server = await h.serve(www);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const marker = '<!-- a new build -->';
  const isNew = `document.documentElement.outerHTML.includes(${JSON.stringify(marker)})`;
  await withBrowser('profile-offline', async (b) => {
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await b.eval('navigator.serviceWorker.ready.then(() => true)');
    // A new build: the page, and so the worker's name, change on the server.
    const page = path.join(www, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('</body>', marker + '</body>'));
    execFileSync('python3', [path.join(h.ROOT, 'cmake/web_files.py'), www, path.join(h.ROOT, 'web/sw.js')]);
    // The page looks for a new build at every visit; here at once.
    const kept = "caches.keys().then((k) => k.join())";
    const old = await b.eval(kept);
    await b.eval('navigator.serviceWorker.getRegistration().then((r) => r.update())');
    for (let i = 0; i < 200 && (await b.eval(kept)).includes(old); i++) await h.sleep(100);
    await b.reload();
    assert.ok(await b.eval(isNew), 'the new build is served');
    await b.until('SkyWeb.frames > 0', 'the first frame of the new build', 20000);
    server.closeAllConnections();
    await new Promise((r) => server.close(r));
    await b.reload();
    await b.until('SkyWeb.frames > 0', 'the first frame without a server', 20000);
    assert.ok(await b.eval(isNew), 'offline, the kept page is the new build');
  });
  console.log('(e) offline: a new build replaced the kept files, and the page plays from them');
}

// scripts/serve-web: the gzip copy to a browser that takes it, the file
// itself to one that does not, and the game plays through it.
async function compressed() {
  const proc = spawn(path.join(h.ROOT, 'scripts/serve-web'), [WWW, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    const port = await new Promise((resolve, reject) => {
      let text = '';
      proc.stdout.on('data', (d) => {
        text += d;
        const m = /localhost:(\d+)\//.exec(text);
        if (m) resolve(Number(m[1]));
      });
      proc.on('exit', () => reject(new Error('scripts/serve-web ended: ' + text)));
    });
    const get = (name, gzip) => new Promise((resolve, reject) => {
      http.get({ host: '127.0.0.1', port, path: '/' + name, headers: gzip ? { 'Accept-Encoding': 'gzip, br' } : {} }, (res) => {
        const parts = [];
        res.on('data', (d) => parts.push(d));
        res.on('end', () => resolve({ encoding: res.headers['content-encoding'], body: Buffer.concat(parts) }));
      }).on('error', reject);
    });
    let wire = 0;
    for (const name of ['skymenagerie.wasm', 'skymenagerie.data', 'skymenagerie.js', 'index.html']) {
      const file = fs.readFileSync(path.join(WWW, name));
      const zipped = await get(name, true), plain = await get(name, false);
      assert.strictEqual(zipped.encoding, 'gzip', `${name} goes compressed`);
      assert.ok(zlib.gunzipSync(zipped.body).equals(file), `${name}: the compressed copy is the file`);
      assert.ok(plain.encoding === undefined && plain.body.equals(file), `${name} goes as it is without gzip`);
      wire += zipped.body.length;
    }
    await withBrowser('profile-gzip', async (b) => {
      await b.open(`http://127.0.0.1:${port}/`);
      await b.until('SkyWeb.frames > 0', 'the first frame through scripts/serve-web', 20000);
    });
    console.log(`(f) scripts/serve-web sends the four files compressed: ${(wire / 1024).toFixed(0)} KiB`);
  } finally {
    proc.kill();
  }
}

(async () => {
  const server = await h.serve(WWW);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  try {
    await failures(base);
    await holds(base);
    await twoTabs(base);
    await careers(base);
    await offline();
    await compressed();
  } finally {
    server.close();
  }
  console.log('page test: all passed');
})().catch((e) => {
  console.error('page test FAILED:', e.message);
  process.exit(1);
});
