#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// The record layouts the reader knows: the current one of 350 columns and the
// previous year's of 306. The reader and its loaders never use a column number of
// a record field directly; they ask the field's descriptor.

// One record field: its label, 1-based start column and length. A field the layout
// gives no place keeps column 0 and length 0.
struct TArquivo {
    QString Nome;
    int Posicao = 0;
    int Tamanho = 0;
};

// The descriptors of one record type, numbered from 1 to Quantidade.
class TArquivoOrvi {
public:
    virtual ~TArquivoOrvi() = default;

    int Quantidade() const { return static_cast<int>(m_campos.size()); }
    // Throws std::out_of_range outside 1..Quantidade.
    TArquivo &Campos(int n) { return m_campos.at(static_cast<std::size_t>(n - 1)); }
    const TArquivo &Campos(int n) const { return m_campos.at(static_cast<std::size_t>(n - 1)); }

    // Every descriptor back to the state of a new one.
    void limpa();

protected:
    explicit TArquivoOrvi(int quantidade)
        : m_campos(static_cast<std::size_t>(quantidade))
    {
    }

private:
    std::vector<TArquivo> m_campos;
};

class TArquivoOrviTipoZero : public TArquivoOrvi {
public:
    TArquivoOrviTipoZero()
        : TArquivoOrvi(24)
    {
    }
};

class TArquivoOrviTipoUm : public TArquivoOrvi {
public:
    TArquivoOrviTipoUm()
        : TArquivoOrvi(40)
    {
    }
};

class TArquivoOrviTipoDois : public TArquivoOrvi {
public:
    TArquivoOrviTipoDois()
        : TArquivoOrvi(54)
    {
    }
};

class TArquivoOrviTipoNove : public TArquivoOrvi {
public:
    TArquivoOrviTipoNove()
        : TArquivoOrvi(10)
    {
    }
};

inline constexpr int TamanhoRegistro2003 = 350;
inline constexpr int TamanhoRegistro2002 = 306;

// The four holders of one layout and its record length.
struct EstruturaArquivo {
    int TamanhoRegistro = TamanhoRegistro2003;
    TArquivoOrviTipoZero Zero;
    TArquivoOrviTipoUm Um;
    TArquivoOrviTipoDois Dois;
    TArquivoOrviTipoNove Nove;

    // Each fill starts from new descriptors, so nothing of the other layout stays.
    void CarregaEstrutura2003();
    void CarregaEstrutura2002();
};

// The bytes of the field in the record; empty for a field of no place, and only the
// bytes the record holds when it is shorter than the field's columns.
QByteArray CopiaBuffer(const QByteArray &registro, const TArquivo &campo);
// The same bytes without a copy, valid while the record is unchanged.
QByteArrayView VistaCampo(QByteArrayView registro, const TArquivo &campo);
