#!/usr/bin/env bash
# Runs a test program on a virtual X screen with a small window manager, so
# that window-manager behaviour (always on top, activation) is really exercised.
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v openbox >/dev/null; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  status=0
  "$@" || status=$?
  kill "$wm" 2>/dev/null || true
  exit "$status"
' run_under_xvfb "$@"
