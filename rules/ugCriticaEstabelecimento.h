#pragma once

#include <QString>

// Field rules of the establishment's identity, name, address and contact, and of the
// responsible person. Each takes the stored fixed-width texts and answers a message
// number of the catalogue ("0000": accepted; "X": longer than its field). The two
// inscription rules answer classifications instead: "0050" (and "0049" for the
// responsible person) valid as CNPJ and as CEI, "0051" CNPJ, "0052" CEI, "0056" CPF.
// A parameter taken by reference is trimmed in the caller's variable.

// Establishment identity.
QString CriticaInscricao(const QString &inscricao);
QString CriticaTipoInscricaoEstab(const QString &tipo);
QString CriticaInscricaoTipo(const QString &inscricao, const QString &tipo);
QString CriticaPrefixo(const QString &prefixo);
QString CriticaCEIVinculado(const QString &ceiVinculado);
QString CriticaCEIVinculadoTipo(const QString &tipo, const QString &ceiVinculado);
QString CriticaIndicadorOrviNegativa(const QString &indicador);
QString CriticaOrviNegativaCEI(const QString &indicador, const QString &tipo, const QString &ceiVinculado);

// Name, address and contact.
QString CriticaRazaoSocial(QString &razaoSocial, const QString &inscricao);
QString CriticaLogradouro(QString &logradouro);
QString CriticaNumeroEndereco(const QString &numero);
QString CriticaComplemento(QString &complemento);
QString CriticaNumeroOuComplemento(const QString &numero, const QString &complemento);
QString CriticaBairro(QString &bairro);
QString CriticaNomeObrigatorio(QString &nome);
QString CriticaDDD(const QString &ddd);
QString CriticaTelefone(const QString &telefone);
QString CriticaDDDTelefone(const QString &ddd, const QString &telefone);
QString CriticaEmail(QString &email);
QString CriticaUsoEmpresa(const QString &texto);

// Responsible person. `digitados` is how many characters the user typed; the
// inscription comes left-padded with zeros to 14 characters.
QString CriticaInscricaoResponsavel(const QString &inscricao, int digitados);
QString CriticaTipoInscricaoResponsavel(const QString &tipo);
QString CriticaData2004A(const QString &dataGeracao);
QString CriticaData2004B(bool retificacao, const QString &dataRetificacao);
