#!/usr/bin/env bash
# Installs what is missing, builds Kivora and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$ROOT/scripts/setup.sh"
kivora_build Release kivora
APP="$ROOT/build/Release/src/app/kivora"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Kivora under xvfb-run (a virtual screen)."
  exec xvfb-run -a -s "-screen 0 1440x900x24" "$APP" "$@"
fi
exec "$APP" "$@"
