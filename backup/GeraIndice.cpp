#include "backup/GeraIndice.h"

#include "db/ReparoIndices.h"
#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"

QList<PassoIndice> PassosGeraIndice()
{
    using Tipo = DefinicaoIndice::Tipo;
    TdmBrivon *b = dmBrivon;
    TdmEntradaDados *e = dmEntradaDados;
    // The table of a data module, or none when the module does not exist.
    auto daBrivon = [b](Tabela TdmBrivon::*membro) { return b ? QList<Tabela *>{&(b->*membro)} : QList<Tabela *>{}; };
    auto passo = [](const char *arquivo, const char *campos, QList<Tabela *> tabelas) {
        return PassoIndice{QString::fromLatin1(arquivo),
                           QStringLiteral("Main"),
                           QString::fromLatin1(campos),
                           Tipo::Primario,
                           tabelas,
                           {},
                           tabelas};
    };
    QList<Consulta *> ufCep = b ? QList<Consulta *>{&b->qryUfCep} : QList<Consulta *>{};

    QList<PassoIndice> passos{
        passo("TB8MSG.PX", "NuMensagem", daBrivon(&TdmBrivon::taMensagem)),
        passo("TB8VINC.PX", "CoVinculo", daBrivon(&TdmBrivon::taTpVinc)),
        passo("TB8BASE.PX", "MeDataBase", {}),
        passo("TB8CNAE.PX", "CoCNAE", daBrivon(&TdmBrivon::taCNAE)),
        passo("TB8DESL.PX", "CoCausaDesligamento", daBrivon(&TdmBrivon::taDesl)),
        passo("TB8INSTR.PX", "CoInstrucao", daBrivon(&TdmBrivon::taInstrucao)),
        passo("TB8MUNIC.PX", "CoMunicipio", daBrivon(&TdmBrivon::taMunicipio)),
        passo("TB8NACIO.PX", "CoNacionalidade", daBrivon(&TdmBrivon::taNacionalidade)),
        passo("TB8Raca.PX", "CoRaca", daBrivon(&TdmBrivon::taRaca)),
        passo("TB8NATJU.PX", "CoNaturezaJuridica", daBrivon(&TdmBrivon::taNatJu)),
        passo("TB8TPADM.PX", "CoTipoAdmissao", daBrivon(&TdmBrivon::taAdmissao)),
        passo("TB8TPSAL.PX", "CoTipoSalarioContratual", daBrivon(&TdmBrivon::taSalario)),
        passo("TBUF.PX", "CoUF;SgUF", daBrivon(&TdmBrivon::taUF)),
        {QStringLiteral("TBUF.XG0"),
         QStringLiteral("ISgUf"),
         QStringLiteral("SgUF"),
         Tipo::SemCaixa,
         daBrivon(&TdmBrivon::taUF),
         {},
         daBrivon(&TdmBrivon::taUF)},
        passo("TB8CBO.PX", "CoCbo", daBrivon(&TdmBrivon::taCBO)),
        {QStringLiteral("BD8VINC.PX"),
         QStringLiteral("Main"),
         QStringLiteral("AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;"
                        "DaAdmissaoEmpregado;NoEmpregado;NuSequencialRegistro"),
         Tipo::Primario,
         e ? QList<Tabela *>{&e->ta8Empreg} : QList<Tabela *>{},
         {},
         {}},
        {QStringLiteral("BD8EMP.PX"),
         QStringLiteral("Main"),
         QStringLiteral("AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento"),
         Tipo::Primario,
         e ? QList<Tabela *>{&e->ta8Empresa} : QList<Tabela *>{},
         {},
         {}},
        passo("TB8FXCEP.PX", "CoMunicipio", daBrivon(&TdmBrivon::taFaixaCEP)),
        passo("TB8Afast.PX", "CoAfastamento", daBrivon(&TdmBrivon::TaAfastamento)),
    };
    passos[12].fechaConsultas = ufCep;
    passos[13].fechaConsultas = ufCep;
    return passos;
}

bool GeraIndices(const std::function<void(int)> &progresso, const std::function<void()> &concluido)
{
    // An open query keeps a statement running, and the engine refuses to change an
    // index under it; the modules' queries are opened again by their users on demand.
    if (dmBrivon) {
        dmBrivon->quBd8Emp.close();
        dmBrivon->qryUfCep.close();
    }
    if (dmEntradaDados)
        for (Consulta *c :
             {&dmEntradaDados->quConVinculo, &dmEntradaDados->quBuscaEmpreg, &dmEntradaDados->quValidaEstab})
            c->close();
    const QList<PassoIndice> passos = PassosGeraIndice();
    for (qsizetype i = 0; i < passos.size(); ++i) {
        const PassoIndice &p = passos[i];
        for (Tabela *tabela : p.fecha)
            tabela->close();
        for (Consulta *consulta : p.fechaConsultas)
            consulta->close();
        bool refeito = false;
        try {
            refeito = CriaIndice(QStringLiteral("ORVI2003"), p.arquivo, p.nome, p.campos, p.tipo);
        } catch (const ErroMotor &) {
            // A table whose rows break the index (duplicate keys) is a damaged file.
        }
        if (!refeito)
            Dialogos::aviso(QStringLiteral("Arquivos com problemas. Reinstale novamente o sistema BRIVON2003."));
        for (Tabela *tabela : p.abre)
            tabela->open();
        if (!refeito)
            return false;
        if (progresso)
            progresso(int(i + 1));
    }
    if (concluido)
        concluido();
    Dialogos::aviso(QStringLiteral("Arquivos indexados com sucesso."));
    return true;
}
