#pragma once

#include "platform/Consulta.h"
#include "platform/Tabela.h"

#include <QImage>
#include <QRect>
#include <QString>

// The module of the responsible-person form and of the recording and rectification
// assistants: their tables and the state the pages of one assistant share.
// One instance at a time (`dmDadosResp`), made by the form or first page that needs it
// and freed with it. Nothing opens at creation.
class TdmDadosResp {
public:
    TdmDadosResp();
    ~TdmDadosResp();
    TdmDadosResp(const TdmDadosResp &) = delete;
    TdmDadosResp &operator=(const TdmDadosResp &) = delete;

    Tabela ta8Resp{QStringLiteral("BD8RESP")};
    Tabela ta8Emp{QStringLiteral("BD8EMP")};
    Tabela ta8Vinc{QStringLiteral("BD8VINC")};
    Tabela te8Emp{QStringLiteral("Te8Emp")};   // opened exclusively
    Tabela te8Vinc{QStringLiteral("Te8Vinc")}; // opened exclusively
    Tabela te8Resp{QStringLiteral("Te8Resp")};
    Consulta quEmpresas;
    Consulta quVinculos;

    // Where the first page of the recording assistant put itself, so every later page
    // takes the same place and size.
    struct Posicao {
        bool definida = false;
        QRect janela;
        QString titulo;
    };
    Posicao PosicaoAssistente;
    QString AnoBaseGravacao;
    bool EmRetificacao = false;
    bool FimAssistente = false;
    unsigned char ResultadoCritica = 0; // bits: 1 warnings, 2 errors, 4 interrupted
    QImage FiguraAssistente;
};

extern TdmDadosResp *dmDadosResp;
