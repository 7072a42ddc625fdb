#pragma once

#include "declfile/gui/PaginaGravaDecl.h"
#include "rules/ugCriticaDeclaracao.h"

#include <memory>

class QLabel;
class QTextEdit;
class TdmDadosResp;

// The first page of the recording and rectification assistants: it owns the
// module the pages share, shows the memo and the base year, and on "&Avançar >"
// finds the establishments of the base year.
class TfmIntroducaoGravacao : public TfmGravaDeclPagina {
    Q_OBJECT
public:
    QTextEdit *Memo1;
    QLabel *lblAno;

protected:
    TfmIntroducaoGravacao(bool retificacao, const QString &titulo, const QStringList &memo, Qt::Alignment alinhamento,
                          QWidget *pai);

    virtual void bbAvancarClick() = 0;
    // The establishments of the base year in the order the run visits them; none:
    // message 1700 and the focus on "&Cancelar".
    QList<EstabelecimentoCritica> EstabelecimentosDoAno();

    void showEvent(QShowEvent *evento) override;

private:
    std::unique_ptr<TdmDadosResp> m_modulo;

public:
    ~TfmIntroducaoGravacao() override;
};

// The text of an establishment in the choice lists.
QString ItemEscolhaEstabelecimento(const EstabelecimentoCritica &e);
