#include "platform/Transacao.h"

#include "platform/ComandoSql.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"

namespace {
int &contador()
{
    static int n = 0;
    return n;
}
} // namespace

Transacao::Transacao(QString conexao)
    : m_conexao(std::move(conexao))
    , m_ponto(QStringLiteral("t%1").arg(++contador()))
{
    executa(QStringLiteral("SAVEPOINT ") + m_ponto);
}

Transacao::~Transacao()
{
    if (!m_ativa)
        return;
    try {
        executa(QStringLiteral("ROLLBACK TO ") + m_ponto);
        executa(QStringLiteral("RELEASE ") + m_ponto);
    } catch (const ErroMotor &) {
        // The connection is gone; there is nothing left to undo.
    }
}

void Transacao::commit()
{
    executa(QStringLiteral("RELEASE ") + m_ponto);
    m_ativa = false;
}

void Transacao::executa(const QString &sql)
{
    ComandoSql::executa(Conexao::conexao(m_conexao), sql);
}
