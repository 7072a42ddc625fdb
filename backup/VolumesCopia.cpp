#include "backup/VolumesCopia.h"

#include "platform/ArquivoProvisorio.h"
#include "platform/FalhaGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

using namespace FormatoCopia;

namespace VolumesCopia {

QString nome(const QString &arquivo, quint16 volume)
{
    const QFileInfo info(arquivo);
    if (volume == 1)
        return arquivo;
    // The part of the archive's name that its later volumes share: copia.bkp, copia.002, ...
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".%1").arg(volume, 3, 10, QLatin1Char('0')));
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

GravacaoVolumes::GravacaoVolumes(const QString &arquivo)
    : m_arquivo(arquivo)
    , m_identidade(VolumesCopia::novaIdentidade())
{
}

// A volume not yet complete vanishes with its provisional file.
GravacaoVolumes::~GravacaoVolumes() = default;

bool GravacaoVolumes::admiteProximo()
{
    if (m_numero < VolumesCopia::UltimoVolume)
        return true;
    m_relato.causa = QStringLiteral("a cópia precisaria de mais de %1 volumes, o máximo que o formato numera")
                         .arg(VolumesCopia::UltimoVolume);
    m_relato.volumesDemais = true;
    return false;
}

QIODevice *GravacaoVolumes::abreProximo()
{
    if (!admiteProximo())
        return nullptr;
    const QString nome = VolumesCopia::nome(m_arquivo, ++m_numero);
    // What a backup killed while writing here left is no volume, and takes room.
    ArquivoProvisorio::removeSobras(nome);
    m_atual = std::make_unique<ArquivoProvisorio>(nome, ArquivoProvisorio::Modo::Privado);
    if (!m_atual->abre()) {
        m_relato.causa = m_atual->causa();
        m_atual.reset();
        return nullptr;
    }
    return m_atual.get();
}

bool GravacaoVolumes::fecha()
{
    if (!m_atual)
        return false;
    m_substituida = VolumesCopia::etiquetaNoFim(m_atual->destino());
    const bool gravado = m_atual->conclui();
    m_relato.substituiu = m_relato.substituiu || m_atual->nomeado();
    if (!gravado)
        m_relato.causa = m_atual->causa();
    m_atual.reset();
    return gravado;
}

bool GravacaoVolumes::conclui()
{
    if (!fecha())
        return false;
    if (m_substituida && m_substituida->volume == m_numero)
        removeSobras(*m_substituida);
    return true;
}

RelatoVolumes GravacaoVolumes::relato() const
{
    RelatoVolumes relato = m_relato;
    if (relato.causa.isEmpty() && m_atual)
        relato.causa = m_atual->causa();
    return relato;
}

void GravacaoVolumes::removeSobras(const EtiquetaVolume &substituida)
{
    // Only the volumes that carry the replaced archive's mark, in their order: an
    // archive of another name sharing these names, or one without marks, keeps its own.
    for (int volume = substituida.volume + 1; volume <= VolumesCopia::UltimoVolume; ++volume) {
        const QString sobra = VolumesCopia::nome(m_arquivo, quint16(volume));
        if (VolumesCopia::etiquetaNoFim(sobra) != EtiquetaVolume{quint16(volume), substituida.copia})
            return;
        if (::unlink(QFile::encodeName(sobra).constData()) == 0 || !m_relato.sobra.isEmpty())
            continue;
        m_relato.causaSobra = CausaFalhaGravacao(errno, QFileInfo(sobra).absolutePath());
        m_relato.sobra = sobra;
    }
}
