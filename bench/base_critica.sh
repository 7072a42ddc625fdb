#!/usr/bin/env bash
# Baseline of the consistency run, done with the sqlite3 tool on the same declaration:
# one scan reading every column of every link of BD8VINC, then as many rows as the run
# wrote inserted into tables of the shape it keeps them in (the records that have
# findings, and the findings with their record's number), in one transaction.
#   base_critica.sh <data folder> <findings> <records> <scratch folder>
set -euo pipefail
pasta=$1
achados=$2
registros=$3
[[ $achados =~ ^[0-9]+$ && $registros =~ ^[0-9]+$ ]]
porRegistro=$(( registros > 0 ? registros : 1 ))
destino=$4/achados.db
aspas() { printf "'%s'" "${1//\'/\'\'}"; }

rm -f "$destino"
sqlite3 "$pasta/trabalho.db" ".schema Te8ErrReg" ".schema Te8ErrAch" | sqlite3 "$destino"
leitura=$(sqlite3 "$pasta/declaracao.db" \
  "SELECT 'SELECT count(*), sum(' || group_concat('length(\"' || name || '\")', ' + ') || ') FROM d.BD8VINC;'
   FROM pragma_table_info('BD8VINC')")
sqlite3 "$destino" <<SQL
ATTACH $(aspas "$pasta/declaracao.db") AS d;
$leitura
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $registros)
INSERT INTO Te8ErrReg (inscricao, tipoinscricao, prefixo, razaosocial, copispasep, noempregado, DaAdmissao, usoempresa)
SELECT printf('%014d', i / 100), '1', '01', 'EMPRESA ' || (i / 100) || ' LTDA', printf('%011d', i),
       'EMPREGADO NUMERO ' || i, '01022000', ''
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $achados)
INSERT INTO Te8ErrAch (registro, errwar, tiporegistro, retorno, lbl, Conteudo, Sequencial)
SELECT 1 + (i - 1) * $porRegistro / $achados, CASE WHEN i % 3 THEN 'err' ELSE 'war' END, '2',
       printf('%04d', 1000 + i % 97), printf('%04d', i % 13), 'CONTEUDO DO CAMPO ' || i, printf('%06d', i % 1000000)
FROM n;
COMMIT;
SQL
