#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them: bench/run.sh [--x11] [NAME...] with NAME e.g. plan_bench;
# all of them when none is given. Each prints its steps beside their floors, as ratios, at the end.
# The window benchmarks use the offscreen platform, or with --x11 a desktop session of their own (an X
# server, Xvfb, with the openbox window manager and a session bus), where a user's program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. ./scripts_common.sh
x11=0
if [ "${1:-}" = --x11 ]; then
  x11=1
  shift
fi
packages=("${QUARNEL_BUILD_PACKAGES[@]}" libbenchmark-dev)
[ $x11 -eq 1 ] && packages+=(xvfb x11-utils openbox dbus-daemon)
quarnel_install "${packages[@]}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARNEL_BENCH=ON >/dev/null
cmake --build build-bench
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/*_bench.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT
if [ $x11 -eq 1 ]; then
  quarnel_start_x11 1280x1024x24
  export QT_QPA_PLATFORM=xcb
fi

status=0
for name in "${names[@]}"; do
  echo "== $name"
  # Medians of five runs.
  ./build-bench/bench/"$name" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || status=1
done
exit $status
