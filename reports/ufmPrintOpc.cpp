#include "reports/ufmPrintOpc.h"

#include "common/ugFuncoes.h"
#include "platform/Dialogos.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr int Esquerda = 45;
constexpr int Topo = 175;

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A page number the printer can take.
bool numeroPagina(const QString &digitos)
{
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    return ok && n <= std::numeric_limits<int>::max();
}

} // namespace

bool ValidaPaginas(const QString &texto, QStringList &PaginasIniciais, QStringList &PaginasFinais)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!digito(c) && c != QLatin1Char('-') && c != QLatin1Char(';'))
            return false;

    QString numero;
    bool intervalo = false;
    const auto antes = [&](qsizetype i) { return i > 0 && digito(texto.at(i - 1)); };
    const auto depois = [&](qsizetype i) { return i + 1 < texto.size() && digito(texto.at(i + 1)); };
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const QChar c = i < texto.size() ? texto.at(i) : QChar(QLatin1Char(';'));
        const bool fim = i == texto.size();
        if (digito(c)) {
            numero += c;
            continue;
        }
        if (!numeroPagina(numero))
            return false;
        if (c == QLatin1Char('-')) {
            if (!antes(i) || !depois(i) || intervalo)
                return false;
            PaginasIniciais << numero;
            intervalo = true;
        } else {
            if (!antes(i) || (!fim && !depois(i)))
                return false;
            if (!intervalo)
                PaginasIniciais << numero;
            PaginasFinais << numero;
            intervalo = false;
        }
        numero.clear();
    }
    for (qsizetype i = 0; i < PaginasIniciais.size(); ++i) {
        const int inicial = PaginasIniciais.at(i).toInt();
        if (inicial == 0 || inicial > PaginasFinais.at(i).toInt())
            return false;
    }
    return true;
}

bool ValidaCopias(const QString &texto, int &copias)
{
    const QString t = AllTrim(texto);
    bool ok = !t.isEmpty();
    for (const QChar c : t)
        ok = ok && digito(c);
    const int n = ok && t.size() <= 4 ? t.toInt() : 0;
    if (n < 1 || n > MaximoCopias)
        return false;
    copias = n;
    return true;
}

TfmPrintOpc::TfmPrintOpc(QWidget *pai)
    : TFormulario(pai)
{
    setWindowTitle(QStringLiteral("Imprimir"));
    semIconesDaBorda();

    auto *intervalo = new QGroupBox(QStringLiteral("Intervalo de Páginas"), this);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), intervalo);
    rbTodos->setChecked(true);
    rbPaginas = new QRadioButton(QStringLiteral("Páginas:"), intervalo);
    edPaginas = new QLineEdit(intervalo);
    auto *explica = new QLabel(
        QStringLiteral("Separe com ponto-e-vírgula os números e/ou intervalos de páginas a serem impressos"),
        intervalo);
    explica->setWordWrap(true);
    auto *exemplo = new QLabel(QStringLiteral("Ex.: 1;3;5-12;4"), intervalo);
    auto *gi = new QGridLayout(intervalo);
    gi->addWidget(rbTodos, 0, 0);
    gi->addWidget(rbPaginas, 1, 0);
    gi->addWidget(edPaginas, 1, 1);
    gi->addWidget(explica, 2, 0, 1, 2);
    gi->addWidget(exemplo, 3, 0, 1, 2);

    auto *copias = new QGroupBox(QStringLiteral("Cópias"), this);
    edCopias = new QLineEdit(QStringLiteral("1"), copias);
    edCopias->setMaxLength(4);
    edCopias->setFixedWidth(48);
    UpDown1Acima = new QToolButton(copias);
    UpDown1Acima->setArrowType(Qt::UpArrow);
    UpDown1Abaixo = new QToolButton(copias);
    UpDown1Abaixo->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpDown1Acima, UpDown1Abaixo}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
    }
    auto *setas = new QVBoxLayout;
    setas->setSpacing(0);
    setas->addWidget(UpDown1Acima);
    setas->addWidget(UpDown1Abaixo);
    setas->setAlignment(Qt::AlignVCenter);
    auto *gc = new QHBoxLayout(copias);
    auto *rotulos = new QVBoxLayout;
    rotulos->setSpacing(0);
    rotulos->addWidget(new QLabel(QStringLiteral("Número de "), copias));
    rotulos->addWidget(new QLabel(QStringLiteral("cópias:"), copias));
    gc->addLayout(rotulos);
    gc->addWidget(edCopias);
    gc->addLayout(setas);
    gc->addStretch();

    BtOK = new QPushButton(QStringLiteral("OK"), this);
    BtCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtOK);
    botoes->addWidget(BtCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intervalo);
    layout->addWidget(copias);
    layout->addStretch();
    layout->addLayout(botoes);

    defineBotaoCancela(BtCancelar);
    connect(edPaginas, &QLineEdit::textChanged, this, &TfmPrintOpc::edPaginasChange);
    connect(edCopias, &QLineEdit::textChanged, this, &TfmPrintOpc::edPaginasChange);
    connect(UpDown1Acima, &QToolButton::clicked, this, [this] { UpDown1Click(true); });
    connect(UpDown1Abaixo, &QToolButton::clicked, this, [this] { UpDown1Click(false); });
    connect(BtOK, &QPushButton::clicked, this, &TfmPrintOpc::BtOKClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TfmPrintOpc::BtCancelarClick);

    resize(360, 250);
    escala640();
    // The explanation wraps: the dialog grows to the height its wrapped lines need.
    resize(width(), qMax(height(), layout->totalHeightForWidth(width())));
    colocaMoldura({Esquerda, Topo});
}

void TfmPrintOpc::showEvent(QShowEvent *evento)
{
    Cancelado = false;
    // The screen's free area bounds the place (TFormulario keeps the frame inside it).
    colocaMoldura({Esquerda, qMax(Topo, m_abaixoDe)});
    TFormulario::showEvent(evento);
}

void TfmPrintOpc::edPaginasChange()
{
    if (AllTrim(edPaginas->text()).isEmpty())
        rbTodos->setChecked(true);
    else
        rbPaginas->setChecked(true);
}

void TfmPrintOpc::UpDown1Click(bool acima)
{
    int n = StrToIntSeguro(AllTrim(edCopias->text()));
    if (n < 1)
        n = 1;
    if (acima && n < MaximoCopias)
        ++n;
    else if (!acima && n > 1)
        --n;
    edCopias->setText(QString::number(std::min(n, MaximoCopias)));
}

void TfmPrintOpc::BtCancelarClick()
{
    Cancelado = true;
    setResultadoModal(Cancela);
}

void TfmPrintOpc::BtOKClick()
{
    if (!ValidaCopias(edCopias->text(), Copias)) {
        Dialogos::aviso(QStringLiteral("Este não é um número válido."));
        edCopias->setFocus();
        return;
    }
    PaginasIniciais.clear();
    PaginasFinais.clear();
    if (!rbPaginas->isChecked()) {
        PaginasIniciais << QStringLiteral("0");
        PaginasFinais << QStringLiteral("0");
        setResultadoModal(Ok);
        return;
    }
    if (!ValidaPaginas(edPaginas->text(), PaginasIniciais, PaginasFinais)) {
        Dialogos::aviso(QStringLiteral("Este não é um intervalo válido para impressão."));
        edPaginas->setFocus();
        return;
    }
    setResultadoModal(Ok);
}
