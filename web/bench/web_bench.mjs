// The web build's figures (a measurement, not a test):
//   node web_bench.mjs SITE_DIR NATIVE_BIN_DIR
// run from <web build>/npm/tests (scripts/setup.sh --web copies it there).
// Prints: the load to the first prompt of each program on localhost
// (median of 5 fresh loads), the gzip size of each .wasm and .js, the bytes
// the server sends for one student's whole linalg session (and how many
// requests come after the load), and the key-to-screen latency in the page
// against the native program in tmux (tabcalc, a digit typed and erased).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, openProgram, serveSite, settle, typeScript } from './harness.mjs';

const [siteArg, binArg] = process.argv.slice(2);
const siteDir = path.resolve(siteArg);
const binDir = path.resolve(binArg);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';

const site = await serveSite(siteDir);
const browser = await launchBrowser();
const programs = fs.readdirSync(path.join(siteDir, 'programs')).filter((f) => f.endsWith('.js'))
  .map((f) => f.slice(0, -3)).sort();

console.log('Load to the first prompt (median of 5, ms since navigation; blank: to its end):');
for (const program of programs) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const { context, page } = await openProgram(browser, site.url, program);
    times.push(await page.evaluate(() => window.orvPage.firstPromptAt ?? window.orvPage.endedAt));
    await context.close();
  }
  console.log(`  ${program.padEnd(9)} ${median(times).toFixed(0)} ms`);
}

console.log('Sizes (gzip -9):');
let shared = 0;
for (const f of ['xterm.js', 'run.js', 'programs.js', 'run.html', 'xterm.css', 'style.css']) shared += gz(path.join(siteDir, f));
console.log(`  page and terminal emulator  ${kb(shared)}`);
for (const program of programs) {
  const js = gz(path.join(siteDir, 'programs', program + '.js'));
  const wasm = gz(path.join(siteDir, 'programs', program + '.wasm'));
  console.log(`  ${program.padEnd(9)} .wasm ${kb(wasm)}  .js ${kb(js)}  with the page ${kb(wasm + js + shared)}`);
}

// One student's session: load linalg, solve task 1 with the expert, save,
// download the answer.
site.sent = 0;
site.requests.length = 0;
{
  const { context, page } = await openProgram(browser, site.url, 'linalg');
  const afterLoad = site.requests.length;
  await typeScript(page, '1<F8><F1><Enter*30>c<Enter*60>c<Enter*100><Esc*4>nyy');
  await Promise.all([page.waitForEvent('download'),
    page.getByRole('link', { name: 'Alo1', exact: true }).click()]);
  let gzSent = 0;
  for (const r of site.requests) {
    const file = path.join(siteDir, r === '/' ? 'index.html' : r);
    if (fs.existsSync(file)) gzSent += gz(file);
  }
  console.log(`One linalg session: ${site.requests.length} requests, ${kb(site.sent)} sent ` +
    `(${kb(gzSent)} if the server compresses), ${site.requests.length - afterLoad} after the load`);
  await context.close();
}

// Key to screen in the page: from the key to the terminal having drawn
// the program's answer to it.
const keys = 200;
{
  const { context, page } = await openProgram(browser, site.url, 'tabcalc');
  const latencies = await page.evaluate(async (n) => {
    const p = window.orvPage;
    const out = [];
    for (let i = 0; i < n; ++i) {
      const before = p.writes;
      const start = performance.now();
      p.type([i % 2 ? '\x7f' : '1']);
      while (!(p.writes > before && p.writesPending === 0)) await new Promise((r) => setTimeout(r, 0));
      // The terminal draws on the next frame.
      await new Promise((r) => requestAnimationFrame(() => r()));
      out.push(performance.now() - start);
    }
    return out;
  }, keys);
  console.log(`Key to screen, page (tabcalc, ${keys} keys typing and erasing a digit): median ${median(latencies).toFixed(1)} ms, ` +
    `worst ${Math.max(...latencies).toFixed(1)} ms`);
  await context.close();
}
await browser.close();
await site.close();

// The same in tmux: from send-keys to capture-pane showing the change.
{
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-bench-'));
  const tmux = (...args) => spawnSync('tmux', ['-L', 'orv-bench', ...args], { encoding: 'utf8' });
  tmux('new-session', '-d', '-x', '80', '-y', '25', '-c', dir, path.join(binDir, 'tabcalc'));
  const capture = () => tmux('capture-pane', '-p', '-e').stdout;
  let screen = '';
  for (let i = 0; i < 2000 && !screen.includes('Таблица'); ++i) screen = capture();
  const latencies = [];
  for (let i = 0; i < keys; ++i) {
    const start = process.hrtime.bigint();
    tmux('send-keys', i % 2 ? 'BSpace' : '1');
    let now = capture();
    for (let tries = 0; now === screen && tries < 100000; ++tries) now = capture();
    screen = now;
    latencies.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  tmux('kill-server');
  fs.rmSync(dir, { recursive: true, force: true });
  console.log(`Key to screen, native in tmux (same moves, capture-pane polled): median ${median(latencies).toFixed(1)} ms, ` +
    `worst ${Math.max(...latencies).toFixed(1)} ms`);
}
