/*
 * Checks how `SubgrupoAtual::carregaParametro` turns one PARAMETRO row into fields and derived
 * dates. The fixture's `gravaParametro` rewrites the table with a single row. `carrega` reads that
 * row back into a fresh object, so each case sees only its own values.
 */
#include "kormov/database/SubgrupoAtual.h"
#include "tests/support/BancoTeste.h"

namespace {

class SubgrupoAtualTest : public testsupport::BancoTeste {
protected:
    void gravaParametro(const QVariant& inicio, const QVariant& ultimoEnvio, int ramo) {
        // The table is emptied first, so `SELECT *` in `carrega` returns exactly the one row
        // written here.
        conexao.execute(QStringLiteral("DELETE FROM PARAMETRO"));
        conexao.execute(
            QStringLiteral(
                "INSERT INTO PARAMETRO (SBG_CODSBG, SBG_DPS, SBG_NOVO, SBG_MATR, SBG_IMPRDPS, "
                "SBG_FLG_MIGR, SBG_FLG_ACEITO, SBG_TPIMPORT, SBG_INICVIG, SBG_TERMVIG, "
                "SBG_DTULTFAT, SBG_DTULTENV, SBG_DAT_EMIS_FATURA, SBG_RAMO, "
                "SBG_TIPO_GRUPO_FAT) VALUES (?, 'N', 'S', 'S', 'N', 'N', 'N', 2, ?, "
                "'2007/04/30', '2007/03/05', ?, NULL, ?, 'P ')"),
            {QStringLiteral("1234567890001"), inicio, ultimoEnvio, ramo});
    }
    kormov::SubgrupoAtual carrega() {
        kormov::SubgrupoAtual s;
        s.carregaParametro(conexao.query(QStringLiteral("SELECT * FROM PARAMETRO")));
        return s;
    }
};

TEST_F(SubgrupoAtualTest, CamposEDatasDerivadas) {
    const struct {
        const char* inicio;
        const char* ultimoEnvio;
        int ramo;
        QDate menosMes;
        QDate menosDia;
        QDate envio;
        qint16 ramoAP;
    } casos[] = {
        {"2007/03/31", "2007/03/01", 825, QDate(2007, 2, 28), QDate(2007, 3, 30), QDate(2007, 3, 1),
         825},
        {"2007/03/31", "2007/01/15", 930, QDate(2007, 2, 28), QDate(2007, 3, 30),
         QDate(2007, 3, 31), 817},
        {"2008/03/31", "2008/02/29", 817, QDate(2008, 2, 29), QDate(2008, 3, 30),
         QDate(2008, 2, 29), 817},
        {"2007/01/01", "2006/12/01", 817, QDate(2006, 12, 1), QDate(2006, 12, 31),
         QDate(2006, 12, 1), 817},
    };
    for (const auto& c : casos) {
        gravaParametro(QString::fromLatin1(c.inicio), QString::fromLatin1(c.ultimoEnvio), c.ramo);
        const auto s = carrega();
        SCOPED_TRACE(c.inicio);
        EXPECT_EQ(s.Vigencia_Menos_Mes, c.menosMes);
        EXPECT_EQ(s.Vigencia_Menos_Dia, c.menosDia);
        EXPECT_EQ(s.SBG_DTULTENV, c.envio);
        EXPECT_EQ(s.SBG_RAMO, c.ramo);
        EXPECT_EQ(s.Ramo_AP, c.ramoAP);
    }
    // Reloads whatever row the last case left, to check the columns that are the same in every
    // case.
    const auto s = carrega();
    EXPECT_EQ(s.SBG_DPS, QStringLiteral("N"));
    EXPECT_EQ(s.SBG_NOVO, QStringLiteral("S"));
    EXPECT_EQ(s.SBG_TPIMPORT, 2);
    EXPECT_EQ(s.SBG_TERMVIG, QDate(2007, 4, 30));
    EXPECT_EQ(s.SBG_DTULTFAT, QDate(2007, 3, 5));
    // The row stores NULL here, and it loads as an invalid date.
    EXPECT_FALSE(s.SBG_DAT_EMIS_FATURA.isValid());
    // The row stores 'P ' with a trailing space, and the field compares equal to "P".
    EXPECT_EQ(s.SBG_TIPO_GRUPO_FAT, QStringLiteral("P"));
    // The code and its markers stay the caller's.
    EXPECT_EQ(s.Codigo, kormov::SubgrupoAtual::kNenhum);
    EXPECT_FALSE(s.temCodigo());
}

}  // namespace
