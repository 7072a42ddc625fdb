#pragma once

#include <QString>
#include <QStringView>

// Plain routines over the fixed-width texts of the tables and of the declaration
// file: tests, padding, trimming, conversion and formatting for screens and reports.
// Characters are taken by position as the old Copy did: a position past the end
// gives nothing. Money and numbers use "," and "." and dates "/", whatever the locale.

// Text tests.
bool SoNumeros(QStringView S);   // trimmed S only digits; "" is true
bool TodosZeros(QStringView S);  // not empty and every character "0"
bool TextoValido(QStringView S); // codes 32-126 except '"' and '\''; "" is true
bool ContemArroba(const QString &S);
bool SemRepeticao(QStringView S); // false for four equal non-blank characters in a row
int ContaPalavras(QStringView S);

// Generic rule of a numeric field: "0040" not digits, "X" longer than Tamanho,
// "0030" shorter, "0000" exactly Tamanho digits. A Tamanho that is not a number counts as 0.
QString CriticaNumerico(QStringView Valor, QStringView Tamanho);
QString CriticaNumerico(QStringView Valor, int Tamanho);
// Generic rule of a text field: "0020" invalid character, "0010" under 3 characters, "0000".
QString CriticaTexto(QStringView S);
bool DataValida(QStringView Data); // ddmmyyyy, exactly 8 digits

// Valor in cents, Mes the text of a month number ("01" to "12").
qint64 SalarioMinimo(QStringView Mes); // in cents
bool AbaixoSalarioMinimo(QStringView Valor, QStringView Mes);
bool AcimaLimiteSalario(QStringView Valor, QStringView Mes);

// Filling, trimming and conversion.
QString Zeros(int N);
QString ReplicaZeros(int N);
QString Brancos(int N);
QString ZerosEsquerda(const QString &S, int N);   // cut to the first N characters when longer
QString AlinhaEsquerda(const QString &S, int N);  // blanks appended; cut when longer
QString CompletaBrancos(const QString &S, int N); // the same as AlinhaEsquerda
QString TrimEsquerda(const QString &S);
QString TrimDireita(const QString &S); // never shorter than one character when S is not empty
QString AllTrim(const QString &S);
// AllTrim as a view into S; inline, as the field rules take every value through it.
inline QStringView Aparada(QStringView S)
{
    while (!S.isEmpty() && S.front() == QLatin1Char(' '))
        S = S.sliced(1);
    while (!S.isEmpty() && S.back() == QLatin1Char(' '))
        S.chop(1);
    return S;
}
QString RetiraZerosEsquerda(const QString &S);
QString RetiraPontos(const QString &S);
int Maior(int A, int B);
int StrToIntSeguro(QStringView S); // 0 when S is not a whole number
QString DiretorioPrograma();       // with its trailing separator

// Formatting for screens and reports.
QString FormataValor(const QString &Valor); // "###,##0.00" right-aligned by blanks; "Erro" when not a number
QString FormataData(const QString &Data);   // ddmmyyyy -> dd/mm/yyyy, not tested
QString MesPorExtenso(const QString &Mes);  // "Janeiro".."Dezembro", "Totalização" for 99, else ""
QString FormataPISPASEP(const QString &PIS);
QString FormataInscricao(const QString &Inscricao, const QString &Tipo);    // "1" CNPJ, "3" CEI
QString FormataInscricaoCPF(const QString &Inscricao, const QString &Tipo); // also "4" CPF
QString FormataTelefone(const QString &Fone);

// Creates the work table Destino (replacing one of that name) with the fields of
// Origem in order and, with ComIndices, its indexes. Banco is the connection.
// An engine failure passes to the caller; ClonaEstruturaTabela answers false instead.
void CopiaEstruturaTabela(const QString &Origem, const QString &Destino, const QString &Banco, bool ComIndices);
bool ClonaEstruturaTabela(const QString &Origem, const QString &Destino, const QString &Banco, bool ComIndices);

// Asks "Deseja interromper?"; true for Yes.
bool DesejaInterromper();
