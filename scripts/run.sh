#!/usr/bin/env bash
# Builds KORVEN and starts it under Wine in a demo folder beside the engine
# stand-in (as MMTTY.EXE). With a display, KORVEN opens for the operator.
# Without one, it runs for a few seconds on a virtual display and a screenshot
# of the screen is saved; its path is printed. KORVEN_DPI=120 (or 144, 192...)
# runs it at that display scale, as Wine's "LogPixels" setting gives it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

cmake -S . -B build/win --toolchain cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build build/win -j "$(nproc)" --target KORVEN mmtty_standin dxbase_standin

demo="$PWD/demo"
mkdir -p "$demo"
cp build/win/bin/KORVEN.EXE "$demo/KORVEN.EXE"
cp build/win/bin/mmtty_standin.exe "$demo/MMTTY.EXE"
cp build/win/bin/dxbase_standin.exe "$demo/DXBASE.EXE"
if [ ! -f "$demo/mmtty-script.txt" ]; then
  cat > "$demo/mmtty-script.txt" <<'SCRIPT'
# What the engine stand-in "decodes" once KORVEN has answered its handshake.
500 freq 14085
300 text CQ CQ CQ DE W1AW W1AW K\r
400 text W1AW DE K6XYZ K6XYZ K\r
600 text K6XYZ DE W1AW GM OM UR 599 599 NAME JOHN QTH NEWINGTON CT GRID FN31PR\r
400 text HW CPY? K6XYZ DE W1AW KN\r
SCRIPT
fi

prefix="$demo/wineprefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

xvfb_pid=""
# The display scale the operator chose, kept in the demo's prefix.
set_scale() {
  if [ -n "${KORVEN_DPI:-}" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$KORVEN_DPI" /f >/dev/null 2>&1
  fi
}
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if [ -n "${DISPLAY:-}" ] && [ -z "${KORVEN_HEADLESS:-}" ]; then
  scripts/wine-prefix.sh "$prefix" x11
  set_scale
  (cd "$demo" && wine KORVEN.EXE)
  exit 0
fi

# Headless: a virtual display, a few seconds of KORVEN, a screenshot.
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
scripts/wine-prefix.sh "$prefix" x11
set_scale
(cd "$demo" && wine KORVEN.EXE </dev/null >/dev/null 2>&1 &)
sleep "${KORVEN_DEMO_SECONDS:-8}"
shot="$demo/korven-screenshot.png"
xwd -root -silent | convert xwd:- "$shot"
echo "Screenshot: $shot"
