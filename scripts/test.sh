#!/usr/bin/env bash
# Installs what is missing, builds Kivora and runs every test through ctest.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$ROOT/scripts/setup.sh"
kivora_build RelWithDebInfo
cd "$ROOT/build/RelWithDebInfo"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
