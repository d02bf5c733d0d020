#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang and runs each for the given
# number of seconds (default 60) on a copy of its seed corpus:
#   scripts/fuzz.sh [SECONDS] [settings|adif_reader ...]   (default: both)
# Prints the executions and findings; exits non-zero if the fuzzer found a crash.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings adif_reader)
build=build/fuzz

# The fuzz target of each reader: folder under fuzz/ and executable name.
declare -A executable=([settings]=settings_reader_fuzz [adif_reader]=adif_reader_fuzz)
declare -A label=([settings]="settings reader" [adif_reader]="ADIF reader")
names=()
for name in "${targets[@]}"; do
  [ -n "${executable[$name]:-}" ] || { echo "no fuzz target named $name"; exit 1; }
  names+=("${executable[$name]}")
done

if ! CC=clang CXX=clang++ cmake -S . -B "$build" -DKORVEN_FUZZ=ON -DKORVEN_SANITIZE=OFF >/dev/null ||
   ! cmake --build "$build" -j 2 --target "${names[@]}"; then
  echo "fuzz build failed"
  exit 1
fi

status=0
for name in "${targets[@]}"; do
  target=$build/fuzz/$name/${executable[$name]}
  corpus=$build/$name-corpus
  findings=$build/$name-findings
  mkdir -p "$corpus" "$findings"
  cp -n fuzz/"$name"/corpus/* "$corpus"/
  log=$build/$name-fuzz.log

  "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  result=$?

  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  echo "${label[$name]}: ${executions:-?} executions in ${seconds} s, corpus $(ls "$corpus" | wc -l) inputs"
  if [ "$result" -ne 0 ]; then
    echo "${label[$name]}: FINDING (exit $result); inputs in $findings, log in $log"
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -20
    status=1
  else
    echo "${label[$name]}: no findings"
  fi
done
exit $status
