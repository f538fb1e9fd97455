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
async function compareWithNative(page, native, extraFiles = {}) {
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
    if (!(name in native.files) && !(name in extraFiles)) problems.push('file ' + name + ' only in the page');
  }
  const pagePrinted = [].concat(...downloads);
  if (Buffer.compare(Buffer.from(pagePrinted), Buffer.from(printed)) !== 0) {
    problems.push(`printouts differ (native ${printed.length} bytes, page ${pagePrinted.length})`);
  }
  return problems;
}

// A session typed into the page against the native run of the same script.
function sameAsNative(name, program, script, { seed = null, files = samples } = {}) {
  return {
    name,
    async run(browser, site) {
      const native = runNative(binDir, program, seed === null ? [] : ['--seed', String(seed)], script, files);
      const { context, page, errors } =
        await openProgram(browser, site.url, program, seed === null ? '' : '&seed=' + seed);
      try {
        await typeScript(page, script);
        return errors.concat(await compareWithNative(page, native));
      } finally {
        await context.close();
      }
    },
  };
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

const cases = [];
for (let t = 1; t <= 8; ++t) {
  for (let e = 1; e <= 9; ++e) {
    cases.push(sameAsNative(`linalg task ${t} expert F${e}`, 'linalg',
      `${t}<F8><F${e}><Enter*30>c<Enter*60>c<Enter*100><Esc*4>nyy`));
  }
}
cases.push(sameAsNative('systutor to the answer, printed', 'systutor',
  '<Enter>petrov<Enter>y22<F5*30><Alt-P>', { seed: 5 }));
cases.push(sameAsNative('systutor with waits', 'systutor',
  '<Enter>ivanov<Enter>y<Wait>22<F5*3><Up><Down><Esc><Wait><Enter>', { seed: 11 }));
cases.push(sameAsNative('tabcalc tables saved', 'tabcalc',
  'a1+1<Down>b1*ф<F8>tpl<Enter><F2>7<Del><Enter>-5<Del><F8>dat<Enter>'));
for (const program of ['students', 'gcdarray', 'faculty', 'tabcalc']) {
  cases.push(sameAsNative(`${program} walk`, program, walk(program.length * 7919, 60)));
}

cases.push({
  name: 'keys typed on the keyboard',
  async run(browser, site) {
    const native = runNative(binDir, 'linalg', [], '3<F8><F2><Enter*12><Alt-X><Esc>c<Up><Home><PgDn>', samples);
    const { context, page, errors } = await openProgram(browser, site.url, 'linalg');
    try {
      await page.keyboard.type('3');
      for (const key of ['F8', 'F2', ...Array(12).fill('Enter'), 'Alt+x', 'Escape']) {
        await page.keyboard.press(key);
        await settle(page);
      }
      for (const key of ['c', 'ArrowUp', 'Home', 'PageDown']) {
        await page.keyboard.press(key);
        await settle(page);
      }
      return errors.concat(await compareWithNative(page, native));
    } finally {
      await context.close();
    }
  },
});

cases.push({
  name: 'Cyrillic typed on the keyboard',
  async run(browser, site) {
    const script = 'a1+1<Down>b1*ф<F8>tpl<Enter>';
    const native = runNative(binDir, 'tabcalc', [], script, samples);
    const { context, page, errors } = await openProgram(browser, site.url, 'tabcalc');
    try {
      await page.keyboard.type('a1+1');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.type('b1*ф');
      await page.keyboard.press('F8');
      await page.keyboard.type('tpl');
      await page.keyboard.press('Enter');
      await settle(page);
      return errors.concat(await compareWithNative(page, native));
    } finally {
      await context.close();
    }
  },
});

cases.push({
  name: 'a task file opened from disk',
  async run(browser, site) {
    const script = '9<F8><F1><Enter*30>c<Enter*60><Esc*4>nyy';
    const files = { ...samples, Zadanie9: samples.Zadanie4 };
    const native = runNative(binDir, 'linalg', [], script, files);
    const { context, page, errors } = await openProgram(browser, site.url, 'linalg');
    try {
      await page.setInputFiles('#open', { name: 'Zadanie9', mimeType: 'application/octet-stream', buffer: samples.Zadanie4 });
      await page.waitForFunction(() => window.orvPage.files().includes('Zadanie9'));
      await typeScript(page, script);
      return errors.concat(await compareWithNative(page, native));
    } finally {
      await context.close();
    }
  },
});

cases.push({
  name: 'the answer downloaded, graded, and kept over a reload',
  async run(browser, site) {
    const script = '1<F8><F1><Enter*30>c<Enter*60>c<Enter*100><Esc*4>nyy';
    const native = runNative(binDir, 'linalg', [], script, samples);
    const { context, page, errors } = await openProgram(browser, site.url, 'linalg');
    const problems = [];
    try {
      await typeScript(page, script);
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.getByRole('link', { name: 'Alo1', exact: true }).click(),
      ]);
      // A teacher's folder for each answer: the tasks, and the student's folder.
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'orv-grade-'));
      const graded = {};
      for (const [who, answer] of [['web', null], ['native', native.files.Alo1 || Buffer.alloc(0)]]) {
        const student = path.join(dir, who, 'student');
        fs.mkdirSync(path.join(dir, who, 'tasks'), { recursive: true });
        fs.mkdirSync(student);
        fs.writeFileSync(path.join(dir, who, 'tasks', 'Zadanie1'), samples.Zadanie1);
        if (answer === null) await download.saveAs(path.join(student, 'Alo1'));
        else fs.writeFileSync(path.join(student, 'Alo1'), answer);
        graded[who] = spawnSync(path.join(binDir, 'zadanie'), ['grade', 'tasks', 'student/Alo1'],
          { cwd: path.join(dir, who), encoding: 'utf8' });
      }
      const bytes = fs.readFileSync(path.join(dir, 'web', 'student', 'Alo1'));
      if (!native.files.Alo1 || Buffer.compare(bytes, native.files.Alo1) !== 0) {
        problems.push('the downloaded Alo1 differs from the native one');
      }
      if (graded.web.status !== 0) problems.push('zadanie grade failed: ' + graded.web.stderr);
      if (graded.web.stdout !== graded.native.stdout || !graded.web.stdout) {
        problems.push('zadanie grade judges the two answers apart');
      }
      fs.rmSync(dir, { recursive: true, force: true });

      await page.reload();
      await settle(page);
      const kept = await pageFiles(page);
      if (!kept.Alo1 || Buffer.compare(Buffer.from(kept.Alo1), native.files.Alo1) !== 0) {
        problems.push('the work folder lost Alo1 over a reload');
      }
      return errors.concat(problems);
    } finally {
      await context.close();
    }
  },
});

cases.push({
  name: 'no network after the page has loaded',
  async run(browser, site) {
    const script = '2<F8><F3><Enter*30>c<Enter*60><Esc*4>nyy';
    const native = runNative(binDir, 'linalg', [], script, samples);
    const { context, page, errors } = await openProgram(browser, site.url, 'linalg');
    try {
      const asked = [];
      page.on('request', (r) => asked.push(r.url()));
      await context.setOffline(true);
      await typeScript(page, script);
      const problems = await compareWithNative(page, native);
      if (asked.length) problems.push('requests after the load: ' + asked.join(' '));
      return errors.concat(problems);
    } finally {
      await context.close();
    }
  },
});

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
