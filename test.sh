#!/usr/bin/env bash
# Installs what the tests need, builds the test configuration (with sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
quarnel_install "${QUARNEL_BUILD_PACKAGES[@]}" "${QUARNEL_TEST_PACKAGES[@]}"

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARNEL_SANITIZE=ON -DQUARNEL_TESTS=ON >/dev/null
cmake --build build-test
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
