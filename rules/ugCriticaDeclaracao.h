#pragma once

#include <QList>
#include <QString>

#include <functional>

// The consistency run over a whole declaration: the responsible person, then each
// chosen establishment of the base year and every one of its employment links. Each
// finding becomes one or more rows of the work table Te8ErrWa (trabalho.db; how they
// are kept: GravacaoAchados.h), all written in one transaction that is committed at
// the end, at an interruption and when an engine error ends the run (the error then
// goes on to the caller).

// The caller's progress bar (Min 0, Max 100) and its event loop. The run sets the
// position only when it changes and pumps the events at most once per `intervaloMs`,
// so the Cancel button of the caller can call InterrompeCritica.
struct ProgressoCritica {
    std::function<void(int posicao)> posiciona;
    std::function<void()> processaMensagens;
    int intervaloMs = 40;
};

// One establishment as the run visits it and as the callers list it. The i-th item of
// a selection stands for the i-th of these.
struct EstabelecimentoCritica {
    QString AnBase;
    QString CoCgcCeiEstabelecimento;
    QString NuPrefixoEstabelecimento;
    QString InInscrEstabelecimento;
    QString NoRazaoEstabelecimento;
    QString NuVinculosEstabelecimento;
};

// The establishments of the declaration tables (or of the work tables) that pass the
// base-year filter (empty: every year), in key order: AnBase, inscription, prefix.
// The run visits exactly these, and the callers fill their lists from them (with
// ItemListaEstabelecimento), so that the positions of both always agree.
QList<EstabelecimentoCritica> EstabelecimentosCritica(bool UsaTabelasTrabalho, const QString &AnoFiltro,
                                                      const QString &Banco = QStringLiteral("Orvi2003"));

// Result bits of the run.
inline constexpr quint8 CriticaComAvisos = 1;
inline constexpr quint8 CriticaComErros = 2;
inline constexpr quint8 CriticaInterrompida = 4;

// Runs the checks and answers 4 when the user interrupted it; otherwise 2 when an
// error row was written plus 1 when a warning row was, 0 when nothing was found.
// `Banco` is the connection of the data folder. `Selecao` (null: every establishment)
// holds one flag per establishment of EstabelecimentosCritica(UsaTabelasTrabalho,
// AnoFiltro); a position past its end counts as not selected. The run reads the
// lookup tables through an in-memory copy loaded at its start.
quint8 CriticaDeclaracao(const ProgressoCritica &BarraProgresso, const QString &Banco, bool UsaTabelasTrabalho,
                         const QList<bool> *Selecao, const QString &AnoFiltro, bool CriticaResp, bool ModoAnalise);

// Asks the running check to stop: at its next progress point it asks
// "Deseja interromper?" (Yes stops it, No lets it go on).
void InterrompeCritica();

// Whether the last run wrote an error row or a warning row.
bool HouveErros();
bool HouveAvisos();

// Replaces the findings table by an empty one.
void CriaTabelaErros(const QString &Banco = QStringLiteral("Orvi2003"));
// Removes the findings table.
void ApagaTabelaErros(const QString &Banco = QStringLiteral("Orvi2003"));
