#!/usr/bin/env bash
# Installs the two command-line ledger programs the benchmark is timed against
# (Debian packages ledger and hledger; only this benchmark needs them), builds
# the benchmark and runs it. Arguments go to ledger_bench
# (--lines N --repeats R --dir DIR --no-tools).
set -euo pipefail
cd "$(dirname "$0")/../.."

missing=()
for p in ledger hledger; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# An existing build folder keeps its own settings; a new one is optimised.
build=${VANTOREL_BUILD_DIR:-build/bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
  scripts/setup
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target ledger_bench
"$build/bench/ledger/ledger_bench" "$@"
