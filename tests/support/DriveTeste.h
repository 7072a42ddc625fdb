#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Points a diskette drive letter at a folder for the lifetime of the object.
class DriveTeste {
public:
    DriveTeste(QChar letra, const QString &pasta);
    ~DriveTeste();
    DriveTeste(const DriveTeste &) = delete;
    DriveTeste &operator=(const DriveTeste &) = delete;

private:
    QByteArray m_variavel;
    QByteArray m_anterior;
    bool m_existia;
};
