#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them: bench/run.sh [NAME...] with NAME e.g. plan_bench;
# all of them when none is given. Each prints its steps beside their floors, as ratios, at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
. ./scripts_common.sh
quarnel_install "${QUARNEL_BUILD_PACKAGES[@]}" libbenchmark-dev

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON >/dev/null
cmake --build build-bench
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/*_bench.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
status=0
for name in "${names[@]}"; do
  echo "== $name"
  # Medians of five runs; the window benchmarks use the offscreen platform unless one is set.
  ./build-bench/bench/"$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || status=1
done
exit $status
