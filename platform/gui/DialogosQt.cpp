#include "DialogosQt.h"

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

} // namespace

Dialogos::Resposta DialogosQt::mostra(const Dialogos::Caixa &caixa)
{
    QMessageBox caixaQt(QApplication::activeWindow());
    caixaQt.setIcon(iconeDe(caixa));
    caixaQt.setWindowTitle(caixa.tipo == Dialogos::Tipo::Simples ? caixa.titulo : Dialogos::tituloPadrao(caixa.tipo));
    caixaQt.setText(normalizaQuebras(caixa.texto));
    // Addresses and file names in a message can be copied.
    caixaQt.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QList<QPair<QAbstractButton *, Dialogos::Resposta>> criados;
    for (const Botao &b : botoes)
        if (caixa.botoes & b.resposta)
            criados.append({caixaQt.addButton(QString::fromUtf8(b.texto), b.papel), b.resposta});
    // No default button, as in the old dialogs that started on the first one.
    if (!criados.isEmpty())
        caixaQt.setDefaultButton(qobject_cast<QPushButton *>(criados.first().first));
    caixaQt.exec();
    for (const auto &[botao, resposta] : criados)
        if (caixaQt.clickedButton() == botao)
            return resposta;
    return (caixa.botoes & Dialogos::Cancela) ? Dialogos::Cancela
           : (caixa.botoes & Dialogos::Nao)   ? Dialogos::Nao
                                              : Dialogos::Ok;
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

bool DialogosQt::configuraImpressao(QPrinter &impressora)
{
    QPrintDialog dialogo(&impressora, QApplication::activeWindow());
    return dialogo.exec() == QDialog::Accepted;
}

void DialogosQt::bipe()
{
    QApplication::beep();
}
