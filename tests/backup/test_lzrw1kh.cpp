#include "backup/LZRW1KH.h"

#include <QByteArray>

#include <vector>

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nome;
    std::vector<quint8> pedaco;
    std::vector<quint8> esperado;
};

std::optional<std::vector<quint8>> decodifica(const std::vector<quint8> &pedaco)
{
    std::vector<quint8> fonte(LZRW1KH::TamanhoMaximo, 0xEE);
    std::copy(pedaco.begin(), pedaco.end(), fonte.begin());
    std::vector<quint8> destino(LZRW1KH::TamanhoMaximo + LZRW1KH::Folga, 0xEE);
    const auto n = LZRW1KHDecompress(fonte.data(), destino.data(), quint16(pedaco.size()));
    if (!n)
        return std::nullopt;
    return std::vector<quint8>(destino.begin(), destino.begin() + *n);
}

TEST(LZRW1KH, PedacosBemFormados)
{
    // 17 literals: a second control word comes after the 16th item.
    std::vector<quint8> dezessete{64, 0, 0};
    std::vector<quint8> letras;
    for (quint8 i = 0; i < 16; ++i) {
        dezessete.push_back(quint8('a' + i));
        letras.push_back(quint8('a' + i));
    }
    // Second word: a copy (offset 3, length 4) then a literal.
    dezessete.insert(dezessete.end(), {0x80, 0x00, 0x00, 0x31, 'z'});
    for (int k = 0; k < 4; ++k)
        letras.push_back(letras[letras.size() - 3]);
    letras.push_back('z');

    const std::vector<Caso> casos{
        {"armazenado", {128, 65, 66}, {65, 66}},
        {"armazenado vazio", {128}, {}},
        {"comprimido so com a palavra de controle", {64, 0, 0}, {}},
        {"tres literais", {64, 0, 0, 65, 66, 67}, {65, 66, 67}},
        {"copia sobreposta", {64, 64, 0, 97, 0, 16}, {97, 97, 97, 97}},
        {"sequencia de 16", {64, 128, 0, 0, 0, 0, 120}, std::vector<quint8>(16, 120)},
        {"sequencia longa", {64, 128, 0, 0, 0x0F, 0xFF, 7}, std::vector<quint8>(4111, 7)},
        {"mais de 16 itens", dezessete, letras},
    };
    for (const Caso &c : casos) {
        const auto r = decodifica(c.pedaco);
        ASSERT_TRUE(r.has_value()) << c.nome;
        EXPECT_EQ(*r, c.esperado) << c.nome;
    }
}

TEST(LZRW1KH, PedacosDanificadosSaoRecusados)
{
    std::vector<quint8> estouro{64, 0xFF, 0xFF};
    // Eight runs of 4111 bytes go past the 32768 bytes of output.
    estouro = {64, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i)
        estouro.insert(estouro.end(), {0, 0x0F, 0xFF, 1});
    const std::vector<Caso> casos{
        {"vazio", {}, {}},
        {"copia antes do inicio", {64, 128, 0, 0, 32}, {}},
        {"copia cortada", {64, 128, 0, 0}, {}},
        {"sequencia cortada", {64, 128, 0, 0, 0, 0}, {}},
        {"saida alem do limite", estouro, {}},
    };
    for (const Caso &c : casos)
        EXPECT_FALSE(decodifica(c.pedaco).has_value()) << c.nome;
}

} // namespace
