#pragma once

#include "platform/gui/Formulario.h"

#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class Tabela;
class TEditCampo;
class TEditValor;
class TGrupoSimNao;
struct DadosPagamento;
struct RecusaCampo;

// The establishment whose links a form or list shows, as its caller passes it on.
struct EstabelecimentoEmpreg {
    QString sAnoBase;   // "2003", or "2004" for an advance declaration
    QString sInscricao; // CoCgcCeiEstabelecimento, 14
    QString sPrefixo;   // NuPrefixoEstabelecimento, 2
    QString sRazaoSocial;
    QString sTipoInscricao;            // "1" CNPJ, "3" CEI
    bool bEncerramentoAnoBase = false; // closes its activities in 2003: the reference year is the next
};

// The employee form: inserts or edits one employment link (a row of BD8VINC
// through dmEntradaDados->ta8Empreg) on five pages.
//
// HOW A CALLER OPENS IT
//   fmDadosEmpreg->preparaInclusao(estab);          // a new link
//   fmDadosEmpreg->preparaAlteracao(estab, pis, admissao, nome); // a stored one
//   fmDadosEmpreg->SemVinculos = <the establishment form's NovaDeclaracao>;
//   caller.mostraProximo(*fmDadosEmpreg);
// then reads the way back:
//   SemVinculos true: the establishment has no link left; back to the establishment list;
//   otherwise the employee list shows (again);
//   PisPasepProcurado not empty: the user chose to find that employee in the list.
// Each preparation sets every input, so nothing of an earlier opening survives.
// A link that cannot be found is not opened: an error box, and the form closes.
//
// The checks of the link-type, leave and pay pages and the confirmation (Ok)
// live in units of their own (ufmDadosEmpreg*.cpp) and use the members below.
// The page gate is the toolkit's PodeMudarPagina.
class TfmDadosEmpreg : public TFormulario {
    Q_OBJECT
public:
    explicit TfmDadosEmpreg(QWidget *pai = nullptr);
    ~TfmDadosEmpreg() override;

    void preparaInclusao(const EstabelecimentoEmpreg &estab);
    void preparaAlteracao(const EstabelecimentoEmpreg &estab, const QString &pisPasep, const QString &admissao,
                          const QString &nome);

    // Inputs (the caller's values; sPisPasep and sDaAdmissao also hold the accepted values).
    QString sAnoBase, sInscricao, sPrefixo, sRazaoSocial, sTipoInscricao;
    bool bEncerramentoAnoBase = false;
    QString sPisPasep, sDaAdmissao, sNomeEmpregado;
    // In and out: true when the establishment is left without links.
    bool SemVinculos = false;
    // Out: the PIS/PASEP the list should search for (empty otherwise).
    QString PisPasepProcurado;

    // Working state.
    QString sMensagem;
    bool bInclusao = false;
    QString sPisPasepAnterior;
    QString Modo; // "I" inserting, "A" editing
    QString DaAdmissaoInicial;
    QString PisPasepInicial;
    int AnoReferencia = 2003;
    int QtdVinculos = 0;
    int QtdEstrangeiros = 0;

    Tabela &ta8Empreg;
    Tabela &ta8Empresa;

    // Opening and life cycle.
    bool PreparaFormulario();
    void ContaVinculos();
    void LimpaAvisoPrevio();
    void ExcluiVinculo();
    void BtCancelarClick();
    // Ends the form: the row's pending insert or edit is cancelled.
    void Fecha();

    // Shows a stored money value in its edit.
    static void ExibeValor(TEditValor *edit, const QString &armazenado);
    // The check shared by every money edit: refusals on the edit, on `pagina`;
    // `regra` judges the stored form. Accepted: the edit shows the formatted value.
    Saida ValidaValor(TEditValor *edit, QWidget *pagina, QString (*regra)(const QString &));
    // A refusal: the catalogue message of the code, then the page of `controle`
    // current, the gate closed and the focus on `controle`.
    Saida Recusa(const QString &codigo, QWidget *controle);
    // The description of a code in a lookup table ("" when not found).
    static QString Descricao(const QString &tabela, const QString &codigo, const QString &campo);
    // Every bound control shows its field of the row again.
    void MostraCampos();

    // Personal data page.
    Saida ValidaPisPasep();
    Saida ValidaNome();
    Saida ValidaDataNascimento(bool MostraAvisos);
    Saida ValidaRaca(bool MostraAvisos);
    Saida ValidaSexo(bool MostraAvisos);
    Saida ValidaNacionalidade(bool MostraAvisos);
    Saida ValidaAnoChegada();
    Saida ValidaInstrucao();
    Saida ValidaCarteiraTrabalho();
    Saida ValidaCPF();
    Saida ValidaUsoEmpregado();
    QString BuscaDadosPisPasep();
    QString VerificaPisDataNascimento();

    // Admission page.
    Saida ValidaDataAdmissao(bool MostraAvisos);
    Saida ValidaTipoAdmissao();
    Saida ValidaSalarioContratual();
    Saida ValidaHorasSemanais();
    Saida ValidaTipoSalario(bool MostraAvisos);
    Saida ValidaCBO(bool MostraAvisos);
    Saida VerificaVinculoDuplicado();
    // Opens in place of the new link the stored one with sPisPasep and sDaAdmissao
    // (and `nome` for a zero PIS/PASEP).
    void CarregaVinculoExistente(const QString &nome);

    // Link type and termination page (ufmDadosEmpregVinculo.cpp).
    Saida ValidaVinculo(bool MostraAvisos);
    Saida ValidaCausaDesligamento();
    Saida ValidaDataDesligamento();
    Saida ValidaAvisoPrevio();
    // Leave page, one row at a time (0 first, 1 second, 2 third).
    Saida ValidaMotivoAfastamento(int linha);
    Saida ValidaInicioAfastamento(int linha);
    Saida ValidaFinalAfastamento(int linha);
    // The three leaves against the pay of their months ("3634").
    Saida ValidaRemuneracaoAfastamentos();
    // Monthly pay and 13th salary page (ufmDadosEmpregRemuneracao.cpp); `mes` 1 to 12.
    Saida ValidaMes(int mes);
    Saida ValidaMesAdiantamento(bool MostraAvisos);
    Saida ValidaValorAdiantamento(bool MostraAvisos);
    Saida ValidaMesParcelaFinal(bool MostraAvisos);
    Saida ValidaValorParcelaFinal(bool MostraAvisos);
    Saida ValidaRemuneracoesMeses();
    // Ok: every check in order, then the link and the establishment's counts are stored.
    void ValidaEGrava();
    void BtOkClick();
    // False while the focus goes to Cancelar or Excluir.
    bool DeveValidar() const;

    // Frame.
    QWidget *paBotoes;
    QPushButton *BtOk, *BtExcluir, *BtCancelar;
    QTabWidget *pcEmpregados;
    QWidget *tDadosPessoais, *tAdmissao, *tVinculo, *tAfastamento, *tRemuneracoes;

    // Personal data.
    TEditCampo *dePisPasep, *deNomeEmpregado, *deNascimento;
    TEditCampo *deRaca;
    QToolButton *sbRaca;
    QLineEdit *edTxRaca;
    TGrupoSimNao *dgDeficiencia;
    QComboBox *cbSexo;
    TEditCampo *deNacionalidade;
    QToolButton *sbNacionalidade;
    QLineEdit *edTxNacionalidade;
    TEditCampo *deAnoChegada;
    TEditCampo *deInstrucao;
    QToolButton *sbInstrucao;
    QLineEdit *edTxInstrucao;
    TEditCampo *deCarteiraTrab, *deCPF, *deUsoEmpregado;

    // Admission.
    TEditCampo *deAdmissao, *deTipoAdmissao;
    QToolButton *sbAdmissao;
    QLineEdit *edTxAdmissao;
    TEditValor *edSalario;
    TEditCampo *deHoras, *deTipoSalContratual;
    QToolButton *sbSalarioContratual;
    QLineEdit *edTxSalContratual;
    TEditCampo *deCBO;
    QToolButton *sbCBO;
    QLineEdit *edTxCBO;

    // Link type and termination.
    TEditCampo *deVinculo;
    QToolButton *sbVinculo;
    QLineEdit *edTxVinculo;
    TGrupoSimNao *dgAlvara;
    TEditCampo *deCodDeslig;
    QToolButton *sbDesligamento;
    QLineEdit *edTxDesligamento;
    TEditCampo *deDataDeslig;
    TEditValor *edAvisoPrevio;

    // Leave periods.
    TEditCampo *dePrimCod, *dePrimInicio, *dePrimFinal;
    QToolButton *sbPrimAfastamento;
    QLineEdit *edTxPrimAfast;
    TEditCampo *deSegCod, *deSegInicio, *deSegFinal;
    QToolButton *sbSegAfastamento;
    QLineEdit *edTxSegAfas;
    TEditCampo *deTerCod, *deTerInicio, *deTerFinal;
    QToolButton *sbTerAfastamento;
    QLineEdit *EdTxTerAfas;
    TEditCampo *deAfastQtDias;

    // Monthly pay and 13th salary.
    TEditValor *edJaneiro, *edFevereiro, *edMarco, *edAbril, *edMaio, *edJunho, *edJulho, *edAgosto, *edSetembro,
        *edOutubro, *edNovembro, *edDezembro;
    TEditValor *edMeses[12];
    TEditCampo *deMesAdiantamento;
    QToolButton *sbMesAdiantamento;
    QLineEdit *edTxAdiantamento;
    TEditValor *edAdiantamento;
    TEditCampo *deMesParcelaFinal;
    QToolButton *sbMesParcelaFinal;
    QLineEdit *edTxParcelaFinal;
    TEditValor *edParcelaFinal;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montaPaginas();
    void montaDadosPessoais();
    void montaAdmissao();
    void montaVinculo();
    void montaAfastamento();
    void montaRemuneracoes();
    void ligaDadosPessoais();
    void ligaAdmissao();
    void ligaBotoesBusca();
    void defineAjudas();
    void ligaVinculo();
    void ligaAfastamento();
    void ligaRemuneracoes();
    void ligaConfirmacao();
    void mostraDesligamento();
    struct LinhaAfastamento;
    LinhaAfastamento afastamento(int linha) const;
    DadosPagamento dadosPagamento() const;
    Saida recusaCampo(const RecusaCampo &recusa);
    QWidget *controle(const QString &nome) const;
    void mostraVinculo();
    Saida dePisPasepSaida();
    void travaPisPasep();
    void gravaSexo();
    void preparaEntradas(const EstabelecimentoEmpreg &estab);
    void mostraDescricoes();
    void preparaDesligamento();
    void preparaAlvara();
    void preparaAnoChegada();
    void mostraSexo();
    void ativa(QWidget *pagina, QWidget *foco);
    void pisPasepSaida();
    bool localizaVinculo(const QString &pis, const QString &admissao, const QString &nome);

    bool m_abrir = false;
};

// The one instance for the commands that create it (new and open declaration).
extern TfmDadosEmpreg *fmDadosEmpreg;
