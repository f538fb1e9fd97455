// Key scripts (the headless backend's notation, platform/headless.h) as the
// strings xterm.js sends for those keys: one string per key, split into
// bursts at <Wait>. Literal text types itself, a character at a time.
const NAMED = {
  f1: '\x1bOP', f2: '\x1bOQ', f3: '\x1bOR', f4: '\x1bOS',
  f5: '\x1b[15~', f6: '\x1b[17~', f7: '\x1b[18~', f8: '\x1b[19~',
  f9: '\x1b[20~', f10: '\x1b[21~', f11: '\x1b[23~', f12: '\x1b[24~',
  enter: '\r', esc: '\x1b', tab: '\t', bs: '\x7f', space: ' ', lt: '<',
  up: '\x1b[A', down: '\x1b[B', right: '\x1b[C', left: '\x1b[D',
  home: '\x1b[H', end: '\x1b[F', pgup: '\x1b[5~', pgdn: '\x1b[6~',
  ins: '\x1b[2~', del: '\x1b[3~',
};

function keyOf(name) {
  const lower = name.toLowerCase();
  if (lower in NAMED) return NAMED[lower];
  let m = /^ctrl-([a-z])$/.exec(lower);
  if (m) return String.fromCharCode(m[1].charCodeAt(0) - 96);
  m = /^alt-([a-z])$/.exec(lower);
  if (m) return '\x1b' + m[1];
  throw new Error('key script: unknown key <' + name + '>');
}

// [[key, key, ...], ...]: the bursts of the script.
export function scriptBursts(script) {
  const bursts = [[]];
  for (let i = 0; i < script.length;) {
    if (script[i] !== '<') {
      const ch = String.fromCodePoint(script.codePointAt(i));
      bursts[bursts.length - 1].push(ch);
      i += ch.length;
      continue;
    }
    const close = script.indexOf('>', i + 1);
    if (close < 0) throw new Error('key script: unclosed "<"');
    let name = script.slice(i + 1, close);
    let count = 1;
    const star = name.indexOf('*');
    if (star >= 0) {
      count = Number(name.slice(star + 1));
      name = name.slice(0, star);
    }
    for (let k = 0; k < count; ++k) {
      if (name.toLowerCase() === 'wait') bursts.push([]);
      else bursts[bursts.length - 1].push(keyOf(name));
    }
    i = close + 1;
  }
  return bursts;
}
