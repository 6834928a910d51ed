/*
 * Runs the registration program from the application folder to register or unregister one
 * component library, and offers a blocking wait. RegistrarComponente passes the installation
 * folder through the environment and shows the hourglass while it waits at most two minutes. It
 * turns a failed start, a timeout or a failing exit into platform::Error. Its catch raises that
 * error again with the module's label, the operation name and MensagemSemPermissao.
 */
#include "korupdate/modRegisterServer.h"

#include "korupdate/modFuncao.h"
#include "platform/errors/Error.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QProcess>

#include <chrono>
#include <thread>

namespace korupdate::modRegisterServer {
namespace {

// What the registration program may take before it counts as failed.
constexpr int kPrazoRegistroMs = 120000;

// CaminhoAplicacao is joined to the program name with no separator added here.
QString programaDeRegistro() {
    return CaminhoAplicacao() + QStringLiteral("korregsvr");
}

}  // namespace

void RegistrarComponente(const QString& biblioteca, bool registrar) {
    try {
        QProcess processo;
        // A copy of the whole system environment, so the child inherits it with KORMOV_PASTA
        // added.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // It writes into the registry of the installation being updated.
        ambiente.insert(QStringLiteral("KORMOV_PASTA"), QDir::cleanPath(CaminhoAplicacao()));
        processo.setProcessEnvironment(ambiente);
        // The child's output goes straight to this process's own channels instead of into buffers
        // nobody reads.
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        // Registering passes "-s" and the library; unregistering puts "-u" before them.
        const QStringList argumentos =
            registrar ? QStringList{QStringLiteral("-s"), biblioteca}
                      : QStringList{QStringLiteral("-u"), QStringLiteral("-s"), biblioteca};
        processo.start(programaDeRegistro(), argumentos);
        if (!processo.waitForStarted()) {
            throw platform::Error(platform::vbObjectError, QString(), QString());
        }
        const platform::ui::WaitCursor ampulheta;
        if (!processo.waitForFinished(kPrazoRegistroMs)) {
            // A timed-out child is killed and waited for, so it has ended before QProcess is
            // destroyed.
            processo.kill();
            processo.waitForFinished();
            throw platform::Error(platform::erroPrograma, QString(), QString());
        }
        // A crash counts as a failure just as a nonzero exit code does.
        if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
            throw platform::Error(platform::erroPrograma, QString(), QString());
        }
    } catch (const platform::Error& e) {
        // Only the number survives; the source and description are replaced, so a timeout and a
        // failing exit read the same.
        throw platform::Error(e.number(),
                              RotuloRegisterServer + QStringLiteral("Register Server REG"),
                              (registrar ? QStringLiteral("Inclusão de Registro")
                                         : QStringLiteral("Exclusão de Registro")) +
                                  MensagemSemPermissao());
    }
}

void Esperar(std::int32_t segundos) {
    const platform::ui::WaitCursor ampulheta;
    // Zero or negative seconds return at once; otherwise the sleep blocks the calling thread.
    if (segundos > 0) {
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
    }
}

QString MensagemSemPermissao() {
    return QStringLiteral(
        "\r\nEsta operação não pode ser concluída"
        "\r\nCausa provável:"
        "\r\nTalvez você não tenha permissão de acesso ao computador para executar esta operação"
        "\r\nEntre em contado com seu Administrador do Sistema informando o conteúdo desta "
        "mensagem");
}

}  // namespace korupdate::modRegisterServer
