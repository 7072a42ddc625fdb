#pragma once

#include "platform/Estrutura.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>

// A cursor over one table of the engine, in the vocabulary of the old keyed tables:
// rows come in primary-index order, FindKey positions on the first row whose leading
// key fields equal the given values, and one edit buffer (Append/Edit, Post/Cancel)
// writes a row. Values follow the stored form: text cut to its width with trailing
// blanks stripped, a blank value stored as "", logical fields as 0/1.
//
// Rows are read in small pages keyed on the last row seen, so a cursor walks a large
// table without holding it, and deleting or editing the current row is safe.
class Tabela {
public:
    enum class Estado { Inativa, Navegacao, Edicao, Insercao };

    explicit Tabela(QString nome, QString conexao = QStringLiteral("Orvi2003"));
    ~Tabela();
    Tabela(const Tabela &) = delete;
    Tabela &operator=(const Tabela &) = delete;

    const QString &nome() const { return m_nome; }
    void setNome(const QString &nome); // only while closed

    // Opening takes the first row. An exclusive opening fails with the engine's
    // "Table is busy" error while the table is open elsewhere.
    void open(bool exclusiva = false);
    void close();
    bool isOpen() const { return m_estado != Estado::Inativa; }
    Estado state() const { return m_estado; }
    const EstruturaTabela &estrutura() const { return m_estrutura; }

    // Order and FindKey on other fields ("SgUf"); empty goes back to the primary index.
    // An index over the fields that ignores case makes the order and FindKey ignore it too.
    void setIndexFieldNames(const QString &campos);

    void first();
    void next();
    bool eof() const { return m_eof; }
    bool isEmpty();
    int recordCount();

    bool findKey(const QStringList &valores);
    bool locate(const QStringList &campos, const QStringList &valores, bool ignoraCaixa = false);

    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord(); // the cursor moves to the next row
    void refresh();      // the current row read again

    QString asString(const QString &campo) const;
    bool asBoolean(const QString &campo) const;
    void setString(const QString &campo, const QString &valor);
    void setBoolean(const QString &campo, bool valor);

    // The stored form of a text for a field of the given width.
    static QString formaArmazenada(const QString &valor, int largura);

private:
    struct Linha {
        qint64 rowid = -1;
        QVector<QVariant> valores;
    };

    QSqlDatabase db() const;
    int campo(const QString &nome) const;
    void exigeAberta() const;
    void exigeNavegacao();
    void carregaOrdem();
    QString colunas() const;
    QString ordem() const;
    Linha leLinha(const QSqlQuery &q) const;
    bool buscaPagina(const Linha *depoisDe);
    void posiciona(const Linha &linha);
    Linha linhaVazia() const;
    bool buscaPorRowid(qint64 rowid, Linha &linha);

    void preparaComandos();

    QString m_nome;
    QString m_conexao;
    EstruturaTabela m_estrutura;
    QHash<QString, int> m_posicoes; // upper-case field name -> position
    QStringList m_camposOrdem;
    bool m_ordemSemCaixa = false;
    QString m_indiceCampos;
    bool m_exclusiva = false;

    Estado m_estado = Estado::Inativa;
    Linha m_atual;
    Linha m_edicao;
    bool m_eof = true;
    std::deque<Linha> m_proximas;
    // Prepared once per opening: posting is the hot path of bulk work.
    QSqlQuery m_insercao;
    QSqlQuery m_atualizacao;
    // FindKey over the first m_camposBusca fields of the order, prepared at its first use.
    QSqlQuery m_busca;
    qsizetype m_camposBusca = 0;
    QString m_colunas;
    bool m_fimDaTabela = false; // the last page read reached the end
};
