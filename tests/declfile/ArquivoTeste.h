#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds declaration files for the reader's tests: records of the current layout
// (350 columns) or of the previous year's (306), numbered in the order they are
// added, each a blank record with the fields the reader tests in their columns.
class ArquivoTeste {
public:
    static const QByteArray E1; // inscription and prefix of the first establishment ("00")
    static const QByteArray E2; // of the second ("01")

    explicit ArquivoTeste(bool anterior = false);

    int tamanho() const { return m_tamanho; }

    // Each answers the record added, to change before the file is made.
    QByteArray &cabecalho(const QByteArray &chave = E1, char retificacao = '2');
    QByteArray &estabelecimento(const QByteArray &chave, char indicador);
    QByteArray &vinculo(const QByteArray &chave, const QByteArray &pis, const QByteArray &nacionalidade = "10");
    // Totals counted from the records added so far.
    QByteArray &trailer(const QByteArray &chave);

    // The sound file of the tests: a header, E1 declaring two links, E2 declaring
    // none, the trailer.
    static ArquivoTeste padrao(bool anterior = false);
    // A sound file whose text fields are filled to their widths, as the writer makes
    // them: E1 with `vinculos` links, every field of each given, and E2 without links.
    static ArquivoTeste cheio(int vinculos);

    // The bytes at a 1-based column of a record.
    static void poe(QByteArray &registro, int coluna, const QByteArray &valor);

    QList<QByteArray> registros;

    // Every record followed by `fim`.
    QByteArray bytes(const QByteArray &fim = "\r\n") const;
    void grava(const QString &caminho, const QByteArray &fim = "\r\n") const;
    static void gravaBytes(const QString &caminho, const QByteArray &conteudo);

private:
    QByteArray &novo(const QByteArray &chave, char tipo);

    bool m_anterior;
    int m_tamanho;
};
