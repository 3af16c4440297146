#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
FUZZ_BUILD="$ROOT/build-fuzz"
"$ROOT/scripts/setup.sh" "$BUILD"

# The picture decoder's fuzz target, in a clang build of its own, run briefly over seeds made in code.
fuzz_pictures() {
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -DZARVO_BUILD_FUZZ=ON \
        -DZARVO_BUILD_TESTS=OFF -DZARVO_BUILD_BENCH=OFF >/dev/null &&
        cmake --build "$FUZZ_BUILD" --target fuzz_dib make_dib_seeds --parallel "$(nproc)" >/dev/null &&
        rm -rf "$FUZZ_BUILD/seeds" "$FUZZ_BUILD/corpus" &&
        mkdir -p "$FUZZ_BUILD/seeds" "$FUZZ_BUILD/corpus" &&
        "$FUZZ_BUILD/fuzz/make_dib_seeds" "$FUZZ_BUILD/seeds" &&
        "$FUZZ_BUILD/fuzz/fuzz_dib" -max_total_time=30 -print_final_stats=1 \
            -artifact_prefix="$FUZZ_BUILD/" "$FUZZ_BUILD/corpus" "$FUZZ_BUILD/seeds" >"$FUZZ_BUILD/fuzz.log" 2>&1
}

fuzz_status=0
if fuzz_pictures; then
    echo "Fuzz fuzz_dib passed: $(grep -h 'number_of_executed_units' "$FUZZ_BUILD/fuzz.log" || true)"
else
    fuzz_status=1
    echo "Fuzz fuzz_dib FAILED:"
    tail -n 40 "$FUZZ_BUILD/fuzz.log" 2>/dev/null || true
fi

cd "$BUILD"
test_status=0
QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure --parallel "$(nproc)" --timeout 600 ||
    test_status=$?
((fuzz_status == 0 && test_status == 0))
