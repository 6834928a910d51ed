// The updater killed (SIGKILL) at each step in turn: the folder left behind
// always holds, for each component, its previous file or its new one, and the
// program starts on it; the next run at logon completes the update.
#include "tests/korupdate/PastaInstalada.h"

namespace korupdate::teste {
namespace {

// The steps of a run that replaces the main program and the library: for
// each file its copy, the record, the previous file kept and the rename; the
// library's registration; then the run confirmed, the lock cleared, the
// update folder and the autostart entry removed.
const QStringList kPassos = {
    QStringLiteral("copia kormov"),
    QStringLiteral("registro kormov"),
    QStringLiteral("anterior kormov"),
    QStringLiteral("substituido kormov"),
    QStringLiteral("copia libKorConn.so"),
    QStringLiteral("registro libKorConn.so"),
    QStringLiteral("anterior libKorConn.so"),
    QStringLiteral("substituido libKorConn.so"),
    QStringLiteral("registrado libKorConn.so"),
    QStringLiteral("confirmado"),
    QStringLiteral("DEST"),
    QStringLiteral("pasta"),
    QStringLiteral("execucao"),
};

class Interrupcao : public PastaInstalada {
protected:
    void Preparar() {
        Pacote(QStringLiteral("kormov_"), ProgramaNovo());
        Pacote(QStringLiteral("libkorconn.so_"), BibliotecaNova());
    }
};

TEST_F(Interrupcao, ARunPassesEveryStep) {
    Preparar();
    const Execucao inteira = RodarAtualizador();
    ASSERT_EQ(inteira.codigo, 0);
    // The packages come in the order the file system lists them.
    QStringList passos = inteira.passos;
    QStringList esperados = kPassos;
    passos.sort();
    esperados.sort();
    EXPECT_EQ(passos, esperados);
}

class InterrupcaoNoPasso : public Interrupcao, public ::testing::WithParamInterface<int> {};

TEST_P(InterrupcaoNoPasso, LeavesAFolderThatStartsAndIsCompletedLater) {
    Preparar();
    const Execucao morta = RodarAtualizador(GetParam());
    ASSERT_TRUE(morta.morto);
    ASSERT_FALSE(morta.passos.isEmpty());
    const QString passo = morta.passos.last();
    SCOPED_TRACE(passo.toStdString());

    const QByteArray programa = read(QStringLiteral("kormov"));
    const QByteArray biblioteca = read(QStringLiteral("libKorConn.so"));
    EXPECT_TRUE(programa == ProgramaAntigo() || programa == ProgramaNovo());
    EXPECT_TRUE(biblioteca == BibliotecaAntiga() || biblioteca == BibliotecaNova());
    const QString inicio = IniciarPrograma();
    EXPECT_TRUE(inicio.endsWith(QLatin1String(" travado")) ||
                inicio.endsWith(QLatin1String(" livre")))
        << inicio.toStdString();
    // The lock is cleared only with the new files all in place.
    if (inicio.endsWith(QLatin1String(" livre"))) {
        EXPECT_EQ(programa, ProgramaNovo());
        EXPECT_EQ(biblioteca, BibliotecaNova());
    }

    // The autostart entry starts the updater again at the next logon while
    // anything is left to do.
    if (ExisteAutostart()) {
        const Execucao seguinte = RodarAtualizador();
        // Cut short between the removal of the update folder and that of its
        // own entry, the updater finds nothing left and says so.
        EXPECT_EQ(seguinte.codigo, passo == QLatin1String("pasta") ? 1 : 0);
    }
    EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaNovo());
    EXPECT_EQ(read(QStringLiteral("libKorConn.so")), BibliotecaNova());
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("novo livre"));
    EXPECT_FALSE(Existe(QStringLiteral("korupdate.andamento")));
    EXPECT_FALSE(Existe(QStringLiteral("kormov.anterior")));
    EXPECT_FALSE(Existe(QStringLiteral("libKorConn.so.anterior")));
}

INSTANTIATE_TEST_SUITE_P(CadaPasso, InterrupcaoNoPasso,
                         ::testing::Range(1, static_cast<int>(kPassos.size()) + 1));

}  // namespace
}  // namespace korupdate::teste
