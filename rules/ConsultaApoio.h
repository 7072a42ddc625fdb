#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

struct EstruturaTabela;

// The one door of the field rules to the lookup tables (TB8MUNIC, TBUF, TBUFCEP,
// TB8FXCEP, TB8CNAE, TB8NATJU, TB8NACIO, TB8INSTR, TB8TPADM, TB8RACA, TB8CBO,
// TB8VINC, TB8DESL, TB8TPSAL, TB8AFAST). A rule never opens a table: it asks
// `ConsultaApoio::atual()`.
//
// How to use it in a rule:
//     ConsultaApoio &apoio = ConsultaApoio::atual();
//     if (!apoio.existe(QStringLiteral("TB8RACA"), raca)) return QStringLiteral("0481");
//     const auto instr = apoio.campo(QStringLiteral("TB8CBO"), cbo, QStringLiteral("InCriticaCbo"));
//     if (apoio.logico(QStringLiteral("TB8CBO"), cbo, QStringLiteral("InCriticaAna"))) ...
// Codes are looked up as the old FindKey did: on the first field of the table's
// primary index, the value taken in its stored form (cut to the width, trailing
// blanks stripped). Table and field names ignore case.
//
// Which implementation answers:
// - by default `ApoioBrivon`, over the open tables of `dmBrivon` (it moves their
//   cursors, as the old rules did);
// - while a `ConsultaApoio::Uso` lives, the implementation it installed. The
//   consistency run loads an `ApoioMemoria` once (`carrega()`) and installs it for
//   speed; tests fill an `ApoioMemoria` from rows of their own (`insere()`).
class ConsultaApoio {
public:
    struct Uf {
        QString coUf;
        QString sgUf;
        QString noUf;
    };

    // One CEP range of five-digit prefixes, bounds as stored.
    struct FaixaCep {
        QString inicial;
        QString final;
    };

    struct Municipio {
        QString coMunicipio;
        QString noMunicipio;
        QString coCep;
        QString inFaixa;
    };

    virtual ~ConsultaApoio() = default;

    // Does a row with this code exist in the lookup table?
    virtual bool existe(const QString &tabela, QStringView codigo) = 0;
    // Field of the row with this code, as the engine reads it (a logical field reads
    // "True" or "False"); nothing when no row has the code.
    virtual std::optional<QString> campo(const QString &tabela, QStringView codigo, const QString &campo) = 0;
    // A logical field of the row with this code; false when no row has the code.
    bool logico(const QString &tabela, QStringView codigo, const QString &nomeCampo);

    std::optional<Municipio> municipio(const QString &coMunicipio);
    // The state whose two-digit code is given (TBUF's primary index).
    virtual std::optional<Uf> ufPorCodigo(const QString &coUf) = 0;
    // The state with this abbreviation, case ignored (TBUF's index on SgUf).
    virtual std::optional<Uf> ufPorSigla(const QString &sgUf) = 0;
    // The two CEP ranges of a municipality (TB8FXCEP); nothing when it has no row.
    virtual std::optional<QList<FaixaCep>> faixasMunicipio(const QString &coMunicipio) = 0;
    // Every CEP range of a state (TBUFCEP, the query `qryUfCep`), possibly none.
    virtual QList<FaixaCep> faixasUf(const QString &coUf) = 0;

    // The implementation the rules use now.
    static ConsultaApoio &atual();

    // Installs an implementation for its lifetime; the previous one comes back after.
    class Uso {
    public:
        explicit Uso(ConsultaApoio &apoio);
        ~Uso();
        Uso(const Uso &) = delete;
        Uso &operator=(const Uso &) = delete;

    private:
        ConsultaApoio *m_anterior;
    };

private:
    static ConsultaApoio *s_instalada;
};

// Over the tables of the lookup data module; they must be open (`dmBrivon`).
class ApoioBrivon : public ConsultaApoio {
public:
    bool existe(const QString &tabela, QStringView codigo) override;
    std::optional<QString> campo(const QString &tabela, QStringView codigo, const QString &campo) override;
    std::optional<Uf> ufPorCodigo(const QString &coUf) override;
    std::optional<Uf> ufPorSigla(const QString &sgUf) override;
    std::optional<QList<FaixaCep>> faixasMunicipio(const QString &coMunicipio) override;
    QList<FaixaCep> faixasUf(const QString &coUf) override;
};

// The lookup tables held in hash maps: one load, then no engine access.
class ApoioMemoria : public ConsultaApoio {
public:
    // Loads every lookup table the rules read, through the connection given.
    void carrega(const QString &conexao = QStringLiteral("Orvi2003"));
    // Adds one row (field name -> value, names ignoring case) to a lookup table.
    void insere(const QString &tabela, const QHash<QString, QString> &linha);

    bool existe(const QString &tabela, QStringView codigo) override;
    std::optional<QString> campo(const QString &tabela, QStringView codigo, const QString &campo) override;
    std::optional<Uf> ufPorCodigo(const QString &coUf) override;
    std::optional<Uf> ufPorSigla(const QString &sgUf) override;
    std::optional<QList<FaixaCep>> faixasMunicipio(const QString &coMunicipio) override;
    QList<FaixaCep> faixasUf(const QString &coUf) override;

private:
    using Linha = QList<QString>; // stored values by the field's position in the table's structure
    struct TabelaMemoria {
        enum class Indice { PorCodigo, PorCodigoESigla, Grupos };
        Indice indice = Indice::PorCodigo;
        int larguraCodigo = 0;
        QList<int> chave; // positions of the fields of the primary index (the code first)
        // Field names as the structure spells them and in capitals -> position: the
        // rules name fields as spelt, so a lookup rarely needs the capitals made.
        QHash<QString, int> posicoes;
        QHash<QString, Linha> porCodigo;     // first row of each code, as FindKey finds it
        QHash<QString, Linha> porSigla;      // TBUF only: upper-case SgUf
        QHash<QString, QList<Linha>> grupos; // TBUFCEP only: rows of each CoUf

        int posicao(const QString &campo) const; // -1 when the table has no such field
        QString valor(const Linha &linha, const QString &campo) const;
        void indexa(const Linha &linha);
    };

    TabelaMemoria &tabelaParaCarga(const QString &nome, const EstruturaTabela &e);
    const TabelaMemoria *tabela(const QString &nome) const;
    // The row of a code and its table; no row when either is missing.
    struct Busca {
        const TabelaMemoria *tabela = nullptr;
        const Linha *linha = nullptr;
    };
    Busca busca(const QString &tabela, QStringView codigo) const;

    QHash<QString, TabelaMemoria> m_tabelas; // upper-case table name
};
