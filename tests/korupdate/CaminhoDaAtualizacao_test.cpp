// The whole road of an update: packages on the insurer's server, fetched by
// the library, the lock set and the restart accepted, the updater started by
// its autostart entry, and the program starting afterwards.
#include "korconn/KorConn.h"
#include "platform/com/CriarObjeto.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MessageBox.h"
#include "tests/korupdate/PastaInstalada.h"
#include "tests/support/FtpServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace korupdate::teste {
namespace {

using platform::ui::MessageBoxSeam;

class CaminhoDaAtualizacao : public PastaInstalada {
protected:
    // The command of the autostart entry, as the desktop starts it.
    QStringList ComandoDoAutostart() const {
        static const QRegularExpression exec(QStringLiteral("^Exec=(.*)$"),
                                             QRegularExpression::MultilineOption);
        QString linha = exec.match(Autostart()).captured(1);
        linha.replace(QStringLiteral("%%"), QStringLiteral("%"));
        linha.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return QProcess::splitCommand(linha);
    }

    bool Reiniciou() const {
        const QDeadlineTimer prazo(5000);
        while (!prazo.hasExpired()) {
            if (Existe(QStringLiteral("reiniciado"))) {
                return true;
            }
            QThread::msleep(20);
        }
        return false;
    }
};

TEST_F(CaminhoDaAtualizacao, PackagesOnTheServerEndInAProgramThatStartsWithTheNewFiles) {
    Instalar(false);
    testsupport::FtpServer servidor;
    ASSERT_TRUE(servidor.error().isEmpty()) << servidor.error().toStdString();
    servidor.configure(platform::Settings());
    // The installed updater is an old one: the exchange puts the new one in
    // place as soon as it is fetched.
    write(QStringLiteral("korupdate"), "#!/bin/sh\nexit 3\n");
    const QByteArray atualizadorNovo = Arquivo(QStringLiteral(KORUPDATE_TESTE));
    servidor.put(QStringLiteral("ATIVA/KorMov_209912312359.upd"), ProgramaNovo());
    servidor.put(QStringLiteral("ATIVA/KorConn_209912312359.upd"), BibliotecaNova());
    servidor.put(QStringLiteral("ATIVA/KorUpdate_209912312359.upd"), atualizadorNovo);
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("antigo livre"));

    const auto atualizar = platform::com::CriarObjeto<korconn::_Atualizar>(
        QString::fromLatin1(korconn::ProgIdAtualizar));
    ASSERT_TRUE(atualizar->ExisteUpdateDoSistema());
    EXPECT_EQ(Arquivos(QStringLiteral("UPD")),
              (QStringList{QStringLiteral("kormov_"), QStringLiteral("korupdate_"),
                           QStringLiteral("libkorconn.so_")}));
    EXPECT_EQ(read(QStringLiteral("korupdate")), atualizadorNovo);

    MessageBoxSeam::setNextAnswer(platform::ui::Answer::Yes);
    atualizar->TravarSistema();
    ASSERT_TRUE(Reiniciou());
    EXPECT_EQ(Trava(), QStringLiteral("TRAV"));
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("antigo travado"));

    // At the next logon the desktop starts the autostart entry.
    QStringList comando = ComandoDoAutostart();
    ASSERT_FALSE(comando.isEmpty()) << Autostart().toStdString();
    const QString programa = comando.takeFirst();
    const Execucao execucao = Rodar(programa, comando, 0);
    EXPECT_EQ(execucao.codigo, 0);
    EXPECT_EQ(execucao.caixas,
              QStringList{QStringLiteral("Vantora S/A - Atualização do Sistema KorMov")});

    EXPECT_EQ(read(QStringLiteral("kormov")), ProgramaNovo());
    EXPECT_EQ(read(QStringLiteral("libKorConn.so")), BibliotecaNova());
    EXPECT_EQ(read(QStringLiteral("korupdate")), atualizadorNovo);
    EXPECT_EQ(Trava(), QStringLiteral("DEST"));
    EXPECT_FALSE(Existe(QStringLiteral("UPD")));
    EXPECT_FALSE(ExisteAutostart());
    EXPECT_EQ(IniciarPrograma(), QStringLiteral("novo livre"));
}

}  // namespace
}  // namespace korupdate::teste
