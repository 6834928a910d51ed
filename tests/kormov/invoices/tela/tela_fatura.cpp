// Shows the invoice chooser ("escolha") or the invoice viewer ("visualiza")
// with a small received invoice, on whatever display it is given, until it is
// ended: scripts/screenshot-fatura takes its picture under Xvfb.
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/invoices/FrmVisFatura.h"
#include "kormov/invoices/frmFatura.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Subgroup code used in every inserted row and set as the current subgroup in main.
const QString kCodigo = QStringLiteral("0012345670003");

void povoa(platform::db::Connection& banco) {
    // One unblocked subgroup (SBG_BLOQ 0) of branch 930.
    banco.execute(QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_ESTIPULANTE, "
                                 "SBG_RAMO, SBG_BLOQ) VALUES (?, ?, ?, 930, 0)"),
                  {kCodigo, QStringLiteral("EMPRESA DE TESTE LTDA"),
                   QStringLiteral("ESTIPULANTE D'OESTE S.A.")});
    // Three invoices, of which 44/0 is cancelled ("S"). All dates derive from the start date: for
    // 2006-04-05, the due date is 35 days later, issue is 10 days earlier and validity ends on
    // 2006-05-04, one month later minus a day.
    const struct {
        int numero;
        int refatura;
        QDate inicio;
        const char* cancelada;
    } faturas[] = {
        {44, 0, {2006, 2, 5}, "S"}, {45, 1, {2006, 3, 5}, "N"}, {46, 0, {2006, 4, 5}, "N"}};
    for (const auto& f : faturas) {
        banco.execute(
            QStringLiteral(
                "INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, "
                "FAT_DTVENCTO, FAT_DTEMISS, FAT_DTINICVIG, FAT_DTTERMVIG, "
                "FAT_ACERTO_COBR, FAT_ACERTO_DEVOL, FAT_PREMIO_LIQ, FAT_VALOR_IOF, "
                "FAT_PREMIO_BRUTO, FAT_PRO_LABORE, FAT_RET_IMPOSTO, FAT_TOTAL_PAGAR, "
                "FAT_VALOR_SIAPE, FAT_STATUS_CANC, FAT_CONTRIBUICAO) VALUES (?, ?, ?, "
                "?, ?, ?, ?, 10.5, 2.25, 1234.56, 4.7, 1239.26, 0, 0, 1247.51, 0, ?, 0)"),
            {kCodigo, f.numero, f.refatura, f.inicio.addDays(35), f.inicio.addDays(-10), f.inicio,
             f.inicio.addMonths(1).addDays(-1), QString::fromLatin1(f.cancelada)});
    }
    // Only the first coverage is principal ("S"). Its description is inserted under NOT EXISTS, so
    // a branch and coverage pair already in RAMO_COBERTURA is not added twice.
    for (const auto& [ramo, cob, descricao, principal] :
         {std::tuple{930, 19, "MORTE", "S"}, std::tuple{982, 1, "IPA", "N"},
          std::tuple{930, 55, "IPD", "N"}}) {
        banco.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                                     "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, "
                                     "COB_COD_COB, COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) "
                                     "VALUES (?, 0, 0, 1, 1, ?, ?, 100, ?, 'N')"),
                      {kCodigo, ramo, cob, QString::fromLatin1(principal)});
        banco.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, "
                                     "RC_DESCR) SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
                                     "RAMO_COBERTURA WHERE RC_COD_RAMO = ? AND RC_COD_COB = ?)"),
                      {ramo, cob, QString::fromLatin1(descricao), ramo, cob});
    }
    banco.execute(QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_VAL_ASSIST1, "
                                 "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2) VALUES (?, 1, 0, "
                                 "0, 0, 0)"),
                  {kCodigo});
    // Twelve lives, all on invoice 46/0, with one movement type each.
    const char* nomes[] = {"ANA PAULA SILVA", "BRUNO COSTA",  "CARLA MENDES",   "DANIEL SOUZA",
                           "EDUARDA LIMA",    "FABIO ROCHA",  "GABRIELA NUNES", "HUGO PEREIRA",
                           "ISABEL CARDOSO",  "JOAO BATISTA", "KATIA REGINA",   "LUCAS MARTINS"};
    // Movement type per life; the life of type 7 also gets VIDA_TP_MOV_MULT set to 1.
    const int tipos[] = {0, 0, 1, 0, 3, 0, 11, 0, 2, 0, 7, 0};
    for (int i = 0; i < 12; ++i) {
        // Premiums rise with i: i=0 gives 18.75 and 3.2 (total 21.95), and i=11 gives 35.25 and
        // 5.95.
        const double vg = 18.75 + i * 1.5;
        const double ap = 3.2 + i * 0.25;
        banco.execute(
            QStringLiteral("INSERT INTO VIDAS (VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, "
                           "VIDA_CERTIFIC, VIDA_TPMOV, VIDA_NOME, VIDA_DTNASC, VIDA_MATRICULA, "
                           "VIDA_DTINICVIG, VIDA_PLANO, VIDA_PREMIO_VG, VIDA_PREMIO_AP, "
                           "VIDA_PREMIO_TOTAL, VIDA_QM, VIDA_VAL_ASSIST1, VIDA_VAL_ASSIST2, "
                           "VIDA_COD_SERV1, VIDA_COD_SERV2, VIDA_SEQ_MOV, VIDA_TP_MOV_MULT) "
                           "VALUES (?, 46, 0, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 1, 1.5, 2.3, 0, 0, "
                           "1, ?)"),
            {kCodigo, 1001 + i, tipos[i], QString::fromLatin1(nomes[i]),
             QDate(1960 + i * 2, 1 + i, 10), QStringLiteral("M%1").arg(500 + i), QDate(2006, 4, 5),
             vg, ap, vg + ap, tipos[i] == 7 ? 1 : 0});
        // Two coverage capitals per life: 930/19 starting at 50000 in steps of 2500, and 982/1
        // starting at 25000 in steps of 1250.
        for (const auto& [ramo, cob, valor] :
             {std::tuple{930, 19, 50000.0 + i * 2500}, std::tuple{982, 1, 25000.0 + i * 1250}}) {
            banco.execute(QStringLiteral("INSERT INTO VIDAS_COB (VIDA_COB_CODSBG, "
                                         "VIDA_COB_FATURA, VIDA_COB_REFAT, VIDA_COB_CERTIFIC, "
                                         "VIDA_COB_TPMOV, VIDA_COB_SEQ_MOV, VIDA_COB_RAMO, "
                                         "VIDA_COB_COD, VIDA_COB_CAP_COBERT, "
                                         "VIDA_COB_SINAL_CAP) VALUES (?, 46, 0, ?, 0, 1, ?, ?, "
                                         "?, ' ')"),
                          {kCodigo, 1001 + i, ramo, cob, valor});
        }
    }
    // One totals row per movement type of invoice 46/0.
    for (const auto& [tipo, q, vg, ap, total] :
         {std::tuple{0, 7, 190.5, 30.25, 236.2}, std::tuple{1, 1, 21.75, 3.7, 29.5},
          std::tuple{3, 1, 24.75, 4.2, 32.9}, std::tuple{10, 12, 297.0, 53.3, 378.8},
          std::tuple{11, 1, 27.75, 4.7, 36.5}}) {
        banco.execute(QStringLiteral("INSERT INTO TOTALIZADOR (TOT_CODSBG, TOT_FATURA, "
                                     "TOT_REFAT, TOT_TPMOV, TOT_QTDE_VG, TOT_QTDE_AP, TOT_PR_VG, "
                                     "TOT_PR_AP, TOT_PR_A24HS, TOT_PR_AFUN, TOT_PR_TOTAL) VALUES "
                                     "(?, 46, 0, ?, ?, ?, ?, ?, 1.5, 2.3, ?)"),
                      {kCodigo, tipo, q, q, vg, ap, total});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The first argument picks the window: "visualiza" shows the viewer, and any other value,
    // "escolha" by default, shows the chooser.
    const QString qual = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("escolha");
    QTemporaryDir pasta;
    // The temporary folder lives until main returns and is exported before the context and
    // database are created.
    qputenv("KORMOV_PASTA", pasta.path().toUtf8());

    kormov::Contexto ctx;
    ctx.Conexao_Banco = kormov::criaBancoNovo(
        QDir(pasta.path()).filePath(QStringLiteral("KORMOV.mdb")), QStringLiteral("TELA"));
    povoa(ctx.Conexao_Banco);
    ctx.Subgrupo_Atual.Codigo = kCodigo;
    ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT = QStringLiteral(" ");
    // Invoice 46/0 is current, the one that has lives and totals.
    ctx.Fatura_Atual = {46, 0};

    std::unique_ptr<QWidget> janela;
    if (qual == QLatin1String("visualiza")) {
        janela = std::make_unique<kormov::FrmVisFatura>(ctx);
        // Both windows get fixed geometries given in twips.
        janela->setGeometry(platform::ui::twipsRect(0, 0, 11920, 7380));
    } else {
        auto escolha = std::make_unique<kormov::frmFatura>(ctx);
        escolha->setGeometry(platform::ui::twipsRect(0, 0, 5460, 7005));
        auto* lista = escolha->findChild<QComboBox*>(QStringLiteral("CmbFatura"));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // chooser's selection handling for the first entry.
        lista->setCurrentIndex(0);
        emit lista->activated(0);
        janela = std::move(escolha);
    }
    janela->show();
    // Printed and flushed once the window is shown, so a reader of stdout gets it without waiting
    // for buffering.
    std::puts("pronto");
    std::fflush(stdout);
    return app.exec();
}
