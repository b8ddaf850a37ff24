#!/usr/bin/env bash
# Installs what is missing, builds Kivora and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$ROOT/scripts/setup.sh"
# The same build as scripts/test.sh, so a run after the tests compiles nothing.
kivora_build RelWithDebInfo kivora
APP="$ROOT/build/RelWithDebInfo/src/app/kivora"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Kivora under xvfb-run (a virtual screen)."
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$APP" "$@"
fi
exec "$APP" "$@"
