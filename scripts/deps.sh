#!/usr/bin/env bash
# Installs, with apt-get, whatever of the build and test tools is missing.
# Sourced by the other scripts; safe to run again. A failed install stops the
# script; the caller's own shell options are kept (a test run goes on past a
# failing stage and reports it).
korven_caller_options=$(set +o)
set -euo pipefail

korven_packages=(
  cmake make ninja-build g++ clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  mingw-w64 wine wine64 xvfb x11-apps x11-utils imagemagick
  pulseaudio libasound2-plugins  # a sound server and ALSA's pulse plugin behind a Win32 test's capture input
)

korven_missing=()
for p in "${korven_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || korven_missing+=("$p")
done
if [ ${#korven_missing[@]} -gt 0 ]; then
  echo "Installing: ${korven_missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${korven_missing[@]}" >/dev/null
fi
# New build folders use Ninja, which schedules the many small test programs
# better than make; a folder configured earlier keeps its own generator.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
eval "$korven_caller_options"
