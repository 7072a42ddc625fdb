#pragma once

#include <QList>
#include <QString>

class QPrinter;

// The one seam behind every message box, question, file choice and print dialog
// of the program. The program installs the Qt presenter at start-up; tests install
// a scripted one that plays the user's answers and records what was shown.
namespace Dialogos {

// The standard dialogs carry the Portuguese captions "Atenção", "Erro",
// "Informação" and "Confirme"; a plain box carries the caption it is given.
enum class Tipo { Aviso, Erro, Informacao, Confirmacao, Simples };
enum class Icone { Nenhum, Aviso, Erro, Informacao, Pergunta, Parar };

enum Resposta : unsigned {
    Nenhuma = 0,
    Ok = 1 << 0,
    Cancela = 1 << 1,
    Sim = 1 << 2,
    Nao = 1 << 3,
    Abortar = 1 << 4,
    Repetir = 1 << 5,
    Ignorar = 1 << 6,
};
using Botoes = unsigned; // Resposta values or-ed together

// The buttons in the order a box shows them.
inline constexpr Resposta OrdemBotoes[] = {Sim, Nao, Ok, Cancela, Abortar, Repetir, Ignorar};

struct Caixa {
    Tipo tipo = Tipo::Informacao;
    QString titulo; // only for Tipo::Simples; empty: the application's title
    QString texto;
    Botoes botoes = Ok;
    Icone icone = Icone::Nenhum; // Nenhum: the icon of the type
    // The button that has the focus and that Enter presses; Nenhuma: the first one, as
    // on the standard dialogs. A question that destroys data names Nao.
    Resposta padrao = Nenhuma;
    // The long text behind a short message (an engine's statements), shown on request.
    QString detalhes = {};
};

// How a box reads and answers, the same for the program's presenter and the tests'.
QString titulo(const Caixa &caixa);
Resposta botaoPadrao(const Caixa &caixa);
// Esc and the close box: the answer that changes nothing (Cancela, else Nao, else Ok).
Resposta respostaEsc(const Caixa &caixa);

struct EscolhaArquivo {
    enum class Modo { Abrir, Salvar, Pasta };
    Modo modo = Modo::Abrir;
    QString titulo;
    QString pasta;  // the folder to start in, or a file path there to propose its name
    QString filtro; // "Arquivos texto (*.txt);;Todos (*)"
};

class Apresentador {
public:
    virtual ~Apresentador() = default;
    virtual Resposta mostra(const Caixa &caixa) = 0;
    // Empty when the user gave up.
    virtual QString escolheArquivo(const EscolhaArquivo &escolha) = 0;
    // False when the user cancelled; the printer holds the choices otherwise. The
    // printer's document name is the printout's title: printing into a file proposes
    // arquivoPdfProposto() of it.
    virtual bool configuraImpressao(QPrinter &impressora) = 0;
    // The same for a printout whose pages are chosen already: printer (or file) and copies.
    virtual bool escolheImpressora(QPrinter &impressora) { return configuraImpressao(impressora); }
    virtual void bipe() = 0;
};

// The presenter in use; installing one returns the previous one.
Apresentador *instala(Apresentador *apresentador);
Apresentador &atual();

Resposta mostra(const Caixa &caixa);
QString tituloPadrao(Tipo tipo);
// The caption of the boxes that have none of their own; the program sets it at start-up.
void defineTituloAplicacao(const QString &titulo);

// Shortcuts for the standard dialogs.
void aviso(const QString &texto);
void erro(const QString &texto);
void informacao(const QString &texto);
bool confirma(const QString &texto); // Yes/No; true for Yes
// A question whose Yes loses data (a deletion, leaving without saving): caption
// "Confirmação", question icon, Yes and No with No the default; true for Yes.
bool confirmaPerda(const QString &texto);
// A plain message: the text under the application's title, with OK.
void mensagem(const QString &texto);

// Where the user's own files start: the documents folder, or home when there is none.
QString pastaDocumentos();
// The PDF file proposed for a report: its title, without the characters a file name
// cannot hold, in the documents folder.
QString nomeArquivoPdf(const QString &titulo);
QString arquivoPdfProposto(const QString &titulo);
// A save choice whose folder does not exist is refused with a message and asked again.
QString escolheArquivo(const EscolhaArquivo &escolha);
bool configuraImpressao(QPrinter &impressora);
bool escolheImpressora(QPrinter &impressora);
void bipe();

} // namespace Dialogos
