// What the browser tests share: a static server for the site on loopback that logs every
// request, Debian's Chromium through playwright-core, and a driver that talks to the page through
// the game's script commands (window.otipele.command) and touches it as a finger would.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.data': 'application/octet-stream' };

// Serves `root` on 127.0.0.1 (a free port); `log` holds each request's path, in order.
export async function serve(root) {
  const log = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    const entry = { path: url.pathname, bytes: 0, at: Date.now() };
    log.push(entry);  // in the order asked for
    fs.readFile(file, (err, body) => {
      if (!err) entry.bytes = body.length;
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  await new Promise(r => server.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${server.address().port}/`, log, close: () => server.close() };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    // A closed network: no background traffic, no component downloads, GL in software.
    args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
           '--disable-quic', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
}

export class Game {
  constructor(page) {
    this.page = page;
    this.heard = [];
  }

  static async open(context, url) {
    const page = await context.newPage();
    const game = new Game(page);
    game.errors = [];
    page.on('pageerror', e => game.errors.push(e.message));
    await game.load(url);
    return game;
  }

  async load(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.otipele && window.otipele.started, null, { timeout: 60000 });
  }

  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.otipele && window.otipele.started, null, { timeout: 60000 });
  }

  // One script command; its JSON replies, parsed. A failed command throws.
  async command(line) {
    const out = await this.page.evaluate(l => window.otipele.command(l), line);
    if (out.startsWith('error:')) throw new Error(`${line}: ${out}`);
    return out.split('\n').filter(Boolean).map(l => JSON.parse(l));
  }

  async state() {
    const [s] = await this.command('state');
    this.heard.push(...s.played);
    return s;
  }

  async waitUntil(pred, what, step = 'frames 6', tries = 400) {
    for (let i = 0; i < tries; i++) {
      const s = await this.state();
      if (pred(s)) return s;
      await this.command(step);
      // Sounds play in the browser's real time, and the game's voice chains wait for their ends:
      // each look lets some real time pass too.
      await this.page.waitForTimeout(30);
    }
    throw new Error(`never: ${what}`);
  }

  async dump() { return (await this.command('dump'))[0]; }

  // The shown nodes of the scene (root, then overlay) for which pred holds.
  async find(pred) {
    const d = await this.dump();
    const out = [];
    const walk = (n, shown) => {
      shown = shown && n.visible !== false;
      if (shown && pred(n)) out.push(n);
      for (const c of n.children || []) walk(c, shown);
    };
    walk(d.root, true);
    walk(d.overlay, true);
    return out;
  }

  async node(name) {
    const [n] = (await this.find(n => n.name === name || n.texture === name)).slice(-1);
    if (!n) throw new Error(`no shown node ${name}`);
    return n;
  }

  // Where a stage point lies on the page: the stage is letterboxed into the window.
  async toPage(x, y) {
    return this.page.evaluate(([x, y]) => {
      const [W, H] = window.otipele.stageSize;
      const s = Math.min(innerWidth / W, innerHeight / H);
      return [(innerWidth - W * s) / 2 + x * s, (innerHeight - H * s) / 2 + y * s];
    }, [x, y]);
  }

  // A finger on the screen: a tap at a node's centre, through the browser's touch events.
  async touch(name) {
    const n = await this.node(name);
    const [px, py] = await this.toPage(n.bounds.x + n.bounds.w / 2, n.bounds.y + n.bounds.h / 2);
    await this.page.touchscreen.tap(px, py);
    await this.command('frames 2');
  }

  async shot(file) {
    await this.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
    await this.page.screenshot({ path: file });
  }
}
