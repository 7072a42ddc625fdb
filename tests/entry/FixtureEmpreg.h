#pragma once

#include "db/udmBrivon.h"
#include "db/udmEntradaDados.h"
#include "entry/ufmDadosEmpreg.h"
#include "platform/Tabela.h"
#include "tests/support/DialogosRoteiro.h"
#include "tests/support/PastaDadosTeste.h"

#include <QApplication>
#include <QHash>
#include <QString>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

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
    // The catalogue text of a message.
    static QString mensagem(const QString &numero);
    // Did the user see this catalogue message?
    bool viu(const QString &numero) const;

    // Types into a field as the user does and leaves it for `destino` (Tab when none).
    void digita(QWidget *campo, const QString &texto, QWidget *destino = nullptr);

    // Opens the form (queued `acao` runs inside its modal run, then the form is left open
    // only when `acao` does not close it) and answers the modal result.
    template <class F> int abre(F acao)
    {
        QMetaObject::invokeMethod(
            form.get(),
            [this, acao] {
                // The offscreen platform does not activate a window shown again.
                if (QApplication::activeWindow() != form.get())
                    QApplication::setActiveWindow(form.get());
                EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
                acao();
                if (form->resultadoModal() == TFormulario::Nenhum)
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
