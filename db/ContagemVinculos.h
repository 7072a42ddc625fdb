#pragma once

#include <QString>

// The counts an establishment (BD8EMP) keeps of its links (BD8VINC), counted from
// the links on the connection "Orvi2003", inside whatever transaction is open there:
// every operation that adds, moves or removes links writes them again.

struct ChaveEstabelecimento {
    QString sAnoBase;
    QString sInscricao;
    QString sPrefixo;
};

// The links of an establishment and those of a foreign employee.
struct ContagemVinculos {
    int QtdVinculos = 0;
    int QtdEstrangeiros = 0;
};

// One count over the establishment's links, by the key their index begins with.
ContagemVinculos ContaVinculos(const ChaveEstabelecimento &Chave);

// Counts the links and writes the counts into the establishment's row, found by its
// key; a key without a row writes nothing.
ContagemVinculos GravaContagemVinculos(const ChaveEstabelecimento &Chave);
