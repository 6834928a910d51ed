/*
 * Per-thread library state and the routines over it: progress values, the log line's layout and
 * writing, and folders under the library's folder. The log and folder paths start from
 * CaminhoAplicacao, which Inicializar sets.
 */
#include "korconn/modGeral.h"

#include "korconn/Falhas.h"
#include "korconn/modFSO.h"
#include "korconn/modFuncao.h"

#include <QDir>
#include <QFileInfo>

namespace korconn {
namespace {

const QChar NUL(u'\0');

}  // namespace

EstadoBiblioteca& Estado() {
    // Each thread gets its own copy, starting from the struct's defaults.
    thread_local EstadoBiblioteca estado;
    return estado;
}

void Inicializar() {
    SetarAppPath();
    EstadoBiblioteca& e = Estado();
    e.ValorInicialBarra = 5;
    e.ValorMaximoBarra = 100;
}

std::int16_t ProximoValorBarra() {
    EstadoBiblioteca& e = Estado();
    e.ValorAtualBarra += 1;
    // Past 100 the value drops to 95, not back to the start, so after the first climb it cycles 95
    // to 100: from 100 the next value is 95.
    if (e.ValorAtualBarra > 100) {
        e.ValorAtualBarra = 95;
    }
    return static_cast<std::int16_t>(e.ValorAtualBarra);
}

QString ArquivoLogBiblioteca() {
    return Estado().CaminhoAplicacao + QStringLiteral("LOG/kormovlog.log");
}

QString LinhaDeLog(const QDateTime& quando, const QString& local, const QString& mensagem,
                   const QString& terceiro) {
    QString texto = mensagem;
    // CR LF pairs become NUL '-' NUL, keeping the entry on one line.
    texto.replace(QStringLiteral("\r\n"), QString(NUL) + u'-' + NUL);
    const QString preencher(NUL);
    const QString direita = QStringLiteral("R");
    // Fields are NUL-padded to 20, 60, 255 and 255. An empty field stays empty, and a longer one
    // stays whole, which shifts the fields after it.
    return CompletarString(quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 20, preencher,
                           direita) +
           NUL + CompletarString(local, 60, preencher, direita) + NUL +
           CompletarString(texto, 255, preencher, direita) + NUL +
           CompletarString(terceiro, 255, preencher, direita);
}

void GravarArquivoDeLog(const QString& local, const QString& mensagem, const QString& terceiro) {
    ComFonte(RotuloGeral, QStringLiteral("Gravar Arquivo De Log"), [&] {
        const QString linha = LinhaDeLog(QDateTime::currentDateTime(), local, mensagem, terceiro);
        CriarDiretorio(QStringLiteral("LOG"));
        WriteLine(ArquivoLogBiblioteca(), linha);
    });
}

void CriarDiretorio(const QString& nome) {
    const QString caminho = Estado().CaminhoAplicacao + nome;
    const QFileInfo info(caminho);
    // Any existing entry of that name, even a dangling link, counts as done.
    if (info.exists() || info.isSymLink()) {
        return;
    }
    if (!QDir().mkdir(caminho)) {
        // Only one level is created. A failure under an existing parent is an access error;
        // otherwise it is a path-not-found error.
        if (QFileInfo(info.absolutePath()).isDir()) {
            LevantarErroExecucao(erroAcessoArquivo);
        }
        LevantarErroExecucao(erroCaminhoNaoEncontrado);
    }
}

}  // namespace korconn
