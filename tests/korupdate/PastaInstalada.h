#pragma once

#include "tests/support/ProgramFolderFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& texto, std::ostream* os) {
    *os << '"' << texto.toStdString() << '"';
}

namespace korupdate::teste {

// A program folder installed as the installation leaves it (the stand-in main
// program "kormov" in its old build, libKorConn.so registered there by
// korregsvr, korregsvr, the clips and an updater) with an update waiting: the
// lock "UPD" = "TRAV" and the Run entry that starts the updater, mirrored as an
// autostart entry in a folder of the test. The updater's pauses are 0 seconds.
class PastaInstalada : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties the folder and installs it again, with an update waiting or not.
    void Instalar(bool atualizacaoPendente = true);
    // Writes what the library's TravarSistema writes: the lock and the Run entry.
    void Travar();

    // A package in "UPD".
    void Pacote(const QString& nome, const QByteArray& bytes) const;

    static QByteArray ProgramaAntigo();
    static QByteArray ProgramaNovo();
    static QByteArray BibliotecaAntiga();
    // The built library with bytes of its own appended: a different file that
    // loads all the same.
    static QByteArray BibliotecaNova();
    static QByteArray Arquivo(const QString& caminho);

    QString Trava() const;
    QString ExecucaoAutomatica() const;
    bool ExisteAutostart() const;
    QString Autostart() const;
    bool Existe(const QString& relativo) const;
    QStringList Arquivos(const QString& pasta = QString()) const;

    // Starts the installed main program: what it printed, or "falha ..." with
    // what it printed when it did not exit 0.
    QString IniciarPrograma() const;

    struct Execucao {
        int codigo = -1;
        bool morto = false;  // ended by a signal
        QStringList passos;
        QStringList caixas;  // titles of the boxes shown
    };
    // Runs the updater (the tests' build of it) as a process on this folder,
    // killed at the step `parada` (1 the first; 0 never).
    Execucao RodarAtualizador(int parada = 0) const;
    static Execucao Rodar(const QString& programa, const QStringList& argumentos, int parada);

private:
    QTemporaryDir autostart_;
    QByteArray xdgAnterior_;
    bool tinhaXdg_ = false;
};

}  // namespace korupdate::teste
