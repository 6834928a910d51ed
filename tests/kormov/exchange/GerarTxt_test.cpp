// The send file: header, details and trailer, scrambled, in "ENV".
#include "kormov/exchange/GerarTxt.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/exchange/LeituraSubgrupo.h"
#include "platform/errors/Error.h"
#include "platform/text/Windows1252.h"
#include "tests/kormov/exchange/ConexaoFixture.h"

#include <QDir>

namespace exchangetest {
namespace {

using platform::ui::MessageBoxSeam;

// A fixed moment, so the file name and header date are known in advance.
const QDateTime kMomento(QDate(2026, 1, 20), QTime(9, 5, 7));
// The name is group code, "_" and the moment as yyyyMMddhhmmss, here 20260120090507, followed by
// ".txt".
const QString kNome = QStringLiteral("0000012340001_20260120090507.txt");

class GerarTxtTest : public ConexaoTest {
protected:
    // The plain lines of a send file.
    QStringList linhas(const QString& nome) {
        // Lines must end in CR LF. Each one is chopped, decoded from Windows-1252 and descrambled,
        // and the empty piece after the last LF is skipped.
        const QByteArray bytes = read(QStringLiteral("ENV/") + nome);
        QStringList saida;
        for (const QByteArray& l : bytes.split('\n')) {
            if (l.isEmpty()) {
                continue;
            }
            EXPECT_TRUE(l.endsWith('\r'));
            saida << kormov::Descriptografa(platform::text::decodeWindows1252(l.chopped(1)));
        }
        return saida;
    }
};

// The titular of the fixture with his two capitals, as the file carries him.
QString detalheTitular(const QString& tpmov, const QString& dataMovimento) {
    // Field widths in order: movement 1, type 2, CPF 12, name 40, birth date 8, sex and marital
    // status 2, registration 15, document 12 + digit 1 + issuer 6 + date 8, then "0001", role 10,
    // admission 8 and salary 8. Eight 16-character coverage slots start at offset 137, and the
    // movement date follows at 265. The remaining numeric fields and 10 spaces complete the 333
    // characters.
    return tpmov + QStringLiteral("01") + QStringLiteral("011144477735") +
           QStringLiteral("JOAO DA SILVA").leftJustified(40) + QStringLiteral("15061980") +
           QStringLiteral("12") + QStringLiteral("M-1").leftJustified(15) +
           QStringLiteral("12345678").leftJustified(12) + QStringLiteral("9") +
           QStringLiteral("SSP   ") + QStringLiteral("10021998") + QStringLiteral("0001") +
           QStringLiteral("ANALISTA  ") + QStringLiteral("01032010") + QStringLiteral("00300000") +
           QStringLiteral("0930001900030000") + QStringLiteral("0930002700010000") +
           QString(6 * 16, u'0') + dataMovimento + QStringLiteral("000000000000") +
           QStringLiteral("000000000") + QStringLiteral("1") + QStringLiteral("00000000") +
           QStringLiteral("000000000") + QStringLiteral("00000000000") + QString(10, u' ');
}

// The same 300-character header as the window test, dated from `kMomento` as 20/01/2026.
const QString kCabecalho = QStringLiteral("00000012340001") + QStringLiteral("05886000000123") +
                           QStringLiteral("0000930") + QStringLiteral("20/01/2026") +
                           QStringLiteral("01/01/2026") + QStringLiteral("31/01/2026") +
                           QStringLiteral(" V6.0") + QString(230, u' ');

TEST_F(GerarTxtTest, ADependantsMovementTakesItsTitularAlong) {
    Pessoa titular;
    titular.tpmov = 0;
    pessoa(titular);
    capital(titular.cpf, 1, 930, 19, 30000);
    capital(titular.cpf, 1, 930, 27, 10000);
    Pessoa dependente;
    dependente.cpf = 52998224725;
    dependente.tipo = 3;
    dependente.titular = titular.cpf;
    dependente.nome = QStringLiteral("MARIA DA SILVA E UM NOME MUITO LONGO DEMAIS PARA O CAMPO");
    // The dependant's name is cut to 40 characters, the width of the name field.
    dependente.nome.truncate(40);
    pessoa(dependente);

    const auto nome = kormov::GerarTxt(ctx, kMomento);
    ASSERT_TRUE(nome);
    EXPECT_EQ(*nome, kNome);
    const QStringList l = linhas(kNome);
    // Header, dependant, titular and trailer.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], kCabecalho);
    EXPECT_EQ(l[0].size(), 300);
    QStringList detalhes{l[1], l[2]};
    detalhes.sort();
    EXPECT_EQ(detalhes[0].left(15), QStringLiteral("103052998224725"));
    EXPECT_EQ(detalhes[0].size(), 333);
    // With no capital, the dependant's first coverage slot at offset 137 is all zeros.
    EXPECT_EQ(detalhes[0].mid(137, 16), QString(16, u'0'));
    EXPECT_EQ(detalhes[1], detalheTitular(QStringLiteral("2"), QStringLiteral("01012026")));
    // The counts are 1 inclusion, 1 alteration, 0 exclusions, 2 in total and 0 transfers.
    EXPECT_EQ(l[3], QStringLiteral("9") + QStringLiteral("00000001") + QStringLiteral("00000001") +
                        QStringLiteral("00000000") + QStringLiteral("00000002") +
                        QStringLiteral("00000000") + QString(209, u' '));
    EXPECT_EQ(ctx.Conexao_Banco
                  .scalar(QStringLiteral("SELECT MOV_TPMOV FROM MOVIMENTO WHERE MOV_CPF = ?"),
                          {titular.cpf})
                  .toInt(),
              2);
    // Nothing but the finished file is left in the folder.
    EXPECT_EQ(QDir(path(QStringLiteral("ENV"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{kNome});
}

// A group of many lives of every kind: the file written from the rows read
// once, with the titulars taken along found in memory, is byte for byte the
// one the engine's own statements give, and leaves the same rows behind.
TEST_F(GerarTxtTest, ManyLivesGiveTheFileTheEnginesOwnStatementsGive) {
    // Movement types cycle through these seven, so i % 7 gives each titular's type.
    const int movimentos[] = {0, 1, 2, 4, 7, 3, 5};
    platform::db::Transaction povoa(ctx.Conexao_Banco);
    for (int i = 0; i < 140; ++i) {
        Pessoa t;
        t.cpf = 10000000000. + i * 10;
        t.tpmov = movimentos[i % 7];
        t.nome = QStringLiteral("JOSÉ DA CONCEIÇÃO %1").arg(i);
        // Every eleventh titular (i = 0, 11, 22, …) has a NULL registration.
        t.matricula = i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("M-%1").arg(i));
        t.dtmov = QStringLiteral("2026/01/15");
        t.salario = 1000 + i;
        pessoa(t);
        capital(t.cpf, 1, 930, 19, 30000 + i);
        if (i % 3 != 0) {
            capital(t.cpf, 1, 930, 27, 10000);
        }
        // Spouses and dependants of every movement type; some carry a
        // titular without a movement, some a titular moving himself, some
        // point at no titular of the group.
        for (int k = 1; k <= i % 4; ++k) {
            Pessoa d;
            d.cpf = t.cpf + k;
            d.tipo = k == 1 ? 2 : 3;
            // When i % 13 == 5 (i = 5, 18, 31, …) the dependants point at a CPF that no titular of
            // the group has.
            d.titular = i % 13 == 5 ? 99999999999. : t.cpf;
            d.tpmov = movimentos[(i + k) % 7];
            d.dtmov = QStringLiteral("2026/01/1%1").arg(k);
            pessoa(d);
            capital(d.cpf, d.tipo, 930, 19, 15000);
        }
    }
    // Another sub-group's rows are never read nor changed.
    ctx.Conexao_Banco.execute(QStringLiteral(
        "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_TPMOV) "
        "VALUES ('0000099990001', 10000000000, 3, 10000000000, 1)"));
    povoa.commit();

    // Rows are ordered by rowid, so the states before and after can be compared position by
    // position.
    const auto estadoAtual = [this] {
        QStringList estado;
        const auto rs = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_TPMOV FROM MOVIMENTO "
                           "ORDER BY rowid"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            estado << rs.at(i, 0).toString() + u'/' + rs.at(i, 1).toString() + u'/' +
                          rs.at(i, 2).toString() + u'/' + rs.at(i, 3).toString();
        }
        return estado;
    };
    const auto gera = [&](bool leituraUnica) {
        // The transaction is never committed. The comparison relies on the second run seeing the
        // rows as `povoa` committed them.
        platform::db::Transaction desfeita(ctx.Conexao_Banco);
        kormov::LeituraSubgrupo lidos =
            kormov::LeituraSubgrupo::le(ctx.Conexao_Banco, ctx.Subgrupo_Atual.Codigo);
        EXPECT_TRUE(lidos.comparavel);
        // With `false` the file comes from the engine's statements, and with `true` from the rows
        // read once. Both must give the same bytes and the same rows.
        lidos.comparavel = leituraUnica;
        EXPECT_EQ(kormov::GerarTxt(ctx, lidos, kMomento), kNome);
        return std::pair{read(QStringLiteral("ENV/") + kNome), estadoAtual()};
    };
    const QStringList antes = estadoAtual();
    const auto [arquivoMotor, estadoMotor] = gera(false);
    const auto [arquivo, estado] = gera(true);
    EXPECT_EQ(arquivo, arquivoMotor);
    EXPECT_EQ(estado, estadoMotor);
    // The group is large and some titulars did travel along.
    EXPECT_GT(linhas(kNome).size(), 200);
    ASSERT_EQ(estado.size(), antes.size());
    int levados = 0;
    for (int i = 0; i < estado.size(); ++i) {
        // A changed row here is one whose movement type was rewritten because its titular
        // travelled along. More than five are expected.
        levados += estado[i] != antes[i] ? 1 : 0;
    }
    EXPECT_GT(levados, 5);
}

TEST_F(GerarTxtTest, TheTrailerCountsEachCode) {
    const struct {
        int tpmov;
        double cpf;
    } linhasMov[] = {{1, 1}, {1, 2}, {1, 3}, {7, 4}, {4, 5}, {4, 6}, {3, 7}, {5, 8}, {0, 9}};
    for (const auto& m : linhasMov) {
        Pessoa p;
        p.cpf = m.cpf;
        p.tpmov = m.tpmov;
        p.dtmov = QStringLiteral("2026/01/15");
        pessoa(p);
    }
    ASSERT_TRUE(kormov::GerarTxt(ctx, kMomento));
    const QStringList l = linhas(kNome);
    ASSERT_EQ(l.size(), 8);
    // The counts are 3 inclusions, 0 alterations, 1 exclusion (type 7), 6 in total and 2 transfers
    // (type 4).
    EXPECT_EQ(l.last(), QStringLiteral("9000000030000000000000001000000060000000") +
                            QStringLiteral("2") + QString(209, u' '));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(l[i].size(), 333);
        if (l[i].startsWith(u'7')) {
            // The exclusion carries its movement date 2026/01/15 as "15012026" at offset 265,
            // after the eight coverage slots.
            EXPECT_EQ(l[i].mid(265, 8), QStringLiteral("15012026"));
        }
    }
}

TEST_F(GerarTxtTest, NothingToSendWritesNoFile) {
    Pessoa p;
    // A lone movement of type 3 is never sent, so there is nothing to write.
    p.tpmov = 3;
    pessoa(p);
    EXPECT_FALSE(kormov::GerarTxt(ctx, kMomento));
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.startsWith(
        QStringLiteral("Não há movimento a ser enviado para a vigência desta competência")));
    EXPECT_TRUE(MessageBoxSeam::shown()[0].text.endsWith(QStringLiteral("Telefone: 0800-3141500")));
    // Passes whether "ENV" was never created or exists and is empty.
    EXPECT_FALSE(QDir(path(QStringLiteral("ENV"))).exists() &&
                 !QDir(path(QStringLiteral("ENV"))).isEmpty());
}

TEST_F(GerarTxtTest, ShortCompanyCodesArePaddedAndAMissingParameterRowRaises) {
    defineParametro(QStringLiteral("SBG_CIA"), QStringLiteral("58"));
    defineParametro(QStringLiteral("SBG_UOP"), QStringLiteral("123"));
    Pessoa p;
    pessoa(p);
    ASSERT_TRUE(kormov::GerarTxt(ctx, kMomento));
    const QString cabecalho = linhas(kNome).first();
    EXPECT_EQ(cabecalho.size(), 300);
    // The company code "58" is left-justified to 5 characters and the unit "123" to 9, filling the
    // 14 characters at offset 14.
    EXPECT_EQ(cabecalho.mid(14, 14), QStringLiteral("58   123      "));

    ctx.Conexao_Banco.execute(QStringLiteral("DELETE FROM PARAMETRO"));
    try {
        kormov::GerarTxt(ctx, kMomento.addSecs(1));
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::erroPrograma);
        EXPECT_EQ(e.description(),
                  QStringLiteral("Não encontrado parâmetros do Grupo - Arquivo não gerado"));
    }
    EXPECT_EQ(QDir(path(QStringLiteral("ENV"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{kNome});
}

TEST_F(GerarTxtTest, AValueWiderThanItsFieldRaisesAndLeavesNoFile) {
    Pessoa p;
    // The salary 1000000 with two decimals needs 9 digits, one more than its 8-digit field.
    p.salario = 1000000;
    pessoa(p);
    EXPECT_THROW(kormov::GerarTxt(ctx, kMomento), platform::Error);
    // The failed write leaves no file under the expected name.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("ENV/")) + kNome));
}

}  // namespace
}  // namespace exchangetest
