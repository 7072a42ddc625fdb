#pragma once

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class Consulta;
class Tabela;

// The names of the fields of a row, shared by every row of a source: each name's
// position, found without regard to case and without building a text.
class CamposRegistro {
public:
    CamposRegistro() = default;
    explicit CamposRegistro(const QStringList &nomes);

    // -1 for a name not held.
    int posicao(QAnyStringView nome) const;
    // The position of the name, added at the end when it is not held.
    int acrescenta(const QString &nome);
    int size() const { return int(m_nomes.size()); }

private:
    void reconstroi();

    QStringList m_nomes;
    std::vector<int> m_tabela; // open addressing over the names' positions, -1 free
};

// One row a report reads: named text values. Names ignore case; a name the row
// does not hold reads as "".
class Registro {
public:
    Registro() = default;
    Registro(std::initializer_list<std::pair<QString, QString>> valores);
    // The values of the fields in their order; every row of a source shares its fields.
    Registro(std::shared_ptr<const CamposRegistro> campos, QList<QString> valores);

    QString valor(QAnyStringView campo) const;
    void define(const QString &campo, const QString &valor);

private:
    std::shared_ptr<const CamposRegistro> m_campos;
    QList<QString> m_valores;
};

// The rows a report walks, in order.
class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual void primeiro() = 0;
    virtual bool fim() const = 0;
    virtual void proximo() = 0;
    virtual Registro atual() const = 0;
    // How many rows the source holds, for a progress bar; 0 when it cannot tell.
    virtual int tamanho() { return 0; }
};

class FonteLista : public FonteDados {
public:
    explicit FonteLista(QList<Registro> linhas)
        : m_linhas(std::move(linhas))
    {
    }
    void primeiro() override { m_posicao = 0; }
    bool fim() const override { return m_posicao >= m_linhas.size(); }
    void proximo() override { ++m_posicao; }
    Registro atual() const override { return fim() ? Registro() : m_linhas.at(m_posicao); }
    int tamanho() override { return int(m_linhas.size()); }

private:
    QList<Registro> m_linhas;
    qsizetype m_posicao = 0;
};

// The rows of a query; `primeiro` runs it again. Only the named fields are read.
class FonteConsulta : public FonteDados {
public:
    FonteConsulta(Consulta &consulta, QStringList campos);
    void primeiro() override;
    bool fim() const override;
    void proximo() override;
    Registro atual() const override;

private:
    Consulta &m_consulta;
    QStringList m_campos;
    std::shared_ptr<const CamposRegistro> m_registro;
};

// The rows of a table in its current order, every field read.
class FonteTabela : public FonteDados {
public:
    explicit FonteTabela(Tabela &tabela)
        : m_tabela(tabela)
    {
    }
    void primeiro() override;
    bool fim() const override;
    void proximo() override;
    Registro atual() const override;

private:
    Tabela &m_tabela;
    QStringList m_campos;
    std::shared_ptr<const CamposRegistro> m_registro;
};
