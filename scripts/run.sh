#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
"$ROOT/scripts/setup.sh" "$BUILD"

# The first place the program looks for a database: give it a writable copy of the sample once.
# The built copy beside the program stays untouched.
DATA="${XDG_DATA_HOME:-$HOME/.local/share}/RORudovu/Ordersdb"
if [ ! -e "$DATA/Sampledb.mdb" ]; then
    mkdir -p "$DATA"
    # Copied under another name and renamed, so an interrupted copy is never taken for the database.
    cp "$BUILD/src/app/Sampledb.mdb" "$DATA/Sampledb.mdb.part"
    chmod u+w "$DATA/Sampledb.mdb.part"
    mv "$DATA/Sampledb.mdb.part" "$DATA/Sampledb.mdb"
fi

exec "$BUILD/src/app/zarvo-orders" "$@"
