#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Fixed-column items of the selection lists; the users of a choice cut the key
// fields back out of them by column.

// Columns 1-18 the formatted inscription, 21-22 the prefix, 25 on the name.
QString ItemListaEstabelecimento(const QString &CoCgcCeiEstabelecimento, const QString &InInscrEstabelecimento,
                                 const QString &NuPrefixoEstabelecimento, const QString &NoRazaoEstabelecimento);
// Ordem "0": PIS/PASEP 1-14, admission 17-26, name from 29;
// otherwise name 1-30, PIS/PASEP 33-46, admission 49-58.
QString ItemListaVinculo(const QString &CoPisPasepEmpregado, const QString &DaAdmissaoEmpregado,
                         const QString &NoEmpregado, const QString &Ordem);
// The characters of the widest link item (fields at their stored widths).
constexpr int LarguraItemVinculo = 58;
// The columns the links of one establishment are listed by: Ordem "0" PIS/PASEP
// (the table's primary index), otherwise name; every key column, so no two
// links tie.
QStringList ColunasOrdemEmpregados(const QString &Ordem);

// Items of the establishments of the base year, from the shared query quBd8Emp:
// Opcao "N" keeps those with employees; Ordem "0" by inscription and prefix,
// otherwise by name.
QStringList ItensEstabelecimentos(const QString &AnoBase, const QString &Opcao, const QString &Ordem);
// Items of the links of one establishment; Ordem "0" by PIS/PASEP (and its layout), otherwise by name.
QStringList ItensEmpregados(const QString &AnoBase, const QString &CoCgcCei, const QString &Prefixo,
                            const QString &Ordem);

QString RetiraMascara(const QString &S); // without ".", "/" and "-"

// Notice of an operation left open on the establishment ("0500" to "0504" by
// InOpcaoAberta), then the marker is cleared. An empty marker shows nothing.
void AvisaOpcaoAberta(const QString &AnBase, const QString &Inscricao, const QString &Prefixo);
