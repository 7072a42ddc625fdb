#!/usr/bin/env bash
# Baseline of the backup round trip, done with the sqlite3 tool and gzip -1 on the
# same declaration: each of the three tables into a file of its own with its index,
# compressed; then unpacked, checked, and the rows replaced in one transaction.
#   base_copia.sh grava    <data folder> <scratch folder>
#   base_copia.sh restaura <data folder> <scratch folder>
set -euo pipefail
passo=$1
declaracao=$2/declaracao.db
pasta=$3
tabelas=(BD8EMP BD8VINC BD8RESP)
aspas() { printf "'%s'" "${1//\'/\'\'}"; }

case $passo in
grava)
  for t in "${tabelas[@]}"; do
    arquivo=$pasta/${t,,}.db
    rm -f "$arquivo" "$arquivo.gz"
    { sqlite3 "$declaracao" ".schema $t"
      echo "ATTACH $(aspas "$declaracao") AS origem; INSERT INTO main.$t SELECT * FROM origem.$t;"
    } | sqlite3 "$arquivo"
    gzip -1 "$arquivo"
  done
  ;;
restaura)
  anexos=""
  sql=""
  for t in "${tabelas[@]}"; do
    arquivo=$pasta/${t,,}.db
    gunzip -c "$arquivo.gz" >"$arquivo"
    [ "$(sqlite3 -readonly "$arquivo" 'PRAGMA quick_check')" = ok ]
    anexos+="ATTACH $(aspas "$arquivo") AS c_$t;"
    sql+="DELETE FROM $t; INSERT INTO $t SELECT * FROM c_$t.$t;"
  done
  sqlite3 "$declaracao" "$anexos BEGIN; $sql COMMIT;"
  ;;
*)
  echo "usage: $0 grava|restaura <data folder> <scratch folder>" >&2
  exit 2
  ;;
esac
