#pragma once

#include "platform/Instrucao.h"

#include <QLatin1StringView>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>

// How the findings of the consistency run are kept. The findings table Te8ErrWa, as
// the report and the callers read it (its fourteen fields, rowid in the order the
// findings were written), is a view of two tables: Te8ErrReg holds once each record
// that has findings, with the establishment's and the link's fields the report
// prints, and Te8ErrAch each finding with the number of its record, so that the many
// findings of one link do not repeat its names.
class GravacaoAchados {
public:
    // The fields of a record as the findings table gives them: the establishment's
    // for record types 1 and 2, the link's for type 2.
    struct Registro {
        QString inscricao, tipoInscricao, prefixo, razaoSocial;
        QString pisPasep, nomeEmpregado, admissao, usoEmpresa;
    };

    // Replaces the findings by none: the two tables and the view, empty, in the work
    // database of the connection `banco`.
    explicit GravacaoAchados(const QString &banco);

    // A record for the findings that follow; answers its number. Records are written
    // in groups, as findings are.
    qint64 registro(const Registro &r);
    // One finding of the record numbered `registro` (0: of the responsible person,
    // which has no record), with its running number. Findings are written in groups:
    // conclui() writes those still waiting.
    void grava(QStringView severidade, QStringView tipoRegistro, QStringView retorno, QLatin1StringView rotulo,
               QStringView conteudo, qint64 registro, int sequencial);
    void conclui();

    // The findings table and its two tables gone.
    static void apaga(const QString &banco);

private:
    // Rows inserted by one statement: most of an insertion's cost is the statement's own.
    class Lote {
    public:
        static constexpr int Linhas = 64;
        Lote() = default;
        Lote(const QSqlDatabase &db, const QString &tabela, const QString &colunas, int valoresPorLinha);
        // The statement, and the position of the first value of the row being bound.
        Instrucao &instrucao() { return m_lote; }
        int base() const { return m_esperando * m_valores; }
        // The row is bound: written when the group is full.
        void completa();
        void conclui();

    private:
        QSqlDatabase m_db;
        QString m_tabela, m_colunas;
        int m_valores = 0;
        Instrucao m_lote;
        int m_esperando = 0; // rows bound, not written yet
    };

    Lote m_registros;
    Lote m_achados;
    QList<int> m_largurasRegistro;
    QList<int> m_largurasAchado;
    qint64 m_ultimoRegistro = 0;
};
