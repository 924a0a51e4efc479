#!/usr/bin/env bash
# Times a cold build and test run as docs/BUILDING.md reports it: scripts/test.sh's steps in a
# fresh build folder, ccache off, pinned to two cores (SK_MEASURE_CPUS, default 0,1), then the
# slowest build steps from Ninja's log. Usage: scripts/measure-build.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="$(realpath -m "${1:-build-measure}")"
rm -rf "$build_dir"
export SK_BUILD_DIR="$build_dir" CCACHE_DISABLE=1 SK_WERROR=ON QT_QPA_PLATFORM=offscreen
taskset -c "${SK_MEASURE_CPUS:-0,1}" scripts/test.sh >"$build_dir.log" 2>&1 || status=$?
grep -A1 '^== ' "$build_dir.log"
scripts/slowest-steps.sh "$build_dir"
exit "${status:-0}"
