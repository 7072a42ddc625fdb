#include "tests/support/DialogosRoteiro.h"

#include <QPrinter>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

DialogosRoteiro::DialogosRoteiro()
    : m_anterior(Dialogos::instala(this))
{
}

DialogosRoteiro::~DialogosRoteiro()
{
    Dialogos::instala(m_anterior);
    EXPECT_TRUE(m_respostas.isEmpty()) << "answers left unused: " << m_respostas.size();
    EXPECT_TRUE(m_arquivos.isEmpty()) << "file choices left unused: " << m_arquivos.size();
}

void DialogosRoteiro::responde(Dialogos::Resposta resposta)
{
    m_respostas.enqueue([resposta](const Dialogos::Caixa &) { return resposta; });
}

void DialogosRoteiro::responde(Dialogos::Resposta resposta, std::function<void()> antes)
{
    m_respostas.enqueue([resposta, antes = std::move(antes)](const Dialogos::Caixa &) {
        antes();
        return resposta;
    });
}

void DialogosRoteiro::enter()
{
    m_respostas.enqueue(Dialogos::botaoPadrao);
}

void DialogosRoteiro::esc()
{
    m_respostas.enqueue(Dialogos::respostaEsc);
}

QStringList DialogosRoteiro::textos() const
{
    QStringList t;
    for (const Dialogos::Caixa &c : m_mostradas)
        t << c.texto;
    return t;
}

Dialogos::Resposta DialogosRoteiro::mostra(const Dialogos::Caixa &caixa)
{
    m_mostradas.append(caixa);
    if (!m_respostas.isEmpty())
        return m_respostas.dequeue()(caixa);
    if (caixa.botoes == Dialogos::Ok) {
        repete(QStringLiteral("message: ") + caixa.texto, Dialogos::titulo(caixa));
        return Dialogos::Ok;
    }
    semRoteiro(QStringLiteral("unscripted question: ") + caixa.texto,
               Dialogos::titulo(caixa) + QLatin1Char('\n') + QString::number(caixa.botoes));
    return Dialogos::respostaEsc(caixa);
}

QString DialogosRoteiro::escolheArquivo(const Dialogos::EscolhaArquivo &escolha)
{
    m_escolhas.append(escolha);
    if (m_arquivos.isEmpty()) {
        semRoteiro(QStringLiteral("unscripted file choice: ") + escolha.titulo);
        return {};
    }
    return m_arquivos.dequeue();
}

bool DialogosRoteiro::configuraImpressao(QPrinter &impressora)
{
    if (m_impressoes.isEmpty()) {
        semRoteiro(QStringLiteral("unscripted print dialog"));
        return false;
    }
    const Impressao impressao = m_impressoes.dequeue();
    if (impressao.aceita && !impressao.arquivo.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impressao.arquivo);
    }
    return impressao.aceita;
}

void DialogosRoteiro::semRoteiro(const QString &descricao, const QString &distingue)
{
    if (repete(descricao, distingue) == 1)
        ADD_FAILURE() << descricao.toStdString();
}

int DialogosRoteiro::repete(const QString &descricao, const QString &distingue)
{
    const int vez = ++m_semRoteiro[descricao + QLatin1Char('\n') + distingue];
    // The program asks again whatever the answer: the test would never end.
    if (vez == LimiteSemRoteiro) {
        std::fprintf(stderr, "%s: asked %d times over, the test ends here\n", qPrintable(descricao), vez);
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    return vez;
}
