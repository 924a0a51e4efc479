#!/usr/bin/env bash
# The store comparison, with the box store of an earlier commit beside this tree's, in one run:
#
#   bench/compare_engines.sh [commit] [rounds]      # defaults: main, 5
#
# Builds bench/store_comparison/store_comparison.cpp once against the engine (src/borvstore) of the
# commit and uses build/bench/store_comparison_bench for this tree (build it first). Each round
# runs the earlier engine, this one, LevelDB and the floor one after another; SQLite runs in the
# first round only (it is far slower). Prints the median of each figure, under taskset -c 2-7.
set -euo pipefail

base=${1:-main}
rounds=${2:-5}
repo=$(cd "$(dirname "$0")/.." && pwd)
after="$repo/${SK_BUILD_DIR:-build}/bench/store_comparison_bench"
[ -x "$after" ] || { echo "build $after first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$repo" archive "$base" src/borvstore | tar -x -C "$work"
mkdir "$work/objects"
(cd "$work" && find src/borvstore -name '*.cpp') |
  xargs -n 1 -P 5 sh -c 'g++ -std=c++20 -O2 -g -DNDEBUG -I"$0/src" -c "$0/$1" -o "$0/objects/$(echo "$1" | tr / _).o"' "$work"
g++ -std=c++20 -O2 -g -DNDEBUG -I"$work/src" "$repo/bench/store_comparison/store_comparison.cpp" \
  "$work"/objects/*.o -lleveldb -lsqlite3 -lz -o "$work/before"

results="$work/results"
for round in $(seq "$rounds"); do
  taskset -c 2-7 "$work/before" borv | sed 's/^borv/before/' >>"$results"
  taskset -c 2-7 "$after" borv | sed 's/^borv/after/' >>"$results"
  taskset -c 2-7 "$after" leveldb floor >>"$results"
  [ "$round" = 1 ] && taskset -c 2-7 "$after" sqlite >>"$results"
  echo "round $round of $rounds done" >&2
done

python3 - "$results" "$base" "$rounds" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, *figures = line.split()
    rows.setdefault(name, []).append(figures)
def median(name, column):
    values = [float(r[column]) for r in rows.get(name, []) if r[column] != '-']
    return statistics.median(values) if values else None
print(f"100000 records of about 1 KB, string keys, batches of 100; median of {sys.argv[3]} rounds (SQLite: 1)")
print(f"{'':24}{'put':>10}{'reopen':>10}{'get':>10}")
labels = [("before", f"box store at {sys.argv[2]}"), ("after", "box store now"), ("leveldb", "LevelDB"),
          ("sqlite", "SQLite, WAL"), ("floor", "floor: append, read+CRC")]
for name, label in labels:
    cells = [median(name, c) for c in range(3)]
    print(f"{label:24}" + "".join(f"{c:9.3f}s" if c is not None else f"{'-':>10}" for c in cells))
after = [median("after", c) for c in range(3)]
for name, label in [("before", "earlier engine"), ("leveldb", "LevelDB"), ("floor", "floor")]:
    other = [median(name, c) for c in range(3)]
    ratios = [f"{a / o:9.2f}x" if a and o else f"{'-':>10}" for a, o in zip(after, other)]
    print(f"{'now / ' + label:24}" + "".join(ratios))
PY
