// The browser version's figures, each beside its baseline in the same run:
//  - download: the page's files gzip-compressed (what one device fetches: the code, the base files
//    and one art set), against 15 MB, the code against 3 MB;
//  - start: the map's first frame after the page's load, fresh profile each time, beside the
//    desktop build's first frame (digduel --report-start=exit, drawn offscreen), against 2 s;
//  - fight: the time each drawn frame takes in headless Chromium (software WebGL) at 390 x 844 x 3
//    while the fight is played by taps on the cube under the animal, against 16.7 ms;
//  - memory: the page's JS heap and WebAssembly memory through rounds of play, its peak, and
//    whether the peak after the first half stays level with the first half's.
//
//   node tools/web/figures.mjs [--minutes M] [--loads N]   (after tools/web/build; ./check installs puppeteer-core)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import zlib from 'node:zlib';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const site = path.join(root, 'build/web');
const opt = (name, d) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : d;
};
const minutes = opt('--minutes', 10), loads = opt('--loads', 5);
if (!fs.existsSync(path.join(site, 'digduel.wasm'))) {
  console.error('figures: no build/web/digduel.wasm: run ./play --web --build-only first');
  process.exit(1);
}
const median = a => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const pct = (a, p) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const mb = b => (b / 1048576).toFixed(2) + ' MB';

// ---- download ----
const gz = f => zlib.gzipSync(fs.readFileSync(path.join(site, f)), {level: 9}).length;
const files = fs.readdirSync(site).filter(f => /\.(js|wasm|data|html)$/.test(f));
const size = Object.fromEntries(files.map(f => [f, gz(f)]));
const code = size['digduel.wasm'] + size['digduel.js'];
console.log('download (gzip -9):');
console.log(`  code (digduel.wasm + digduel.js)   ${mb(code)}   target < 3 MB: ${code < 3 * 1048576 ? 'met' : 'MISSED'}`);
for (const set of files.filter(f => /^art-.*\.data$/.test(f))) {
  const name = set.replace('.data', '');
  const device = code + size['index.html'] + size['base.js'] + size['base.data'] + size[name + '.js'] + size[set];
  console.log(`  a device taking ${name.padEnd(8)}         ${mb(device)}   target < 15 MB: ${device < 15 * 1048576 ? 'met' : 'MISSED'}` +
              `   (its art ${mb(size[set])}, base ${mb(size['base.data'])})`);
}

// ---- the browser ----
const puppeteer = (await import(pathToFileURL(path.join(root, 'build/npm/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js')).href)).default;
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(site, path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'digduel-figures-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
              '--enable-precise-memory-info'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: 'chromium', headless: true, userDataDir: profile, args,
                                        protocolTimeout: 600000}).catch(async () =>
  puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args, protocolTimeout: 600000}));
const phone = {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}};
const sleep = ms => new Promise(r => setTimeout(r, ms));

// ---- start ----
const firsts = [];
for (let i = 0; i < loads; ++i) {
  const ctx = await browser.createBrowserContext();  // a fresh profile: nothing cached, no save
  const page = await ctx.newPage();
  await page.emulate(phone);
  await page.goto(url, {waitUntil: 'load'});
  const loadAt = await page.evaluate(() => performance.timing.loadEventStart - performance.timing.navigationStart);
  await page.waitForFunction(() => window.digduel && window.digduel.firstFrameMs, {timeout: 60000});
  const first = await page.evaluate(() => window.digduel.firstFrameMs);
  firsts.push(first - loadAt);
  await ctx.close();
}
const desktop = [];
const digduel = path.join(root, 'build/release/digduel');
for (let i = 0; i < loads && fs.existsSync(digduel); ++i) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'digduel-start-'));
  const out = execFileSync(digduel, ['--screenshot', path.join(dir, 'x.png'), '--report-start=exit', '--data-dir', dir,
                                     '--window', '1170x2532'], {encoding: 'utf8', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
  const m = out.match(/start:\s+([\d.]+) ms\s+first frame/);
  if (m) desktop.push(Number(m[1]));
  fs.rmSync(dir, {recursive: true, force: true});
}
console.log('start (median of ' + loads + '):');
console.log(`  the page's first frame of the map after its load   ${median(firsts).toFixed(0)} ms   target < 2000 ms: ${median(firsts) < 2000 ? 'met' : 'MISSED'}`);
console.log(`  the desktop build's first frame (offscreen, same size) ${desktop.length ? median(desktop).toFixed(0) + ' ms' : 'not built (build/release/digduel)'}`);

// ---- fight and memory ----
const page = await browser.newPage();
await page.emulate(phone);
await page.goto(url, {waitUntil: 'load'});
await page.waitForFunction(() => window.digduel && window.digduel.firstFrameMs, {timeout: 60000});
const state = () => page.evaluate(() => window.digduel.state());
async function tap(name) {
  for (let i = 0; i < 100; ++i) {
    const b = await page.evaluate(n => window.digduel.button(n), name);
    if (b) { await page.touchscreen.tap(b.x, b.y); await sleep(1100); return true; }
    await sleep(100);
  }
  return false;
}
async function talk() {
  for (let i = 0; i < 30 && (await state()).buttons.includes('Dialogue'); ++i) await tap('Dialogue');
}
const memory = [];
const sample = async t => memory.push([t, await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0) + window.digduel.wasmBytes())]);
const frames = [];
const began = Date.now();
let rounds = 0, nextSample = 0;
while (Date.now() - began < minutes * 60000) {
  await talk();
  await tap('level0');
  await tap('play');
  for (let i = 0; i < 40 && (await state()).scene !== 'Game'; ++i) await sleep(250);
  for (let i = 0; i < 12; ++i) {
    const s = await state();
    if (s.run) break;
    if (s.buttons.includes('TutorialTap')) await tap('TutorialTap'); else if (s.buttons.includes('start')) await tap('start'); else await sleep(300);
  }
  await page.evaluate(() => window.digduel.frameTimes());  // the fight's frames from here
  const fightEnd = Date.now() + 45000;
  while (Date.now() < fightEnd) {
    const s = await state();
    if (s.scene !== 'Game' || !s.player) break;
    // The greedy choice of a finger: the cube under the animal, else one beside it.
    const near = s.cubes.filter(c => c.state === 'static_My' && !c.locked && Math.abs(c.x - s.player.x) + Math.abs(c.y - s.player.y) === 1)
                        .sort((a, b) => a.y - b.y);
    if (near.length) {
      const at = await page.evaluate((x, y) => window.digduel.worldPoint(x, y + 0.5), near[0].x, near[0].y);
      if (at) await page.touchscreen.tap(at.x, at.y);
    }
    await sleep(350);
    const t = (Date.now() - began) / 1000;
    if (t >= nextSample) { await sample(t); nextSample += 10; }
  }
  frames.push(...await page.evaluate(() => window.digduel.frameTimes()));
  await page.evaluate(() => window.digduel.damage(1000000));
  for (let i = 0; i < 80 && (await state()).scene === 'Game'; ++i) await sleep(250);
  const s = await state();
  if (s.scene === 'WinSceneNew') await tap('WheelBack');
  else if (s.scene === 'LoseDragon') await tap('map');
  for (let i = 0; i < 80 && (await state()).scene !== 'Map'; ++i) await sleep(250);
  rounds++;
  await sample((Date.now() - began) / 1000);
}
await browser.close();
server.close();
fs.rmSync(profile, {recursive: true, force: true});
console.log(`fight (${frames.length} drawn frames in ${rounds} rounds, 390 x 844 x 3, software WebGL):`);
console.log(`  median ${median(frames).toFixed(2)} ms, 95th percentile ${pct(frames, 0.95).toFixed(2)} ms, slowest ${Math.max(...frames).toFixed(2)} ms` +
            `   median target < 16.7 ms: ${median(frames) < 16.7 ? 'met' : 'MISSED'}`);
const half = memory.filter(([t]) => t <= minutes * 30).map(([, b]) => b), late = memory.filter(([t]) => t > minutes * 30).map(([, b]) => b);
const peak = Math.max(...memory.map(([, b]) => b));
console.log(`memory (JS heap + WebAssembly memory, ${memory.length} samples over ${minutes} min):`);
console.log(`  peak ${mb(peak)}; first half's peak ${mb(Math.max(...half))}, second half's ${late.length ? mb(Math.max(...late)) : 'none'}` +
            `   flat (second half at most 2 MB above): ${late.length && Math.max(...late) <= Math.max(...half) + 2 * 1048576 ? 'yes' : 'NO'}`);
