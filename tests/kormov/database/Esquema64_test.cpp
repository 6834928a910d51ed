#include "kormov/database/Esquema64.h"
#include "platform/errors/Error.h"
#include "tests/support/BancoTeste.h"

#include <QRegularExpression>

namespace {

// The tables as the data model describes them: column, type word, NOT NULL.
// "text" alone has a width of the installation's choice.
const char* const kTabelas[] = {
    "FLAG: CHAVE number, FLAG_RESP number, FLAG_VERSAO text",
    "PARAMETRO: SBG_CODSBG text, SBG_NOME text, SBG_ENDERECO text, SBG_BAIRRO text, SBG_CIDADE "
    "text, SBG_ESTADO text, SBG_CEP text, SBG_EMAIL text, SBG_TELEFONE text, SBG_CGC text, "
    "SBG_ESTIPULANTE text, SBG_APOLICE_VG text, SBG_APOLICE_AP text, SBG_CIA text, SBG_UOP text, "
    "SBG_RAMO number, SBG_ESTR_VENDA text, SBG_ESTR_APOIO text, SBG_ACAO_VENDA text, "
    "SBG_ACAO_APOIO text, SBG_CORRETOR text, SBG_SUSEP text, SBG_EMAIL_CORRETOR text, "
    "SBG_DTULTFAT date, SBG_DTPROXENV date, SBG_DTULTENV date, SBG_DTULTREC date, SBG_TPRESP "
    "number, SBG_TPIMPORT number, SBG_INICVIG date, SBG_TERMVIG date, SBG_BLOQ number, "
    "SBG_CONTRIB text, SBG_DPS text, SBG_NOVO text, SBG_MATR text, SBG_IMPRDPS text(1), "
    "SBG_FLG_MIGR text(1), SBG_FLG_ACEITO text(1), SBG_DAT_EMIS_FATURA date, SBG_TIPO_GRUPO_FAT "
    "text(1)",
    "PLANO: PLA_CODSBG text, PLA_PLANO number, PLA_TIPO_ESCALA text, PLA_TIPO_COBERT text, "
    "PLA_TPCONJ number, PLA_TPDEPEND number, PLA_IDADE_MIN number, PLA_IDADE_MAX number, "
    "PLA_IDADE_IMPL number, PLA_VAL_ASSIST1 number NOT NULL, PLA_VAL_ASSIST2 number NOT NULL, "
    "PLA_COD_SERV1 number NOT NULL, PLA_COD_SERV2 number NOT NULL, PLA_IDC_COB_FILHO text(1)",
    "ESCALA: ESC_CODSBG text, ESC_PLANO number, ESC_SALARIO_MIN number, ESC_IDADE_MIN number, "
    "ESC_CARGO text, ESC_SALARIO_MAX number, ESC_IDADE_MAX number, ESC_MULTSAL number, ESC_CAPMIN "
    "number, ESC_CAPMAX number",
    "PLANO_COBERTURA: COB_CODSBG text(14), COB_FATURA long NOT NULL, COB_REFATURA long NOT NULL, "
    "COB_PLANO int NOT NULL, COB_TIPO byte NOT NULL, COB_COD_RAMO long NOT NULL, COB_COD_COB long "
    "NOT NULL, COB_PERCCOB double NOT NULL, COB_FLG_PRINC text(1), COB_FLG_OBRIG text(1), "
    "NUM_SUSEP text(20)",
    "PLANO_LIMITE_COB: PLL_CODSBG text(14), PLL_PLANO int NOT NULL, PLL_TIPO_DEP byte NOT NULL, "
    "PLL_COD_RAMO long NOT NULL, PLL_COD_COB long NOT NULL, PLL_LIMITE_CAP_MIN double, "
    "PLL_LIMITE_CAP_MAX double NOT NULL",
    "RAMO_COBERTURA: RC_COD_RAMO long, RC_COD_COB long NOT NULL, RC_DESCR text(10)",
    "FATURA: FAT_CODSBG text, FAT_FATURA number, FAT_REFATURA number, FAT_DTVENCTO date, "
    "FAT_DTEMISS date, FAT_DTINICVIG date, FAT_DTTERMVIG date, FAT_LANC_FINAN text, "
    "FAT_NUMERO_FAC text, FAT_ACERTO_COBR number, FAT_ACERTO_DEVOL number, FAT_PREMIO_LIQ number, "
    "FAT_VALOR_IOF number, FAT_PREMIO_BRUTO number, FAT_PRO_LABORE number, FAT_RET_IMPOSTO "
    "number, FAT_TOTAL_PAGAR number, FAT_SINAL_PR_LIQ text(1), FAT_SINAL_PR_BR text(1), "
    "FAT_SINAL_PR_TOT text(1), FAT_VALOR_SIAPE number NOT NULL, FAT_STATUS_CANC text(1), "
    "FAT_TP_CONTRIB text(1), FAT_CONTRIBUICAO number NOT NULL",
    "RESUMO: RES_CODSBG text, RES_FATURA number, RES_REFATURA number, RES_TIPO number, "
    "RES_ACERTO_COBR number, RES_ACERTO_DEVOL number, RES_PREMIO_LIQ number, RES_VALOR_IOF "
    "number, RES_PREMIO_BRUTO number, RES_PRO_LABORE number, RES_RET_IMPOSTO number, "
    "RES_TOTAL_PAGAR number, RES_SINAL_PR_LIQ text(1), RES_SINAL_PR_BR text(1), RES_SINAL_PR_TOT "
    "text(1)",
    "HISTORICO: HIST_CODSBG text, HIST_FATURA number, HIST_REFATURA number, HIST_COBR text, "
    "HIST_DEVOL text",
    "BOLETO: BOL_CODSBG text, BOL_FATURA number, BOL_REFATURA number, BOL_PRODUTO text, "
    "BOL_COD_BANCO text, BOL_PARCELA text, BOL_PARCELA_TOT text, BOL_ACEITE text, BOL_CARTEIRA "
    "text, BOL_ESPECIE text, BOL_MOEDA text, BOL_QTDE text, BOL_VAL_MOEDA text, BOL_CEDENTE "
    "text, BOL_NUMDOCTO text, BOL_NUMREFCLI text, BOL_ENDOSSO text, BOL_DTVENCTO text, "
    "BOL_OBS_VENCTO text, BOL_DTEMISS text, BOL_DTPROC text, BOL_BAIXA_BCO text, BOL_VAL_DOCTO "
    "text, BOL_VAL_DESC text, BOL_VAL_MULTA text, BOL_VAL_DEDUCAO text, BOL_VAL_ACRES text, "
    "BOL_VAL_TOTAL text, BOL_BARRAS text, BOL_COD_BARRAS text, BOL_LANCAM_FINAN text, "
    "BOL_LOCPGTO_1 text, BOL_LOCPGTO_2 text, BOL_DESCR_1 text, BOL_DESCR_2 text, BOL_DESCR_3 "
    "text, BOL_DESCR_4 text, BOL_DESCR_5 text, BOL_DESCR_6 text, BOL_DESCR_7 text, BOL_DESCR_8 "
    "text, BOL_DESCR_9 text",
    "TAXAS: TX_CODSBG text, TX_FATURA number, TX_REFATURA number, TX_PLANO number, TX_TIPO "
    "number, TX_IDADE_DE number, TX_IDADE_ATE number, TX_TAXA_MEDIA_VG number, TX_TAXA_MEDIA_AP "
    "number, TX_TAXA_MEDIA_TOTAL number, TX_VAL_ASSIST1 number NOT NULL, TX_VAL_ASSIST2 number "
    "NOT NULL, TX_COD_SERV1 number NOT NULL, TX_COD_SERV2 number NOT NULL",
    "TAXAS_COB: TX_COB_CODSBG text(14), TX_COB_FATURA long NOT NULL, TX_COB_REFATURA long NOT "
    "NULL, TX_COB_PLANO int NOT NULL, TX_COB_TIPO byte NOT NULL, TX_COB_IDADE_DE byte NOT NULL, "
    "TX_COB_IDADE_ATE byte NOT NULL, TX_COB_RAMO long NOT NULL, TX_COB_COD long NOT NULL, "
    "TX_COB_TAXA double NOT NULL",
    "VIDAS: VIDA_CODSBG text, VIDA_FATURA number, VIDA_REFAT number, VIDA_CERTIFIC number, "
    "VIDA_TPMOV number, VIDA_TIPO number, VIDA_IDTITCONJ number, VIDA_NOME text, VIDA_DTNASC "
    "date, VIDA_SEXO number, VIDA_ESTCIVIL number, VIDA_CPF number, VIDA_CARGO text, "
    "VIDA_ADMISSAO date, VIDA_MATRICULA text(15), VIDA_DOCTO_NUM text, VIDA_DOCTO_DIG text, "
    "VIDA_DOCTO_ORGAO text, VIDA_DOCTO_EMISS text, VIDA_DTINICVIG date, VIDA_BENEF number, "
    "VIDA_PLANO number, VIDA_SALARIO number, VIDA_PREMIO_AP number, VIDA_PREMIO_VG number, "
    "VIDA_PREMIO_TOTAL number, VIDA_QM number, VIDA_VAL_ASSIST1 number NOT NULL, "
    "VIDA_VAL_ASSIST2 number NOT NULL, VIDA_COD_SERV1 number NOT NULL, VIDA_COD_SERV2 number NOT "
    "NULL, VIDA_ULT_POS text(1), VIDA_SINAL_VG text(1), VIDA_SINAL_AP text(1), VIDA_SINAL_TOT "
    "text(1), VIDA_SEQ_MOV number NOT NULL, VIDA_TP_MOV_MULT number NOT NULL",
    "VIDAS_COB: VIDA_COB_CODSBG text(14), VIDA_COB_FATURA long NOT NULL, VIDA_COB_REFAT long NOT "
    "NULL, VIDA_COB_CERTIFIC double NOT NULL, VIDA_COB_TPMOV byte NOT NULL, VIDA_COB_SEQ_MOV "
    "double NOT NULL, VIDA_COB_RAMO long NOT NULL, VIDA_COB_COD long NOT NULL, "
    "VIDA_COB_CAP_COBERT double NOT NULL, VIDA_COB_SINAL_CAP text(1) NOT NULL",
    "TOTALIZADOR: TOT_CODSBG text, TOT_FATURA number, TOT_REFAT number, TOT_TPMOV number, "
    "TOT_QTDE_VG number, TOT_QTDE_AP number, TOT_QTDE_TOT number, TOT_PR_A24HS number, "
    "TOT_PR_AFUN number, TOT_PR_VG number, TOT_PR_AP number, TOT_PR_TOTAL number, TOT_SINAL_V_VG "
    "text(1), TOT_SINAL_V_AP text(1), TOT_SINAL_V_TOT text(1), TOT_SINAL_Q_VG text(1), "
    "TOT_SINAL_Q_AP text(1), TOT_SINAL_Q_TOT text(1)",
    "TOTALIZ_COB: TOT_COB_CODSBG text(14), TOT_COB_FATURA long NOT NULL, TOT_COB_REFAT long NOT "
    "NULL, TOT_COB_TPMOV byte NOT NULL, TOT_COB_RAMO long NOT NULL, TOT_COB_COD long NOT NULL, "
    "TOT_COB_CAP double NOT NULL",
    "MOVIMENTO: MOV_CODSBG text, MOV_CPF number, MOV_TIPO number, MOV_IDTITCONJ number, MOV_NOME "
    "text(40), MOV_DTNASC date, MOV_SEXO number, MOV_ESTCIVIL number, MOV_TPMOV number, "
    "MOV_DTINICVIG date, MOV_MATRICULA text(15), MOV_DOCTO_NUM text(12), MOV_DOCTO_DIG text(1), "
    "MOV_DOCTO_ORGAO text(6), MOV_DOCTO_EMISS text, MOV_SALARIO_ANT number, MOV_PLANO number, "
    "MOV_CARGO text(10), MOV_ADMISSAO date, MOV_SALARIO number, MOV_CERTIFIC number, "
    "MOV_FLAG_PROPOSTA text(1), MOV_DTMOV date, MOV_GRUPO_DE number, MOV_PLANO_DE number, "
    "MOV_BENEF number, MOV_BENEFANT number, MOV_FLGIMPORT text, MOV_FLGDUPL text(1), "
    "MOV_CERTIFIC_TIT number, MOV_CPF_NOVO number",
    "MOVIMENTO_COB: MOV_COB_CODSBG text(14), MOV_COB_CPF double NOT NULL, MOV_COB_TIPO int NOT "
    "NULL, MOV_COB_RAMO long NOT NULL, MOV_COB_COD long NOT NULL, MOV_COB_VALOR double NOT NULL, "
    "MOV_COB_VALANT double NOT NULL",
    "LAYOUT: LAY_CODSBG text, LAY_POS_TPMOV number, LAY_TAM_TPMOV number, LAY_TIP_TPMOV text, "
    "LAY_LIT_INCLUSAO text, LAY_LIT_ALTERACAO text, LAY_LIT_EXCLUSAO text, LAY_POS_TIPSEG number, "
    "LAY_TAM_TIPSEG number, LAY_TIP_TIPSEG text, LAY_LIT_TITULAR text, LAY_LIT_CONJUGE text, "
    "LAY_POS_CPF number, LAY_TAM_CPF number, LAY_FOR_CPF number, LAY_POS_NOMSEG number, "
    "LAY_TAM_NOMSEG number, LAY_POS_DATNAS number, LAY_TAM_DATNAS number, LAY_FOR_DATNAS number, "
    "LAY_POS_SEXO number, LAY_TAM_SEXO number, LAY_TIP_SEXO text, LAY_LIT_MASCULINO text, "
    "LAY_LIT_FEMININO text, LAY_POS_ESTCV number, LAY_TAM_ESTCV number, LAY_TIP_ESTCV text, "
    "LAY_LIT_SOLTEIRO text, LAY_LIT_CASADO text, LAY_LIT_VIUVO text, LAY_LIT_DESQUITADO text, "
    "LAY_LIT_DIVORCIADO text, LAY_LIT_OUTROS text, LAY_POS_MATR number, LAY_TAM_MATR number, "
    "LAY_POS_RG number, LAY_TAM_RG number, LAY_POS_DIGRG number, LAY_TAM_DIGRG number, "
    "LAY_POS_ORGEMI number, LAY_TAM_ORGEMI number, LAY_POS_DATEMI number, LAY_TAM_DATEMI number, "
    "LAY_FOR_DATEMI number, LAY_POS_PLANO number, LAY_TAM_PLANO number, LAY_FOR_PLANO number, "
    "LAY_POS_CARGO number, LAY_TAM_CARGO number, LAY_POS_DATADM number, LAY_TAM_DATADM number, "
    "LAY_FOR_DATADM number, LAY_POS_SALARIO number, LAY_TAM_SALARIO number, LAY_DEC_SALARIO "
    "number, LAY_FOR_SALARIO number, LAY_POS_DTMOV number, LAY_TAM_DTMOV number, LAY_FOR_DTMOV "
    "number, LAY_POS_TITCJ number, LAY_FOR_TITCJ number, LAY_LIT_FILHOS text(10)",
    "LAYOUT_COB: LAY_COB_CODSBG text(14), LAY_COB_RAMO long NOT NULL, LAY_COB_COD long NOT NULL, "
    "LAY_COB_POS_VALOR long NOT NULL, LAY_COB_TAM_VALOR long NOT NULL, LAY_COB_DEC_VALOR long "
    "NOT NULL, LAY_COB_FOR_VALOR long NOT NULL",
    "CONTROLES: LOG_CODSBG text, LOG_DATA date, LOG_HORA time, LOG_SEQUENCIA number, LOG_TIPO "
    "number, LOG_STATUS number, LOG_OBS text, LOG_CPF text(12), LOG_NOME text(40), LOG_TITCONJ "
    "text(1), LOG_ENVIADO text(100), LOG_RECEBIDO text(100)",
};

// Declared primary keys: table, constraint name, columns in key order.
const char* const kChaves[] = {
    "PLANO_COBERTURA COB_CODSBG: COB_CODSBG COB_FATURA COB_REFATURA COB_PLANO COB_TIPO "
    "COB_COD_RAMO COB_COD_COB",
    "PLANO_LIMITE_COB PLL_CODSBG: PLL_CODSBG PLL_PLANO PLL_TIPO_DEP PLL_COD_RAMO PLL_COD_COB",
    "RAMO_COBERTURA RC_COD_RAMO: RC_COD_RAMO RC_COD_COB",
    "TAXAS_COB PLL_CODSBG: TX_COB_CODSBG TX_COB_FATURA TX_COB_REFATURA TX_COB_PLANO TX_COB_TIPO "
    "TX_COB_IDADE_DE TX_COB_IDADE_ATE TX_COB_RAMO TX_COB_COD",
    "VIDAS PrimaryKey: VIDA_CODSBG VIDA_FATURA VIDA_REFAT VIDA_TPMOV VIDA_CERTIFIC VIDA_SEQ_MOV",
    "VIDAS_COB VIDA_COB_CODSBG: VIDA_COB_CODSBG VIDA_COB_FATURA VIDA_COB_REFAT VIDA_COB_CERTIFIC "
    "VIDA_COB_TPMOV VIDA_COB_SEQ_MOV VIDA_COB_RAMO VIDA_COB_COD",
    "TOTALIZ_COB TOT_COB_CODSBG: TOT_COB_CODSBG TOT_COB_FATURA TOT_COB_REFAT TOT_COB_TPMOV "
    "TOT_COB_RAMO TOT_COB_COD",
    "MOVIMENTO_COB MOV_COB_CODSBG: MOV_COB_CODSBG MOV_COB_CPF MOV_COB_TIPO MOV_COB_RAMO "
    "MOV_COB_COD",
    "LAYOUT_COB LAY_COB_CODSBG: LAY_COB_CODSBG LAY_COB_RAMO LAY_COB_COD",
};

// The declared type a type word becomes in the file.
bool tipoConfere(const QString& palavra, const QString& declarado) {
    // Matches a kTabelas type word against the type SQLite reports. Plain text accepts any TEXT(n)
    // width, text(n) needs that exact width, and the other words are looked up in the table below.
    // An unknown word matches nothing, so a typo in kTabelas fails the test instead of passing.
    if (palavra == u"text") {
        return QRegularExpression(QStringLiteral("^TEXT\\(\\d+\\)$")).match(declarado).hasMatch();
    }
    if (palavra.startsWith(u"text(")) {
        // mid(4) keeps the parenthesised width: text(14) gives (14), which is compared with
        // TEXT(14).
        return declarado == QStringLiteral("TEXT") + palavra.mid(4);
    }
    // time has no type of its own and is declared as eight-character text, the length of a value
    // such as 09:07:05.
    const struct {
        const char* palavra;
        const char* tipo;
    } mapa[] = {{"number", "NUMBER"}, {"long", "INTEGER"}, {"int", "SMALLINT"}, {"byte", "TINYINT"},
                {"double", "DOUBLE"}, {"date", "DATE"},    {"time", "TEXT(8)"}};
    for (const auto& m : mapa) {
        if (palavra == QLatin1String(m.palavra)) {
            return declarado == QLatin1String(m.tipo);
        }
    }
    return false;
}

// Every test here works on the fixture's open conexao to the test database.
class Esquema64Test : public testsupport::BancoTeste {};

TEST_F(Esquema64Test, TabelasEColunasComoDescritas) {
    // esperadas collects every described table name for the final comparison with the tables
    // actually present.
    QStringList esperadas;
    for (const char* definicao : kTabelas) {
        const QString texto = QString::fromLatin1(definicao);
        // The text before the first colon is the table name; everything after it is the column
        // list.
        const QString tabela = texto.section(u':', 0, 0);
        esperadas << tabela;
        // Splitting on commas works because no column description contains one; each piece keeps
        // its leading space until simplified() below removes it.
        const QStringList colunas = texto.section(u':', 1).split(u',');

        // Keys of this table: their columns are NOT NULL, as key columns always were.
        QStringList chave;
        // A table with no kChaves entry keeps an empty chave, so none of its columns is expected
        // in a key. The match is on the first word, the table name, not on the constraint name
        // after it.
        for (const char* k : kChaves) {
            const QString def = QString::fromLatin1(k);
            if (def.section(u' ', 0, 0) == tabela) {
                chave = def.section(u':', 1).split(u' ', Qt::SkipEmptyParts);
            }
        }

        // table_info lists columns in declaration order, so position i in the description must be
        // position i in the file.
        auto info = conexao.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabela));
        ASSERT_EQ(info.recordCount(), colunas.size()) << tabela.toStdString();
        for (int i = 0; i < colunas.size(); ++i) {
            // simplified() trims the leading space and squeezes runs of spaces, so 'COB_TIPO byte
            // NOT NULL' splits into exactly four words.
            const QStringList partes = colunas[i].simplified().split(u' ');
            const QString nome = partes[0];
            // A third word can only come from NOT NULL. In RAMO_COBERTURA, 'RC_COD_RAMO long' has
            // two words but is in the key, so it is expected NOT NULL with pk 1.
            const bool naoNulo = partes.size() > 2 || chave.contains(nome);
            SCOPED_TRACE((tabela + u'.' + nome).toStdString());
            EXPECT_EQ(info.at(i, QStringLiteral("name")).toString(), nome);
            EXPECT_TRUE(tipoConfere(partes[1], info.at(i, QStringLiteral("type")).toString()))
                << info.at(i, QStringLiteral("type")).toString().toStdString();
            EXPECT_EQ(info.at(i, QStringLiteral("notnull")).toInt() == 1, naoNulo);
            // pk is the 1-based position in the key and 0 outside it; indexOf gives -1 for a
            // non-key column, which the +1 turns into 0.
            EXPECT_EQ(info.at(i, QStringLiteral("pk")).toInt(), chave.indexOf(nome) + 1);
        }
    }
    // Every table in sqlite_master is compared, so any table the schema makes beyond the
    // description fails the test.
    auto tabelas = conexao.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList encontradas;
    for (; !tabelas.atEnd(); tabelas.moveNext()) {
        encontradas << tabelas.text(QStringLiteral("name"));
    }
    esperadas.sort();
    EXPECT_EQ(encontradas, esperadas);
    // The count of 22 catches an entry dropped from kTabelas itself, which the equality above
    // would not notice.
    EXPECT_EQ(esperadas.size(), 22);
}

TEST_F(Esquema64Test, ChavesComSeusNomes) {
    for (const char* k : kChaves) {
        const QString def = QString::fromLatin1(k);
        const QString tabela = def.section(u' ', 0, 0);
        // The second word ends with the colon that introduces the columns; chopped(1) strips it,
        // so 'COB_CODSBG:' becomes COB_CODSBG.
        const QString nome = def.section(u' ', 1, 1).chopped(1);
        const QString sql =
            conexao
                .scalar(QStringLiteral(
                            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                        {tabela})
                .toString();
        // Only the constraint name is checked, one table at a time, so a name that appears in two
        // tables, as PLL_CODSBG does, passes here; the key columns themselves are checked through
        // pk above.
        EXPECT_TRUE(sql.contains(QStringLiteral("CONSTRAINT %1 PRIMARY KEY").arg(nome)))
            << sql.toStdString();
    }
}

TEST_F(Esquema64Test, LinhasIniciais) {
    auto flag =
        conexao.query(QStringLiteral("SELECT FLAG_RESP, FLAG_VERSAO FROM FLAG WHERE CHAVE = 1"));
    ASSERT_EQ(flag.recordCount(), 1);
    EXPECT_EQ(flag.text(QStringLiteral("FLAG_VERSAO")), QStringLiteral("6.4"));
    // Counting all rows confirms that CHAVE 1 is the only FLAG row.
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT count(*) FROM FLAG")).toInt(), 1);

    // Ramo descending, then coverage ascending, fixes the expected order: six coverages for ramo
    // 930, then five each for 825 and 817, sixteen rows in all.
    auto rc = conexao.query(QStringLiteral(
        "SELECT RC_COD_RAMO, RC_COD_COB, RC_DESCR FROM RAMO_COBERTURA ORDER BY RC_COD_RAMO DESC, "
        "RC_COD_COB"));
    QStringList linhas;
    for (; !rc.atEnd(); rc.moveNext()) {
        // Each row becomes 'ramo/coverage description', and the rows are joined with semicolons,
        // so one string comparison checks both content and order.
        linhas << QStringLiteral("%1/%2 %3")
                      .arg(rc.text(QStringLiteral("RC_COD_RAMO")),
                           rc.text(QStringLiteral("RC_COD_COB")),
                           rc.text(QStringLiteral("RC_DESCR")));
    }
    EXPECT_EQ(linhas.join(u';'),
              QStringLiteral("930/19 MN;930/27 IEA;930/35 IPA;930/43 IPD;930/56 PRIT;930/57 HO;"
                             "825/27 MA;825/35 IP;825/51 DMH;825/54 MAJ;825/55 DIT;"
                             "817/27 MA;817/35 IP;817/51 DMH;817/54 MAJ;817/55 DIT"));
    // The other tables start empty.
    for (const auto& t : kormov::esquema64()) {
        // esquema64() is walked here, not kTabelas, so every table it creates is checked.
        if (t.nome != u"FLAG" && t.nome != u"RAMO_COBERTURA") {
            EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t.nome)).toInt(),
                      0)
                << t.nome.toStdString();
        }
    }
}

TEST_F(Esquema64Test, RegrasDasColunas) {
    // A limit row without its minimum is accepted; without its maximum it is not.
    EXPECT_NO_THROW(
        conexao.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("1234567890001"), 1, 1, 930, 19, QVariant(), 1000.0}));
    // The first insert leaves only PLL_LIMITE_CAP_MIN null, and that column has no NOT NULL. This
    // one leaves PLL_LIMITE_CAP_MAX null, which its NOT NULL refuses with platform::Error.
    EXPECT_THROW(
        conexao.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("1234567890001"), 1, 1, 930, 27, 0, QVariant()}),
        platform::Error);
    // Text compares without regard to case, in keys and in queries alike.
    EXPECT_THROW(conexao.execute(QStringLiteral("INSERT INTO RAMO_COBERTURA VALUES (?, ?, ?)"),
                                 {930, 19, QStringLiteral("x")}),
                 platform::Error);
    // The insert above repeats (930, 19), a key already among the seeded rows. Here maj matches
    // the two seeded MAJ rows, under ramos 825 and 817.
    EXPECT_EQ(conexao
                  .scalar(QStringLiteral("SELECT count(*) FROM RAMO_COBERTURA WHERE RC_DESCR = ?"),
                          {QStringLiteral("maj")})
                  .toInt(),
              2);
    // Dates are kept as their 'YYYY/MM/DD' text, so they sort as dates.
    conexao.execute(
        QStringLiteral("INSERT INTO CONTROLES (LOG_CODSBG, LOG_DATA, LOG_HORA) VALUES (?, ?, ?)"),
        {QStringLiteral("1234567890001"), QDate(2005, 5, 14), QStringLiteral("09:07:05")});
    // Reading the bound QDate back as a string shows the stored form exactly, including the
    // zero-padded month and day.
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT LOG_DATA FROM CONTROLES")).toString(),
              QStringLiteral("2005/05/14"));
}

TEST_F(Esquema64Test, BancoNovoNaoSobrescreveArquivoExistente) {
    // A file already at the path makes criaBancoNovo throw platform::Error rather than replace the
    // file.
    EXPECT_THROW(
        kormov::criaBancoNovo(path(QStringLiteral("KORMOV.mdb")), QStringLiteral("PZLWNE")),
        platform::Error);
    // The sixteen seeded RAMO_COBERTURA rows are still present, so the existing file was left
    // untouched.
    EXPECT_EQ(conexao.scalar(QStringLiteral("SELECT count(*) FROM RAMO_COBERTURA")).toInt(), 16);
}

}  // namespace
