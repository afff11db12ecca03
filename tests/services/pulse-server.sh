#!/usr/bin/env bash
# A private PulseAudio server with a null sink, so the sound tests play real sound through a
# real server without a sound card and without touching the user's own server.
#   pulse-server.sh start <dir>   starts it; its socket is <dir>/native
#   pulse-server.sh stop <dir>    stops it
set -euo pipefail
action="${1:?start or stop}"
dir="${2:?server folder}"
pidfile="$dir/pulseaudio.pid"

stop_server() {
    [ -f "$pidfile" ] || return 0
    local pid
    pid="$(cat "$pidfile")"
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
    fi
    rm -f "$pidfile"
}

case "$action" in
start)
    stop_server # one left behind by an interrupted run
    rm -rf "$dir/runtime" "$dir/home" "$dir/native"
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    # As root it warns that it is meant for --system mode, and runs all the same; its own
    # runtime and home folders keep it apart from any server of the machine's user.
    XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" setsid pulseaudio \
        --daemonize=no --use-pid-file=no --system=no -n \
        --exit-idle-time=-1 --disallow-exit --disallow-module-loading \
        --load="module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
        --load="module-null-sink sink_name=lexivo_null rate=48000" \
        --log-target=stderr </dev/null >"$dir/pulseaudio.log" 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
        if pactl -s "unix:$dir/native" info >/dev/null 2>&1; then
            echo "PulseAudio server ready at unix:$dir/native"
            exit 0
        fi
        kill -0 "$(cat "$pidfile")" 2>/dev/null || break
        sleep 0.1
    done
    echo "PulseAudio server did not start:" >&2
    cat "$dir/pulseaudio.log" >&2
    stop_server
    exit 1
    ;;
stop)
    stop_server
    ;;
*)
    echo "usage: $0 start|stop <dir>" >&2
    exit 2
    ;;
esac
