// The declaration file of bench_consulta, written with the writer's records (kept
// apart: the writer's record type and the report engine's row share a name).
#include "declfile/RegistrosDeclaracao.h"

#include <QFile>
#include <QHash>

namespace {

using Campos = QHash<QString, QString>;

LeCampo de(const Campos &c)
{
    // The lambda keeps a reference, so the map must outlive the reader; here each reader is used
    // up within the statement that makes it. A field not in the map reads as an empty string.
    return [&c](const QString &nome) { return c.value(nome); };
}

} // namespace

bool EscreveArquivoConsulta(const QString &caminho, int vinculos)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const Campos resp{{"CoCgcCeiResponsavel", "11222333000181"}, {"NoResponsavelArquivo", "RESPONSAVEL"}};
    // This number and prefix are the key by which bench_consulta filters its list and its report;
    // change them in both places.
    const Campos emp{{"CoCgcCeiEstabelecimento", "10000000000000"},
                     {"NuPrefixoEstabelecimento", "00"},
                     {"NoRazaoEstabelecimento", "ESTABELECIMENTO"},
                     {"InOrviNegEstabelecimento", "0"},
                     {"InInscrEstabelecimento", "1"}};
    Campos vinc{{"DaAdmissaoEmpregado", "01012000"},
                {"DaNascimentoEmpregado", "02031970"},
                {"CoNacionalidade", "10"},
                {"VaSalContratualEmpregado", "000150000"}};
    // Builds the twelve field names from the month, as in VaJaneiroEmpregado, and gives them all
    // the same amount.
    for (const char *mes : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                            "Outubro", "Novembro", "Dezembro"})
        vinc[QStringLiteral("Va%1Empregado").arg(QLatin1String(mes))] = QStringLiteral("000150000");
    // Taken once from the establishment and passed to the records of types 0, 2 and 9, so that
    // they all carry the same key.
    const ChaveRegistro chave = ChaveDoEstabelecimento(de(emp));
    // Counts the records across types. The establishment gets 2 and the first link 3, so with
    // 100,000 links the closing record gets 100003.
    int sequencia = 1;
    f.write(RegistroTipo0(de(resp), chave, false, false, QStringLiteral("05012004"), QTime(10, 0)).bytes);
    f.write(RegistroTipo1(de(emp), ++sequencia, QStringLiteral("2003")).bytes);
    // One map serves all links: only the number and the name change. The number rises from
    // 20000000000, beyond 32 bits and therefore LL, while the name takes v * 7919 % vinculos: with
    // 100,000 links, v = 1 is "EMPREGADO 007919".
    for (int v = 0; v < vinculos; ++v) {
        vinc[QStringLiteral("CoPisPasepEmpregado")] = QStringLiteral("%1").arg(20000000000LL + v);
        // Names out of PIS order, so the name order sorts.
        vinc[QStringLiteral("NoEmpregado")] =
            QStringLiteral("EMPREGADO %1").arg((v * 7919) % vinculos, 6, 10, QLatin1Char('0'));
        f.write(RegistroTipo2(de(vinc), ++sequencia, chave).bytes);
    }
    // The totals must agree with what was written above: one establishment and `vinculos` links.
    f.write(RegistroTipo9(++sequencia, chave, {1, vinculos, 0}, QStringLiteral("2003.1"), false, {}).bytes);
    // Writes out what is still buffered, so that a failure at this point reaches the caller as
    // false.
    return f.flush();
}
