#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each for
# SECONDS seconds (default 60) on the seed corpus in fuzz/corpus/. New inputs
# go to a temporary folder, never into the tree; a finding is kept as
# build/fuzz/findings/<target>/crash-* and fails the run.
#   tools/fuzz.sh          # the short smoke run CI does
#   tools/fuzz.sh 3600     # an hour per target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for target in number_text data_text; do
    findings="build/fuzz/findings/$target"
    mkdir -p "$work/$target" "$findings"
    echo "fuzz_$target: ${seconds} s"
    if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -max_len=16384 -artifact_prefix="$findings/" -print_final_stats=1 \
        "$work/$target" "fuzz/corpus/$target" 2>"$work/$target.log"; then
        tail -n 40 "$work/$target.log"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|Done)' "$work/$target.log" || true
    fi
done
exit "$status"
