#pragma once

#include "platform/Instrucao.h"
#include "rules/GravacaoAchados.h"
#include "rules/ugCriticaDeclaracao.h"
#include "rules/ugCriticaRemuneracao.h"
#include "rules/ugNotacaoCritica.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <utility>

// The inside of the consistency run, shared by its three sources: the driver and the
// findings table (ugCriticaDeclaracao.cpp), the responsible-person and establishment
// checks (ugCriticaDeclaracaoEstab.cpp) and the employment-link checks
// (ugCriticaDeclaracaoVinculo.cpp).
namespace CriticaDeclaracaoInterna {

// The fields each check reads, in the order they are selected: a row is a vector of
// texts indexed by these.
enum CampoResp {
    rCoCgcCeiResponsavel,
    rInInscrResponsavel,
    rNoResponsavelArquivo,
    rEdLogradouroRespArquivo,
    rNuLogradouroRespArquivo,
    rTxComplementoRespArquivo,
    rNoBairroRespArquivo,
    rCoCepRespArquivo,
    rCoMunicipioRespArquivo,
    rNoMunicipioRespArquivo,
    rSgUfRespArquivo,
    rNuFoneDDD,
    rNuFoneAssinante,
    rTxEMailRespArquivo,
    rInRetificacao,
    rDaRetificacao,
    rInAntecipacao,
    rDaGeracao,
    NCamposResp
};

enum CampoEmp {
    eAnBase,
    eCoCgcCeiEstabelecimento,
    eNuPrefixoEstabelecimento,
    eCoCgcVinculado,
    eNoRazaoEstabelecimento,
    eEdEstabelecimento,
    eNuEnderecoEstabelecimento,
    eTxComplemEstabelecimento,
    eNoBairroEstabelecimento,
    eCoCepEstabelecimento,
    eCoMunicipio,
    eNoMunicEstabelecimento,
    eSgUf,
    eNuDDD,
    eNuTelefone,
    eCoCnae,
    eCoNaturezaJuridica,
    eNuProprietEstabelecimento,
    eMeDataBase,
    eInInscrEstabelecimento,
    eInOrviNegEstabelecimento,
    eTxUsoEstabelecimento,
    eNuEstrangeirosEstabelec,
    eInOpcaoAberta,
    eInPorte,
    eInOptanteSimples,
    eInEncerramentoAtividade,
    eDaEncerramentoAtividade,
    eInParticipaPAT,
    eNuVinculoPatMaior5,
    eNuVinculoPatMenor5,
    ePoServicoProprio,
    ePoAdmCozinha,
    ePoRefeicaoConvenio,
    ePoRefeicaoTransportadora,
    ePoCestaAlimento,
    ePoAlimentacaoConvenio,
    eTxEmailEstabelecimento,
    NCamposEmp
};

enum CampoVinc {
    vAnBase,
    vCoCgcCeiEstabelecimento,
    vNuPrefixoEstabelecimento,
    vCoPisPasepEmpregado,
    vDaAdmissaoEmpregado,
    vNoEmpregado,
    vNuSequencialRegistro,
    vDaNascimentoEmpregado,
    vCoNacionalidade,
    vAnChegadaEmpregado,
    vCoInstrucao,
    vNuCartTrabEmpregado,
    vCoCpfEmpregado,
    vCoTipoAdmissao,
    vVaSalContratualEmpregado,
    vCoTipoSalarioContratual,
    vHoSemanaisEmpregado,
    vCoCbo,
    vCoVinculo,
    vCoCausaDesligamento,
    vDaDesligamentoEmpregado,
    vVaJaneiroEmpregado, // the twelve months follow in order
    vVaDezembroEmpregado = vVaJaneiroEmpregado + 11,
    vMe13AdiantamentoEmpregado,
    vVa13AdiantamentoEmpregado,
    vMe13ParcelaFinalEmpregado,
    vVa13ParcelaFinalEmpregado,
    vTxUsoEmpregado,
    vCoTipoRaca,
    vInDeficienteFisico,
    vVaAvisoPrevioEmpregado,
    vInAlvaraEmpregado,
    vInSexo,
    vCoMotivoPrimAfas,
    vDaInicioprimeiroAfas,
    vDaFinalPrimeiroAfas,
    vCoMotivoSeguAfas,
    vDaInicioSegundoAfas,
    vDaFinalSegundoAfas,
    vCoMotivoTercAfas,
    vDaInicioTerceiroAfas,
    vDaFinalTerceiroAfas,
    NCamposVinc
};

enum class Severidade { Erro, Aviso };

// A row of a finding: its label and its content. The content is a view: the rows
// are written within the call that names them, and most checks find nothing.
using LinhaAchado = std::pair<const char *, QStringView>;

// What the run keeps while the program runs.
struct EstadoCritica {
    bool PedidoInterrupcao = false;
    bool HouveErros = false;
    bool HouveAvisos = false;
    int SequencialErro = 0;
    bool InAntecipacao = false; // of the last run that checked the responsible person
};
EstadoCritica &estado();

// The birth and admission dates of the links of one establishment, by employee (the
// PIS/PASEP, with the name when the PIS/PASEP is all zeros), for the duplicate
// checks of all its links. The texts stay from one establishment to the next, so
// that reading the next allocates nothing.
class EmpregadosEstabelecimento {
public:
    struct Vinculo {
        QString chave, nascimento, admissao;
    };
    static QString chave(const QString &pis, const QString &nome);

    // The rows of `q`: PIS/PASEP, name, birth date, admission date.
    void le(Instrucao &q);
    void limpa() { m_quantos = 0; }
    // The links of the employee of this key.
    std::span<const Vinculo> doEmpregado(const QString &chave) const;

private:
    QVector<Vinculo> m_vinculos;
    qsizetype m_quantos = 0; // the first ones are this establishment's, in key order
};

// The program's base year, as a few rules take it.
inline const QString AnoBase = QStringLiteral("2003");

// The general text form of a number: up to 15 significant digits, whole numbers
// without decimals.
QString TextoGeral(double valor);

class Execucao {
public:
    Execucao(const ProgressoCritica &progresso, const QString &banco, bool usaTabelasTrabalho, bool modoAnalise);

    // The two passes; answers false when the user stopped the run.
    bool executa(const QList<bool> *selecao, const QString &anoFiltro, bool criticaResp);
    // Writes the findings still waiting to be written.
    void concluiAchados();

private:
    // Driver.
    void abreTabelas();
    void preparaTabelas();
    void leResponsavel();
    bool leEstabelecimento(const EstabelecimentoCritica &chave);
    void avancaProgresso();
    bool verificaInterrupcao();
    void processaMensagens(bool sempre);
    bool criticaVinculos(int &contagem);
    void leEmpregados();
    void criticaEstrangeiros(int contagem);

    // Findings.
    void achado(Severidade severidade, int tipoRegistro, const QString &retorno,
                std::initializer_list<LinhaAchado> linhas);
    void gravaErro(Severidade severidade, int tipoRegistro, const QString &retorno, const char *rotulo,
                   QStringView conteudo);
    // The rows of a finding when the code is not "0000"; answers whether it is. Most
    // checks find nothing: that answer costs no call.
    bool confere(int tipoRegistro, Severidade severidade, const QString &codigo,
                 std::initializer_list<LinhaAchado> linhas)
    {
        if (NotacaoCritica::aceito(codigo))
            return true;
        achado(severidade, tipoRegistro, codigo, linhas);
        return false;
    }
    // Errors of the current record type.
    bool erro(const QString &codigo, std::initializer_list<LinhaAchado> linhas)
    {
        return confere(m_tipoRegistro, Severidade::Erro, codigo, linhas);
    }
    bool aviso(const QString &codigo, std::initializer_list<LinhaAchado> linhas)
    {
        return confere(m_tipoRegistro, Severidade::Aviso, codigo, linhas);
    }

    // Responsible person and establishment (ugCriticaDeclaracaoEstab.cpp).
    void criticaResponsavel();
    void criticaInscricaoResponsavel();
    void criticaEstabelecimento();
    void criticaAnoBase();
    void criticaCEIVinculado();
    void criticaVinculosPAT();
    void criticaPercentuaisPAT();
    QString codigoUf(const QString &sgUf) const;

    // Employment link (ugCriticaDeclaracaoVinculo.cpp).
    void criticaVinculo();
    void criticaAdmissao();
    void criticaMesmoEmpregado();
    void criticaNascimentoDiferente();
    void criticaAnoChegada();
    void criticaTipoVinculo();
    void criticaDesligamento();
    // The previous month as stored and as read, for the check of a misplaced separator.
    struct MesAnterior {
        QStringView valor;
        ValorMensal lido;
    };
    void criticaMes(int mes, const ReferenciaMensal &referencia, MesAnterior &anterior);
    void criticaDecimoTerceiro();
    // The year's pay as checks 30 and 31 read it, once: a value that is empty or not
    // made of digits only (a blank among them too) is none.
    struct RemuneracaoAno {
        std::array<std::optional<qint64>, 12> meses;
        qint64 decimo = 0; // the two instalments, none counting as 0
    };
    RemuneracaoAno remuneracaoAno() const;
    void criticaSemRemuneracao(const RemuneracaoAno &ano);
    void criticaMediaDecimoTerceiro(const RemuneracaoAno &ano);
    void criticaDataAfastamento(CampoVinc campo, const char *rotuloData, const char *rotuloDesligamento);
    void erroNaDataDoAno(const QString &codigo, const char *rotulo, const QString &diaMes, LinhaAchado outra);
    QString rotuloTipoEstabelecimento() const;

    const QString &r(CampoResp c) const { return m_resp[c]; }
    const QString &e(CampoEmp c) const { return m_emp[c]; }
    const QString &v(CampoVinc c) const { return m_vinc[c]; }

    const ProgressoCritica &m_progresso;
    QString m_banco;
    bool m_trabalho;
    bool m_modoAnalise;

    QString m_tabResp, m_tabEmp, m_tabVinc; // qualified names
    QString m_vinculosTrabalho;             // the work table of the links, when the run reads it
    Instrucao m_quResp, m_quEmp, m_quVinculos, m_quEmpregados;
    EmpregadosEstabelecimento m_empregados;     // of the establishment being checked
    std::unique_ptr<GravacaoAchados> m_achados; // from the first finding on
    // The records of the findings of the establishment and of the link being checked, 0 before their first.
    qint64 m_registroEstabelecimento = 0;
    qint64 m_registroVinculo = 0;
    int m_tipoRegistro = 0; // of the checks going on

    QVector<QString> m_resp, m_emp, m_vinc;
    QString m_anoBaseEstab;                  // the establishment's base year, as check 2 keeps it
    QString m_anoReferencia;                 // of the link's establishment, as text
    QString m_pisGravado, m_admissaoGravada; // taken when a link's checks begin
    int m_nascimentosDiferentes = 0;         // found by check 3, written by check 8

    double m_passo = 0;
    double m_processados = 0;
    int m_posicao = 0;
    QElapsedTimer m_relogio;
    bool m_bombeou = false;
};

} // namespace CriticaDeclaracaoInterna
