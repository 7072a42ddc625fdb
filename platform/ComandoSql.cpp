#include "platform/ComandoSql.h"

#include "platform/ErroMotor.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace ComandoSql {

QSqlQuery prepara(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErroMotor::deSql(q.lastError(), sql);
    return q;
}

void executa(QSqlQuery &q)
{
    if (!q.exec())
        throw ErroMotor::deSql(q.lastError(), q.lastQuery());
}

QSqlQuery executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q = prepara(db, sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    executa(q);
    return q;
}

QString uri(const QString &arquivo, const char *modo)
{
    return QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=") + QLatin1String(modo);
}

} // namespace ComandoSql
