// The library's inner routines, run from its own objects linked in.
#include "korconn/Atualizar.h"
#include "korconn/BarraDeProgresso.h"
#include "korconn/Erro.h"
#include "korconn/Fatura.h"
#include "korconn/Movimento.h"
#include "korconn/Servidor.h"
#include "korconn/modFSO.h"
#include "korconn/modFindFile.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <functional>

namespace korconn {
namespace {

using platform::Error;

// Runs library routines directly against the shared state returned by Estado(). That state is
// reset before and after each test, so values set by one test cannot leak into another.
class Modulos : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Estado() = EstadoBiblioteca{};
        // The trailing separator matters: CriarDiretorio("LOG") below lands at folder()/LOG
        // because the name is appended to this path.
        Estado().CaminhoAplicacao = folder() + u'/';
    }
    void TearDown() override {
        Estado() = EstadoBiblioteca{};
        ProgramFolderTest::TearDown();
    }
};

TEST_F(Modulos, CompletarStringPadsTrimsAndRounds) {
    const struct {
        QVariant valor;
        double largura;
        const char* preenchimento;
        const char* lado;
        const char* esperado;
    } casos[] = {
        {QStringLiteral(" ab "), 5, "0", "L", "000ab"},
        {QStringLiteral("ab"), 5, "0", "R", "ab000"},
        {QStringLiteral("ab"), 5, "0", "r", "ab000"},
        {QStringLiteral("ab"), 5, "xyz", "l", "xxxab"},
        {QStringLiteral("ab"), 4.5, "*", "L", "**ab"},
        {QStringLiteral("ab"), 5.5, "*", "R", "ab****"},
        {QStringLiteral("ab"), 2.5, "*", "L", "ab"},
        {QStringLiteral("   "), 10, "x", "L", ""},
        {QStringLiteral("abcdef"), 3, "x", "R", "abcdef"},
        {QStringLiteral("abc"), 3, "x", "L", "abc"},
        {QStringLiteral("ab"), 5, "x", "C", "ab"},
        {QStringLiteral("ab"), 5, "", "C", "ab"},
        {QStringLiteral(""), 5, "", "L", ""},
        {QVariant(12), 5, "0", "L", "00012"},
    };
    // The message names value, width and side, so a failing row can be found.
    for (const auto& c : casos) {
        EXPECT_EQ(CompletarString(c.valor, c.largura, QString::fromUtf8(c.preenchimento),
                                  QString::fromUtf8(c.lado)),
                  QString::fromUtf8(c.esperado))
            << c.valor.toString().toStdString() << " " << c.largura << " " << c.lado;
    }
}

// An empty fill with a non-empty value and side L raises 5 with the string routine's source. The
// table above shows that an empty value, or side C, with an empty fill raises nothing.
TEST_F(Modulos, CompletarStringWithAnEmptyFillDueIsAnInvalidArgument) {
    try {
        CompletarString(QStringLiteral("ab"), 5, QString(), QStringLiteral("L"));
        // FAIL leaves the test body, so the checks in the catch run only when the routine throws.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.source(), QStringLiteral("Funções - Completar String"));
    }
}

// The result is everything after the last '/'. Spaces are kept, a trailing separator gives empty
// text, and a name without a separator comes back whole.
TEST_F(Modulos, RetirarArquivoDoPathKeepsThePartAfterTheLastSeparator) {
    const struct {
        const char* caminho;
        const char* esperado;
    } casos[] = {
        {"/opt/kormov/ENV/0123456780001_20240105090307.txt", "0123456780001_20240105090307.txt"},
        {"/opt/kormov/ENV/", ""},
        {"arquivo.txt", "arquivo.txt"},
        {" /a/ b.txt ", " b.txt "},
        {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(RetirarArquivoDoPath(QString::fromUtf8(c.caminho)), QString::fromUtf8(c.esperado))
            << c.caminho;
    }
}

// From the initial value of 5, each call adds 1, reaching 100 on call 95. Call 96 drops to 95 and
// call 97 gives 96, and each result is stored in ValorAtualBarra.
TEST_F(Modulos, ProximoValorBarraClimbsToTheMaximumThenMovesBetween95And100) {
    Estado().ValorAtualBarra = Estado().ValorInicialBarra;
    for (int chamada = 1; chamada <= 95; ++chamada) {
        ASSERT_EQ(ProximoValorBarra(), 5 + chamada) << chamada;
    }
    EXPECT_EQ(ProximoValorBarra(), 95);
    EXPECT_EQ(ProximoValorBarra(), 96);
    EXPECT_EQ(Estado().ValorAtualBarra, 96);
}

// Constructing each of the five classes runs library initialisation. It sets CaminhoAplicacao to
// the module's folder and the bar limits to 5 and 100, but leaves the current bar value alone.
TEST_F(Modulos, EveryClassInitialisesTheLibraryWhenCreated) {
    const struct {
        const char* classe;
        std::function<platform::com::IUnknown*()> criar;
    } casos[] = {
        {"BarraDeProgresso", [] { return new BarraDeProgresso(Modulo()); }},
        {"Movimento", [] { return new Movimento(Modulo()); }},
        {"Atualizar", [] { return new Atualizar(Modulo()); }},
        {"Fatura", [] { return new Fatura(Modulo()); }},
        {"Erro", [] { return new Erro(Modulo()); }},
    };
    // canonicalPath resolves links, matching how SetarAppPath builds the folder (see its test).
    const QString pastaDoModulo =
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + u'/';
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        // Resets the state and plants zero limits, so the checks prove the constructor itself
        // wrote them.
        Estado() = EstadoBiblioteca{};
        Estado().ValorInicialBarra = 0;
        Estado().ValorMaximoBarra = 0;
        Estado().ValorAtualBarra = 42;
        auto objeto = platform::com::Ptr<platform::com::IUnknown>::adopt(c.criar());
        EXPECT_EQ(Estado().CaminhoAplicacao, pastaDoModulo);
        EXPECT_EQ(Estado().ValorInicialBarra, 5);
        EXPECT_EQ(Estado().ValorMaximoBarra, 100);
        EXPECT_EQ(Estado().ValorAtualBarra, 42);
    }
}

// With a NUL fill, the 19-character date and time comes first, padded with the fill character to a
// 21-character field. The whole line is 593 characters.
TEST_F(Modulos, LinhaDeLogHoldsTheDateInItsField) {
    const QString linha =
        LinhaDeLog(QDateTime(QDate(2024, 1, 5), QTime(21, 3, 7)), QStringLiteral("Geral - X"),
                   QStringLiteral("m"), QString(QChar(0)));
    EXPECT_EQ(linha.left(21), QStringLiteral("05/01/2024 21:03:07") + QChar(0) + QChar(0));
    EXPECT_EQ(linha.size(), 593);
}

// The expected position is worked out in units of 1/15. Both sizes are scaled by 15 and the half
// difference is rounded half to even. A result below 1 gives 0; otherwise it is divided back by 15
// as an integer. For a 1920-wide screen and a 201-wide window, 14400 - 1507.5 = 12892.5 rounds to
// 12892, and 12892 / 15 gives 859.
TEST_F(Modulos, CentralizarFormularioCentresOnTheAxesAsked) {
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    const auto centro = [](int referencia, int tamanho) {
        const double x = std::nearbyint(referencia * 15 / 2.0 - tamanho * 15 / 2.0);
        return x < 1 ? 0 : static_cast<int>(x) / 15;
    };
    const struct {
        const char* eixos;
        QSize tamanho;
        QPoint esperado;
    } casos[] = {
        {"HV", {201, 101}, {centro(tela.width(), 201), centro(tela.height(), 101)}},
        {"hv", {201, 101}, {centro(tela.width(), 201), centro(tela.height(), 101)}},
        {"H", {200, 100}, {centro(tela.width(), 200), 7}},
        {"v", {200, 100}, {3, centro(tela.height(), 100)}},
        {"", {200, 100}, {3, 7}},
        {"HV", {tela.width() + 50, tela.height() + 50}, {0, 0}},
    };
    // Axis letters are case-insensitive, an axis not named keeps its position from move(3, 7), and
    // a window larger than the screen goes to 0.
    for (const auto& c : casos) {
        QWidget janela;
        janela.resize(c.tamanho);
        janela.move(3, 7);
        CentralizarFormulario(janela, QString::fromLatin1(c.eixos));
        EXPECT_EQ(janela.pos(), c.esperado) << c.eixos;
    }
}

// For an MDI child the reference is the area's viewport, and the QMdiSubWindow frame is what
// moves.
TEST_F(Modulos, CentralizarFormularioCentresAnMdiChildInItsArea) {
    QMdiArea area;
    area.resize(700, 500);
    area.show();
    // addSubWindow reparents the widget to the area, which then deletes it.
    auto* janela = new QWidget;
    janela->resize(200, 100);
    QMdiSubWindow* moldura = area.addSubWindow(janela);
    moldura->show();
    moldura->move(3, 7);
    CentralizarFormulario(*janela, QStringLiteral("HV"));
    const QSize referencia = area.viewport()->size();
    // The child moves with its frame, so the frame's size is what is centred.
    const QSize tamanho = moldura->frameGeometry().size();
    const auto centro = [](int r, int t) {
        const double x = std::nearbyint(r * 15 / 2.0 - t * 15 / 2.0);
        return x < 1 ? 0 : static_cast<int>(x) / 15;
    };
    EXPECT_EQ(moldura->pos(), QPoint(centro(referencia.width(), tamanho.width()),
                                     centro(referencia.height(), tamanho.height())));
}

// The folder is the canonical folder of the running executable, with '/' appended.
TEST_F(Modulos, SetarAppPathNamesTheModulesFolderWithItsSeparator) {
    Estado().CaminhoAplicacao.clear();
    SetarAppPath();
    EXPECT_EQ(Estado().CaminhoAplicacao,
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + u'/');
}

// Only the named folder is searched, so x.dll_ under UPD/interno never appears. Matching ignores
// case ("*.dll_" finds KORCONN.DLL_). "*.*" also lists the dot-less UPD folder, and folders match
// like files.
TEST_F(Modulos, ListarArquivosEncontradosSearchesOneFolder) {
    QDir pasta(folder());
    ASSERT_TRUE(pasta.mkpath(QStringLiteral("UPD/interno")));
    for (const char* nome : {"kormov.exe_", "KORCONN.DLL_", "leia.txt", "UPD/interno/x.dll_"}) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* padrao;
        QStringList nomes;
    } casos[] = {
        {"UPD", {QStringLiteral("UPD")}},
        {"*_", {QStringLiteral("kormov.exe_"), QStringLiteral("KORCONN.DLL_")}},
        {"*.dll_", {QStringLiteral("KORCONN.DLL_")}},
        {"*.*",
         {QStringLiteral("UPD"), QStringLiteral("kormov.exe_"), QStringLiteral("KORCONN.DLL_"),
          QStringLiteral("leia.txt")}},
        {"nada*", {}},
    };
    for (const auto& c : casos) {
        // Starts with a stale entry to show that the list is replaced, not appended to.
        QStringList lista{QStringLiteral("antiga")};
        std::int32_t quantidade = 0;
        ListarArquivosEncontrados(folder(), QString::fromLatin1(c.padrao), lista, quantidade);
        ASSERT_EQ(quantidade, c.nomes.size()) << c.padrao;
        // Index 0 is an empty slot; matches start at index 1 and the count excludes it.
        ASSERT_EQ(lista.size(), quantidade + 1);
        EXPECT_EQ(lista.front(), QString());
        QStringList esperados;
        for (const QString& nome : c.nomes) {
            esperados << folder() + u'/' + nome;
        }
        // The routine's order is not relied on, so both sides are sorted.
        QStringList achados = lista.mid(1);
        achados.sort();
        esperados.sort();
        EXPECT_EQ(achados, esperados) << c.padrao;
    }
}

// Counting starts from the caller's count. With 2 and one match the count becomes 3, and the list
// grows to 4 entries with the match at index 3. A trailing '/' on the folder is not doubled in the
// path. A missing folder leaves only the single empty slot.
TEST_F(Modulos, ListarArquivosEncontradosCountsOnFromTheCallersCount) {
    QFile(path(QStringLiteral("a.upd"))).open(QIODevice::WriteOnly);
    QStringList lista;
    std::int32_t quantidade = 2;
    ListarArquivosEncontrados(folder() + u'/', QStringLiteral("*.UPD"), lista, quantidade);
    EXPECT_EQ(quantidade, 3);
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista[3], path(QStringLiteral("a.upd")));

    quantidade = 0;
    ListarArquivosEncontrados(path(QStringLiteral("ausente")), QStringLiteral("*"), lista,
                              quantidade);
    EXPECT_EQ(quantidade, 0);
    EXPECT_EQ(lista, QStringList{QString()});
}

// CriarDiretorio makes one folder under CaminhoAplicacao. Calling it again does nothing, and a
// file already holding the name stays a file. A name that needs two new levels raises 76.
TEST_F(Modulos, CriarDiretorioMakesOneLevelWhenNothingHasTheName) {
    CriarDiretorio(QStringLiteral("LOG"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("LOG"))).isDir());
    EXPECT_NO_THROW(CriarDiretorio(QStringLiteral("LOG")));
    QFile(path(QStringLiteral("BKP"))).open(QIODevice::WriteOnly);
    EXPECT_NO_THROW(CriarDiretorio(QStringLiteral("BKP")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("BKP"))).isFile());
    try {
        CriarDiretorio(QStringLiteral("A/B"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

// Each call appends the text, one byte per character in Windows-1252, followed by CR LF. An empty
// line writes CR LF alone.
TEST_F(Modulos, WriteLineAppendsWindows1252LinesEndedByCrLf) {
    const QString arquivo = path(QStringLiteral("saida.txt"));
    WriteLine(arquivo, QStringLiteral("Atualização"));
    WriteLine(arquivo, QString());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Atualiza\xE7\xE3o\r\n\r\n"));
}

// A write into a folder that does not exist raises 76 with the failing routine's own source. For
// the log, CaminhoAplicacao is pointed at a missing folder.
TEST_F(Modulos, WriteFailuresCarryTheirRoutinesSource) {
    const struct {
        const char* rotina;
        std::function<void()> chamar;
        const char* fonte;
    } casos[] = {
        {"WriteLine",
         [this] { WriteLine(path(QStringLiteral("ausente/x.txt")), QStringLiteral("l")); },
         "FSO - Write Line"},
        {"GravarArquivoDeLog",
         [this] {
             Estado().CaminhoAplicacao = path(QStringLiteral("ausente/"));
             GravarArquivoDeLog(QStringLiteral("a"), QStringLiteral("b"), QString(QChar(0)));
         },
         "Geral - Gravar Arquivo De Log"},
    };
    for (const auto& c : casos) {
        try {
            c.chamar();
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the next routine.
            ADD_FAILURE() << c.rotina << " did not fail";
        } catch (const Error& e) {
            EXPECT_EQ(e.source(), QString::fromUtf8(c.fonte)) << c.rotina;
            EXPECT_EQ(e.number(), 76) << c.rotina;
        }
    }
}

}  // namespace
}  // namespace korconn
