#pragma once

#include "declfile/AnaliseEstrutura.h"
#include "platform/gui/Formulario.h"

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QWidget;
class TfmConsulta01;
class TfmConsulta02;
class TfmConsulta03;
class TfmConsulta04;
class TfmConsulta05;

// "Consulta Disquete do Ano-Base": the choice of a declaration file to look at. The
// file is read into the work tables; a structural error leads to its report, a sound
// file to the chain of screens that show it.
class TfmConsultaDisquete : public TFormulario {
    Q_OBJECT
public:
    explicit TfmConsultaDisquete(QWidget *pai = nullptr);
    ~TfmConsultaDisquete() override;

    void bbLocalizarClick();
    void CarregaArquivoConsulta(const QString &arquivo);
    void bbCancelarClick();
    void bbVoltarClick();
    bool AnaliseEmCurso() const { return m_analiseEmCurso; }

    QWidget *paConsDisquete;
    QTextEdit *meDicas;
    QLineEdit *edArquivo;
    QPushButton *bbLocalizar;
    QLabel *laStatus;
    QProgressBar *prCarregarArq;
    QWidget *paRelatorio;
    QPushButton *bbVisualizar;
    QPushButton *bbImprimir;
    QPushButton *bbVoltar;
    QPushButton *bbCancelar;

    // The screens of a sound file, while it is shown (tests drive them).
    TfmConsulta01 *fmConsulta01() const { return m_01.get(); }
    TfmConsulta02 *fmConsulta02() const { return m_02.get(); }
    TfmConsulta03 *fmConsulta03() const { return m_03.get(); }
    TfmConsulta04 *fmConsulta04() const { return m_04.get(); }
    TfmConsulta05 *fmConsulta05() const { return m_05.get(); }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    Saida saiArquivo();
    void mostraEscolha();

    TAnaliseEstrutura m_analise;
    bool m_analiseEmCurso = false;
    int QtdEstabelecimentos = 0;
    int QtdVinculos = 0;
    std::unique_ptr<TfmConsulta05> m_05;
    std::unique_ptr<TfmConsulta04> m_04;
    std::unique_ptr<TfmConsulta03> m_03;
    std::unique_ptr<TfmConsulta02> m_02;
    std::unique_ptr<TfmConsulta01> m_01;
};
