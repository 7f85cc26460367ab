# Shared by run.sh and test.sh: installs the Debian packages the build needs, if any is missing.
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
                        fonts-dejavu-core)
# The tests also check the launcher (desktop-file-validate) and the printout (pdftoppm, pdftotext).
QUARNEL_TEST_PACKAGES=(libgtest-dev desktop-file-utils poppler-utils)
