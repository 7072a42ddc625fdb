#pragma once

#include "platform/gui/Formulario.h"

#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class Tabela;
class TEditCampo;
class TEditMascarado;
class TGrupoSimNao;
struct EstabelecimentoEmpreg;

// "Brivon - Informações Referentes ao Estabelecimento": edits one BD8EMP row
// (the current row of dmEntradaDados->ta8Empresa) on a header and four pages,
// each field checked when the user leaves it and all again, in a fixed order,
// by the confirmation, which stores the row (and, when the establishment
// becomes one without employees, removes its links) in one transaction.
//
// HOW A CALLER OPENS IT (the new-declaration dialog, the establishment list)
//   fmDadosEstab->exibe(*this, NovaDeclaracao, ano, inscricao, prefixo);
// hides the caller, runs the form and shows the caller again (unless it got a
// result). Afterwards MostrarLista tells whether the establishment list is to
// be shown (a declaration without employees confirmed, a Cancel while other
// establishments exist), and the new-declaration dialog has been closed when
// the new establishment is done with.
class TfmDadosEstab : public TFormulario {
    Q_OBJECT
public:
    explicit TfmDadosEstab(QWidget *pai = nullptr);

    int exibe(TFormulario &chamador, bool novaDeclaracao, const QString &ano, const QString &inscricao,
              const QString &prefixo);

    // Inputs.
    bool NovaDeclaracao = false;
    QString AnoBaseEstab, InscricaoEstab, PrefixoEstab;
    // The employee form leaves here whether the establishment has links left.
    bool SemVinculos = false;
    bool MostrarLista = false;

    // Finds and prepares the row (false, after "1006", when it is not found).
    bool Abre();
    void PreparaFormulario();
    void AjustaOptanteSimples();
    void MostraAnoBase(const QString &data);
    bool ValidaEGrava();
    static bool ExisteEstabelecimento();

    void BtOkClick();
    void BtVinculosClick();
    void BtCancelarClick();

    // The checks, in the order of the confirmation.
    Saida ValidaCeiVinculado();
    Saida ValidaRazaoSocial();
    Saida ValidaUsoEmpresa();
    Saida ValidaDataEncerramento(bool MostraAvisos);
    Saida ValidaLogradouro();
    Saida ValidaNumero();
    Saida ValidaComplemento();
    Saida ValidaBairro();
    Saida ValidaCEP();
    Saida ValidaMunicipio();
    Saida ValidaDDD(bool MostraAvisos);
    Saida ValidaTelefone(bool MostraAvisos);
    Saida ValidaEmail();
    Saida ValidaCNAE(bool MostraAvisos);
    Saida ValidaNaturezaJuridica(bool MostraAvisos);
    Saida ValidaProprietarios();
    Saida ValidaDataBase();
    Saida ValidaPorte();
    Saida ValidaOptanteSimples();
    Saida ValidaParticipaPAT();
    Saida ValidaPATVincMaior5();
    Saida ValidaPATVincMenor5();
    Saida ValidaTotalVinculosPAT(bool MostraAvisos);
    Saida ValidaPercentual(int indice, bool MostraAvisos);
    Saida ValidaTotalPercentuaisPAT(bool MostraAvisos);

    // Header.
    QLabel *paAnoBase;
    TEditMascarado *mdInscricao, *meCeiVinc;
    QLineEdit *edTipodeInscricao, *edPrefixo, *edTotalEmpreg;
    QGroupBox *dgTipoOrvi;
    QRadioButton *rbComEmpregados, *rbSemEmpregados;
    TEditCampo *deRazao, *deUsoEmpresa, *deDataEncerramento;
    QCheckBox *cbEncerramento;
    QWidget *paDataEncerramento;
    // Pages.
    QTabWidget *pcInformacoes;
    QWidget *tCadastrais, *tEconomicas, *tEconomicas2, *tEconomicas3;
    TEditCampo *deLogradouro, *deNumero, *deComplemento, *deBairro, *deCEP, *deMunicipio, *deNomeMunicipio, *deSiglaUF,
        *deDDD, *deTelefone, *deEmail;
    TEditCampo *deCNAE, *deNatJuridica, *deProprietarios, *deDataBase;
    QLineEdit *edTxCNAE, *edTxNatJuridica;
    QToolButton *sbCodMunicipio, *sbCNAE, *sbNatJuridica;
    QGroupBox *dgPorte;
    QRadioButton *rbPorte[3];
    TGrupoSimNao *dgOptanteSimples;
    QGroupBox *gbPAT;
    QRadioButton *rbPATSim, *rbPATNao;
    QWidget *paPAT;
    TEditCampo *dePATVincMaior5, *dePATVincMenor5;
    // Servico proprio, adm. cozinha, refeicao transportada, refeicao convenio,
    // cesta alimento, alimentacao convenio: the order of the checks.
    TEditCampo *dePercentual[6];
    QPushButton *BtOk, *BtVinculos, *BtCancelar;

protected:
    bool teclaPrevia(QKeyEvent *evento) override;

private:
    void montaCabecalho(QWidget *pai);
    void montaCadastrais();
    void montaEconomicas();
    void montaEconomicas2();
    void montaEconomicas3();
    void ligaChecagens();
    void saida(TEditCampo *edit, std::function<Saida(bool)> checagem, bool mesmoVazio = false);

    Saida falha(const QString &codigo, QWidget *foco, bool fechaPortao = true);
    QWidget *lugarPAT(QWidget *edit) const;
    QWidget *respostaPAT() const;
    QWidget *focoTipo() const;
    QWidget *focoPorte() const;
    void lePagina();
    void gravaCorrigido(TEditCampo *edit, const QString &valor);
    void dgTipoOrviClick(const QString &valor);
    void cbEncerramentoClick();
    void rbPATNaoClick();
    void entraPAT();
    void dgPorteClick(const QString &valor);
    void sbCodMunicipioClick();
    void sbCNAEClick();
    void sbNatJuridicaClick();
    void depois(std::function<void()> passo);
    void segue(bool comVinculos);
    void fecha();
    void mostraDescricao(QLineEdit *edit, const QString &tabela, const QString &codigo, const QString &campo);

    Tabela &row() const;
    QString campo(const QString &nome) const;
    // Counts the establishment's links into m_vinculos and m_estrangeiros.
    void contaVinculos();

    QString m_codigo;       // the last code of a check
    QString m_ceiVinculado; // stored form, 14
    QString m_numero, m_proprietarios, m_mesDataBase, m_maior5, m_menor5;
    QString m_percentual[6];
    int m_vinculos = 0, m_estrangeiros = 0;
};

// The form the new-declaration dialog and the establishment list hand an
// establishment to, while a command of the main window holds it.
extern TfmDadosEstab *fmDadosEstab;

// Holds the establishment form for a command: the one in use, or one made for
// the command's length (and published in fmDadosEstab meanwhile).
class UsoFormularioEstab {
public:
    explicit UsoFormularioEstab(QWidget *pai);
    ~UsoFormularioEstab();
    TfmDadosEstab *operator->() const { return fmDadosEstab; }

private:
    std::unique_ptr<TfmDadosEstab> m_proprio;
};

// The way on to the employee list of an establishment that has links.
void AbreListaEmpregados(TFormulario &chamador, const EstabelecimentoEmpreg &estab, bool semVinculos);
