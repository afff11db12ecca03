#!/usr/bin/env bash
# Stops a scheduler that cups-start.sh started in <folder>.
#   cups-stop.sh <folder>
set -uo pipefail
dir="$1"
[ -f "$dir/pid" ] || exit 0
pid="$(cat "$dir/pid")"
if kill -0 "$pid" 2>/dev/null && grep -q cupsd "/proc/$pid/cmdline" 2>/dev/null; then
    kill -TERM "$pid"
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
fi
rm -f "$dir/pid"
[ -f "$dir/short-folder" ] && rm -rf "$(cat "$dir/short-folder")" "$dir/short-folder"
exit 0
