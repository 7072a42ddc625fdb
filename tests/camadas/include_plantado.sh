#!/usr/bin/env bash
# The layer check refuses an include that climbs to a higher layer, in quotes or in angle
# brackets, with a leading "./" or without, one that names no folder, one that names its
# header through a macro, and one that reaches a higher layer through a side folder the
# table does not list (each naming file and line), and names each source of such a folder
# once, in a small tree laid out by the project's own table. Angle brackets that name no
# folder of the project are the system's and Qt's; the build's moc output passes. Sources
# of every C and C++ extension are judged.
set -euo pipefail
projeto=$1
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
cp "$projeto/README.md" "$arvore/"
mkdir -p "$arvore/platform" "$arvore/entry" "$arvore/rules" "$arvore/apoio"
printf '#pragma once\n' >"$arvore/entry/Forma.h"
printf '#pragma once\n' >"$arvore/platform/Base.h"
printf '#pragma once\n' >"$arvore/rules/Regra.h"
printf '#pragma once\n#include "rules/Regra.h"\n#include "platform/Base.h"\n' >"$arvore/apoio/Ponte.h"
printf '#pragma once\n' >"$arvore/platform/Base.hpp"
printf '#include "platform/Base.h"\n#include "entry/Forma.h"\n#include <entry/Forma.h>\n#include <QString>\n#include <apoio/Ponte.h>\n' \
  >"$arvore/platform/Motor.cpp"
printf '#include "./entry/Forma.h"\n#include <./entry/Forma.h>\n#define FORMA "entry/Forma.h"\n# include FORMA\n' \
  >>"$arvore/platform/Motor.cpp"
printf '#include "entry/Forma.h"\n#include "platform/Base.h"\n#include "Forma.h"\n#include <platform/Base.h>\n' \
  >"$arvore/entry/Forma.cpp"
printf '#include "./platform/Base.h"\n#include <./platform/Base.hpp>\n#include "Forma.moc"\n#include "moc_Forma.cpp"\n' \
  >>"$arvore/entry/Forma.cpp"
extensoes=(cc cxx c hpp hh hxx ipp inl)
for extensao in "${extensoes[@]}"; do
  printf '#include "platform/Base.hpp"\n#include "entry/Forma.h"\n' >"$arvore/platform/Fonte.$extensao"
done

if saida=$("$projeto/scripts/camadas" "$arvore" 2>&1); then
  echo "the check passed a tree with a planted upward include"
  exit 1
fi
echo "$saida"
for esperado in 'platform/Motor.cpp:2: platform/ may not include entry/Forma.h' \
                'platform/Motor.cpp:3: platform/ may not include entry/Forma.h' \
                'entry/Forma.cpp:3: "Forma.h" is not a path from the project root' \
                "platform/Motor.cpp:5: platform/ may not include apoio/Ponte.h (its folder is not in README.md's table of layers)" \
                "apoio/Ponte.h: its folder is not in README.md's table of layers" \
                'platform/Motor.cpp:6: platform/ may not include entry/Forma.h' \
                'platform/Motor.cpp:7: platform/ may not include entry/Forma.h' \
                'platform/Motor.cpp:9: #include FORMA names its header through a macro'; do
  grep -qF "$esperado" <<<"$saida" || { echo "missing: $esperado"; exit 1; }
done
for extensao in "${extensoes[@]}"; do
  grep -qxF "platform/Fonte.$extensao:2: platform/ may not include entry/Forma.h (entry/)" <<<"$saida" \
    || { echo "missing: the upward include of platform/Fonte.$extensao"; exit 1; }
done
[ "$(grep -cE '^[a-z]+/[A-Za-z]+\.[a-z]+:' <<<"$saida")" -eq $((8 + ${#extensoes[@]})) ] || { echo "sound includes refused"; exit 1; }
