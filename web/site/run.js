// The terminal page: one program of the suite in an 80x25 terminal emulator
// (xterm.js), its work folder in the browser's IndexedDB (mounted at /work,
// the program's current folder), the bundled task files copied into it when
// they are missing, files opened from the computer, files downloaded from
// it, printouts given as downloads, tones through the Web Audio API.
//
// run.html?p=NAME starts programs/NAME.js; &fast=1 adds --fast (no pauses,
// no tones), which the browser tests use, and &seed=N (digits) --seed N.
// Nothing else of the address reaches the program.
'use strict';

(async function () {
  const WORK = '/work';
  // The printer devices write files of these names into the current folder.
  const PRINTER_FILES = ['PRN', 'LPT1'];
  // The suite's 16 colours, in the terminal's ANSI order (PC blue is ANSI 4).
  const THEME = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const params = new URLSearchParams(location.search);
  const program = ORV_PROGRAMS.find((p) => p.name === params.get('p'));
  const status = document.getElementById('status');
  if (!program) {
    status.textContent = 'Нет такой программы.';
    return;
  }
  document.title = program.title + ' — Орвандель';
  document.getElementById('title').textContent = program.title;

  const term = new Terminal({
    cols: 80, rows: 25, theme: THEME, scrollback: 0, cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", "Courier New", monospace',
    fontSize: 18, customGlyphs: true, macOptionIsMeta: true, drawBoldTextInBrightColors: false,
  });
  term.open(document.getElementById('terminal'));
  term.focus();

  // --- keys: each string the terminal sends is one key (or one paste) -----
  const input = [];
  let wake = null;
  term.onData((text) => {
    input.push(text);
    if (wake) wake();
  });

  // --- what the page's tests look at ---------------------------------------
  const page = {
    term, idle: false, exited: false, exitCode: null, writes: 0, writesPending: 0, errors: '',
    // Types the strings (each a key) as the terminal would send them.
    type(keys) {
      for (const k of keys) input.push(k);
      if (wake) wake();
    },
    keysWaiting: () => input.length,
    // The screen as 25 lines of text, trailing blanks cut.
    screenText() {
      const buffer = term.buffer.active;
      const lines = [];
      for (let y = 0; y < 25; ++y) lines.push(buffer.getLine(y).translateToString(true));
      return lines.map((l) => l.replace(/ +$/, '') + '\n').join('');
    },
    files: () => listFiles(),
    readFile: (name) => Array.from(Module.FS.readFile(WORK + '/' + name)),
    pathExists: (p) => Module.FS.analyzePath(p).exists,
    downloads: [],
  };
  window.orvPage = page;

  // --- sound -------------------------------------------------------------
  let audio = null;
  let oscillator = null;
  function tone(hz) {
    if (oscillator) {
      oscillator.stop();
      oscillator = null;
    }
    if (hz <= 0) return;
    try {
      audio = audio || new AudioContext();
      oscillator = audio.createOscillator();
      const gain = audio.createGain();
      gain.gain.value = 0.05;
      oscillator.type = 'square';
      oscillator.frequency.value = Math.min(Math.max(hz, 20), 20000);
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
    } catch (e) {
      oscillator = null;  // no sound in this browser: the program goes on
    }
  }

  // --- files -------------------------------------------------------------
  // A file name from outside (an opened file): a plain name in the work
  // folder, never a path.
  function safeName(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 255 &&
      !/[\/\\\0]/.test(name) && name !== '.' && name !== '..';
  }
  function listFiles() {
    if (!Module) return [];
    return Module.FS.readdir(WORK).filter((n) => n !== '.' && n !== '..' &&
      Module.FS.isFile(Module.FS.stat(WORK + '/' + n).mode)).sort();
  }
  function download(name, bytes) {
    page.downloads.push({ name, bytes: Array.from(bytes) });
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  let shownFiles = '';
  function showFiles() {
    const names = listFiles();
    const key = names.map((n) => n + ':' + Module.FS.stat(WORK + '/' + n).size).join('/');
    if (key === shownFiles) return;
    shownFiles = key;
    const list = document.getElementById('files');
    list.replaceChildren();
    for (const name of names) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name;
      link.title = 'Скачать ' + name;
      link.addEventListener('click', (e) => {
        e.preventDefault();
        download(name, Module.FS.readFile(WORK + '/' + name));
        term.focus();
      });
      item.append(link);
      list.append(item);
    }
  }
  // A printout: what the program wrote to a printer device, given as a
  // download; the device file is emptied for the next one.
  let printouts = 0;
  function takePrintouts() {
    for (const device of PRINTER_FILES) {
      const path = WORK + '/' + device;
      let bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        continue;
      }
      Module.FS.unlink(path);
      if (bytes.length === 0) continue;
      printouts += 1;
      download(program.name + '-printout-' + printouts + '.txt', bytes);
      status.textContent = 'Распечатка скачана.';
    }
  }
  let saving = false;
  let saveAgain = false;
  function save() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.FS.syncfs(false, (err) => {
      saving = false;
      if (err) status.textContent = 'Рабочая папка не сохранена в браузере.';
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }
  function afterWork() {
    takePrintouts();
    showFiles();
    save();
  }
  // Files opened while the program is still loading wait for the work
  // folder, and go into it before the program starts.
  let workFolderReady = false;
  const openedEarly = [];
  async function openFiles(files) {
    if (!workFolderReady) {
      openedEarly.push(...files);
      return;
    }
    for (const f of files) {
      if (!safeName(f.name)) {
        status.textContent = 'Имя файла не подходит: ' + f.name;
        continue;
      }
      Module.FS.writeFile(WORK + '/' + f.name, new Uint8Array(await f.arrayBuffer()));
      status.textContent = 'Файл ' + f.name + ' в рабочей папке.';
    }
    afterWork();
    term.focus();
  }
  document.getElementById('open').addEventListener('change', (e) => {
    openFiles(Array.from(e.target.files));
    e.target.value = '';
  });
  const folder = document.body;
  folder.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.getElementById('folder').classList.add('drop');
  });
  folder.addEventListener('dragleave', () => document.getElementById('folder').classList.remove('drop'));
  folder.addEventListener('drop', (e) => {
    e.preventDefault();
    document.getElementById('folder').classList.remove('drop');
    openFiles(Array.from(e.dataTransfer.files));
  });

  // The bundled tasks, fetched before the program starts: no request to the
  // server after that but those for files the student opens.
  const tasks = [];
  try {
    const names = await (await fetch('tasks/index.json')).json();
    for (const name of names) {
      if (!safeName(name)) continue;
      const response = await fetch('tasks/' + encodeURIComponent(name));
      if (response.ok) tasks.push({ name, bytes: new Uint8Array(await response.arrayBuffer()) });
    }
  } catch (e) {
    status.textContent = 'Задания не загружены.';
  }

  // --- the program ------------------------------------------------------------
  await new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'programs/' + program.name + '.js';
    script.onload = resolve;
    script.onerror = () => {
      status.textContent = 'Программа не загружена.';
      reject(new Error('cannot load ' + script.src));
    };
    document.head.append(script);
  });
  let Module = null;
  const args = params.get('fast') === '1' ? ['--fast'] : [];
  // systutor's tasks by number, so that a session can be repeated.
  const seed = params.get('seed');
  if (seed !== null && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
  Module = await createOrvProgram({
    noInitialRun: true,
    print: (text) => { page.errors += text + '\n'; },
    printErr: (text) => {
      page.errors += text + '\n';
      status.textContent = text;
    },
    orvWrite(bytes) {
      page.writes += 1;
      page.writesPending += 1;
      term.write(bytes, () => { page.writesPending -= 1; });
    },
    orvTakeInput: () => (input.length ? input.shift() : null),
    orvWaitInput(ms) {
      if (input.length) return Promise.resolve();
      return new Promise((resolve) => {
        let timer = null;
        wake = () => {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (ms >= 0) timer = setTimeout(wake, ms);
      });
    },
    orvDropInput() { input.length = 0; },
    orvTone: tone,
    orvIdle(waiting) {
      if (waiting && page.firstPromptAt === undefined) page.firstPromptAt = performance.now();
      if (waiting && !page.idle) afterWork();
      page.idle = waiting;
    },
    locateFile: (path) => 'programs/' + path,
  });
  const FS = Module.FS;
  FS.mkdir(WORK);
  FS.mount(Module.IDBFS, {}, WORK);
  await new Promise((resolve) => FS.syncfs(true, (err) => {
    if (err) status.textContent = 'Рабочая папка браузера недоступна: работа не сохранится.';
    resolve();
  }));
  const present = new Set(listFiles());
  for (const t of tasks) if (!present.has(t.name)) FS.writeFile(WORK + '/' + t.name, t.bytes);
  FS.chdir(WORK);
  afterWork();
  workFolderReady = true;
  if (openedEarly.length) await openFiles(openedEarly);
  window.addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', () => { if (document.hidden) save(); });
  page.started = true;
  const code = await runMain([program.name, ...args]);
  page.endedAt = performance.now();
  page.exited = true;
  page.exitCode = code;
  tone(0);
  afterWork();
  if (!status.textContent) status.textContent = 'Программа завершилась.';
  status.textContent += ' Чтобы начать снова, обновите страницу.';

  // main(argc, argv) called asynchronously: the promise settles with its
  // exit code once the program has ended, after every wait for a key.
  function runMain(argv) {
    const pointers = argv.map((text) => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const p = Module._malloc(size);
      Module.stringToUTF8(text, p, size);
      return p;
    });
    const table = Module._malloc(4 * (pointers.length + 1));
    pointers.concat([0]).forEach((p, i) => { Module.HEAP32[(table >> 2) + i] = p; });
    return Module.ccall('main', 'number', ['number', 'number'], [argv.length, table], { async: true });
  }
})();
