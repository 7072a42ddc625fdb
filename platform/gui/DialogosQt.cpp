#include "platform/gui/DialogosQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

struct Botao {
    Dialogos::Resposta resposta;
    const char *texto;
    QMessageBox::ButtonRole papel;
};

constexpr Botao botoes[] = {
    {Dialogos::Sim, "&Sim", QMessageBox::YesRole},
    {Dialogos::Nao, "&Não", QMessageBox::NoRole},
    {Dialogos::Ok, "OK", QMessageBox::AcceptRole},
    {Dialogos::Cancela, "Cancela", QMessageBox::RejectRole},
    {Dialogos::Abortar, "&Abortar", QMessageBox::RejectRole},
    {Dialogos::Repetir, "&Repetir", QMessageBox::AcceptRole},
    {Dialogos::Ignorar, "&Ignorar", QMessageBox::AcceptRole},
};

const Botao &botaoDe(Dialogos::Resposta resposta)
{
    for (const Botao &b : botoes)
        if (b.resposta == resposta)
            return b;
    return botoes[0];
}

QMessageBox::Icon iconeDe(const Dialogos::Caixa &caixa)
{
    using Dialogos::Icone;
    Icone icone = caixa.icone;
    if (icone == Icone::Nenhum) {
        switch (caixa.tipo) {
        case Dialogos::Tipo::Aviso: icone = Icone::Aviso; break;
        case Dialogos::Tipo::Erro: icone = Icone::Erro; break;
        case Dialogos::Tipo::Informacao: icone = Icone::Informacao; break;
        case Dialogos::Tipo::Confirmacao: icone = Icone::Pergunta; break;
        case Dialogos::Tipo::Simples: break;
        }
    }
    switch (icone) {
    case Icone::Aviso: return QMessageBox::Warning;
    case Icone::Erro:
    case Icone::Parar: return QMessageBox::Critical;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Nenhum: break;
    }
    return QMessageBox::NoIcon;
}

// Old texts break lines with CR, LF CR or CR LF; Qt wants LF.
QString normalizaQuebras(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

bool dialogoImpressao(QPrinter &impressora, bool comFaixas)
{
    DialogosQt::propoeArquivo(impressora);
    QPrintDialog dialogo(&impressora, QApplication::activeWindow());
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, comFaixas);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

Dialogos::Resposta DialogosQt::mostra(const Dialogos::Caixa &caixa)
{
    QMessageBox caixaQt(QApplication::activeWindow());
    caixaQt.setIcon(iconeDe(caixa));
    caixaQt.setWindowTitle(Dialogos::titulo(caixa));
    caixaQt.setText(normalizaQuebras(caixa.texto));
    // Addresses and file names in a message can be copied.
    caixaQt.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!caixa.detalhes.isEmpty())
        caixaQt.setDetailedText(normalizaQuebras(caixa.detalhes));
    const Dialogos::Resposta padrao = Dialogos::botaoPadrao(caixa);
    const Dialogos::Resposta esc = Dialogos::respostaEsc(caixa);
    QList<QPair<QAbstractButton *, Dialogos::Resposta>> criados;
    for (const Dialogos::Resposta resposta : Dialogos::OrdemBotoes) {
        if (!(caixa.botoes & resposta))
            continue;
        const Botao &b = botaoDe(resposta);
        QPushButton *botao = caixaQt.addButton(QString::fromUtf8(b.texto), b.papel);
        criados.append({botao, resposta});
        // The default button also takes the focus, so Space presses it too.
        if (resposta == padrao)
            caixaQt.setDefaultButton(botao);
        if (resposta == esc)
            caixaQt.setEscapeButton(botao);
    }
    caixaQt.exec();
    for (const auto &[botao, resposta] : criados)
        if (caixaQt.clickedButton() == botao)
            return resposta;
    return esc;
}

QString DialogosQt::escolheArquivo(const Dialogos::EscolhaArquivo &escolha)
{
    QWidget *pai = QApplication::activeWindow();
    switch (escolha.modo) {
    case Dialogos::EscolhaArquivo::Modo::Abrir:
        return QFileDialog::getOpenFileName(pai, escolha.titulo, escolha.pasta, escolha.filtro);
    case Dialogos::EscolhaArquivo::Modo::Salvar:
        return QFileDialog::getSaveFileName(pai, escolha.titulo, escolha.pasta, escolha.filtro);
    case Dialogos::EscolhaArquivo::Modo::Pasta:
        return QFileDialog::getExistingDirectory(pai, escolha.titulo, escolha.pasta);
    }
    return {};
}

void DialogosQt::propoeArquivo(QPrinter &impressora)
{
    if (impressora.docName().isEmpty() || !impressora.outputFileName().isEmpty())
        return;
    const QPrinter::OutputFormat formato = impressora.outputFormat();
    impressora.setOutputFileName(Dialogos::arquivoPdfProposto(impressora.docName()));
    // Naming a PDF file chooses printing into it: the printer chosen before stays chosen.
    impressora.setOutputFormat(formato);
}

bool DialogosQt::configuraImpressao(QPrinter &impressora)
{
    return dialogoImpressao(impressora, true);
}

bool DialogosQt::escolheImpressora(QPrinter &impressora)
{
    return dialogoImpressao(impressora, false);
}

void DialogosQt::bipe()
{
    QApplication::beep();
}
