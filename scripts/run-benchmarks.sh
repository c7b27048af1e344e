#!/usr/bin/env bash
# Runs every benchmark program of a built tree's bench folder (the folder also holds CMake's own
# subfolders, which are skipped), each under a "== NAME" line, with the given arguments.  A program
# that fails is named at the end and makes the exit status 1; the others still run.
# Usage: scripts/run-benchmarks.sh BENCH_DIR [benchmark arguments...]
set -uo pipefail
dir=${1:?usage: run-benchmarks.sh BENCH_DIR [arguments...]}
shift
failed=()
ran=0
for b in "$dir"/*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@" || failed+=("$(basename "$b")")
    ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
    echo "no benchmark programs in $dir" >&2
    exit 1
fi
if [ ${#failed[@]} -ne 0 ]; then
    echo "benchmarks that failed: ${failed[*]}" >&2
    exit 1
fi
