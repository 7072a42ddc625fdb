#include "common/ugFuncoes.h"

#include "db/Tabelas.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/Estrutura.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>

#include <algorithm>
#include <optional>

namespace {

constexpr QChar Branco = QLatin1Char(' ');
constexpr QChar Zero = QLatin1Char('0');

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool soDigitos(QStringView s)
{
    return std::all_of(s.cbegin(), s.cend(), ehDigito);
}

// Characters 1-based from `posicao`, as the old Copy: past the end gives nothing.
QString copia(const QString &s, int posicao, int quantidade)
{
    return s.mid(posicao - 1, quantidade);
}

// Up to `maximo` plain digits read at once, as most stored numbers are; anything
// else is left to the locale-free conversion of QString.
std::optional<qint64> soDigitosCurtos(QStringView s, qsizetype maximo)
{
    if (s.isEmpty() || s.size() > maximo)
        return std::nullopt;
    qint64 n = 0;
    for (const QChar c : s) {
        if (!ehDigito(c))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

qint64 inteiro(QStringView s)
{
    const QStringView t = Aparada(s);
    if (const auto n = soDigitosCurtos(t, 18))
        return *n;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    return ok ? v : 0;
}

// Decimal text with "," as the decimal separator: sign, digits, optional fraction.
bool leDecimal(const QString &s, bool &negativo, QString &inteiros, QString &fracao)
{
    int i = 0;
    negativo = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negativo = s[i] == QLatin1Char('-');
        ++i;
    }
    const int virgula = s.indexOf(QLatin1Char(','), i);
    inteiros = virgula < 0 ? s.mid(i) : s.mid(i, virgula - i);
    fracao = virgula < 0 ? QString() : s.mid(virgula + 1);
    return !(inteiros.isEmpty() && fracao.isEmpty()) && soDigitos(inteiros) && soDigitos(fracao);
}

// Adds one to a text of digits.
QString somaUm(QString digitos)
{
    for (int i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = Zero;
    }
    return QLatin1Char('1') + digitos;
}

} // namespace

bool SoNumeros(QStringView S)
{
    return soDigitos(Aparada(S));
}

bool TodosZeros(QStringView S)
{
    return !S.isEmpty() && std::all_of(S.cbegin(), S.cend(), [](QChar c) { return c == Zero; });
}

bool TextoValido(QStringView S)
{
    return std::all_of(S.cbegin(), S.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 32 && u <= 126 && u != u'"' && u != u'\'';
    });
}

bool ContemArroba(const QString &S)
{
    return S.contains(QLatin1Char('@'));
}

bool SemRepeticao(QStringView S)
{
    const int L = int(Aparada(S).size());
    if (L < 4)
        return true;
    // Windows start at positions 1 to L-2 of S as passed; one reaching past the end never matches.
    for (int i = 0; i < L - 2 && i + 3 < S.size(); ++i) {
        const QChar c = S[i];
        if (c != Branco && S[i + 1] == c && S[i + 2] == c && S[i + 3] == c)
            return false;
    }
    return true;
}

int ContaPalavras(QStringView S)
{
    // Words are the runs of characters between blanks.
    int palavras = 0;
    QChar anterior = Branco;
    for (const QChar c : S) {
        if (c != Branco && anterior == Branco)
            ++palavras;
        anterior = c;
    }
    return palavras;
}

QString CriticaNumerico(QStringView Valor, QStringView Tamanho)
{
    return CriticaNumerico(Valor, StrToIntSeguro(Tamanho));
}

QString CriticaNumerico(QStringView Valor, int tamanho)
{
    const QStringView v = Aparada(Valor);
    if (!std::all_of(v.cbegin(), v.cend(), ehDigito))
        return QStringLiteral("0040");
    if (v.size() > tamanho)
        return QStringLiteral("X");
    if (v.size() < tamanho)
        return QStringLiteral("0030");
    return QStringLiteral("0000");
}

QString CriticaTexto(QStringView S)
{
    const QStringView t = Aparada(S);
    if (!TextoValido(t))
        return QStringLiteral("0020");
    if (t.size() < 3)
        return QStringLiteral("0010");
    return QStringLiteral("0000");
}

bool DataValida(QStringView Data)
{
    if (Data.size() != 8 || !soDigitos(Data))
        return false;
    auto numero = [&Data](int inicio, int tamanho) { return int(*soDigitosCurtos(Data.mid(inicio, tamanho), 4)); };
    return QDate::isValid(numero(4, 4), numero(2, 2), numero(0, 2));
}

qint64 SalarioMinimo(QStringView Mes)
{
    return inteiro(Mes) <= 3 ? 20000 : 24000;
}

bool AbaixoSalarioMinimo(QStringView Valor, QStringView Mes)
{
    return SalarioMinimo(Mes) > inteiro(Valor);
}

bool AcimaLimiteSalario(QStringView Valor, QStringView Mes)
{
    return inteiro(Valor) >= 150 * SalarioMinimo(Mes);
}

QString Zeros(int N)
{
    return QString(std::max(N, 0), Zero);
}

QString ReplicaZeros(int N)
{
    return Zeros(N);
}

QString Brancos(int N)
{
    return QString(std::max(N, 0), Branco);
}

QString ZerosEsquerda(const QString &S, int N)
{
    if (N <= 0)
        return {};
    return S.size() >= N ? S.left(N) : Zeros(N - int(S.size())) + S;
}

QString AlinhaEsquerda(const QString &S, int N)
{
    if (N <= 0)
        return {};
    return S.size() >= N ? S.left(N) : S + Brancos(N - int(S.size()));
}

QString CompletaBrancos(const QString &S, int N)
{
    return AlinhaEsquerda(S, N);
}

QString TrimEsquerda(const QString &S)
{
    int i = 0;
    while (i < S.size() && S[i] == Branco)
        ++i;
    return S.mid(i);
}

QString TrimDireita(const QString &S)
{
    qsizetype fim = S.size();
    while (fim > 1 && S[fim - 1] == Branco)
        --fim;
    return S.left(fim);
}

QString AllTrim(const QString &S)
{
    // Most values have nothing to trim.
    if (S.isEmpty() || (S.front() != Branco && S.back() != Branco))
        return S;
    return TrimDireita(TrimEsquerda(S));
}

QString RetiraZerosEsquerda(const QString &S)
{
    int i = 0;
    while (i < S.size() && S[i] == Zero)
        ++i;
    return S.mid(i);
}

QString RetiraPontos(const QString &S)
{
    return AllTrim(S).remove(QLatin1Char('.'));
}

int Maior(int A, int B)
{
    return std::max(A, B);
}

int StrToIntSeguro(QStringView S)
{
    const QStringView t = Aparada(S);
    if (const auto n = soDigitosCurtos(t, 9))
        return int(*n);
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    return ok ? v : 0;
}

QString DiretorioPrograma()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString FormataValor(const QString &Valor)
{
    // An empty edit is no amount; the money check takes it as zero. Dots alone are no number.
    if (AllTrim(Valor).isEmpty())
        return {};
    const QString texto = RetiraPontos(Valor);
    bool negativo = false;
    QString inteiros;
    QString fracao;
    if (!leDecimal(texto, negativo, inteiros, fracao))
        return QStringLiteral("Erro");

    // Two decimals, rounded half up on the digits themselves.
    QString centavos = RetiraZerosEsquerda(inteiros) + (fracao + QStringLiteral("00")).left(2);
    if (fracao.size() > 2 && fracao[2] >= QLatin1Char('5'))
        centavos = somaUm(centavos);
    centavos = RetiraZerosEsquerda(centavos);
    if (centavos.isEmpty())
        negativo = false;
    if (centavos.size() < 3)
        centavos = ZerosEsquerda(centavos, 3);

    const QString parteInteira = centavos.left(centavos.size() - 2);
    QString agrupada;
    for (qsizetype i = 0; i < parteInteira.size(); ++i) {
        if (i > 0 && (parteInteira.size() - i) % 3 == 0)
            agrupada += QLatin1Char('.');
        agrupada += parteInteira[i];
    }
    const QString formatado = (negativo ? QStringLiteral("-") : QString()) + agrupada + QLatin1Char(',')
                              + centavos.right(2);

    int brancos = 0;
    switch (formatado.size()) {
    case 4: brancos = 14; break;
    case 5: brancos = 12; break;
    case 6: brancos = 11; break;
    case 8: brancos = 7; break;
    case 9: brancos = 5; break;
    case 10: brancos = 3; break;
    default: break;
    }
    return Brancos(brancos) + formatado;
}

QString FormataData(const QString &Data)
{
    return copia(Data, 1, 2) + QLatin1Char('/') + copia(Data, 3, 2) + QLatin1Char('/') + copia(Data, 5, 4);
}

QString MesPorExtenso(const QString &Mes)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    const int mes = StrToIntSeguro(Mes);
    if (mes >= 1 && mes <= 12)
        return QString::fromUtf8(nomes[mes - 1]);
    if (mes == 99)
        return QStringLiteral("Totalização");
    return {};
}

QString FormataPISPASEP(const QString &PIS)
{
    return copia(PIS, 1, 3) + QLatin1Char('.') + copia(PIS, 4, 5) + QLatin1Char('.') + copia(PIS, 9, 2)
           + QLatin1Char('.') + copia(PIS, 11, 1);
}

QString FormataInscricao(const QString &Inscricao, const QString &Tipo)
{
    const QString tipo = AllTrim(Tipo);
    QString i = Inscricao;
    if (i.size() == 12 && tipo == QLatin1String("3"))
        i = QStringLiteral("00") + i;
    if (tipo == QLatin1String("1"))
        return copia(i, 1, 2) + QLatin1Char('.') + copia(i, 3, 3) + QLatin1Char('.') + copia(i, 6, 3) + QLatin1Char('/')
               + copia(i, 9, 4) + QLatin1Char('-') + copia(i, 13, 2);
    if (tipo == QLatin1String("3"))
        return copia(i, 3, 2) + QLatin1Char('-') + copia(i, 5, 3) + QLatin1Char('-') + copia(i, 8, 2) + QLatin1Char('.')
               + copia(i, 10, 3) + QLatin1Char('-') + copia(i, 13, 1) + QLatin1Char('/') + copia(i, 14, 1);
    return i;
}

QString FormataInscricaoCPF(const QString &Inscricao, const QString &Tipo)
{
    if (AllTrim(Tipo) != QLatin1String("4"))
        return FormataInscricao(Inscricao, Tipo);
    const QString i = Inscricao.size() == 11 ? QStringLiteral("000") + Inscricao : Inscricao;
    return copia(i, 4, 3) + QLatin1Char('.') + copia(i, 7, 3) + QLatin1Char('.') + copia(i, 10, 3) + QLatin1Char('-')
           + copia(i, 13, 2);
}

QString FormataTelefone(const QString &Fone)
{
    const QString f = RetiraZerosEsquerda(AllTrim(Fone));
    if (f.size() < 5)
        return f;
    return f.left(f.size() - 4) + QLatin1Char('-') + f.right(4);
}

void CopiaEstruturaTabela(const QString &Origem, const QString &Destino, const QString &Banco, bool ComIndices)
{
    const QString conexao = Banco.isEmpty() ? QStringLiteral("Orvi2003") : Banco;
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    if (!db.isOpen())
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Database not open: %1").arg(conexao));

    EstruturaTabela estrutura = Esquema::le(db, Origem);
    estrutura.nome = Destino;
    QList<DefinicaoIndice> indices;
    if (ComIndices)
        for (DefinicaoIndice indice : estrutura.indices) {
            const QString sufixo = indice.arquivo.section(QLatin1Char('.'), 1);
            indice.arquivo = Destino + QLatin1Char('.') + (sufixo.isEmpty() ? indice.nome : sufixo);
            indices << indice;
        }
    estrutura.indices = indices;

    // Copies are work tables: a table of that name elsewhere (the user's data, the
    // lookup tables) is never the one replaced.
    const QString existente = Esquema::bancoDaTabela(db, Destino);
    if (!existente.isEmpty() && existente != Tabelas::BancoTrabalho)
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Table is not a work table: %1").arg(Destino));

    Transacao transacao(conexao);
    if (!existente.isEmpty())
        Esquema::apagaTabela(db, Destino);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, estrutura, true);
    transacao.commit();
}

bool ClonaEstruturaTabela(const QString &Origem, const QString &Destino, const QString &Banco, bool ComIndices)
{
    try {
        CopiaEstruturaTabela(Origem, Destino, Banco, ComIndices);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool DesejaInterromper()
{
    return Dialogos::mostra({Dialogos::Tipo::Informacao,
                             {},
                             QStringLiteral("Deseja interromper?"),
                             Dialogos::Sim | Dialogos::Nao,
                             Dialogos::Icone::Nenhum})
           == Dialogos::Sim;
}
