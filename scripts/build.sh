#!/usr/bin/env bash
# Configures (once) and builds the project into SK_BUILD_DIR (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/configure.sh
cmake --build "${SK_BUILD_DIR:-build}" --parallel "$(nproc)"
