#!/usr/bin/env bash
# Prints, for each example program and for the generated program of 7,831
# words, the words of program memory the compile uses against the same
# program with plain page bits (the far calls, gotos and tests only, without
# the page syncs before the instructions that read PCLATH). Not a test.
#
#   scripts/page_bits_benchmark.sh [FILE.bas ...]
#
# Without files: every examples/*.bas and the generated program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kivoc="${KIVOC:-$root/build/kivoc}"  # KIVOC names another build to compare
[ -x "$kivoc" ] || { echo "build/kivoc is missing: build the project first" >&2; exit 2; }
command -v gpasm >/dev/null || { echo "gpasm (Debian package gputils) is missing" >&2; exit 2; }
inc="$(find "$root" -maxdepth 1 -type d -iname inc | head -n 1)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Program-memory words in an INHX8M file: data bytes below byte address 4000h
# (word 2000h), where the ID words, the configuration word and the EEPROM start.
hex_words() {
  awk 'function hex(s,   i, v) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", toupper(substr(s, i, 1))) - 1; return v }
       /^:/ { n = hex(substr($0, 2, 2)); a = hex(substr($0, 4, 4));
              if (substr($0, 8, 2) == "00" && a < 16384) bytes += n }
       END { print bytes / 2 }' "$1"
}

# The library with the page-sync macro p@s writing nothing: the program as plain
# page bits give it. (The body keeps one assignment: gpasm crashes on a call of
# an empty macro.)
plain_library() {
  awk 'skip && /^\tendm/ { skip = 0; print "p@x=span\r" } skip { next } { print } /^p@s\tmacro/ { skip = 1 }' "$1"
}

if [ $# -ge 1 ]; then
  files=("$@")
else
  files=("$root"/examples/*.bas)
  "$root/scripts/generate_large_program.sh" > "$work/generated_7831_words.bas"
  files+=("$work/generated_7831_words.bas")
fi

printf '%-28s %10s %12s %8s\n' "program" "words" "plain bits" "change"
for f in "${files[@]}"; do
  name="$(basename "$f" .bas)"
  dir="$work/$name"
  mkdir -p "$dir/plain"
  cp "$f" "$dir/prog.bas"
  # Included files of the examples lie beside them.
  cp "$(dirname "$f")"/*.inc "$dir/" 2>/dev/null || true
  if ! "$kivoc" "$dir/prog.bas" --install-dir "$root" > "$dir/kivoc.out" 2>&1 || [ ! -f "$dir/prog.hex" ]; then
    printf '%-28s %s\n' "$name" "$(grep -m1 -v '^\s*$' "$dir/kivoc.out" | tr -d '\t\r')"
    continue
  fi
  words="$(hex_words "$dir/prog.hex")"
  cp "$dir/prog.asm" "$dir/plain/"
  plain_library "$dir/prog.mvp" > "$dir/plain/prog.mvp"
  (cd "$dir/plain" && gpasm -a inhx8m -k -w 2 -i -e OFF -I "$inc" prog.asm > /dev/null 2>&1) || true
  if [ -f "$dir/plain/prog.hex" ]; then
    plain="$(hex_words "$dir/plain/prog.hex")"
    change="$(awk -v a="$words" -v b="$plain" 'BEGIN { printf "%+.2f%%", b ? 100 * (a - b) / b : 0 }')"
  else
    plain="-"; change="-"
  fi
  printf '%-28s %10s %12s %8s\n' "$name" "$words" "$plain" "$change"
done
