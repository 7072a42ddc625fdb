#pragma once

#include "platform/Estrutura.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <optional>

// One establishment of the work table Te8Emp as the import lists it. The item keeps
// its exact key: the list's display text is never read back.
struct EstabelecimentoImportavel {
    QString AnBase;
    QString CoCgcCeiEstabelecimento;
    QString NuPrefixoEstabelecimento;
    QString NoRazaoEstabelecimento;
    QString InInscrEstabelecimento;
    QString NuVinculosEstabelecimento;
};

// The establishments of the file read into Te8Emp whose base year is `AnoImportacao`,
// in key order.
QList<EstabelecimentoImportavel> EstabelecimentosArquivo(int AnoImportacao);
// The list line: formatted inscription (18), prefix as stored, name (30) and the link count.
QString ItemImportacao(const EstabelecimentoImportavel &e);
// A prefix shorter than two characters (after trimming) cannot be imported.
bool PrefixoImportavel(const QString &prefixo);

// The next candidate prefix: 0-9 then A-Z in the second character, then the first
// moves on the same way; "ZZ" is followed by "00".
QString ProximoPrefixo(const QString &prefixo);
inline constexpr int QuantidadePrefixos = 36 * 36;

// The outcome code of a refused establishment from the four rule codes (inscription,
// prefix, inscription type, inscription against type): the first that is not "0000"
// in the order inscription, type, inscription against type, prefix; an accepted
// inscription ("0050", "0051", "0052") does not count. Empty: the row is accepted.
QString CodigoRecusa(const QString &inscricao, const QString &prefixo, const QString &tipo,
                     const QString &inscricaoTipo);

// The linked CEI as compared: trimmed, with leading zeros up to 14; empty when the
// value is empty, blank or all zeros (no linked CEI).
QString CeiVinculadoNormalizado(const QString &cei);

// The work table TE8Imp: one row per chosen establishment, the accounting of the import.
namespace TabelaImportacao {
inline const QString Nome = QStringLiteral("TE8Imp");
const EstruturaTabela &estrutura();
void cria();  // replaces an earlier one
void apaga(); // when it exists
} // namespace TabelaImportacao

// Outcome messages of the import.
namespace MensagemImportacao {
inline const QString SemEmpregados = QStringLiteral("1501");
inline const QString SobreSemEmpregados = QStringLiteral("1502");
inline const QString DesligadoNaoImportado = QStringLiteral("1504");
inline const QString NovoPrefixo = QStringLiteral("1505");
inline const QString SemPrefixoLivre = QStringLiteral("1506");
} // namespace MensagemImportacao

// How the owner follows an import.
struct AcompanhamentoImportacao {
    std::function<void(int posicao)> progresso; // 0 to 100
    std::function<void()> processaEventos;      // repaint; called at most every few milliseconds
};

// The import of chosen establishments of the work tables (Te8Emp, Te8Vinc) into
// BD8EMP and BD8VINC. Each establishment, its links and its TE8Imp row are written
// in one transaction: a failure never leaves links without their establishment.
// Establishments are never deleted and stored links never changed; an establishment
// that the import writes or adds links to gets its counts from its links.
class TImportaDeclaracao {
public:
    TImportaDeclaracao(int AnoImportacao, bool Layout2002, AcompanhamentoImportacao acompanhamento = {});
    TImportaDeclaracao(const TImportaDeclaracao &) = delete;
    TImportaDeclaracao &operator=(const TImportaDeclaracao &) = delete;

    // Creates TE8Imp anew, one row per chosen establishment still found in Te8Emp,
    // and imports each one that the rules accept. `listados` is the number of items
    // of the list (it decides how the progress moves).
    void Importa(const QList<EstabelecimentoImportavel> &escolhidos, int listados);

    // The first prefix from `inicio` on under which BD8EMP holds no establishment of
    // the target year with the inscription; none after every possible prefix.
    std::optional<QString> PrimeiroPrefixoLivre(const QString &inscricao, const QString &inicio) const;

    const QString AnoBaseDestino = QStringLiteral("2003");

private:
    struct Linha; // the TE8Imp row being worked on

    void ImportaEscolhidos(const QList<EstabelecimentoImportavel> &escolhidos, int listados);
    void CopiaEstabelecimento(Linha &linha);
    void CopiaEstabelecimento2002(Linha &linha, bool existe, qint64 estabelecimento);
    void CopiaEstabelecimento2003(Linha &linha, bool existe, qint64 estabelecimento);
    // Whether the stored establishment exists (its rowid in `estabelecimento`); gives
    // the row a new prefix (1505) when the key is taken by another linked CEI.
    bool VerificaEstabelecimentoExistente(Linha &linha, qint64 &estabelecimento);
    void CopiaCamposEstabelecimento(Linha &linha, qint64 sobre);
    bool SemEmpregadosGravado(qint64 estabelecimento) const;
    // Copies the links of the row's establishment that are not stored yet (only the
    // active ones when asked) and counts them: imported, found again, terminated.
    void CopiaVinculos(Linha &linha, bool somenteAtivos);
    // The termination causes of the establishment's links, in key order.
    QStringList CausasVinculos(const Linha &linha) const;
    static bool Ativo(const QString &causa);
    void AtribuiSequencia(Linha &linha, const QString &codigo);
    void GravaLinha(const Linha &linha);
    void Eventos(bool sempre = false);

    int m_anoImportacao;
    QString m_anoArquivo;
    bool m_layout2002;
    AcompanhamentoImportacao m_acompanhamento;
    QHash<QString, QString> m_sequencias; // message code -> its number in this import
    int m_ultimaSequencia = 0;
    bool m_progressoPorEstabelecimento = true;
    double m_progresso = 0;
    double m_passoVinculo = 0;
    qint64 m_ultimoEvento = 0;
    QVariantList m_ausentes; // what a link stores for the fields its file's layout lacks
    QSqlQuery m_insereVinculos;
    QSqlQuery m_insereAtivos;
};
