// The error report and the log line, through the library created by ProgID.
#include "korconn/KorConn.h"
#include "platform/com/CriarObjeto.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessageBox.h"
#include "tests/korconn/BibliotecaInstalada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

namespace korconn::teste {
namespace {

using platform::Error;
using platform::com::CriarObjeto;
using platform::ui::MessageBoxSeam;

// A single NUL byte, used to build the expected log lines.
const QByteArray NUL(1, '\0');

// Fixture whose Relatar makes the error pending and then calls Tratar on a new _Erro object; Log
// returns an empty array when the log file cannot be opened.
class ErroTratar : public BibliotecaInstalada {
protected:
    // As the program's handlers do: the error is made pending, then reported.
    static void Relatar(const Error& erro) {
        platform::com::setErrorInfo(erro);
        CriarObjeto<_Erro>(ProgIdErro)->Tratar();
    }

    QByteArray Log() const {
        QFile log(path(QStringLiteral("LOG/kormovlog.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

// Expected message-box text, with the error number, place and description filled in.
QString Relatorio(std::int32_t numero, const QString& local, const QString& descricao) {
    return QStringLiteral(
               "Durante o processamento da operação, foi encontrado o seguinte erro:\r\n"
               "Número do Erro: %1\r\n"
               "Local do Erro: %2\r\n"
               "Descrição do Erro: %3\r\n"
               "\r\n"
               "Favor anotar todo o conteúdo desta tela e entrar em contato com nosso \r\n"
               "Departamento de Informática - HelpKor\r\n"
               "Telefone: 0800 - 3141500\r\n"
               "\r\n"
               "Para esclarecimentos posteriores, esta notificação foi gravada em arquivo de "
               "Log\r\n")
        .arg(numero)
        .arg(local, descricao);
}

// Expected log field: the text encoded as Windows-1252 and padded with NULs to the width only when
// it is non-empty and shorter. A longer text is kept whole and an empty one stays empty. Example:
// "x" at 255 gives 'x' followed by 254 NULs.
QByteArray Campo(const QString& texto, int largura) {
    QByteArray bytes = platform::text::encodeWindows1252(texto);
    if (!bytes.isEmpty() && bytes.size() < largura) {
        bytes += QByteArray(largura - bytes.size(), '\0');
    }
    return bytes;
}

// Checks one log line: its date field, then every byte after it.
void ConfereLinha(const QByteArray& linha, const QByteArray& local, const QByteArray& mensagem) {
    // The first 19 bytes must be the date and time as dd/dd/dddd dd:dd:dd.
    const QString data = QString::fromLatin1(linha.left(19));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(data)
                    .hasMatch())
        << data.toStdString();
    // After the date come two NULs, the place field, a NUL, the message field, a NUL, 255 NULs and
    // CRLF. With full fields that is 19+2+60+1+255+1+255 = 593 bytes plus CRLF, which gives the
    // 595 used below.
    const QByteArray esperado =
        NUL + NUL + local + NUL + mensagem + NUL + QByteArray(255, '\0') + "\r\n";
    EXPECT_EQ(linha.mid(19).toHex(), esperado.toHex());
}

// Rows: a short place padded to 60; a 70-byte place kept whole (603); an empty place giving an
// empty field (533); CRLF in the message written as NUL '-' NUL; blanks around both texts trimmed
// while inner ones are kept.
TEST_F(ErroTratar, ReportsInABoxAndLogsOneFixedWidthLine) {
    const struct {
        const char* caso;
        QString fonte;
        QString descricao;
        QByteArray campoLocal;
        QByteArray campoMensagem;
        int tamanho;
    } casos[] = {
        {"place of 31, message of 18", QStringLiteral("Fatura - Receber Arquivo Do FTP"),
         QStringLiteral("Arquivo não existe"),
         Campo(QStringLiteral("Fatura - Receber Arquivo Do FTP"), 60),
         Campo(QStringLiteral("Arquivo não existe"), 255), 593},
        {"place longer than its field", QString(70, u'P'), QStringLiteral("x"), QByteArray(70, 'P'),
         Campo(QStringLiteral("x"), 255), 603},
        {"empty place", QString(), QStringLiteral("x"), QByteArray(),
         Campo(QStringLiteral("x"), 255), 533},
        {"two lines", QStringLiteral("Módulo FTP - Conectar"),
         QStringLiteral("Linha um\r\nLinha dois"),
         Campo(QStringLiteral("Módulo FTP - Conectar"), 60),
         Campo(QStringLiteral("Linha um") + QChar(u'\0') + u'-' + QChar(u'\0') +
                   QStringLiteral("Linha dois"),
               255),
         593},
        {"blanks around", QStringLiteral("  Geral - X  "), QStringLiteral("  com  espaço  "),
         Campo(QStringLiteral("Geral - X"), 60), Campo(QStringLiteral("com  espaço"), 255), 593},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // The log and the recorded boxes are cleared, so each row sees only its own line and box.
        QFile::remove(path(QStringLiteral("LOG/kormovlog.log")));
        MessageBoxSeam::clear();
        Relatar(Error(platform::erroPrograma, caso.fonte, caso.descricao));

        // Tratar consumes the pending error.
        EXPECT_FALSE(platform::com::errorInfo());
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        const auto& caixa = MessageBoxSeam::shown().front();
        EXPECT_EQ(caixa.title, QStringLiteral("Vantora S/A"));
        EXPECT_EQ(caixa.icon, platform::ui::Icon::Critical);
        EXPECT_EQ(caixa.buttons, platform::ui::Buttons::Ok);
        // The box number is checked against a literal, not against platform::erroPrograma.
        EXPECT_EQ(caixa.text, Relatorio(-2147221503, caso.fonte, caso.descricao));

        const QByteArray linha = Log();
        EXPECT_EQ(linha.size(), caso.tamanho + 2);
        ConfereLinha(linha, caso.campoLocal, caso.campoMensagem);
    }
}

// Neither an absent pending error nor one numbered 0 shows a box or creates the LOG folder.
TEST_F(ErroTratar, NoPendingErrorShowsAndWritesNothing) {
    platform::com::clearErrorInfo();
    CriarObjeto<_Erro>(ProgIdErro)->Tratar();
    Relatar(Error(0, QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_TRUE(MessageBoxSeam::shown().empty());
    EXPECT_FALSE(QDir(path(QStringLiteral("LOG"))).exists());
}

// Reports append lines of 595 bytes each, and the second error, erroSemArquivo, shows number
// -2147221502 in its box.
TEST_F(ErroTratar, ASecondReportAppendsASecondLine) {
    Relatar(Error(platform::erroPrograma, QStringLiteral("A"), QStringLiteral("um")));
    Relatar(Error(platform::erroSemArquivo, QStringLiteral("B"), QStringLiteral("dois")));
    const QByteArray log = Log();
    ASSERT_EQ(log.size(), 2 * 595);
    ConfereLinha(log.left(595), Campo(QStringLiteral("A"), 60), Campo(QStringLiteral("um"), 255));
    ConfereLinha(log.mid(595), Campo(QStringLiteral("B"), 60), Campo(QStringLiteral("dois"), 255));
    ASSERT_EQ(MessageBoxSeam::shown().size(), 2u);
    EXPECT_TRUE(MessageBoxSeam::shown().back().text.contains(
        QStringLiteral("Número do Erro: -2147221502\r\n")));
}

// PutCargaInicial(true), set on a separate temporary _Fatura object, still changes later reports,
// so the setting outlives that object. A place starting "Fatura" then shows as "Carga Inicial" in
// both box and log, while other places are left unchanged.
TEST_F(ErroTratar, InitialLoadModeShowsFaturaAsCargaInicial) {
    CriarObjeto<_Fatura>(ProgIdFatura)->PutCargaInicial(true);
    const struct {
        QString fonte;
        QString local;
    } casos[] = {
        {QStringLiteral("Fatura - Receber"), QStringLiteral("Carga Inicial - Receber")},
        {QStringLiteral("Movimento - Enviar"), QStringLiteral("Movimento - Enviar")},
    };
    for (const auto& caso : casos) {
        QFile::remove(path(QStringLiteral("LOG/kormovlog.log")));
        MessageBoxSeam::clear();
        Relatar(Error(platform::erroPrograma, caso.fonte, QStringLiteral("d")));
        ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
        EXPECT_EQ(MessageBoxSeam::shown().front().text,
                  Relatorio(platform::erroPrograma, caso.local, QStringLiteral("d")));
        ConfereLinha(Log(), Campo(caso.local, 60), Campo(QStringLiteral("d"), 255));
    }
}

// A plain file named LOG stands where the log folder would go. The write fails, yet Tratar throws
// nothing and still shows the report.
TEST_F(ErroTratar, ALogThatCannotBeWrittenNeverHidesTheReport) {
    QFile bloqueio(path(QStringLiteral("LOG")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_NO_THROW(
        Relatar(Error(platform::erroPrograma, QStringLiteral("Fatura - X"), QStringLiteral("d"))));
    ASSERT_EQ(MessageBoxSeam::shown().size(), 1u);
    EXPECT_EQ(MessageBoxSeam::shown().front().text,
              Relatorio(platform::erroPrograma, QStringLiteral("Fatura - X"), QStringLiteral("d")));
}

// Reporting an error stops the progress window of the same library copy: the window is hidden, the
// bar filled to 100 and the label cleared, and only the report box is shown.
TEST_F(ErroTratar, TheReportStopsTheProgressWindow) {
    const QWidgetList antes = QApplication::topLevelWidgets();
    CriarObjeto<_BarraDeProgresso>(ProgIdBarraDeProgresso)
        ->Animar(QStringLiteral("FindComp.avi"), QStringLiteral("Conectando..."),
                 QStringLiteral("Aguarde"), 6);
    QWidget* janela = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!antes.contains(w) && w->objectName() == QLatin1String("frmBarraDeProgresso")) {
            janela = w;
        }
    }
    ASSERT_NE(janela, nullptr);
    ASSERT_TRUE(janela->isVisible());

    Relatar(
        Error(platform::erroPrograma, QStringLiteral("Movimento - Enviar"), QStringLiteral("d")));
    EXPECT_FALSE(janela->isVisible());
    const auto* barra = janela->findChild<QProgressBar*>(QStringLiteral("pgbBarraDeProgresso"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->value(), 100);
    EXPECT_TRUE(
        janela->findChild<QLabel*>(QStringLiteral("lblBarraDeProgresso"))->text().isEmpty());
    EXPECT_EQ(MessageBoxSeam::shown().size(), 1u);
}

}  // namespace
}  // namespace korconn::teste
