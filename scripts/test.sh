#!/usr/bin/env bash
# Builds KORVEN and runs every test: the portable core natively under ASan and
# UBSan, the signal thread's and the worked-before loader's tests under
# ThreadSanitizer, a short fuzzing run of every reader of outside text
# (KORVEN_FUZZ_SECONDS each, default 8), and the Windows build's tests under
# Wine. Exits non-zero if anything fails.
#
# The Windows tests mostly wait for windows, timers and peers, so the cores
# are not busy while they run: the ThreadSanitizer stage and the fuzzing run
# beside them, and the Wine prefix they need is made while the native build
# runs. All three work at a lower priority than the tests.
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

# The stages that run beside the Windows tests, at a lower priority: the
# ThreadSanitizer build and tests, then the fuzzing. Their output is printed
# once they have ended; each failure is named in build/beside-failed.
beside_log=build/beside-stages.log
beside_failed=build/beside-failed
run_tsan() {
  local tsan_options="halt_on_error=1 second_deadlock_stack=1"
  if cmake -S . -B build/tsan -DKORVEN_SANITIZE=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread \
           -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null &&
     cmake --build build/tsan -j "$jobs" --target psk_runtime_native_tests worked_before_loader_tests \
                                              check_partial_loader_tests; then
    TSAN_OPTIONS="$tsan_options" build/tsan/tests/native/psk/runtime/psk_runtime_native_tests --gtest_brief=1 ||
      echo tsan >>"$beside_failed"
    TSAN_OPTIONS="$tsan_options" build/tsan/tests/native/logbook/worked_before_loader_tests --gtest_brief=1 ||
      echo tsan-worked-before >>"$beside_failed"
    TSAN_OPTIONS="$tsan_options" build/tsan/tests/native/logbook/check_partial_loader_tests --gtest_brief=1 ||
      echo tsan-check-partial >>"$beside_failed"
  else
    echo tsan-build >>"$beside_failed"
  fi
}
run_beside() {
  mkdir -p build
  : >"$beside_failed"
  {
    echo "=== native threaded tests (ThreadSanitizer) ==="
    run_tsan
    echo
    echo "=== fuzzing the readers of outside text ==="
    scripts/fuzz.sh "${KORVEN_FUZZ_SECONDS:-8}" || echo fuzz >>"$beside_failed"
  } >"$beside_log" 2>&1
}
report_beside() {
  stage "ThreadSanitizer and fuzzing (ran beside the Windows tests)"
  cat "$beside_log"
  while read -r name; do failed+=("$name"); done <"$beside_failed"
}

stage "native build (ASan, UBSan)"
if cmake -S . -B build/native -DKORVEN_SANITIZE=ON >/dev/null &&
   cmake --build build/native -j "$jobs"; then
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/native -j "$jobs" --output-on-failure --timeout 600 || failed+=(native)
else
  failed+=(native-build)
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
  ( renice -n 10 -p "$BASHPID" >/dev/null; run_beside ) &
  beside_job=$!
  # The Windows test programs mostly wait (for a peer, a timer, a window):
  # three to a core keep the cores busy, up to sixteen at once.
  wine_jobs=$(( jobs * 3 > 16 ? 16 : jobs * 3 ))
  ( export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    ctest --test-dir build/win -j "$wine_jobs" --output-on-failure --timeout 600 ) || failed+=(win32)
  stop_own_prefixes
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  wait "$beside_job"
  report_beside
else
  failed+=(win32-build)
  wait "$prefix_job"
  run_beside
  report_beside
fi

echo
echo "Test command took $(( SECONDS - started )) s."
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All KORVEN tests passed."
