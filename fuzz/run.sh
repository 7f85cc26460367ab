#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for SECONDS seconds from a seed corpus of the shipped files. Any finding (a crash, a failed check,
# a leak, an input slower than 25 s) fails the run; the input is kept under build-fuzz/findings/.
#   fuzz/run.sh SECONDS [TARGET...]     targets: lines cp1251 settings plan language import history tickets
#                                       (default: all)
#   FUZZ_JOBS=2 fuzz/run.sh 600         runs two targets at a time
set -euo pipefail
cd "$(dirname "$0")/.."
. ./scripts_common.sh
quarnel_install "${QUARNEL_BUILD_PACKAGES[@]}" "${QUARNEL_FUZZ_PACKAGES[@]}"

seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(lines cp1251 settings plan language import history tickets)
jobs=${FUZZ_JOBS:-1}
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DQUARNEL_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

# Seeds: the shipped files each target reads (the import's carry four setting bytes: 6 from 49, ",").
seed() {
  local target=$1
  shift
  mkdir -p "$build/corpus/$target"
  for f in "$@"; do cp "$f" "$build/corpus/$target/seed-$(basename "$f" | tr ' ' _)"; done
}
seed lines data/* tests/fixtures/*
seed cp1251 data/LanguageRus.txt data/Licenze.txt data/main.ini
seed settings data/main.ini
seed plan data/*.pln
seed language data/LanguageRus.txt
seed history tests/fixtures/*.csv tests/fixtures/*.txt
# The tickets' carry two bytes for the lottery (6 from 49) before a file of tickets.
mkdir -p "$build/corpus/tickets"
printf '\005\057' | cat - tests/fixtures/tickets_6of49.tickets >"$build/corpus/tickets/seed-tickets"
mkdir -p "$build/corpus/import"
for f in tests/fixtures/*.txt; do
  { cat "$f"; printf '\005\057,\000'; } >"$build/corpus/import/seed-$(basename "$f")"
done

mkdir -p "$build/findings" "$build/logs"
# Scratch files in memory where there is such a folder: the readers take paths, and GenLng syncs its write.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

run_one() {
  local t=$1
  "$build/fuzz/${t}_fuzz" "$build/corpus/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" >"$build/logs/$t.log" 2>&1
}

failed=()
declare -A pids
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
  pids[$t]=$!
done
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then status=ok; else status=FINDING; failed+=("$t"); fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$build/logs/$t.log" | tail -1 | grep -o '[0-9]*' || echo '?')
  printf '%-10s %-8s %12s executions  coverage %s  corpus %s\n' "$t" "$status" "$execs" "$cov" \
    "$(ls "$build/corpus/$t" | wc -l)"
done
if [ ${#failed[@]} -ne 0 ]; then
  for t in "${failed[@]}"; do
    echo "---- $t: $build/logs/$t.log"
    grep -A30 -E '^==[0-9]+==ERROR|check failed|runtime error|SUMMARY|Test unit written' "$build/logs/$t.log" | head -60
  done
  exit 1
fi
