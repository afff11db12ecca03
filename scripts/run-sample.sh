#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher on the generated sample book.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${LEXIVO_BUILD_DIR:-$here/build}/book/lexivo"
