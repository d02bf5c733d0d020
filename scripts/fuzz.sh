#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of
# seconds (default 60) on a working copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# A target is a folder of fuzz/ (settings_reader, capture_text, ...); without
# one, every target runs, as many at a time as there are cores. Prints executions, coverage and findings per
# target; exits non-zero if any target found a crash or a broken property.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
build=build/fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for folder in fuzz/*/; do
    [ -f "$folder/CMakeLists.txt" ] && targets+=("$(basename "$folder")")
  done
fi
for name in "${targets[@]}"; do
  if [ ! -f "fuzz/$name/CMakeLists.txt" ]; then
    echo "no fuzz target '$name' (a folder of fuzz/)"
    exit 2
  fi
done

if ! CC=clang CXX=clang++ cmake -S . -B "$build" -DKORVEN_FUZZ=ON -DKORVEN_SANITIZE=OFF >/dev/null ||
   ! cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}"; then
  echo "fuzz build failed"
  exit 1
fi

# One target's run; its summary and exit status land beside its log.
fuzz_one() {
  local name=$1
  local corpus=$build/$name-corpus findings=$build/$name-findings log=$build/$name-fuzz.log
  mkdir -p "$corpus" "$findings"
  cp -n "fuzz/$name/corpus/"* "$corpus"/
  "$build/fuzz/$name/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1
  local status=$?
  local executions coverage
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  {
    echo "$name: ${executions:-?} executions in ${seconds} s, ${coverage:-cov: ?}, corpus $(ls "$corpus" | wc -l) inputs"
    if [ "$status" -ne 0 ]; then
      echo "$name: FINDING (exit $status); input in $findings, log in $log"
      grep -E 'what\(\)|ERROR|SUMMARY|Test unit written' "$log" | head -20
    fi
  } >"$build/$name-summary"
  echo "$status" >"$build/$name-status"
}

parallel=$(nproc)
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  fuzz_one "$name" &
done
wait

found=()
for name in "${targets[@]}"; do
  cat "$build/$name-summary"
  [ "$(cat "$build/$name-status")" = 0 ] || found+=("$name")
done

if [ ${#found[@]} -gt 0 ]; then
  echo "findings in: ${found[*]}"
  exit 1
fi
echo "no findings"
