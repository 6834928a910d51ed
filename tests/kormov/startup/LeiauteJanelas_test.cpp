// Every window of the program's window list opened at its size over a
// sub-group with sample data, as a user first sees it: each shown caption,
// option, button and list column shows its whole text, no control reaches
// out of its parent and no two shown siblings lie on each other, except the
// pairs a window layers on purpose (listed by name with the reason). With
// KORMOV_CAPTURAS naming a folder each window's picture is saved there
// (scripts/screenshot-todas).
#include "kormov/exchange/frmLOG.h"
#include "kormov/movement/EstadoDigitacao.h"
#include "kormov/startup/JanelasDoMestre.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "tests/support/FaturaTeste.h"
#include "tests/support/JanelaMestreFixture.h"
#include "tests/support/VerificaLeiaute.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

using namespace testsupport;
using kormov::Origem;
using platform::ui::MessageBoxSeam;

// People of the sub-group's pending movements, the longest names and texts a
// real list holds included.
void leiautePovoaMovimento(platform::db::Connection& banco) {
    const struct {
        double cpf;
        int tipo;
        double titular;
        const char* nome;
        int tpmov;
    } pessoas[] = {
        {52998224725, 1, 0, "MARIA APARECIDA DOS SANTOS FERREIRA LIMA", 1},
        {11144477735, 1, 0, "JOAO DA SILVA", 2},
        {12345678909, 2, 52998224725, "JOSE CARLOS DE ALBUQUERQUE MONTENEGRO", 4},
        {24681357928, 3, 52998224725, "ANA PAULA SOUZA", 5},
        {98765432100, 1, 0, "WAGNER MOURA WANDERLEY", 7},
    };
    for (const auto& p : pessoas) {
        banco.execute(
            QStringLiteral(
                "INSERT INTO MOVIMENTO (MOV_CODSBG, MOV_CPF, MOV_TIPO, MOV_IDTITCONJ, MOV_NOME, "
                "MOV_DTNASC, MOV_SEXO, MOV_ESTCIVIL, MOV_TPMOV, MOV_DTINICVIG, MOV_MATRICULA, "
                "MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_DOCTO_EMISS, "
                "MOV_SALARIO_ANT, MOV_PLANO, MOV_CARGO, MOV_ADMISSAO, MOV_SALARIO, "
                "MOV_CERTIFIC, MOV_FLAG_PROPOSTA, MOV_GRUPO_DE, MOV_PLANO_DE, MOV_BENEF, "
                "MOV_BENEFANT, MOV_FLGIMPORT, MOV_FLGDUPL, MOV_CERTIFIC_TIT, MOV_CPF_NOVO) "
                "VALUES (?, ?, ?, ?, ?, '1970/06/15', 1, 1, ?, '2026/12/01', 'M-2002', "
                "'123456789012', '9', 'SSP/SP', '10/02/1990', 0, 1, 'ANALISTA DE SISTEMAS', "
                "'2000/01/10', 123456.78, 123456789, 'S', 0, 0, 1, 1, 'N', 'N', 0, 0)"),
            {kAlfa, p.cpf, p.tipo, p.titular, QString::fromLatin1(p.nome), p.tpmov});
        banco.execute(
            QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, MOV_COB_TIPO, "
                           "MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT) VALUES (?, "
                           "?, ?, 930, 19, 1234567, 0)"),
            {kAlfa, p.cpf, p.tipo});
    }
}

// The log of sends and receptions and the pre-validation's remarks.
void leiautePovoaControles(platform::db::Connection& banco) {
    for (const auto& [sequencia, status, obs] :
         {std::tuple{1, 1, "OK"}, std::tuple{2, 3, "SALARIO DIFERENTE DO INFORMADO NA PLANILHA"}}) {
        banco.execute(QStringLiteral("INSERT INTO CONTROLES (LOG_CODSBG, LOG_DATA, LOG_HORA, "
                                     "LOG_SEQUENCIA, LOG_TIPO, LOG_STATUS, LOG_OBS, LOG_CPF, "
                                     "LOG_NOME, LOG_TITCONJ, LOG_ENVIADO, LOG_RECEBIDO) VALUES "
                                     "(?, '2026/12/15', '02:58:41', ?, 1, ?, ?, '52998224725', "
                                     "'MARIA APARECIDA DOS SANTOS FERREIRA LIMA', '1', "
                                     "'123456.78', '4512.34')"),
                      {kAlfa, sequencia, status, QString::fromUtf8(obs)});
    }
}

// A received invoice of the sub-group with a life of every movement type.
void leiautePovoaFatura(platform::db::Connection& banco) {
    FaturaTeste f(banco, kAlfa, 46, 0);
    FaturaTeste::Fatura dados;
    dados.emissao = {2026, 11, 26};
    dados.inicio = {2026, 12, 1};
    dados.termino = {2026, 12, 31};
    dados.vencimento = {2027, 1, 10};
    dados.totalPagar = 1235.55;
    f.fatura(dados);
    const char* nomes[] = {"MARIA APARECIDA DOS SANTOS FERREIRA LIMA", "JOAO DA SILVA",
                           "JOSE CARLOS DE ALBUQUERQUE MONTENEGRO"};
    qint64 certificado = 1001;
    for (int tpmov : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        FaturaTeste::Vida v;
        v.tpmov = tpmov;
        v.tpMovMult = tpmov % 6;
        v.certificado = certificado++;
        v.nome = QString::fromLatin1(nomes[tpmov % 3]);
        v.matricula = QStringLiteral("M-2002");
        v.inicio = {2026, 12, 1};
        v.premioVg = 12345.67;
        v.premioAp = 2345.67;
        v.premioTotal = 14691.34;
        v.capitais = {{930, 19, 1234567}};
        f.vida(v);
        FaturaTeste::Total t;
        t.tpmov = tpmov;
        t.qtdeVg = 1;
        t.prVg = 12345.67;
        t.prTotal = 14691.34;
        f.total(t);
    }
    for (int tipo : {1, 2, 3}) {
        FaturaTeste::Resumo r;
        r.tipo = tipo;
        r.premioLiq = 12345.67;
        r.premioBruto = 12400.12;
        r.totalPagar = 12400.12;
        f.resumo(r);
    }
}

class LeiauteJanelas;

// One window as the user reaches it: its name in the window list, what is
// done before it opens, and the sibling pairs it lays over each other.
struct LeiauteCaso {
    const char* nome;
    const char* janela;
    std::function<void(LeiauteJanelas&)> prepara;
    std::vector<SobrepostosDeProposito> sobrepostos;
    // What the user or the opener does once the window is on screen.
    std::function<void(QWidget&)> depois{};
    // Why the window's faults are not held against it yet: work under way
    // on that window mends them.
    const char* pendente = nullptr;
};

void PrintTo(const LeiauteCaso& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class LeiauteJanelas : public JanelaMestreTest, public testing::WithParamInterface<LeiauteCaso> {
public:
    void escolheVisao(QRadioButton* kormov::frmLOG::*opcao) {
        auto& escolha = static_cast<kormov::frmLOG&>(
            lista->abre(QStringLiteral("frmLOG"), Origem::JanelaPrincipal));
        (escolha.*opcao)->setChecked(true);
    }
    void escolhePlano(int indice) { escolhe("cmbPLANOS", indice); }
    // As the entry window's "consultar" opens the query: with the counts.
    void modoConsulta() { lista->estadoDigitacao().Modo_Digitacao = kormov::modo::kConsultar; }
    void escolheFatura() { contexto.Fatura_Atual = {46, 0}; }
    // The list's last entry, the registration of a new policy or group.
    void novaApolice() { escolhe("CmbSubgrupos", 2); }
    // A person of the base, with no pending movement, in the plan of age
    // bands: one the user may exclude. A received scale holds a number in
    // every column.
    void semMovimento(double cpf) {
        conexao.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 0, MOV_PLANO = 2 "
                                       "WHERE MOV_CPF = ?"),
                        {cpf});
        conexao.execute(
            QStringLiteral("UPDATE ESCALA SET ESC_MULTSAL = 0, ESC_SALARIO_MIN = 0, "
                           "ESC_SALARIO_MAX = 0 WHERE ESC_PLANO = 2"));
    }

protected:
    void SetUp() override {
        JanelaMestreTest::SetUp();
        povoaDoisSubgrupos(conexao);
        leiautePovoaMovimento(conexao);
        leiautePovoaControles(conexao);
        leiautePovoaFatura(conexao);
        carrega();
        escolheSubgrupo(kAlfa);
        MessageBoxSeam::clear();
    }
};

TEST_P(LeiauteJanelas, MostraCadaTextoInteiroSemControlesSobrepostos) {
    const LeiauteCaso& caso = GetParam();
    if (caso.prepara) {
        caso.prepara(*this);
    }
    QWidget* janela = mestre.data();
    if (QString::fromLatin1(caso.janela) != QStringLiteral("frmMestre")) {
        janela = &lista->abre(QString::fromLatin1(caso.janela), Origem::JanelaPrincipal);
    }
    QCoreApplication::processEvents();
    if (caso.depois) {
        caso.depois(*janela);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(janela->isVisible());
    const QString pasta = qEnvironmentVariable("KORMOV_CAPTURAS");
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(janela->grab().save(
            QDir(pasta).filePath(QString::fromLatin1(caso.nome) + QStringLiteral(".png"))));
    }
    const QStringList defeitos = defeitosDeLeiaute(*janela, caso.sobrepostos);
    if (caso.pendente != nullptr && !defeitos.isEmpty()) {
        GTEST_SKIP() << caso.pendente << '\n' << defeitos.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(defeitos.isEmpty()) << defeitos.join(QLatin1Char('\n')).toStdString();
}

// Where the invoice chooser places the viewer: the whole client area.
const QRect kLeiauteVisualizacao = platform::ui::twipsRect(0, 0, 11920, 7380);

// A button of a window's toolbar pressed with the pointer.
void leiauteClicaNaBarra(QWidget& janela, const char* barra, const QString& chave) {
    auto* ferramentas = janela.findChild<QToolBar*>(QString::fromLatin1(barra));
    ASSERT_NE(ferramentas, nullptr) << barra;
    for (QAction* acao : ferramentas->actions()) {
        if (acao->objectName() == chave) {
            QWidget* botao = ferramentas->widgetForAction(acao);
            ASSERT_NE(botao, nullptr);
            QTest::mouseClick(botao, Qt::LeftButton, {}, botao->rect().center());
            return;
        }
    }
    ADD_FAILURE() << "no button " << chave.toStdString();
}

// The entry window's "excluir" pressed and a stored titular's CPF typed and
// left with Tab, as the user loads a person to exclude.
void leiauteCarregaParaExcluir(QWidget& janela, const QString& cpf) {
    // On a real screen (the pictures' script) Tab leaves the box only in the
    // active window.
    janela.activateWindow();
    (void)QTest::qWaitForWindowActive(&janela);
    leiauteClicaNaBarra(janela, "Tbr_principal", kormov::modo::kExcluir);
    auto* caixa = janela.findChild<QLineEdit*>(QStringLiteral("TxtCPF"));
    ASSERT_NE(caixa, nullptr);
    QTest::mouseClick(caixa, Qt::LeftButton, {}, caixa->rect().center());
    QTest::keyClicks(caixa, cpf);
    QTest::keyClick(caixa, Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* demissao = janela.findChild<QWidget*>(QStringLiteral("TxtDatamov"));
    ASSERT_NE(demissao, nullptr);
    QStringList caixas;
    for (const auto& c : MessageBoxSeam::shown()) {
        caixas << c.text;
    }
    ASSERT_TRUE(demissao->isVisible()) << caixas.join(u'|').toStdString();
}

const LeiauteCaso kLeiauteCasos[] = {
    // Age bands for dependants: no proportional or limit frames.
    {"frmMestre", "frmMestre", [](LeiauteJanelas& t) { t.escolhePlano(1); }, {}},
    // Job titles with proportional coverages and limits: every frame shown.
    {"frmMestre_TodosOsQuadros", "frmMestre", [](LeiauteJanelas& t) { t.escolhePlano(0); }, {}},
    {"frmMestre_NovaApolice", "frmMestre", [](LeiauteJanelas& t) { t.novaApolice(); }, {}},
    {"frmManutencao", "frmManutencao", {}, {}},
    {"frmPrincipal", "frmPrincipal", {}, {}},
    {"frmPrincipal_Inclusao",
     "frmPrincipal",
     {},
     {},
     [](QWidget& j) { leiauteClicaNaBarra(j, "Tbr_principal", kormov::modo::kIncluir); }},
    // A titular loaded for exclusion: the demission date takes the
    // vigência's row.
    {"frmPrincipal_Exclusao",
     "frmPrincipal",
     [](LeiauteJanelas& t) { t.semMovimento(11144477735); },
     {},
     [](QWidget& j) { leiauteCarregaParaExcluir(j, QStringLiteral("11144477735")); }},
    {"frmConsulta", "frmConsulta", [](LeiauteJanelas& t) { t.modoConsulta(); }, {}},
    {"FrmConexao", "FrmConexao", {}, {}},
    {"frmLOG", "frmLOG", {}, {}},
    {"frmLogTXT_Historico",
     "frmLogTXT",
     [](LeiauteJanelas& t) { t.escolheVisao(&kormov::frmLOG::OptTXT); },
     {}},
    {"frmLogTXT_Controle",
     "frmLogTXT",
     [](LeiauteJanelas& t) { t.escolheVisao(&kormov::frmLOG::OptControle); },
     {}},
    {"frmLogTXT_Validacao",
     "frmLogTXT",
     [](LeiauteJanelas& t) { t.escolheVisao(&kormov::frmLOG::OptValida); },
     {}},
    // As the maintenance menu opens it: the three explanations hidden.
    {"frmImportacao",
     "frmImportacao",
     {},
     {},
     [](QWidget& j) {
         for (const char* nome : {"Label6", "Label7", "Label8"}) {
             j.findChild<QWidget*>(QString::fromLatin1(nome))->hide();
         }
     }},
    {"frmImprimir", "frmImprimir", {}, {}},
    {"FrmImpDSA", "FrmImpDSA", {}, {}},
    {"frmFatura", "frmFatura", {}, {}},
    {"FrmVisFatura",
     "FrmVisFatura",
     [](LeiauteJanelas& t) { t.escolheFatura(); },
     {},
     [](QWidget& j) { j.setGeometry(kLeiauteVisualizacao); }},
    {"FrmVisFatura_Cobranca",
     "FrmVisFatura",
     [](LeiauteJanelas& t) { t.escolheFatura(); },
     {},
     [](QWidget& j) {
         j.setGeometry(kLeiauteVisualizacao);
         auto* cobranca = j.findChild<QRadioButton*>(QStringLiteral("OptResCOB"));
         QTest::mouseClick(cobranca, Qt::LeftButton, {}, QPoint(8, cobranca->height() / 2));
     }},
    {"frmTransfInd", "frmTransfInd", {}, {}},
    {"frmTransfMassa", "frmTransfMassa", {}, {}},
    {"frmAltCap", "frmAltCap", {}, {}},
};

INSTANTIATE_TEST_SUITE_P(ListaDeJanelas, LeiauteJanelas, testing::ValuesIn(kLeiauteCasos),
                         [](const testing::TestParamInfo<LeiauteCaso>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
