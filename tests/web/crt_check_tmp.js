'use strict';
const path = require('path');
const fs = require('fs');
const h = require('./harness');
(async () => {
  const server = await h.serve(path.join(h.ROOT, 'build-web/www'));
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const b = await h.Browser.launch(h.tempDir('crt-check'));
  try {
    for (const q of ['', '?crt=vga']) {
      await b.open(base + q);
      await b.until('SkyWeb.frames > 0', 'the first frame', 20000);
      await h.sleep(1500);
      const info = await b.eval(`(() => { const c = document.getElementById('screen'); return [c.width, c.height, c.style.width, c.style.height, c.style.left, c.style.top]; })()`);
      console.log(q || 'sharp', JSON.stringify(info));
      const shot = await b.client.Page.captureScreenshot({ format: 'png' });
      fs.writeFileSync(`/tmp/crt/web${q ? '-vga' : ''}.png`, Buffer.from(shot.data, 'base64'));
      const frame = await b.bytes('SkyWeb.frameRgb()');
      console.log('frame bytes', frame.length, require('crypto').createHash('md5').update(frame).digest('hex'));
    }
    // Alt+C in the page switches the look off again.
    await b.key({ type: 'keyDown', key: 'c', code: 'KeyC', modifiers: 1, windowsVirtualKeyCode: 67 });
    await h.sleep(500);
    const info = await b.eval(`(() => { const c = document.getElementById('screen'); return [c.width, c.height]; })()`);
    console.log('after alt+c', JSON.stringify(info));
  } finally {
    await b.close();
    server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
