#pragma once

#include <QList>
#include <QString>

// The choice of a rectification: chosen establishments of the base year and, for
// each with employees, its chosen links in the order they were chosen.
struct VinculoRetificacao {
    QString CoPisPasepEmpregado;
    QString DaAdmissaoEmpregado;
    QString NoEmpregado; // only for a PIS/PASEP of eleven zeros, told apart by name
    int indice = -1;     // of its item in the links list
};

struct EstabelecimentoRetificacao {
    QString AnBase;
    QString CoCgcCeiEstabelecimento;
    QString NuPrefixoEstabelecimento;
    int posicao = -1;
    bool comEmpregados = false;
    bool escolhido = false;
    QList<VinculoRetificacao> vinculos;
};

// Empties Te8Resp, Te8Emp and Te8Vinc and copies into them the responsible person,
// every chosen establishment and every chosen link, all in one transaction. A choice
// that cannot be copied whole copies nothing: "1925" for an establishment or a link
// no longer in the database, "1926" for a link chosen twice, the engine's message for
// any other failure; false after the message.
bool CopiaSelecaoRetificacao(const QList<EstabelecimentoRetificacao> &escolha);

// Creates the three work tables as copies of the declaration tables with their
// indexes; false when one cannot be created.
bool CriaTabelasRetificacao();
