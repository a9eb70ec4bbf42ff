# Shared by scripts/test and scripts/run: install what the build needs, then
# configure and build into build/. Sourced, not run.
set -euo pipefail

TAVRIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian 12 packages, and why each is here.
TAVRIN_PACKAGES=(
  cmake ninja-build g++ pkg-config   # the build
  ccache                             # a second build of the same sources (another tree, a re-run) reuses the first
  qt6-base-dev qt6-webengine-dev     # the windows and the report view
  libopencc-dev                      # simplified-to-traditional forms of characters
  liberfa-dev                        # positions of the Sun and Moon for the calendar
  libgtest-dev libbenchmark-dev      # tests and benchmarks
  clang-format                       # the formatting gate that scripts/test runs first (scripts/check-format)
  unicode-data opencc python3        # the dictionary tables' sources, checked by the tests
  python3-jieba                      # the generators' word counts: the tests regenerate the tables from it
  rime-data-stroke                   # written stroke sequences the stroke counts are reconciled with (checked by the tests)
  fonts-noto-cjk                     # Chinese glyphs in the windows and pages
  xvfb xauth                         # a display for the window when there is none
  appstream desktop-file-utils       # scripts/check-package validates the installed AppStream file and desktop entry
  clang libclang-rt-14-dev           # libFuzzer and the sanitizers' runtimes for the fuzz harnesses
  qt6-pdf-dev                        # the print preview shows the page's own PDF (Qt PDF)
  qt6-translations-l10n              # Qt's own dialogs and menus in Chinese
  poppler-utils                      # pdftotext: the window tests read the text of a printed page
)

tavrin_install_packages() {
  local missing=()
  local package
  for package in "${TAVRIN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq >/dev/null
  "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# tavrin_configure DIR [CMAKE OPTIONS...]: configure DIR (again when options are
# given, so that they hold in a build folder made earlier).
tavrin_configure() {
  local dir="$1"
  shift
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S "$TAVRIN_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  fi
}

# tavrin_build DIR [CMAKE OPTIONS...]: configure once, then build everything incrementally.
tavrin_build() {
  tavrin_configure "$@"
  cmake --build "$1" -j "$(nproc)"
}

# tavrin_build_target DIR TARGET: configure DIR with the defaults once, then
# build only TARGET and what it needs, showing the build's progress.
tavrin_build_target() {
  tavrin_configure "$1"
  cmake --build "$1" -j "$(nproc)" --target "$2"
}
