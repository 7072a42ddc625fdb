#!/usr/bin/env bash
# Baseline of the reader, done with the sqlite3 tool on the same rows: the links the
# reader loaded into Te8Vinc, written out as CSV beforehand, imported with .import
# into a fresh table of Te8Vinc's shape with its key.
#   base_leitor.sh prepara <data folder> <scratch folder>   (not timed)
#   base_leitor.sh importa <scratch folder>
set -euo pipefail
case $1 in
prepara)
  sqlite3 "$2/trabalho.db" ".schema Te8Vinc" >"$3/te8vinc.sql"
  sqlite3 -csv "$2/trabalho.db" "SELECT * FROM Te8Vinc" >"$3/te8vinc.csv"
  ;;
importa)
  rm -f "$2/base.db"
  { cat "$2/te8vinc.sql"; echo ".import --csv $2/te8vinc.csv Te8Vinc"; } | sqlite3 "$2/base.db"
  ;;
*)
  echo "usage: $0 prepara <data folder> <scratch folder> | importa <scratch folder>" >&2
  exit 2
  ;;
esac
