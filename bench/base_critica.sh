#!/usr/bin/env bash
# Baseline of the consistency run, done with the sqlite3 tool on the same declaration:
# one scan reading every column of every link of BD8VINC, then as many finding rows as
# the run wrote inserted into a table of the findings' shape, in one transaction.
#   base_critica.sh <data folder> <findings> <scratch folder>
set -euo pipefail
pasta=$1
achados=$2
[[ $achados =~ ^[0-9]+$ ]]
destino=$3/achados.db
aspas() { printf "'%s'" "${1//\'/\'\'}"; }

rm -f "$destino"
sqlite3 "$pasta/trabalho.db" ".schema Te8ErrWa" | sqlite3 "$destino"
leitura=$(sqlite3 "$pasta/declaracao.db" \
  "SELECT 'SELECT count(*), sum(' || group_concat('length(\"' || name || '\")', ' + ') || ') FROM d.BD8VINC;'
   FROM pragma_table_info('BD8VINC')")
sqlite3 "$destino" <<SQL
ATTACH $(aspas "$pasta/declaracao.db") AS d;
$leitura
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $achados)
INSERT INTO Te8ErrWa
SELECT CASE WHEN i % 3 THEN 'ERR' ELSE 'WAR' END, printf('%014d', i / 2), '1', '01', '2', printf('%04d', 1000 + i % 97),
       'EMPRESA ' || (i / 200) || ' LTDA', printf('%011d', i / 2), 'EMPREGADO NUMERO ' || (i / 2), '01022000',
       '', printf('%04d', i % 13), 'CONTEUDO DO CAMPO ' || i, printf('%06d', i / 2)
FROM n;
COMMIT;
SQL
