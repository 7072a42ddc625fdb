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
  # Every statement of the schema is one line: each table file takes its table's.
  mapfile -t esquema < <(sqlite3 "$declaracao" .schema)
  for t in "${tabelas[@]}"; do
    arquivo=$pasta/${t,,}.db
    rm -f "$arquivo" "$arquivo.gz"
    { for linha in "${esquema[@]}"; do [[ $linha == *"\"$t\" ("* ]] && echo "$linha"; done
      echo "ATTACH $(aspas "$declaracao") AS origem; INSERT INTO main.$t SELECT * FROM origem.$t;"
    } | sqlite3 "$arquivo"
  done
  gzip -1 "$pasta"/bd8*.db
  ;;
restaura)
  gunzip -k -f "$pasta"/bd8*.db.gz
  anexos=""
  conferencia=""
  sql=""
  for t in "${tabelas[@]}"; do
    anexos+="ATTACH $(aspas "$pasta/${t,,}.db") AS c_$t;"
    conferencia+="PRAGMA c_$t.quick_check;"
    sql+="DELETE FROM $t; INSERT INTO $t SELECT * FROM c_$t.$t;"
  done
  [ "$(sqlite3 "$declaracao" "$anexos $conferencia")" = $'ok\nok\nok' ]
  sqlite3 "$declaracao" "$anexos BEGIN; $sql COMMIT;"
  ;;
*)
  echo "usage: $0 grava|restaura <data folder> <scratch folder>" >&2
  exit 2
  ;;
esac
