#!/usr/bin/env bash
# Installs what is needed, builds Quillary with its tests and runs every test: once in a plain
# build, once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(nproc)

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DQUILLARY_TESTS=ON -DQUILLARY_ALONE_PAGES=ON
cmake --build build-tests -j"$jobs"
ctest --test-dir build-tests --output-on-failure -j"$jobs"

# The fidelity and real-world checks render with LibreOffice and gain nothing from sanitizers.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLARY_TESTS=ON -DQUILLARY_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE "fidelity|realworld|pages"
