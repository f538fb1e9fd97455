// What the browser tests and the benchmark share: a static server for the
// site that counts what it sends, Debian's Chromium under playwright-core
// (never a downloaded browser), a program run in the page on a key script,
// and the same script run by the native program with --screen-out.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { scriptBursts } from './keys.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json',
};

// Serves `root` on 127.0.0.1 (a free port); `sent` counts the bytes of the
// bodies and `requests` the paths asked for.
export async function serveSite(root) {
  const served = { sent: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(root, rel.endsWith('/') ? rel + 'index.html' : rel);
    served.requests.push(url.pathname);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    served.sent += body.length;
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  served.url = 'http://127.0.0.1:' + server.address().port + '/';
  served.close = () => new Promise((resolve) => server.close(resolve));
  return served;
}

// The browser: ORV_CHROMIUM, else chromium on PATH.
export function chromiumPath() {
  if (process.env.ORV_CHROMIUM) return process.env.ORV_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  return null;
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Waits until the program waits for a key with nothing typed (or has
// ended) and the terminal has shown everything, twice in a row.
export async function settle(page, timeout = 30000) {
  await page.waitForFunction(() => {
    const p = window.orvPage;
    if (!p || !p.started) return false;
    const quiet = p.keysWaiting() === 0 && (p.idle || p.exited) && p.writesPending === 0;
    const mark = p.writes + ':' + p.exited;
    const steady = quiet && p.lastMark === mark;
    p.lastMark = quiet ? mark : null;
    return steady;
  }, null, { timeout, polling: 40 });
}

// The screen as the native --screen-out writes it, and the colours of every
// cell as [foreground, background] palette numbers.
export function pageScreen(page) {
  return page.evaluate(() => {
    const buffer = window.orvPage.term.buffer.active;
    const colours = [];
    for (let y = 0; y < 25; ++y) {
      const line = buffer.getLine(y);
      const row = [];
      for (let x = 0; x < 80; ++x) {
        const c = line.getCell(x);
        row.push([c.isFgPalette() ? c.getFgColor() : -1, c.isBgPalette() ? c.getBgColor() : -1]);
      }
      colours.push(row);
    }
    return { text: window.orvPage.screenText(), colours };
  });
}

// Opens run.html for `program` in a fresh context (an empty work folder).
export async function openProgram(browser, siteUrl, program, query = '') {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(siteUrl + 'run.html?p=' + program + '&fast=1' + query);
  await settle(page);
  return { context, page, errors };
}

// Types a key script into the page, a burst at a time.
export async function typeScript(page, script) {
  for (const burst of scriptBursts(script)) {
    await page.evaluate((keys) => window.orvPage.type(keys), burst);
    await settle(page);
  }
}

// The files of the page's work folder, by name.
export function pageFiles(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of window.orvPage.files()) out[name] = window.orvPage.readFile(name);
    return out;
  });
}

// Runs the native program in a fresh folder holding `files` on the same
// script; its last screen (text and colours) and the files it left.
export function runNative(binDir, program, args, script, files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-web-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const run = spawnSync(path.join(binDir, program),
    ['--fast', ...args, '--keys', script, '--screen-out', '.screen', '--screen-out-ansi', '.ansi'],
    { cwd: dir, env: { ...process.env, XDG_CONFIG_HOME: dir, PATH: '/nonexistent' } });
  const text = fs.readFileSync(path.join(dir, '.screen'), 'utf8');
  const ansi = fs.readFileSync(path.join(dir, '.ansi'), 'utf8');
  const left = {};
  for (const name of fs.readdirSync(dir)) {
    if (name === '.screen' || name === '.ansi') continue;
    left[name] = fs.readFileSync(path.join(dir, name));
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: run.status, text, colours: ansiColours(ansi), files: left };
}

// The colours of --screen-out-ansi as the terminal's palette numbers (ANSI
// order, as the page's terminal holds them) per cell; cells cut
// off at the end of a line (blanks on black) are null.
function ansiColours(ansi) {
  const rows = [];
  for (const line of ansi.split('\n').slice(0, 25)) {
    const row = new Array(80).fill(null);
    let fg = 7;
    let bg = 0;
    let x = 0;
    for (let i = 0; i < line.length;) {
      if (line[i] === '\x1b') {
        const end = line.indexOf('m', i);
        const codes = line.slice(i + 2, end).split(';').map(Number);
        for (const c of codes) {
          if (c >= 30 && c <= 37) fg = c - 30;
          else if (c >= 90 && c <= 97) fg = c - 90 + 8;
          else if (c >= 40 && c <= 47) bg = c - 40;
        }
        i = end + 1;
        continue;
      }
      const ch = String.fromCodePoint(line.codePointAt(i));
      if (x < 80) row[x] = [fg, bg];
      x += 1;
      i += ch.length;
    }
    rows.push(row);
  }
  return rows;
}

// The differences between a native and a page screen, as readable lines.
export function screenDifferences(native, web) {
  const out = [];
  if (native.text !== web.text) out.push('text differs:\n--- native\n' + native.text + '--- page\n' + web.text);
  for (let y = 0; y < 25 && out.length < 5; ++y) {
    for (let x = 0; x < 80; ++x) {
      const want = native.colours[y] ? native.colours[y][x] : null;
      const got = web.colours[y][x];
      const ok = want === null ? got[1] === 0 : got[0] === want[0] && got[1] === want[1];
      if (!ok) {
        out.push(`colour at line ${y + 1} column ${x + 1}: native ${JSON.stringify(want)}, page ${JSON.stringify(got)}`);
        break;
      }
    }
  }
  return out;
}
