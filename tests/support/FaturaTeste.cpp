/*
 * Builds one invoice's rows for tests. The object holds the connection, the sub-group code and the
 * invoice and re-invoice numbers. Each method writes one kind of row keyed by them and returns the
 * object, so calls chain. The connection is held by reference and must outlive the builder.
 * parametro writes the sub-group row, which carries no invoice number; the other methods stamp
 * fatura_ and refatura_ on every row, including the per-coverage child rows that vida and total
 * add after their parent row.
 */
#include "tests/support/FaturaTeste.h"

#include <utility>

namespace testsupport {

namespace {

// An invalid, for example default-constructed, QDate becomes a null string. A valid one becomes a
// four-digit year, month and day separated by slashes, the same shape as the fixed texts in
// parametro.
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}  // namespace

FaturaTeste::FaturaTeste(platform::db::Connection& banco, QString codigo, qint32 fatura,
                         int refatura)
    : banco_(banco), codigo_(std::move(codigo)), fatura_(fatura), refatura_(refatura) {}

// Binds 21 values. Ramo 930, SBG_INICVIG, SBG_TERMVIG, the import and response types and bloq 0
// are fixed in the SQL, so every sub-group written here shares them.
FaturaTeste& FaturaTeste::parametro(const Parametro& p) {
    banco_.execute(
        QStringLiteral(
            "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_ENDERECO, SBG_CIDADE, SBG_ESTADO, "
            "SBG_CEP, SBG_EMAIL, SBG_TELEFONE, SBG_CGC, SBG_ESTIPULANTE, SBG_APOLICE_VG, "
            "SBG_APOLICE_AP, SBG_CIA, SBG_UOP, SBG_RAMO, SBG_ESTR_VENDA, SBG_ESTR_APOIO, "
            "SBG_ACAO_APOIO, SBG_CORRETOR, SBG_SUSEP, SBG_EMAIL_CORRETOR, SBG_INICVIG, "
            "SBG_TERMVIG, SBG_TPIMPORT, SBG_TPRESP, SBG_BLOQ, SBG_TIPO_GRUPO_FAT) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 930, ?, ?, ?, ?, ?, ?, '2010/02/01', "
            "'2010/02/28', 1, 1, 0, ?)"),
        {codigo_, p.nome,          p.endereco,    p.cidade,      p.estado,    p.cep,
         p.email, p.telefone,      p.cgc,         p.estipulante, p.apoliceVg, p.apoliceAp,
         p.cia,   p.uop,           p.estrVenda,   p.estrApoio,   p.acaoApoio, p.corretor,
         p.susep, p.emailCorretor, p.tipoGrupoFat});
    return *this;
}

// Dates go through data, so an unset date is stored null. The three sign columns, FAT_STATUS_CANC
// and FAT_TP_CONTRIB are a single space, and FAT_CONTRIBUICAO is 0.
FaturaTeste& FaturaTeste::fatura(const Fatura& f) {
    banco_.execute(
        QStringLiteral(
            "INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, FAT_DTVENCTO, "
            "FAT_DTEMISS, FAT_DTINICVIG, FAT_DTTERMVIG, FAT_LANC_FINAN, FAT_NUMERO_FAC, "
            "FAT_ACERTO_COBR, FAT_ACERTO_DEVOL, FAT_PREMIO_LIQ, FAT_VALOR_IOF, FAT_PREMIO_BRUTO, "
            "FAT_PRO_LABORE, FAT_RET_IMPOSTO, FAT_TOTAL_PAGAR, FAT_SINAL_PR_LIQ, "
            "FAT_SINAL_PR_BR, FAT_SINAL_PR_TOT, FAT_VALOR_SIAPE, FAT_STATUS_CANC, "
            "FAT_TP_CONTRIB, FAT_CONTRIBUICAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ' ', ' ', ' ', ?, ' ', ' ', 0)"),
        {codigo_, fatura_, refatura_, data(f.vencimento), data(f.emissao), data(f.inicio),
         data(f.termino), f.lancamento, f.numeroFac, f.acertoCobr, f.acertoDevol, f.premioLiq,
         f.iof, f.premioBruto, f.proLabore, f.retImposto, f.totalPagar, f.siape});
    return *this;
}

// Plans written here always use scale 'MS', PLA_TPCONJ 2, ages 14 to 65 and zero assistance; only
// tpDepend varies.
FaturaTeste& FaturaTeste::plano(int plano, int tpDepend) {
    banco_.execute(
        QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, "
                       "PLA_TIPO_COBERT, PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, PLA_IDADE_MAX, "
                       "PLA_IDADE_IMPL, PLA_VAL_ASSIST1, PLA_VAL_ASSIST2, PLA_COD_SERV1, "
                       "PLA_COD_SERV2, PLA_IDC_COB_FILHO) VALUES (?, ?, 'MS', 'VG', 2, ?, 14, 65, "
                       "0, 0, 0, 0, 0, 'A')"),
        {codigo_, plano, tpDepend});
    return *this;
}

FaturaTeste& FaturaTeste::cobertura(int plano, int tipo, int ramo, int cobertura, double percentual,
                                    const QString& principal, const QString& obrigatoria,
                                    const QString& descricao) {
    // Unlike insereCobertura, the row carries this invoice's numbers, so it belongs to the invoice
    // and not to the plan's current set.
    banco_.execute(
        QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, COB_REFATURA, "
                       "COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, COB_PERCCOB, "
                       "COB_FLG_PRINC, COB_FLG_OBRIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo_, fatura_, refatura_, plano, tipo, ramo, cobertura, percentual, principal,
         obrigatoria});
    // OR IGNORE means that when the catalogue's key rejects a repeated ramo and coverage pair, for
    // example one added for another plan or type, the insert does not fail. The first description
    // written stays.
    banco_.execute(QStringLiteral("INSERT OR IGNORE INTO RAMO_COBERTURA (RC_COD_RAMO, "
                                  "RC_COD_COB, RC_DESCR) VALUES (?, ?, ?)"),
                   {ramo, cobertura, descricao});
    return *this;
}

FaturaTeste& FaturaTeste::taxa(int plano, int tipo, int serv1, double assist1, int serv2,
                               double assist2) {
    // One band from age 0 to 99 with zero rates. The assistance values and service codes are bound
    // in column order, not in the parameter order serv1, assist1, serv2, assist2.
    banco_.execute(
        QStringLiteral("INSERT INTO TAXAS (TX_CODSBG, TX_FATURA, TX_REFATURA, TX_PLANO, TX_TIPO, "
                       "TX_IDADE_DE, TX_IDADE_ATE, TX_TAXA_MEDIA_VG, TX_TAXA_MEDIA_AP, "
                       "TX_TAXA_MEDIA_TOTAL, TX_VAL_ASSIST1, TX_VAL_ASSIST2, TX_COD_SERV1, "
                       "TX_COD_SERV2) VALUES (?, ?, ?, ?, ?, 0, 99, 0, 0, 0, ?, ?, ?, ?)"),
        {codigo_, fatura_, refatura_, plano, tipo, assist1, assist2, serv1, serv2});
    return *this;
}

FaturaTeste& FaturaTeste::vida(const Vida& v) {
    // VIDA_IDTITCONJ 0, VIDA_SEXO 1, VIDA_ESTCIVIL 1 and VIDA_SEQ_MOV 1 are fixed. The CPF is
    // 10000000000 plus the certificate: certificate 42 gives 10000000042, one distinct
    // eleven-digit number per certificate.
    banco_.execute(
        QStringLiteral(
            "INSERT INTO VIDAS (VIDA_CODSBG, VIDA_FATURA, VIDA_REFAT, VIDA_CERTIFIC, VIDA_TPMOV, "
            "VIDA_TIPO, VIDA_IDTITCONJ, VIDA_NOME, VIDA_DTNASC, VIDA_SEXO, VIDA_ESTCIVIL, "
            "VIDA_CPF, VIDA_MATRICULA, VIDA_DTINICVIG, VIDA_PLANO, VIDA_PREMIO_AP, "
            "VIDA_PREMIO_VG, VIDA_PREMIO_TOTAL, VIDA_QM, VIDA_VAL_ASSIST1, VIDA_VAL_ASSIST2, "
            "VIDA_COD_SERV1, VIDA_COD_SERV2, VIDA_SINAL_VG, VIDA_SINAL_AP, VIDA_SINAL_TOT, "
            "VIDA_SEQ_MOV, VIDA_TP_MOV_MULT) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
        {codigo_,
         fatura_,
         refatura_,
         v.certificado,
         v.tpmov,
         v.tipo,
         v.nome,
         data(v.nascimento),
         10000000000LL + v.certificado,
         v.matricula,
         data(v.inicio),
         v.plano,
         v.premioAp,
         v.premioVg,
         v.premioTotal,
         v.qm,
         v.assist1,
         v.assist2,
         v.serv1,
         v.serv2,
         v.sinalVg,
         v.sinalAp,
         v.sinalTot,
         v.tpMovMult});
    // Writes one VIDAS_COB row per capital, keyed like the life row by certificate, movement type
    // and sequence 1; an empty capitais list writes none.
    for (const Capital& c : v.capitais) {
        banco_.execute(
            QStringLiteral("INSERT INTO VIDAS_COB (VIDA_COB_CODSBG, VIDA_COB_FATURA, "
                           "VIDA_COB_REFAT, VIDA_COB_CERTIFIC, VIDA_COB_TPMOV, VIDA_COB_SEQ_MOV, "
                           "VIDA_COB_RAMO, VIDA_COB_COD, VIDA_COB_CAP_COBERT, "
                           "VIDA_COB_SINAL_CAP) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"),
            {codigo_, fatura_, refatura_, double(v.certificado), v.tpmov, c.ramo, c.cobertura,
             c.valor, c.sinal});
    }
    return *this;
}

FaturaTeste& FaturaTeste::total(const Total& t) {
    // TOT_QTDE_TOT is derived, not passed: 3 VG and 2 AP give 5. TOT_SINAL_Q_TOT is always a
    // space.
    banco_.execute(
        QStringLiteral(
            "INSERT INTO TOTALIZADOR (TOT_CODSBG, TOT_FATURA, TOT_REFAT, TOT_TPMOV, TOT_QTDE_VG, "
            "TOT_QTDE_AP, TOT_QTDE_TOT, TOT_PR_A24HS, TOT_PR_AFUN, TOT_PR_VG, TOT_PR_AP, "
            "TOT_PR_TOTAL, TOT_SINAL_V_VG, TOT_SINAL_V_AP, TOT_SINAL_V_TOT, TOT_SINAL_Q_VG, "
            "TOT_SINAL_Q_AP, TOT_SINAL_Q_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ' ')"),
        {codigo_, fatura_, refatura_, t.tpmov, t.qtdeVg, t.qtdeAp, t.qtdeVg + t.qtdeAp, t.a24hs,
         t.afun, t.prVg, t.prAp, t.prTotal, t.sinalVVg, t.sinalVAp, t.sinalVTot, t.sinalQVg,
         t.sinalQAp});
    // The coverage totals are keyed by movement type as well and take each capital's value; its
    // sign is not stored.
    for (const Capital& c : t.capitais) {
        banco_.execute(QStringLiteral("INSERT INTO TOTALIZ_COB (TOT_COB_CODSBG, TOT_COB_FATURA, "
                                      "TOT_COB_REFAT, TOT_COB_TPMOV, TOT_COB_RAMO, TOT_COB_COD, "
                                      "TOT_COB_CAP) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {codigo_, fatura_, refatura_, t.tpmov, c.ramo, c.cobertura, c.valor});
    }
    return *this;
}

FaturaTeste& FaturaTeste::resumo(const Resumo& r) {
    // One row per RES_TIPO, with all figures and their three signs bound from r.
    banco_.execute(
        QStringLiteral(
            "INSERT INTO RESUMO (RES_CODSBG, RES_FATURA, RES_REFATURA, RES_TIPO, RES_ACERTO_COBR, "
            "RES_ACERTO_DEVOL, RES_PREMIO_LIQ, RES_VALOR_IOF, RES_PREMIO_BRUTO, RES_PRO_LABORE, "
            "RES_RET_IMPOSTO, RES_TOTAL_PAGAR, RES_SINAL_PR_LIQ, RES_SINAL_PR_BR, "
            "RES_SINAL_PR_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo_, fatura_, refatura_, r.tipo, r.acertoCobr, r.acertoDevol, r.premioLiq, r.iof,
         r.premioBruto, r.proLabore, r.retImposto, r.totalPagar, r.sinalLiq, r.sinalBruto,
         r.sinalTotal});
    return *this;
}

// Stores the collection and refund texts for this invoice as given.
FaturaTeste& FaturaTeste::historico(const QString& cobranca, const QString& devolucao) {
    banco_.execute(QStringLiteral("INSERT INTO HISTORICO (HIST_CODSBG, HIST_FATURA, "
                                  "HIST_REFATURA, HIST_COBR, HIST_DEVOL) VALUES (?, ?, ?, ?, ?)"),
                   {codigo_, fatura_, refatura_, cobranca, devolucao});
    return *this;
}

}  // namespace testsupport
