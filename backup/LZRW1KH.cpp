#include "backup/LZRW1KH.h"

std::optional<quint16> LZRW1KHDecompress(const quint8 *Source, quint8 *Dest, quint16 SourceLen)
{
    constexpr quint8 Armazenado = 128;
    const int tamanho = SourceLen;
    if (tamanho == 0 || tamanho > LZRW1KH::TamanhoMaximo)
        return std::nullopt;
    if (Source[0] == Armazenado) {
        for (int i = 1; i < tamanho; ++i)
            Dest[i - 1] = Source[i];
        return quint16(tamanho - 1);
    }
    if (tamanho <= 3)
        return quint16(0);

    quint16 controle = quint16(Source[1] << 8 | Source[2]);
    int restantes = 16;
    int leitura = 3;
    int saida = 0;
    do {
        if (restantes == 0) {
            if (leitura + 1 >= tamanho)
                return std::nullopt;
            controle = quint16(Source[leitura] << 8 | Source[leitura + 1]);
            leitura += 2;
            restantes = 16;
            // A control word that closes the chunk announces no item.
            if (leitura >= tamanho)
                break;
        }
        if ((controle & 0x8000) == 0) {
            if (saida >= LZRW1KH::TamanhoMaximo)
                return std::nullopt;
            Dest[saida++] = Source[leitura++];
        } else {
            if (leitura + 1 >= tamanho)
                return std::nullopt;
            const int b0 = Source[leitura];
            const int b1 = Source[leitura + 1];
            const int deslocamento = b0 * 16 + b1 / 16;
            if (deslocamento != 0) {
                const int comprimento = b1 % 16 + 3;
                if (deslocamento > saida || saida + comprimento > LZRW1KH::TamanhoMaximo)
                    return std::nullopt;
                // Byte by byte: a copy that overlaps its source repeats what it just wrote.
                for (int k = 0; k < comprimento; ++k)
                    Dest[saida + k] = Dest[saida - deslocamento + k];
                saida += comprimento;
                leitura += 2;
            } else {
                if (leitura + 3 >= tamanho)
                    return std::nullopt;
                const int vezes = b1 * 256 + Source[leitura + 2] + 16;
                if (saida + vezes > LZRW1KH::TamanhoMaximo)
                    return std::nullopt;
                for (int k = 0; k < vezes; ++k)
                    Dest[saida + k] = Source[leitura + 3];
                saida += vezes;
                leitura += 4;
            }
        }
        controle = quint16(controle << 1);
        --restantes;
    } while (leitura < tamanho);
    return quint16(saida);
}
