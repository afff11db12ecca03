#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Exits non-zero when any fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
cd "${LEXIVO_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)" "$@"
