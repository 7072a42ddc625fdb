#pragma once

#include <QString>

// Municipality, state, CEP and area-code rules of an address, under the same
// contract as the other field rules (stored texts in, a message number out).
// They read the lookup tables through `ConsultaApoio::atual()`.

QString CriticaCEP(const QString &cep);
QString CriticaMunicipio(const QString &municipio);
QString CriticaUF(const QString &sgUf);
// The abbreviation is compared as given.
QString CriticaUFMunicipio(const QString &municipio, const QString &sgUf);
// `flag` 1 (the consistency run) accepts any CEP for a municipality identified by an
// empty CEP prefix; the entry forms pass 0.
QString CriticaFaixaCEP(const QString &cep, const QString &municipio, int flag);
// "0000" when the CEP is one of the fixed exceptions of the municipality's state.
QString VerificaCEPdaUF(const QString &cep, const QString &municipio);
QString CriticaFaixaCEPUF(const QString &cep, const QString &coUf);
QString CriticaDDDUF(const QString &ddd, const QString &coUf);

// The municipality and the CEP of an address checked together for the entry forms.
class TCriticaOrvi {
public:
    // Answers "0" to "4": "0" accepted; "1" municipality refused (focus the
    // municipality); "2" CEP in the state's ranges but outside those of a
    // municipality with a CEP prefix; "3" CEP outside every range of the state (focus
    // the CEP); "4" CEP in the state's ranges, municipality without a CEP prefix
    // (accepted). `codigo` gets the message to show; the name and the state's
    // abbreviation are set only when the municipality is valid.
    QString CriticaMunicipioCep(const QString &municipio, const QString &cep, QString &nomeMunicipio, QString &sgUf,
                                QString &codigo) const;
};

extern const TCriticaOrvi CriticaOrvi;
