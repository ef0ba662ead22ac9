#!/usr/bin/env bash
# Installs what is needed, builds Quillary and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILLARY_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/bin/quillary
