#!/usr/bin/env bash
# What ./bench.sh does after building, on the built bench folder as it is (CMake's subfolders
# included): every benchmark program the build made must run and print its ratio against its
# baseline under its own "== NAME" heading.
# Usage: run_benchmarks_test.sh BENCH_DIR NAME...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
if ! "$here/../../scripts/run-benchmarks.sh" "$dir" --benchmark_min_time=0.001 >"$out" 2>&1; then
    cat "$out"
    echo "the benchmark runner failed"
    exit 1
fi
fail=0
for name in "$@"; do
    # the lines between this program's heading and the next one
    section=$(awk -v h="== $name" '$0 == h {on = 1; next} /^== / {on = 0} on' "$out")
    if ! grep -qx "== $name" "$out"; then
        echo "not run: $name"
        fail=1
    elif ! grep -qE '[0-9]x ' <<<"$section"; then
        echo "no ratio printed by $name"
        fail=1
    fi
done
[ $fail -eq 0 ] || cat "$out"
exit $fail
