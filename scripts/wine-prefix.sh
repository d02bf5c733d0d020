#!/usr/bin/env bash
# Prepares a Wine prefix for KORVEN's tests or demo and starts its wineserver.
#   wine-prefix.sh PREFIX null   headless: Wine's null graphics driver, no X display needed
#   wine-prefix.sh PREFIX x11    a real (or virtual) X display
# The wineserver is left running persistently; stop it with
#   WINEPREFIX=PREFIX wineserver -k
set -euo pipefail
prefix=$(realpath -m "$1")
driver=${2:-null}

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

quiet() { "$@" </dev/null >/dev/null 2>&1; }

# A server left running by an earlier run would never end: stop it first.
quiet wineserver -k || true

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  quiet wineboot --init
fi

# Registry values must be in place before the wineserver that uses them starts.
quiet wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d "" /f
quiet wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f
quiet wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
if [ "$driver" = null ]; then
  quiet wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
else
  quiet wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f || true
fi
quiet wineserver -w

# A persistent server, warmed up with stdio away from any caller's pipes, so
# that the background processes Wine starts do not hold a test runner's output.
quiet wineserver -p
quiet wine cmd /c exit
