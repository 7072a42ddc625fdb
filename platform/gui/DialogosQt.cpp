#include "platform/gui/DialogosQt.h"

#include "platform/gui/Formulario.h"
#include "platform/gui/Lugar.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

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
    DialogoImpressao dialogo(&impressora, QApplication::activeWindow(), comFaixas);
    return dialogo.exec() == QDialog::Accepted;
}

// A dialog's whole frame inside the screen's free area, centred there: with Qt's Portuguese
// texts a file dialog asks for more than a 640-wide screen, the print dialog grows by its
// options, and Qt's own placement keeps only the frame's left and top edges inside. Placed
// when shown, by the frame foreseen; again once active (so framed: a frame without a title
// bar is not known yet) when its frame is another, and when it has grown out of the area.
class InteiroNaTela : public QObject {
public:
    explicit InteiroNaTela(QWidget *dialogo)
        : QObject(dialogo)
        , m_dialogo(dialogo)
    {
        dialogo->installEventFilter(this);
        if (dialogo->isVisible()) // made while it is being shown
            coloca(TFormulario::molduraPrevista());
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        switch (evento->type()) {
        case QEvent::Show: coloca(TFormulario::molduraPrevista()); break;
        case QEvent::ActivationChange:
            if (m_dialogo->isActiveWindow() && m_dialogo->windowHandle()) {
                const QMargins moldura = m_dialogo->windowHandle()->frameMargins();
                if (moldura.top() > 0 && moldura != m_moldura)
                    coloca(moldura);
            }
            break;
        case QEvent::Resize:
            if (!m_colocando && m_dialogo->isVisible()
                && !tela()->availableGeometry().contains(m_dialogo->geometry().marginsAdded(m_moldura)))
                coloca(m_moldura);
            break;
        default: break;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    const QScreen *tela() const { return m_dialogo->screen() ? m_dialogo->screen() : QGuiApplication::primaryScreen(); }

    void coloca(QMargins moldura)
    {
        const QScopedValueRollback colocando(m_colocando, true);
        m_moldura = moldura;
        const LugarJanela lugar = lugarNaTela(LugarJanela::Regra::Centro, {}, m_dialogo->size().grownBy(moldura),
                                              m_dialogo->minimumSizeHint().grownBy(moldura),
                                              m_dialogo->maximumSize().grownBy(moldura),
                                              {tela()->size(), tela()->availableGeometry()});
        m_dialogo->setGeometry(QRect(lugar.moldura.topLeft() + QPoint(moldura.left(), moldura.top()),
                                     lugar.moldura.size().shrunkBy(moldura)));
    }

    QWidget *m_dialogo;
    QMargins m_moldura; // the frame it was placed by
    bool m_colocando = false;
};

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

DialogoArquivo::DialogoArquivo(QWidget *pai, const Dialogos::EscolhaArquivo &escolha, LeituraNome leitura)
    : QFileDialog(pai, escolha.titulo)
    , m_leitura(std::move(leitura))
{
    // Typed names are read in Qt's own dialog, whatever dialog the desktop offers.
    setOption(DontUseNativeDialog);
    using Modo = Dialogos::EscolhaArquivo::Modo;
    switch (escolha.modo) {
    case Modo::Abrir: setFileMode(ExistingFile); break;
    case Modo::Salvar:
        setFileMode(AnyFile);
        setAcceptMode(AcceptSave);
        break;
    case Modo::Pasta:
        setFileMode(Directory);
        setOption(ShowDirsOnly);
        break;
    }
    if (!escolha.filtro.isEmpty())
        setNameFilter(escolha.filtro);
    // A folder to start in, or a file there whose name is proposed.
    const QFileInfo pasta(escolha.pasta);
    if (escolha.pasta.isEmpty() || pasta.isDir())
        setDirectory(escolha.pasta);
    else {
        setDirectory(pasta.absolutePath());
        selectFile(pasta.fileName());
    }
    new InteiroNaTela(this);
}

void DialogoArquivo::accept()
{
    // Qt takes a typed name in the folder shown; a name the program reads otherwise
    // ("A:\Orvi2003") is put in its place before Qt judges it.
    const QStringList escolhidos = selectedFiles();
    auto *nome = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (m_leitura && nome && escolhidos.size() == 1 && !QFileInfo::exists(escolhidos.first())) {
        const QString digitado = nome->text();
        const QString lido = m_leitura(digitado);
        if (lido != digitado) {
            const QFileInfo arquivo(lido);
            if (arquivo.isDir()) {
                setDirectory(lido);
                nome->clear();
                if (fileMode() != Directory)
                    return;
            } else {
                setDirectory(arquivo.absolutePath());
                nome->setText(arquivo.fileName());
            }
        }
    }
    QFileDialog::accept();
}

DialogoImpressao::DialogoImpressao(QPrinter *impressora, QWidget *pai, bool comFaixas)
    : QPrintDialog(impressora, pai)
{
    setOption(PrintPageRange, comFaixas);
    new InteiroNaTela(this);
    // Qt makes that file dialog itself, a window of a widget of its own inside this one: only
    // the application sees it shown.
    qApp->installEventFilter(this);
}

bool DialogoImpressao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Show) {
        auto *escolha = qobject_cast<QFileDialog *>(objeto);
        if (escolha && escolha != m_escolha && escolha->parentWidget() && escolha->parentWidget()->window() == this) {
            m_escolha = escolha;
            new InteiroNaTela(escolha);
        }
    }
    return QPrintDialog::eventFilter(objeto, evento);
}

DialogosQt::DialogosQt(LeituraNome leitura)
    : m_leitura(std::move(leitura))
{
}

QString DialogosQt::escolheArquivo(const Dialogos::EscolhaArquivo &escolha)
{
    DialogoArquivo dialogo(QApplication::activeWindow(), escolha, m_leitura);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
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
