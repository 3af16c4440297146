#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source under src/ (and the project headers
# they include), from a build's compile_commands.json. On demand, not part of CI; exits non-zero on any
# finding. The build must have been built once, so the generated moc files exist.
# Usage: scripts/tidy.sh [build-dir] [path-regex]   e.g. scripts/tidy.sh build 'src/core/'
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
FILES="${2:-src/}"

if [ ! -f "$BUILD/compile_commands.json" ]; then
    echo "No $BUILD/compile_commands.json: build first (scripts/setup.sh $BUILD)." >&2
    exit 2
fi
for tool in clang-tidy run-clang-tidy; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian package clang-tidy)." >&2; exit 2; }
done

# The configuration lives in $ROOT/.clang-tidy, which clang-tidy finds above each file.
# Compiler warnings stay warnings here: the compiler build is their gate, with its own -Werror.
run-clang-tidy -quiet -j "$(nproc)" -p "$BUILD" -extra-arg=-Wno-error -header-filter="^$ROOT/src/" "^$ROOT/$FILES"
