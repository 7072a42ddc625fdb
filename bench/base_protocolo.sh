#!/usr/bin/env bash
# Baseline of the protocol check: the MD5 of the same declaration file with md5sum.
#   base_protocolo.sh <declaration file>
set -euo pipefail
md5sum "$1" >/dev/null
