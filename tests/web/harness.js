// Helpers for driving the web build in the system's headless chromium over
// the DevTools protocol: a static server for the page, the browser with its
// own profile, scripts of the game's script language played as live input,
// indexed PNG files read back, and the browser's CPU time.
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const CDP = require('chrome-remote-interface');

const ROOT = path.resolve(__dirname, '../..');

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// A scratch folder, removed when the process ends.
const scratch = [];
process.on('exit', () => scratch.forEach((d) => fs.rmSync(d, { recursive: true, force: true })));
function tempDir(name) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), `sky-web-${name}-`));
  scratch.push(d);
  return d;
}

// ---- the page from a static server on localhost ----
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Files named in `missing` are not found, as on a server with an incomplete copy.
function serve(dir, missing = []) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir) || missing.includes(name) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- the browser ----
class Browser {
  // A headless chromium with a profile of its own (kept between pages, so
  // IndexedDB lasts as long as the profile).
  static async launch(profile) {
    const args = ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`, '--no-first-run',
                  '--no-default-browser-check', '--disable-gpu', '--mute-audio', '--window-size=1280,800', 'about:blank'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const proc = spawn('chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
    const port = await new Promise((resolve, reject) => {
      let text = '';
      const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
      proc.stderr.on('data', (d) => {
        text += d;
        const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
        if (m) {
          clearTimeout(timer);
          resolve(Number(m[1]));
        }
      });
      proc.on('exit', () => reject(new Error('chromium ended:\n' + text)));
    });
    const targets = await CDP.List({ port });
    return Browser.attach(proc, port, targets.find((t) => t.type === 'page'));
  }

  static async attach(proc, port, target) {
    const client = await CDP({ port, target });
    await client.Page.enable();
    await client.Runtime.enable();
    const b = new Browser();
    Object.assign(b, { proc, port, client, logs: [] });
    client.Runtime.consoleAPICalled(({ type, args: a }) =>
      b.logs.push(type + ': ' + a.map((x) => (x.value !== undefined ? x.value : x.description)).join(' ')));
    client.Runtime.exceptionThrown(({ exceptionDetails: e }) =>
      b.logs.push('exception: ' + (e.exception ? e.exception.description : e.text)));
    return b;
  }

  // Another tab of the same browser (the same profile), on `url`.
  async newTab(url) {
    const { targetId } = await this.client.Target.createTarget({ url: 'about:blank' });
    const targets = await CDP.List({ port: this.port });
    const tab = await Browser.attach(this.proc, this.port, targets.find((t) => t.id === targetId));
    tab.isTab = true;
    await tab.open(url);
    return tab;
  }

  async open(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: false });
    await loaded;
  }

  async eval(expression) {
    const r = await this.client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception.description}`);
    return r.result.value;
  }

  // Polls `expression` until it is true; throws with `what` after `ms`.
  async until(expression, what, ms = 60000) {
    const end = Date.now() + ms;
    for (;;) {
      if (await this.eval(expression)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}\n${this.logs.slice(-20).join('\n')}`);
      await sleep(50);
    }
  }

  // Bytes out of the page: a Uint8Array expression, through base64; null
  // when it gives nothing or throws (a file that is not there).
  async bytes(expression) {
    const b64 = await this.eval(`(() => { let u; try { u = ${expression}; } catch (e) {} if (!u) return null; let s = '';
      for (let i = 0; i < u.length; i += 8192) s += String.fromCharCode.apply(null, u.subarray(i, i + 8192));
      return btoa(s); })()`);
    return b64 === null ? null : Buffer.from(b64, 'base64');
  }

  // One key pressed and released as the keyboard sends it.
  async key(k) {
    const down = { type: 'keyDown', ...k };
    if (k.text === undefined) down.type = 'rawKeyDown';
    await this.client.Input.dispatchKeyEvent(down);
    await this.client.Input.dispatchKeyEvent({ type: 'keyUp', key: k.key, code: k.code,
                                               windowsVirtualKeyCode: k.windowsVirtualKeyCode });
  }

  // ---- touch, as a phone gives it ----
  // The page as a phone shows it: a viewport of w x h CSS pixels at `scale`
  // device pixels each, and touch in place of the mouse.
  async phone(w = 390, h = 844, scale = 3) {
    await this.client.Emulation.setDeviceMetricsOverride({ width: w, height: h, deviceScaleFactor: scale, mobile: true });
    await this.client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  async touch(type, points) {
    await this.client.Input.dispatchTouchEvent({ type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  }

  // A tap at (x, y) in CSS pixels, held for `ms`.
  async tap(x, y, ms = 60) {
    await this.touch('touchStart', [[x, y]]);
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  // The middle of the element `selector`, which must be showing.
  async centre(selector) {
    const r = await this.eval(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      const r = e && e.getBoundingClientRect(); const shown = e && getComputedStyle(e).visibility !== 'hidden' && r.width > 0;
      return shown ? [r.left + r.width / 2, r.top + r.height / 2] : null; })()`);
    if (!r) throw new Error(`${selector} is not showing`);
    return r;
  }

  async tapOn(selector, ms = 60) {
    const [x, y] = await this.centre(selector);
    await this.tap(x, y, ms);
  }

  // A tap on the game's picture at the game's own coordinates (320 x 200).
  async tapGame(gx, gy) {
    const [x, y] = await this.eval(`(() => { const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left + (${gx} + 0.5) * r.width / 320, r.top + (${gy} + 0.5) * r.height / 200]; })()`);
    await this.tap(x, y);
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async close() {
    try {
      await this.client.close();
    } catch (e) {}
    if (this.isTab) return;
    this.proc.kill();
    await new Promise((r) => (this.proc.exitCode !== null ? r() : this.proc.on('exit', r)));
  }
}

// A key of the script language as DevTools sends it.
const NAMED = {
  enter: ['Enter', 'Enter', 13, '\r'], esc: ['Escape', 'Escape', 27], space: [' ', 'Space', 32, ' '],
  backspace: ['Backspace', 'Backspace', 8], tab: ['Tab', 'Tab', 9], up: ['ArrowUp', 'ArrowUp', 38],
  down: ['ArrowDown', 'ArrowDown', 40], left: ['ArrowLeft', 'ArrowLeft', 37], right: ['ArrowRight', 'ArrowRight', 39],
  home: ['Home', 'Home', 36], end: ['End', 'End', 35], pgup: ['PageUp', 'PageUp', 33], pgdn: ['PageDown', 'PageDown', 34],
  ins: ['Insert', 'Insert', 45], del: ['Delete', 'Delete', 46],
};
// With `keypad`, the cursor keys come from the keypad with NumLock on.
const KEYPAD = { up: 8, down: 2, left: 4, right: 6 };
function keyEvent(name, keypad = false) {
  if (keypad && KEYPAD[name]) {
    const n = String(KEYPAD[name]);
    return { key: n, code: 'Numpad' + n, text: n, windowsVirtualKeyCode: 96 + KEYPAD[name] };
  }
  if (NAMED[name]) {
    const [key, code, vk, text] = NAMED[name];
    return { key, code, windowsVirtualKeyCode: vk, text };
  }
  if (/^f([1-9]|10)$/.test(name)) {
    const n = Number(name.slice(1));
    return { key: 'F' + n, code: 'F' + n, windowsVirtualKeyCode: 111 + n };
  }
  if (name === 'alt+q') return { key: 'q', code: 'KeyQ', windowsVirtualKeyCode: 81, modifiers: 1 };
  if (name.length !== 1) throw new Error(`no key '${name}'`);
  const up = name.toUpperCase();
  let code = /[a-z]/i.test(name) ? 'Key' + up : /[0-9]/.test(name) ? 'Digit' + name : '';
  if (name === ' ') code = 'Space';
  return { key: name, code, text: name, windowsVirtualKeyCode: up.charCodeAt(0),
           modifiers: name !== name.toLowerCase() ? 8 : 0 };
}

// Plays a script of the game's script language as live input, waiting as
// it says: `frames N` for N more frames presented by the page, `ms N` for
// N milliseconds of real time, each from the end of the command before.
// `shot NAME` calls onShot(NAME). With `keypad` the cursor keys are
// pressed on the keypad.
async function playLive(browser, script, onShot = async () => {}, keypad = false) {
  let mark = 0;  // frames when the last command was done (a wait counts from there)
  const lines = script.split('\n');
  for (let n = 0; n < lines.length; n++) {
    const line = lines[n].trim();
    if (!line || line.startsWith('#')) continue;
    const [op, ...rest] = line.split(/\s+/);
    const arg = line.slice(op.length + 1);
    // Keys count from when they were sent: the game may take them and
    // present its next frame before the page is asked again.
    const sent = await browser.eval('SkyWeb.frames');
    if (op === 'key') await browser.key(keyEvent(rest[0], keypad));
    else if (op === 'type') for (const c of arg) await browser.key(keyEvent(c));
    else if (op === 'ms') await sleep(Number(rest[0]));
    else if (op === 'frames') {
      const target = mark + Number(rest[0]);
      await browser.until(`SkyWeb.frames >= ${target}`, `frame ${target} (line ${n + 1}: ${line})`, 30000);
    } else if (op === 'shot') await onShot(rest[0]);
    else throw new Error(`the live player has no '${op}'`);
    mark = op === 'key' || op === 'type' ? sent : await browser.eval('SkyWeb.frames');
  }
}

// ---- indexed PNG files (the machine's screenshots) ----
function readIndexedPng(buf) {
  if (!buf || buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, w = 0, h = 0, palette = null;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString('latin1', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      w = data.readUInt32BE(0), h = data.readUInt32BE(4);
      if (data[8] !== 8 || data[9] !== 3 || data[12] !== 0) throw new Error('not an 8-bit indexed PNG');
    } else if (type === 'PLTE') palette = Buffer.from(data);
    else if (type === 'IDAT') idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const pixels = Buffer.alloc(w * h);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (w + 1)], row = raw.subarray(y * (w + 1) + 1, (y + 1) * (w + 1));
    for (let x = 0; x < w; x++) {
      const a = x ? pixels[y * w + x - 1] : 0, b = y ? pixels[(y - 1) * w + x] : 0;
      const c = x && y ? pixels[(y - 1) * w + x - 1] : 0;
      let p = 0;
      if (f === 1) p = a;
      else if (f === 2) p = b;
      else if (f === 3) p = (a + b) >> 1;
      else if (f === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * w + x] = (row[x] + p) & 0xff;
    }
  }
  const rgb = Buffer.alloc(w * h * 3);
  for (let i = 0; i < w * h; i++) palette.copy(rgb, i * 3, pixels[i] * 3, pixels[i] * 3 + 3);
  return { width: w, height: h, pixels, palette, rgb };
}

// ---- the game natively, headless ----
// Runs a script with its save folder in `dir` and returns its shots by name.
function runNative(script, dir, args = []) {
  const scriptFile = path.join(dir, 'script.txt');
  fs.writeFileSync(scriptFile, script);
  const shots = path.join(dir, 'shots');
  execFileSync(path.join(ROOT, 'build/skymenagerie'),
               ['--headless', '--script', scriptFile, '--data', path.join(ROOT, 'build/data'),
                '--save-dir', path.join(dir, 'save'), '--shots', shots, ...args], { stdio: 'pipe' });
  const read = {};
  for (const f of fs.readdirSync(shots)) read[path.basename(f, '.png')] = readIndexedPng(fs.readFileSync(path.join(shots, f)));
  fs.rmSync(shots, { recursive: true });
  return (name) => read[name];
}

// ---- CPU time of a process and all its children, from /proc ----
// The fields of a /proc stat line after the command's name, and its ticks
// (utime + stime).
const statFields = (stat) => stat.slice(stat.lastIndexOf(')') + 2).split(' ');
const statTicks = (f) => Number(f[11]) + Number(f[12]);

// Ticks (utime + stime) of `rootPid` and each of its descendants, by pid.
function cpuTicksByPid(rootPid) {
  const children = new Map();
  const ticks = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
    } catch (e) {
      continue;
    }
    const f = statFields(stat);
    const ppid = Number(f[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(d));
    ticks.set(Number(d), statTicks(f));
  }
  const out = new Map();
  const todo = [rootPid];
  while (todo.length) {
    const p = todo.pop();
    out.set(p, ticks.get(p) || 0);
    todo.push(...(children.get(p) || []));
  }
  return out;
}

// What a browser process is, from its command line: 'browser', 'renderer',
// 'gpu-process', 'utility audio.mojom.AudioService', ...
function processKind(pid) {
  let args;
  try {
    args = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);  // chromium rewrites its own with spaces
  } catch (e) {
    return 'gone';
  }
  const opt = (name) => (args.find((a) => a.startsWith(`--${name}=`)) || '').slice(name.length + 3);
  const type = opt('type');
  if (!type) return 'browser';
  return type === 'utility' ? `utility ${opt('utility-sub-type')}` : type;
}

// Ticks of each thread of the given processes, by "kind: thread name".
function threadTicks(pids) {
  const out = new Map();
  for (const pid of pids) {
    let tids;
    try {
      tids = fs.readdirSync(`/proc/${pid}/task`);
    } catch (e) {
      continue;
    }
    const kind = processKind(pid);
    for (const tid of tids) {
      let stat;
      try {
        stat = fs.readFileSync(`/proc/${pid}/task/${tid}/stat`, 'utf8');
      } catch (e) {
        continue;
      }
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      out.set(`${pid}/${tid}`, { name: `${kind}: ${name}`, ticks: statTicks(statFields(stat)) });
    }
  }
  return out;
}

// The browser's CPU share over `ms`, in per cent of one core; with `byKind`
// also each kind of process's share (processes of one kind summed), with
// `byThread` each thread's (threads of one name in one kind summed).
async function cpuShare(browser, ms, byKind = null, byThread = null) {
  const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString().trim()) || 100;
  const t0 = cpuTicksByPid(browser.proc.pid), start = Date.now();
  const th0 = byThread ? threadTicks(t0.keys()) : null;
  await sleep(ms);
  const t1 = cpuTicksByPid(browser.proc.pid);
  const share = (t) => (t / hz) * 100000 / (Date.now() - start);
  let total = 0;
  for (const [pid, t] of t1) {
    const used = t - (t0.get(pid) || 0);
    total += used;
    if (byKind) {
      const kind = processKind(pid);
      byKind[kind] = (byKind[kind] || 0) + share(used);
    }
  }
  if (byThread) {
    for (const [id, t] of threadTicks(t1.keys())) {
      const used = t.ticks - ((th0.get(id) || {}).ticks || 0);
      if (used > 0) byThread[t.name] = (byThread[t.name] || 0) + share(used);
    }
  }
  return share(total);
}

module.exports = { ROOT, sleep, tempDir, serve, Browser, keyEvent, playLive, readIndexedPng, runNative, cpuShare };
