// The web page's storage beneath the record store: the files of /data are kept in IndexedDB, and
// what a reload or a killed tab leaves is always a whole value, the old one or the new one. The
// files are written as the record store writes them (a temporary file, then a rename over the
// key), through the page's own file system; and storage the browser refuses gives a notice while
// the game still plays.
import test from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, Game } from './lib.mjs';

const SITE = path.resolve(process.env.SITE || 'build-web/site');
const OLD = '{"value":1}', NEW = '{"value":2}';

// Each step runs in the page; `settle` waits until IndexedDB has every change, `kill` ends the
// tab's renderer at once, as a browser killed mid-game would.
const write = (key, text) => `(() => { FS.writeFile('/data/.tmp-${key}', ${JSON.stringify(text)});
                                       FS.rename('/data/.tmp-${key}', '/data/${key}'); })()`;
const CASES = [
  { name: 'a write, then a reload', steps: [write('k', NEW), 'settle', 'reload'], expect: [NEW] },
  { name: 'a write, the tab killed at once', steps: [write('k', NEW), 'kill'], expect: [OLD, NEW] },
  { name: 'killed between the temporary file and the rename',
    steps: [`FS.writeFile('/data/.tmp-k', ${JSON.stringify(NEW)})`, 'kill'], expect: [OLD] },
  { name: 'a removal, then a reload', steps: ['FS.unlink("/data/k")', 'settle', 'reload'], expect: [null] },
  { name: 'three writes in a row, then a reload',
    steps: [write('k', '{"value":3}'), write('k', '{"value":4}'), write('k', NEW), 'settle', 'reload'], expect: [NEW] },
];

const settle = page => page.waitForFunction(() => window.otipele.storage().pending === 0);
const read = page => page.evaluate(() => {
  try { return new TextDecoder().decode(Module.FS.readFile('/data/k')); } catch (e) { return null; }
});

test('the stored files survive reloads and kills whole', { timeout: 240000 }, async t => {
  const server = await serve(SITE);
  const browser = await launch();
  try {
    for (const c of CASES) {
      await t.test(c.name, async () => {
        const context = await browser.newContext({ viewport: { width: 1180, height: 820 } });
        let game = await Game.open(context, server.url);
        await game.page.evaluate(w => eval(w), write('k', OLD));
        await settle(game.page);
        for (const step of c.steps) {
          if (step === 'settle') await settle(game.page);
          else if (step === 'reload') await game.reload();
          else if (step === 'kill') {
            const cdp = await context.newCDPSession(game.page);
            const crashed = game.page.waitForEvent('crash');
            cdp.send('Page.crash').catch(() => {});  // answers never: the renderer is gone
            await crashed;
            await game.page.close().catch(() => {});
            game = await Game.open(context, server.url);
          } else await game.page.evaluate(s => eval(s), step);
        }
        const got = await read(game.page);
        assert.ok(c.expect.includes(got), `read back ${got}, expected one of ${c.expect.join(' / ')}`);
        await context.close();
      });
    }
  } finally {
    await browser.close();
    server.close();
  }
});

test('storage the browser refuses gives a notice, and the game plays on', { timeout: 120000 }, async () => {
  const server = await serve(SITE);
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: { width: 1180, height: 820 } });
    await context.addInitScript(() => {
      // As in a private window that allows no IndexedDB.
      Object.defineProperty(window, 'indexedDB', { value: { open() { throw new DOMException('refused', 'SecurityError'); } } });
    });
    const game = await Game.open(context, server.url);
    assert.ok(await game.page.isVisible('#storage'), 'the notice is shown');
    await game.command('until screen 7');
    await game.command('frames 30');
    await game.command('alert 0');
    await game.command('tapnode 1');
    await game.command('frames 30');
    assert.equal((await game.state()).screen, 0, 'the map opens the menu as ever');
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
});
