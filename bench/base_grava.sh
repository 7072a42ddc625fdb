#!/usr/bin/env bash
# Baseline of the writer: the same bytes the writer put on its volumes, each volume
# written to a new file and synced to disk, as the writer closes each diskette.
#   base_grava.sh <scratch folder> <volume>...
set -euo pipefail
pasta=$1
shift
n=0
for volume in "$@"; do
  n=$((n + 1))
  dd if="$volume" of="$pasta/volume$n" bs=1M conv=fsync status=none
done
