#include "FonteDados.h"

#include "Consulta.h"
#include "Tabela.h"

Registro::Registro(std::initializer_list<std::pair<QString, QString>> valores)
{
    for (const auto &[campo, valor] : valores)
        define(campo, valor);
}

FonteConsulta::FonteConsulta(Consulta &consulta, QStringList campos)
    : m_consulta(consulta)
    , m_campos(std::move(campos))
{
}

void FonteConsulta::primeiro()
{
    m_consulta.open();
}

bool FonteConsulta::fim() const
{
    return m_consulta.eof();
}

void FonteConsulta::proximo()
{
    m_consulta.next();
}

Registro FonteConsulta::atual() const
{
    Registro r;
    if (m_consulta.eof())
        return r;
    for (const QString &campo : m_campos)
        r.define(campo, m_consulta.asString(campo));
    return r;
}

void FonteTabela::primeiro()
{
    if (m_tabela.isOpen())
        m_tabela.first();
    else
        m_tabela.open();
}

bool FonteTabela::fim() const
{
    return m_tabela.eof();
}

void FonteTabela::proximo()
{
    m_tabela.next();
}

Registro FonteTabela::atual() const
{
    Registro r;
    if (m_tabela.eof())
        return r;
    for (const DefinicaoCampo &campo : m_tabela.estrutura().campos)
        r.define(campo.nome, m_tabela.asString(campo.nome));
    return r;
}
