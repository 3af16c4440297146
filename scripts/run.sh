#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
"$ROOT/scripts/setup.sh" "$BUILD"
exec "$BUILD/src/app/zarvo-orders" "$@"
