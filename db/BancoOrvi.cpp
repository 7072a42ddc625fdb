#include "BancoOrvi.h"

#include "Conexao.h"
#include "ErroMotor.h"
#include "Tabela.h"
#include "Tabelas.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <unistd.h>

namespace BancoOrvi {

namespace {

QString &pastaDefinida()
{
    static QString pasta;
    return pasta;
}

std::function<bool(const QString &)> &testeGravacao()
{
    static std::function<bool(const QString &)> teste;
    return teste;
}

bool podeGravar(const QString &caminho)
{
    if (testeGravacao())
        return testeGravacao()(caminho);
    return ::access(QFile::encodeName(caminho).constData(), W_OK) == 0;
}

void criaBanco(const QString &arquivo, const QStringList &tabelas)
{
    const QString conexao = QStringLiteral("BancoOrvi-criacao");
    {
        QSqlDatabase db = Conexao::abre(conexao, arquivo, {});
        Transacao t(conexao);
        for (const QString &nome : tabelas)
            Esquema::criaTabela(db, QStringLiteral("main"), Tabelas::estrutura(nome));
        t.commit();
    }
    Conexao::fecha(conexao);
}

QStringList nomesApoio()
{
    QStringList nomes;
    for (const EstruturaTabela &e : Tabelas::todas())
        if (Tabelas::bancoDe(e.nome) == Tabelas::BancoApoio)
            nomes << e.nome;
    return nomes;
}

void carregaFonte(const QString &conexao, const EstruturaTabela &estrutura, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot read %1").arg(arquivo));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList cabecalho = in.readLine().split(QLatin1Char('\t'));
    QList<int> colunas;
    for (const QString &nome : cabecalho) {
        const int p = estrutura.posicao(nome.trimmed());
        if (p < 0)
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("%1: unknown field %2").arg(arquivo, nome));
        colunas << p;
    }
    Tabela tabela(estrutura.nome, conexao);
    tabela.open();
    int linha = 1;
    while (!in.atEnd()) {
        const QString texto = in.readLine();
        ++linha;
        if (texto.isEmpty())
            continue;
        const QStringList valores = texto.split(QLatin1Char('\t'));
        if (valores.size() != colunas.size())
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("%1:%2: %3 values, %4 expected")
                                                      .arg(arquivo).arg(linha).arg(valores.size()).arg(colunas.size()));
        tabela.append();
        for (int i = 0; i < colunas.size(); ++i)
            tabela.setString(estrutura.campos[colunas[i]].nome, valores[i]);
        tabela.post();
    }
}

} // namespace

QString PastaDados()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("DADOS"));
}

void DefinePastaDados(const QString &pasta)
{
    pastaDefinida() = pasta;
}

QStringList ArquivosSemGravacao(const QString &pasta)
{
    // The engine writes its journal beside the tables, so the folder counts too.
    QStringList semGravacao;
    if (!podeGravar(pasta))
        semGravacao << QDir::toNativeSeparators(pasta);
    const QDir dir(pasta);
    for (const QString &arquivo : {Tabelas::ArquivoDeclaracao, Tabelas::ArquivoTrabalho}) {
        const QString caminho = dir.filePath(arquivo);
        if (QFileInfo::exists(caminho) && !podeGravar(caminho))
            semGravacao << QDir::toNativeSeparators(caminho);
    }
    return semGravacao;
}

void DefineTesteGravacao(std::function<bool(const QString &caminho)> teste)
{
    testeGravacao() = std::move(teste);
}

QSqlDatabase abre(const QString &pasta)
{
    const QDir dir(pasta);
    return Conexao::abre(NomeConexao, dir.filePath(Tabelas::ArquivoTrabalho),
                         {{Tabelas::BancoDeclaracao, dir.filePath(Tabelas::ArquivoDeclaracao)},
                          {Tabelas::BancoApoio, dir.filePath(Tabelas::ArquivoApoio)}});
}

void fecha()
{
    Conexao::fecha(NomeConexao);
}

void preparaPasta(const QString &pasta, const QString &tabelasGeradas)
{
    QDir().mkpath(pasta);
    const QDir dir(pasta);
    const QString declaracao = dir.filePath(Tabelas::ArquivoDeclaracao);
    if (!QFileInfo::exists(declaracao))
        criaBanco(declaracao, Tabelas::declaracao());
    if (!tabelasGeradas.isEmpty()) {
        const QString destino = dir.filePath(Tabelas::ArquivoApoio);
        const QString temporario = destino + QStringLiteral(".novo");
        QFile::remove(temporario);
        if (!QFile::copy(tabelasGeradas, temporario))
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot copy %1").arg(tabelasGeradas));
        QFile::remove(destino);
        QFile::rename(temporario, destino);
    }
}

void geraTabelasApoio(const QString &pastaFontes, const QString &arquivoDestino)
{
    QFile::remove(arquivoDestino);
    const QString conexao = QStringLiteral("BancoOrvi-geracao");
    {
        QSqlDatabase db = Conexao::abre(conexao, arquivoDestino, {});
        Transacao t(conexao);
        for (const QString &nome : nomesApoio()) {
            const EstruturaTabela &estrutura = Tabelas::estrutura(nome);
            Esquema::criaTabela(db, QStringLiteral("main"), estrutura);
            const QString fonte = QDir(pastaFontes).filePath(nome.toUpper() + QStringLiteral(".tsv"));
            if (QFileInfo::exists(fonte))
                carregaFonte(conexao, estrutura, fonte);
        }
        t.commit();
    }
    Conexao::fecha(conexao);
}

} // namespace BancoOrvi
