#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

// The records of the declaration file: 350 bytes in the Windows-1252 code page,
// each followed by CR LF. Each builder reads its fields through a LeCampo (the
// value of a table field by name, as stored) and never writes a record of another
// length: a value that does not fit its field is reported instead.

inline constexpr int TamanhoRegistro = 350;
inline constexpr int TamanhoLinha = TamanhoRegistro + 2; // with its CR LF
inline constexpr int TamanhoSequencia = 6;               // the record's first columns

// Logical fields read "True" or "False", as the table engine gives them.
using LeCampo = std::function<QString(const QString &campo)>;

struct RegistroDeclaracao {
    QByteArray bytes;      // the record and its CR LF, when valido()
    QString campoRecusado; // the first field whose value does not fit in the file
    bool valido() const { return campoRecusado.isEmpty(); }
};

// Inscription (14) and prefix (2) of an establishment, as the records carry them.
struct ChaveRegistro {
    QString inscricao;
    QString prefixo;
};

// The value left-justified and padded with blanks to the width, a-z upper-cased
// (other characters unchanged); a longer value comes back whole.
QString CampoFormatado(const QString &valor, int largura);

ChaveRegistro ChaveDoEstabelecimento(const LeCampo &estabelecimento);

// A record built with one sequence number given another: its first columns rewritten.
void RenumeraRegistro(char *registro, int sequencia);

// Header. `resp` reads the responsible person; the two flags and the date argument
// choose the rectification indicator and dates; `hora` is the time of writing.
RegistroDeclaracao RegistroTipo0(const LeCampo &resp, const ChaveRegistro &chave, bool retificacao, bool trabalho,
                                 const QString &data, QTime hora);
RegistroDeclaracao RegistroTipo1(const LeCampo &estabelecimento, int sequencia, const QString &anoBase);
RegistroDeclaracao RegistroTipo2(const LeCampo &vinculo, int sequencia, const ChaveRegistro &chave);
// The table fields of a link record, in the order the form below takes their values.
const QStringList &CamposRegistroTipo2();
// The same record from those fields' stored texts in UTF-8, by position, as a bulk
// reader hands them over.
RegistroDeclaracao RegistroTipo2(const QByteArrayView *valores, int sequencia, const ChaveRegistro &chave);

struct TotaisVolume {
    int estabelecimentos = 0;
    int vinculos = 0;
    int prefixosNaoZero = 0; // establishments whose prefix is not "00"
};

// Trailer, with blanks in the seal columns.
RegistroDeclaracao RegistroTipo9(int sequencia, const ChaveRegistro &chave, const TotaisVolume &totais,
                                 const QString &versao, bool trabalho, const QString &respostaPesquisa);
