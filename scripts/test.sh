#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
FUZZ_BUILD="$ROOT/build-fuzz"
SANITIZE_BUILD="$ROOT/build-asan"
RELEASE_BUILD="$ROOT/build-release"
"$ROOT/scripts/setup.sh" "$BUILD"

# The libFuzzer targets, in a clang build of their own, each run briefly over seeds: the picture
# decoder's made in code, the validation rules' and Like patterns' written here, the report files'
# kept in fuzz/rtf-seeds.
build_fuzzers() {
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_BUILD" -DZARVO_BUILD_FUZZ=ON \
        -DZARVO_BUILD_TESTS=OFF -DZARVO_BUILD_BENCH=OFF >/dev/null &&
        cmake --build "$FUZZ_BUILD" --target fuzz_dib make_dib_seeds fuzz_rules fuzz_rtf --parallel "$(nproc)" >/dev/null
}

dib_seeds() {
    "$FUZZ_BUILD/fuzz/make_dib_seeds" "$1"
}

# The first byte picks the work: even reads a validation rule, odd matches a Like pattern (pattern,
# NUL, text).
rule_seeds() {
    local i=0 seed
    for seed in '\000> 0 And < 100' '\000In ("Food", "Drink") Or Is Null' '\000Not (Between 1 And 9)' \
        '\000>= #2001-02-03# And <= Date()' '\000Like "[A-Z]*#"' '\001[a-c]*#?\000b12x' '\001*[!0-9]\000x'; do
        printf "$seed" >"$1/seed$((i++))"
    done
}

# The report files' seeds are kept in the repository.
rtf_seeds() {
    cp "$ROOT"/fuzz/rtf-seeds/* "$1"/
}

# fuzz_one <target> <seed maker> <seconds>
fuzz_one() {
    local dir="$FUZZ_BUILD/$1"
    rm -rf "$dir" && mkdir -p "$dir/seeds" "$dir/corpus" && "$2" "$dir/seeds" &&
        "$FUZZ_BUILD/fuzz/$1" -max_total_time="$3" -print_final_stats=1 -artifact_prefix="$dir/" \
            "$dir/corpus" "$dir/seeds" >"$dir/fuzz.log" 2>&1
}

fuzz_status=0
if build_fuzzers; then
    for target in "fuzz_dib dib_seeds 30" "fuzz_rules rule_seeds 30" "fuzz_rtf rtf_seeds 30"; do
        set -- $target
        if fuzz_one "$1" "$2" "$3"; then
            echo "Fuzz $1 passed: $(grep -h 'number_of_executed_units' "$FUZZ_BUILD/$1/fuzz.log" || true)"
        else
            fuzz_status=1
            echo "Fuzz $1 FAILED:"
            tail -n 40 "$FUZZ_BUILD/$1/fuzz.log" 2>/dev/null || true
        fi
    done
else
    fuzz_status=1
    echo "The fuzz targets did not build."
fi

run_suite() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --no-tests=error --output-on-failure --parallel "$(nproc)" \
        --timeout 600)
}

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a build of its own
# without benchmarks or fuzzers. Every report ends the process it happens in with a failure, so the test
# fails: ASan stops at its first error, UBSan is built not to recover and told to halt, and LeakSanitizer
# checks each process at exit, with the few leaks of system libraries kept in lsan-suppressions.txt.
sanitized_suite() {
    cmake -S "$ROOT" -B "$SANITIZE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVO_SANITIZE=ON \
        -DZARVO_BUILD_BENCH=OFF -DZARVO_BUILD_FUZZ=OFF >/dev/null &&
        cmake --build "$SANITIZE_BUILD" --parallel "$(nproc)" &&
        ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
            LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan-suppressions.txt:print_suppressions=0" \
            UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 run_suite "$SANITIZE_BUILD"
}

# Every target as a user's Release build makes it, with the project's defaults (the benchmarks as the
# README has them built for measuring among them): the optimiser warns where the other builds do not,
# and warnings stop it like any other. Built only, never run here.
release_build() {
    cmake -S "$ROOT" -B "$RELEASE_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
        cmake --build "$RELEASE_BUILD" --parallel "$(nproc)" >"$RELEASE_BUILD/build.log" 2>&1
}

release_status=0
release_build || release_status=$?
if ((release_status != 0)); then
    echo "The Release build FAILED:"
    tail -n 40 "$RELEASE_BUILD/build.log" || true
fi

test_status=0
run_suite "$BUILD" || test_status=$?
sanitize_status=0
sanitized_suite || sanitize_status=$?
((sanitize_status == 0)) || echo "The sanitized suite FAILED."
((fuzz_status == 0 && release_status == 0 && test_status == 0 && sanitize_status == 0))
