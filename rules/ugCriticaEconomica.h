#pragma once

#include <QString>

// Field rules of the establishment's economic data (activity, legal nature, data-base
// month, size, SIMPLES option, closing of its activities) and of its participation
// in the workers' food programme (PAT). Stored texts in, a message number out.

QString CriticaCNAE(const QString &cnae);
QString CriticaNaturezaJuridica(const QString &naturezaJuridica);
QString CriticaNatJuPrefeitura(const QString &naturezaJuridica, const QString &razaoSocial);
QString CriticaCNAECondominio(const QString &cnae, const QString &razaoSocial);
QString CriticaMesDataBase(const QString &mes);
QString CriticaMesDataBaseObrigatorio(const QString &mes, const QString &indicadorOrviNegativa);
QString CriticaPorte(const QString &porte);
QString CriticaOptanteSimples(const QString &optante);
QString CriticaOptanteSimplesPorte(const QString &optante, const QString &porte);
// The closing date (ddmmyyyy) must lie in the reference year or the next one. With
// `estrita` an establishment that does not close must not leave the date empty.
QString CriticaDataEncerramento(const QString &indicador, const QString &data, const QString &anoReferencia,
                                bool estrita);

QString CriticaParticipaPAT(const QString &participa);
QString CriticaQtdVinculosPAT(const QString &quantidade);
QString CriticaVinculosPAT(const QString &participa, const QString &menor5, const QString &maior5);
QString CriticaPercentualPAT(const QString &percentual);
QString CriticaPercentuaisPAT(const QString &participa, const QString &servicoProprio, const QString &admCozinha,
                              const QString &refeicaoConvenio, const QString &refeicaoTransportadora,
                              const QString &cestaAlimento, const QString &alimentacaoConvenio);
