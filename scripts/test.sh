#!/usr/bin/env bash
# Builds KORVEN and runs every test: the portable core natively under ASan and
# UBSan, the signal thread's and the worked-before loader's tests under
# ThreadSanitizer, a short fuzzing run of every reader of outside text
# (KORVEN_FUZZ_SECONDS each, default 8), and the Windows build's tests under
# Wine. Exits non-zero if anything fails.
#
# The Windows tests mostly wait for windows, timers and peers, so the cores
# are not busy while they run: the fuzzing runs beside them, and the Wine
# prefix they need is made while the native build runs. Both work at a lower
# priority than the tests.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

jobs=$(nproc)
failed=()
started=$SECONDS
stage() { echo; echo "=== $* ($(( SECONDS - started )) s in) ==="; }

prefix="$PWD/build/win/wineprefix"
mkdir -p build/win
( nice -n 10 scripts/wine-prefix.sh "$prefix" null >build/win/wine-prefix.log 2>&1
  echo $? >build/win/wine-prefix.status ) &
prefix_job=$!

# The fuzzing stage's output, printed once it has ended.
fuzz_log=build/fuzz-stage.log
run_fuzz() {
  mkdir -p build
  nice -n 10 scripts/fuzz.sh "${KORVEN_FUZZ_SECONDS:-8}" >"$fuzz_log" 2>&1
}
report_fuzz() {
  local status=$1
  stage "fuzzing the readers of outside text (ran beside the Windows tests)"
  cat "$fuzz_log"
  [ "$status" -eq 0 ] || failed+=(fuzz)
}

stage "native build (ASan, UBSan)"
if cmake -S . -B build/native -DKORVEN_SANITIZE=ON >/dev/null &&
   cmake --build build/native -j "$jobs"; then
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/native -j "$jobs" --output-on-failure --timeout 600 || failed+=(native)
else
  failed+=(native-build)
fi

stage "native threaded tests (ThreadSanitizer)"
if cmake -S . -B build/tsan -DKORVEN_SANITIZE=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread \
         -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null &&
   cmake --build build/tsan -j "$jobs" --target psk_runtime_native_tests worked_before_loader_tests \
                                            check_partial_loader_tests; then
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build/tsan/tests/native/psk/runtime/psk_runtime_native_tests --gtest_brief=1 || failed+=(tsan)
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build/tsan/tests/native/logbook/worked_before_loader_tests --gtest_brief=1 || failed+=(tsan-worked-before)
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    build/tsan/tests/native/logbook/check_partial_loader_tests --gtest_brief=1 || failed+=(tsan-check-partial)
else
  failed+=(tsan-build)
fi

stage "Windows build"
if cmake -S . -B build/win --toolchain cmake/mingw-w64-x86_64.cmake >/dev/null &&
   cmake --build build/win -j "$jobs"; then
  stage "library dependency graph (no cycle)"
  scripts/library-graph.sh build/win || failed+=(library-graph)
  stage "Windows tests under Wine"
  stop_own_prefixes() {
    for own in build/win/prefixes/*/; do
      [ -d "$own" ] && WINEPREFIX="$PWD/$own" wineserver -k 2>/dev/null || true
    done
  }
  # Test programs that need a desktop of their own clone the prefix afresh.
  stop_own_prefixes
  rm -rf build/win/prefixes
  wait "$prefix_job"
  if [ "$(cat build/win/wine-prefix.status 2>/dev/null)" != 0 ]; then
    cat build/win/wine-prefix.log
    failed+=(wine-prefix)
  fi
  run_fuzz &
  fuzz_job=$!
  # The Windows test programs mostly wait (for a peer, a timer, a window):
  # three to a core keep the cores busy, up to sixteen at once.
  wine_jobs=$(( jobs * 3 > 16 ? 16 : jobs * 3 ))
  ( export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    ctest --test-dir build/win -j "$wine_jobs" --output-on-failure --timeout 600 ) || failed+=(win32)
  stop_own_prefixes
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  wait "$fuzz_job"
  report_fuzz $?
else
  failed+=(win32-build)
  wait "$prefix_job"
  run_fuzz
  report_fuzz $?
fi

echo
echo "Test command took $(( SECONDS - started )) s."
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All KORVEN tests passed."
