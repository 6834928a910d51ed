// The updater killed (SIGKILL) at each step in turn: the folder left behind
// always holds, for each component, its previous file or its new one, and the
// program starts on it; the next run at logon completes the update.
#include "tests/korupdate/PastaInstalada.h"

namespace korupdate::teste {
namespace {

class Interrupcao : public PastaInstalada {
protected:
    void Preparar() {
        Instalar();
        Pacote(QStringLiteral("kormov_"), ProgramaNovo());
        Pacote(QStringLiteral("libkorconn.so_"), BibliotecaNova());
    }
};

TEST_F(Interrupcao, AKillAtAnyStepLeavesAFolderThatStartsAndIsCompletedLater) {
    Preparar();
    const Execucao inteira = RodarAtualizador();
    ASSERT_EQ(inteira.codigo, 0);
    const QStringList passos = inteira.passos;
    // Each file goes through its copy, the record, the previous file kept and
    // the rename; the library is then registered; then the run is confirmed,
    // the lock cleared, the folder and the autostart entry removed.
    ASSERT_GE(passos.size(), 13) << passos.join(u',').toStdString();
    EXPECT_TRUE(passos.contains(QStringLiteral("registrado libKorConn.so")));

    const QByteArray programaAntigo = ProgramaAntigo();
    const QByteArray programaNovo = ProgramaNovo();
    const QByteArray bibliotecaAntiga = BibliotecaAntiga();
    const QByteArray bibliotecaNova = BibliotecaNova();
    for (int parada = 1; parada <= passos.size(); ++parada) {
        const std::string passo = passos.at(parada - 1).toStdString();
        SCOPED_TRACE(passo);
        Preparar();
        const Execucao morta = RodarAtualizador(parada);
        ASSERT_TRUE(morta.morto);

        const QByteArray programa = read(QStringLiteral("kormov"));
        const QByteArray biblioteca = read(QStringLiteral("libKorConn.so"));
        EXPECT_TRUE(programa == programaAntigo || programa == programaNovo);
        EXPECT_TRUE(biblioteca == bibliotecaAntiga || biblioteca == bibliotecaNova);
        const QString inicio = IniciarPrograma();
        EXPECT_TRUE(inicio.endsWith(QLatin1String(" travado")) ||
                    inicio.endsWith(QLatin1String(" livre")))
            << inicio.toStdString();
        // The lock is cleared only with the new files all in place.
        if (inicio.endsWith(QLatin1String(" livre"))) {
            EXPECT_EQ(programa, programaNovo);
            EXPECT_EQ(biblioteca, bibliotecaNova);
        }

        // The autostart entry starts the updater again at the next logon
        // while anything is left to do.
        if (ExisteAutostart()) {
            const Execucao seguinte = RodarAtualizador();
            // Cut short between the removal of the update folder and that of
            // its own entry, the updater finds nothing left and says so.
            EXPECT_EQ(seguinte.codigo, passo == "pasta" ? 1 : 0);
        }
        EXPECT_EQ(read(QStringLiteral("kormov")), programaNovo);
        EXPECT_EQ(read(QStringLiteral("libKorConn.so")), bibliotecaNova);
        EXPECT_EQ(IniciarPrograma(), QStringLiteral("novo livre"));
        EXPECT_FALSE(Existe(QStringLiteral("korupdate.andamento")));
        EXPECT_FALSE(Existe(QStringLiteral("kormov.anterior")));
        EXPECT_FALSE(Existe(QStringLiteral("libKorConn.so.anterior")));
    }
}

}  // namespace
}  // namespace korupdate::teste
