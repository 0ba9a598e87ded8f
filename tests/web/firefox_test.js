// The web build in the system's Firefox ESR, headless, driven over WebDriver
// BiDi: a script on the virtual clock, given in the page's address, draws
// the very frames the native headless run of the same script draws (the
// title, the main menu, the roster, a take-off and a climb), as in chromium.
'use strict';

const assert = require('assert');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const WebSocket = require('ws');
const h = require('./harness');
const { TO_FLIGHT, FLIGHT_SHOTS } = require('./scripts');

const WWW = path.join(h.ROOT, 'build-web/www');

// A headless Firefox with a profile of its own, and a BiDi session on it.
async function launchFirefox() {
  const profile = h.tempDir('firefox');
  // No first-run pages, no updates, nothing fetched but the test's page.
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("app.update.enabled", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);',
    'user_pref("browser.startup.homepage_override.mstone", "ignore");',
    'user_pref("media.autoplay.default", 0);',
  ].join('\n'));
  const proc = spawn('firefox-esr', ['--headless', '--no-remote', '--profile', profile, '--remote-debugging-port', '0'],
                     { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' } });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('firefox did not start:\n' + text)), 60000);
    const seen = (d) => {
      text += d;
      const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    proc.stdout.on('data', seen);
    proc.stderr.on('data', seen);
    proc.on('exit', () => reject(new Error('firefox ended:\n' + text)));
  });
  const ws = new WebSocket(url.replace(/\/?$/, '/session'));
  await new Promise((resolve, reject) => {
    ws.once('open', resolve);
    ws.once('error', reject);
  });
  let id = 0;
  const waiting = new Map();
  ws.on('message', (data) => {
    const m = JSON.parse(data);
    if (m.id === undefined || !waiting.has(m.id)) return;
    const { resolve, reject } = waiting.get(m.id);
    waiting.delete(m.id);
    if (m.type === 'error') reject(new Error(`${m.error}: ${m.message}`));
    else resolve(m.result);
  });
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    waiting.set(++id, { resolve, reject });
    ws.send(JSON.stringify({ id, method, params }));
  });
  await send('session.new', { capabilities: {} });
  const tree = await send('browsingContext.getTree', {});
  const context = tree.contexts[0].context;
  const ff = {
    proc,
    open: (page) => send('browsingContext.navigate', { context, url: page, wait: 'complete' }),
    async eval(expression) {
      const r = await send('script.evaluate', { expression, target: { context }, awaitPromise: true });
      if (r.type === 'exception') throw new Error(`${expression}: ${r.exceptionDetails.text}`);
      return r.result.value;
    },
    async until(expression, what, ms) {
      const end = Date.now() + ms;
      while (!(await ff.eval(`!!(${expression})`))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await h.sleep(100);
      }
    },
    async bytes(expression) {
      const b64 = await ff.eval(`(() => { const u = ${expression}; let s = '';
        for (let i = 0; i < u.length; i += 8192) s += String.fromCharCode.apply(null, u.subarray(i, i + 8192));
        return btoa(s); })()`);
      return Buffer.from(b64, 'base64');
    },
    async close() {
      try {
        await send('session.end', {});
      } catch (e) {}
      ws.close();
      proc.kill();
      await new Promise((r) => (proc.exitCode !== null ? r() : proc.on('exit', r)));
    },
  };
  return ff;
}

(async () => {
  const native = h.runNative(TO_FLIGHT, h.tempDir('native'), ['--clock', '12:00:00.00']);
  const server = await h.serve(WWW);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const ff = await launchFirefox();
  try {
    const t0 = Date.now();
    await ff.open(`${base}?clock=12:00:00.00&script=${encodeURIComponent(TO_FLIGHT)}`);
    await ff.until("window.SkyWeb && SkyWeb.status === 'ended'", 'the scripted run to end', 180000);
    assert.strictEqual(await ff.eval('SkyWeb.exitStatus'), 0, 'the run ended well');
    for (const name of FLIGHT_SHOTS) {
      const web = h.readIndexedPng(await ff.bytes(`SkyWeb.readFile('/shots/${name}.png')`));
      const nat = native(name);
      assert.ok(web.pixels.equals(nat.pixels), `${name}: the pixels differ from headless`);
      assert.ok(web.palette.equals(nat.palette), `${name}: the colours differ from headless`);
    }
    console.log(`firefox: ${FLIGHT_SHOTS.length} frames identical to headless, in ${Date.now() - t0} ms`);
  } finally {
    await ff.close();
    server.close();
  }
  console.log('firefox test: all passed');
})().catch((e) => {
  console.error('firefox test FAILED:', e.message);
  process.exit(1);
});
