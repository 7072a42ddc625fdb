#!/usr/bin/env bash
# The layout check names each file that departs from .clang-format, wherever it lies and
# whatever its C or C++ extension, and fails; a file that keeps it passes unnamed. A small tree with the project's own table and
# layout.
set -euo pipefail
projeto=$1
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
cp "$projeto/README.md" "$projeto/.clang-format" "$arvore/"
mkdir -p "$arvore/platform" "$arvore/apoio"
cat >"$arvore/platform/Certo.h" <<'FIM'
#pragma once

#include <QString>

// Kept as .clang-format lays it out.
inline QString certo(int n)
{
    return QString::number(n);
}
FIM
cat >"$arvore/platform/Torto.cpp" <<'FIM'
#include "platform/Certo.h"

int torto(int n) { if (n>0) return n; return -n; }
FIM
printf '#pragma once\n\nnamespace Apoio {\n    int recuado();\n}\n' >"$arvore/apoio/Recuado.h"
printf 'inline int torto(int n) { return n>0 ? n : -n; }\n' >"$arvore/platform/Torto.inl"

status=0
saida=$("$projeto/scripts/formato" "$arvore" 2>&1) || status=$?
echo "$saida"
[ "$status" -eq 1 ] || { echo "the check ended with $status, not 1, on a tree with planted layouts"; exit 1; }
for esperado in 'platform/Torto.cpp: its layout differs from .clang-format' \
                'apoio/Recuado.h: its layout differs from .clang-format' \
                'platform/Torto.inl: its layout differs from .clang-format'; do
  grep -qxF "$esperado" <<<"$saida" || { echo "missing: $esperado"; exit 1; }
done
[ "$(grep -c ': its layout differs' <<<"$saida")" -eq 3 ] || { echo "a file laid out as .clang-format says named"; exit 1; }
