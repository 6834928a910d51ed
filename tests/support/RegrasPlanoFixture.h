/*
 * Fills the plan-rule tables (PARAMETRO, PLANO, PLANO_COBERTURA, PLANO_LIMITE_COB, MOVIMENTO,
 * MOVIMENTO_COB) one INSERT per call on a fresh test database, then reads a person's results back.
 * SetUp hands the base fixture's connection to the shared Contexto, so every helper must run after
 * SetUp and goes through ctx.Conexao_Banco; TearDown closes that connection before the base
 * teardown. The row structs carry defaults, so a test sets only the columns its case depends on.
 */
#pragma once

#include "kormov/common/Contexto.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoMestre.h"
#include "tests/support/BancoTeste.h"

#include <QString>
#include <QVariant>

namespace testsupport {

// A fresh database with the tables of the plan rules filled row by row by the
// test, and the program's shared state working on it.
class RegrasPlanoTest : public BancoTeste {
protected:
    // kGrupo1 and kGrupo2 differ only in their last digit; SetUp makes kGrupo1 the current
    // subgroup.
    static inline const QString kPolice = QStringLiteral("123456789");
    static inline const QString kGrupo1 = QStringLiteral("1234567890001");
    static inline const QString kGrupo2 = QStringLiteral("1234567890002");

    void SetUp() override {
        BancoTeste::SetUp();
        // The connection is moved, not shared: from here on the helpers reach the database only
        // through ctx.Conexao_Banco.
        ctx.Conexao_Banco = std::move(conexao);
        // Rows written under kGrupo2 therefore belong to a subgroup other than the current one.
        ctx.Subgrupo_Atual.Codigo = kGrupo1;
        platform::ui::MessageBoxSeam::clear();
    }
    void TearDown() override {
        // The connection left the base fixture in SetUp, so it is closed here before the base
        // teardown runs.
        ctx.Conexao_Banco.close();
        BancoTeste::TearDown();
    }

    // bloq is a QVariant rather than an int, so a test may store something other than a number in
    // SBG_BLOQ; when omitted it is 0.
    void parametro(const QString& codsbg, int ramo, const QVariant& bloq = 0) {
        ctx.Conexao_Banco.execute(
            QStringLiteral(
                "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_RAMO, SBG_BLOQ) VALUES (?, ?, ?)"),
            {codsbg, ramo, bloq});
    }

    // Defaults: plan 1, scale "MS", coverage "VG", ages 14 to 65, no implantation age, and no
    // assistance services or values.
    struct Plano {
        int plano = 1;
        QString escala = QStringLiteral("MS");
        QString cobertura = QStringLiteral("VG");
        int tpconj = 1;
        int tpdepend = 2;
        int idadeMin = 14;
        int idadeMax = 65;
        int idadeImpl = 0;
        QString filho = QStringLiteral("A");
        int serv1 = 0;
        double assist1 = 0;
        int serv2 = 0;
        double assist2 = 0;
    };
    // Values are bound in the column list's order, which puts both assistance values before both
    // service codes, unlike the struct; a new column needs its place in both lists.
    void plano(const QString& codsbg, const Plano& p) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, "
                           "PLA_TIPO_COBERT, PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, "
                           "PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, "
                           "PLA_COD_SERV1, PLA_COD_SERV2, PLA_IDC_COB_FILHO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {codsbg, p.plano, p.escala, p.cobertura, p.tpconj, p.tpdepend, p.idadeMin, p.idadeMax,
             p.idadeImpl, p.assist1, p.assist2, p.serv1, p.serv2, p.filho});
    }

    // Defaults: plan 1, type 1, branch 930, coverage 19 at 100%, neither principal nor obligatory,
    // invoice and re-invoice 0.
    struct Cobertura {
        int plano = 1;
        int tipo = 1;
        int ramo = 930;
        int cob = 19;
        double perc = 100;
        QString princ = QStringLiteral("N");
        QString obrig = QStringLiteral("N");
        int fatura = 0;
        int refatura = 0;
    };
    // Invoice and re-invoice are bound right after the subgroup, matching the column list rather
    // than the struct's order.
    void cobertura(const QString& codsbg, const Cobertura& c) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, COB_REFATURA, "
                           "COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, COB_PERCCOB, "
                           "COB_FLG_PRINC, COB_FLG_OBRIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {codsbg, c.fatura, c.refatura, c.plano, c.tipo, c.ramo, c.cob, c.perc, c.princ,
             c.obrig});
    }

    // minimo is a QVariant so a test can store a minimum that is not a number; the maximum is
    // always a double.
    void limite(const QString& codsbg, int plano, int tipo, int ramo, int cob,
                const QVariant& minimo, double maximo) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, PLL_TIPO_DEP, "
                           "PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {codsbg, plano, tipo, ramo, cob, minimo, maximo});
    }

    using Escala = EscalaTeste;
    // Goes through the context's connection because the base fixture's own connection was moved
    // away in SetUp.
    void escala(const QString& codsbg, const Escala& e) {
        insereEscala(ctx.Conexao_Banco, codsbg, e);
    }

    // A stored person with the columns the rules read; the others stay empty.
    struct Pessoa {
        double cpf = 0;
        int tipo = 1;
        double titular = 0;
        int plano = 1;
        int tpmov = 0;
        QString cargo = QStringLiteral("ANALISTA");
        QString nascimento = QStringLiteral("1970/06/15");
        QString inicio = QStringLiteral("2005/01/01");
        double salario = 1000;
        double cpfNovo = 0;
        QString flag = QStringLiteral("N");
    };
    // MOV_CERTIFIC_TIT is fixed at 0 in the SQL text and is not taken from the struct.
    void pessoa(const QString& codsbg, const Pessoa& p) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, "
                           "MOV_PLANO, MOV_TPMOV, MOV_CARGO, MOV_DTNASC, MOV_DTINICVIG, "
                           "MOV_SALARIO, MOV_CPF_NOVO, MOV_FLAG_PROPOSTA, MOV_CERTIFIC_TIT) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {codsbg, p.cpf, p.tipo, p.titular, p.plano, p.tpmov, p.cargo, p.nascimento, p.inicio,
             p.salario, p.cpfNovo, p.flag});
    }

    // anterior lands in MOV_COB_VALANT and is 0 unless given.
    void capitalPessoa(const QString& codsbg, double cpf, int tipo, int ramo, int cob, double valor,
                       double anterior = 0) {
        ctx.Conexao_Banco.execute(
            QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                           "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {codsbg, cpf, tipo, ramo, cob, valor, anterior});
    }

    // "ramo/cob=valor" for every coverage row of a person, in key order.
    QStringList capitais(const QString& codsbg, double cpf, int tipo) {
        // Each line is really "ramo/cob=valor/anterior", with both values printed with up to 12
        // significant digits, e.g. branch 930, coverage 19, value 1500.5, previous 0 gives
        // "930/19=1500.5/0".
        auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT "
                           "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                           "AND MOV_COB_TIPO = ? ORDER BY MOV_COB_RAMO, MOV_COB_COD"),
            {codsbg, cpf, tipo});
        // A person without coverage rows gives an empty list.
        QStringList linhas;
        for (; !rs.atEnd(); rs.moveNext()) {
            linhas << QStringLiteral("%1/%2=%3/%4")
                          .arg(rs.value(0).toInt())
                          .arg(rs.value(1).toInt())
                          .arg(QString::number(rs.value(2).toDouble(), 'g', 12))
                          .arg(QString::number(rs.value(3).toDouble(), 'g', 12));
        }
        return linhas;
    }

    // coluna is pasted into the SQL text rather than bound, so it must be a column name of
    // MOVIMENTO; only the key values are parameters.
    QVariant valorMovimento(const QString& codsbg, double cpf, int tipo, const QString& coluna) {
        return ctx.Conexao_Banco.scalar(
            QStringLiteral("SELECT ") + coluna +
                QStringLiteral(" FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                               "AND MOV_TIPO = ?"),
            {codsbg, cpf, tipo});
    }

    // Holds the connection and the current subgroup that the rules under test read.
    kormov::Contexto ctx;
};

}  // namespace testsupport
