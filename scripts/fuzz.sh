#!/usr/bin/env bash
# Builds the settings-file reader's fuzz target with clang and runs it for the
# given number of seconds (default 60) on a copy of its seed corpus.
# Prints the executions and findings; exits non-zero if the fuzzer found a crash.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-60}
build=build/fuzz
target=$build/fuzz/settings/settings_reader_fuzz

if ! CC=clang CXX=clang++ cmake -S . -B "$build" -DKORVEN_FUZZ=ON -DKORVEN_SANITIZE=OFF >/dev/null ||
   ! cmake --build "$build" -j 2 --target settings_reader_fuzz; then
  echo "fuzz build failed"
  exit 1
fi

corpus=$build/settings-corpus
findings=$build/settings-findings
mkdir -p "$corpus" "$findings"
cp -n fuzz/settings/corpus/* "$corpus"/
log=$build/settings-fuzz.log

"$target" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
status=$?

executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
echo "settings reader: ${executions:-?} executions in ${seconds} s, corpus $(ls "$corpus" | wc -l) inputs"
if [ "$status" -ne 0 ]; then
  echo "settings reader: FINDING (exit $status); inputs in $findings, log in $log"
  grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -20
  exit 1
fi
echo "settings reader: no findings"
