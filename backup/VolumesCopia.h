#pragma once

#include "backup/FormatoCopia.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class QSaveFile;

// The volumes of one archive: their names, the mark that ties each to its archive, and
// how a finished set is put in place.
namespace VolumesCopia {

// Volume 2 on of an archive: copia.bkp goes on in copia.002, copia.003, ...
QString nome(const QString &arquivo, quint16 volume);
// Where a later volume of a folder's archive waits until the archive is in place, and
// where a reader looks for it when the usual name holds a volume of another archive.
QString nomeReserva(const QString &arquivo, quint16 volume, quint64 copia);
// The mark at the end of a volume file; nothing for a volume without one (an archive of
// earlier versions) or a file that cannot be read.
std::optional<FormatoCopia::EtiquetaVolume> etiquetaNoFim(const QString &caminho);
quint64 novaIdentidade();

} // namespace VolumesCopia

// One step of putting the volumes of an archive in place: a complete volume given its
// name (flushed and renamed), a waiting volume renamed to its usual name, a leftover removed.
struct PassoVolumes {
    enum class Tipo { Grava, Renomeia, Remove };
    Tipo tipo;
    QString arquivo;
};
// Called before every step; false makes the step fail as a full disk would.
using GanchoPassos = std::function<bool(const PassoVolumes &)>;

// The volumes of an archive being written, each under a temporary name until complete.
// On removable media a volume goes in place as soon as it is full, since the medium
// leaves the drive. In one folder every volume waits for the whole archive: the later
// volumes take their reserve names first, then the first volume, which names the
// archive, replaces the earlier one in one step, and only then do the later volumes
// take their usual names. A reader that meets another archive's volume under the usual
// name takes the reserve one, so at every moment the folder holds the earlier archive
// or the new one whole. Volumes of a longer earlier archive and reserve files that
// nothing reads any more go last.
class GravacaoVolumes {
public:
    GravacaoVolumes(const QString &arquivo, bool removiveis, GanchoPassos gancho);
    // Removes the reserve files of an archive that never went in place.
    ~GravacaoVolumes();
    GravacaoVolumes(const GravacaoVolumes &) = delete;
    GravacaoVolumes &operator=(const GravacaoVolumes &) = delete;

    quint64 identidade() const { return m_identidade; }
    quint16 numero() const { return m_numero; }
    // The next volume, the first at the first call; null when it cannot be created.
    QIODevice *abreProximo();
    // The volume in hand is full.
    bool fechaCheio();
    // The volume in hand ends the archive.
    bool conclui();

private:
    bool passo(PassoVolumes::Tipo tipo, const QString &arquivo) const;
    bool grava(QSaveFile &volume);
    bool removeSobras();

    QString m_arquivo;
    bool m_removiveis;
    GanchoPassos m_gancho;
    quint64 m_identidade;
    quint16 m_numero = 0;
    std::unique_ptr<QSaveFile> m_atual;
    std::vector<std::unique_ptr<QSaveFile>> m_completos;
    QStringList m_reservas;
};
