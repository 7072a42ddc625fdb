#pragma once

#include <QChar>
#include <QString>

#include <functional>

// The protocol of delivery of a declaration file: the receiving side writes the
// protocol file "Orvi2003.pro" beside the file on the diskette; it is validated
// against the file, and the protocol tables te8ProID and te8ProES are built from the
// work tables into which the structural reader loaded the file, for the protocol report.

// 0 the protocol is valid for the file (the three texts hold the protocol's creation
// code, hash and date ddmmyyyy), 1 it is not (the texts are emptied), 2 the declaration
// file or the protocol file is missing on the drive (after the user's warning).
// `mostraArquivos` is shown the text naming the two files before they are looked at.
enum ResultadoValidacao { ProtocoloValido = 0, ProtocoloInvalido = 1, ArquivoAusente = 2 };
int ValidaProtocolo(QChar Drive, const std::function<void(const QString &)> &mostraArquivos, QString &Crea,
                    QString &Hash, QString &Data);

// True when the seal stored in the trailer of the file equals the seal computed for it;
// false for a file that cannot be read or whose size does not fit its framing.
bool ConfereHash(const QString &NomeArquivo);

// How the owner follows a build.
struct AcompanhamentoProtocolo {
    std::function<void(int maximo)> inicia; // progress back to 0, with its maximum
    std::function<void(int passos)> avanca; // establishments and links counted
    std::function<void()> processaEventos;  // pending window messages (repaint, Cancel)
};

// The builder of the protocol tables: one te8ProID row describing the whole file (its
// first establishment in table order, the responsible person, the totals and the
// protocol texts) and one te8ProES row per establishment with its count of links.
class TGeraProtocolo {
public:
    enum Resultado { Gerado = 0, ErroGeracao = 1, Interrompido = 2 };

    explicit TGeraProtocolo(AcompanhamentoProtocolo acompanhamento = {});

    // 0 built; 1 the tables could not be created; 2 interrupted by the user. After 1
    // or 2 no protocol table is left. An engine failure while the rows are written is
    // passed on to the application's error handler after the same clean-up.
    int GeraProtocolo(const QString &Crea, const QString &Hash, const QString &Data);
    // Asks the running build to stop; it asks the user first, at its next check.
    void CancelaProtocolo() { m_cancelaPedido = true; }

private:
    bool VerificaCancelamentoProtocolo();
    bool constroi(const QString &Crea, const QString &Hash, const QString &Data);

    AcompanhamentoProtocolo m_acompanhamento;
    bool m_cancelaPedido = false;
    bool m_cancelado = false;
};
