#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

class ErroMotor;

// The application's error handler. Whatever escapes an event handler ends here
// (the program's QApplication::notify hands it over through ProtegeEvento): the
// error box for its kind, then the end of the program. Routines that guard their
// own work call TrataErroBDE and the others directly. Validation refusals never get here:
// the form toolkit's exit checks answer a status, they do not throw.

// A database failure that is not an error of the table engine.
class ErroDataBase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the three boxes, line breaks as the old program stored them.
QString TextoErroBDE(const ErroMotor &erro);
QString TextoErroDataBase(const QString &mensagem);
QString TextoErroFatal(const QString &mensagem);
// A full disk is no fault to report to the help desk: the engine box says what could not
// be done and where there is no room, and keeps the engine's text in its details.
QString TextoDiscoCheio(const ErroMotor &erro);

// The boxes; each one ends the program after its box.
void TrataErroBDE(const ErroMotor &erro);
void TrataErroDataBase(const std::exception &erro);
void TrataErroFatal(const std::exception &erro);
// Dispatches by kind (engine, other database, anything else).
void TrataExcecao(const std::exception &erro);

// The end of the program after a box. The program's own ending closes the
// database connections (an open transaction is rolled back, nothing further is written)
// and ends the process at once, whatever modal runs are under way; tests
// install one that records the call. Answers the previous one.
using Encerramento = std::function<void()>;
Encerramento DefineEncerramento(Encerramento encerramento);
void EncerraPrograma();

// The handler of the application (the old Application.OnException), installed
// by the main window. Before one is installed a failure shows the standard
// error box with its message and the program goes on.
using TratadorExcecao = std::function<void(const std::exception &)>;
void InstalaTratadorExcecao(TratadorExcecao tratador);

// Runs one event delivery and hands whatever escapes it to the handler.
bool ProtegeEvento(const std::function<bool()> &entrega);
