#include "declfile/gui/ufmAnalisRegras.h"

#include "declfile/gui/ufmImport02.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmAnalisRegras::TfmAnalisRegras(const QPixmap &figura, QWidget *pai)
    : TfmPaginaArquivo(QStringLiteral("Acertando o arquivo através do BRIVON"), figura, QSize(600, 354), pai)
    , m_figura(figura)
{
    auto *texto = criaTexto(
        {QStringLiteral("Para corrigir os dados do arquivo, o programa importará todos os estabelecimentos para a "
                        "base de dados do sistema, com as regras:"),
         QStringLiteral("- o estabelecimento já existente (mesma inscrição e prefixo) mantém seus dados de "
                        "empregador; seus empregados já cadastrados não serão importados e os que faltam serão "
                        "incluídos;"),
         QStringLiteral("- o estabelecimento que não existe será importado com todos os seus dados e empregados."),
         QString(),
         QStringLiteral("Faça então as correções pela opção Declaração - Abrir, verifique-as pela opção Declaração - "
                        "Verificar Inconsistências e grave novamente o disquete, escolhendo na gravação todos os "
                        "estabelecimentos que devem ser entregues.")},
        this);
    Conteudo->addWidget(texto, 1);
    BtFechar = criaBotao(QStringLiteral("C&onfirma"));
    BtCancelar = criaBotao(QStringLiteral("&Cancelar"), true);
    defineBotaoCancela(BtCancelar);
    connect(BtFechar, &QPushButton::clicked, this, &TfmAnalisRegras::BtFecharClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] { setResultadoModal(Cancela); });
    conclui();
}

void TfmAnalisRegras::showEvent(QShowEvent *evento)
{
    TfmPaginaArquivo::showEvent(evento);
    BtFechar->setFocus();
}

void TfmAnalisRegras::BtFecharClick()
{
    TfmImport02 importacao(windowTitle(), m_figura);
    importacao.bSelecionarTodos = true;
    importacao.AnoImportacao = 2003;
    importacao.bLayout2002 = false;
    terminaCom(importacao);
}
