#include "db/BancoOrvi.h"

#include "db/Tabelas.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Conexao.h"
#include "platform/ErroMotor.h"
#include "platform/Tabela.h"
#include "platform/Transacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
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
                                                      .arg(arquivo)
                                                      .arg(linha)
                                                      .arg(valores.size())
                                                      .arg(colunas.size()));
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
    const QString programa = QCoreApplication::applicationDirPath();
    return EscolhePastaDados(programa, QFileInfo(programa).isWritable(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString EscolhePastaDados(const QString &pastaPrograma, bool programaGravavel, const QString &pastaUsuario)
{
    const QString aoLado = QDir(pastaPrograma).filePath(QStringLiteral("DADOS"));
    if (QFileInfo(aoLado).isDir() || programaGravavel || pastaUsuario.isEmpty())
        return aoLado;
    return QDir(pastaUsuario).filePath(QStringLiteral("DADOS"));
}

QString ArquivoDoPrograma(const QString &nome, const QString &pastaPrograma)
{
    const QDir programa(pastaPrograma);
    if (QFileInfo::exists(programa.filePath(nome)))
        return programa.filePath(nome);
    return QDir::cleanPath(programa.filePath(QStringLiteral(BRIVON_ARQUIVOS_INSTALADOS "/") + nome));
}

QString ArquivoDoPrograma(const QString &nome)
{
    return ArquivoDoPrograma(nome, QCoreApplication::applicationDirPath());
}

void CompletaPasta(const QString &pasta, const QString &tabelasInstaladas)
{
    const QFileInfo instaladas(tabelasInstaladas);
    if (!instaladas.isFile())
        return;
    // A folder the user cannot write is used as it stands; start-up says so.
    if (QFileInfo::exists(pasta) && !podeGravar(pasta))
        return;
    // A copy bears the time of the tables it came from: any other time or size is another edition.
    const QFileInfo copia(QDir(pasta).filePath(Tabelas::ArquivoApoio));
    const bool substitui = !copia.exists() || copia.size() != instaladas.size()
                           || copia.lastModified() != instaladas.lastModified();
    preparaPasta(pasta, substitui ? tabelasInstaladas : QString());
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

void TornaPrivada(const QString &pasta)
{
    ArquivoPrivado::fechaAOutros(pasta);
    const QDir dir(pasta);
    for (const QString &banco : {Tabelas::ArquivoApoio, Tabelas::ArquivoDeclaracao, Tabelas::ArquivoTrabalho})
        for (const char *sufixo : {"", "-journal", "-wal", "-shm"})
            ArquivoPrivado::fechaAOutros(dir.filePath(banco + QLatin1String(sufixo)));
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
    if (!ArquivoPrivado::criaPasta(pasta))
        throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot create %1").arg(pasta));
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
        QFile copia(temporario);
        if (!copia.open(QIODevice::ReadWrite) || !copia.setPermissions(ArquivoPrivado::Permissoes)
            || !copia.setFileTime(QFileInfo(tabelasGeradas).lastModified(), QFileDevice::FileModificationTime))
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot copy %1").arg(tabelasGeradas));
        copia.close();
        QFile::remove(destino);
        if (!QFile::rename(temporario, destino))
            throw ErroMotor(ErroMotor::ErroGeral, QStringLiteral("Cannot replace %1").arg(destino));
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
