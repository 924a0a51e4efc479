#!/usr/bin/env bash
# Configures the build folder once (SK_BUILD_DIR, default build/). SK_WERROR=ON (as CI sets it)
# makes compiler warnings errors. The layers' sources are compiled in batches
# (SK_UNITY_BUILD_SOURCES=ON, the quickest cold build); a developer who edits and rebuilds often
# configures with SK_UNITY_BUILD_SOURCES=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
# SK_CHECK_BUILD=1 (scripts/test.sh, CI) configures the build that is made to be tested, the
# quickest to compile: Clang without optimisation and without debug information (a Release build
# with SK_OPTIMIZE=OFF), no benchmarks (docs/BUILDING.md).
build_dir="${SK_BUILD_DIR:-build}"
build_type=RelWithDebInfo
check_options=()
if [ "${SK_CHECK_BUILD:-0}" = 1 ]; then
  export CC=clang-16 CXX=clang++-16
  build_type=Release
  check_options=(-DSK_OPTIMIZE=OFF -DSK_BUILD_BENCHMARKS=OFF)
fi
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DSK_WERROR="${SK_WERROR:-OFF}" \
    -DSK_UNITY_BUILD_SOURCES="${SK_UNITY_BUILD_SOURCES:-ON}" "${check_options[@]}"
fi
