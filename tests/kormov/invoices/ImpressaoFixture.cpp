/*
 * Sets up the fixture for the print tests. SetUp seeds two sub-groups, chooses the print sub-group
 * and stores movements through the program's own writers via grava. It then selects the built-in
 * PDF printer and opens the print-options window. Tests drive that window with imprime, which arms
 * respondeDialogo before clicking, and read the spool file back with pdf(). The free helpers
 * filter and locate the words of a PDF that has been read back. TearDown deletes the windows and
 * flushes deferred deletions before the base teardown runs.
 */
#include "tests/kormov/invoices/ImpressaoFixture.h"

#include "kormov/common/AbridorJanelas.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/impressao/ghost.h"
#include "platform/db/Connection.h"
#include "platform/printer/PrinterInfo.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/BancoMestre.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace testsupport {

using platform::ui::MessageBoxSeam;

namespace {

// Both sub-groups get the same parameter row and plan 1 with "CG". Only kGrupoImp gets coverages
// and a capital limit, so kOutroImp has a plan but no coverages.
void povoa(platform::db::Connection& banco) {
    for (const QString& codigo : {kGrupoImp, kOutroImp}) {
        insereParametro(
            banco, {codigo, QStringLiteral("FILIAL NORTE"), QStringLiteral("2026/12/20"),
                    QStringLiteral("2008/04/01"), QStringLiteral("2008/04/30"),
                    QStringLiteral("2026/12/01"), QStringLiteral("2008/03/10"), QStringLiteral("S"),
                    QStringLiteral("N"), 930, 0});
        // Must follow insereParametro, because an UPDATE on a sub-group row that does not yet
        // exist changes nothing.
        banco.execute(QStringLiteral("UPDATE PARAMETRO SET SBG_ESTIPULANTE = ?, SBG_UOP = ? "
                                     "WHERE SBG_CODSBG = ?"),
                      {QStringLiteral("ESTIPULANTE TESTE LTDA"), QStringLiteral("0321"), codigo});
        inserePlano(banco, codigo, 1, QStringLiteral("CG"));
    }
    // A coverage whose code sorts before the principal's, obligatory.
    banco.execute(
        QStringLiteral("INSERT INTO RAMO_COBERTURA (RC_COD_RAMO, RC_COD_COB, RC_DESCR) "
                       "VALUES (930, 10, 'AUXFUN')"));
    // Inserts a coverage into plan 1 of kGrupoImp and then sets its NUM_SUSEP, matched by
    // sub-group, ramo and coverage. Each (ramo, cob) pair must therefore be distinct, or the
    // UPDATE would overwrite an earlier coverage's number.
    const auto cobertura = [&](int ramo, int cob, double perc, const char* p, const char* o,
                               const char* susep) {
        insereCobertura(banco, kGrupoImp, 1, 1, ramo, cob, perc, QString::fromLatin1(p),
                        QString::fromLatin1(o));
        banco.execute(QStringLiteral("UPDATE PLANO_COBERTURA SET NUM_SUSEP = ? WHERE "
                                     "COB_CODSBG = ? AND COB_COD_RAMO = ? AND COB_COD_COB = ?"),
                      {QString::fromLatin1(susep), kGrupoImp, ramo, cob});
    };
    // Coverage 930/10 is inserted third, after 19 and 27, so insertion order differs from code
    // order.
    cobertura(930, 19, 100, "S", "S", "15414.000001/01-11");
    cobertura(930, 27, 50, "N", "S", "15414.000002/02-22");
    cobertura(930, 10, 30, "N", "S", "15414.000003/03-33");
    cobertura(825, 35, 100, "N", "N", "15414.000004/04-44");
    cobertura(930, 57, 100, "N", "N", "15414.000005/05-55");
    cobertura(817, 54, 100, "N", "N", "15414.000006/06-66");
    // Capital limits of 10000 to 80000 apply only to ramo 930, coverage 27, plan 1, dependent type
    // 1 of kGrupoImp.
    banco.execute(QStringLiteral("INSERT INTO PLANO_LIMITE_COB (PLL_CODSBG, PLL_PLANO, "
                                 "PLL_TIPO_DEP, PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, "
                                 "PLL_LIMITE_CAP_MAX) VALUES (?, 1, 1, 930, 27, 10000, 80000)"),
                  {kGrupoImp});
}

}  // namespace

// The order matters: the base SetUp provides conexao, povoa must run before carrega so the loaded
// data includes the seeded rows, and the sub-group must be chosen before grava writes under
// contexto.
void ImpressaoTest::SetUp() {
    JanelaMestreTest::SetUp();
    povoa(conexao);
    carrega();
    escolheSubgrupo(kGrupoImp);
    ASSERT_EQ(contexto.Subgrupo_Atual.Codigo, kGrupoImp);

    // Fields follow MovimentoTeste's order: cpf, tipo, titular, nome, tpmov, flag, plano,
    // certificado, sexo, estadoCivil, salary in cents, matricula, cargo, capitais. Bruno is the
    // only tipo 2 row and points at kAna as titular.
    const std::vector<MovimentoTeste> movimentos{
        {kAna,
         1,
         0,
         QStringLiteral("ANA SOUZA"),
         1,
         QStringLiteral("N"),
         1,
         0,
         2,
         2,
         QStringLiteral("300000"),
         QStringLiteral("M001"),
         QStringLiteral("ANALISTA"),
         {{930, 19, 100000}, {825, 35, 20000}, {817, 54, 5000}}},
        {kBruno,
         2,
         kAna,
         QStringLiteral("BRUNO SOUZA"),
         1,
         QStringLiteral("N"),
         1,
         0,
         1,
         2,
         QStringLiteral("0"),
         QString(),
         QString(),
         {{930, 19, 50000}}},
        {kCarlos,
         1,
         0,
         QStringLiteral("CARLOS LIMA"),
         2,
         QStringLiteral("S"),
         1,
         12345,
         1,
         1,
         QStringLiteral("450050"),
         QStringLiteral("M003"),
         QStringLiteral("GERENTE"),
         {{930, 19, 150000}}},
        {kDaniela,
         1,
         0,
         QStringLiteral("DANIELA ROCHA"),
         0,
         QStringLiteral("N"),
         1,
         777,
         2,
         5,
         QStringLiteral("0"),
         QStringLiteral("M004"),
         QString(),
         {{930, 19, 10000}}},
        {kEduardo,
         1,
         0,
         QStringLiteral("EDUARDO MELO"),
         7,
         QStringLiteral("X"),
         1,
         888,
         1,
         3,
         QStringLiteral("100000"),
         QStringLiteral("M005"),
         QString(),
         {{930, 19, 10000}}},
        {kFabio,
         1,
         0,
         QStringLiteral("FABIO D AVILA"),
         4,
         QStringLiteral("S"),
         1,
         999,
         1,
         4,
         QStringLiteral("100000"),
         QStringLiteral("M006"),
         QString(),
         {{930, 19, 10000}}},
        {kGustavo,
         1,
         0,
         QStringLiteral("GUSTAVO PINTO"),
         4,
         QStringLiteral("N"),
         1,
         0,
         1,
         1,
         QStringLiteral("200000"),
         QStringLiteral("M007"),
         QString(),
         {{930, 19, 200000}}},
        {kJose50,
         1,
         0,
         QStringLiteral("JOSE 50% ANTUNES"),
         2,
         QStringLiteral("S"),
         1,
         1001,
         1,
         1,
         QStringLiteral("100000"),
         QStringLiteral("M008"),
         QString(),
         {{930, 19, 10000}}},
        {kJoseLongo,
         1,
         0,
         QStringLiteral("JOSE 500 SILVA DE OLIVEIRA PEREIRA SANTOS"),
         2,
         QStringLiteral("S"),
         1,
         1002,
         1,
         1,
         QStringLiteral("100000"),
         QStringLiteral("M009"),
         QString(),
         {{930, 19, 10000}}},
    };
    // Each grava refills the shared Coberturas_Plano, so one movement's capitals never carry into
    // the next.
    for (const MovimentoTeste& m : movimentos) {
        grava(m);
    }
    // Has the same CPF as Ana but belongs to kOutroImp. Its capitais default to empty, so no
    // coverage rows are written for it.
    MovimentoTeste alheio{kAna, 1, 0, QStringLiteral("ALHEIO"), 1, QStringLiteral("N")};
    alheio.codsbg = kOutroImp;
    grava(alheio);

    // The PDF printer is selected before the window opens, so every job goes to the PDF spool that
    // pdf() reads.
    contexto.Printer.select(platform::printer::pdfPrinter());
    imprimir =
        &contexto.Janelas->abre(QStringLiteral("frmImprimir"), kormov::Origem::MenuManutencao);
    ASSERT_TRUE(imprimir);
    // Clears the messages raised during setup so that mensagens() reports only what the test
    // itself triggers.
    MessageBoxSeam::clear();
}

void ImpressaoTest::TearDown() {
    // Only the first child with each name is deleted. Deleting frmImprimir also nulls the QPointer
    // imprimir.
    for (const char* nome : {"FrmImpDSA", "frmImprimir"}) {
        if (QWidget* j = area->findChild<QWidget*>(QString::fromLatin1(nome))) {
            delete j;
        }
    }
    // Runs the deleteLater requests queued while the windows closed, before the base teardown
    // tears down the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MessageBoxSeam::clear();
    JanelaMestreTest::TearDown();
}

// Writes a movement the way saving does: it fills the shared Registro_Movimento and
// Coberturas_Plano, then calls the program's writers. Dates, documents and origin fields are fixed
// for every movement.
void ImpressaoTest::grava(const MovimentoTeste& m) {
    auto& r = contexto.Registro_Movimento;
    r.Tipo = QString::number(m.tipo);
    // The 'f', 0 format keeps every digit: kAna 1234567890 becomes "1234567890", whereas the
    // default format would give "1.23457e+09".
    r.CPF = QString::number(m.cpf, 'f', 0);
    r.CPF_Titular = QString::number(m.titular, 'f', 0);
    r.Nome = m.nome;
    r.Data_Nascimento = QStringLiteral("1970/06/15");
    r.Sexo = QString::number(m.sexo);
    r.Estado_Civil = QString::number(m.estadoCivil);
    r.Tipo_Movimento = QString::number(m.tpmov);
    r.Inicio_Vigencia = QStringLiteral("2008/04/01");
    r.Matricula = m.matricula;
    r.Documento_Numero = QString();
    r.Documento_Digito = QString();
    r.Documento_Orgao = QString();
    r.Documento_Emissao = QString();
    r.Plano = QString::number(m.plano);
    r.Cargo = m.cargo;
    r.Admissao = QStringLiteral("2000/01/10");
    r.Salario = m.salarioCentavos;
    r.Data_Movimento = QStringLiteral("2008/04/05");
    r.Grupo_Origem = QStringLiteral("0");
    r.Plano_Origem = QStringLiteral("0");
    r.Beneficiario = QStringLiteral("1");
    r.Flag_Importacao = QStringLiteral("N");
    r.Flag_Duplicado = QStringLiteral("N");
    r.Certificado_Titular = QString();
    r.Salario_Anterior = QString();
    r.CPF_Novo = QString();
    r.Certificado = QString::number(m.certificado, 'f', 0);
    r.Flag_Proposta = m.flag;
    contexto.Coberturas_Plano.Itens.clear();
    for (const auto& [ramo, cob, valor] : m.capitais) {
        kormov::CoberturaPlano c;
        c.Ramo = static_cast<qint16>(ramo);
        c.Cobertura = static_cast<qint16>(cob);
        c.Valor = valor;
        contexto.Coberturas_Plano.Itens.push_back(c);
    }
    // The movement row and its coverage rows are written in one transaction and committed
    // together.
    platform::db::Transaction transacao(contexto.Conexao_Banco);
    kormov::Atualizacao escrita(contexto);
    escrita.TABELA_MOVIM_INCL(m.codsbg);
    escrita.TABELA_MOVIM_COB_INCL(m.codsbg);
    transacao.commit();
}

// Filters on kGrupoImp, so the kOutroImp movement never matches, even though it shares Ana's CPF.
QString ImpressaoTest::flag(double cpf, int tipo) {
    return contexto.Conexao_Banco
        .scalar(QStringLiteral("SELECT MOV_FLAG_PROPOSTA FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                               "AND MOV_CPF = ? AND MOV_TIPO = ?"),
                {kGrupoImp, cpf, tipo})
        .toString();
}

// A zero-delay timer runs the lambda once the modal dialog's own event loop processes events. A
// failing ASSERT inside the lambda returns only from the lambda, not from the test.
void ImpressaoTest::respondeDialogo(bool confirma) {
    QTimer::singleShot(0, [confirma] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        ASSERT_EQ(dialogo->objectName(), QStringLiteral("dlgImprimir"));
        dialogo
            ->findChild<QPushButton*>(confirma ? QStringLiteral("cmdOK")
                                               : QStringLiteral("cmdCancelar"))
            ->click();
    });
}

// respondeDialogo must be armed before the click, because the click blocks inside the modal dialog
// until the queued answer presses a button.
void ImpressaoTest::imprime(const char* opcao, bool confirma) {
    auto* botao = w<QRadioButton>(imprimir, opcao);
    ASSERT_NE(botao, nullptr);
    botao->setChecked(true);
    respondeDialogo(confirma);
    w<QPushButton>(imprimir, "Command1")->click();
    // A dialog never shown leaves its answer pending: drop it.
    QCoreApplication::processEvents();
}

QString ImpressaoTest::pdf() {
    const QString ps = path(QStringLiteral("PDF/PADRAO.PRN"));
    if (!QFile::exists(ps)) {
        return {};
    }
    static int numero = 0;
    const QString saida = path(QStringLiteral("PDF/saida%1.pdf").arg(++numero));
    EXPECT_TRUE(kormov::Converte_PS_PDF(ps, saida));
    QFile::remove(ps);
    return saida;
}

QStringList ImpressaoTest::mensagens() {
    QStringList textos;
    for (const auto& m : MessageBoxSeam::shown()) {
        textos << m.text;
    }
    return textos;
}

// simplified() trims both strings and collapses runs of whitespace, so "TOTAL    R$" matches
// "TOTAL R$".
bool contem(const QString& texto, const QString& esperado) {
    return texto.simplified().contains(esperado.simplified());
}

std::vector<PalavraPdf> palavrasDaPagina(const std::vector<PalavraPdf>& todas, int pagina) {
    std::vector<PalavraPdf> lista;
    for (const PalavraPdf& p : todas) {
        if (p.pagina == pagina) {
            lista.push_back(p);
        }
    }
    return lista;
}

// A pagina of 0 means any page. The returned pointer points into the vector and stays valid only
// while that vector lives.
const PalavraPdf* acha(const std::vector<PalavraPdf>& palavras, const QString& texto, int pagina) {
    for (const PalavraPdf& p : palavras) {
        if (p.texto == texto && (pagina == 0 || p.pagina == pagina)) {
            return &p;
        }
    }
    return nullptr;
}

// Words whose yMin lies within 2 points of topo count as the same line: with pt(2000) = 100, yMin
// values from 98 to 102 match. Words with equal xMin may come out in either order, because
// std::sort is not stable.
QStringList linhaEm(const std::vector<PalavraPdf>& palavras, int pagina, double topo) {
    std::vector<PalavraPdf> linha;
    for (const PalavraPdf& p : palavras) {
        if (p.pagina == pagina && std::abs(p.yMin - topo) <= 2) {
            linha.push_back(p);
        }
    }
    std::sort(linha.begin(), linha.end(),
              [](const PalavraPdf& a, const PalavraPdf& b) { return a.xMin < b.xMin; });
    QStringList textos;
    for (const PalavraPdf& p : linha) {
        textos << p.texto;
    }
    return textos;
}

}  // namespace testsupport
