#!/bin/sh
# Makes the example documents of this folder again from the bundled sample
# tasks: a worked solution (task 4, a system), a student's answer (task 2,
# checked against the task) and the task sheets of a class of two, each as HTML
# and LaTeX, and a picture of the first page of each as a reader prints it
# (Chromium headless for the HTML, pdflatex for the LaTeX).
#   docs/examples/make-examples.sh [BUILD_DIR]     (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
zadanie="$build/bin/zadanie"
samples="$build/samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sandbox=""
[ "$(id -u)" = 0 ] && sandbox="--no-sandbox"
print_html() {  # HTML PDF
  chromium --headless --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" $sandbox --no-pdf-header-footer \
    --print-to-pdf="$2" "file://$1" 2>/dev/null
}
first_page() {  # PDF PNG-without-extension
  pdftoppm -r 70 -png -f 1 -l 1 -singlefile "$1" "$2"
}
latex() {  # TEX
  (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$1" >/dev/null)
}

cd "$here"
"$zadanie" solve "$samples/Zadanie4" --html solution.html --tex solution.tex

# The answer a student saved after the expert's solution of task 2.
printf '%s\n' "Вычислите определитель матрицы." "2 1 0" "1 3 1" "0 1 2" >"$work/a1.txt"
printf '%s\n' "Определитель=1*2*5/2*8/5=8" "2 0 0" "0 5/2 0" "0 0 8/5" >"$work/a2.txt"
"$zadanie" make "$work/a1.txt" "$work/r1"
# The second record is the student's answer, no task: no check judges its line.
"$zadanie" make --no-check "$work/a2.txt" "$work/r2"
cat "$work/r1" "$work/r2" >"$work/Alo2"
"$zadanie" show "$work/Alo2" --task "$samples/Zadanie2" --html answer.html --tex answer.tex

for s in 01 02; do
  mkdir -p "$work/class/$s"
  for k in 1 2 4 7; do cp "$samples/Zadanie$k" "$work/class/$s/"; done
done
echo "Иванова Анна" >"$work/class/01/name.txt"
echo "Петров Пётр" >"$work/class/02/name.txt"
"$zadanie" sheet "$work/class" --html sheets.html --tex sheets.tex --date 01.09.2027

for doc in solution answer sheets; do
  print_html "$here/$doc.html" "$work/$doc-html.pdf"
  first_page "$work/$doc-html.pdf" "$here/$doc-html"
  cp "$doc.tex" "$work/"
  latex "$doc.tex"
  first_page "$work/$doc.pdf" "$here/$doc-tex"
done
