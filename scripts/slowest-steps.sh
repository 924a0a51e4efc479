#!/usr/bin/env bash
# The slowest steps of a build folder's build (default build/), from Ninja's log, then the time of
# all steps by kind: compiling sources, precompiled headers, linking, the rest (moc, configure
# checks). Usage: scripts/slowest-steps.sh [build folder] [how many slowest, default 15]
set -euo pipefail
log="${1:-build}/.ninja_log"
# A step with several outputs (moc's timestamp and mocs_compilation.cpp) has a line for each:
# counted once, by its start, end and command hash.
steps() { awk -F '\t' 'NR > 1 && !seen[$1 FS $2 FS $5]++ { printf "%7.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$log"; }
steps | sort -rn | sed -n "1,${2:-15}p"
steps | awk '
  { kind = "other" }
  $3 ~ /\.gch$/ { kind = "precompiled headers" }
  $3 ~ /\.o$/ && $3 !~ /autogen\/mocs_compilation/ { kind = "compiling sources" }
  $3 ~ /\.a$/ || $3 ~ /^(tests|bench|src\/app)\/[a-z_]+$/ { kind = "linking" }
  { time[kind] += $1; count[kind]++; total += $1 }
  END {
    for (k in time) printf "%7.1f s  %s: %d steps, %.1f s each\n", time[k], k, count[k], time[k] / count[k]
    printf "%7.1f s  in all, %d steps\n", total, NR
  }'
