#include "app/ufmInicioRegras.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmInicioRegras *fmInicioRegras = nullptr;

const QString TfmInicioRegras::TextoDicas = QStringLiteral(
    "* Os campos alfabéticos, como nome, firma ou razão social e endereço, não aceitam caracteres "
    "acentuados nem caracteres especiais. Consulte na Ajuda o tópico \"Caracteres alfanuméricos\".\n"
    "\n"
    "* Pressione F1 para obter ajuda sobre o campo ou a etapa em que está o cursor.\n"
    "\n"
    "* Após a entrega, uma cópia da declaração deve ser mantida pela empresa ou por seu representante "
    "legal, à disposição da fiscalização do trabalho e da previdência social.\n"
    "\n"
    "* Ao gerar o disquete, confirme o responsável pelas informações do arquivo e identifique o "
    "endereço para correspondência.\n"
    "\n"
    "* Identifique o disquete com os dados do modelo de etiqueta do manual de orientação da declaração "
    "ou com a etiqueta que o sistema imprime.");

TfmInicioRegras::TfmInicioRegras(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Brivon - Informações úteis"));
    semIconesDaBorda();
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(TextoDicas, this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->viewport()->setAutoFillBackground(false);
    layout->addWidget(Memo1);
    auto *base = new QHBoxLayout;
    dkDicas = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"), this);
    BtFechar = new QPushButton(QStringLiteral("&Ok"), this);
    base->addWidget(dkDicas);
    base->addStretch(1);
    base->addWidget(BtFechar);
    layout->addLayout(base);
    connect(BtFechar, &QPushButton::clicked, this, &TfmInicioRegras::BtFecharClick);
    resize(460, 330);
    centraNaTela();
    BtFechar->setFocus();
}

bool TfmInicioRegras::abreTabela()
{
    if (!ta8Resp.isOpen())
        ta8Resp.open();
    const bool desligadas = !ta8Resp.eof() && ta8Resp.asBoolean(QStringLiteral("InDicas"));
    dkDicas->setChecked(desligadas);
    BtFechar->setFocus();
    return desligadas;
}

void TfmInicioRegras::fechaTabela()
{
    ta8Resp.close();
}

void TfmInicioRegras::BtFecharClick()
{
    if (!ta8Resp.isOpen())
        ta8Resp.open();
    if (ta8Resp.eof())
        ta8Resp.append();
    else
        ta8Resp.edit();
    // Written either way: an unticked box stores false, never leaves the field unset.
    ta8Resp.setBoolean(QStringLiteral("InDicas"), dkDicas->isChecked());
    ta8Resp.post();
    ta8Resp.close();
    setResultadoModal(Ok);
}
