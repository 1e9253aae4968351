#!/usr/bin/env bash
# Prints a 16F877 program of 7,831 words (word arithmetic over four code
# pages) for the benchmarks.
set -euo pipefail
echo "DEVICE 16F877"
echo "DIM W0 AS WORD"
echo "DIM W1 AS WORD"
echo "DIM W2 AS WORD"
for _ in $(seq 1 390); do
  echo "W0 = W1 + W2"
  echo "W1 = W0 * 3"
done
