#!/usr/bin/env bash
# Starts the local test backend on 127.0.0.1 (state in memory, gone when it stops), prints its
# address and publishable key, and writes a runtime configuration for the program. Two copies of
# the program with different data folders then use the same backend:
#   scripts/test-backend.sh [port [options]]  # writes build/test-backend.json
#   scripts/test-backend.sh 0 --update-package-mb 30   # also offers an update 9.9.0 to install
#   scripts/test-backend.sh 0 --catalog-folder DIR      # serves DIR's .kfrm packages as the Pro Shop
#   SK_RUNTIME_CONFIG=build/test-backend.json XDG_DATA_HOME=/tmp/teacher-a build/src/app/sheetkeeper
#   SK_RUNTIME_CONFIG=build/test-backend.json XDG_DATA_HOME=/tmp/teacher-b build/src/app/sheetkeeper
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-0}"
shift || true
config="${SK_TEST_BACKEND_CONFIG:-build/test-backend.json}"
if [ ! -x build/tools/test-backend/sk_test_backend ]; then
  cmake --build build --target sk_test_backend_server
fi
exec build/tools/test-backend/sk_test_backend --port "$port" --runtime-config "$config" "$@"
