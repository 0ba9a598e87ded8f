// Figures of the web build in the system's headless chromium: the page's
// load time to its first frame, the sizes of what it fetches, and the
// browser's CPU share (all its processes, from /proc; by process and by
// thread) while the main menu is still, with the title tune and once it has
// ended, and during a flight played with live keys; for comparison, on a
// blank page and on a page that asks of the browser only what the still menu
// does (tests/web/floor.html). Not a test: it prints.
//   node tests/web/measure.js   (after scripts/test-web or scripts/web --build-only)
// SKY_QUERY='?crt=vga' adds address parameters to the page's address.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('./harness');
const { TO_MENU, TO_FLIGHT } = require('./scripts');

const WWW = path.join(h.ROOT, 'build-web/www');
const LOADS = 5;
const SAMPLE_MS = 10000;

// Each kind of process's share, largest first.
function kinds(byKind) {
  return Object.entries(byKind).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ');
}

// The browser's share over SAMPLE_MS, by process and by thread, with the
// frames the game presented.
async function share(b, what, game = true) {
  const frames = () => (game ? b.eval('SkyWeb.frames') : 0);
  const f0 = await frames();
  const byKind = {}, byThread = {};
  const all = await h.cpuShare(b, SAMPLE_MS, byKind, byThread);
  const fps = game ? ` (${(((await frames()) - f0) / (SAMPLE_MS / 1000)).toFixed(1)} frames/s)` : '';
  console.log(`CPU, ${what}: ${all.toFixed(1)} % of a core${fps}`);
  console.log(`  by process: ${kinds(byKind)}`);
  console.log(`  by thread: ${kinds(byThread)}`);
}

function kib(n) {
  return `${(n / 1024).toFixed(0)} KiB`;
}

(async () => {
  for (const f of ['skymenagerie.wasm', 'skymenagerie.data', 'skymenagerie.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(WWW, f));
    console.log(`${f}: ${kib(bytes.length)} (${kib(zlib.gzipSync(bytes, { level: 9 }).length)} gzipped)`);
  }
  const server = await h.serve(WWW);
  const floor = await h.serve(__dirname);
  const base = `http://127.0.0.1:${server.address().port}/index.html` + (process.env.SKY_QUERY || '');
  try {
    // Each load in a fresh profile: nothing cached, no careers kept.
    const times = [];
    for (let i = 0; i < LOADS; i++) {
      const b = await h.Browser.launch(h.tempDir('measure-load'));
      await b.open(base);
      await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
      times.push(await b.eval('SkyWeb.firstFrameMs'));
      await b.close();
    }
    times.sort((x, y) => x - y);
    console.log(`load to first frame: median ${times[LOADS >> 1].toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);

    const b = await h.Browser.launch(h.tempDir('measure-play'));
    await h.sleep(1000);
    console.log(`CPU, the browser on a blank page: ${(await h.cpuShare(b, SAMPLE_MS)).toFixed(1)} % of a core`);
    await b.open(base);
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await h.playLive(b, TO_MENU);
    await h.sleep(1000);
    // The main menu while the title's tune plays on, and once it has ended
    // (some 35 s from the start) and the page has stopped its sound.
    await share(b, 'main menu still, with the title tune');
    await b.until("SkyWeb.audioState() === 'quiet'", 'the end of the title tune', 60000);
    await share(b, 'main menu still, silent');
    await h.playLive(b, TO_FLIGHT.slice(TO_MENU.length));
    await share(b, 'in a flight');
    // Loaded again in the same browser: the program's code compiled and
    // cached, the profile written, as on a player's later visits.
    await b.reload();
    await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
    await h.playLive(b, TO_MENU);
    await h.sleep(1000);
    await share(b, 'main menu still, with the title tune, the page loaded again');
    await b.close();

    // The same browser's share for a page that asks of it only what the
    // still menu does (tests/web/floor.html), silent and with a tone, as
    // long after its load in a fresh profile as the menu's first figure.
    for (const query of ['', '?sound']) {
      const f = await h.Browser.launch(h.tempDir('measure-floor'));
      await f.open(`http://127.0.0.1:${floor.address().port}/floor.html${query}`);
      await f.key(h.keyEvent('x'));
      await h.sleep(17000);
      await share(f, `a page of the menu's ticks and animation only${query ? ', with a tone' : ''}`, false);
      await f.close();
    }
  } finally {
    server.close();
    floor.close();
  }
})().catch((e) => {
  console.error('measure failed:', e.message);
  process.exit(1);
});
