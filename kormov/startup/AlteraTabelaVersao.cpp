/*
 * Brings a database stamped with an older version up to kVersaoEsquema. Altera_Tabela_Versao warns
 * the user, offers a backup and asks for confirmation, then calls executaCadeiaVersao. That
 * function runs everything in one transaction. executaPassos applies each numbered step whose
 * version set holds the stored version, oldest step first. conformaEsquema64 then settles the
 * remaining schema, and the FLAG table is stamped with the new version before the commit. If the
 * user refuses, or any step throws, the program is ended. Conjuntos holds the version sets that
 * decide which steps run.
 */
#include "kormov/startup/AlteraTabelaVersao.h"

#include "kormov/common/ApresentaErro.h"
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/database/RecriaTabela.h"
#include "kormov/startup/CopiaBanco.h"
#include "kormov/startup/Textos.h"
#include "platform/shell/ProgramEnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>

namespace kormov {
namespace {

using platform::db::Connection;
using platform::ui::Answer;
using platform::ui::Buttons;
using platform::ui::Icon;

// The set is taken by value, extended and returned, so each set can be built from the one before
// it without changing that one.
QStringList mais(QStringList conjunto, std::initializer_list<const char*> textos) {
    for (const char* t : textos) {
        conjunto << QString::fromLatin1(t);
    }
    return conjunto;
}

// The versions each step runs for, oldest step first; every set holds the
// texts of the set before it.
struct Conjuntos {
    // passo[k-1] serves step k; roda(k) in executaPassos looks there.
    QStringList passo[14];
    Conjuntos() {
        // Because each set grows on the one before it, an older version runs more steps. For
        // example, "4.0" is in every set and runs steps 1 to 13. "4.2" first appears in passo[7],
        // so it runs steps 8 to 13 and skips 1 to 7.
        passo[0] = mais({}, {"4.0"});
        passo[1] = mais({}, {"4.0.1", "4.0"});
        passo[2] = mais(passo[1], {"4.0.2"});
        passo[3] = mais(passo[2], {"4.0.3"});
        passo[4] = mais(passo[3], {"4.0.4"});
        passo[5] = mais(passo[4], {"4.0.5"});
        passo[6] = mais(passo[5], {"4.1", "4.0.6"});
        passo[7] = mais(passo[6], {"4.2"});
        passo[8] = mais(passo[7], {"4.2.1"});
        passo[9] = mais(passo[8], {"4.7", "4.6", "4.3"});
        passo[10] = mais(passo[9], {"5.0"});
        passo[11] = mais(passo[10], {"6.0"});
        passo[12] = mais(passo[11], {"6.0.2"});
    }
};

// Calls adicionaColuna once per named column, giving every column the same type.
void adiciona(Connection& c, const char* tabela, std::initializer_list<const char*> colunas,
              const char* tipo) {
    for (const char* coluna : colunas) {
        adicionaColuna(c, QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                       QString::fromLatin1(tipo));
    }
}

// The assistance, sign and sequence columns and the new movement classes.
void passo7(Connection& c) {
    adiciona(c, "PLANO", {"PLA_VAL_ASSIST1", "PLA_VAL_ASSIST2", "PLA_COD_SERV1", "PLA_COD_SERV2"},
             "NUMBER");
    // The new columns are set to 0 on every existing row, so old rows hold a value rather than
    // nothing.
    c.execute(
        QStringLiteral("UPDATE PLANO SET PLA_VAL_ASSIST1 = 0, PLA_VAL_ASSIST2 = 0, "
                       "PLA_COD_SERV1 = 0, PLA_COD_SERV2 = 0"));
    adiciona(c, "TAXAS", {"TX_VAL_ASSIST1", "TX_VAL_ASSIST2", "TX_COD_SERV1", "TX_COD_SERV2"},
             "NUMBER");
    c.execute(
        QStringLiteral("UPDATE TAXAS SET TX_VAL_ASSIST1 = 0, TX_VAL_ASSIST2 = 0, "
                       "TX_COD_SERV1 = 0, TX_COD_SERV2 = 0"));

    adiciona(c, "VIDAS",
             {"VIDA_VAL_ASSIST1", "VIDA_VAL_ASSIST2", "VIDA_COD_SERV1", "VIDA_COD_SERV2"},
             "NUMBER");
    adiciona(c, "VIDAS", {"VIDA_ULT_POS", "VIDA_SINAL_VG", "VIDA_SINAL_AP", "VIDA_SINAL_TOT"},
             "TEXT(1)");
    adiciona(c, "VIDAS",
             {"VIDA_SINAL_CAP_MN", "VIDA_SINAL_CAP_MA", "VIDA_SINAL_CAP_IP", "VIDA_SINAL_CAP_DMH",
              "VIDA_SINAL_CAP_DIT", "VIDA_SINAL_CAP_MAJ"},
             "TEXT(1)");
    adiciona(c, "VIDAS", {"VIDA_SEQ_MOV", "VIDA_TP_MOV_MULT"}, "NUMBER");
    // Ten placeholders take the list in order: "S" for VIDA_ULT_POS, then a blank for each of the
    // nine sign columns. These match what the reception's padroesDoResto gives a blank field: "S"
    // for ULT_POS and "0" for the assistance, service and sequence values.
    c.execute(QStringLiteral(
                  "UPDATE VIDAS SET VIDA_VAL_ASSIST1 = 0, VIDA_VAL_ASSIST2 = 0, VIDA_COD_SERV1 = "
                  "0, VIDA_COD_SERV2 = 0, VIDA_ULT_POS = ?, VIDA_SINAL_VG = ?, VIDA_SINAL_AP = ?, "
                  "VIDA_SINAL_TOT = ?, VIDA_SINAL_CAP_MN = ?, VIDA_SINAL_CAP_MA = ?, "
                  "VIDA_SINAL_CAP_IP = ?, VIDA_SINAL_CAP_DMH = ?, VIDA_SINAL_CAP_DIT = ?, "
                  "VIDA_SINAL_CAP_MAJ = ?, VIDA_SEQ_MOV = 0, VIDA_TP_MOV_MULT = 0"),
              QVariantList{QStringLiteral("S")} + QVariantList(9, QStringLiteral(" ")));

    // The key gives way while the classes move, and comes back with the
    // sequence in it.
    trocaChave(c, QStringLiteral("VIDAS"), {});
    // Movement types 7 and 8 become 10 and 11, the same renumbering Registro_06 applies to files
    // processed before the cut-off date. Type 7 is moved first, and neither target is a source, so
    // no row is moved twice.
    c.execute(QStringLiteral("UPDATE VIDAS SET VIDA_TPMOV = 10 WHERE VIDA_TPMOV = 7"));
    c.execute(QStringLiteral("UPDATE VIDAS SET VIDA_TPMOV = 11 WHERE VIDA_TPMOV = 8"));
    // The key comes back with VIDA_SEQ_MOV added to it.
    trocaChave(c, QStringLiteral("VIDAS"),
               {QStringLiteral("VIDA_CODSBG"), QStringLiteral("VIDA_FATURA"),
                QStringLiteral("VIDA_REFAT"), QStringLiteral("VIDA_TPMOV"),
                QStringLiteral("VIDA_CERTIFIC"), QStringLiteral("VIDA_SEQ_MOV")});

    adiciona(c, "TOTALIZADOR",
             {"TOT_SINAL_V_VG", "TOT_SINAL_V_AP", "TOT_SINAL_V_TOT", "TOT_SINAL_Q_VG",
              "TOT_SINAL_Q_AP", "TOT_SINAL_Q_TOT"},
             "TEXT(1)");
    c.execute(QStringLiteral("UPDATE TOTALIZADOR SET TOT_SINAL_V_VG = ?, TOT_SINAL_V_AP = ?, "
                             "TOT_SINAL_V_TOT = ?, TOT_SINAL_Q_VG = ?, TOT_SINAL_Q_AP = ?, "
                             "TOT_SINAL_Q_TOT = ?"),
              QVariantList(6, QStringLiteral(" ")));
    // The totals get the same 7→10 and 8→11 renumbering as the lives table.
    c.execute(QStringLiteral("UPDATE TOTALIZADOR SET TOT_TPMOV = 10 WHERE TOT_TPMOV = 7"));
    c.execute(QStringLiteral("UPDATE TOTALIZADOR SET TOT_TPMOV = 11 WHERE TOT_TPMOV = 8"));

    adiciona(c, "RESUMO", {"RES_SINAL_PR_LIQ", "RES_SINAL_PR_BR", "RES_SINAL_PR_TOT"}, "TEXT(1)");
    c.execute(QStringLiteral("UPDATE RESUMO SET RES_SINAL_PR_LIQ = ?, RES_SINAL_PR_BR = ?, "
                             "RES_SINAL_PR_TOT = ?"),
              QVariantList(3, QStringLiteral(" ")));
    adiciona(c, "FATURA", {"FAT_SINAL_PR_LIQ", "FAT_SINAL_PR_BR", "FAT_SINAL_PR_TOT"}, "TEXT(1)");
    c.execute(QStringLiteral("UPDATE FATURA SET FAT_SINAL_PR_LIQ = ?, FAT_SINAL_PR_BR = ?, "
                             "FAT_SINAL_PR_TOT = ?"),
              QVariantList(3, QStringLiteral(" ")));
}

void executaPassos(Contexto& contexto, const QString& v, const EscreveEtapa& etapa) {
    static const Conjuntos conjuntos;
    Connection& c = contexto.Conexao_Banco;
    // roda(k) is true when the stored version v is in the set for step k. Steps are tested in
    // ascending order, and each runs at most once.
    const auto roda = [&](int passo) { return conjuntos.passo[passo - 1].contains(v); };
    const QString n = QStringLiteral("N");

    if (roda(1)) {
        adiciona(c, "PARAMETRO", {"SBG_IMPRDPS"}, "TEXT(1)");
        c.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_IMPRDPS = ?"), {n});
    }
    if (roda(2)) {
        adiciona(c, "CONTROLES", {"LOG_CPF"}, "TEXT(12)");
        adiciona(c, "CONTROLES", {"LOG_NOME"}, "TEXT(40)");
        adiciona(c, "CONTROLES", {"LOG_TITCONJ"}, "TEXT(1)");
        adiciona(c, "CONTROLES", {"LOG_ENVIADO", "LOG_RECEBIDO"}, "TEXT(100)");
    }
    if (roda(3)) {
        // The registration numbers grow to 15 characters. The lives table
        // takes its new declaration when step 7 builds it again, and no step
        // before that reads it: one copy of every life fewer.
        recriaTabela(c, QStringLiteral("MOVIMENTO"), {});
        if (!roda(7)) {
            recriaTabela(c, QStringLiteral("VIDAS"), {});
        }
    }
    if (roda(4)) {
        adiciona(c, "MOVIMENTO", {"MOV_FLGDUPL"}, "TEXT(1)");
        c.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGDUPL = ?"), {n});
    }
    if (roda(5)) {
        c.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_ESTCIVIL = 4 WHERE MOV_ESTCIVIL = 5"));
    }
    if (roda(6)) {
        adiciona(c, "PARAMETRO", {"SBG_FLG_MIGR", "SBG_FLG_ACEITO"}, "TEXT(1)");
        c.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_FLG_MIGR = ?, SBG_FLG_ACEITO = ?"),
                  {n, n});
        adiciona(c, "MOVIMENTO", {"MOV_CERTIFIC_TIT"}, "NUMBER");
        c.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CERTIFIC_TIT = 0"));
        adiciona(c, "MOVIMENTO", {"MOV_CPF_NOVO"}, "NUMBER");
        c.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_CPF_NOVO = 0"));
    }
    if (roda(7)) {
        passo7(c);
    }
    if (roda(8)) {
        // Where step 7 has already run, no life keeps type 8, and this update changes nothing.
        c.execute(QStringLiteral("UPDATE VIDAS SET VIDA_TPMOV = 11 WHERE VIDA_TPMOV = 8"));
    }
    if (roda(9)) {
        adiciona(c, "PARAMETRO", {"SBG_DAT_EMIS_FATURA"}, "DATE");
        // The new invoice-issue date starts as a copy of the last invoice date of each sub-group.
        c.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_DAT_EMIS_FATURA = SBG_DTULTFAT"));
    }
    if (roda(10)) {
        adiciona(c, "FATURA", {"FAT_VALOR_SIAPE"}, "NUMBER");
        c.execute(QStringLiteral("UPDATE FATURA SET FAT_VALOR_SIAPE = 0"));
        adiciona(c, "FATURA", {"FAT_STATUS_CANC"}, "TEXT(1)");
        c.execute(QStringLiteral("UPDATE FATURA SET FAT_STATUS_CANC = ?"), {n});
    }
    if (roda(11)) {
        // Steps 11 and 12 delegate to their own functions, which also receive the stage callback.
        Atualiza_Tabela_v60(contexto, etapa);
    }
    if (roda(12)) {
        Atualiza_Tabela_v602(contexto, etapa);
    }
    if (roda(13)) {
        adiciona(c, "PLANO_COBERTURA", {"NUM_SUSEP"}, "TEXT(20)");
    }
    // This is a plain text comparison, character by character, not a numeric one. For example,
    // "6.0.2" is below "6.1" because '0' comes before '1'.
    if (QString::compare(v, QStringLiteral("6.1")) <= 0) {
        adiciona(c, "PARAMETRO", {"SBG_TIPO_GRUPO_FAT"}, "TEXT(1)");
    }
}

}  // namespace

bool versaoConvertivel(const QString& versao) {
    // An empty version is refused. Any other is accepted when it does not sort above
    // kVersaoEsquema under the same text comparison.
    return !versao.isEmpty() && QString::compare(versao, kVersaoEsquema) <= 0;
}

// Goes through every sub-group with a branch and every one of its plans of coverage type "CN". In
// each such plan, coverage 27 of branches 817 and 825 is marked as main. The exception is a
// branch-930 sub-group whose plan already has branch-930 coverages, which is left as it is.
void Atualiza_Tabela_v602(Contexto& contexto, const EscreveEtapa& etapa) {
    Connection& c = contexto.Conexao_Banco;
    QApplication::processEvents();
    platform::db::Recordset subgrupos =
        c.query(QStringLiteral("SELECT SBG_CODSBG, SBG_RAMO FROM PARAMETRO"));
    for (; !subgrupos.atEnd(); subgrupos.moveNext()) {
        const QVariant ramo = subgrupos.value(QStringLiteral("SBG_RAMO"));
        // A sub-group whose branch is null is skipped together with all its plans.
        if (ramo.isNull()) {
            continue;
        }
        // The branch is read as a number, so 930 stored as a number or as the text "930" both
        // count.
        const bool ramo930 = ramo.toDouble() == 930.0;
        const QVariant codsbg = subgrupos.value(QStringLiteral("SBG_CODSBG"));
        platform::db::Recordset planos = c.query(
            QStringLiteral("SELECT PLA_PLANO, PLA_TIPO_COBERT FROM PLANO WHERE PLA_CODSBG = ?"),
            {codsbg});
        for (; !planos.atEnd(); planos.moveNext()) {
            if (planos.text(QStringLiteral("PLA_TIPO_COBERT")) != u"CN") {
                continue;
            }
            const QVariant plano = planos.value(QStringLiteral("PLA_PLANO"));
            // A branch-930 plan that already has branch-930 coverages keeps
            // its main coverage.
            if (ramo930 &&
                c.scalar(QStringLiteral("SELECT count(*) FROM PLANO_COBERTURA WHERE COB_CODSBG = "
                                        "? AND COB_PLANO = ? AND COB_COD_RAMO = 930"),
                         {codsbg, plano})
                        .toInt() > 0) {
                continue;
            }
            for (int ramoCobertura : {817, 825}) {
                c.execute(QStringLiteral("UPDATE PLANO_COBERTURA SET COB_FLG_PRINC = 'S' WHERE "
                                         "COB_COD_RAMO = ? AND COB_COD_COB = 27 AND COB_CODSBG = "
                                         "? AND COB_PLANO = ?"),
                          {ramoCobertura, codsbg, plano});
            }
        }
    }
    // When a stage callback is given, it is called with an empty text once the work ends.
    if (etapa) {
        etapa(QString());
    }
}

void executaCadeiaVersao(Contexto& contexto, const QString& versao, const EscreveEtapa& etapa) {
    Connection& c = contexto.Conexao_Banco;
    // The steps, the schema conformance and the version stamp all share this one transaction.
    // Commit comes only after the stamp, so an exception from any of them leaves the commit
    // unreached and the version unstamped.
    platform::db::Transaction transacao(c);
    executaPassos(contexto, versao, etapa);
    // What the engine cannot change in place (a NOT NULL on a filled column,
    // the column order) is settled here, and a file that still lacks a table
    // or column of the new version fails instead of being stamped.
    conformaEsquema64(c);
    // The stamp goes into the single FLAG row with CHAVE = 1.
    c.execute(QStringLiteral("UPDATE FLAG SET FLAG_VERSAO = ? WHERE CHAVE = 1"), {kVersaoEsquema});
    transacao.commit();
}

bool Altera_Tabela_Versao(Contexto& contexto, const QString& versao, const EscreveEtapa& etapa) {
    // The wait cursor stays up for the whole function, dialogs included.
    platform::ui::WaitCursor ampulheta;
    platform::ui::msgBox(
        QStringLiteral("ATENÇÃO!\r\n\r\nEstaremos realizando algumas atualizações no programa "
                       "Kormov.\r\nPor motivos de segurança, recomendamos efetuar um Back-up do "
                       "Banco de Dados."),
        Buttons::Ok, Icon::Information, kTituloPrograma);
    if (platform::ui::msgBox(QStringLiteral("Você deseja realizar o Back-up do Banco de Dados "
                                            "agora?"),
                             Buttons::YesNo, Icon::Question, kTituloPrograma) == Answer::Yes) {
        // The backup file name depends on the stored version: "6.0.1" gets one name and every
        // other version gets the other.
        Copia_Banco(contexto, versao == u"6.0.1" ? QStringLiteral("KORMOV_BCK602.MDB")
                                                 : QStringLiteral("KORMOV_BCK601.MDB"));
    }
    platform::ui::msgBox(
        QStringLiteral("O processo de atualização poderá levar alguns minutos. \r\nFavor não "
                       "fechar o programa ou desligar o computador até que o processo seja "
                       "finalizado. \r\nQualquer dúvida, favor entrar em contato com o nosso "
                       "Departamento de Informática - HelpKor e informar esta mensagem.\r\n"
                       "Telefone: 0800-3141500"),
        Buttons::Ok, Icon::Information);
    QApplication::processEvents();
    // Any answer but Yes shows a notice and ends the program with the refusal exit code, leaving
    // the database untouched.
    if (platform::ui::msgBox(
            QStringLiteral("Para iniciar o processo de atualização agora pressione SIM."),
            Buttons::YesNo, Icon::Question) != Answer::Yes) {
        platform::ui::msgBox(
            QStringLiteral("ATENÇÃO!\r\n\r\nAs atualizações não foram efetuadas em seu banco de "
                           "dados, o Kormov será fechado automaticamente. \r\nPara utilização do "
                           "programa, o procedimento de atualização deverá ser executado."),
            Buttons::Ok, Icon::Information);
        platform::shell::endProgram(platform::shell::kExitRefused);
        return false;
    }
    // Any std::exception from the chain leads to the same path: the stage callback gets an empty
    // text, the error is shown, and the program ends with the failure exit code.
    try {
        executaCadeiaVersao(contexto, versao, etapa);
    } catch (const std::exception& erro) {
        if (etapa) {
            etapa(QString());
        }
        mostraErro(erro, QStringLiteral("As atualizações não foram efetuadas em seu banco de "
                                        "dados, o Kormov será fechado automaticamente.\r\n\r\n"));
        platform::shell::endProgram(platform::shell::kExitFailure);
        return false;
    }
    platform::ui::msgBox(
        QStringLiteral("Alterações realizadas com sucesso. O Kormov foi atualizado!!!"),
        Buttons::Ok, Icon::Information);
    // True is returned only after the transaction has committed and the success message has been
    // shown.
    return true;
}

}  // namespace kormov
