#!/usr/bin/env bash
# Idle cost of KORVEN under Wine: the whole program in demo mode, receiving,
# with nothing happening, next to the engine stand-in as MMTTY.EXE. Reports
# the KORVEN process's CPU use (percent of one core, user + system time from
# /proc) and its resident memory at the start and end of the run.
#   bench/idle/measure_idle.sh [SECONDS] [--fast-demo] [--quiet-engine]
# The stand-in behaves as MMTTY does (its squelch and level reports ten times a
# second among them); --quiet-engine runs it without its unasked reports.
# Needs the Windows build (cmake --build build/win --target KORVEN
# mmtty_standin korven_demo_poke). The wineserver's own time is not counted.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
mode=""
engine_kind=faithful
for option in "${@:2}"; do
  case "$option" in
    --fast-demo) mode=--fast-demo ;;
    --quiet-engine) engine_kind=quiet ;;
    *) echo "unknown option $option"; exit 2 ;;
  esac
done
build=$PWD/build/win
prefix=$build/wineprefix-measure  # its own, so running tests do not disturb it
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -k 2>/dev/null || true  # a server left from an earlier run would hold up the set-up
scripts/wine-prefix.sh "$prefix" null

work=$(mktemp -d)
cp "$build/bin/KORVEN.EXE" "$work/KORVEN.EXE"
cp "$build/bin/mmtty_standin.exe" "$work/MMTTY.EXE"
[ "$engine_kind" = quiet ] && echo quiet > "$work/mmtty-standin-options.txt"
(cd "$work" && exec wine KORVEN.EXE) >/dev/null 2>&1 &
launcher=$!

# The Unix process of a program started in this run's own folder.
started_here() {
  for p in $(pgrep -u "$(id -u)" -f "$1" || true); do
    [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$work" ] && echo "$p"
  done
  return 0
}
# On any exit: end this run's KORVEN and its engine stand-in (by their own
# process ids) and tidy up the folder.
pid=""
cleanup() {
  local engine
  engine=$(started_here MMTTY.EXE | head -n1)
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$engine" ] && kill "$engine" 2>/dev/null
  wait "$launcher" 2>/dev/null
  rm -rf "$work"
  wineserver -k 2>/dev/null
  return 0
}
trap cleanup EXIT
for _ in $(seq 100); do
  pid=$(started_here KORVEN.EXE | head -n1)
  [ -n "$pid" ] && break
  sleep 0.2
done
if [ -z "$pid" ]; then echo "KORVEN.EXE did not start"; exit 1; fi

if [ "$mode" = "--fast-demo" ]; then
  "$build/wine-run" "$build/bin/korven_demo_poke.exe"
fi
sleep 10  # settle after start-up

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); m0=$(rss); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); m1=$(rss); s1=$(date +%s.%N)

awk -v t0="$t0" -v t1="$t1" -v s0="$s0" -v s1="$s1" -v hz="$hz" -v m0="$m0" -v m1="$m1" -v mode="${mode:-demo}" \
    -v engine="$engine_kind" 'BEGIN {
  wall = s1 - s0
  printf "mode %s, %s engine, %.0f s: CPU %.2f%% of one core; resident memory %d kB -> %d kB (%+d kB)\n",
         mode, engine, wall, 100 * (t1 - t0) / hz / wall, m0, m1, m1 - m0
}'

