#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// An SQL query of the table engine with named, bound parameters (":nome").
// Values never become SQL text. Bound texts take the stored form (trailing blanks
// stripped, a null text as ""), so comparisons match what the tables hold.
class Consulta {
public:
    explicit Consulta(QString conexao = QStringLiteral("Orvi2003"));

    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    void setParam(const QString &nome, const QVariant &valor);

    // SELECT: positions on the first row.
    void open();
    void close();
    bool isOpen() const { return m_aberta; }
    bool eof() const { return m_eof; }
    void next();

    // INSERT, UPDATE, DELETE and the rest; answers the rows affected.
    int execSql();

    QString asString(const QString &campo) const;
    int asInteger(const QString &campo) const; // a value that is not an integer reads 0
    bool asBoolean(const QString &campo) const;
    QVariant valor(int coluna) const;

private:
    void prepara();
    int coluna(const QString &campo) const;

    QString m_conexao;
    QString m_sql;
    QVariantMap m_parametros;
    QSqlQuery m_query;
    bool m_aberta = false;
    bool m_eof = true;
};
