#!/usr/bin/env bash
# Times one compile with build/kivoc (which runs gpasm without macro expansion in
# its listing) against gpasm run with its default listing on the same .asm file,
# and checks that both give the same HEX and error file. Not a test: it prints
# the times and says whether the outputs match.
#
#   scripts/assembler_benchmark.sh [FILE.bas]
#
# Without FILE.bas a 16F877 program of about 7,800 words is generated.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kivoc="$root/build/kivoc"
[ -x "$kivoc" ] || { echo "build/kivoc is missing: build the project first" >&2; exit 2; }
command -v gpasm >/dev/null || { echo "gpasm (Debian package gputils) is missing" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/compile" "$work/default"

if [ $# -ge 1 ]; then
  cp "$1" "$work/compile/prog.bas"
else
  "$root/scripts/generate_large_program.sh" > "$work/compile/prog.bas"
fi

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

start="$(now)"
status=0
"$kivoc" "$work/compile/prog.bas" --install-dir "$root" > "$work/compile/kivoc.out" 2>&1 || status=$?
compile_time="$(seconds "$start" "$(now)")"
head -n 3 "$work/compile/kivoc.out"
[ -f "$work/compile/prog.asm" ] || { echo "no .asm written (kivoc exit status $status)" >&2; exit 1; }
[ "$status" -eq 0 ] || echo "note: the compile reported errors (kivoc exit status $status)"

# The same .asm and library file, assembled with gpasm's default listing.
cp "$work/compile/prog.asm" "$work/compile/prog.mvp" "$work/default/"
inc="$(find "$root" -maxdepth 1 -type d -iname inc | head -n 1)"
start="$(now)"
(cd "$work/default" && gpasm -a inhx8m -k -w 2 -i -I "$inc" prog.asm > /dev/null 2>&1) || true
default_time="$(seconds "$start" "$(now)")"

same() { cmp -s "$work/compile/$1" "$work/default/$1" && echo "identical" || echo "DIFFERENT"; }
echo "whole compile (kivoc, gpasm -e OFF): $compile_time s"
echo "gpasm with its default listing:      $default_time s"
echo "HEX file: $(same prog.hex); error file: $(same prog.err)"
