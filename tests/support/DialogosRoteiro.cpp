#include "tests/support/DialogosRoteiro.h"

#include <QPrinter>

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
    if (caixa.botoes == Dialogos::Ok)
        return Dialogos::Ok;
    ADD_FAILURE() << "unscripted question: " << caixa.texto.toStdString();
    return Dialogos::Nenhuma;
}

QString DialogosRoteiro::escolheArquivo(const Dialogos::EscolhaArquivo &escolha)
{
    m_escolhas.append(escolha);
    if (m_arquivos.isEmpty()) {
        ADD_FAILURE() << "unscripted file choice: " << escolha.titulo.toStdString();
        return {};
    }
    return m_arquivos.dequeue();
}

bool DialogosRoteiro::configuraImpressao(QPrinter &impressora)
{
    if (m_impressoes.isEmpty()) {
        ADD_FAILURE() << "unscripted print dialog";
        return false;
    }
    const Impressao impressao = m_impressoes.dequeue();
    if (impressao.aceita && !impressao.arquivo.isEmpty()) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(impressao.arquivo);
    }
    return impressao.aceita;
}
