#!/usr/bin/env bash
# Baseline of the writer, done with the sqlite3 tool and the shell on the same
# declaration: the links of BD8VINC read in key order, each formatted into a line of
# the link record's fixed widths (a six-digit number, the establishment's key, the
# fields upper-cased, 350 characters and CR LF), the lines split into volumes of the
# diskette's capacity, and each volume synced.
#   base_grava.sh <data folder> <capacity in bytes> <scratch folder>
set -euo pipefail
declaracao=$1/declaracao.db
capacidade=$2
pasta=$3
[[ $capacidade =~ ^[0-9]+$ ]]

# The link record after its key: field and width; no name, blanks.
campos=(CoPisPasepEmpregado:11 NoEmpregado:30 DaNascimentoEmpregado:8 CoNacionalidade:2 AnChegadaEmpregado:4
  CoInstrucao:1 CoCpfEmpregado:11 NuCartTrabEmpregado:11 DaAdmissaoEmpregado:8 CoTipoAdmissao:1
  VaSalContratualEmpregado:9 CoTipoSalarioContratual:1 HoSemanaisEmpregado:2 CoCbo:6 CoVinculo:2
  CoCausaDesligamento:2 DaDesligamentoEmpregado:4 VaJaneiroEmpregado:9 VaFevereiroEmpregado:9 VaMarcoEmpregado:9
  VaAbrilEmpregado:9 VaMaioEmpregado:9 VaJunhoEmpregado:9 VaJulhoEmpregado:9 VaAgostoEmpregado:9
  VaSetembroEmpregado:9 VaOutubroEmpregado:9 VaNovembroEmpregado:9 VaDezembroEmpregado:9
  Va13AdiantamentoEmpregado:9 Me13AdiantamentoEmpregado:2 Va13ParcelaFinalEmpregado:9 Me13ParcelaFinalEmpregado:2
  CoTipoRaca:1 InDeficienteFisico:1 InAlvaraEmpregado:1 VaAvisoPrevioEmpregado:9 InSexo:1 CoMotivoPrimAfas:2
  DaInicioprimeiroAfas:4 DaFinalPrimeiroAfas:4 CoMotivoSeguAfas:2 DaInicioSegundoAfas:4 DaFinalSegundoAfas:4
  CoMotivoTercAfas:2 DaInicioTerceiroAfas:4 DaFinalTerceiroAfas:4 QtDiasAfas:3 :26 TxUsoEmpregado:12)
formato="%06d%-14.14s%-2.2s2"
valores="row_number() OVER (), CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento"
for campo in "${campos[@]}"; do
  nome=${campo%:*}
  largura=${campo#*:}
  formato+="%-${largura}.${largura}s"
  if [ -n "$nome" ]; then valores+=", upper(\"$nome\")"; else valores+=", ''"; fi
done

rm -f "$pasta"/volume*
sqlite3 -batch -list -noheader -newline $'\r\n' "$declaracao" \
  "SELECT printf('$formato', $valores) FROM BD8VINC ORDER BY AnBase, CoCgcCeiEstabelecimento,
     NuPrefixoEstabelecimento, CoPisPasepEmpregado, DaAdmissaoEmpregado, NoEmpregado, NuSequencialRegistro" |
  split -l $((capacidade / 352)) -d -a 3 - "$pasta/volume"
sync "$pasta"/volume*
