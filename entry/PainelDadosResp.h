#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;
class TEditMascarado;
class TFormulario;

// The edits of the responsible person, bound to the one row of
// dmDadosResp->ta8Resp: what the user types goes into the row as it is typed,
// the field checks run on leaving each edit and all of them, in order, on
// confirmation. The responsible-person form and the recording assistant's
// responsible-person page both show it; only the pick button's name differs.
class TPainelDadosResp : public QWidget {
    Q_OBJECT
public:
    TPainelDadosResp(const QString &nomeBotaoMunicipio, QWidget *pai = nullptr);

    // Registers the exit checks with the form that shows the panel.
    void ligaChecagens(TFormulario &formulario);

    // Empties the edits, puts the row in edit mode (a new row when there is none)
    // and shows it.
    void carrega();
    // Every check in order, stopping at the first refusal; then the house number
    // padded to six digits, the phone trimmed, and the row posted.
    bool confirma();
    // Drops what was not posted and closes the table.
    void descarta();

    // Opens the municipality pick form and checks the chosen code; accepted, the
    // focus goes on to the area code.
    void escolheMunicipio();

    TEditMascarado *mdInscricao;
    QLineEdit *edTipoInscricao;
    QLineEdit *deNome;
    QLineEdit *deLogradouro;
    QLineEdit *deNumero;
    QLineEdit *deComplemento;
    QLineEdit *deBairro;
    QLineEdit *deCep;
    QLineEdit *deCodMunicipio;
    QToolButton *bbMunicipio;
    QLineEdit *deNomeMunicipio;
    QLineEdit *deUF;
    QLineEdit *deDDD;
    QLineEdit *deTelefone;
    QLineEdit *deEmail;
    QCheckBox *dkEnviar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Ligacao {
        QLineEdit *edit;
        QString campo;
    };

    // Digits: as many as the field holds show whole. Texts (names, addresses): in upper case.
    enum class Conteudo { Digitos, Maiusculas };
    QLineEdit *edit(const QString &campo, int tamanho, const QString &dica, Conteudo conteudo);
    void mostra(QLineEdit *edit);
    void mostraMunicipio();
    bool validaMunicipio();

    TFormulario *m_formulario = nullptr;
    QList<Ligacao> m_ligacoes;
};
