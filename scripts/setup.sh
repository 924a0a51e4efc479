#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running Sheet Keeper needs.
# Run as root or with sudo available; does nothing when everything is already installed.
set -euo pipefail

packages=(
  # toolchain (mold: a faster linker, used when present; see cmake/Linker.cmake)
  build-essential cmake ninja-build ccache pkg-config mold
  # Clang 16: the compiler of the build the tests run in (scripts/configure.sh), which compiles
  # unoptimised code in less than half of GCC's time
  clang-16
  # Qt and its coroutine support
  qt6-base-dev libqt6opengl6-dev qt6-svg-dev qt6-charts-dev qt6-pdf-dev qt6-httpserver-dev
  qt6-websockets-dev qt6-image-formats-plugins qcoro-qt6-dev
  # Qt Linguist's lupdate and lrelease and their CMake functions, for the compiled Malay texts
  qt6-l10n-tools qt6-tools-dev
  # libraries
  nlohmann-json3-dev libicu-dev libzip-dev libxlsxwriter-dev libqrencode-dev libmpv-dev zlib1g-dev
  libpcre2-dev
  # fontconfig's own interface: the program reads its configuration before the QApplication
  libfontconfig-dev
  # libdeflate: inflates package members whole, about twice as fast as zlib
  libdeflate-dev
  # OpenSSL's SHA-256, which uses the processor's SHA instructions (Qt's own is portable C)
  libssl-dev
  # the system's secret service (Secret Service, KWallet), where a kept sign-in's refresh token lives
  qtkeychain-qt6-dev libqt6keychain1
  # tests and benchmarks (LevelDB and SQLite serve only as the store benchmark's yardsticks)
  libgtest-dev libgmock-dev libbenchmark-dev libleveldb-dev libsqlite3-dev
  # zip and unzip: the yardsticks of the forms package, classes package and record import benchmarks
  zip unzip
  # curl: the yardstick of the Local Sync receiving benchmark
  curl
  # zbarimg: reads the painted QR codes back in the tests
  zbar-tools
  # xdotool: clicks through two running copies of the program in the two-programs sync test
  xdotool
  # fonts for PDF output and the screens (Noto Sans CJK for the Chinese names of a class, which
  # would otherwise show as boxes and vanish from PDFs), the Material icon font the program draws
  # its icons from (read at run time; its list of glyph names is read by the build), and a virtual
  # display for machines without one
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core fonts-material-design-icons-iconfont xvfb xauth
  # the colour emoji the language page's flags are drawn in
  fonts-noto-color-emoji
)

# Not installed here, for its size: libreoffice-calc-nogui gives `soffice`, the yardstick of the
# PDF and spreadsheet benchmarks and the check that exported spreadsheets open in LibreOffice Calc
# (those skip without it): apt-get install --no-install-recommends libreoffice-calc-nogui

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
