#!/usr/bin/env python3
"""Times the compile of one test suite's files cold, each file on its own and in unity batches of
the given sizes, with the suite's own compile command from a build folder configured with
SK_UNITY_BUILD=ON (its precompiled header is compiled first when it is missing). ccache is not
used; two compiles run at once. Pin it to two cores:

    taskset -c 0,1 scripts/measure-batches.py build state_tests 1 4 8 16
    taskset -c 0,1 scripts/measure-batches.py --files 8 build domain_tests 1 4 8   # its first 8 files

Prints, per batch size, the wall time, the CPU time (user + sys) of all compiles and of the
slowest one: what a cold build pays for the suite, and what editing one file of it costs.
"""
import json
import pathlib
import re
import resource
import shlex
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor


def suite_command(build, suite, kind):
    for entry in json.loads((build / 'compile_commands.json').read_text()):
        if f'/{suite}.dir/{kind}' in entry['file']:
            return entry
    sys.exit(f'{suite}: no {kind} in {build}/compile_commands.json (configure with SK_UNITY_BUILD=ON)')


def compile_header(build, unity_entry):
    """Compiles the precompiled header a suite's batches take (its own, or the one it shares with
    the other suites) if it is missing; its time in seconds, or None."""
    unity_args = shlex.split(unity_entry['command'])
    header = unity_args[unity_args.index('-include') + 1]
    entry = next(e for e in json.loads((build / 'compile_commands.json').read_text())
                 if e['file'] == header + '.cxx')
    args = shlex.split(entry['command'])
    if (pathlib.Path(entry['directory']) / args[args.index('-o') + 1]).exists():
        return None
    start = time.monotonic()
    subprocess.run(args, cwd=entry['directory'], check=True)
    return time.monotonic() - start


def suite_sources(build, suite):
    sources = []
    for unity in sorted((build / 'tests' / 'CMakeFiles' / f'{suite}.dir' / 'Unity').glob('unity_*_cxx.cxx'),
                        key=lambda p: int(re.search(r'unity_(\d+)_', p.name).group(1))):
        sources += re.findall(r'#include "([^"]+)"', unity.read_text())
    return sources


def compile_one(entry, source, output):
    args = shlex.split(entry['command'])
    args[args.index('-c') + 1] = source
    args[args.index('-o') + 1] = output
    start = time.monotonic()
    subprocess.run(args, cwd=entry['directory'], check=True)
    return time.monotonic() - start


def measure(entry, sources, batch, work):
    units = []
    if batch == 1:
        units = sources
    else:
        for k in range(0, len(sources), batch):
            unit = work / f'unity_{batch}_{k // batch}.cxx'
            unit.write_text(''.join(f'#include "{s}"\n' for s in sources[k:k + batch]))
            units.append(str(unit))
    start = time.monotonic()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with ThreadPoolExecutor(2) as pool:
        walls = list(pool.map(lambda u: compile_one(entry, u, str(work / (pathlib.Path(u).name + '.o'))), units))
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return len(units), time.monotonic() - start, cpu, max(walls)


def main(argv):
    files = None
    if argv[:1] == ['--files']:
        files, argv = int(argv[1]), argv[2:]
    if len(argv) < 3:
        sys.exit(__doc__)
    build, suite = pathlib.Path(argv[0]).resolve(), argv[1]
    entry, sources = suite_command(build, suite, 'Unity/unity_'), suite_sources(build, suite)[:files]
    print(f'{suite}: {len(sources)} files')
    header = compile_header(build, entry)
    if header is not None:
        print(f'precompiled header: {header:.1f} s', flush=True)
    with tempfile.TemporaryDirectory() as work:
        for batch in map(int, argv[2:]):
            units, wall, cpu, slowest = measure(entry, sources, batch, pathlib.Path(work))
            print(f'batch {batch:3}: {units:3} compiles, {wall:7.1f} s wall, {cpu:7.1f} s CPU, '
                  f'slowest compile {slowest:5.1f} s', flush=True)


if __name__ == '__main__':
    main(sys.argv[1:])
