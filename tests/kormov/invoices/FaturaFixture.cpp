/*
 * Builds a test database for one sub-group and writes parameter, invoice and bank-slip rows
 * straight into its tables, so the invoice windows and printing code can run without a received
 * file. FaturaTest::SetUp hands the base fixture's connection to the shared Contexto, points the
 * current sub-group at kGrupo, creates the PDF folder and arms the desktop-open seam. TearDown
 * undoes these steps in reverse before the base teardown runs. FaturaRecebidaFixture adds a
 * progress bar, a label and the REC and GST folders for tests that go through the reception. Every
 * helper writes through ctx.Conexao_Banco, so SetUp must have run first.
 */
#include "tests/kormov/invoices/FaturaFixture.h"

#include "kormov/common/impressao/FonteBarras.h"
#include "platform/shell/DesktopOpen.h"

#include <QDir>
#include <QFile>

namespace testsupport {

void FaturaTest::SetUp() {
    BancoTeste::SetUp();
    // The connection is moved, so from here on only ctx.Conexao_Banco holds it; the helpers and
    // TearDown go through ctx, not the base member.
    ctx.Conexao_Banco = std::move(conexao);
    ctx.Subgrupo_Atual.Codigo = kGrupo;
    // Printed files are written under folder()/PDF. mkpath also succeeds when the folder already
    // exists.
    QDir(folder()).mkpath(QStringLiteral("PDF"));
    // Armed here and disarmed first thing in TearDown, so the seam's state never carries over from
    // one test to the next.
    platform::shell::DesktopOpenSeam::arm();
}

void FaturaRecebidaFixture::SetUp() {
    // The base setup runs first, so ctx already holds the connection and the PDF folder already
    // exists when the widgets are attached.
    FaturaTest::SetUp();
    // Both pointers refer to members of this fixture, which live as long as ctx does for the whole
    // test.
    ctx.Barra_Progresso = &barra;
    ctx.Label_Mensagem = &rotulo;
    // REC is where the received-file tests write their input file; GST is created alongside it.
    QDir(folder()).mkpath(QStringLiteral("REC"));
    QDir(folder()).mkpath(QStringLiteral("GST"));
}

void FaturaTest::TearDown() {
    // This is the reverse of SetUp: the seam is disarmed, then the connection is closed before the
    // base fixture tears the database down.
    platform::shell::DesktopOpenSeam::disarm();
    ctx.Conexao_Banco.close();
    BancoTeste::TearDown();
}

void FaturaTest::insereParametro(const QString& tipoGrupoFat) {
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_NOME, SBG_ENDERECO, SBG_CEP, "
                       "SBG_CIDADE, SBG_ESTADO, SBG_ESTIPULANTE, SBG_ESTR_APOIO, SBG_ESTR_VENDA, "
                       "SBG_TIPO_GRUPO_FAT, SBG_BLOQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        {kGrupo, QStringLiteral("EMPRESA DE TESTE LTDA"), QStringLiteral("RUA DAS FLORES, 100"),
         QStringLiteral("01001000"), QStringLiteral("SÃO PAULO"), QStringLiteral("SP"),
         QStringLiteral("ESTIPULANTE D'OESTE S.A."), QStringLiteral("000001002"),
         QStringLiteral("000001001"), tipoGrupoFat});
    // The type is also copied into ctx.Subgrupo_Atual, so code that reads the current sub-group
    // sees the same value as the table without reloading it.
    ctx.Subgrupo_Atual.SBG_TIPO_GRUPO_FAT = tipoGrupoFat;
}

void FaturaTest::insereFatura(const Fatura& f) {
    // FAT_VALOR_SIAPE and FAT_CONTRIBUICAO are fixed at 0 in the SQL, which leaves 16 bound
    // values. cancelada is stored as 'S' or 'N' in FAT_STATUS_CANC.
    ctx.Conexao_Banco.execute(
        QStringLiteral(
            "INSERT INTO FATURA (FAT_CODSBG, FAT_FATURA, FAT_REFATURA, FAT_DTVENCTO, "
            "FAT_DTEMISS, FAT_DTINICVIG, FAT_DTTERMVIG, FAT_ACERTO_COBR, FAT_ACERTO_DEVOL, "
            "FAT_PREMIO_LIQ, FAT_VALOR_IOF, FAT_PREMIO_BRUTO, FAT_PRO_LABORE, FAT_RET_IMPOSTO, "
            "FAT_TOTAL_PAGAR, FAT_VALOR_SIAPE, FAT_STATUS_CANC, FAT_CONTRIBUICAO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)"),
        {kGrupo, f.numero, f.refatura, f.vencimento, f.emissao, f.inicio, f.termino, f.acertoCobr,
         f.acertoDevol, f.premioLiq, f.iof, f.premioBruto, f.proLabore, f.retImposto, f.totalPagar,
         f.cancelada ? QStringLiteral("S") : QStringLiteral("N")});
}

// Each default value is a distinct string, so a test can tell which column ended up where in the
// output. Amounts are text with a dot for thousands and a comma for decimals.
QVariantMap FaturaTest::boletoPadrao() const {
    QVariantMap b;
    b[QStringLiteral("BOL_PRODUTO")] = QStringLiteral("VIDA EM GRUPO");
    b[QStringLiteral("BOL_COD_BANCO")] = QStringLiteral("237-2");
    b[QStringLiteral("BOL_PARCELA")] = QStringLiteral("01");
    b[QStringLiteral("BOL_PARCELA_TOT")] = QStringLiteral("12");
    b[QStringLiteral("BOL_ACEITE")] = QStringLiteral("NAO");
    b[QStringLiteral("BOL_CARTEIRA")] = QStringLiteral("CART09");
    b[QStringLiteral("BOL_ESPECIE")] = QStringLiteral("DUPLSEG");
    b[QStringLiteral("BOL_MOEDA")] = QStringLiteral("REAL");
    b[QStringLiteral("BOL_QTDE")] = QStringLiteral("QTD7");
    b[QStringLiteral("BOL_VAL_MOEDA")] = QStringLiteral("VALMOEDA");
    b[QStringLiteral("BOL_CEDENTE")] = QStringLiteral("3381-2/0012345-6");
    b[QStringLiteral("BOL_NUMDOCTO")] = QStringLiteral("09/000012345-1");
    b[QStringLiteral("BOL_NUMREFCLI")] = QStringLiteral("REFCLI77");
    b[QStringLiteral("BOL_ENDOSSO")] = QStringLiteral("0000042");
    b[QStringLiteral("BOL_DTVENCTO")] = QStringLiteral("10/03/2005");
    // A null QString keeps the key in the map, so insereBoleto still lists this column in its
    // insert.
    b[QStringLiteral("BOL_OBS_VENCTO")] = QString();
    b[QStringLiteral("BOL_DTEMISS")] = QStringLiteral("26/01/2005");
    b[QStringLiteral("BOL_DTPROC")] = QStringLiteral("27/01/2005");
    b[QStringLiteral("BOL_BAIXA_BCO")] = QStringLiteral("BAIXA99");
    b[QStringLiteral("BOL_VAL_DOCTO")] = QStringLiteral("1.247,50");
    b[QStringLiteral("BOL_VAL_DESC")] = QStringLiteral("0,00");
    b[QStringLiteral("BOL_VAL_MULTA")] = QStringLiteral("12,35");
    b[QStringLiteral("BOL_VAL_DEDUCAO")] = QStringLiteral("100.000,01");
    b[QStringLiteral("BOL_VAL_ACRES")] = QStringLiteral("7,00");
    b[QStringLiteral("BOL_VAL_TOTAL")] = QStringLiteral("1.266,85");
    b[QStringLiteral("BOL_BARRAS")] =
        QStringLiteral("23793.38128 60000.000003 00123.456705 1 12345000124750");
    // The code gets two leading blanks and one trailing blank. The slip test still reads back
    // exactly kCodigoBarras from the printed bars.
    b[QStringLiteral("BOL_COD_BARRAS")] =
        QStringLiteral("  ") + kCodigoBarras + QStringLiteral(" ");
    b[QStringLiteral("BOL_LANCAM_FINAN")] = QStringLiteral("LANC");
    b[QStringLiteral("BOL_LOCPGTO_1")] = QStringLiteral("PAGAVEL EM QUALQUER BANCO");
    b[QStringLiteral("BOL_LOCPGTO_2")] = QStringLiteral("ATE O VENCIMENTO");
    // This adds nine instruction columns, BOL_DESCR_1 to BOL_DESCR_9, each holding INSTRUCAO
    // followed by its own index.
    for (int i = 1; i <= 9; ++i) {
        b[QStringLiteral("BOL_DESCR_%1").arg(i)] = QStringLiteral("INSTRUCAO%1").arg(i);
    }
    return b;
}

void FaturaTest::insereBoleto(qint32 fatura, int refatura, const QVariantMap& mudancas) {
    QVariantMap b = boletoPadrao();
    // Overrides replace the defaults key by key. A key that boletoPadrao lacks becomes an extra
    // column.
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it) {
        b[it.key()] = it.value();
    }
    // The key columns come first. The map's keys follow in QVariantMap's sorted order, and valores
    // grows in the same loop, so column i always matches value i.
    QStringList colunas{QStringLiteral("BOL_CODSBG"), QStringLiteral("BOL_FATURA"),
                        QStringLiteral("BOL_REFATURA")};
    QVariantList valores{kGrupo, fatura, refatura};
    for (auto it = b.begin(); it != b.end(); ++it) {
        colunas << it.key();
        valores << it.value();
    }
    // There is one placeholder per column. With no overrides, the 3 key columns plus the 39
    // default keys give 42 marks.
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) {
        marcas << QStringLiteral("?");
    }
    // Column names are spliced into the SQL text, while all values are bound.
    ctx.Conexao_Banco.execute(
        QStringLiteral("INSERT INTO BOLETO (%1) VALUES (%2)")
            .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
        valores);
}

void FaturaTest::instalaArquivoFonte() {
    // QFile::copy does not overwrite an existing file. An ASSERT inside a void helper returns only
    // from the helper, so the calling test carries on after a failure.
    ASSERT_TRUE(QFile::copy(buildPath(QStringLiteral("tools/fonte_barras/I2of5nt.ttf")),
                            kormov::Caminho_Fonte_Barras()));
}

}  // namespace testsupport
