/*
 * Tests the Ghostscript wrappers. Converte_PS_PDF turns a PostScript file into a PDF at the path
 * given and reports success. Executa_Ghostscript runs the interpreter on an argument list, and the
 * three callbacks take its standard input, output and error. The fixture writes input files into
 * the program folder. The failure cases check that a failed job returns false and leaves no PDF,
 * including a disk that fills while the PDF is written, simulated by LimiteDeArquivo's file size
 * limit.
 */
#include "tests/support/LeituraPdf.h"

#include "kormov/common/impressao/ghost.h"
#include "tests/support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <vector>

using namespace kormov;

namespace {

class Ghost : public testsupport::ProgramFolderTest {
protected:
    // Returns the full path; the file is closed when arquivo goes out of scope, after its name is
    // taken.
    QString escreve(const QString& nome, const QByteArray& conteudo) {
        QFile arquivo(path(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return arquivo.fileName();
    }
};

// While it lives, no file of the process grows beyond `bytes`: writes past
// that fail as they would on a full disk.
class LimiteDeArquivo {
public:
    // Saves the previous limit and SIGXFSZ handler first. Ignoring SIGXFSZ makes a write past the
    // limit fail with an error instead of ending the test process.
    explicit LimiteDeArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard limit stays as it was, so the destructor can
        // raise it back.
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    // A copy would restore the saved limit and handler a second time.
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;
    // Restores the saved limit and signal handler, lifting the simulated full disk.
    ~LimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }

private:
    rlimit anterior_{};
    void (*sinal_)(int) = SIG_DFL;
};

const QByteArray kPaginaSimples =
    "%!PS\n/Helvetica findfont 12 scalefont setfont 72 720 moveto (KORMOV) show showpage\n";

TEST_F(Ghost, ConverteMantemONomeDoPdfComoFoiDado) {
    const QString ps = escreve(QStringLiteral("PADRAO.PRN"), kPaginaSimples);
    for (const QString& nome : {QStringLiteral("Boleto 0001 ref.fat.10 vigência 05032006.PDF"),
                                QStringLiteral("Fatura %d n.%s.PDF")}) {
        const QString pdf = path(nome);
        ASSERT_TRUE(Converte_PS_PDF(ps, pdf)) << nome.toStdString();
        ASSERT_TRUE(QFile::exists(pdf)) << nome.toStdString();
        EXPECT_TRUE(testsupport::textoLayout(pdf).contains(QStringLiteral("KORMOV")));
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Fatura 1 n.%s.PDF"))));

    // A name the interpreter would take for a pipe is a file like any other.
    const QString anterior = QDir::currentPath();
    // Both paths are relative, so the program folder must be current for the call.
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const bool aceito = Converte_PS_PDF(QStringLiteral("PADRAO.PRN"), QStringLiteral("|cat"));
    // The previous folder is restored before any check, so a failed expectation cannot leave it
    // changed.
    QDir::setCurrent(anterior);
    EXPECT_TRUE(aceito);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("|cat"))));
}

TEST_F(Ghost, TrabalhoQueFalhaNaoDeixaPdf) {
    struct Caso {
        const char* nome;
        QByteArray conteudo;  // empty: the PostScript file does not exist
        rlim_t limite;        // largest file the disk takes; 0: no limit
    };
    const Caso casos[] = {
        {"arquivo PostScript ausente", QByteArray(), 0},
        {"PostScript com erro", "%!PS\nnaoexiste\nshowpage\n", 0},
        {"PostScript interrompido", kPaginaSimples + "(sem fim", 0},
        // The interpreter writes most of the PDF as it shuts down.
        {"disco cheio ao completar o PDF", kPaginaSimples, 1000},
    };
    for (const Caso& caso : casos) {
        // Empty content selects a PostScript path that is never written.
        const QString ps = caso.conteudo.isEmpty()
                               ? path(QStringLiteral("AUSENTE.PRN"))
                               : escreve(QStringLiteral("PADRAO.PRN"), caso.conteudo);
        const QString pdf = path(QStringLiteral("Fatura teste.PDF"));
        // Held in an optional so the limit applies only during the conversion. It is lifted at
        // reset, before the PDF's absence is checked.
        std::optional<LimiteDeArquivo> disco;
        if (caso.limite > 0) {
            disco.emplace(caso.limite);
        }
        EXPECT_FALSE(Converte_PS_PDF(ps, pdf)) << caso.nome;
        disco.reset();
        EXPECT_FALSE(QFile::exists(pdf)) << caso.nome;
    }
}

TEST(GhostCallbacks, SaidaDeQualquerTamanhoEConsumidaInteira) {
    for (const int tamanho : {0, 1, 255, 4096, 65537, 1 << 20}) {
        // The buffer is one byte longer than the count passed and filled with 'x', with no
        // terminating zero.
        std::vector<char> buffer(std::size_t(tamanho) + 1, 'x');
        // Output and error callbacks must report every byte as taken, whatever the size, and input
        // gives back 0 bytes.
        EXPECT_EQ(Callback_Saida(nullptr, buffer.data(), tamanho), tamanho);
        EXPECT_EQ(Callback_Erro(nullptr, buffer.data(), tamanho), tamanho);
        EXPECT_EQ(Callback_Entrada(nullptr, buffer.data(), tamanho), 0);
    }
}

TEST_F(Ghost, InterpretadorQueEscreveMuitoTerminaOTrabalho) {
    // Some hundred kilobytes on standard output and on standard error.
    const QString ps =
        escreve(QStringLiteral("fala.ps"),
                "%!PS\n/linha 1000 string def 0 1 999 { linha exch 65 put } for\n"
                "0 1 199 { pop linha print (\\n) print } for\n"
                "(%stderr) (w) file dup 0 1 199 { pop dup linha writestring } for closefile\n"
                "flush\n");
    // The script prints 200 lines of 1000 "A" to standard output and writes 200 such strings to
    // standard error, while nullpage discards any page output; the run must still end with
    // success.
    EXPECT_TRUE(
        Executa_Ghostscript({QStringLiteral("gs"), QStringLiteral("-dNOPAUSE"),
                             QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                             QStringLiteral("-sDEVICE=nullpage"), QStringLiteral("-f"), ps}));
    // An unknown output device must make the run report failure.
    EXPECT_FALSE(Executa_Ghostscript({QStringLiteral("gs"), QStringLiteral("-dNOPAUSE"),
                                      QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                                      QStringLiteral("-sDEVICE=dispositivo_inexistente")}));
}

}  // namespace
