/*
 * Describes the layouts of the protocol work tables and creates, drops and looks for them in the
 * work database. The two layouts of te8ProID are put together from shared lists of fields, so a
 * change to a list reaches both. Each structure is built at its first request and the same object
 * is returned afterwards. Both ways of creating the tables pass through criaCom, which drops the
 * old pair first.
 */
#include "declfile/TabelasProtocolo.h"

#include "db/BancoOrvi.h"
#include "db/Tabelas.h"
#include "platform/Conexao.h"

namespace TabelasProtocolo {

namespace {

// An ordinary field with its width in characters; logico below gives width 0 and sets the last
// member instead.
DefinicaoCampo c(const char *nome, int largura)
{
    return {QString::fromLatin1(nome), largura, false};
}

DefinicaoCampo logico(const char *nome)
{
    return {QString::fromLatin1(nome), 0, true};
}

// The fields both layouts of te8ProID begin with: the volume and its first establishment.
QList<DefinicaoCampo> volumeEEstabelecimento()
{
    // Apart from NuDisquete, these widths equal those RegistroTipo1 writes for the same fields, so
    // a value that fits the record fits the table.
    return {c("NuDisquete", 2),
            c("AnBase", 4),
            c("CoCgcCeiEstabelecimento", 14),
            c("NuPrefixoEstabelecimento", 2),
            c("InInscrEstabelecimento", 1),
            c("NoRazaoEstabelecimento", 52),
            c("EdEstabelecimento", 40),
            c("NuEnderecoEstabelecimento", 6),
            c("TxComplemEstabelecimento", 21),
            c("NoBairroEstabelecimento", 19),
            c("CoCepEstabelecimento", 8),
            c("CoMunicipio", 7),
            c("NoMunicEstabelecimento", 30),
            c("SgUf", 2),
            c("NuDDD", 2),
            c("NuTelefone", 8)};
}

// Then the responsible person, with the e-mail address at the layout's width, and the
// two flags of the receipt's address and of a rectification.
QList<DefinicaoCampo> responsavel(int larguraEmail)
{
    // The widths other than the e-mail's equal those of the same fields in RegistroTipo0.
    return {c("CoCgcCeiResponsavel", 14),      c("InInscrResponsavel", 1),
            c("NoResponsavelArquivo", 40),     c("EdLogradouroRespArquivo", 40),
            c("NuLogradouroRespArquivo", 6),   c("TxComplementoRespArquivo", 21),
            c("NoBairroRespArquivo", 19),      c("CoCepRespArquivo", 8),
            c("CoMunicipioRespArquivo", 7),    c("NoMunicipioRespArquivo", 30),
            c("SgUfRespArquivo", 2),           c("NuFoneDDD", 2),
            c("NuFoneAssinante", 8),           c("TxEMailRespArquivo", larguraEmail),
            logico("InReciboParaRespArquivo"), logico("InRetificacao")};
}

} // namespace

const EstruturaTabela &estruturaProID()
{
    // The 45 of both e-mail fields is the width they have in the header and establishment records.
    static const EstruturaTabela e{
        ProID,
        volumeEEstabelecimento() + QList<DefinicaoCampo>{c("TxEMailEstabelecimento", 45)} + responsavel(45)
            + QList<DefinicaoCampo>{c("DaGeracao", 8), c("HoSenha", 6), c("NuEstabelecimentos", 6), c("NuVinculos", 6),
                                    c("InEncerramentoAtividade", 1), c("DaEncerramentoAtividade", 8)},
        {}};
    return e;
}

const EstruturaTabela &estruturaProES()
{
    // NuDisquete, the inscription and the prefix have the same widths as in te8ProID; keep them
    // equal, so that the values compare alike in both tables.
    static const EstruturaTabela e{ProES,
                                   {c("NuDisquete", 2), c("CoCgcCeiEstabelecimento", 14),
                                    c("NuPrefixoEstabelecimento", 2), c("CoCgcVinculado", 14),
                                    c("InInscrEstabelecimento", 1), c("NoRazaoEstabelecimento", 52),
                                    c("NuVinculosEstabelecimento", 6), c("DaEncerramentoAtividade", 8)},
                                   {}};
    return e;
}

const EstruturaTabela &estruturaProIDProtocolo()
{
    // The creation code (up to 23 characters) and the hash (up to 66) are kept whole.
    static const EstruturaTabela e{
        ProID,
        volumeEEstabelecimento() + responsavel(39)
            + QList<DefinicaoCampo>{c("InEncerramentoAtividade", 1), c("DaEncerramentoAtividade", 8), c("DaGeracao", 8),
                                    c("NuEstabelecimentos", 6), c("NuVinculos", 6), c("CreaProtocolo", 23),
                                    c("HashProtocolo", 66), c("ddProtocolo", 2), c("mmProtocolo", 2)},
        {}};
    return e;
}

namespace {

void criaCom(const EstruturaTabela &proId)
{
    // The tables may remain from an earlier run, perhaps with the other layout of te8ProID, and
    // they share their names; dropping them first lets the new layout take its place.
    apaga();
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, proId, false);
    Esquema::criaTabela(db, Tabelas::BancoTrabalho, estruturaProES(), false);
}

} // namespace

void cria()
{
    criaCom(estruturaProID());
}

void criaProtocolo()
{
    criaCom(estruturaProIDProtocolo());
}

void apaga()
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // Works by name alone, so it removes te8ProID whichever layout it was created with.
    for (const QString &nome : {ProID, ProES})
        Esquema::apagaTabela(db, nome);
}

bool existem()
{
    const QSqlDatabase db = Conexao::conexao(BancoOrvi::NomeConexao);
    // Tells nothing about the layout: after cria or criaProtocolo the answer is the same, and a
    // caller that needs one of them must know which ran last.
    return Esquema::existeTabela(db, ProID) && Esquema::existeTabela(db, ProES);
}

} // namespace TabelasProtocolo
