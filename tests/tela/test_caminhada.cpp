// A payroll clerk's year at the real display, end to end, with the program as it is
// installed: a new declaration of a CNPJ establishment typed through every page of its
// form (municipality and CNAE chosen in their pick forms), three employees (one active,
// one dismissed with notice pay, one with a leave) with their monthly pay, the
// responsible person, the recording onto a diskette drive, and in a fresh data folder the
// import of that file and a second recording. Only keys and clicks reach the program, the
// message boxes are the real ones, and what was typed is compared with the stored rows;
// the two recorded files must be the same but for the time of recording and the seal.
#include "tests/declfile/ArquivoTeste.h"
#include "tests/support/NaTelaReal.h"
#include "tests/tela/Escriturario.h"
#include "tests/tela/LeitorTela.h"
#include "tests/tela/ProgramaReal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <memory>

#include <gtest/gtest.h>

namespace {

using Linha = QMap<QString, QString>; // column -> stored value

struct Digitado {
    Campo campo;
    QString texto;
};

const QString Inscricao = QStringLiteral("45723168000163");
const QString TituloPrincipal = QStringLiteral("Gerador de Declaração Orvi");
const QString TituloImportacao = QStringLiteral("Assistente para Importação de Estabelecimentos");
const QString TituloEstabelecimento = QStringLiteral("Brivon - Informações Referentes ao Estabelecimento");
const QString TituloEmpregado = QStringLiteral("Informações Referentes ao Empregado / Servidor");
const QString TituloListaEmpregados = QStringLiteral("Brivon - Informações Referentes aos Empregados / Servidores");
const QString TituloGravacao = QStringLiteral("Assistente para Gravação de Disquetes");
const QString DataGeracao = QStringLiteral("15012004");
const QString Enviar = QStringLiteral("Enviar correspondência para o endereço do responsável  ");

// Types each value into its field and leaves the field with Tab.
void preencheEmOrdem(Escriturario &e, std::initializer_list<Digitado> campos)
{
    for (const Digitado &d : campos) {
        e.preenche(d.campo, d.texto);
        e.tecla("Tab");
    }
}

// The twelve months with the same pay, then nothing for the months after `ultimoMes`.
void preencheMeses(Escriturario &e, const QString &valor, int ultimoMes = 12)
{
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 0; m < 12; ++m) {
        const Campo mes{QString::fromUtf8(meses[m]), {}};
        if (m < ultimoMes)
            e.preenche(mes, valor);
        else
            e.esperaFoco(mes);
        e.tecla("Tab");
    }
}

void dozeVezes(Linha &linha, const QString &valor, int ultimoMes = 12)
{
    static const char *const colunas[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 0; m < 12; ++m)
        linha.insert(QStringLiteral("Va%1Empregado").arg(QLatin1String(colunas[m])),
                     m < ultimoMes ? valor : "000000000");
}

// A new employee from the employee list; the caller is on the list or in the
// establishment form that opens the first employee itself.
struct Empregado {
    QString pis, nome, nascimento, raca, sexo, instrucao, carteira, cpf, uso;
    QString admissao, tipoAdmissao, salario, tipoSalario;
};

void dadosPessoais(Escriturario &e, const Empregado &p)
{
    e.janela(TituloEmpregado);
    preencheEmOrdem(e, {{{"Código PIS/PASEP", {}}, p.pis},
                        {{"Nome do empregado / servidor", {}}, p.nome},
                        {{"Data Nascimento", {}}, p.nascimento},
                        {{"Raça/Cor", {}}, p.raca}});
    // Deficiency stays "Não"; the sex is picked in its list by its first digit, which
    // takes the focus on to the nationality.
    e.tecla("Tab");
    e.esperaFoco({{}, "Sexo"});
    e.tecla(p.sexo);
    e.preenche({"Nacionalidade", {}}, "10");
    e.tecla("Tab");
    preencheEmOrdem(e, {{{"Grau de instrução", {}}, p.instrucao},
                        {{"Carteira de Trabalho", {}}, p.carteira},
                        {{"CPF", {}}, p.cpf},
                        {{"Para uso da Empresa", {}}, p.uso}});
    // Leaving the company's field opens the admission page.
    preencheEmOrdem(e, {{{"Data", "Admissão/Transferência/Movimentação"}, p.admissao},
                        {{"Cód.", "Admissão/Transferência/Movimentação"}, p.tipoAdmissao},
                        {{"Valor", "Salário Contratual"}, p.salario},
                        {{"Horas", "Salário Contratual"}, "44"},
                        {{"Cód.", "Salário Contratual"}, p.tipoSalario}});
}

const Campo CodigoCbo{"Código", "Código Brasileiro de Ocupações (CBO)"};
const Campo TipoVinculo{"Código", "Vínculo"};
const Campo CausaDesligamento{"Código", "Desligamento/Movimentação/Aposentadoria"};
const Campo DataDesligamento{"Data", "Desligamento/Movimentação/Aposentadoria"};
const Campo PrimeiroAfastamento{"Primeiro Afastamento", {}};
const Campo TotalDias{"Total de Dias", {}};

// From the first leave cause, with no leave, to January.
void semAfastamento(Escriturario &e)
{
    e.esperaFoco(PrimeiroAfastamento);
    for (int i = 0; i < 9; ++i)
        e.tecla("Tab");
    e.passa(TotalDias);
}

void decimoTerceiro(Escriturario &e, const QString &mesAdiantamento, const QString &adiantamento,
                    const QString &mesFinal, const QString &final)
{
    const QString a = QStringLiteral("Adiantamento");
    const QString f = QStringLiteral("Parcela Final");
    if (mesAdiantamento.isEmpty()) {
        e.passa({"Mês", a});
        e.passa({"Valor (R$)", a});
    } else
        preencheEmOrdem(e, {{{"Mês", a}, mesAdiantamento}, {{"Valor (R$)", a}, adiantamento}});
    preencheEmOrdem(e, {{{"Mês", f}, mesFinal}, {{"Valor (R$)", f}, final}});
    e.esperaFocoEm("Ok");
}

void confirmaEmpregado(Escriturario &e)
{
    e.clica("Ok");
    e.janela(TituloListaEmpregados);
}

// A page of a form and where its tab gives the focus: its first field, or a choice.
struct Pagina {
    QString aba;
    int vez; // among tabs that read the same
    Campo campo;
    QString escolha; // without a field
};

// A click on the page's tab: a digit typed then lands in its first field, and BackSpace
// takes it off again, leaving the field empty as it was.
void chegaPelaAba(Escriturario &e, const Pagina &p)
{
    e.clica(p.aba, p.vez);
    if (!p.escolha.isEmpty()) {
        e.esperaFocoEm(p.escolha);
        return;
    }
    e.preenche(p.campo, "7");
    e.tecla("BackSpace");
    e.esperaTexto(p.campo, {});
}

// Every page reached once from every other by a click on its tab, from the first page and
// back to it.
void percorreAbas(Escriturario &e, const QList<Pagina> &paginas)
{
    QList<qsizetype> ordem{0};
    for (qsizetype i = 0; i + 1 < paginas.size(); ++i) {
        for (qsizetype j = i + 1; j < paginas.size(); ++j) {
            if (ordem.last() != i)
                ordem << i;
            ordem << j << i;
        }
        ordem.removeLast();
    }
    ordem << 0;
    for (qsizetype k = 1; k < ordem.size(); ++k)
        chegaPelaAba(e, paginas.at(ordem.at(k)));
}

// A new establishment's pages, each from each other: the size, a group of choices, at its
// last choice while none is made; the PAT page, whose fields wait for the answer on the
// page before, leaves the focus on its tab.
void paginasDoEstabelecimento(Escriturario &e)
{
    const QString continuacao = QStringLiteral("Informações Econômicas (Cont)");
    percorreAbas(e, {{"Informações Cadastrais", 1, {"Logradouro", {}}, {}},
                     {"Informações Econômicas", 1, {"CNAE", {}}, {}},
                     {continuacao, 1, {}, "Empresa/orgão não classificados nos ítens anteriores"},
                     {continuacao, 2, {}, continuacao}});
}

// A new link's pages, each from each other; then a PIS/PASEP refused on the way to the
// admission page keeps the page and the focus on it, and once put right the next click
// goes on to the admission date.
void paginasDoEmpregado(Escriturario &e)
{
    const Pagina pessoais{"Dados Pessoais do Empregado/Servidor", 1, {"Código PIS/PASEP", {}}, {}};
    const Pagina admissao{"Informações Admissão", 1, {"Data", "Admissão/Transferência/Movimentação"}, {}};
    e.janela(TituloEmpregado);
    percorreAbas(e, {pessoais,
                     admissao,
                     {"Vínculo Empregatício", 1, TipoVinculo, {}},
                     {"Afastamento", 1, PrimeiroAfastamento, {}},
                     {"Remunerações Mensais", 1, {"Janeiro", {}}, {}}});
    e.preenche(pessoais.campo, "12345678910");
    e.clica(admissao.aba);
    e.responde("o dígito verificador não confere", "Return");
    e.esperaFoco(pessoais.campo);
    e.tecla("ctrl+a BackSpace");
    e.esperaTexto(pessoais.campo, {});
    chegaPelaAba(e, admissao);
    chegaPelaAba(e, pessoais);
}

// The actions the window manager allows on the active window (_NET_WM_ALLOWED_ACTIONS),
// as it announced them.
QStringList acoesDaJanelaAtiva()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    xdotool.waitForFinished(10000);
    const QString janela = QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), janela, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
    xprop.waitForFinished(10000);
    // "_NET_WM_ALLOWED_ACTIONS(ATOM) = _NET_WM_ACTION_MOVE, _NET_WM_ACTION_CLOSE, ..."
    const QString saida = QString::fromLatin1(xprop.readAllStandardOutput());
    QStringList acoes;
    for (const QString &a : saida.mid(saida.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(',')))
        if (!a.trimmed().isEmpty())
            acoes << a.trimmed();
    return acoes;
}

// Whether a list or a grid of the window scrolls sideways: a line or a cell of it reaches
// past its right edge.
bool rolaDeLado(const LeitorTela::Quadro &quadro)
{
    return std::any_of(quadro.elementos.cbegin(), quadro.elementos.cend(), [&](const LeitorTela::Elemento &e) {
        return (e.papel == QLatin1String("list item") || e.papel == QLatin1String("cell")) && e.pai >= 0
               && e.area.right() > quadro.elementos.at(e.pai).area.right();
    });
}

// Waits until the active window shows the line of that text, and no list or grid of it
// scrolls sideways; false when that never comes.
bool linhasInteiras(const LeitorTela &leitor, const QString &texto)
{
    QElapsedTimer relogio;
    relogio.start();
    do {
        const LeitorTela::Quadro quadro = leitor.janelaAtiva();
        const bool mostra = std::any_of(
            quadro.elementos.cbegin(), quadro.elementos.cend(), [&](const LeitorTela::Elemento &e) {
                return (e.papel == QLatin1String("list item") || e.papel == QLatin1String("cell"))
                       && e.nome.contains(texto);
            });
        if (mostra && !rolaDeLado(quadro))
            return true;
        QThread::msleep(50);
    } while (relogio.elapsed() < 10000);
    return false;
}

// Whether a window of that title is mapped on the screen.
bool janelaNaTela(const QString &titulo)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QRegularExpression::escape(titulo)});
    xdotool.waitForFinished(10000);
    return !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

class CaminhadaTelaReal : public NaTelaReal<::testing::Test> {
protected:
    CaminhadaTelaReal()
        : tamanho(QStringLiteral("%1x%2")
                      .arg(QGuiApplication::primaryScreen()->size().width())
                      .arg(QGuiApplication::primaryScreen()->size().height()))
        , pasta(QStringLiteral(BRIVON_PASTA_CAMINHADA "/caminhada-%1-XXXXXX").arg(tamanho))
    {
        const QDir dir(pasta.path());
        drives = {dir.filePath("driveA"), dir.filePath("driveB")};
        QDir().mkpath(drives.a);
        QDir().mkpath(drives.b);
        QDir().mkpath(QStringLiteral(BRIVON_PASTA_CAMINHADA "/capturas"));
    }

    ~CaminhadaTelaReal() override
    {
        if (HasFailure()) {
            pasta.setAutoRemove(false);
            std::cerr << "kept for inspection: " << pasta.path().toStdString() << '\n';
        }
    }

    // Starts a program in a folder of its own and closes the tips that greet the user.
    std::unique_ptr<ProgramaReal> abre(const QString &nome)
    {
        auto programa = std::make_unique<ProgramaReal>(QDir(pasta.path()).filePath(nome), drives, sessao);
        programa->inicia();
        if (!leitor)
            leitor = std::make_unique<LeitorTela>(sessao.endereco());
        clerk = std::make_unique<Escriturario>(
            *leitor, QStringLiteral(BRIVON_PASTA_CAMINHADA "/capturas/caminhada-%1-%2").arg(tamanho, nome));
        clerk->janela("Brivon - Informações úteis");
        clerk->tecla("Return");
        clerk->janela(TituloPrincipal);
        return programa;
    }

    void fecha(ProgramaReal &programa)
    {
        clerk->janela(TituloPrincipal);
        clerk->tecla("alt+d");
        clerk->tecla("s");
        ASSERT_TRUE(programa.terminou(30000))
            << "the program did not end after \"Sair\"; its output: " << programa.registro().toStdString();
    }

    void novaDeclaracao();
    void estabelecimento();
    void empregados();
    void responsavel();
    void semMinimizarNemMaximizar();
    void selecaoFechaComEsc(const Campo &campo, const QString &titulo, const QString &janela);
    void selecoesDoEmpregadoSemEscolha();
    void selecoesDoEstabelecimentoSemEscolha();
    void municipioPelasTeclas(const Campo &campo, const QString &janela);
    void paginaResponsavel();
    void grava(bool digitaResponsavel, const QString &drive);
    void abreImportacao(const char *ano, const QString &arquivo);
    void importa(const QString &arquivo);
    void consultaPeloDrive();
    void estabelecimentosDaConsulta();
    void analisaPeloDrive();
    void imprimeECancela();
    void retificaECancela();
    void copiaAteOArquivo();

    QString tamanho;
    QTemporaryDir pasta;
    ProgramaReal::Drives drives;
    SessaoDesktop sessao;
    std::unique_ptr<LeitorTela> leitor;
    std::unique_ptr<Escriturario> clerk;
};

void CaminhadaTelaReal::novaDeclaracao()
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("n");
    e.janela("Brivon - Nova Declaração");
    // The clerk first makes sure of the kind of declaration, leaving the empty inscription.
    e.esperaFoco({"Inscrição CNPJ/CEI", {}});
    e.clica("Com Empregados");
    e.esperaMarcado("Com Empregados");
    e.clicaCampo({"Inscrição CNPJ/CEI", {}});
    preencheEmOrdem(e, {{{"Inscrição CNPJ/CEI", {}}, Inscricao},
                        {{"Prefixo", {}}, "01"},
                        {{"CEI Vinculado", {}}, "512345678907"},
                        {{"Nome/Firma/Razão Social do Estabelecimento", {}}, "PADARIA ESTRELA DO NORTE LTDA"}});
    e.responde("Confira se o nome", "Return");
    e.preenche({"Para uso da empresa", {}}, "LOJA 01");
    e.tecla("Return"); // Enter moves on, to Ok
    e.esperaFocoEm("Ok");
    e.clica("Ok");
}

void CaminhadaTelaReal::estabelecimento()
{
    Escriturario &e = *clerk;
    e.janela(TituloEstabelecimento);
    paginasDoEstabelecimento(e);
    preencheEmOrdem(e, {{{"Logradouro", {}}, "RUA DAS FLORES"},
                        {{"Número", {}}, "150"},
                        {{"Complemento", {}}, "SALA 2"},
                        {{"Bairro/Distrito", {}}, "CENTRO"},
                        {{"CEP", {}}, "70040010"}});
    const Campo municipio{"Município", {}};
    e.esperaFoco(municipio);
    e.clicaPesquisa(municipio);
    e.janela("Relação de Unidades da Federação");
    e.abreNo("53");
    e.escolheNo("5300108");
    e.janela(TituloEstabelecimento);
    e.esperaTexto(municipio, "5300108");
    e.esperaTexto({"UF", {}}, "DF");
    // The pick leaves the focus in the area code.
    preencheEmOrdem(e,
                    {{{"DDD", {}}, "61"}, {{"Telefone", {}}, "32251234"}, {{"E-mail", {}}, "contato@padaria.com.br"}});

    // Leaving the e-mail opens the economic page at the CNAE.
    const Campo cnae{"CNAE", {}};
    e.esperaFoco(cnae);
    e.clicaPesquisa(cnae);
    e.janela("Relação de Atividades Econômicas");
    e.abreNo("15");
    e.escolheNo("15814");
    e.janela(TituloEstabelecimento);
    e.esperaTexto(cnae, "15814");
    e.esperaFoco(cnae);
    e.tecla("Tab");
    preencheEmOrdem(
        e, {{{"Natureza Jurídica", {}}, "2062"}, {{"Proprietários", {}}, "2"}, {{"Mês da data-base", {}}, "05"}});

    // Leaving the base month opens the next page at the size, a group of radio buttons.
    e.esperaFocoEm("Empresa/orgão não classificados nos ítens anteriores");
    e.tecla("Up");
    e.esperaMarcado("Empresa de Pequeno Porte");
    e.tecla("Tab");
    // Simples and PAT share their captions: the focus tells them apart.
    e.esperaFocoEm("Sim");
    e.tecla("space Tab");
    e.esperaFocoEm("Sim");
    e.tecla("space Tab");

    // Leaving PAT "Sim" opens the PAT page at its first count.
    preencheEmOrdem(e, {{{"Vínculos PAT acima de 5 salários mínimos", {}}, "1"},
                        {{"Vínculos PAT até 5 salários mínimos", {}}, "2"},
                        {{"Serviço próprio", {}}, "60"}});
    e.passa({"Administração de cozinhas", {}});
    e.passa({"Refeição transportada", {}});
    e.preenche({"Refeição-convênio", {}}, "40");
    e.tecla("Tab");
    e.passa({"Cesta de alimentos", {}});
    e.passa({"Alimentação-convênio", {}});

    // Esc by mistake: Enter keeps what was typed.
    e.esperaFocoEm("Ok");
    e.tecla("Escape");
    e.responde("Deseja sair ?", "Return");
    e.janela(TituloEstabelecimento);
    e.esperaFoco({"Nome/Firma/Razão Social", {}});
    e.clica("Ok");
}

void CaminhadaTelaReal::empregados()
{
    Escriturario &e = *clerk;

    // Active all year, chosen from the occupation list.
    dadosPessoais(e, {.pis = "12034567899",
                      .nome = "MARIA DAS GRACAS SOUZA",
                      .nascimento = "12051980",
                      .raca = "8",
                      .sexo = "2",
                      .instrucao = "7",
                      .carteira = "1234567",
                      .cpf = "23456789173",
                      .uso = "MAT 001",
                      .admissao = "01032001",
                      .tipoAdmissao = "2",
                      .salario = "1500,00",
                      .tipoSalario = "1"});
    e.esperaFoco(CodigoCbo);
    e.clicaPesquisa(CodigoCbo);
    e.janela("Relação dos Códigos de Ocupação");
    e.abreNo("84");
    e.abreNo("848");
    e.abreNo("8483");
    e.escolheNo("848305", true);
    e.janela(TituloEmpregado);
    // The pick takes the focus on to the link type, on the next page.
    e.preenche(TipoVinculo, "10");
    e.tecla("Tab");
    e.passa(CausaDesligamento);
    semAfastamento(e);
    preencheMeses(e, "1500,00");
    decimoTerceiro(e, "11", "750,00", "12", "750,00");
    confirmaEmpregado(e);

    // Dismissed without cause at the end of September, the notice paid.
    e.clica("Novo");
    paginasDoEmpregado(e);
    dadosPessoais(e, {.pis = "12045678913",
                      .nome = "JOAO PEREIRA LIMA",
                      .nascimento = "23091975",
                      .raca = "2",
                      .sexo = "1",
                      .instrucao = "5",
                      .carteira = "7654321",
                      .cpf = "34567891228",
                      .uso = "MAT 002",
                      .admissao = "15062002",
                      .tipoAdmissao = "2",
                      .salario = "1200,00",
                      .tipoSalario = "1"});
    e.preenche(CodigoCbo, "848310");
    e.tecla("Tab");
    e.preenche(TipoVinculo, "10");
    e.tecla("Tab");
    e.preenche(CausaDesligamento, "11");
    e.tecla("Tab");
    e.responde("O Aviso Prévio foi indenizado?", "s");
    e.preenche(DataDesligamento, "3009");
    e.tecla("Tab");
    e.preenche({"Aviso Prévio Indenizado (R$)", {}}, "1200,00");
    e.tecla("Tab");
    semAfastamento(e);
    preencheMeses(e, "1200,00", 9);
    decimoTerceiro(e, {}, {}, "09", "900,00");
    confirmaEmpregado(e);

    // Admitted in January, on sick leave in May and June.
    e.clica("Novo");
    dadosPessoais(e, {.pis = "12056789126",
                      .nome = "ANA CAROLINA RIBEIRO",
                      .nascimento = "04021985",
                      .raca = "4",
                      .sexo = "2",
                      .instrucao = "8",
                      .carteira = "2345678",
                      .cpf = "45678912364",
                      .uso = "MAT 003",
                      .admissao = "10012003",
                      .tipoAdmissao = "1",
                      .salario = "900,00",
                      .tipoSalario = "1"});
    e.preenche(CodigoCbo, "421125");
    e.tecla("Tab");
    // The link type forgotten: Ok refuses it and brings the focus back there.
    e.passa(TipoVinculo);
    e.passa(CausaDesligamento);
    e.preenche(PrimeiroAfastamento, "40");
    e.tecla("Tab");
    e.responde("As informações referem-se ao ano-base 2003.", "Return");
    preencheEmOrdem(e, {{{"Data Inicio", {}}, "0105"}, {{"Data Final", {}}, "3006"}});
    for (int i = 0; i < 6; ++i)
        e.tecla("Tab");
    e.preenche(TotalDias, "61");
    e.tecla("Tab");
    preencheMeses(e, "900,00");
    decimoTerceiro(e, "11", "450,00", "12", "450,00");
    e.clica("Ok");
    e.responde("O tipo de vínculo deve ser informado.", "Return");
    e.preenche(TipoVinculo, "10");
    confirmaEmpregado(e);

    e.tecla("Escape");
    e.janela(TituloPrincipal);
}

// The responsible person's fields after the inscription, the municipality typed.
void CaminhadaTelaReal::paginaResponsavel()
{
    Escriturario &e = *clerk;
    preencheEmOrdem(e, {{{"Nome/Firma/Razão Social", {}}, "JOSE CARLOS CONTADOR"},
                        {{"Logradouro (rua, avenida, praça,...)", {}}, "AVENIDA CENTRAL"},
                        {{"Número", {}}, "500"},
                        {{"Complemento", {}}, "BLOCO B"},
                        {{"Bairro", {}}, "ASA SUL"},
                        {{"CEP", {}}, "70300500"}});
}

void CaminhadaTelaReal::responsavel()
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("d");
    e.janela("Informações do Responsável pela Declaração da Orvi");
    // The form opens with the focus in the inscription.
    e.preenche({{}, "Inscrição CNPJ/CEI/CPF"}, "12345678909");
    e.tecla("Tab");
    paginaResponsavel();
    const Campo codigo{{}, "Cód. Munic."};
    e.esperaFoco(codigo);
    semMinimizarNemMaximizar();
    selecaoFechaComEsc(codigo, "Relação de Unidades da Federação",
                       "Informações do Responsável pela Declaração da Orvi");
    e.clicaPesquisa(codigo);
    e.janela("Relação de Unidades da Federação");
    e.abreNo("53");
    e.escolheNo("5300108");
    e.janela("Informações do Responsável pela Declaração da Orvi");
    e.esperaTexto({"Nome do Município", {}}, "BRASILIA");
    e.esperaTexto({"UF", {}}, "DF");
    // The pick leaves the focus in the area code.
    preencheEmOrdem(e, {{{"DDD", {}}, "61"},
                        {{"Número", "Telefone"}, "33445566"},
                        {{"Correio Eletrônico (e-mail)", {}}, "jose@contador.com.br"}});
    e.esperaFocoEm(Enviar);
    e.tecla("space");
    e.esperaMarcado(Enviar);
    e.clica("Ok");
    e.janela(TituloPrincipal);
}

// The window the clerk is in offers no minimise or maximise box: the window manager
// announces no such action for it.
void CaminhadaTelaReal::semMinimizarNemMaximizar()
{
    const QStringList acoes = acoesDaJanelaAtiva();
    EXPECT_TRUE(acoes.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << acoes.join(' ').toStdString();
    for (const char *caixa : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
        EXPECT_FALSE(acoes.contains(QLatin1String(caixa))) << acoes.join(' ').toStdString();
}

// The pick form opened by mistake: it offers only its close box, Esc closes it, the field is
// as it was and no message comes.
void CaminhadaTelaReal::selecaoFechaComEsc(const Campo &campo, const QString &titulo, const QString &janela)
{
    Escriturario &e = *clerk;
    e.clicaPesquisa(campo);
    e.janela(titulo);
    semMinimizarNemMaximizar();
    e.tecla("Escape");
    e.janela(janela);
    e.esperaTexto(campo, QString());
}

// Each pick of a new link opened from its page and given up; back on the first page, at the
// PIS/PASEP.
void CaminhadaTelaReal::selecoesDoEmpregadoSemEscolha()
{
    Escriturario &e = *clerk;
    const QString pessoais = QStringLiteral("Dados Pessoais do Empregado/Servidor");
    const struct {
        QString aba;
        Campo campo;
        QString titulo;
    } buscas[] = {
        {pessoais, {"Raça/Cor", {}}, "Relação de Raça/Cor"},
        {pessoais, {"Nacionalidade", {}}, "Relação de Nacionalidade"},
        {pessoais, {"Grau de instrução", {}}, "Relação de Grau de Instrução"},
        {"Informações Admissão", {"Cód.", "Admissão/Transferência/Movimentação"}, "Relação do Tipo de Admissão"},
        {"Informações Admissão", {"Cód.", "Salário Contratual"}, "Relação de Tipo de Salário"},
        {"Informações Admissão", CodigoCbo, "Relação dos Códigos de Ocupação"},
        {"Vínculo Empregatício", TipoVinculo, "Relação de Tipo de Vínculo Empregatício"},
        {"Vínculo Empregatício", CausaDesligamento, "Relação dos Tipos de Desligamento"},
        {"Afastamento", PrimeiroAfastamento, "Relação de Códigos de Afastamento"},
        {"Afastamento", {"Segundo Afastamento", {}}, "Relação de Códigos de Afastamento"},
        {"Afastamento", {"Terceiro Afastamento", {}}, "Relação de Códigos de Afastamento"},
        {"Remunerações Mensais", {"Mês", "Adiantamento"}, "Relação de Meses do Ano"},
        {"Remunerações Mensais", {"Mês", "Parcela Final"}, "Relação de Meses do Ano"},
    };
    e.janela(TituloEmpregado);
    for (const auto &b : buscas) {
        e.clica(b.aba);
        selecaoFechaComEsc(b.campo, b.titulo, TituloEmpregado);
    }
    e.clica(pessoais);
    e.esperaFoco({"Código PIS/PASEP", {}});
}

// The new establishment's picks given up while their fields are empty; back on the first page.
void CaminhadaTelaReal::selecoesDoEstabelecimentoSemEscolha()
{
    Escriturario &e = *clerk;
    e.janela(TituloEstabelecimento);
    e.clica("Informações Econômicas");
    selecaoFechaComEsc({"CNAE", {}}, "Relação de Atividades Econômicas", TituloEstabelecimento);
    selecaoFechaComEsc({"Natureza Jurídica", {}}, "Relação de Códigos de Natureza Jurídica", TituloEstabelecimento);
    e.clica("Informações Cadastrais");
    selecaoFechaComEsc({"Município", {}}, "Relação de Unidades da Federação", TituloEstabelecimento);
}

// A municipality found in the kept pick form by keys that depend on where the search starts:
// the state's code, Enter to open it, the beginning of the municipality's code, Enter.
void CaminhadaTelaReal::municipioPelasTeclas(const Campo &campo, const QString &janela)
{
    Escriturario &e = *clerk;
    e.clicaPesquisa(campo);
    e.janela("Relação de Unidades da Federação");
    for (const char *busca : {"35", "35095"}) {
        e.busca(busca);
        e.tecla("Return");
    }
    e.janela(janela);
}

void CaminhadaTelaReal::grava(bool digitaResponsavel, const QString &drive)
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("g");
    e.janela(TituloGravacao);
    e.clica("Avançar >");
    e.clica("PADARIA ESTRELA DO NORTE LTDA");
    e.esperaMarcado("PADARIA ESTRELA DO NORTE LTDA");
    EXPECT_TRUE(linhasInteiras(*leitor, "PADARIA ESTRELA DO NORTE LTDA"))
        << "the list of establishments scrolls sideways";
    e.clica("Avançar >");
    const Campo inscricao{{}, "Inscrição CNPJ/CEI/CPF"};
    if (digitaResponsavel) {
        // A data folder without a responsible person: the clerk clicks into the empty edit.
        e.clicaCampo(inscricao);
        e.preenche(inscricao, "12345678909");
        e.tecla("Tab");
        paginaResponsavel();
        preencheEmOrdem(e, {{{{}, "Cód. Munic."}, "5300108"},
                            {{"DDD", {}}, "61"},
                            {{"Número", "Telefone"}, "33445566"},
                            {{"Correio Eletrônico (e-mail)", {}}, "jose@contador.com.br"}});
        e.esperaTexto({"Nome do Município", {}}, "BRASILIA");
        e.esperaFocoEm(Enviar);
        e.tecla("space");
        e.esperaMarcado(Enviar);
    } else
        e.esperaTexto(inscricao, "12345678909");
    e.clica("Avançar >");

    // No errors and no warnings: the date and the drive.
    e.preenche({"Data da geração", {}}, DataGeracao);
    e.tecla("shift+Tab");
    const Campo unidade{"Selecione o drive", {}};
    e.esperaFoco(unidade);
    // No drive is chosen for the clerk: Down chooses the first, A:.
    e.esperaTexto(unidade, QString());
    e.tecla(drive == QLatin1String("A") ? "Down" : "Down Down");
    e.esperaTexto(unidade, QStringLiteral("Drive %1:").arg(drive));
    e.clica("Avançar >");
    e.esperaFocoEm("Comprovante");
    e.clica("Fechar");
    e.janela(TituloPrincipal);
}

// The import assistant of the year chosen in the menu (its key), given the file and gone on
// from its first page.
void CaminhadaTelaReal::abreImportacao(const char *ano, const QString &arquivo)
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("p");
    e.tecla(ano);
    e.janela(TituloImportacao);
    e.preenche({"Localização do arquivo a ser importado:", {}}, arquivo);
    e.clica("Avançar >");
}

void CaminhadaTelaReal::importa(const QString &arquivo)
{
    Escriturario &e = *clerk;
    abreImportacao("3", arquivo);
    e.clica("Selecionar Todos");
    e.esperaMarcado("Selecionar Todos");
    EXPECT_TRUE(linhasInteiras(*leitor, "PADARIA ESTRELA DO NORTE LTDA"))
        << "the import's list of establishments scrolls sideways";
    // One control of the page answers Alt+C.
    e.tecla("alt+c");
    e.clica("Fechar");
    e.janela(TituloPrincipal);
}

// The diskette's file consulted by the name the clerk gives it.
void CaminhadaTelaReal::consultaPeloDrive()
{
    Escriturario &e = *clerk;
    e.tecla("alt+u");
    e.tecla("c");
    e.janela("Consulta Disquete do Ano-Base");
    e.preenche({"Arquivo:", {}}, "A:\\Orvi2003");
    e.tecla("Tab");
    e.janela("Consulta Disquete");
    e.esperaTexto({"Nome/Firma/Razão Social", "Dados do Responsável"}, "JOSE CARLOS CONTADOR");
    estabelecimentosDaConsulta();
    e.tecla("alt+f");
    e.janela(TituloPrincipal);
}

// The file's establishments, each line whole in its grid, and back.
void CaminhadaTelaReal::estabelecimentosDaConsulta()
{
    Escriturario &e = *clerk;
    e.tecla("alt+c");
    e.janela("Consulta Arquivo Orvi - Seleção de Estabelecimento");
    EXPECT_TRUE(linhasInteiras(*leitor, "PADARIA ESTRELA DO NORTE LTDA"))
        << "the consulta's list of establishments scrolls sideways";
    e.tecla("alt+v");
    e.janela("Consulta Disquete");
}

// The analyser reads the diskette's file by its drive name; on its result page the
// clerk chooses the drive, none is chosen for him.
void CaminhadaTelaReal::analisaPeloDrive()
{
    Escriturario &e = *clerk;
    e.tecla("alt+a");
    const QString titulo = QStringLiteral("Assistente para Analisar um arquivo ORVI");
    e.janela(titulo);
    e.preenche({"Localização do arquivo a ser analisado:", {}}, "a:\\orvi2003");
    e.clica("Avançar >");
    const Campo unidade{"Selecione o drive:", {}};
    e.esperaTexto(unidade, QString());
    e.clica("Cancelar");
    e.janela(TituloPrincipal);
}

// The print assistant up to its last page and the print options, then given up:
// Cancel there closes the assistant at once.
void CaminhadaTelaReal::imprimeECancela()
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("i");
    e.janela("Assistente de Impressão");
    e.tecla("alt+a");
    e.janela("Assistente para Imprimir Declaração");
    e.esperaMarcado("Completo (informação completa do estabelecimento\ne dos empregados)");
    e.tecla("alt+a");
    e.esperaMarcado("Código PIS/PASEP");
    e.tecla("alt+a");
    e.clica("PADARIA ESTRELA DO NORTE LTDA");
    e.esperaMarcado("PADARIA ESTRELA DO NORTE LTDA");
    EXPECT_TRUE(linhasInteiras(*leitor, "PADARIA ESTRELA DO NORTE LTDA"))
        << "the print assistant's list scrolls sideways";
    e.tecla("alt+i");
    // The options, whose title the assistant's contains: known by their choice of all pages.
    e.esperaMarcado("Todos");
    e.tecla("Escape");
    e.janela("Assistente para Imprimir Declaração");
    e.tecla("alt+c");
    e.janela(TituloPrincipal);
}

// The rectification assistant up to its lists, the establishment chosen and its links shown,
// then given up.
void CaminhadaTelaReal::retificaECancela()
{
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("r");
    e.janela("Retificação de Declaração"); // what a rectification is, first
    e.esperaFocoEm("Ok");
    e.tecla("Return");
    e.janela("Assistente para Retificação de Declaração");
    e.clica("Avançar >");
    e.clica("PADARIA ESTRELA DO NORTE LTDA");
    e.esperaMarcado("PADARIA ESTRELA DO NORTE LTDA");
    EXPECT_TRUE(linhasInteiras(*leitor, "MARIA DAS GRACAS SOUZA")) << "the rectification's lists scroll sideways";
    e.clica("Cancelar");
    e.janela(TituloPrincipal);
}

// The backup up to the choice of its file in Qt's file dialog, which the clerk closes.
void CaminhadaTelaReal::copiaAteOArquivo()
{
    Escriturario &e = *clerk;
    e.tecla("alt+u");
    e.tecla("s");
    e.tecla("g");
    e.janela("Cópia de Segurança (Gravar)");
    e.tecla("alt+i");
    e.esperaFoco({"Nome do arquivo:", {}});
    e.janela("Cópia de Segurança");
    e.tecla("Escape");
    e.janela(TituloPrincipal);
}

// What the clerk typed, in the form the tables keep it.
Linha estabelecimentoEsperado()
{
    return {
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", Inscricao},
        {"NuPrefixoEstabelecimento", "01"},
        {"InInscrEstabelecimento", "1"},
        {"InOrviNegEstabelecimento", "0"},
        {"CoCgcVinculado", "00512345678907"},
        {"NoRazaoEstabelecimento", "PADARIA ESTRELA DO NORTE LTDA"},
        {"TxUsoEstabelecimento", "LOJA 01"},
        {"EdEstabelecimento", "RUA DAS FLORES"},
        {"NuEnderecoEstabelecimento", "000150"},
        {"TxComplemEstabelecimento", "SALA 2"},
        {"NoBairroEstabelecimento", "CENTRO"},
        {"CoCepEstabelecimento", "70040010"},
        {"CoMunicipio", "5300108"},
        {"NoMunicEstabelecimento", "BRASILIA"},
        {"SgUf", "DF"},
        {"NuDDD", "61"},
        {"NuTelefone", "32251234"},
        {"TxEmailEstabelecimento", "CONTATO@PADARIA.COM.BR"},
        {"CoCnae", "15814"},
        {"CoNaturezaJuridica", "2062"},
        {"NuProprietEstabelecimento", "02"},
        {"MeDataBase", "05"},
        {"InPorte", "2"},
        {"InOptanteSimples", "1"},
        {"InEncerramentoAtividade", "2"},
        {"InParticipaPAT", "1"},
        {"NuVinculoPatMaior5", "000001"},
        {"NuVinculoPatMenor5", "000002"},
        {"PoServicoProprio", "060"},
        {"PoAdmCozinha", "000"},
        {"PoRefeicaoTransportadora", "000"},
        {"PoRefeicaoConvenio", "040"},
        {"PoCestaAlimento", "000"},
        {"PoAlimentacaoConvenio", "000"},
        {"NuVinculosEstabelecimento", "000003"},
        {"NuEstrangeirosEstabelec", "00000"},
    };
}

Linha empregadoEsperado(const Linha &proprios)
{
    Linha l{
        {"AnBase", "2003"},
        {"CoCgcCeiEstabelecimento", Inscricao},
        {"NuPrefixoEstabelecimento", "01"},
        {"CoNacionalidade", "10"},
        {"AnChegadaEmpregado", "0000"},
        {"InDeficienteFisico", "2"},
        {"HoSemanaisEmpregado", "44"},
        {"CoTipoSalarioContratual", "1"},
        {"CoVinculo", "10"},
        {"InAlvaraEmpregado", "2"},
        {"CoCausaDesligamento", "00"},
        {"DaDesligamentoEmpregado", "0000"},
        {"VaAvisoPrevioEmpregado", "000000000"},
        {"CoMotivoPrimAfas", "00"},
        {"DaInicioprimeiroAfas", "0000"},
        {"DaFinalPrimeiroAfas", "0000"},
        {"CoMotivoSeguAfas", "00"},
        {"DaInicioSegundoAfas", "0000"},
        {"DaFinalSegundoAfas", "0000"},
        {"CoMotivoTercAfas", "00"},
        {"DaInicioTerceiroAfas", "0000"},
        {"DaFinalTerceiroAfas", "0000"},
        {"QtDiasAfas", "000"},
    };
    l.insert(proprios);
    return l;
}

QMap<QString, Linha> empregadosEsperados()
{
    Linha ativa = empregadoEsperado({
        {"CoPisPasepEmpregado", "12034567899"},
        {"NoEmpregado", "MARIA DAS GRACAS SOUZA"},
        {"DaNascimentoEmpregado", "12051980"},
        {"CoTipoRaca", "8"},
        {"InSexo", "2"},
        {"CoInstrucao", "7"},
        {"NuCartTrabEmpregado", "00001234567"},
        {"CoCpfEmpregado", "23456789173"},
        {"TxUsoEmpregado", "MAT 001"},
        {"DaAdmissaoEmpregado", "01032001"},
        {"CoTipoAdmissao", "2"},
        {"VaSalContratualEmpregado", "000150000"},
        {"CoCbo", "848305"},
        {"Me13AdiantamentoEmpregado", "11"},
        {"Va13AdiantamentoEmpregado", "000075000"},
        {"Me13ParcelaFinalEmpregado", "12"},
        {"Va13ParcelaFinalEmpregado", "000075000"},
    });
    dozeVezes(ativa, "000150000");
    Linha dispensado = empregadoEsperado({
        {"CoPisPasepEmpregado", "12045678913"},
        {"NoEmpregado", "JOAO PEREIRA LIMA"},
        {"DaNascimentoEmpregado", "23091975"},
        {"CoTipoRaca", "2"},
        {"InSexo", "1"},
        {"CoInstrucao", "5"},
        {"NuCartTrabEmpregado", "00007654321"},
        {"CoCpfEmpregado", "34567891228"},
        {"TxUsoEmpregado", "MAT 002"},
        {"DaAdmissaoEmpregado", "15062002"},
        {"CoTipoAdmissao", "2"},
        {"VaSalContratualEmpregado", "000120000"},
        {"CoCbo", "848310"},
        {"CoCausaDesligamento", "11"},
        {"DaDesligamentoEmpregado", "3009"},
        {"VaAvisoPrevioEmpregado", "000120000"},
        {"Me13AdiantamentoEmpregado", "00"},
        {"Va13AdiantamentoEmpregado", "000000000"},
        {"Me13ParcelaFinalEmpregado", "09"},
        {"Va13ParcelaFinalEmpregado", "000090000"},
    });
    dozeVezes(dispensado, "000120000", 9);
    Linha afastada = empregadoEsperado({
        {"CoPisPasepEmpregado", "12056789126"},
        {"NoEmpregado", "ANA CAROLINA RIBEIRO"},
        {"DaNascimentoEmpregado", "04021985"},
        {"CoTipoRaca", "4"},
        {"InSexo", "2"},
        {"CoInstrucao", "8"},
        {"NuCartTrabEmpregado", "00002345678"},
        {"CoCpfEmpregado", "45678912364"},
        {"TxUsoEmpregado", "MAT 003"},
        {"DaAdmissaoEmpregado", "10012003"},
        {"CoTipoAdmissao", "1"},
        {"VaSalContratualEmpregado", "000090000"},
        {"CoCbo", "421125"},
        {"CoMotivoPrimAfas", "40"},
        {"DaInicioprimeiroAfas", "0105"},
        {"DaFinalPrimeiroAfas", "3006"},
        {"QtDiasAfas", "061"},
        {"Me13AdiantamentoEmpregado", "11"},
        {"Va13AdiantamentoEmpregado", "000045000"},
        {"Me13ParcelaFinalEmpregado", "12"},
        {"Va13ParcelaFinalEmpregado", "000045000"},
    });
    dozeVezes(afastada, "000090000");
    return {{ativa.value("CoPisPasepEmpregado"), ativa},
            {dispensado.value("CoPisPasepEmpregado"), dispensado},
            {afastada.value("CoPisPasepEmpregado"), afastada}};
}

Linha responsavelEsperado()
{
    return {
        {"CoCgcCeiResponsavel", "00012345678909"},
        {"InInscrResponsavel", "4"},
        {"NoResponsavelArquivo", "JOSE CARLOS CONTADOR"},
        {"EdLogradouroRespArquivo", "AVENIDA CENTRAL"},
        {"NuLogradouroRespArquivo", "000500"},
        {"TxComplementoRespArquivo", "BLOCO B"},
        {"NoBairroRespArquivo", "ASA SUL"},
        {"CoCepRespArquivo", "70300500"},
        {"CoMunicipioRespArquivo", "5300108"},
        {"NoMunicipioRespArquivo", "BRASILIA"},
        {"SgUfRespArquivo", "DF"},
        {"NuFoneDDD", "61"},
        {"NuFoneAssinante", "33445566"},
        {"TxEMailRespArquivo", "JOSE@CONTADOR.COM.BR"},
        {"InReciboParaRespArquivo", "1"},
    };
}

// The rows of one table of a data folder's declaration, read directly from its file.
QList<Linha> linhas(const QString &pastaDados, const QString &tabela)
{
    QList<Linha> resultado;
    const QString conexao = QStringLiteral("caminhada-") + tabela;
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase("QSQLITE", conexao);
        banco.setDatabaseName(QDir(pastaDados).filePath("declaracao.db"));
        banco.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (banco.open()) {
            QSqlQuery q(banco);
            q.exec("select * from " + tabela); // a fixed name of this file
            while (q.next()) {
                Linha l;
                for (int c = 0; c < q.record().count(); ++c)
                    l.insert(q.record().fieldName(c), q.value(c).toString());
                resultado.append(l);
            }
        }
    }
    QSqlDatabase::removeDatabase(conexao);
    return resultado;
}

void confere(const QString &onde, const Linha &real, const Linha &esperada)
{
    for (auto it = esperada.cbegin(); it != esperada.cend(); ++it)
        EXPECT_EQ(real.value(it.key()).toStdString(), it.value().toStdString())
            << onde.toStdString() << ", column " << it.key().toStdString();
}

// The stored declaration of a data folder against what was typed.
void confereDeclaracao(const QString &pastaDados, const QString &quando)
{
    const QList<Linha> estabelecimentos = linhas(pastaDados, "BD8EMP");
    ASSERT_EQ(estabelecimentos.size(), 1) << quando.toStdString();
    confere(quando + ": BD8EMP", estabelecimentos.first(), estabelecimentoEsperado());

    const QMap<QString, Linha> esperados = empregadosEsperados();
    const QList<Linha> vinculos = linhas(pastaDados, "BD8VINC");
    EXPECT_EQ(vinculos.size(), esperados.size()) << quando.toStdString();
    for (const Linha &v : vinculos) {
        const QString pis = v.value("CoPisPasepEmpregado");
        ASSERT_TRUE(esperados.contains(pis)) << quando.toStdString() << ": a link nobody typed, " << pis.toStdString();
        confere(quando + ": BD8VINC " + pis, v, esperados.value(pis));
    }

    const QList<Linha> responsaveis = linhas(pastaDados, "BD8RESP");
    ASSERT_EQ(responsaveis.size(), 1) << quando.toStdString();
    confere(quando + ": BD8RESP", responsaveis.first(), responsavelEsperado());
}

constexpr int Registro = 352; // 350 columns and CR LF

// The declaration file of a drive with its recording time (header columns 288-293) and its
// seal (trailer columns 319-350) blanked: what two recordings of one declaration share.
QByteArray semHoraNemSelo(const QString &drive)
{
    QFile arquivo(QDir(drive).filePath("Orvi2003"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = arquivo.readAll();
    if (bytes.size() < 2 * Registro || bytes.size() % Registro != 0)
        return bytes;
    bytes.replace(287, 6, QByteArray(6, ' '));
    bytes.replace(bytes.size() - Registro + 318, 32, QByteArray(32, ' '));
    return bytes;
}
} // namespace

TEST_F(CaminhadaTelaReal, DeclaracaoDigitadaGravadaImportadaEGravadaDeNovo)
{
    const auto primeiro = abre("programa");
    novaDeclaracao();
    estabelecimento();
    selecoesDoEmpregadoSemEscolha();
    empregados();
    responsavel();
    grava(false, "A");
    consultaPeloDrive();
    analisaPeloDrive();
    imprimeECancela();
    retificaECancela();
    copiaAteOArquivo();
    ASSERT_NO_FATAL_FAILURE(fecha(*primeiro));
    confereDeclaracao(primeiro->pastaDados(), "as typed");

    // Another computer, say: a fresh data folder takes the diskette in.
    const auto segundo = abre("programa2");
    importa("A:\\Orvi2003"); // the diskette's file, as the clerk names it
    grava(true, "B");
    ASSERT_NO_FATAL_FAILURE(fecha(*segundo));
    confereDeclaracao(segundo->pastaDados(), "as imported");

    const QByteArray gravado = semHoraNemSelo(drives.a);
    const QByteArray regravado = semHoraNemSelo(drives.b);
    ASSERT_EQ(gravado.size(), 6 * Registro) << "header, establishment, three links and trailer";
    ASSERT_EQ(regravado.size(), gravado.size());
    for (int r = 0; r < gravado.size() / Registro; ++r)
        EXPECT_EQ(regravado.mid(r * Registro, Registro).toStdString(),
                  gravado.mid(r * Registro, Registro).toStdString())
            << "record " << r + 1 << " of the second recording";
}

// The kept municipality pick, opened from the establishment form and from the responsible
// person's with the same keys, picks the same municipality; the establishment's picks given up
// say nothing.
TEST_F(CaminhadaTelaReal, MesmasTeclasMesmoMunicipioEmDoisFormularios)
{
    const auto programa = abre("programa");
    Escriturario &e = *clerk;
    novaDeclaracao();
    selecoesDoEstabelecimentoSemEscolha();
    const Campo cep{"CEP", {}};
    e.clicaCampo(cep);
    e.preenche(cep, "13015000");
    const Campo municipio{"Município", {}};
    municipioPelasTeclas(municipio, TituloEstabelecimento);
    e.esperaTexto(municipio, "3509502");
    e.tecla("Escape");
    e.responde("Deseja sair ?", "s");
    e.janela(TituloPrincipal);

    e.tecla("alt+d");
    e.tecla("d");
    const QString responsavel = QStringLiteral("Informações do Responsável pela Declaração da Orvi");
    e.janela(responsavel);
    const Campo cepResponsavel{"CEP", {}};
    e.clicaCampo(cepResponsavel);
    e.preenche(cepResponsavel, "13015000");
    municipioPelasTeclas({{}, "Cód. Munic."}, responsavel);
    e.esperaTexto({"Nome do Município", {}}, "CAMPINAS");
    e.tecla("Escape");
    e.janela(TituloPrincipal);
    ASSERT_NO_FATAL_FAILURE(fecha(*programa));
}

// A declaration without employees typed by a keyboard clerk: the notice goes with one
// Enter and the inscription clicked into takes the digits; on the establishment form
// PAT "Não", never answered yet, is chosen with the arrow key.
TEST_F(CaminhadaTelaReal, DeclaracaoSemEmpregadosPeloTeclado)
{
    const auto programa = abre("programa");
    Escriturario &e = *clerk;
    e.tecla("alt+d");
    e.tecla("n");
    const QString titulo = QStringLiteral("Brivon - Nova Declaração");
    e.janela(titulo);
    e.clica("Sem Empregados");
    e.janela("Brivon2003 - Declaração Sem Empregados");
    e.tecla("Return");
    e.janela(titulo);
    e.esperaMarcado("Sem Empregados");
    const Campo inscricao{"Inscrição CNPJ/CEI", {}};
    e.clicaCampo(inscricao);
    preencheEmOrdem(e, {{inscricao, Inscricao}, {{"Prefixo", {}}, "01"}});
    e.passa({"CEI Vinculado", {}});
    preencheEmOrdem(e, {{{"Nome/Firma/Razão Social do Estabelecimento", {}}, "OFICINA SEM EMPREGADOS LTDA"}});
    e.responde("Confira se o nome", "Return");
    e.clica("Ok");

    e.janela(TituloEstabelecimento);
    preencheEmOrdem(e, {{{"Logradouro", {}}, "RUA DAS FLORES"}, {{"Número", {}}, "150"}});
    e.passa({"Complemento", {}});
    preencheEmOrdem(e, {{{"Bairro/Distrito", {}}, "CENTRO"},
                        {{"CEP", {}}, "70040010"},
                        {{"Município", {}}, "5300108"},
                        {{"DDD", {}}, "61"},
                        {{"Telefone", {}}, "32251234"}});
    e.passa({"E-mail", {}});
    preencheEmOrdem(e, {{{"CNAE", {}}, "15814"},
                        {{"Natureza Jurídica", {}}, "2062"},
                        {{"Proprietários", {}}, "2"},
                        {{"Mês da data-base", {}}, "05"}});
    // "Outros": Simples does not apply, the focus goes on to PAT, where nothing is chosen.
    e.esperaFocoEm("Empresa/orgão não classificados nos ítens anteriores");
    e.tecla("space");
    e.esperaMarcado("Empresa/orgão não classificados nos ítens anteriores");
    e.tecla("Tab");
    e.esperaFocoEm("Sim");
    e.tecla("Right");
    e.esperaFocoEm("Não");
    e.clica("Ok");
    // Stored, the establishment shows in the list.
    e.janela("Brivon - Informações Referentes aos Estabelecimentos");
    e.tecla("Escape");
    e.janela(TituloPrincipal);
    ASSERT_NO_FATAL_FAILURE(fecha(*programa));

    const QList<Linha> estabelecimentos = linhas(programa->pastaDados(), "BD8EMP");
    ASSERT_EQ(estabelecimentos.size(), 1);
    confere("without employees", estabelecimentos.first(),
            {{"CoCgcCeiEstabelecimento", Inscricao},
             {"InOrviNegEstabelecimento", "1"},
             {"InPorte", "3"},
             {"InParticipaPAT", "2"}});
}

// The import of a file of the previous year: its page stands on the screen behind the
// notice about the occupation codes, and Alt+A gives the import up.
TEST_F(CaminhadaTelaReal, ImportacaoDe2002ComAPaginaAtrasDoAviso)
{
    ArquivoTeste::padrao(true).grava(QDir(drives.a).filePath("orvi2002.txt"));
    const auto programa = abre("programa");
    Escriturario &e = *clerk;
    abreImportacao("2", "A:\\ORVI2002.TXT");
    // While the notice is up, the page it belongs to is on the screen (the first page is gone).
    QElapsedTimer relogio;
    relogio.start();
    while (!leitor->janelaAtiva().textoCaixa().contains(QStringLiteral("CBO")) && relogio.elapsed() < 30000)
        QThread::msleep(50);
    EXPECT_TRUE(janelaNaTela(TituloImportacao)) << "the import page behind the notice";
    e.responde("CBO", "Return");
    e.janela(TituloImportacao);
    e.esperaMarcado("Selecionar Todos", false);
    e.tecla("alt+a");
    e.janela(TituloPrincipal);
    ASSERT_NO_FATAL_FAILURE(fecha(*programa));
}
