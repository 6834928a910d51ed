/*
 * Builds an installed program folder for the updater tests and runs its programs as child
 * processes. SetUp points XDG_CONFIG_HOME at a private temporary directory before Instalar runs,
 * so autostart entries written during a test land there, and TearDown puts the previous value back
 * or unsets it. Instalar empties the folder, copies in the built files, writes the settings,
 * registers the library with korregsvr and, by default, sets the lock. The other helpers read back
 * files, the lock and the autostart entry, and Rodar turns a process's "PASSO " and "CAIXA "
 * output lines into an Execucao.
 */
#include "tests/korupdate/PastaInstalada.h"

#include "korconn/modRegistry.h"
#include "platform/registry/Autostart.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace korupdate::teste {
namespace {

QString construido(const QString& relativo) {
    return testsupport::buildPath(relativo);
}

// The destination is removed first because QFile::copy never overwrites an existing file. The
// owner and group execute bits let the copied programs be started. A failed ASSERT returns only
// from this helper, so the calling test goes on but is marked failed.
void copiar(const QString& origem, const QString& destino) {
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(origem, destino)) << origem.toStdString();
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup);
}

}  // namespace

void PastaInstalada::SetUp() {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(autostart_.isValid());
    // Whether the variable was set is recorded apart from its value, because qgetenv gives an
    // empty array both when it is unset and when it is empty.
    tinhaXdg_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    xdgAnterior_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(autostart_.path()));
    Instalar();
}

void PastaInstalada::TearDown() {
    // A variable that was unset before SetUp is unset again rather than left set to an empty
    // value.
    if (tinhaXdg_) {
        qputenv("XDG_CONFIG_HOME", xdgAnterior_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
    ProgramFolderTest::TearDown();
}

void PastaInstalada::Instalar(bool atualizacaoPendente) {
    QDir pasta(folder());
    for (const QString& nome :
         pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo info(pasta.filePath(nome));
        // A symbolic link to a directory is removed as a link, so the directory it points to is
        // not emptied recursively.
        if (info.isDir() && !info.isSymLink()) {
            QDir(info.filePath()).removeRecursively();
        } else {
            QFile::remove(info.filePath());
        }
    }
    // The autostart folder is cleared as well, so an entry left by an earlier call is not counted.
    QDir(platform::registry::autostartFolder()).removeRecursively();
    copiar(construido(QStringLiteral("korconn/libKorConn.so")),
           path(QStringLiteral("libKorConn.so")));
    for (const char* clip :
         {"FindComp.avi", "FindFile.avi", "FileMove.avi", "FileDelPermanente.avi", "DownNet.avi"}) {
        copiar(construido(QStringLiteral("korconn/") + QLatin1String(clip)),
               path(QLatin1String(clip)));
    }
    copiar(construido(QStringLiteral("tools/korregsvr/korregsvr")),
           path(QStringLiteral("korregsvr")));
    copiar(QStringLiteral(PROGRAMA_ANTIGO), path(QStringLiteral("kormov")));
    copiar(QStringLiteral(KORUPDATE_TESTE), path(QStringLiteral("korupdate")));
    const platform::Settings configuracao;
    configuracao.ensureFile();
    configuracao.setValue(QStringLiteral("Atualizacao/Espera"), 0);
    // A restart request therefore only creates the file "reiniciado" in the folder, which a test
    // can poll for.
    configuracao.setValue(QStringLiteral("Sistema/ComandoReinicio"),
                          QStringLiteral("/usr/bin/touch ") + path(QStringLiteral("reiniciado")));

    // The copied library is registered by the copied korregsvr with "-s". A crash, a non-zero exit
    // or a run longer than 60 seconds fails the setup.
    QProcess registro;
    registro.setProcessChannelMode(QProcess::ForwardedChannels);
    registro.start(path(QStringLiteral("korregsvr")),
                   {QStringLiteral("-s"), path(QStringLiteral("libKorConn.so"))});
    ASSERT_TRUE(registro.waitForFinished(60000));
    ASSERT_EQ(registro.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(registro.exitCode(), 0);
    // The lock is written only after registration has succeeded.
    if (atualizacaoPendente) {
        Travar();
    }
}

void PastaInstalada::Travar() {
    korconn::modRegistry::GravarConfiguracao(QStringLiteral("UPD"), QStringLiteral("TRAV"));
    korconn::modRegistry::GravarExecucaoAutomatica(path(QStringLiteral("korupdate")));
}

void PastaInstalada::Pacote(const QString& nome, const QByteArray& bytes) const {
    // Creates "UPD" when it is missing. Truncate replaces an earlier package of the same name.
    QDir().mkpath(path(QStringLiteral("UPD")));
    QFile arquivo(path(QStringLiteral("UPD/") + nome));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << nome.toStdString();
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
}

QByteArray PastaInstalada::Arquivo(const QString& caminho) {
    QFile arquivo(caminho);
    // A missing or unreadable file gives an empty array, so a comparison with it fails instead of
    // aborting.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

QByteArray PastaInstalada::ProgramaAntigo() {
    return Arquivo(QStringLiteral(PROGRAMA_ANTIGO));
}

QByteArray PastaInstalada::ProgramaNovo() {
    return Arquivo(QStringLiteral(PROGRAMA_NOVO));
}

QByteArray PastaInstalada::BibliotecaAntiga() {
    return Arquivo(construido(QStringLiteral("korconn/libKorConn.so")));
}

QByteArray PastaInstalada::BibliotecaNova() {
    // The length is given explicitly because the literal starts with a NUL. Without it the array
    // would stop at that NUL and be empty. With it, one NUL, 25 letters and a newline make 27
    // appended bytes.
    return BibliotecaAntiga() + QByteArray("\0versao nova da biblioteca\n", 27);
}

QString PastaInstalada::Trava() const {
    return korconn::modRegistry::LerConfiguracao(QStringLiteral("UPD"));
}

QString PastaInstalada::ExecucaoAutomatica() const {
    return korconn::modRegistry::LerExecucaoAutomatica();
}

bool PastaInstalada::ExisteAutostart() const {
    return QFileInfo::exists(platform::registry::autostartPath(QStringLiteral("KorMovUPD")));
}

QString PastaInstalada::Autostart() const {
    return QString::fromUtf8(
        Arquivo(platform::registry::autostartPath(QStringLiteral("KorMovUPD"))));
}

bool PastaInstalada::Existe(const QString& relativo) const {
    const QFileInfo info(path(relativo));
    // exists() follows links, so a dangling link is caught by isSymLink and still counts as
    // present.
    return info.exists() || info.isSymLink();
}

// Names are sorted, and the default empty argument lists the folder itself.
QStringList PastaInstalada::Arquivos(const QString& pasta) const {
    return QDir(path(pasta))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString PastaInstalada::IniciarPrograma() const {
    QProcess programa;
    // Only stdout is captured, since stderr is forwarded. A program that hangs for 60 seconds is
    // killed and waited for before the failure text is returned.
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(path(QStringLiteral("kormov")), {});
    if (!programa.waitForFinished(60000)) {
        programa.kill();
        programa.waitForFinished();
        return QStringLiteral("falha: não terminou");
    }
    const QString saida = QString::fromUtf8(programa.readAll()).trimmed();
    if (programa.exitStatus() != QProcess::NormalExit || programa.exitCode() != 0) {
        return QStringLiteral("falha ") + QString::number(programa.exitCode()) + u' ' + saida;
    }
    return saida;
}

PastaInstalada::Execucao PastaInstalada::RodarAtualizador(int parada) const {
    return Rodar(path(QStringLiteral("korupdate")), {}, parada);
}

PastaInstalada::Execucao PastaInstalada::Rodar(const QString& programa,
                                               const QStringList& argumentos, int parada) {
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The kill step reaches the updater only through this variable. With parada at 0 it is left
    // out and the run is not interrupted.
    if (parada > 0) {
        ambiente.insert(QStringLiteral("KORUPDATE_TESTE_PARADA"), QString::number(parada));
    }
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programa, argumentos);
    Execucao execucao;
    // On a timeout the default Execucao comes back: codigo -1, morto false and no steps or boxes.
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        return execucao;
    }
    execucao.morto = processo.exitStatus() != QProcess::NormalExit;
    // A crashed process gets codigo -1 because its exit code carries no meaning.
    execucao.codigo = execucao.morto ? -1 : processo.exitCode();
    // Both prefixes are 6 characters, so "PASSO confirmado" yields "confirmado". Lines with
    // neither prefix are ignored.
    for (const QString& linha : QString::fromUtf8(processo.readAllStandardOutput()).split(u'\n')) {
        if (linha.startsWith(QLatin1String("PASSO "))) {
            execucao.passos.append(linha.mid(6));
        } else if (linha.startsWith(QLatin1String("CAIXA "))) {
            execucao.caixas.append(linha.mid(6));
        }
    }
    return execucao;
}

}  // namespace korupdate::teste
