#include "korconn/modFTP.h"

#include "korconn/AtomicFile.h"
#include "korconn/Compactador.h"
#include "korconn/Falhas.h"
#include "korconn/FtpSession.h"
#include "korconn/Mensagens.h"
#include "korconn/modGeral.h"
#include "platform/errors/Error.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace korconn::modFTP {
namespace {

const QString kTituloDownload = QStringLiteral("Download Arquivo FTP");
const QString kTituloListar = QStringLiteral("Listar Arquivos Vantora");
const QString kTituloExcluir = QStringLiteral("Excluir Arquivo FTP");
const QString kTituloUpload = QStringLiteral("Upload Arquivo FTP");

// The listing under way on this thread: the names still to report, or none
// when no listing was started or its first call matched nothing.
struct PesquisaFTP {
    bool ativa = false;
    QStringList restantes;
};
thread_local PesquisaFTP HandlePesquisaFTP;

[[noreturn]] void falhar(const QString& mensagem) {
    Levantar(platform::erroPrograma, mensagem);
}

QString comCausa(const QString& causa) {
    return MsgSemConexaoInternet + QStringLiteral("\r\n\r\n") + causa;
}

void verificar(FalhaFTP falha, const QString& mensagemDaAcao) {
    switch (falha) {
        case FalhaFTP::Nenhuma:
            return;
        case FalhaFTP::SemConexao:
            falhar(MsgSemConexaoInternet);
        case FalhaFTP::SenhaRecusada:
            falhar(comCausa(MsgCausaSenhaRecusada));
        case FalhaFTP::CertificadoNaoConfiavel:
            falhar(comCausa(MsgCausaCertificadoNaoConfiavel));
        case FalhaFTP::NomeDoServidorDiferente:
            falhar(comCausa(MsgCausaNomeDoServidorDiferente));
        case FalhaFTP::TlsAusente:
            falhar(comCausa(MsgCausaTlsAusente));
        case FalhaFTP::TlsRecusado:
            falhar(MsgTlsRecusado);
        case FalhaFTP::PastaInexistente:
            falhar(MsgPastaFtpInexistente);
        case FalhaFTP::Acao:
            falhar(mensagemDaAcao);
    }
}

void validarPasta(const QString& pastaRemota) {
    if (!nomeSimplesDeArquivo(pastaRemota)) {
        falhar(MsgPastaFtpInexistente);
    }
}

// A failure of any step, raised again under the operation's own source
// (the two downloads and the deletion leave the pointer as it is).
template <typename Operacao>
auto comoOperacao(const QString& titulo, Operacao&& operacao) {
    try {
        return operacao();
    } catch (const platform::Error& e) {
        throw e.withSource(RotuloFTP + titulo);
    } catch (const std::exception& e) {
        throw ComoErro(e).withSource(RotuloFTP + titulo);
    }
}

void baixar(const QString& arquivoRemoto, const QString& pastaRemota, const QString& caminhoLocal,
            bool avancaBarra, bool aceitaSemTamanho) {
    validarPasta(pastaRemota);
    if (!nomeSimplesDeArquivo(arquivoRemoto)) {
        falhar(MsgErroDownload);
    }
    if (avancaBarra) {
        ProximoValorBarra();
    }
    // The file takes its name only once every byte arrived: a broken transfer
    // never leaves a partial file, nor spoils the one it would replace, and a
    // link under that name is replaced, not written through.
    AtomicFile destino(caminhoLocal);
    if (!destino.open()) {
        falhar(MsgErroDownload);
    }
    FtpSession sessao{platform::Settings()};
    qint64 tamanho = -1;
    const FalhaFTP falha = sessao.baixar(pastaRemota, arquivoRemoto, destino.device(), tamanho);
    if (falha != FalhaFTP::Nenhuma) {
        verificar(falha, MsgErroDownload);
    }
    if (tamanho < 0 && !aceitaSemTamanho) {
        falhar(MsgTamanhoDesconhecido);
    }
    if (!destino.commit()) {
        falhar(MsgErroDownload);
    }
    if (avancaBarra) {
        ProximoValorBarra();
    }
}

QString nomeDerivado(const QString& entrada, const QString& sufixo) {
    if (sufixo.size() == 18 && entrada.startsWith(sufixo, Qt::CaseSensitive)) {
        return sufixo;
    }
    const qsizetype ponto = entrada.indexOf(u'.');
    if (ponto < 0) {
        LevantarErroExecucao(erroArgumentoInvalido);
    }
    return entrada.left(ponto) + sufixo;
}

bool aceito(const QString& derivado) {
    const QString nome = derivado.toUpper();
    return nome.startsWith(u'M') || nome.startsWith(u'C') || nome.startsWith(u'P') ||
           nome.startsWith(QLatin1String("KOR")) || nome.startsWith(QLatin1String("VANTZIP")) ||
           nome.startsWith(QLatin1String("DOVORUV"));
}

}  // namespace

void DownloadArquivoFTPParaDiretorio(const QString& arquivoRemoto, const QString& pastaRemota,
                                     const QString& pastaLocal) {
    // The remote name becomes the local one: baixar refuses any name that
    // would leave the folder before anything is written.
    comoOperacao(kTituloDownload, [&] {
        baixar(arquivoRemoto, pastaRemota, QDir(pastaLocal).filePath(arquivoRemoto), false, false);
    });
}

void DownloadArquivoFTP(const QString& arquivoRemoto, const QString& pastaRemota,
                        const QString& caminhoLocal, bool aceitaSemTamanho) {
    comoOperacao(kTituloDownload,
                 [&] { baixar(arquivoRemoto, pastaRemota, caminhoLocal, true, aceitaSemTamanho); });
}

bool ListarArquivosVantora(const QString& pastaRemota, const QString& sufixo, QString& nome,
                           bool primeiraChamada) {
    return ComFonte(RotuloFTP, kTituloListar, [&] {
        validarPasta(pastaRemota);
        ProximoValorBarra();
        FtpSession sessao{platform::Settings()};
        if (primeiraChamada) {
            HandlePesquisaFTP = PesquisaFTP{};
            QStringList nomes;
            const FalhaFTP falha = sessao.listar(pastaRemota, nomes);
            // A listing the server cannot give counts as an empty folder; a
            // lost connection or a missing folder is an error.
            if (falha != FalhaFTP::Acao) {
                verificar(falha, MsgSemConexaoInternet);
            }
            for (const QString& entrada : nomes) {
                if (entrada.endsWith(sufixo, Qt::CaseInsensitive)) {
                    HandlePesquisaFTP.restantes.append(entrada);
                }
            }
            HandlePesquisaFTP.ativa = !HandlePesquisaFTP.restantes.isEmpty();
        } else {
            verificar(sessao.entrar(pastaRemota), MsgSemConexaoInternet);
        }
        ProximoValorBarra();
        if (!HandlePesquisaFTP.ativa || HandlePesquisaFTP.restantes.isEmpty()) {
            return false;
        }
        const QString entrada = HandlePesquisaFTP.restantes.takeFirst();
        nome = nomeDerivado(entrada, sufixo);
        return aceito(nome);
    });
}

void ExcluirArquivoFTP(const QString& arquivoRemoto, const QString& pastaRemota) {
    comoOperacao(kTituloExcluir, [&] {
        validarPasta(pastaRemota);
        if (!nomeSimplesDeArquivo(arquivoRemoto)) {
            falhar(MsgErroExclusaoFtp);
        }
        ProximoValorBarra();
        FtpSession sessao{platform::Settings()};
        verificar(sessao.excluir(pastaRemota, arquivoRemoto), MsgErroExclusaoFtp);
        ProximoValorBarra();
    });
}

void UploadArquivoFTP(const QString& pastaLocal, const QString& arquivo,
                      const QString& pastaRemota) {
    ComFonte(RotuloFTP, kTituloUpload, [&] {
        // The archive goes into the folder asked for or nowhere.
        validarPasta(pastaRemota);
        if (!nomeSimplesDeArquivo(arquivo)) {
            falhar(MsgErroUpload);
        }
        QFile origem(QDir(pastaLocal).filePath(arquivo));
        if (!origem.open(QIODevice::ReadOnly)) {
            falhar(MsgErroUpload);
        }
        ProximoValorBarra();
        FtpSession sessao{platform::Settings()};
        verificar(sessao.enviar(pastaRemota, arquivo, origem), MsgErroUpload);
        ProximoValorBarra();
    });
}

}  // namespace korconn::modFTP
