#!/usr/bin/env bash
# Builds the request fuzz target with clang into <build folder> and runs it
# over the stored corpus for a fixed number of inputs: a smoke test that the
# readers survive hostile input. FUZZ_RUNS sets the number (default 20000).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: smoke.sh <build folder>}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# New inputs go to a scratch folder: the stored corpus stays as committed.
"$build/fuzz_requests" -runs="${FUZZ_RUNS:-20000}" -seed=1 -max_len=4096 -timeout=10 \
  -artifact_prefix="$work/" "$work" "$here/corpus" 2>&1 | tail -n 3
