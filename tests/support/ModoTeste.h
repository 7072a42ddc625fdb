#pragma once

#include <QFile>
#include <QString>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

// The mode bits of a file or folder as the system reports them (0 when it is absent),
// a umask set for the life of the object, and a bound on the size of the files the
// process writes.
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

// For the life of the object the process writes files of at most `bytes` bytes: a write
// past that fails with EFBIG, as a write the disk refuses, instead of ending the process.
class LimiteArquivoTeste {
public:
    explicit LimiteArquivoTeste(rlim_t bytes)
        : m_sinal(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_anterior);
        const rlimit limite{bytes, m_anterior.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteArquivoTeste()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteArquivoTeste(const LimiteArquivoTeste &) = delete;
    LimiteArquivoTeste &operator=(const LimiteArquivoTeste &) = delete;

private:
    rlimit m_anterior{};
    void (*m_sinal)(int);
};
