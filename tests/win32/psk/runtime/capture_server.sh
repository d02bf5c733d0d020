#!/bin/sh
# Starts (start) or stops (stop) the sound server behind the capture pipe:
# a PulseAudio daemon of the test's own, reachable only through its socket
# in DIR, whose one source reads 16-bit little-endian stereo at 11025 frames
# per second from the named pipe PIPE, at the pace the pipe is written.
#   capture_server.sh start DIR PIPE
#   capture_server.sh stop DIR
set -eu
dir=$2
export HOME="$dir/server-home" XDG_RUNTIME_DIR="$dir/server-runtime"
unset PULSE_SERVER
pidfile="$XDG_RUNTIME_DIR/pulse/pid"

stop() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    rm -f "$pidfile"
  fi
}

case $1 in
start)
  pipe=$3
  command -v pulseaudio >/dev/null || { echo "pulseaudio is missing: run scripts/deps.sh" >&2; exit 1; }
  stop
  rm -f "$pipe" "$dir/server.socket"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  exec pulseaudio -n --daemonize=yes --use-pid-file=yes --system=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no --disable-shm=yes --log-target="file:$dir/server.log" \
    -L "module-native-protocol-unix socket=$dir/server.socket auth-anonymous=1" \
    -L "module-pipe-source source_name=korven_capture file=$pipe format=s16le rate=11025 channels=2"
  ;;
stop)
  stop
  ;;
esac
