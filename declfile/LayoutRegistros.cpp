/*
 * Finds out which columns of a record belong to which value by building records and comparing
 * their bytes. A base record is built from empty or default values while the field names it asks
 * for are noted. Each name is then probed alone, and the columns that differ from the base are
 * credited to it. Neighbouring columns with the same owner are joined at the end, so the result
 * runs in column order and covers the whole record.
 */
#include "declfile/LayoutRegistros.h"

#include "declfile/RegistrosDeclaracao.h"
#include "platform/disco/Orvi2003.h"

#include <QSet>
#include <QTime>

#include <functional>
#include <vector>

namespace {

// One value of a record given a probe text; every other value is empty.
struct Sonda {
    QString nome;
    QString valor;
    QString texto(const QString &campo) const { return campo == nome ? valor : QString(); }
    // The probe text plays no part here: the named number becomes 999999, whose six digits all
    // differ from a zero-padded 0 or 2, the defaults in use.
    int numero(const QString &campo, int padrao) const { return campo == nome ? 999999 : padrao; }
    bool sim(const QString &campo) const { return campo == nome; }
};

using Montador = std::function<RegistroDeclaracao(const Sonda &, QStringList *lidos)>;

// The probe is captured by value, but `lidos` is only a pointer and must still exist whenever the
// reader is called. A null `lidos` turns the noting of names off.
LeCampo leitor(const Sonda &s, QStringList *lidos)
{
    return [s, lidos](const QString &campo) {
        if (lidos && !lidos->contains(campo))
            lidos->append(campo);
        return s.texto(campo);
    };
}

// The year and time probes differ from their defaults in every digit, 9999 against 2003 and
// 23:59:59 against 00:00:00, because a digit alike in both would pass for fixed text. A type other
// than '0', '1' or '2' gets the trailer.
Montador montador(char tipo)
{
    switch (tipo) {
    case '0':
        return [](const Sonda &s, QStringList *l) {
            return RegistroTipo0(leitor(s, l),
                                 {s.texto(QStringLiteral("CoCgcCeiEstabelecimento")),
                                  s.texto(QStringLiteral("NuPrefixoEstabelecimento"))},
                                 s.sim(QStringLiteral("InRetificacao")), true, {},
                                 s.sim(QStringLiteral("HoGravacao")) ? QTime(23, 59, 59) : QTime(0, 0, 0));
        };
    case '1':
        return [](const Sonda &s, QStringList *l) {
            return RegistroTipo1(leitor(s, l), s.numero(QStringLiteral("NuSequencialRegistro"), 2),
                                 s.sim(QStringLiteral("AnBase")) ? QStringLiteral("9999") : QStringLiteral("2003"));
        };
    case '2':
        return [](const Sonda &s, QStringList *l) {
            return RegistroTipo2(leitor(s, l), s.numero(QStringLiteral("NuSequencialRegistro"), 2),
                                 {s.texto(QStringLiteral("CoCgcCeiEstabelecimento")),
                                  s.texto(QStringLiteral("NuPrefixoEstabelecimento"))});
        };
    default:
        // The trailer gets no field reader, so its names come from valoresProprios alone.
        return [](const Sonda &s, QStringList *) {
            TotaisVolume t;
            t.estabelecimentos = s.numero(QStringLiteral("QtdEstabelecimentos"), 0);
            t.vinculos = s.numero(QStringLiteral("QtdVinculos"), 0);
            t.prefixosNaoZero = s.numero(QStringLiteral("QtdPrefixos"), 0);
            return RegistroTipo9(s.numero(QStringLiteral("NuSequencialRegistro"), 2),
                                 {s.texto(QStringLiteral("CoCgcCeiEstabelecimento")),
                                  s.texto(QStringLiteral("NuPrefixoEstabelecimento"))},
                                 t,
                                 s.sim(QStringLiteral("Versao")) ? QStringLiteral("WWWWWW") : QStringLiteral("      "),
                                 s.sim(QStringLiteral("Trabalho")), s.texto(QStringLiteral("NuRespostaPesquisa")));
        };
    }
}

// The writer's own values of each record, beside the table fields it reads.
QStringList valoresProprios(char tipo)
{
    // These names must match the ones montador tests for: a name it does not test changes no byte
    // and ends up with no column.
    switch (tipo) {
    case '0':
        return {QStringLiteral("CoCgcCeiEstabelecimento"), QStringLiteral("NuPrefixoEstabelecimento"),
                QStringLiteral("InRetificacao"), QStringLiteral("HoGravacao")};
    case '1': return {QStringLiteral("NuSequencialRegistro"), QStringLiteral("AnBase")};
    case '2':
        return {QStringLiteral("NuSequencialRegistro"), QStringLiteral("CoCgcCeiEstabelecimento"),
                QStringLiteral("NuPrefixoEstabelecimento")};
    default:
        return {QStringLiteral("NuSequencialRegistro"),
                QStringLiteral("CoCgcCeiEstabelecimento"),
                QStringLiteral("NuPrefixoEstabelecimento"),
                QStringLiteral("QtdEstabelecimentos"),
                QStringLiteral("QtdVinculos"),
                QStringLiteral("QtdPrefixos"),
                QStringLiteral("Versao"),
                QStringLiteral("Trabalho"),
                QStringLiteral("NuRespostaPesquisa")};
    }
}

// The columns the value changes, for the longest probe the field takes, for "1" and for a true flag.
QSet<int> colunas(const Montador &monta, const QByteArray &base, const QString &nome)
{
    QSet<int> mudam;
    const auto compara = [&](const QString &valor) {
        const RegistroDeclaracao r = monta({nome, valor}, nullptr);
        // A rejected record adds no column, and the false result makes the loop below try a
        // shorter text.
        if (!r.valido())
            return false;
        for (int i = 0; i < TamanhoRegistro; ++i)
            if (r.bytes.at(i) != base.at(i))
                mudam.insert(i + 1);
        return true;
    };
    // The work is done in the condition. If a field refuses more than 40 letters, the lengths 60
    // to 41 fail and the loop stops at 40.
    for (int n = 60; n > 0 && !compara(QString(n, QLatin1Char('W'))); --n) {
    }
    compara(QStringLiteral("1"));
    compara(QStringLiteral("True")); // a logical field
    return mudam;
}

} // namespace

QList<CampoRegistro> LayoutRegistro(char tipo)
{
    const Montador monta = montador(tipo);
    QStringList nomes;
    const QByteArray base = monta({}, &nomes).bytes;
    for (const QString &proprio : valoresProprios(tipo))
        if (!nomes.contains(proprio))
            nomes << proprio;

    // Index 0 stays unused so that the index is the 1-based column. The first name found to change
    // a column keeps it, so the order of `nomes` settles overlaps.
    std::vector<QString> dono(TamanhoRegistro + 1);
    for (const QString &nome : nomes)
        for (const int c : colunas(monta, base, nome))
            if (dono[size_t(c)].isEmpty())
                dono[size_t(c)] = nome;
    // The trailer's last columns take the seal once the volume is closed.
    if (tipo == '9')
        for (int c = TamanhoRegistro - TamanhoSelo + 1; c <= TamanhoRegistro; ++c)
            dono[size_t(c)] = QStringLiteral("Selo");

    QList<CampoRegistro> campos;
    for (int c = 1; c <= TamanhoRegistro; ++c) {
        // Fixed columns are also split by blankness: two blanks, "AB" and one blank give three
        // entries. A name whose columns are interrupted by another owner appears in more than one
        // entry.
        if (!campos.isEmpty() && campos.last().nome == dono[size_t(c)] && campos.last().ate == c - 1
            && (!dono[size_t(c)].isEmpty() || (base.at(c - 1) == ' ') == campos.last().fixo.trimmed().isEmpty())) {
            campos.last().ate = c;
            if (dono[size_t(c)].isEmpty())
                campos.last().fixo += QLatin1Char(base.at(c - 1));
            continue;
        }
        CampoRegistro campo{c, c, dono[size_t(c)], {}};
        if (campo.nome.isEmpty())
            campo.fixo = QString(QLatin1Char(base.at(c - 1)));
        campos << campo;
    }
    return campos;
}
