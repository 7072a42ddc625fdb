#include "tests/support/DriveTeste.h"

#include <QtGlobal>

DriveTeste::DriveTeste(QChar letra, const QString &pasta)
    : m_variavel(QByteArray("BRIVON_DRIVE_") + char(letra.toUpper().toLatin1()))
    , m_anterior(qgetenv(m_variavel.constData()))
    , m_existia(qEnvironmentVariableIsSet(m_variavel.constData()))
{
    qputenv(m_variavel.constData(), pasta.toLocal8Bit());
}

DriveTeste::~DriveTeste()
{
    if (m_existia)
        qputenv(m_variavel.constData(), m_anterior);
    else
        qunsetenv(m_variavel.constData());
}
