#pragma once

#include "DialogosRoteiro.h"
#include "PastaDadosTeste.h"
#include "Tabela.h"
#include "udmBrivon.h"
#include "udmEntradaDados.h"
#include "ufmDadosEmpreg.h"

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A data folder with one CNPJ establishment of 2003 and the employee form over it.
class FixtureEmpreg : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a link of the establishment: the given fields over a valid employee.
    void gravaVinculo(const QHash<QString, QString> &campos);
    // The stored value of a field of the link with this PIS/PASEP, admission and name.
    QString campoGravado(const QString &pis, const QString &admissao, const QString &nome, const QString &campo);
    int vinculosGravados();

    // Opens the form (queued `acao` runs inside its modal run, then the form is left open
    // only when `acao` does not close it) and answers the modal result.
    template<class F> int abre(F acao)
    {
        QMetaObject::invokeMethod(
            form.get(),
            [this, acao] {
                acao();
                if (form->emExecucao())
                    form->Fecha();
            },
            Qt::QueuedConnection);
        return form->executaModal();
    }

    static const EstabelecimentoEmpreg Estab;
    static const QString Pis;

    PastaDadosTeste pasta;
    std::unique_ptr<TdmBrivon> apoio;
    std::unique_ptr<TdmEntradaDados> entrada;
    std::unique_ptr<TfmDadosEmpreg> form;
    DialogosRoteiro dialogos;
};
