#!/usr/bin/env bash
# Configures (once) and builds the project into build/. SK_WERROR=ON (as CI sets it) makes
# compiler warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSK_WERROR="${SK_WERROR:-OFF}"
fi
cmake --build build --parallel "$(nproc)"
