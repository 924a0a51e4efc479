#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test, printing the time each step took
# (docs/BUILDING.md keeps the figures of a cold run). The tests are built in their own folder
# (SK_BUILD_DIR, default build-tests/), compiled quickly (scripts/configure.sh); the program that
# scripts/run.sh starts is built optimised in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
export SK_CHECK_BUILD=1 SK_BUILD_DIR="${SK_BUILD_DIR:-build-tests}"
TIMEFORMAT='   %R s wall, %U s user, %S s sys'
step() {
  echo "== $1"
  shift
  time "$@"
}
step setup scripts/setup.sh
step configure scripts/configure.sh
step build scripts/build.sh
step tests ctest --test-dir "$SK_BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300
