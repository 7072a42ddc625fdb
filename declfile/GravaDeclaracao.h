#pragma once

#include "declfile/RegistrosDeclaracao.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>

// What to record and where.
struct ParametrosGravacao {
    // Items of 20 characters (AnBase 4, inscription 14, prefix 2): the establishments
    // to write, in this order, from BD8EMP. None: every row of the work table Te8Emp,
    // in key order, with the dates stored in Te8Resp.
    std::optional<QStringList> lista;
    QChar drive = QLatin1Char('A');
    bool retificacao = false;
    QString data; // generation date ddmmyyyy, or empty
    QString hora; // generation time hhmmss, or empty; kept in te8ProID's HoSenha
    QString anoBase = QStringLiteral("2003");
    QString versao = QStringLiteral("2003.1"); // the main window's version text
};

// How the owner follows a recording.
struct AcompanhamentoGravacao {
    std::function<void(int maximo)> inicia; // progress back to 0, with its maximum
    std::function<void()> avanca;           // one record more
    std::function<void()> processaEventos;  // pending window messages (repaint, Cancel)
};

// The writer of the declaration file: one file "Orvi2003" per diskette volume,
// each sealed, while the protocol tables te8ProID and te8ProES are filled.
// Message boxes and the diskette prompts go through the dialog seam.
class TGravaDeclaracao {
public:
    enum Resultado { Gravada = 0, ErroGravacao = 1, Interrompida = 2 };

    using Relogio = std::function<QTime()>;
    using Selador = std::function<int(const char *caminho, char *selo)>;

    explicit TGravaDeclaracao(AcompanhamentoGravacao acompanhamento = {});
    ~TGravaDeclaracao();

    void defineRelogio(Relogio relogio) { m_relogio = std::move(relogio); }
    void defineSelador(Selador selador) { m_selador = std::move(selador); }
    // How many bytes of checked link records are kept for the writing (tests make it small).
    void defineLimiteGuardados(qsizetype bytes) { m_limiteGuardados = bytes; }

    // 0 when every volume was written and sealed, 1 after a write error, 2 when the
    // user interrupted or gave up; a write error wins. After 1 or 2 the protocol
    // tables are gone; volumes already sealed stay on their diskettes. Any other
    // failure (an engine error) is thrown on to the application's error handler
    // after the same clean-up.
    int GravaDeclaracao(const ParametrosGravacao &parametros);
    // After a result 1: the data could not be read or a value could not be written
    // (the user was told which), so another diskette would not help.
    bool dadosRecusados() const { return m_dadosRecusados; }
    // After a result 1: why the diskette could not be written, in the user's words
    // ("não há espaço livre no disco da pasta ..."); empty when the disk did not fail.
    const QString &causaErro() const { return m_causaErro; }
    // What the user is told after a result 1 that another diskette may mend.
    QString mensagemErro() const;
    // Asks the running recording to stop at its next check.
    void CancelaGravacao() { m_cancelaPedido = true; }

    // Capacities a volume accepts: room for an establishment and its first link
    // after the reserve, and fewer records than the six-digit counter can number.
    static int capacidadeMinima();
    static int capacidadeMaxima();

private:
    struct Estado;

    bool prepara(int &maximo);
    bool gravaEstabelecimentos();
    bool NovoVolume();
    bool aceitaDisquete();
    bool fechaVolume();
    bool SelaArquivo();
    bool GravaRegistroTipo0();
    bool GravaRegistroTipo1();
    // A checked link record, given its number here.
    bool GravaRegistroTipo2(QByteArrayView registro);
    bool GravaRegistroTipo9();
    bool VerificaCancelamento();
    bool escreve(const RegistroDeclaracao &registro);
    bool escreve(QByteArrayView bytes);
    int volumeDestaGravacao(const QString &caminho) const;
    // The volume's file failed: the recording fails, with the file's cause.
    bool falhaArquivo();
    void erroLeitura(const QString &detalhe);
    void limpa(bool falhou);

    AcompanhamentoGravacao m_acompanhamento;
    Relogio m_relogio;
    Selador m_selador;
    bool m_cancelaPedido = false;
    bool m_dadosRecusados = false;
    QString m_causaErro;
    qsizetype m_limiteGuardados;
    std::unique_ptr<Estado> m_e;
};
