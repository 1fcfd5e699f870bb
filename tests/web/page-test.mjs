// The browser version played in headless Chromium at a phone's size, by touch:
// the first run's dialogue, a level started and cubes drilled by taps, a win
// through the game's test hook, the coins and the opened level found again
// after a reload, the sound switch staying off. Screenshots of the map, a
// fight and the shop go beside the page.
//
//   node tests/web/page-test.mjs BUILD_WEB_FOLDER PUPPETEER_CORE_FOLDER
//
// Exits 1 naming the first thing that went wrong.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const [site, puppeteerDir] = process.argv.slice(2);
if (!site || !puppeteerDir) {
  console.error('usage: page-test.mjs BUILD_WEB_FOLDER PUPPETEER_CORE_FOLDER');
  process.exit(2);
}
const puppeteer = (await import(pathToFileURL(path.join(puppeteerDir, 'lib/esm/puppeteer/puppeteer-core.js')).href)).default;

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, name);
    try {
      fs.accessSync(p, fs.constants.X_OK);
      return p;
    } catch {}
  }
  return null;
}

// The page's files, served as a web server would (the wasm with its own type).
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
               '.png': 'image/png'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(site, path.normalize(name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const chromium = onPath('chromium');
if (!chromium) {
  console.error('page-test: no chromium on PATH (tools/deps.sh --web installs it)');
  process.exit(1);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'digduel-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
              '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({executablePath: chromium, headless: true, userDataDir: profile, args,
                                        protocolTimeout: 120000});
const page = await browser.newPage();
await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
                    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36'});
const consoleErrors = [];
page.on('console', m => { if (m.type() === 'error') consoleErrors.push(m.text()); });
page.on('pageerror', e => consoleErrors.push('page error: ' + e.message + ' ' + (e.stack || '').slice(0, 1500)));
page.on('requestfailed', r => consoleErrors.push('request failed: ' + r.url()));
page.on('response', r => { if (r.status() >= 400) consoleErrors.push(r.status() + ' ' + r.url()); });

let failed = false;
async function finish(code) {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
  process.exit(code);
}
function fail(what) {
  console.error('page-test: ' + what);
  failed = true;
  throw new Error(what);
}
function check(ok, what) {
  if (!ok) fail(what);
  console.log('ok   ' + what);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));
const state = () => page.evaluate(() => window.digduel.state());
// Polls the page's state until `test` holds, or fails naming what was awaited.
async function until(what, test, ms = 15000) {
  const end = Date.now() + ms;
  let s;
  while (Date.now() < end) {
    s = await state();
    if (test(s)) return s;
    await sleep(100);
  }
  fail(`${what}: not within ${ms / 1000} s (scene ${s && s.scene}, buttons ${s && JSON.stringify(s.buttons)})`);
}
// A finger on a button the screen shows (a button takes one press a second).
async function tap(name) {
  await until(`button ${name} on the screen`, s => s.buttons && s.buttons.includes(name));
  const b = await page.evaluate(n => window.digduel.button(n), name);
  if (!b) fail(`button ${name} has no place on the page`);
  await page.touchscreen.tap(b.x, b.y);
  await sleep(1100);
}
// Taps through a dialogue on the map, line by line.
async function talkThrough() {
  for (let i = 0; i < 30 && (await state()).buttons.includes('Dialogue'); ++i) await tap('Dialogue');
}
async function loaded() {
  await page.waitForFunction(() => window.digduel && window.digduel.firstFrameMs, {timeout: 60000});
  return state();
}
async function saved() {
  await page.waitForFunction(() => !window.digduel.saving(), {timeout: 10000});
}

try {
  await page.goto(url, {waitUntil: 'load'});
  let s = await loaded();
  check(s.scene === 'Map', 'the page opens on the level map');
  const shape = await page.evaluate(() => ({
    canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
    view: [innerWidth, innerHeight]}));
  check(shape.canvas[0] === 390 * 3 && shape.canvas[1] === 844 * 3,
        `the canvas has the device's pixels, 1170 x 2532 (found ${shape.canvas})`);
  check(shape.scroll[0] <= shape.view[0] && shape.scroll[1] <= shape.view[1], 'nothing to scroll');

  // The first visit's dialogue, line by line, by taps.
  check(s.dialogue !== undefined, 'the first-run dialogue runs');
  await talkThrough();
  check((await state()).dialogue === undefined, 'the dialogue ends after its lines are tapped through');
  await page.screenshot({path: path.join(site, 'map.png')});

  // A level started by taps.
  await tap('level0');
  await tap('play');
  s = await until('the fight', s => s.scene === 'Game', 20000);
  for (let i = 0; i < 12 && !(await state()).run; ++i) {
    const now = await state();
    if (now.buttons.includes('TutorialTap')) await tap('TutorialTap');
    else if (now.buttons.includes('start')) await tap('start');
    else await sleep(300);
  }
  s = await until('the run under way after the start tap', s => s.run === true);
  check(true, 'a level started by taps');

  // Cubes drilled by touch: the cube under the animal, tapped where it shows.
  const before = s;
  const below = before.cubes.find(c => c.x === before.player.x && c.y === before.player.y - 1 && c.kind !== 'Stone');
  if (!below) fail('no cube to drill under the animal');
  // A cube stands on its position: its cell's middle is half a row above.
  const at = await page.evaluate((x, y) => window.digduel.worldPoint(x, y + 0.5), below.x, below.y);
  await page.touchscreen.tap(at.x, at.y);
  s = await until('the tapped cube drilled', s => !s.cubes.some(c => c.x === below.x && c.y === below.y &&
                                                                     c.state === 'static_My'), 8000);
  check(true, `a touch tap drilled the ${below.kind} cube under the animal`);
  await sleep(1500);
  await page.screenshot({path: path.join(site, 'fight.png')});

  // A win through the game's test hook, then the wheel's way back to the map.
  check(await page.evaluate(() => window.digduel.damage(100000)), 'the test hook reaches the fight');
  await until('the win scene', s => s.scene === 'WinSceneNew', 20000);
  check(true, 'the boss falls and the win scene shows');
  await tap('WheelBack');
  s = await until('the map after the win', s => s.scene === 'Map', 20000);
  check(s.coins > 0 && s.map.open.includes(1), `the win paid coins (${s.coins}) and opened level 1`);
  const coins = s.coins;
  await talkThrough();

  // Sound off on the map's settings.
  await tap('settings');
  check((await page.evaluate(() => window.digduel.switches())).sound, 'the sound is on at first');
  await tap('sound');
  check(!(await page.evaluate(() => window.digduel.switches())).sound, 'the switch turns the sound off');
  await tap('done');
  await saved();

  // The same browser again: what was saved is there.
  await page.reload({waitUntil: 'load'});
  s = await loaded();
  check(s.scene === 'Map' && s.coins === coins, `after a reload the coins are kept (${s.coins})`);
  check(s.map.open.includes(1), 'after a reload level 1 is open');
  check(!(await page.evaluate(() => window.digduel.switches())).sound, 'after a reload the sound is still off');
  check(s.dialogue === undefined, 'after a reload the first-run dialogue does not run again');

  await tap('shop');
  await until('the shop', s => s.scene === 'Shop', 20000);
  await sleep(1500);
  await page.screenshot({path: path.join(site, 'shop.png')});
  check(true, 'the shop opens by a tap');

  // A browser without WebGL gets words, not a blank canvas.
  const bareProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'digduel-chromium-'));
  const bare = await puppeteer.launch({executablePath: chromium, headless: true, args: [...args, '--disable-3d-apis'],
                                       userDataDir: bareProfile});
  const plain = await bare.newPage();
  await plain.goto(url, {waitUntil: 'load'});
  const said = await plain.evaluate(() => document.getElementById('notice').innerText);
  await bare.close();
  fs.rmSync(bareProfile, {recursive: true, force: true});
  check(/不支持 WebGL/.test(said) && /no WebGL/.test(said), 'without WebGL the page says so in Chinese and English');

  check(consoleErrors.length === 0, 'no error in the console' + (consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''));
} catch (e) {
  if (!failed) console.error('page-test: ' + (e && e.stack || e));
  if (consoleErrors.length) console.error('console errors: ' + consoleErrors.join(' | '));
  await page.screenshot({path: path.join(site, 'failure.png')}).catch(() => {});
  await finish(1);
}
await finish(0);
