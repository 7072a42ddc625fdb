#include "common/ugDigitos.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *numero;
    bool valido;
};

template <std::size_t N> void confere(bool (*valida)(QStringView), const Caso (&casos)[N])
{
    for (const Caso &c : casos)
        EXPECT_EQ(valida(QString::fromLatin1(c.numero)), c.valido) << c.numero;
}

} // namespace

TEST(ugDigitos, ValidaCNPJ)
{
    const Caso casos[] = {
        {"11222333000181", true},   {"11222333000182", false}, // second digit wrong
        {"11222333000191", false},                             // first digit wrong
        {"10000008000101", true},                              // first sum leaves remainder 0: check digit 0
        {"12345678000004", false},                             // check digits fit, branch "0000"
        {"1122233300018", false},                              // 13 digits
        {"112223330001811", false}, {"11222333000A81", false}, {"", false},
    };
    confere(ValidaCNPJ, casos);
}

TEST(ugDigitos, ValidaCPF)
{
    const Caso casos[] = {
        {"12345678909", true},  {"12345678908", false},
        {"10000000108", true},                         // first sum leaves remainder 1: check digit 0
        {"10000000118", false}, {"11111111111", true}, // all equal digits are not excluded
        {"1234567890", false},  {"1234567890a", false},
    };
    confere(ValidaCPF, casos);
}

TEST(ugDigitos, ValidaPIS)
{
    const Caso casos[] = {
        {"20000000005", true},  {"20000000006", false}, {"10000000040", true}, // remainder 0: check digit 0
        {"10000000041", false}, {"10000000130", false}, // remainder 1: no valid digit, 0 included
        {"30000000002", false},                         // starts with 3: refused before any sum
        {"12345678900", false},                         // excluded numbers, whose digits fit
        {"10000000008", false}, {"10987654321", false}, {"2000000000", false}, {"2000000000 ", false},
    };
    confere(ValidaPIS, casos);
}

TEST(ugDigitos, ValidaCEI)
{
    const Caso casos[] = {
        {"00123456789010", true},  {"00111111111118", true},
        {"00123456789011", false}, {"123456789010", false}, // twelve digits without "00" in front
        {"10123456789010", false},                          // does not start with "00"
        {"00000012345677", false},                          // digits 3 to 6 are "0000"
        {"0012345678901X", false},
    };
    confere(ValidaCEI, casos);
}
