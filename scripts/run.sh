#!/usr/bin/env bash
# Sets up the machine, builds, and starts Sheet Keeper (under a virtual display when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a build/src/app/sheetkeeper "$@"
fi
exec build/src/app/sheetkeeper "$@"
