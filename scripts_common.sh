# Shared by run.sh, test.sh and fuzz/run.sh: installs the Debian packages a build needs, if any is missing.
quarnel_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
# Build and run: the compiler and Qt, Qt's own Russian texts (standard buttons, file and print dialogs)
# and a font with Cyrillic letters.
QUARNEL_BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
                        fonts-dejavu-core libfontconfig-dev)
# The tests also check the launcher (desktop-file-validate, gio) and the printout (pdftoppm, pdftotext).
QUARNEL_TEST_PACKAGES=(libgtest-dev desktop-file-utils libglib2.0-bin poppler-utils)
# Only fuzz/run.sh: clang and its libFuzzer runtime.
QUARNEL_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Writes the launcher of the program folder $2 from the desktop entry $1 to stdout: Exec, Path and Icon
# point into that folder. Exec is quoted as desktop entries require ('"', '`', '$' and '\' escaped inside
# the quotes, then '\' escaped once more as in every string value, '%' doubled).
quarnel_write_launcher() {
  local template=$1 prog=$2
  case $prog in *$'\n'*|*$'\r'*) echo "A program folder name with a line break cannot go into a launcher." >&2; return 1;; esac
  local q=${prog//\\/\\\\}
  q=${q//\"/\\\"}; q=${q//\`/\\\`}; q=${q//\$/\\\$}
  local exec="\"$q/quarnel\""
  exec=${exec//\\/\\\\}
  exec=${exec//%/%%}
  local path=${prog//\\/\\\\}
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      Exec=*) printf 'Exec=%s\nPath=%s\n' "$exec" "$path" ;;
      Path=*) ;;
      Icon=*) printf 'Icon=%s/quarnel.png\n' "$path" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done < "$template"
}

# Starts what a desktop session has: a virtual X server (Xvfb) on a display nobody uses, the openbox
# window manager and, where dbus-daemon is installed, a session bus (Qt's accessibility asks for it);
# exports DISPLAY (and DBUS_SESSION_BUS_ADDRESS) and appends the processes to the caller's array "pids",
# for it to stop them at exit.
quarnel_start_x11() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  export DISPLAY=":$n"
  Xvfb "$DISPLAY" -screen 0 "${1:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  if command -v dbus-daemon >/dev/null; then
    local bus
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    pids+=("${bus##*$'\n'}")
  fi
  sleep 1
}
