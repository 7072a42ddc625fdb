#pragma once

#include "declfile/LayoutsDeclaracao.h"
#include "platform/Instrucao.h"
#include "platform/Tabela.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// How the owner follows an analysis. Between records the events are pumped at most
// once per `intervaloMs` (0: at every record); a window asks for IntervaloJanela, a
// few times a second, as a record costs microseconds and a pass of the events far more.
struct AcompanhamentoAnalise {
    std::function<void(int posicao)> progresso; // 0 to 100
    std::function<void()> processaEventos;      // pending window messages (repaint, Cancel)
    int intervaloMs = 0;
    static constexpr int IntervaloJanela = 40;
};

// One row of the work table Te8Stru: a record involved in a structural error.
struct LinhaErroEstrutura {
    QString CoMsg;
    QString Sequencia;
    QString InscricaoPrefixo;
    QString TipoCampo;
    QString PosicaoInicial;
    QString Conteudo;
};

// The structural reader: the one piece that reads a declaration file. It copies the
// file into the work file "R01TXZZZ.$$$" of the data folder, frames it into records
// by the terminator of the first one, tests every record and the order of the record
// types, and loads the header, establishments and links into the work tables
// Te8Resp, Te8Emp and Te8Vinc in one transaction. The first structural error ends
// the run and leaves its rows in Te8Stru and no work table.
//
// The file comes from outside: only a regular file is read, never more than a
// million records, and every column past the bytes of a record reads as absent.
class TAnaliseEstrutura {
public:
    enum Resultado : unsigned char { Analisado = 0, ErroEstrutura = 1, Interrompido = 4, Retificacao = 8 };

    static const QString ArquivoTrabalho; // "R01TXZZZ.$$$"
    static constexpr qint64 MaximoRegistros = 1000000;

    explicit TAnaliseEstrutura(AcompanhamentoAnalise acompanhamento = {});
    ~TAnaliseEstrutura();
    TAnaliseEstrutura(const TAnaliseEstrutura &) = delete;
    TAnaliseEstrutura &operator=(const TAnaliseEstrutura &) = delete;

    // Read the file in the previous year's layout (306 columns); the import of the
    // previous year sets it before each call.
    bool LayoutAnterior = false;

    // 0 the file is sound, 8 sound and marked as a rectification, 1 structural error
    // (rows in Te8Stru), 4 interrupted by the user or not read at all (a file that
    // cannot be copied, after its warning). The work tables of an earlier file are
    // dropped first in every case. `ModoImportacao` is forced for the previous layout.
    // An engine failure while the tables are written passes to the caller, with the
    // work tables and the work file removed.
    unsigned char Analisa(const QString &NomeArquivo, int AnoBase, const QString &PastaDados, int &QtdEstabelecimentos,
                          int &QtdVinculos, bool ModoImportacao);
    // Asks the running analysis to stop; it asks the user first.
    void Cancela() { m_cancela = true; }
    // True while Analisa runs; a call made meanwhile (through processed events) is refused.
    bool AnaliseEmCurso() const { return m_emCurso; }

    int TamanhoRegistro() const { return m_estrutura.TamanhoRegistro; }

    // Drops a table of the work database when it exists; a table of the user's data
    // of the same name is never touched.
    static void ApagaTabelaTrabalho(const QString &tabela);

    // A byte as the error rows show it: itself when printable or a letter of the
    // Windows character set, else two hexadecimal digits and "(hexadecimal)".
    static QString CaracterParaTexto(unsigned char byte);

private:
    unsigned char ExecutaAnalise(const QString &NomeArquivo, const QString &PastaDados, bool ModoImportacao);
    bool CopiaArquivo(const QString &origem, const QString &destino);
    void CriaTabelasTrabalho();
    void ApagaTabelasTrabalho();
    void AbreTabelas();
    void FechaTabelas();
    bool Le(const QString &arquivo);
    bool ProcessaRegistro(qsizetype disponiveis, qint64 restantes);
    bool ConfereInterrupcao();
    void ProcessaEventos(bool sempre);
    void Progresso(int posicao);

    // The loaders: true when the record is loaded, false after recording its error.
    bool CarregaRegistroTipo0();
    bool CarregaRegistroTipo1();
    bool CarregaRegistroTipo2();
    bool CarregaRegistroTipo9();
    void GravaContagens();

    void RegistraErro(int codigo);
    LinhaErroEstrutura Linha(int codigo, bool atual, const QString &tipo, const QString &posicao,
                             const QString &conteudo) const;
    void GravaErros(const QString &anoBase);

    // Columns (1-based) of the current and the previous record.
    QString Texto(const QByteArray &registro, const TArquivo &campo) const;
    QString ColunaTipo(const QByteArray &registro) const;
    static QByteArrayView Chave(const QByteArray &registro);
    bool LayoutAtual() const;
    // False, with the first column outside 32..126 noted, when a column from `de` to
    // `ate` is not printable or absent.
    bool Imprimiveis(const QByteArray &registro, int de, int ate);

    AcompanhamentoAnalise m_acompanhamento;
    EstruturaArquivo m_estrutura;
    std::unique_ptr<Tabela> m_te8Resp;
    std::unique_ptr<Tabela> m_te8Emp;
    Instrucao m_insereVinculo;  // the hot path: one prepared insertion per link
    Instrucao m_gravaContagens; // an establishment's counts, once its links are loaded
    int m_cacheAnterior = 0;    // the work schema's page cache before the load

    bool m_emCurso = false;
    bool m_cancela = false;
    bool m_erro = false;
    QString m_causaCopia; // why the work copy could not be written
    bool m_interrompido = false;
    bool m_modoImportacao = false;
    QString m_anoTexto;

    QElapsedTimer m_ultimosEventos; // since the last pass of the events
    int m_passo = 0;
    int m_tipoFim = 0; // 0 none, 1 CR LF, 2 LF CR, 3 CR, 4 LF
    int m_posicaoProgresso = 0;
    qint64 m_registrosPorPasso = 1;
    qint64 m_contaProgresso = 0;

    int m_registros = 0; // records met, the sequence the current one must carry
    int m_sequenciaAnterior = 0;
    char m_tipoAnterior = '4';
    QByteArray m_atual;    // the record under test (at most Passo bytes)
    int m_posterior = -1;  // the byte after the terminator column, -1 when absent
    QByteArray m_anterior; // the last accepted record

    int m_estabelecimentos = 0;
    int m_vinculos = 0;
    int m_vinculosEstabelecimento = 0;
    int m_estrangeirosEstabelecimento = 0;
    bool m_semEmpregados = false;
    bool m_retificacao = false;
    QString m_anBaseEstabelecimento;
    bool m_valoresVinculos = true;         // the money and leave values of its links are loaded
    QList<QString> m_chaveEstabelecimento; // AnBase, inscription and prefix of the last one loaded

    // What the error rows describe besides the records: the faulty field of a 1922
    // ('0' sequence, '8' inscription, '1' type, '2' indicator) and the column found.
    char m_campoInvalido = 0;
    int m_colunaInvalida = 0;
    QList<LinhaErroEstrutura> m_linhasErro;
};
