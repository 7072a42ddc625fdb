#pragma once

#include <QMainWindow>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QToolButton;

// The main window: the menu bar and the toolbar from which every function is
// opened. It owns the base year and the version that the rest of the program
// reads, installs the application's error handler, enables the commands that
// need a declaration only when one exists, and shows the tips at its first
// activation.
class TfmBRIVON : public QMainWindow {
    Q_OBJECT
public:
    TfmBRIVON();
    ~TfmBRIVON() override;

    int AnoBase = 2003;
    QString Versao;
    QString PrimeiraAtivacao = QStringLiteral("S");

    // The web address of the declaration shown in URLLabel.
    static const QString EnderecoInternet;

    // Enables the commands that need establishments of base year 2003 or 2004.
    void ControlaBotoes();
    // The application's exception handler: hands everything to TrataExcecao.
    void BRIVONExcecaoGeral(const std::exception &erro);
    // Opens a web address (or "Mailto:" and an e-mail address) with the desktop's program.
    static void AbreURL(const QString &endereco);

    // Toolbar (Panel1) in its order.
    QWidget *Panel1;
    QToolButton *sbNova, *sbAbrir, *sbExcluir, *sbVerInco, *sbGravar, *sbRetif, *sbResp, *sbRelatorio,
        *sbImpAnoAnterior, *sbImpAnoAtual, *sbAnalisador, *sbConsDisq, *sbPesquisa, *spHelp;
    QLabel *URLLabel;

    // Menu bar.
    QMenu *MenuItem1, *Importar1, *MenuItem2, *CpiadeSegurana1, *MenuItem4, *Emissodacartela1;
    QAction *Nova1, *Abrir1, *Excluir1, *Verificar1, *DadosResponsvel1, *Gravardeclarao1, *Gravarretificaodadeclarao1,
        *Imprimir1, *AnoAnterior, *AnoAtual, *Sair1, *Analisador2, *Consultardisquetedoano1, *Gerarcpia1,
        *Restaurarcpia1, *IndexarArquivos1, *MenuItem3, *AjudadoBrivon1, *Informaesteis1, *DicasdeOperao1,
        *VisualizarCartela1, *EmitirCartela1, *SobreoBRIVON1;

    // The commands.
    void NovaClick();
    void AbrirClick();
    void ExcluirClick();
    void VerificarClick();
    void GravarClick();
    void RetificacaoClick();
    void ResponsavelClick();
    void ImprimirClick();
    void ImportarAnteriorClick();
    void ImportarAtualClick();
    void AnalisadorClick();
    void ConsultaDisqueteClick();
    void PesquisaClick();
    void AjudaClick();
    void GravarCopiaClick();
    void RestaurarCopiaClick();
    void IndexarClick();
    void InformacoesUteisClick();
    void ComoFazerClick();
    void VisualizarCartelaClick();
    void EmitirCartelaClick();
    void SobreClick();
    void SairClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void criaMenus();
    void criaBarra();
    void primeiraAtivacao();
    // The establishment list in open or delete mode, with the establishment form for its length.
    void AbreLista(bool exclusao);
};

extern TfmBRIVON *fmBRIVON;
