#include "ArquivoTeste.h"

#include <QFile>

#include <gtest/gtest.h>

const QByteArray ArquivoTeste::E1 = "1234567800019500";
const QByteArray ArquivoTeste::E2 = "9876543200011001";

ArquivoTeste::ArquivoTeste(bool anterior)
    : m_anterior(anterior)
    , m_tamanho(anterior ? 306 : 350)
{
}

void ArquivoTeste::poe(QByteArray &registro, int coluna, const QByteArray &valor)
{
    registro.replace(coluna - 1, valor.size(), valor);
}

QByteArray &ArquivoTeste::novo(const QByteArray &chave, char tipo)
{
    QByteArray r(m_tamanho, ' ');
    poe(r, 1, QByteArray::number(registros.size() + 1).rightJustified(6, '0'));
    poe(r, 7, chave);
    r[22] = tipo;
    registros << r;
    return registros.last();
}

QByteArray &ArquivoTeste::cabecalho(const QByteArray &chave, char retificacao)
{
    QByteArray &r = novo(chave, '0');
    poe(r, 24, "1");
    poe(r, 25, "11222333000181");
    poe(r, 39, "1");
    poe(r, 40, "RESPONSAVEL DA DECLARACAO");
    r[222] = retificacao;
    poe(r, 224, "0000000005012004");
    return r;
}

QByteArray &ArquivoTeste::estabelecimento(const QByteArray &chave, char indicador)
{
    QByteArray &r = novo(chave, '1');
    poe(r, 24, "PADARIA " + chave.left(4));
    poe(r, 162, "70000000");
    if (m_anterior) {
        r[232] = indicador;
        poe(r, 248, "2002");
    } else {
        r[277] = indicador;
        poe(r, 293, "2003");
    }
    return r;
}

QByteArray &ArquivoTeste::vinculo(const QByteArray &chave, const QByteArray &pis, const QByteArray &nacionalidade)
{
    QByteArray &r = novo(chave, '2');
    poe(r, 24, pis);
    poe(r, 35, "EMPREGADO " + pis.right(2));
    poe(r, 73, nacionalidade);
    poe(r, 137, "000123456");
    return r;
}

QByteArray &ArquivoTeste::trailer(const QByteArray &chave)
{
    int estabelecimentos = 0;
    int vinculos = 0;
    for (const QByteArray &r : std::as_const(registros)) {
        estabelecimentos += r.at(22) == '1';
        vinculos += r.at(22) == '2';
    }
    QByteArray &r = novo(chave, '9');
    poe(r, 24, QByteArray::number(estabelecimentos).rightJustified(6, '0'));
    poe(r, 30, QByteArray::number(vinculos).rightJustified(6, '0'));
    poe(r, 36, "000000991112");
    return r;
}

ArquivoTeste ArquivoTeste::padrao(bool anterior)
{
    ArquivoTeste a(anterior);
    a.cabecalho();
    a.estabelecimento(E1, '0');
    a.vinculo(E1, "10000000001");
    a.vinculo(E1, "10000000002", "20");
    a.estabelecimento(E2, '1');
    a.trailer(E2);
    return a;
}

QByteArray ArquivoTeste::bytes(const QByteArray &fim) const
{
    QByteArray b;
    for (const QByteArray &r : registros)
        b += r + fim;
    return b;
}

void ArquivoTeste::grava(const QString &caminho, const QByteArray &fim) const
{
    gravaBytes(caminho, bytes(fim));
}

void ArquivoTeste::gravaBytes(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}
