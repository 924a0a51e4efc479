#!/usr/bin/env bash
# Fuzzes the opening of a box: tests/borvstore/fuzz/box_open_fuzzer.cpp with libFuzzer, under
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, starting from the small box
# files in tests/fixtures/borvstore/. Not part of the test command; run it by hand:
#
#   scripts/fuzz-box.sh                 # 10 minutes on 4 workers
#   scripts/fuzz-box.sh 120 2           # 2 minutes on 2 workers
#
# It needs clang 16 with libFuzzer (Debian's clang-16 and libclang-rt-16-dev; clang 14 cannot
# compile libstdc++ 12's ranges) and installs them when missing. Findings
# (crash-*, leak-*) are written to build-fuzz/findings/; new inputs to build-fuzz/corpus/.
set -euo pipefail

seconds=${1:-600}
workers=${2:-4}
repo=$(cd "$(dirname "$0")/.." && pwd)
out="$repo/build-fuzz"

if ! command -v clang++-16 >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
fi

mkdir -p "$out/objects" "$out/corpus" "$out/findings"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$repo/src")
sources=$(cd "$repo" && find src/borvstore -name '*.cpp' | sort)
objects=()
for source in $sources; do objects+=("$out/objects/$(echo "$source" | tr / _).o"); done
for source in $sources; do
  object="$out/objects/$(echo "$source" | tr / _).o"
  if [ ! -f "$object" ] || [ "$repo/$source" -nt "$object" ]; then
    echo "$repo/$source $object"
  fi
done | FUZZ_FLAGS="${flags[*]}" xargs -r -n 2 -P "$workers" sh -c 'clang++-16 $FUZZ_FLAGS -c "$1" -o "$2"' _
clang++-16 "${flags[@]}" -fsanitize=fuzzer "$repo/tests/borvstore/fuzz/box_open_fuzzer.cpp" "${objects[@]}" -lz \
  -o "$out/box_open_fuzzer"

cp -n "$repo"/tests/fixtures/borvstore/*.borv "$out/corpus/" 2>/dev/null || true
cd "$out/findings"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
"$out/box_open_fuzzer" -max_total_time="$seconds" -jobs="$workers" -workers="$workers" \
  -max_len=65536 -print_final_stats=1 "$out/corpus"
