#!/usr/bin/env bash
# Prints how many fields the server's invoice reader gets right from the
# sample invoices: as text PDFs, and as photos and scans made from them
# (rasterised, turned a little and speckled). Builds the server tests first.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${VANTOREL_BUILD:-build/test}
cmake --build "$build" --target vantorel_server_tests >/dev/null
"$build/server/vantorel_server_tests" --gtest_filter='InvoiceReadingAccuracy.*' 2>/dev/null | grep -E "fields right|FAILED" || true
