#!/usr/bin/env bash
# Fuzzes the readers of files that come from outside, with libFuzzer under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer: the XLSX reader, the record package decoder and the
# name-list import (tests/application/fuzz/<target>_fuzzer.cpp), each starting from its seed corpus
# of small valid files in tests/fixtures/application/fuzz/<target>/. Not part of the test command
# nor of CI; run it by hand:
#
#   scripts/fuzz-readers.sh                            # the three targets side by side, 10 minutes each
#   scripts/fuzz-readers.sh 120 xlsx_reader            # one target for 2 minutes
#
# Targets: xlsx_reader, vasorec_package, name_list. Each runs as one process at nice 10. It needs
# clang 16 with libFuzzer (Debian's clang-16 and libclang-rt-16-dev) and installs them when missing.
# Findings (crash-*, leak-*, timeout-*, oom-*) are written to build-fuzz-readers/findings/<target>/;
# new inputs to build-fuzz-readers/corpus/<target>/; each target's log to build-fuzz-readers/<target>.log.
set -euo pipefail

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(xlsx_reader vasorec_package name_list)
repo=$(cd "$(dirname "$0")/.." && pwd)
out="$repo/build-fuzz-readers"

if ! command -v clang++-16 >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
fi

# The readers and the little they need below them; Qt, libzip and libdeflate are linked as they are.
sources=(src/application/archive/zip_archive.cpp src/application/archive/zip_reading.cpp src/application/archive/xlsx_reader.cpp
         src/application/archive/vasorec_package_codec.cpp src/application/import/student_import.cpp
         src/application/import/csv_records.cpp src/core/json/ordered_json_instance.cpp src/core/time/timestamp.cpp)
# Qt is built with -reduce-relocations, so everything that uses it is position independent.
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$repo/src" -isystem /usr/include/qcoro6 -isystem /usr/include/qcoro6/qcoro
       $(pkg-config --cflags Qt6Core libzip))
libraries=($(pkg-config --libs Qt6Core libzip libdeflate))

mkdir -p "$out/objects"
objects=()
for source in "${sources[@]}"; do objects+=("$out/objects/$(echo "$source" | tr / _).o"); done
for source in "${sources[@]}"; do
  object="$out/objects/$(echo "$source" | tr / _).o"
  if [ ! -f "$object" ] || [ "$repo/$source" -nt "$object" ] || [ "$0" -nt "$object" ]; then
    echo "$repo/$source $object"
  fi
done | FUZZ_FLAGS="${flags[*]}" xargs -r -n 2 -P 4 sh -c 'clang++-16 $FUZZ_FLAGS -c "$1" -o "$2"' _

for target in "${targets[@]}"; do
  clang++-16 "${flags[@]}" -fsanitize=fuzzer "$repo/tests/application/fuzz/${target}_fuzzer.cpp" "${objects[@]}" \
    "${libraries[@]}" -o "$out/${target}_fuzzer"
done

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export QT_QPA_PLATFORM=offscreen
# The name-list target writes a file for every input: in memory, where there is room for it.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/findings/$target"
  cp -n "$repo/tests/fixtures/application/fuzz/$target"/* "$out/corpus/$target/" 2>/dev/null || true
  (cd "$out/findings/$target" &&
   nice -n 10 "$out/${target}_fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$out/corpus/$target" >"$out/$target.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: no finding in $seconds s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "${targets[$i]}: FINDING, see $out/${targets[$i]}.log and $out/findings/${targets[$i]}/"
    status=1
  fi
done
exit $status
