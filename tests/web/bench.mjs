// The web page's figures against the native game's, measured in one run: bytes fetched before
// the map is ready, the map ready from a cold cache and from the service worker's, a game ready
// after its button, the map's frame and find-the-letter's frame (its clock turns and its letters
// fall: the busiest screen a child meets first) against the native headless game's frames of
// the same screens driven by the same script commands, and the size of the compressed .wasm.
// Usage: SITE=build-web/site NATIVE=build/otipele node tests/web/bench.mjs
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import os from 'node:os';
import { spawn } from 'node:child_process';
import readline from 'node:readline';
import { serve, launch, Game } from './lib.mjs';

const SITE = path.resolve(process.env.SITE || 'build-web/site');
const NATIVE = path.resolve(process.env.NATIVE || 'build/otipele');
const FRAMES = 300;

// The same commands on the native game over its pipes.
async function nativeGame() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'otipele-bench-'));
  const app = spawn(NATIVE, ['--headless', '--seed', '1', '--data', data, '--size', '1036x720', '--script', '-'],
                    { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: app.stdout });
  const waiting = [];
  lines.on('line', l => waiting.shift()?.(l));
  const command = async line => {
    app.stdin.write(line + '\n');
    if (!/^(state|dump)/.test(line)) return [];
    return [JSON.parse(await new Promise(r => waiting.push(r)))];
  };
  return { command, close: () => { app.stdin.end(); fs.rmSync(data, { recursive: true, force: true }); } };
}

// Seconds a frame, over FRAMES frames of the screen in front (the reply to `state` closes it).
async function frameSeconds(g) {
  const t0 = performance.now();
  await g.command(`frames ${FRAMES}`);
  await g.command('state');
  return (performance.now() - t0) / 1000 / FRAMES;
}

async function toFindTheLetter(g) {
  await g.command('until screen 7');
  await g.command('frames 30');
  await g.command('alert 0');
  await g.command('frames 30');
  await g.command('tapnode 1');
  await g.command('frames 30');
  await g.command('tapnode gameSalat');
  await g.command('until node clock 300');
}

const figures = {};
const server = await serve(SITE);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1180, height: 820 }, hasTouch: true });
  const page = await context.newPage();
  let t0 = performance.now();
  await page.goto(server.url);
  await page.waitForFunction(() => window.otipele && window.otipele.started, null, { timeout: 120000, polling: 10 });
  figures.mapReadyColdSeconds = (performance.now() - t0) / 1000;
  const readyAt = Date.now();
  // Asked for before the map was ready (the service worker's own fetch of every file follows).
  await page.waitForTimeout(2000);
  figures.bytesBeforeMap = server.log.filter(r => r.at <= readyAt).reduce((n, r) => n + r.bytes, 0);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });

  server.log.length = 0;
  t0 = performance.now();
  await page.reload();
  await page.waitForFunction(() => window.otipele && window.otipele.started, null, { timeout: 60000, polling: 10 });
  figures.mapReadyFromServiceWorkerSeconds = (performance.now() - t0) / 1000;
  figures.bytesFromNetworkOnSecondVisit = server.log.reduce((n, r) => n + r.bytes, 0);

  const web = new Game(page);
  await web.command('until screen 7');
  await web.command('frames 30');
  await web.command('alert 0');
  await web.command('frames 30');
  figures.webMapFrameSeconds = await frameSeconds(web);
  await web.command('tapnode 1');
  await web.command('frames 30');
  // A game ready after its button: the browser's own frames, from the tap to the game's clock.
  const n = await web.node('gameSalat');
  const [px, py] = await web.toPage(n.bounds.x + n.bounds.w / 2, n.bounds.y + n.bounds.h / 2);
  t0 = performance.now();
  await page.touchscreen.tap(px, py);
  await page.waitForFunction(() => /"name":"clock"/.test(window.otipele.command('dump')), null, { polling: 'raf', timeout: 30000 });
  figures.gameReadyAfterButtonSeconds = (performance.now() - t0) / 1000;
  figures.webGameFrameSeconds = await frameSeconds(web);

  const native = await nativeGame();
  await native.command('until screen 7');
  await native.command('frames 30');
  await native.command('alert 0');
  await native.command('frames 30');
  figures.nativeMapFrameSeconds = await frameSeconds(native);
  await native.command('tapnode 1');
  await native.command('frames 30');
  await native.command('tapnode gameSalat');
  await native.command('until node clock 300');
  figures.nativeGameFrameSeconds = await frameSeconds(native);
  native.close();
} finally {
  await browser.close();
  server.close();
}
figures.mapFrameRatio = figures.webMapFrameSeconds / figures.nativeMapFrameSeconds;
figures.gameFrameRatio = figures.webGameFrameSeconds / figures.nativeGameFrameSeconds;
figures.wasmBytes = fs.statSync(path.join(SITE, 'otipele.wasm')).size;
figures.wasmGzipBytes = zlib.gzipSync(fs.readFileSync(path.join(SITE, 'otipele.wasm')), { level: 9 }).length;
const goals = {
  bytesBeforeMap: figures.bytesBeforeMap <= 8e6,
  mapReadyCold: figures.mapReadyColdSeconds <= 3,
  mapReadyFromServiceWorker: figures.mapReadyFromServiceWorkerSeconds <= 1,
  gameReadyAfterButton: figures.gameReadyAfterButtonSeconds <= 1,
  mapFrame: figures.mapFrameRatio <= 2,
  gameFrame: figures.gameFrameRatio <= 2,
  wasmCompressed: figures.wasmGzipBytes <= 4 * 1024 * 1024,
};
console.log(JSON.stringify({ figures, goals }, null, 2));
