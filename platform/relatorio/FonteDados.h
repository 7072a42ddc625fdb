#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class Consulta;
class Tabela;

// One row a report reads: named text values. Names ignore case; a name the row
// does not hold reads as "".
class Registro {
public:
    Registro() = default;
    Registro(std::initializer_list<std::pair<QString, QString>> valores);

    QString valor(const QString &campo) const { return m_valores.value(campo.toLower()); }
    void define(const QString &campo, const QString &valor) { m_valores.insert(campo.toLower(), valor); }

private:
    QHash<QString, QString> m_valores;
};

// The rows a report walks, in order.
class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual void primeiro() = 0;
    virtual bool fim() const = 0;
    virtual void proximo() = 0;
    virtual Registro atual() const = 0;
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
};
