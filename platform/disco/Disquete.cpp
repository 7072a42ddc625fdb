#include "platform/disco/Disquete.h"

#include "platform/Dialogos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace {

// Normal files always count; folders, hidden and system entries only when asked for.
bool conta(const QFileInfo &entrada, int atributos)
{
    const QString nome = entrada.fileName();
    if (nome.startsWith(QLatin1Char('.')) && !(atributos & Atributo::Oculto))
        return false;
    if (nome == QLatin1String("lost+found") && !(atributos & Atributo::Sistema))
        return false;
    if (entrada.isDir())
        return atributos & Atributo::Pasta;
    return true;
}

QFileInfoList entradasRaiz(QChar letra)
{
    const QString pasta = PastaDrive(letra);
    if (pasta.isEmpty())
        return {};
    return QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

int contaEntradas(QChar letra, int atributos, int bastam)
{
    int n = 0;
    for (const QFileInfo &e : entradasRaiz(letra))
        if (conta(e, atributos) && ++n >= bastam)
            break;
    return n;
}

// The old file system ignored trailing dots: "Orvi2003." names "Orvi2003".
QString semPontoFinal(QString nome)
{
    while (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    return nome;
}

QString textoDrive(QChar letra)
{
    return QString(letra) + QLatin1Char(':');
}

} // namespace

QString PastaDrive(QChar letra)
{
    switch (letra.toUpper().unicode()) {
    case 'A': return qEnvironmentVariable("BRIVON_DRIVE_A", QStringLiteral("/media/floppy0"));
    case 'B': return qEnvironmentVariable("BRIVON_DRIVE_B", QStringLiteral("/media/floppy1"));
    default: return {};
    }
}

QString ArquivoDigitado(const QString &nome)
{
    static const QRegularExpression comDrive(QStringLiteral(R"(^\s*([A-Za-z]):(.*)$)"));
    static const QRegularExpression separador(QStringLiteral(R"([\\/])"));
    const QRegularExpressionMatch m = comDrive.match(nome);
    const QString pasta = m.hasMatch() ? PastaDrive(m.captured(1).at(0)) : QString();
    if (pasta.isEmpty())
        return nome;
    // Each part in the folder reached so far; ".." above the root stays at the root.
    QStringList caminho;
    for (const QString &parte : m.captured(2).trimmed().split(separador, Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("..")) {
            if (!caminho.isEmpty())
                caminho.removeLast();
        } else if (parte != QLatin1String("."))
            caminho << parte;
    }
    QString arquivo = pasta;
    for (const QString &parte : std::as_const(caminho))
        arquivo = CaminhoNaPasta(arquivo, parte);
    return arquivo;
}

bool NoDriveRemovivel(const QString &caminho)
{
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    if (alvo.isEmpty())
        return false;
    for (const QChar letra : {QLatin1Char('A'), QLatin1Char('B')}) {
        const QString pasta = QFileInfo(PastaDrive(letra)).canonicalFilePath();
        if (!pasta.isEmpty() && (alvo == pasta || alvo.startsWith(pasta + QLatin1Char('/'))))
            return true;
    }
    return false;
}

QString CaminhoNaPasta(const QString &pasta, const QString &nome)
{
    const QString procurado = semPontoFinal(nome);
    if (!pasta.isEmpty())
        for (const QFileInfo &e :
             QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (semPontoFinal(e.fileName()).compare(procurado, Qt::CaseInsensitive) == 0)
                return e.filePath();
    return QDir(pasta).filePath(procurado);
}

QString CaminhoNoDrive(QChar letra, const QString &nome)
{
    return CaminhoNaPasta(PastaDrive(letra), nome);
}

void ListaDrivesRemoviveis(QStringList &lista)
{
    lista.clear();
    for (QChar letra : {QLatin1Char('A'), QLatin1Char('B')})
        if (QFileInfo(PastaDrive(letra)).isDir())
            lista << QString(letra);
}

bool DiscoPronto(QChar letra)
{
    const QChar l = letra.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z'))
        return false;
    return TamanhoDisco(l) != -1;
}

int TamanhoDisco(QChar letra)
{
    const QChar l = letra.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z'))
        return 0;
    const QFileInfo pasta(PastaDrive(l));
    if (pasta.filePath().isEmpty() || !pasta.isDir() || !pasta.isReadable() || !pasta.isWritable())
        return -1;
    const QByteArray configurada = qgetenv("BRIVON_DRIVE_CAPACITY");
    if (configurada.isEmpty())
        return CapacidadePadrao;
    bool ok = false;
    const qint64 bytes = configurada.trimmed().toLongLong(&ok);
    if (!ok || bytes < 0)
        return 0; // unreadable: the writer refuses it as too small
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

bool DesejaInterromperDisquete()
{
    return Dialogos::mostra({Dialogos::Tipo::Informacao,
                             {},
                             QStringLiteral("Deseja interromper?"),
                             Dialogos::Sim | Dialogos::Nao,
                             Dialogos::Icone::Nenhum})
           == Dialogos::Sim;
}

bool AguardaDisco(QChar letra)
{
    for (;;) {
        if (DiscoPronto(letra))
            return true;
        const Dialogos::Resposta r = Dialogos::mostra(
            {Dialogos::Tipo::Informacao,
             {},
             QStringLiteral("Disquete com problema ou não há disquete no drive ") + textoDrive(letra),
             Dialogos::Ok | Dialogos::Cancela,
             Dialogos::Icone::Nenhum});
        if (r != Dialogos::Ok && DesejaInterromperDisquete())
            return false;
    }
}

bool PedeDisquete(QChar letra, int volume)
{
    for (;;) {
        const Dialogos::Resposta r = Dialogos::mostra(
            {Dialogos::Tipo::Informacao,
             {},
             QStringLiteral("Insira o disquete # %1\nno drive %2").arg(volume).arg(textoDrive(letra)),
             Dialogos::Ok | Dialogos::Cancela,
             Dialogos::Icone::Nenhum});
        if (r != Dialogos::Ok && DesejaInterromperDisquete())
            return false;
        if (DiscoPronto(letra))
            return true;
    }
}

QString EscolheArquivoNoDrive(QChar letra, Dialogos::EscolhaArquivo escolha, const QString &nome)
{
    QString pasta = PastaDrive(letra);
    while (!DiscoPronto(letra)) {
        const Dialogos::Resposta r = Dialogos::mostra(
            {Dialogos::Tipo::Aviso,
             {},
             QStringLiteral("O drive %1 não está pronto: não há disquete no drive (pasta %2).\n\n"
                            "Insira um disquete e escolha Repetir, ou Cancela para escolher outra pasta.")
                 .arg(textoDrive(letra), QDir::toNativeSeparators(pasta)),
             Dialogos::Repetir | Dialogos::Cancela,
             Dialogos::Icone::Nenhum});
        if (r != Dialogos::Repetir) {
            pasta = Dialogos::pastaDocumentos();
            break;
        }
    }
    escolha.pasta = nome.isEmpty() ? pasta : QDir(pasta).filePath(nome);
    return Dialogos::escolheArquivo(escolha);
}

bool ExisteArquivoDrive(QChar letra, int atributos)
{
    return contaEntradas(letra, atributos, 1) >= 1;
}

bool DiscoComArquivos(QChar letra, int atributos)
{
    return contaEntradas(letra, atributos, 2) >= 2;
}

bool ExisteArquivo(QChar letra, int atributos, const QString &nome)
{
    const QString procurado = semPontoFinal(nome);
    for (const QFileInfo &e : entradasRaiz(letra))
        if (conta(e, atributos) && semPontoFinal(e.fileName()).compare(procurado, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
