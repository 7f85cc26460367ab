#!/usr/bin/env bash
# Builds a release of Quarnel, prepares the program folder and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")"
. ./scripts_common.sh
quarnel_install "${QUARNEL_BUILD_PACKAGES[@]}"

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target quarnel

# The program folder: the executable with the installation files beside it.
# A file already there belongs to the user and is never overwritten.
prog="${QUARNEL_HOME:-$PWD/program}"
mkdir -p "$prog"
install -m 755 build-release/quarnel "$prog/quarnel"
for f in data/*; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  [ -e "$prog/$name" ] && continue
  if [ "$name" = quarnel.desktop ]; then
    # The launcher names the program and its icon in this folder.
    quarnel_write_launcher "$f" "$(cd "$prog" && pwd)" > "$prog/$name"
    chmod 755 "$prog/$name"
  else
    cp "$f" "$prog/"
  fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY is not set): the program is ready in $prog but cannot be shown here."
  exit 1
fi
cd "$prog"
exec ./quarnel
