#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The mode bits of a file or folder as the system reports them (0 when it is absent),
// and a umask set for the life of the object.
inline unsigned ModoArquivo(const QString &caminho)
{
    struct stat estado { };
    return ::stat(QFile::encodeName(caminho).constData(), &estado) == 0 ? estado.st_mode & 07777 : 0;
}

class UmaskTeste {
public:
    explicit UmaskTeste(mode_t mascara)
        : m_anterior(::umask(mascara))
    {
    }
    ~UmaskTeste() { ::umask(m_anterior); }
    UmaskTeste(const UmaskTeste &) = delete;
    UmaskTeste &operator=(const UmaskTeste &) = delete;

private:
    mode_t m_anterior;
};
