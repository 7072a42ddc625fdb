#include "backup/VolumesCopia.h"

#include "platform/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

using namespace FormatoCopia;

namespace {

// The part of the archive's name that its later volumes share: copia.bkp, copia.002, ...
QString baseVolumes(const QFileInfo &arquivo)
{
    return arquivo.suffix().isEmpty() ? arquivo.fileName() : arquivo.completeBaseName();
}

bool ehVolume(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = arquivo.read(4);
    return inicio == AssinaturaEC2 || inicio == AssinaturaECS;
}

} // namespace

namespace VolumesCopia {

QString nome(const QString &arquivo, quint16 volume)
{
    const QFileInfo info(arquivo);
    return info.dir().filePath(baseVolumes(info) + QStringLiteral(".%1").arg(volume, 3, 10, QLatin1Char('0')));
}

QString nomeReserva(const QString &arquivo, quint16 volume, quint64 copia)
{
    const QFileInfo usual(nome(arquivo, volume));
    return usual.dir().filePath(QLatin1Char('.') + usual.fileName()
                                + QStringLiteral(".%1").arg(copia, 16, 16, QLatin1Char('0')));
}

std::optional<EtiquetaVolume> etiquetaNoFim(const QString &caminho)
{
    // The volume ends with its mark and then either a NEXT:DISK entry or the end of the list.
    constexpr qsizetype entradaProximo = 4 + 12;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 tamanho = arquivo.size();
    const qint64 cauda = std::min<qint64>(tamanho, TamanhoEtiqueta + entradaProximo);
    if (!arquivo.seek(tamanho - cauda))
        return std::nullopt;
    const QByteArray fim = arquivo.read(cauda);
    if (fim.size() != cauda)
        return std::nullopt;
    qsizetype depois;
    if (fim.endsWith(QByteArray(4, '\0')))
        depois = fim.size() - 4;
    else if (fim.size() >= entradaProximo
             && qFromLittleEndian<qint32>(fim.constData() + fim.size() - entradaProximo) == 12
             && fim.mid(fim.size() - 12).startsWith(ProximoDisco))
        depois = fim.size() - entradaProximo;
    else
        return std::nullopt;
    if (depois < TamanhoEtiqueta)
        return std::nullopt;
    const char *marca = fim.constData() + depois - TamanhoEtiqueta;
    if (qFromLittleEndian<qint32>(marca) != MarcaVolume)
        return std::nullopt;
    return leEtiqueta(marca + 4);
}

quint64 novaIdentidade()
{
    return QRandomGenerator::system()->generate64() & ((quint64(1) << 62) - 1);
}

} // namespace VolumesCopia

GravacaoVolumes::GravacaoVolumes(const QString &arquivo, bool removiveis, GanchoPassos gancho)
    : m_arquivo(arquivo)
    , m_removiveis(removiveis)
    , m_gancho(std::move(gancho))
    , m_identidade(VolumesCopia::novaIdentidade())
{
}

GravacaoVolumes::~GravacaoVolumes()
{
    // Reserve files of an archive that never went in place go; volumes not yet given a
    // name vanish with their temporary files.
    for (const QString &reserva : m_reservas)
        QFile::remove(reserva);
}

QIODevice *GravacaoVolumes::abreProximo()
{
    ++m_numero;
    QString nome = m_arquivo;
    if (m_numero > 1)
        nome = m_removiveis ? VolumesCopia::nome(m_arquivo, m_numero)
                            : VolumesCopia::nomeReserva(m_arquivo, m_numero, m_identidade);
    auto volume = std::make_unique<QSaveFile>(nome);
    // Private even where an earlier archive of that name was not.
    if (!volume->open(QIODevice::WriteOnly) || !volume->setPermissions(ArquivoPrivado::Permissoes))
        return nullptr;
    m_atual = std::move(volume);
    return m_atual.get();
}

bool GravacaoVolumes::fechaCheio()
{
    if (!m_removiveis) {
        m_completos.push_back(std::move(m_atual));
        return true;
    }
    const bool gravado = grava(*m_atual);
    m_atual.reset();
    return gravado;
}

bool GravacaoVolumes::conclui()
{
    if (m_removiveis) {
        const bool gravado = grava(*m_atual);
        m_atual.reset();
        return gravado && removeSobras();
    }
    m_completos.push_back(std::move(m_atual));
    for (auto volume = m_completos.size(); volume-- > 1;) {
        if (!grava(*m_completos[volume]))
            return false;
        m_reservas << m_completos[volume]->fileName();
    }
    if (!grava(*m_completos.front()))
        return false;
    // The archive is the new one: its reserve files are its volumes now.
    m_reservas.clear();
    for (quint16 volume = 2; volume <= m_numero; ++volume) {
        const QString usual = VolumesCopia::nome(m_arquivo, volume);
        if (!passo(PassoVolumes::Tipo::Renomeia, usual)
            || std::rename(QFile::encodeName(VolumesCopia::nomeReserva(m_arquivo, volume, m_identidade)).constData(),
                           QFile::encodeName(usual).constData())
                   != 0)
            return false;
    }
    return removeSobras();
}

bool GravacaoVolumes::passo(PassoVolumes::Tipo tipo, const QString &arquivo) const
{
    return !m_gancho || m_gancho({tipo, arquivo});
}

bool GravacaoVolumes::grava(QSaveFile &volume)
{
    return passo(PassoVolumes::Tipo::Grava, volume.fileName()) && volume.commit();
}

bool GravacaoVolumes::removeSobras()
{
    // The last first, so that what a cut leaves still follows on from the new archive.
    QStringList sobras;
    for (int volume = m_numero + 1; volume <= 999 && ehVolume(VolumesCopia::nome(m_arquivo, quint16(volume))); ++volume)
        sobras.prepend(VolumesCopia::nome(m_arquivo, quint16(volume)));
    for (const QString &sobra : sobras)
        if (!passo(PassoVolumes::Tipo::Remove, sobra) || !QFile::remove(sobra))
            return false;
    const QFileInfo arquivo(m_arquivo);
    const QRegularExpression reserva(
        QStringLiteral("^\\.%1\\.[0-9]{3}\\.[0-9a-f]{16}$").arg(QRegularExpression::escape(baseVolumes(arquivo))));
    const QDir pasta = arquivo.dir();
    for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (reserva.match(nome).hasMatch()
            && (!passo(PassoVolumes::Tipo::Remove, pasta.filePath(nome)) || !QFile::remove(pasta.filePath(nome))))
            return false;
    return true;
}
