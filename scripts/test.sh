#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test, printing the time each step took
# (docs/BUILDING.md keeps the figures of a cold run).
set -euo pipefail
cd "$(dirname "$0")/.."
TIMEFORMAT='   %R s wall, %U s user, %S s sys'
step() {
  echo "== $1"
  shift
  time "$@"
}
step setup scripts/setup.sh
step configure scripts/configure.sh
step build scripts/build.sh
step tests ctest --test-dir "${SK_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 300
