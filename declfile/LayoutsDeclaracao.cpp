/*
 * Fills the field descriptors for the record layouts of 350 and 306 columns and cuts fields out of
 * records with them. Each load sets the record length, resets all four holders, and then places
 * the shared fields followed by those of its own layout. Fields that merely move between the
 * layouts are written once, with a shift as parameter. Descriptors that a load does not fill keep
 * column 0, and for these the cutting functions return nothing.
 */
#include "declfile/LayoutsDeclaracao.h"

#include <algorithm>

namespace {

// Descriptor n: label and columns `de` to `ate`; 0, 0 gives the field no place.
void campo(TArquivoOrvi &holder, int n, const char *nome, int de, int ate)
{
    TArquivo &c = holder.Campos(n);
    c.Nome = QString::fromUtf8(nome);
    c.Posicao = de;
    // Both ends are inclusive, so columns 7 to 20 give a length of 14.
    c.Tamanho = de > 0 ? ate - de + 1 : 0;
}

// These four columns are alike in all record types and in both layouts; only the labels vary by
// type.
void comuns(TArquivoOrvi &holder, const char *inscricao, const char *prefixo)
{
    campo(holder, 1, "Sequencial", 1, 6);
    campo(holder, 2, inscricao, 7, 20);
    campo(holder, 3, prefixo, 21, 22);
    campo(holder, 4, "Tipo", 23, 23);
}

// Must run before the other fills, since it wipes every descriptor and then sets the first four of
// each holder again.
void limpaTudo(EstruturaArquivo &e)
{
    e.Zero.limpa();
    e.Um.limpa();
    e.Dois.limpa();
    e.Nove.limpa();
    comuns(e.Zero, "CGC/CEI/CNPJ", "Prefixo");
    comuns(e.Um, "CNPJ/CEI", "Prefixo");
    comuns(e.Dois, "Inscricao", "Prefixo");
    comuns(e.Nove, "Inscricao CNPJ/CEI do último", "Prefixo do último");
}

// The header fields both layouts place alike (descriptors 5 to 22).
void cabecalhoComum(TArquivoOrvi &z)
{
    campo(z, 5, "InReciboDefinitivo", 24, 24);
    campo(z, 6, "CGC/CEI/CNPJResp", 25, 38);
    campo(z, 7, "TipoInscricao", 39, 39);
    campo(z, 8, "Nome/Firma/Razão Social", 40, 79);
    campo(z, 9, "Endereco do Responsavel", 80, 119);
    campo(z, 10, "Numero", 120, 125);
    campo(z, 11, "Complemento", 126, 146);
    campo(z, 12, "Bairro", 147, 165);
    campo(z, 13, "CEP", 166, 173);
    campo(z, 14, "Codigo do Municipio", 174, 180);
    campo(z, 15, "Nome do Municipio", 181, 210);
    campo(z, 16, "UF", 211, 212);
    campo(z, 17, "DDDTelefone", 213, 214);
    campo(z, 18, "NuTelefone", 215, 222);
    // Descriptor 19 is skipped and keeps its empty label and column 0.
    campo(z, 20, "Indicador de Retificação", 223, 223);
    campo(z, 21, "Data de Retificação", 224, 231);
    campo(z, 22, "Data de geracao do arquivo", 232, 239);
}

// Establishment fields 5 to 15, the same in both layouts.
void estabelecimentoComum(TArquivoOrvi &u)
{
    campo(u, 5, "Nome/Firma/Razão Social", 24, 75);
    campo(u, 6, "Endereco", 76, 115);
    campo(u, 7, "Numero", 116, 121);
    campo(u, 8, "Complemento", 122, 142);
    campo(u, 9, "Bairro", 143, 161);
    campo(u, 10, "CEP", 162, 169);
    campo(u, 11, "Código do Município", 170, 176);
    campo(u, 12, "Nome do Municipio", 177, 206);
    campo(u, 13, "Sigla da UF", 207, 208);
    campo(u, 14, "DDD do Telefone", 209, 210);
    campo(u, 15, "Número do Telefone", 211, 218);
}

// Establishment fields 16 to 39 from the CNAE on: the previous-year layout has them
// 45 columns to the left (it has no e-mail), its company-use field 44 to the left.
void estabelecimentoDeslocado(TArquivoOrvi &u, int d, const char *ano)
{
    // With d = 45 the CNAE moves from 264-268 to 219-223, right behind the telephone number that
    // ends at 218. The descriptor numbers do not follow column order: 39, 27 and 24 sit side by
    // side at 297, 298 and 299. Numbers 25 and 26 get no place.
    campo(u, 16, "CNAE", 264 - d, 268 - d);
    campo(u, 17, "Natureza Jurídica", 269 - d, 272 - d);
    campo(u, 18, "Número de Proprietarios", 273 - d, 274 - d);
    campo(u, 19, "Data Base", 275 - d, 276 - d);
    campo(u, 20, "Tipo de inscrição do estabelecimento", 277 - d, 277 - d);
    campo(u, 21, "Tipo de ORVI", 278 - d, 278 - d);
    campo(u, 22, "Matrícula CEI vinculada a uma inscrição CNPJ", 281 - d, 292 - d);
    // Only the label depends on the layout year; the columns follow the same shift as the
    // neighbouring fields.
    campo(u, 23, ano, 293 - d, 296 - d);
    campo(u, 24, "PAT", 299 - d, 299 - d);
    campo(u, 27, "Optante pelo Simples", 298 - d, 298 - d);
    // The shift of 44 puts this field at 295-306, so that it ends on the last column of the
    // shorter record. The closing date before it ends at 293, which leaves column 294 without a
    // descriptor.
    const int uso = d == 0 ? 0 : 44;
    campo(u, 28, "Reservado para informação de uso exclusivo da empresa", 339 - uso, 350 - uso);
    campo(u, 29, "Vinculos do PAT até 5 salarios minimos", 300 - d, 305 - d);
    campo(u, 30, "Vinculos do PAT acima de 5 salarios minimos", 306 - d, 311 - d);
    campo(u, 31, "% Empregados serviço próprio", 312 - d, 314 - d);
    campo(u, 32, "% Empregados Administração Cozinha", 315 - d, 317 - d);
    campo(u, 33, "% Empregados Refeição Convenio", 318 - d, 320 - d);
    campo(u, 34, "% Empregados Refeição Transportadora", 321 - d, 323 - d);
    campo(u, 35, "% Empregados Cesta Alimento", 324 - d, 326 - d);
    campo(u, 36, "% Empregados Alimentação Convenio", 327 - d, 329 - d);
    campo(u, 37, "Indicador Encerramento Atividade", 330 - d, 330 - d);
    campo(u, 38, "Data Encerramento Atividade", 331 - d, 338 - d);
    campo(u, 39, "Porte da Empresa", 297 - d, 297 - d);
}

// Link fields; `d` is 1 in the previous-year layout, whose fields 12 to 18 sit one
// column to the right.
void vinculo(TArquivoOrvi &v, int d)
{
    campo(v, 5, "Código PIS/PASEP", 24, 34);
    campo(v, 6, "Nome do Empregado", 35, 64);
    campo(v, 7, "Data de Nascimento(ddmmaaaa)", 65, 72);
    campo(v, 8, "Nacionalidade", 73, 74);
    campo(v, 9, "Ano de chegada no país (aaaa)", 75, 78);
    campo(v, 10, "Grau de instrução", 79, 79);
    campo(v, 11, "CPF", 80, 90);
    campo(v, 12, "Carteira de Trabalho(Série)", 91 + d, 101 + d);
    // Has a label but no place, so reading it gives an empty result in both layouts.
    campo(v, 13, "Carteira de Trabalho(Número)", 0, 0);
    campo(v, 14, "Data de Admissão/Data de Transferência(ddmmaaaa)", 102 + d, 109 + d);
    campo(v, 15, "Tipo de Admissão", 110 + d, 110 + d);
    campo(v, 16, "Salário Contratual(valor com centavos)", 111 + d, 119 + d);
    campo(v, 17, "Tipo de Salário Contratual", 120 + d, 120 + d);
    campo(v, 18, "Horas semanais", 121 + d, 122 + d);
    // Only the start moves: the field covers 123-128 with d = 0 and 124-128 with d = 1. It absorbs
    // the shift, which is why the fields from 20 on need none.
    campo(v, 19, "CBO", 123 + d, 128);
    campo(v, 20, "Vínculo", 129, 130);
    campo(v, 21, "Código de desligamento", 131, 132);
    campo(v, 22, "Data do desligamento(ddmm)", 133, 136);
    static const char *const meses[12] = {
        "Remuneracao JANEIRO(valor com centavos)",  "Remuneracao FEVEREIRO(valor com centavos)",
        "Remuneracao MARÇO(valor com centavos)",    "Remuneracao ABRIL(valor com centavos)",
        "Remuneracao MAIO(valor com centavos)",     "Remuneracao JUNHO(valor com centavos)",
        "Remuneracao JULHO(valor com centavos)",    "Remuneracao AGOSTO(valor com centavos)",
        "Remuneracao SETEMBRO(valor com centavos)", "Remuneracao OUTUBRO(valor com centavos)",
        "Remuneracao NOVEMBRO(valor com centavos)", "Remuneracao DEZEMBRO(valor com centavos)",
    };
    // Twelve adjoining fields of nine columns: January takes 137-145 and December 236-244, just
    // before the 13th-salary advance at 245.
    for (int m = 0; m < 12; ++m)
        campo(v, 23 + m, meses[m], 137 + 9 * m, 145 + 9 * m);
    campo(v, 35, "Remuneracao 13o ADIANTAMENTO(valor com centavos)", 245, 253);
    campo(v, 36, "Mês de pagamento 13o ADIANTAMENTO", 254, 255);
    campo(v, 37, "Remuneracao 13o FINAL(valor com centavos)", 256, 264);
    campo(v, 38, "Mês de pagamento 13o FINAL", 265, 266);
    campo(v, 39, "Raça/Cor", 267, 267);
    campo(v, 40, "Defeciente físico", 268, 268);
    // Here `d` is only a switch between the layouts; the distance is 44, as in the establishment
    // record.
    const int uso = d == 0 ? 0 : 44;
    campo(v, 41, "Reservado para informação de uso exclusivo da empresa", 339 - uso, 350 - uso);
    campo(v, 42, "Aviso Previo Indenizado", 270, 278);
    campo(v, 43, "Alvara", 269, 269);
    campo(v, 44, "Sexo", 279, 279);
}

void trailer(TArquivoOrvi &n, int tamanho)
{
    campo(n, 5, "Total de registros do tipo 1", 24, 29);
    campo(n, 6, "Total de registros do tipo 2", 30, 35);
    campo(n, 7, "Total de prefixos diferentes de 00 - ZeroZero", 36, 41);
    campo(n, 8, "Estatística", 42, 47);
    campo(n, 9, "Pesquisa", 48, 95);
    // The last 32 columns of the record, whatever its length: 319-350 in the longer layout and
    // 275-306 in the shorter one.
    campo(n, 10, "Hashcode", tamanho - 31, tamanho);
}

} // namespace

void TArquivoOrvi::limpa()
{
    // Assigns in place, so the number of descriptors stays the same and references obtained from
    // Campos remain valid.
    for (TArquivo &c : m_campos)
        c = TArquivo();
}

void EstruturaArquivo::CarregaEstrutura2003()
{
    // Set before the trailer is filled, because the position of its last field is counted back
    // from this length.
    TamanhoRegistro = TamanhoRegistro2003;
    limpaTudo(*this);

    cabecalhoComum(Zero);
    campo(Zero, 23, "e-mail do responsavel", 240, 284);
    campo(Zero, 24, "Hora de geração do arquivo", 288, 293);

    estabelecimentoComum(Um);
    estabelecimentoDeslocado(Um, 0, "2003");
    // Fills the 45 columns between the telephone number, which ends at 218, and the CNAE, which
    // starts at 264.
    campo(Um, 40, "E-mail do Estabelecimento", 219, 263);

    vinculo(Dois, 0);
    // The leave fields exist in this layout alone; after the other load, descriptors 45 to 54 have
    // no place.
    campo(Dois, 45, "Motivo Primeiro Afastamento", 280, 281);
    campo(Dois, 46, "Data Inicio Primeiro Afastamento", 282, 285);
    campo(Dois, 47, "Data Final Primeiro Afastamento", 286, 289);
    campo(Dois, 48, "Motivo Segundo Afastamento", 290, 291);
    campo(Dois, 49, "Data Inicio Segundo Afastamento", 292, 295);
    campo(Dois, 50, "Data Final Segundo Afastamento", 296, 299);
    campo(Dois, 51, "Motivo Terceiro Afastamento", 300, 301);
    campo(Dois, 52, "Data Inicio Terceiro Afastamento", 302, 305);
    campo(Dois, 53, "Data Final Terceiro Afastamento", 306, 309);
    campo(Dois, 54, "Quant Dias Afastamento", 310, 312);

    trailer(Nove, TamanhoRegistro);
}

void EstruturaArquivo::CarregaEstrutura2002()
{
    TamanhoRegistro = TamanhoRegistro2002;
    limpaTudo(*this);

    cabecalhoComum(Zero);
    // Six columns shorter than in the longer layout, so the time behind it also starts six columns
    // earlier, at 282 instead of 288.
    campo(Zero, 23, "e-mail do responsavel", 240, 278);
    campo(Zero, 24, "Hora de geração do arquivo", 282, 287);

    estabelecimentoComum(Um);
    // Descriptor 40, the establishment's e-mail, is left without a place here; the 45 columns it
    // would take are the shift.
    estabelecimentoDeslocado(Um, 45, "2002");

    vinculo(Dois, 1);

    trailer(Nove, TamanhoRegistro);
}

QByteArray CopiaBuffer(const QByteArray &registro, const TArquivo &campo)
{
    // The bytes are copied, so the result stays valid after the record changes or goes away.
    return VistaCampo(registro, campo).toByteArray();
}

QByteArrayView VistaCampo(QByteArrayView registro, const TArquivo &campo)
{
    // Covers fields without a place and records that end before the field starts, so the start
    // passed to sliced() below lies within the record.
    if (campo.Posicao <= 0 || campo.Tamanho <= 0 || campo.Posicao > registro.size())
        return {};
    const qsizetype inicio = campo.Posicao - 1;
    // The length is cut to what the record still holds: a field of 52 bytes at column 24 gives 7
    // bytes from a record of 30. Without the cut, sliced() would be called outside its permitted
    // range.
    return registro.sliced(inicio, std::min<qsizetype>(campo.Tamanho, registro.size() - inicio));
}
