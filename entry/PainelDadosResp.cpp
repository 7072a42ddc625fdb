#include "entry/PainelDadosResp.h"

#include "common/gui/ugFuncoesGui.h"
#include "common/ugFuncoes.h"
#include "db/udmDadosResp.h"
#include "entry/ufmSelecao.h"
#include "entry/ugDadosResp.h"
#include "platform/gui/Formulario.h"
#include "platform/gui/Mascara.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

Tabela &resp()
{
    return dmDadosResp->ta8Resp;
}

QWidget *comRotulo(const QString &rotulo, QWidget *campo, QWidget *pai)
{
    auto *caixa = new QWidget(pai);
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto *l = new QLabel(rotulo, caixa);
    l->setBuddy(campo);
    v->addWidget(l);
    v->addWidget(campo);
    return caixa;
}

// An edit never narrower than the widest of its texts at its font as it is then (the
// forms scale their font after they are made), so none of them scrolls out of sight.
class EditInteiro : public TEditMascarado {
public:
    EditInteiro(QStringList textos, QWidget *pai)
        : TEditMascarado(pai)
        , m_textos(std::move(textos))
    {
    }

    QSize minimumSizeHint() const override
    {
        QSize tamanho = TEditMascarado::minimumSizeHint();
        int texto = 0;
        for (const QString &t : m_textos)
            texto = qMax(texto, fontMetrics().horizontalAdvance(t));
        if (texto == 0)
            return tamanho;
        // The line edit keeps 2 pixels each side of its text and 1 for the cursor after it.
        const QMargins margens = textMargins() + contentsMargins();
        QStyleOptionFrame opcao;
        initStyleOption(&opcao);
        const QSize conteudo(texto + 2 * 2 + 1 + margens.left() + margens.right(), tamanho.height());
        tamanho.setWidth(
            qMax(tamanho.width(), style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, this).width()));
        return tamanho;
    }

private:
    QStringList m_textos;
};

QLineEdit *somenteLeitura(QLineEdit *e, int tamanho)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaxLength(tamanho);
    return e;
}

} // namespace

TPainelDadosResp::TPainelDadosResp(const QString &nomeBotaoMunicipio, QWidget *pai)
    : QWidget(pai)
{
    mdInscricao = new EditInteiro(InscricoesRespCheias(), this);
    mdInscricao->setObjectName(QStringLiteral("mdInscricao"));
    mdInscricao->setToolTip(QStringLiteral("Informe a Inscrição CNPJ/CEI/CPF do responsável."));
    mdInscricao->installEventFilter(this);
    edTipoInscricao = somenteLeitura(new EditInteiro({QStringLiteral("CNPJ")}, this), 4);
    // Names and addresses in upper case, as the other forms and the file have them.
    deNome = edit(QStringLiteral("NoResponsavelArquivo"), 40, QStringLiteral("Nome/Firma/Razão Social"),
                  Conteudo::Maiusculas);
    deLogradouro = edit(QStringLiteral("EdLogradouroRespArquivo"), 40, QStringLiteral("Logradouro"),
                        Conteudo::Maiusculas);
    deNumero = edit(QStringLiteral("NuLogradouroRespArquivo"), 6, QStringLiteral("Número"), Conteudo::Digitos);
    deComplemento = edit(QStringLiteral("TxComplementoRespArquivo"), 21, QStringLiteral("Complemento"),
                         Conteudo::Maiusculas);
    deBairro = edit(QStringLiteral("NoBairroRespArquivo"), 19, QStringLiteral("Bairro"), Conteudo::Maiusculas);
    deCep = edit(QStringLiteral("CoCepRespArquivo"), 8, QStringLiteral("CEP"), Conteudo::Digitos);
    deCodMunicipio = edit(QStringLiteral("CoMunicipioRespArquivo"), 7, QStringLiteral("Código do Município"),
                          Conteudo::Digitos);
    // A small button, as the other pick buttons, wide as its text at the screen's font.
    bbMunicipio = new QToolButton(this);
    bbMunicipio->setText(QStringLiteral("..."));
    bbMunicipio->setObjectName(nomeBotaoMunicipio);
    bbMunicipio->setFocusPolicy(Qt::ClickFocus);
    bbMunicipio->setToolTip(QStringLiteral("Selecione o município na tabela."));
    deNomeMunicipio = somenteLeitura(new QLineEdit(this), 30);
    deUF = somenteLeitura(new QLineEdit(this), 2);
    m_ligacoes.append({deNomeMunicipio, QStringLiteral("NoMunicipioRespArquivo")});
    m_ligacoes.append({deUF, QStringLiteral("SgUfRespArquivo")});
    deDDD = edit(QStringLiteral("NuFoneDDD"), 2, QStringLiteral("DDD"), Conteudo::Digitos);
    deTelefone = edit(QStringLiteral("NuFoneAssinante"), 8, QStringLiteral("Número do Telefone"), Conteudo::Digitos);
    deEmail = edit(QStringLiteral("TxEMailRespArquivo"), 45, QStringLiteral("Correio Eletrônico (e-mail)"),
                   Conteudo::Maiusculas);
    dkEnviar = new QCheckBox(QStringLiteral("Enviar correspondência para o endereço do responsável  "), this);
    dkEnviar->setToolTip(QStringLiteral("Se assinalado, será informado no disquete que o recibo dos estabelecimentos "
                                        "serão enviados para o responsável acima."));
    connect(dkEnviar, &QCheckBox::toggled, this, [](bool marcado) {
        if (dmDadosResp && resp().state() != Tabela::Estado::Navegacao && resp().isOpen())
            resp().setBoolean(QStringLiteral("InReciboParaRespArquivo"), marcado);
    });
    connect(bbMunicipio, &QToolButton::clicked, this, &TPainelDadosResp::escolheMunicipio);

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setVerticalSpacing(4);
    auto *inscricao = new QWidget(this);
    auto *hi = new QHBoxLayout(inscricao);
    hi->setContentsMargins(0, 0, 0, 0);
    hi->addWidget(mdInscricao, 3);
    hi->addWidget(edTipoInscricao, 1);
    grade->addWidget(comRotulo(QStringLiteral("Inscrição CNPJ/CEI/CPF"), inscricao, this), 0, 0, 1, 2);
    grade->addWidget(comRotulo(QStringLiteral("Nome/Firma/Razão Social "), deNome, this), 0, 2, 1, 4);
    grade->addWidget(comRotulo(QStringLiteral("Logradouro (rua, avenida, praça,...)"), deLogradouro, this), 1, 0, 1, 3);
    grade->addWidget(comRotulo(QStringLiteral("Número"), deNumero, this), 1, 3);
    grade->addWidget(comRotulo(QStringLiteral("Complemento"), deComplemento, this), 1, 4, 1, 2);
    grade->addWidget(comRotulo(QStringLiteral("Bairro"), deBairro, this), 2, 0, 1, 2);
    grade->addWidget(comRotulo(QStringLiteral("CEP"), deCep, this), 2, 2);

    auto *municipio = new QGroupBox(QStringLiteral("Dados do Município"), this);
    auto *hm = new QHBoxLayout(municipio);
    hm->setContentsMargins(6, 2, 6, 4);
    auto *codigo = new QWidget(municipio);
    auto *hc = new QHBoxLayout(codigo);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->setSpacing(2);
    hc->addWidget(deCodMunicipio);
    hc->addWidget(bbMunicipio);
    hm->addWidget(comRotulo(QStringLiteral("Cód. Munic."), codigo, municipio), 2);
    hm->addWidget(comRotulo(QStringLiteral("Nome do Município"), deNomeMunicipio, municipio), 4);
    hm->addWidget(comRotulo(QStringLiteral("UF"), deUF, municipio), 1);
    grade->addWidget(municipio, 3, 0, 1, 4);

    auto *telefone = new QGroupBox(QStringLiteral("Telefone"), this);
    auto *ht = new QHBoxLayout(telefone);
    ht->setContentsMargins(6, 2, 6, 4);
    ht->addWidget(comRotulo(QStringLiteral("DDD"), deDDD, telefone), 1);
    ht->addWidget(comRotulo(QStringLiteral("Número"), deTelefone, telefone), 3);
    grade->addWidget(telefone, 3, 4, 1, 2);

    grade->addWidget(comRotulo(QStringLiteral("Correio Eletrônico (e-mail)"), deEmail, this), 4, 0, 1, 4);
    grade->addWidget(dkEnviar, 5, 0, 1, 6);
    for (int c = 0; c < 6; ++c)
        grade->setColumnStretch(c, 1);
    grade->setRowStretch(6, 1);

    setTabOrder(mdInscricao, deNome);
    setTabOrder(deNome, deLogradouro);
    setTabOrder(deLogradouro, deNumero);
    setTabOrder(deNumero, deComplemento);
    setTabOrder(deComplemento, deBairro);
    setTabOrder(deBairro, deCep);
    setTabOrder(deCep, deCodMunicipio);
    // The pick button keeps the focus after a pick: Tab goes on from there to the phone.
    setTabOrder(deCodMunicipio, bbMunicipio);
    setTabOrder(bbMunicipio, deDDD);
    setTabOrder(deDDD, deTelefone);
    setTabOrder(deTelefone, deEmail);
    setTabOrder(deEmail, dkEnviar);
}

QLineEdit *TPainelDadosResp::edit(const QString &campo, int tamanho, const QString &dica, Conteudo conteudo)
{
    const bool digitos = conteudo == Conteudo::Digitos;
    auto *e = new EditInteiro({digitos ? QString(tamanho, QLatin1Char('0')) : QString()}, this);
    e->setMaxLength(tamanho);
    e->defineMaiusculas(!digitos);
    e->setToolTip(QStringLiteral("Informe o %1 do responsável.").arg(dica));
    m_ligacoes.append({e, campo});
    // As a data-aware edit: the row holds what is typed (the edit's text, once in upper case).
    connect(e, &QLineEdit::textEdited, this, [campo, e] {
        if (dmDadosResp && resp().isOpen() && resp().state() != Tabela::Estado::Navegacao)
            resp().setString(campo, e->text());
    });
    return e;
}

void TPainelDadosResp::mostra(QLineEdit *edit)
{
    for (const Ligacao &l : std::as_const(m_ligacoes))
        if (l.edit == edit)
            edit->setText(resp().asString(l.campo));
}

void TPainelDadosResp::mostraMunicipio()
{
    mostra(deCodMunicipio);
    mostra(deNomeMunicipio);
    mostra(deUF);
}

void TPainelDadosResp::ligaChecagens(TFormulario &formulario)
{
    m_formulario = &formulario;
    formulario.defineSemChecagem(bbMunicipio);
    // On leaving an edit (MostraAvisos true) some checks wait for a value; on
    // confirmation (false) every check runs.
    const auto naoVazio = [](QLineEdit *e) { return !AllTrim(e->text()).isEmpty(); };
    formulario.defineChecagem(mdInscricao, [this](bool saida) {
        if (saida && AllTrim(mdInscricao->valor()).isEmpty()) {
            edTipoInscricao->clear();
            return TFormulario::Saida::Aceita;
        }
        return ValidaInscricaoResp(mdInscricao, edTipoInscricao) ? TFormulario::Saida::Aceita
                                                                 : TFormulario::Saida::Recusa;
    });
    const auto liga = [&](QLineEdit *e, bool soComValor, std::function<bool(bool saida)> checa) {
        formulario.defineChecagem(e, [this, e, soComValor, naoVazio, checa](bool saida) {
            if (saida && soComValor && !naoVazio(e))
                return TFormulario::Saida::Aceita;
            const bool aceito = checa(saida);
            mostra(e);
            return aceito ? TFormulario::Saida::Aceita : TFormulario::Saida::Recusa;
        });
    };
    liga(deNome, true, [this](bool) { return ValidaNomeResp(deNome); });
    liga(deLogradouro, true, [this](bool) { return ValidaLogradouroResp(deLogradouro); });
    liga(deNumero, false, [this](bool) { return ValidaNumeroResp(deNumero); });
    liga(deComplemento, true, [this](bool) { return ValidaComplementoResp(deComplemento); });
    liga(deBairro, false, [this](bool) { return ValidaBairroResp(deBairro); });
    liga(deCep, true, [this](bool) { return ValidaCepResp(deCep); });
    // The notice of another state's area code only on leaving the edit, not for Next.
    liga(deDDD, false,
         [this](bool saida) { return ValidaDDDResp(deDDD, saida && !FocoEmAvancar(m_formulario->destinoSaida())); });
    liga(deTelefone, false, [this](bool) { return ValidaTelefoneResp(deTelefone, deDDD); });
    formulario.defineChecagem(deCodMunicipio, [this](bool saida) {
        if (saida && AllTrim(deCodMunicipio->text()).isEmpty()) {
            resp().setString(QStringLiteral("NoMunicipioRespArquivo"), QString());
            resp().setString(QStringLiteral("SgUfRespArquivo"), QString());
            mostraMunicipio();
            return TFormulario::Saida::Aceita;
        }
        return validaMunicipio() ? TFormulario::Saida::Aceita : TFormulario::Saida::Recusa;
    });
    liga(deEmail, false, [this](bool) { return ValidaEmailResp(deEmail); });
}

bool TPainelDadosResp::validaMunicipio()
{
    const bool aceito = ValidaMunicipioResp(deCep, deCodMunicipio);
    mostraMunicipio();
    return aceito;
}

void TPainelDadosResp::carrega()
{
    LimpaEdits(this);
    Tabela &t = resp();
    if (!t.isOpen())
        t.open();
    if (t.state() == Tabela::Estado::Navegacao) {
        if (t.isEmpty())
            t.append();
        else
            t.edit();
    }
    const QString numero = AllTrim(t.asString(QStringLiteral("NuLogradouroRespArquivo")));
    if (!numero.isEmpty()) {
        bool inteiro = false;
        const qint64 lido = numero.toLongLong(&inteiro);
        if (inteiro)
            t.setString(QStringLiteral("NuLogradouroRespArquivo"), QString::number(lido));
    }
    for (const Ligacao &l : std::as_const(m_ligacoes))
        l.edit->setText(t.asString(l.campo));
    dkEnviar->setChecked(t.asBoolean(QStringLiteral("InReciboParaRespArquivo")));
    MascaraInscricaoResp(mdInscricao, edTipoInscricao);
}

bool TPainelDadosResp::confirma()
{
    for (QWidget *campo :
         {static_cast<QWidget *>(mdInscricao), static_cast<QWidget *>(deNome), static_cast<QWidget *>(deDDD),
          static_cast<QWidget *>(deTelefone), static_cast<QWidget *>(deLogradouro), static_cast<QWidget *>(deNumero),
          static_cast<QWidget *>(deComplemento), static_cast<QWidget *>(deBairro), static_cast<QWidget *>(deCep),
          static_cast<QWidget *>(deCodMunicipio), static_cast<QWidget *>(deEmail)})
        if (!m_formulario->checaCampo(campo, false))
            return false;
    Tabela &t = resp();
    const QString numero = AllTrim(t.asString(QStringLiteral("NuLogradouroRespArquivo")));
    if (numero.size() < 6)
        t.setString(QStringLiteral("NuLogradouroRespArquivo"), ZerosEsquerda(numero, 6));
    t.setString(QStringLiteral("NuFoneDDD"), AllTrim(t.asString(QStringLiteral("NuFoneDDD"))));
    t.setString(QStringLiteral("NuFoneAssinante"), AllTrim(t.asString(QStringLiteral("NuFoneAssinante"))));
    t.post();
    return true;
}

void TPainelDadosResp::descarta()
{
    if (!dmDadosResp)
        return;
    Tabela &t = resp();
    if (t.isOpen() && t.state() != Tabela::Estado::Navegacao)
        t.cancel();
    t.close();
}

void TPainelDadosResp::escolheMunicipio()
{
    // The keyboard goes on from the code, not from the button the mouse left the focus on.
    deCodMunicipio->setFocus();
    if (!SelecionaMunicipio(resp(), QStringLiteral("CoMunicipioRespArquivo")))
        return;
    mostraMunicipio();
    bbMunicipio->setFocusPolicy(Qt::NoFocus);
    // The window is not active again yet: moving the focus would not run the exit check.
    // The area code is entered as by Tab, its text selected for what is typed next.
    if (m_formulario && m_formulario->checaCampo(deCodMunicipio, true)) {
        deDDD->setFocus();
        deDDD->selectAll();
    }
}

bool TPainelDadosResp::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == mdInscricao && evento->type() == QEvent::FocusIn)
        MascaraEntradaInscricaoResp(mdInscricao);
    return QWidget::eventFilter(objeto, evento);
}
