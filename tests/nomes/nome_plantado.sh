#!/usr/bin/env bash
# The name check refuses a class (with attributes or without) and an inline function defined
# in two files, and a function declared without inline where another file defines it
# inline, naming file and line, in a small tree laid out by the project's own table; what is
# private to a file, nested in a class, in another namespace or another overload passes, and
# so does a declaration with inline or of a function defined out of line.
set -euo pipefail
projeto=$1
arvore=$(mktemp -d)
trap 'rm -rf "$arvore"' EXIT
cp "$projeto/README.md" "$arvore/"
mkdir -p "$arvore/platform" "$arvore/declfile"

cat >"$arvore/declfile/Registros.h" <<'FIM'
#pragma once

#include <QString>

#include <ostream>

struct Registro {
    QByteArray bytes;
    struct Item {
        int n = 0;
    };
};

inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << texto.toStdString();
}

QString texto(int n);

struct [[nodiscard]] Resultado {
    bool ok = false;
};
FIM
cat >"$arvore/platform/Fonte.h" <<'FIM'
#pragma once

#include <QString>

#include <ostream>

namespace Relatorio {
class Campo {};
} // namespace Relatorio

class Registro {
public:
    struct Item {
        QString nome;
    };

private:
    QList<QString> m_valores;
};

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << s.toStdString();
}

class [[deprecated("")]] Resultado final : public QObject {
};

constexpr int largura(int colunas)
{
    return colunas * 8;
}
FIM
cat >"$arvore/declfile/Registros.cpp" <<'FIM'
#include "declfile/Registros.h"

class Campo;

int largura(int);
[[nodiscard]] inline int largura(int colunas);
QString texto(int);

namespace {

int largura(int colunas);

struct Linha {
    int n;
};

const QStringList Nomes{
    QStringLiteral("A"), QStringLiteral("{"),
    QStringLiteral("B")};

} // namespace

static QString le(const QString &caminho)
{
    return caminho;
}

QString texto(int n)
{
    return QString::number(n);
}

int main()
{
    return 0;
}
FIM
cat >"$arvore/platform/Fonte.cpp" <<'FIM'
#include "platform/Fonte.h"

class Campo {
public:
    explicit Campo(const QString &nome);
};

Campo::Campo(const QString &nome)
    : m_lista({QStringLiteral("x"),
               nome})
{
}

namespace {

struct Linha {
    QString texto;
};

} // namespace

static QString le(const QString &caminho)
{
    return caminho + QLatin1Char('}');
}

QString texto(const QString &t)
{
    return t;
}

int main(int, char **)
{
    return 1;
}
FIM

if saida=$("$projeto/scripts/nomes" "$arvore" 2>&1); then
  echo "the check passed a tree with a class and a function defined twice"
  exit 1
fi
echo "$saida"
for esperado in 'platform/Fonte.h:11: Registro is also defined at declfile/Registros.h:7' \
                'platform/Fonte.h:21: PrintTo(const QString&,std::ostream*) is also defined at declfile/Registros.h:14' \
                'platform/Fonte.h:26: Resultado is also defined at declfile/Registros.h:21' \
                'declfile/Registros.cpp:5: largura(int) is declared without inline, but platform/Fonte.h:29 defines it inline'; do
  grep -qF "$esperado" <<<"$saida" || { echo "missing: $esperado"; exit 1; }
done
[ "$(grep -c '^[a-z]*/[A-Za-z]*\.[a-z]*:' <<<"$saida")" -eq 4 ] || { echo "names that may repeat refused"; exit 1; }
