#pragma once

#include "platform/gui/PaginaAssistente.h"

#include <QPixmap>
#include <QStringList>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QFrame;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The frame of the pages of the import and analyser assistants, standing at Left 25,
// Top 95 whenever it is activated, with the rows these pages share.
class TfmPaginaArquivo : public TPaginaAssistente {
    Q_OBJECT
public:
    static constexpr int Esquerda = 25;
    static constexpr int Topo = 95;

    // The assistant picture the first page loads and the later pages show.
    static QPixmap FiguraPadrao();

protected:
    TfmPaginaArquivo(const QString &titulo, const QPixmap &figura, QSize tamanho, QWidget *pai);

    // A text of paragraphs (lines joined by blanks, an empty line between paragraphs).
    static QLabel *criaTexto(const QStringList &paragrafos, QWidget *pai);
    // A row of buttons centred under a panel's text.
    static QHBoxLayout *linhaBotoes(std::initializer_list<QPushButton *> botoes);
    // The file-choice row: the edit and the "&Localizar" button that fills it.
    QHBoxLayout *criaEscolhaArquivo(QLineEdit *&arquivo, QPushButton *&localizar, QWidget *pai);
    // This page hides itself, `proxima` runs modally, and this page then closes
    // without showing again.
    void terminaCom(TFormulario &proxima);
};

// The panel of a file's analysis: the name of the file, the bar of its structure and
// the bar of the check of its contents.
QFrame *criaPainelEstrutura(QWidget *pai, QLabel *&nomeArquivo, QProgressBar *&estrutura, QProgressBar *&consistencia);

// The open-file dialog of the assistants: it starts in drive A: when a diskette can
// be read there, else in the user's folder; empty when the user gives up.
QString EscolheArquivoDeclaracao(const QString &filtro);
// Only a regular file can be read: a folder or a device is "not a file".
bool ArquivoDeclaracaoExiste(const QString &nome);
// The warning for a name that is no readable file.
void AvisaArquivoInexistente();
