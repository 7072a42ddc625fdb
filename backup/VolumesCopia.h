#pragma once

#include "backup/FormatoCopia.h"

#include <QString>

#include <memory>
#include <optional>

class ArquivoProvisorio;
class QIODevice;

// The volumes of one archive: their names, the mark that ties each to its archive, and
// how a volume is put in place.
namespace VolumesCopia {

// The format numbers a volume with three digits.
inline constexpr quint16 UltimoVolume = 999;

// Volume 2 on of an archive: copia.bkp goes on in copia.002, copia.003, ...
QString nome(const QString &arquivo, quint16 volume);
// The mark at the end of a volume file; nothing for a volume without one (an archive of
// earlier versions) or a file that cannot be read.
std::optional<FormatoCopia::EtiquetaVolume> etiquetaNoFim(const QString &caminho);
quint64 novaIdentidade();

} // namespace VolumesCopia

// What writing the volumes of an archive came to, for the user's messages.
struct RelatoVolumes {
    // Why a volume could not be created or written, in the user's words.
    QString causa;
    // A volume of this archive took its name: what the name held before is gone.
    bool substituiu = false;
    // The archive needed more volumes than the format numbers: the same media again
    // would meet the same bound.
    bool volumesDemais = false;
    // A volume of the replaced archive that the tidying could not remove, and why.
    QString sobra;
    QString causaSobra;
};

// The volumes of an archive being written. Each is written under a provisional name
// beside its place and takes its name as soon as it is complete, every byte on the
// disk: on removable media the medium then leaves the drive. An archive that is not
// completed leaves the file of that name as it was, unless a volume of it already took
// that name. Once the last volume is in place, the later volumes of the archive it
// replaced go; files of any other archive stay.
class GravacaoVolumes {
public:
    explicit GravacaoVolumes(const QString &arquivo);
    ~GravacaoVolumes();
    GravacaoVolumes(const GravacaoVolumes &) = delete;
    GravacaoVolumes &operator=(const GravacaoVolumes &) = delete;

    quint64 identidade() const { return m_identidade; }
    quint16 numero() const { return m_numero; }
    // False, with its cause, when the format has no number for another volume.
    bool admiteProximo();
    // The next volume, the first at the first call; null when it cannot be created.
    QIODevice *abreProximo();
    // The volume in hand is complete: it takes its name.
    bool fecha();
    // The volume in hand ends the archive: it takes its name, then the tidying.
    bool conclui();

    RelatoVolumes relato() const;

private:
    void removeSobras(const FormatoCopia::EtiquetaVolume &substituida);

    QString m_arquivo;
    quint64 m_identidade;
    quint16 m_numero = 0;
    std::unique_ptr<ArquivoProvisorio> m_atual;
    // The mark of what the last volume's name held before it.
    std::optional<FormatoCopia::EtiquetaVolume> m_substituida;
    RelatoVolumes m_relato;
};
