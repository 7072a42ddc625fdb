#pragma once

#include "platform/Estrutura.h"

#include <QList>
#include <QString>

#include <functional>

class Consulta;
class Tabela;

// The index rebuild: every index of the data folder rebuilt with CriaIndice, in a
// fixed order, with the data-module tables that use a table closed around its step.
struct PassoIndice {
    QString arquivo;
    QString nome;
    QString campos;
    DefinicaoIndice::Tipo tipo = DefinicaoIndice::Tipo::Primario;
    QList<Tabela *> fecha;
    QList<Consulta *> fechaConsultas;
    QList<Tabela *> abre;
};

// The nineteen steps, with the tables of the data modules that exist now.
QList<PassoIndice> PassosGeraIndice();

// Runs the steps in order, calling `progresso` with each step's number after it; after
// the last step calls `concluido`, then shows the success message. At the first step that
// fails shows the problem message instead (the later steps are not run). True when every
// step ran.
bool GeraIndices(const std::function<void(int)> &progresso, const std::function<void()> &concluido = {});
