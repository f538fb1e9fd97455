#!/usr/bin/env python3
"""Runs a fixed set of scripted sessions against one build's programs and
records, per session, the final screen with its colours, the exit code, the
output streams and every file left in the session's folder (answer files,
printouts, tables). The sessions are the same on every run (every expert on
every bundled task, seeded random key walks through each text-mode program,
the teachers' commands), so the records of two builds compare byte for byte:
a change that should keep every behaviour shows no difference.

  scripts/trace_runs.py BIN_DIR SAMPLES_DIR OUT_DIR [NAME_PART]
  diff -r OUT_A OUT_B                # the sessions whose outcome changed

JOBS=N sets how many sessions run at once (4). STEPS=K also records, for
every session on a key script, a digest of the screen after every K-th key
(each such prefix is a session of its own, cut short), so that two builds
are compared along the way and not only at the end."""
import hashlib, json, os, random, re, shutil, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

BIN, SAMPLES, OUT = (os.path.abspath(a) for a in sys.argv[1:4])
FILTER = sys.argv[4] if len(sys.argv) > 4 else None

named = ["<F%d>" % i for i in range(1, 11)] + ["<Enter>"] * 6 + ["<Esc>", "<Tab>", "<BS>",
         "<Up>", "<Down>", "<Left>", "<Right>", "<Home>", "<End>", "<PgUp>", "<PgDn>",
         "<Ins>", "<Del>", "<Space>", "<Alt-X>", "<Alt-T>", "<Alt-H>", "<Ctrl-J>", "<Ctrl-S>",
         "<Ctrl-M>"]
text = list("0123456789-/=cCyYnN?xSaAF()^+") + ["я", "Н", "с"]

def walk(rng, n, prefix=""):
    keys = [prefix]
    for _ in range(n):
        keys.append(rng.choice(named) if rng.random() < 0.6 else rng.choice(text))
    return "".join(keys)

cases = []
def case(name, prog, args, files=None, stdin=None, samples=True):
    cases.append(dict(name=name, prog=prog, args=args, files=files or {}, stdin=stdin,
                      samples=samples))

# linalg: every expert on every task, with copies and both endings
for t in range(1, 9):
    for e in range(1, 10):
        for end, tail in (("save", "<Esc*4>nyy"), ("nosave", "<Esc*4>nn")):
            case(f"linalg-t{t}-e{e}-{end}", "linalg",
                 ["--fast", "--keys", f"{t}<F8><F{e}><Enter*30>c<Enter*60>c<Enter*100>{tail}"])
        case(f"linalg-t{t}-e{e}-rec", "linalg",
             ["--fast", "--records", "20", "--keys", f"{t}<F8><F{e}><Enter*200><Esc*4>nyy"])
    case(f"linalg-t{t}-help", "linalg", ["--fast", "--keys", f"{t}<F10><PgDn*3><Esc><F9><Esc><Esc*3>yy"])
rng = random.Random(20270102)
for i in range(400):
    t = rng.randint(1, 8)
    recs = ["--records", str(rng.choice([14, 16, 25, 60]))] if rng.random() < 0.3 else []
    case(f"linalg-walk{i}", "linalg", ["--fast"] + recs + ["--keys", walk(rng, rng.randint(30, 200), str(t))])
for i in range(150):
    seed = str(rng.randint(1, 50))
    pre = rng.choice(["<Enter>IVANOV<Enter>y", "<Enter>IVANOV<Enter>n", "", "<Enter>quolben<Enter>y"])
    case(f"systutor-walk{i}", "systutor", ["--fast", "--seed", seed, "--keys", walk(rng, rng.randint(20, 200), pre)])
for i in range(150):
    case(f"tabcalc-walk{i}", "tabcalc", ["--fast", "--keys", walk(rng, rng.randint(20, 200))])
for i in range(60):
    case(f"students-walk{i}", "students", ["--fast", "--keys", walk(rng, rng.randint(10, 120))])
for p in ("gcdarray", "faculty", "blank"):
    for i in range(15):
        case(f"{p}-walk{i}", p, ["--fast", "--keys", walk(rng, rng.randint(5, 60))])
for opts in ([], ["-p", "2"], ["--help"], ["-x"]):
    case(f"printfilter{'_'.join(opts)}", "printfilter", opts, stdin=b"Hello\tworld\n\x1b[1m\n" * 5)
# zadanie
src = "Жорданова форма матрицы\n2 1 0\n0 2 0\n0 0 3\n".encode()
case("zadanie-make", "zadanie", ["make", "j.src", "Zadaniej"], files={"j.src": src})
case("zadanie-show", "zadanie", ["show", "Zadanie3"])
case("zadanie-check", "zadanie", ["check", "Zadanie1", "Zadanie2"])
case("zadanie-grade", "zadanie", ["grade", "Zadanie1", "Zadanie5", "Zadanie8"])
case("zadanie-grade-csv", "zadanie", ["grade", "--csv", "Zadanie1", "Zadanie4"])
case("mktask-show", "mktask", ["--show", "Zadanie7"])

STEPS = int(os.environ.get("STEPS", "0"))


def run(c):
    r = run_once(c)
    if STEPS and "--keys" in c["args"]:
        at = c["args"].index("--keys") + 1
        keys = re.findall(r"<[^>]+>|.", c["args"][at])
        digests = []
        for n in range(STEPS, len(keys), STEPS):
            cut = dict(c, args=c["args"][:at] + ["".join(keys[:n])] + c["args"][at + 1:])
            screen = run_once(cut)["files"].get("SCREEN.ans", b"")
            digests.append("%d %s" % (n, hashlib.sha1(screen).hexdigest()))
        r["stdout"] += ("\n--screens along the way\n" + "\n".join(digests)).encode()
    return r


def run_once(c):
    d = tempfile.mkdtemp(prefix="trace-")
    try:
        if c["samples"]:
            for f in os.listdir(SAMPLES):
                if f.startswith("Zadanie"):
                    shutil.copy(os.path.join(SAMPLES, f), d)
        for n, b in c["files"].items():
            open(os.path.join(d, n), "wb").write(b)
        args = [os.path.join(BIN, c["prog"])] + c["args"]
        if c["prog"] in ("linalg", "systutor"):  # the programs that print
            args += ["--printer", "PRN.out"]
        if c["prog"] not in ("zadanie", "mktask", "printfilter"):
            args += ["--screen-out-ansi", "SCREEN.ans"]
        env = dict(os.environ, HOME=d, XDG_CONFIG_HOME=os.path.join(d, ".cfg"), LANG="C.UTF-8",
                   TZ="UTC")
        try:
            p = subprocess.run(args, cwd=d, input=c["stdin"], capture_output=True, timeout=60, env=env)
            rc, so, se = p.returncode, p.stdout, p.stderr.replace(d.encode(), b"$D")
        except subprocess.TimeoutExpired:
            rc, so, se = "timeout", b"", b""
        files = {}
        for root, _, fs in os.walk(d):
            for f in fs:
                path = os.path.join(root, f)
                files[os.path.relpath(path, d)] = open(path, "rb").read()
        return dict(rc=rc, stdout=so, stderr=se, files=files)
    finally:
        shutil.rmtree(d, ignore_errors=True)

os.makedirs(OUT, exist_ok=True)
todo = [c for c in cases if not FILTER or FILTER in c["name"]]
with ThreadPoolExecutor(int(os.environ.get("JOBS", "4"))) as ex:
    for c, r in zip(todo, ex.map(run, todo)):
        with open(os.path.join(OUT, c["name"]), "wb") as out:
            out.write(("rc %s\nargs %s\n" % (r["rc"], json.dumps(c["args"], ensure_ascii=False))).encode())
            out.write(b"--stdout\n" + r["stdout"] + b"\n--stderr\n" + r["stderr"] + b"\n")
            for n in sorted(r["files"]):
                out.write(("--file %s %d\n" % (n, len(r["files"][n]))).encode() + r["files"][n] + b"\n")
print(len(todo), "cases")
