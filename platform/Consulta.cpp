#include "platform/Consulta.h"

#include "platform/Conexao.h"
#include "platform/ErroMotor.h"

#include <QSqlError>
#include <QSqlRecord>

Consulta::Consulta(QString conexao)
    : m_conexao(std::move(conexao))
{
}

void Consulta::setSql(const QString &sql)
{
    close();
    m_sql = sql;
    m_parametros.clear();
}

void Consulta::setParam(const QString &nome, const QVariant &valor)
{
    QVariant v = valor;
    if (!v.isValid() || v.isNull())
        v = QString(QLatin1String(""));
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        qsizetype fim = s.size();
        while (fim > 0 && s.at(fim - 1) == QLatin1Char(' '))
            --fim;
        s.truncate(fim);
        v = s.isNull() ? QString(QLatin1String("")) : s;
    }
    m_parametros.insert(nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome, v);
}

void Consulta::prepara()
{
    m_query = QSqlQuery(Conexao::conexao(m_conexao));
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_sql))
        throw ErroMotor::deSql(m_query.lastError(), m_sql);
    for (auto it = m_parametros.cbegin(); it != m_parametros.cend(); ++it)
        m_query.bindValue(QLatin1Char(':') + it.key(), it.value());
}

void Consulta::open()
{
    close();
    prepara();
    if (!m_query.exec())
        throw ErroMotor::deSql(m_query.lastError(), m_sql);
    m_aberta = true;
    m_eof = !m_query.next();
}

void Consulta::close()
{
    if (m_aberta)
        m_query.finish();
    m_query = QSqlQuery();
    m_aberta = false;
    m_eof = true;
}

void Consulta::next()
{
    if (m_aberta && !m_eof)
        m_eof = !m_query.next();
}

int Consulta::execSql()
{
    close();
    prepara();
    if (!m_query.exec())
        throw ErroMotor::deSql(m_query.lastError(), m_sql);
    const int n = m_query.numRowsAffected();
    m_query = QSqlQuery();
    return n;
}

int Consulta::coluna(const QString &campo) const
{
    const int i = m_query.record().indexOf(campo);
    if (i < 0)
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Field '%1' not found.").arg(campo));
    return i;
}

QVariant Consulta::valor(int coluna) const
{
    if (!m_aberta || m_eof)
        return {};
    return m_query.value(coluna);
}

QString Consulta::asString(const QString &campo) const
{
    const QVariant v = valor(coluna(campo));
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

int Consulta::asInteger(const QString &campo) const
{
    bool ok = false;
    const int n = valor(coluna(campo)).toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool Consulta::asBoolean(const QString &campo) const
{
    return valor(coluna(campo)).toInt() != 0;
}
