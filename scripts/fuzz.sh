#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# given time:
#   scripts/fuzz.sh [SECONDS [TARGET...]]     (60 s each and all targets by default)
# Targets: fuzz_compile fuzz_device_file fuzz_hex_file fuzz_error_file fuzz_settings_file.
# Each target's corpus grows in build-fuzz/corpus/<target> (seeded from the
# examples, the installation's files and fuzz/seeds); an input that makes a
# target fail is kept in build-fuzz/crashes/<target>/. Exit status 1 when any
# target failed. Needs clang (apt-get install clang); CI does not run this.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_compile fuzz_device_file fuzz_hex_file fuzz_error_file fuzz_settings_file)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ not found (apt-get install clang)" >&2
  exit 2
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${JOBS:-4}" --target "${targets[@]}"

# Copies the files that exist among the given patterns into the corpus.
copy_seeds() {
  local corpus="$1" file
  shift
  for file in "$@"; do
    [ -f "$file" ] && cp -n "$file" "$corpus"/
  done
  return 0
}

seed() {
  local target="$1" corpus="$2"
  case "$target" in
    fuzz_compile) copy_seeds "$corpus" examples/*.bas examples/*.inc ;;
    fuzz_device_file) copy_seeds "$corpus" inc/*.inf ;;
    fuzz_hex_file) copy_seeds "$corpus" fuzz/seeds/hex_file/* ;;
    fuzz_error_file) copy_seeds "$corpus" fuzz/seeds/error_file/* ;;
    fuzz_settings_file) copy_seeds "$corpus" fuzz/seeds/settings_file/* ;;
    *) echo "fuzz.sh: unknown target $target" >&2; exit 2 ;;
  esac
}

# The targets hand their input to the readers through files: keep those in memory when possible.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
failed=()
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  seed "$target" "$corpus"
  extra=()
  [ "$target" = fuzz_compile ] && extra=(-dict=fuzz/basic.dict)
  echo "== $target for ${seconds}s"
  if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -max_len=8192 \
      -artifact_prefix="$crashes/" "${extra[@]}" "$corpus" 2>"build-fuzz/$target.log"; then
    failed+=("$target")
    tail -n 40 "build-fuzz/$target.log" >&2
  fi
  tail -n 1 "build-fuzz/$target.log"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: failures in ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
  exit 1
fi
echo "fuzz.sh: no failures"
