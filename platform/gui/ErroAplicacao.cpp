/*
 * Turns an exception into an error box and then into the end of the program. ProtegeEvento catches
 * what an event delivery throws and passes it to the installed handler, or to a plain box when
 * none is installed. TrataExcecao fits that handler's signature and picks a box by the exception's
 * dynamic type; the routines it calls build the text, show it and then run the ending. Handler and
 * ending are process-wide and replaceable, each kept in a function-local static.
 */
#include "platform/gui/ErroAplicacao.h"

#include "platform/Conexao.h"
#include "platform/Dialogos.h"
#include "platform/ErroMotor.h"
#include "platform/FalhaGravacao.h"

#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

namespace {

const QString LfCr = QStringLiteral("\n\r");
const QString CrLf = QStringLiteral("\r\n");

QString linhasFinais()
{
    return LfCr + LfCr + QStringLiteral("Erro não previsto.") + LfCr
           + QStringLiteral("Contatar a VELDORA comunicando todos os itens da mensagem.");
}

Encerramento &encerramento()
{
    // Starts as the real ending, so until DefineEncerramento replaces it, a handled error ends the
    // process.
    static Encerramento e = EncerraPrograma;
    return e;
}

TratadorExcecao &tratador()
{
    static TratadorExcecao t;
    return t;
}

void mostraErro(const QString &texto)
{
    Dialogos::mostra({Dialogos::Tipo::Erro, {}, texto, Dialogos::Ok, Dialogos::Icone::Erro});
}

void encerra()
{
    // An empty ending is allowed: the box closes and the caller goes on. Calling an empty
    // std::function would throw.
    if (encerramento())
        encerramento()();
}

void entrega(const std::exception &erro)
{
    if (tratador())
        tratador()(erro);
    else
        mostraErro(QString::fromUtf8(erro.what()));
}

} // namespace

QString TextoErroBDE(const ErroMotor &erro)
{
    const QList<ErroMotor::Entrada> &entradas = erro.entradas();
    // An empty list gives a default entry, as last() needs at least one element.
    const ErroMotor::Entrada ultima = entradas.isEmpty() ? ErroMotor::Entrada{} : entradas.last();
    // The code appears twice, in decimal padded to six places and in hexadecimal with at least
    // four digits: 10024 gives " 10024 : $2728", 255 gives "   255 : $00FF".
    QString texto = QStringLiteral("Erro BDE ")
                    + QStringLiteral("%1 : $%2")
                          .arg(ultima.codigo, 6)
                          .arg(QString::number(ultima.codigo, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                    + CrLf + ultima.categoria + CrLf + ultima.texto;
    // The entry before the last adds its text only under another code: codes 5, 7 append the text
    // of 5, codes 7, 7 append nothing.
    if (entradas.size() > 1 && entradas.at(entradas.size() - 2).codigo != ultima.codigo)
        texto += CrLf + entradas.at(entradas.size() - 2).texto;
    return texto + linhasFinais();
}

QString TextoErroDataBase(const QString &mensagem)
{
    return QStringLiteral("Erro DataBase.") + LfCr + LfCr + mensagem + linhasFinais();
}

QString TextoErroFatal(const QString &mensagem)
{
    return QStringLiteral("Erro fatal.") + LfCr + LfCr + mensagem + linhasFinais();
}

QString TextoDiscoCheio(const ErroMotor &erro)
{
    return TextoSemEspaco(erro.operacao(), erro.pasta()) + QLatin1Char('\n')
           + QStringLiteral("O programa será encerrado. Libere espaço no disco antes de usá-lo novamente.");
}

void TrataErroBDE(const ErroMotor &erro)
{
    Dialogos::bipe();
    if (erro.discoCheio()) {
        // Not a fault to report: what failed and why, the engine's own text on request.
        Dialogos::Caixa caixa{Dialogos::Tipo::Erro, {}, TextoDiscoCheio(erro), Dialogos::Ok, Dialogos::Icone::Erro};
        caixa.detalhes = TextoErroBDE(erro);
        Dialogos::mostra(caixa);
    } else {
        mostraErro(TextoErroBDE(erro));
    }
    encerra();
}

void TrataErroDataBase(const std::exception &erro)
{
    Dialogos::bipe();
    mostraErro(TextoErroDataBase(QString::fromUtf8(erro.what())));
    encerra();
}

void TrataErroFatal(const std::exception &erro)
{
    mostraErro(TextoErroFatal(QString::fromUtf8(erro.what())));
    encerra();
}

void TrataExcecao(const std::exception &erro)
{
    // The dynamic type decides, so the exception must arrive by reference, not as a sliced copy. A
    // plain std::runtime_error matches neither cast and is fatal.
    if (const auto *motor = dynamic_cast<const ErroMotor *>(&erro))
        TrataErroBDE(*motor);
    else if (dynamic_cast<const ErroDataBase *>(&erro))
        TrataErroDataBase(erro);
    else
        TrataErroFatal(erro);
}

Encerramento DefineEncerramento(Encerramento novo)
{
    // The old ending is taken out before the slot is overwritten, so a caller can put it back
    // later by passing the answer in again.
    Encerramento anterior = std::move(encerramento());
    encerramento() = std::move(novo);
    return anterior;
}

void EncerraPrograma()
{
    // Closing the connection finishes every statement and rolls back what was
    // not committed; the process then ends without returning into the modal
    // runs that were going, so nothing more is posted.
    for (const QString &nome : QSqlDatabase::connectionNames())
        Conexao::fecha(nome);
    // _Exit runs no destructors or atexit functions and need not flush stdio, so pending output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(1);
}

void InstalaTratadorExcecao(TratadorExcecao novo)
{
    tratador() = std::move(novo);
}

bool ProtegeEvento(const std::function<bool()> &entregaEvento)
{
    try {
        return entregaEvento();
    } catch (const std::exception &erro) {
        entrega(erro);
    } catch (...) {
        // The handler takes only std::exception, so anything else thrown is wrapped in one.
        entrega(std::runtime_error("Exceção desconhecida."));
    }
    // Reached only when the handler returns; the event then counts as not handled.
    return false;
}
