// Shows the import window after importing a small file with rejected lines,
// on whatever display it is given, until it is ended: scripts/screenshot-importacao
// takes its picture under Xvfb.
#include "kormov/common/Contexto.h"
#include "kormov/database/Esquema64.h"
#include "kormov/import/frmImportacao.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "tests/support/CpfTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The sub-group code used for every seeded row and for the sub-group itself; its first nine
// characters are the policy prefix.
const QString kCodigo = QStringLiteral("0123456780001");

using testsupport::cpfValido;

// Builds one fixed-width record: each field is cut to its width, then padded with spaces. The
// widths add up to 215 characters; for example, "ANA LIMA" fills 8 of its 40 places and is
// followed by 32 spaces.
QString linha(const QString& cpfPessoa, const QString& nome, const QString& sexo,
              const QString& nascimento, const QString& plano) {
    QString l;
    auto campo = [&l](const QString& v, int largura) {
        l += v.left(largura).leftJustified(largura, QLatin1Char(' '));
    };
    campo(QStringLiteral("1"), 1);
    campo(QStringLiteral("1"), 1);
    // The 11-digit literal CPF given below fills 11 of these 12 places, leaving one space.
    campo(cpfPessoa, 12);
    campo(nome, 40);
    campo(nascimento, 8);
    campo(sexo, 1);
    campo(QStringLiteral("2"), 1);
    campo(QStringLiteral("M-1"), 15);
    // Blank fields keep the following fields at their places.
    campo(QString(), 27);
    campo(plano, 4);
    campo(QStringLiteral("ANALISTA"), 10);
    campo(QStringLiteral("01032020"), 8);
    campo(QStringLiteral("0500000"), 7);
    campo(QString(), 80);
    return l;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    // Points KORMOV_PASTA at the temporary folder, which is removed with pasta when main returns.
    qputenv("KORMOV_PASTA", pasta.path().toUtf8());

    kormov::Contexto ctx;
    // A new database in the same folder, filled below with what the sub-group's one plan 1 needs:
    // parameters, coverage and salary scale.
    ctx.Conexao_Banco = kormov::criaBancoNovo(
        QDir(pasta.path()).filePath(QStringLiteral("KORMOV.mdb")), QStringLiteral("TELA"));
    auto& banco = ctx.Conexao_Banco;
    banco.execute(QStringLiteral("INSERT INTO PARAMETRO (SBG_CODSBG, SBG_RAMO, SBG_BLOQ) "
                                 "VALUES (?, 930, 0)"),
                  {kCodigo});
    banco.execute(QStringLiteral("INSERT INTO PLANO (PLA_CODSBG, PLA_PLANO, PLA_TIPO_ESCALA, "
                                 "PLA_TIPO_COBERT, PLA_TPCONJ, PLA_TPDEPEND, PLA_IDADE_MIN, "
                                 "PLA_IDADE_MAX, PLA_IDADE_IMPL, PLA_VAL_ASSIST1, "
                                 "PLA_VAL_ASSIST2, PLA_COD_SERV1, PLA_COD_SERV2, "
                                 "PLA_IDC_COB_FILHO) "
                                 "VALUES (?, 1, 'MS', 'VG', 2, 2, 18, 65, 0, 0, 0, 0, 0, 'A')"),
                  {kCodigo});
    banco.execute(QStringLiteral("INSERT INTO PLANO_COBERTURA (COB_CODSBG, COB_FATURA, "
                                 "COB_REFATURA, COB_PLANO, COB_TIPO, COB_COD_RAMO, COB_COD_COB, "
                                 "COB_PERCCOB, COB_FLG_PRINC, COB_FLG_OBRIG) "
                                 "VALUES (?, 0, 0, 1, 1, 930, 19, 100, 'S', 'S')"),
                  {kCodigo});
    banco.execute(QStringLiteral("INSERT INTO ESCALA (ESC_CODSBG, ESC_PLANO, ESC_MULTSAL, "
                                 "ESC_CAPMIN, ESC_CAPMAX) VALUES (?, 1, 10, 10000, 400000)"),
                  {kCodigo});
    auto& s = ctx.Subgrupo_Atual;
    s.Codigo = kCodigo;
    s.Prefixo_Apolice = kCodigo.left(9);
    s.SBG_INICVIG = QDate(2025, 1, 1);
    s.SBG_TERMVIG = QDate(2025, 12, 31);
    s.SBG_DTULTENV = QDate(2024, 12, 10);
    s.derivaDatas();
    s.SBG_DPS = s.SBG_IMPRDPS = s.SBG_FLG_ACEITO = s.SBG_NOVO = QStringLiteral("N");
    s.SBG_FLG_MIGR = QStringLiteral("S");
    s.SBG_TPIMPORT = 1;

    QByteArray arquivo;
    // Five records. Unlike the first two, the third has a literal CPF and sex F, the fourth the
    // date 31022001 and plan 0009, and the fifth sex 2.
    for (const QString& l : {
             linha(cpfValido(111444777), QStringLiteral("JOAO DA SILVA"), QStringLiteral("1"),
                   QStringLiteral("15061980"), QStringLiteral("0001")),
             linha(cpfValido(222555888), QStringLiteral("JOSÉ DE ARAÚJO"), QStringLiteral("1"),
                   QStringLiteral("15061980"), QStringLiteral("0001")),
             linha(QStringLiteral("12345678900"), QStringLiteral("MARIA SOUZA"),
                   QStringLiteral("F"), QStringLiteral("15061980"), QStringLiteral("0001")),
             linha(cpfValido(333666999), QStringLiteral("PEDRO ALVES"), QStringLiteral("1"),
                   QStringLiteral("31022001"), QStringLiteral("0009")),
             linha(cpfValido(444777111), QStringLiteral("ANA LIMA"), QStringLiteral("2"),
                   QStringLiteral("01011990"), QStringLiteral("0001")),
         }) {
        // Encoded in Windows-1252, so each accented letter takes one byte, with CRLF line ends.
        arquivo += platform::text::encodeWindows1252(l) + "\r\n";
    }
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("MOVIMENTO.TXT")));
    f.open(QIODevice::WriteOnly);
    f.write(arquivo);
    f.close();

    kormov::frmImportacao janela(ctx);
    // The size is given in twips and converted to pixels.
    janela.resize(platform::ui::twipsSize(6300, 7380));
    janela.move(40, 40);
    janela.show();
    // Each label is hidden only if present, since findChild yields null otherwise.
    for (const char* nome : {"Label6", "Label7", "Label8"}) {
        if (auto* w = janela.findChild<QWidget*>(QString::fromLatin1(nome))) {
            w->hide();
        }
    }
    auto* pastas = janela.findChild<kormov::ListaPastas*>(QStringLiteral("DirImportacao"));
    pastas->setPath(pasta.path());
    // The file list reads the folder once mudou is emitted; the first entry listed is then chosen
    // and double-clicked, as the user chooses it.
    emit pastas->mudou();
    auto* arquivos = janela.findChild<kormov::ListaArquivos*>(QStringLiteral("FileImportacao"));
    QListWidgetItem* item = arquivos->item(0);
    arquivos->setCurrentItem(item);
    emit arquivos->itemDoubleClicked(item);

    // The question and the notices are answered as a user would: not the
    // whole population, then OK.
    platform::ui::MessageBoxSeam::arm();
    platform::ui::MessageBoxSeam::setNextAnswer(platform::ui::Answer::No);
    janela.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Printed and flushed once the import has run, so whatever waits on stdout knows the window is
    // ready to capture.
    std::printf("pronto\n");
    std::fflush(stdout);
    // Keeps the window up until the application is ended.
    return app.exec();
}
