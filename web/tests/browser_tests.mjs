// The browser tests: the programs in Debian's Chromium, typed the same key
// scripts as the native program, must show the same screens (text and
// colours) and leave the same files, byte for byte.
//
//   node browser_tests.mjs SITE_DIR NATIVE_BIN_DIR SAMPLES_DIR [NAME_PART]
//
// Exit code 0 when every case passed, 1 otherwise, 77 when there is no
// Chromium (the test is skipped).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  chromiumPath, launchBrowser, openProgram, pageFiles, pageScreen, runNative, screenDifferences,
  serveSite, settle, typeScript,
} from './harness.mjs';

const [siteDir, binArg, samplesDir, only] = process.argv.slice(2);
const binDir = binArg && path.resolve(binArg);
if (!siteDir || !binArg || !samplesDir) {
  console.error('usage: browser_tests.mjs SITE_DIR NATIVE_BIN_DIR SAMPLES_DIR [NAME_PART]');
  process.exit(2);
}
if (!chromiumPath()) {
  console.log('no chromium on PATH (or ORV_CHROMIUM): skipped');
  process.exit(77);
}

const samples = {};
for (const name of fs.readdirSync(samplesDir)) {
  if (/^Zadanie/.test(name)) samples[name] = fs.readFileSync(path.join(samplesDir, name));
}
const PRINTERS = new Set(['PRN', 'LPT1']);

// Compares what the page left with the native run: screen, files (the
// printer devices' files as the page's printout downloads).
async function compareWithNative(page, native) {
  const problems = screenDifferences(native, await pageScreen(page));
  const webFiles = await pageFiles(page);
  const downloads = await page.evaluate(() => window.orvPage.downloads.map((d) => d.bytes));
  let printed = [];
  for (const [name, bytes] of Object.entries(native.files)) {
    if (PRINTERS.has(name)) {
      printed = printed.concat(Array.from(bytes));
      continue;
    }
    if (!(name in webFiles)) problems.push('file ' + name + ' missing in the page');
    else if (Buffer.compare(Buffer.from(webFiles[name]), bytes) !== 0) problems.push('file ' + name + ' differs');
  }
  for (const name of Object.keys(webFiles)) {
    if (!(name in native.files)) problems.push('file ' + name + ' only in the page');
  }
  const pagePrinted = [].concat(...downloads);
  if (Buffer.compare(Buffer.from(pagePrinted), Buffer.from(printed)) !== 0) {
    problems.push(`printouts differ (native ${printed.length} bytes, page ${pagePrinted.length})`);
  }
  return problems;
}

// A session in the page against the native run of the same script: `act`
// does the student's part in the page (by default it types the script) and
// may give problems of its own; then the screens and files must agree;
// then `after` may look further.
function againstNative(name, program, script, { seed = null, files = samples, act = null, after = null } = {}) {
  return {
    name,
    async run(browser, site) {
      const native = runNative(binDir, program, seed === null ? [] : ['--seed', String(seed)], script, files);
      const { context, page, errors } =
        await openProgram(browser, site.url, program, seed === null ? '' : '&seed=' + seed);
      try {
        const own = act ? await act(page, native, context) : await typeScript(page, script);
        await settle(page);
        const problems = errors.concat(own || [], await compareWithNative(page, native));
        return after ? problems.concat(await after(page, native)) : problems;
      } finally {
        await context.close();
      }
    },
  };
}

// Presses keys on the page's keyboard (Playwright's names), one at a time.
async function press(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await settle(page);
  }
}

// A reproducible walk of keys, as the native sessions' random walks.
function walk(seed, n) {
  const keys = ['<F1>', '<F2>', '<F3>', '<F4>', '<F5>', '<F6>', '<F7>', '<F8>', '<F9>', '<F10>',
    '<Enter>', '<Enter>', '<Esc>', '<Tab>', '<BS>', '<Up>', '<Down>', '<Left>', '<Right>', '<Home>',
    '<End>', '<PgUp>', '<PgDn>', '<Ins>', '<Del>', '<Space>', '<Alt-X>', '1', '2', '5', '-', '/',
    'y', 'n', 'a', 'я', 'Н'];
  let x = seed;
  let out = '';
  for (let i = 0; i < n; ++i) {
    x = (x * 1103515245 + 12345) % 2147483648;
    out += keys[x % keys.length];
  }
  return out;
}

// The teacher's grading of one answer file, in a folder of its own: the
// tasks, and the student's folder with the answer.
function grade(answerFile) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-grade-'));
  try {
    fs.mkdirSync(path.join(dir, 'tasks'));
    fs.mkdirSync(path.join(dir, 'student'));
    fs.writeFileSync(path.join(dir, 'tasks', 'Zadanie1'), samples.Zadanie1);
    fs.copyFileSync(answerFile, path.join(dir, 'student', 'Alo1'));
    return spawnSync(path.join(binDir, 'zadanie'), ['grade', 'tasks', 'student/Alo1'],
      { cwd: dir, encoding: 'utf8' });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const cases = [];
for (let t = 1; t <= 8; ++t) {
  for (let e = 1; e <= 9; ++e) {
    cases.push(againstNative(`linalg task ${t} expert F${e}`, 'linalg',
      `${t}<F8><F${e}><Enter*30>c<Enter*60>c<Enter*100><Esc*4>nyy`));
  }
}
cases.push(againstNative('systutor to the answer, printed', 'systutor',
  '<Enter>petrov<Enter>y22<F5*30><Alt-P>', { seed: 5 }));
cases.push(againstNative('systutor with waits', 'systutor',
  '<Enter>ivanov<Enter>y<Wait>22<F5*3><Up><Down><Esc><Wait><Enter>', { seed: 11 }));
cases.push(againstNative('tabcalc tables saved', 'tabcalc',
  'a1+1<Down>b1*ф<F8>tpl<Enter><F2>7<Del><Enter>-5<Del><F8>dat<Enter>'));
for (const program of ['students', 'gcdarray', 'faculty', 'tabcalc']) {
  cases.push(againstNative(`${program} walk`, program, walk(program.length * 7919, 60)));
}

cases.push(againstNative('keys typed on the keyboard', 'linalg',
  '3<F8><F2><Enter*12><Alt-X><Esc>c<Up><Home><PgDn>', {
    act: async (page) => {
      await page.keyboard.type('3');
      await press(page, ['F8', 'F2', ...Array(12).fill('Enter'), 'Alt+x', 'Escape', 'c', 'ArrowUp',
        'Home', 'PageDown']);
    },
  }));

cases.push(againstNative('Cyrillic typed on the keyboard', 'tabcalc', 'a1+1<Down>b1*ф<F8>tpl<Enter>', {
  act: async (page) => {
    await page.keyboard.type('a1+1');
    await press(page, ['ArrowDown']);
    await page.keyboard.type('b1*ф');
    await press(page, ['F8']);
    await page.keyboard.type('tpl');
    await press(page, ['Enter']);
  },
}));

// A task file put into the work folder from the computer, by the file
// picker or by dragging it onto the page; a name that is a path is refused.
const openedScript = '9<F8><F1><Enter*30>c<Enter*60><Esc*4>nyy';
const openers = {
  'the file picker': (page) => page.setInputFiles('#open',
    { name: 'Zadanie9', mimeType: 'application/octet-stream', buffer: samples.Zadanie4 }),
  'drag and drop': async (page) => {
    const files = [['Zadanie9', Array.from(samples.Zadanie4)], ['../Zadanie8', [1, 2, 3]]];
    const transfer = await page.evaluateHandle((list) => {
      const dt = new DataTransfer();
      for (const [name, bytes] of list) dt.items.add(new File([new Uint8Array(bytes)], name));
      return dt;
    }, files);
    await page.dispatchEvent('#terminal', 'drop', { dataTransfer: transfer });
    await page.waitForFunction(() => window.orvPage.files().includes('Zadanie9'));
    const refused = await page.evaluate(() =>
      !window.orvPage.pathExists('/Zadanie8') &&
      document.getElementById('status').textContent.includes('../Zadanie8'));
    return refused ? [] : ['a dropped file named ../Zadanie8 was not refused'];
  },
};
for (const [how, open] of Object.entries(openers)) {
  cases.push(againstNative('a task file opened from disk by ' + how, 'linalg', openedScript, {
    files: { ...samples, Zadanie9: samples.Zadanie4 },
    act: async (page) => {
      const problems = await open(page);
      await page.waitForFunction(() => window.orvPage.files().includes('Zadanie9'));
      await typeScript(page, openedScript);
      return problems;
    },
  }));
}

// A file opened while the page is still loading the program (its module
// held back here) lands in the work folder once that is there, as one
// opened later does.
cases.push({
  name: 'a task file opened while the program loads',
  async run(browser, site) {
    const native = runNative(binDir, 'linalg', [], openedScript, { ...samples, Zadanie9: samples.Zadanie4 });
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    let asked;
    const loading = new Promise((resolve) => { asked = resolve; });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/programs/linalg.js', async (route) => {
      asked();
      await held;
      await route.continue();
    });
    try {
      await page.goto(site.url + 'run.html?p=linalg&fast=1', { waitUntil: 'domcontentloaded' });
      await loading;
      await openers['the file picker'](page);
      release();
      await settle(page);
      await typeScript(page, openedScript);
      return errors.concat(await compareWithNative(page, native));
    } finally {
      release();
      await context.close();
    }
  },
});

// The rank expert run to its end (End), its result copied, the answer saved.
const answerScript = '1<F8><F1><End><Enter><Esc>c<Esc>nyy';
cases.push(againstNative('the answer downloaded, graded, and kept over a reload', 'linalg', answerScript, {
  after: async (page, native) => {
    const problems = [];
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('link', { name: 'Alo1', exact: true }).click(),
    ]);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-answers-'));
    const web = path.join(dir, 'web');
    const nativeFile = path.join(dir, 'native');
    await download.saveAs(web);
    fs.writeFileSync(nativeFile, native.files.Alo1 || '');
    if (!native.files.Alo1 || Buffer.compare(fs.readFileSync(web), native.files.Alo1) !== 0) {
      problems.push('the downloaded Alo1 differs from the native one');
    }
    const graded = { web: grade(web), native: grade(nativeFile) };
    fs.rmSync(dir, { recursive: true, force: true });
    if (graded.web.status !== 0) problems.push('zadanie grade failed: ' + graded.web.stderr);
    if (graded.web.stdout !== graded.native.stdout || !graded.web.stdout) {
      problems.push('zadanie grade judges the two answers apart');
    }
    await page.reload();
    await settle(page);
    const kept = await pageFiles(page);
    if (!kept.Alo1 || Buffer.compare(Buffer.from(kept.Alo1), native.files.Alo1) !== 0) {
      problems.push('the work folder lost Alo1 over a reload');
    }
    return problems;
  },
}));

const offlineScript = '2<F8><F3><Enter*30>c<Enter*60><Esc*4>nyy';
cases.push(againstNative('no network after the page has loaded', 'linalg', offlineScript, {
  act: async (page, native, context) => {
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    await context.setOffline(true);
    await typeScript(page, offlineScript);
    return asked.length ? ['requests after the load: ' + asked.join(' ')] : [];
  },
}));

const site = await serveSite(path.resolve(siteDir));
const browser = await launchBrowser();
const chosen = cases.filter((c) => !only || c.name.includes(only));
let failed = 0;
let next = 0;
async function worker() {
  while (next < chosen.length) {
    const c = chosen[next++];
    let problems;
    try {
      problems = await c.run(browser, site);
    } catch (e) {
      problems = [String(e.stack || e)];
    }
    if (problems.length) {
      failed += 1;
      console.log('FAIL ' + c.name + '\n  ' + problems.join('\n  '));
    } else {
      console.log('ok   ' + c.name);
    }
  }
}
const started = Date.now();
await Promise.all(Array.from({ length: Number(process.env.ORV_WEB_JOBS || 4) }, worker));
await browser.close();
await site.close();
console.log(`${chosen.length - failed} of ${chosen.length} browser cases passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
process.exit(failed ? 1 : 0);
