/*
 * Holds the library's user-facing Portuguese texts as inline constants, so every file that
 * includes this header shares one definition of each. The FTP functions raise the download,
 * upload, deletion, folder, size and TLS texts. Sending a movement raises the sub-group, local
 * folder, missing file and compression texts, and shows the completion text at its end. Line
 * breaks inside the texts are written as CR LF.
 */
#pragma once

// The library's message catalogue: every text its operations show or raise.

#include <QString>

namespace korconn {

// Raised by the FTP functions when a remote folder name fails the simple-name check, and when the
// session reports the folder as missing.
inline const QString MsgPastaFtpInexistente = QStringLiteral("Caminho FTP origem não existe");
// The action text for a failed download: a remote file name that is not a simple name, a
// destination that cannot be opened or committed, or a transfer the session reports as failed.
inline const QString MsgErroDownload =
    QStringLiteral("Ocorreu um erro durante o processo de download do(s) arquivo(s)");
// The action text for a failed upload, also raised when the local archive cannot be opened for
// reading.
inline const QString MsgErroUpload =
    QStringLiteral("Ocorreu um erro durante o processo de upload do(s) arquivo(s)");
inline const QString MsgErroExclusaoFtp =
    QStringLiteral("Ocorreu um erro durante a exclusão do arquivo FTP");
// Raised alone when the session cannot connect; for the refusal cases the FTP code appends a blank
// line and one of the cause texts.
inline const QString MsgSemConexaoInternet = QStringLiteral(
    "Não há nenhuma conexão ativa com a internet no momento\r\n"
    "Verifique se o computador está conectado na Internet, procure o técnico de "
    "informática da sua empresa.");
// The cause added to the no-connection text when the server was reached but
// the session could not be opened safely or was refused.
inline const QString MsgCausaSenhaRecusada = QStringLiteral(
    "Causa: o servidor FTP recusou o usuário ou a senha de acesso configurados para o KorMov.");
// Like the other cause texts, it says the connection was refused without the password being sent.
inline const QString MsgCausaCertificadoNaoConfiavel = QStringLiteral(
    "Causa: o certificado de segurança apresentado pelo servidor FTP não é confiável. Por "
    "segurança, a conexão foi recusada sem enviar a senha.");
inline const QString MsgCausaNomeDoServidorDiferente = QStringLiteral(
    "Causa: o certificado de segurança apresentado pelo servidor FTP não pertence ao endereço "
    "configurado. Por segurança, a conexão foi recusada sem enviar a senha.");
inline const QString MsgCausaTlsAusente = QStringLiteral(
    "Causa: a configuração exige conexão segura (TLS), mas o servidor FTP não a ofereceu. Por "
    "segurança, a conexão foi recusada sem enviar a senha.");
// Raised without the no-connection prefix; its wording points the user to a settings key and the
// value that stops TLS from being required.
inline const QString MsgTlsRecusado = QStringLiteral(
    "O servidor FTP não ofereceu a conexão segura (TLS) que já usou antes com esta instalação.\r\n"
    "Por segurança, a conexão foi recusada sem enviar a senha.\r\n"
    "Procure o técnico de informática da sua empresa. Se o servidor de fato deixou de oferecer "
    "TLS, altere o valor FTP/TLSVisto para 0 no arquivo KORMOV.ini.");
// Raised after a download whose size the server did not report, unless the caller allows that; the
// raise comes before the downloaded file is committed, so the file is not kept.
inline const QString MsgTamanhoDesconhecido = QStringLiteral(
    "O servidor não informou o tamanho do arquivo e não é possível conferir se o download chegou "
    "inteiro: o arquivo foi recusado.");
// Tells the user the updates folder is a link or a plain file rather than a real folder, and that
// no update was fetched or applied.
inline const QString MsgPastaAtualizacaoInvalida = QStringLiteral(
    "A pasta de atualizações \"UPD\" da pasta do KorMov não é uma pasta comum (é um atalho para "
    "outro local ou um arquivo).\r\n"
    "Por segurança, nenhuma atualização foi baixada ou aplicada. Procure o técnico de informática "
    "da sua empresa.");
// Shown by the movement send at its end, after the progress window is closed.
inline const QString MsgEnvioConcluido = QStringLiteral("Arquivos enviados com sucesso.");
inline const QString MsgSubGrupoNaoInformado =
    QStringLiteral("Código do SubGrupo não foi informado");
inline const QString MsgArquivoInexistente = QStringLiteral("Arquivo não existe");
inline const QString MsgDiretorioLocalInexistente = QStringLiteral("Diretório local não existe");
// Raised when the archive step of a movement send returns a nonzero result.
inline const QString MsgFalhaCompactacao =
    QStringLiteral("Caminho do arquivo compactado não foi informado");
inline const QString MsgSemArquivosLiberados =
    QStringLiteral("Não há arquivos liberados para download");
// Multi-paragraph text that lists possible reasons for a failed invoice download, with a blank
// line after each reason.
inline const QString MsgFalhaDownloadFatura = QStringLiteral(
    "ATENÇÃO!\r\n\r\n"
    "Não foi possível baixar a fatura.\r\n\r\n"
    "POSSÍVEIS MOTIVOS: \r\n\r\n"
    "- Verifique se a fatura já foi recepcionada através do ícone FATURA - opção VISUALIZAR "
    "FATURA.\r\n\r\n"
    "- Fatura não emitida, veja nas condições contratuais a data de emissão da mesma.\r\n\r\n"
    "- Seu Microcomputador/Rede Local possui bloqueio(s) do protocolo FTP, favor verificar com o "
    "suporte técnico de informática da sua empresa.\r\n\r\n");
inline const QString MsgFalhaDownloadCargaInicial = QStringLiteral(
    "ATENÇÃO!\r\n\r\n"
    "Não foi possível baixar a Carga Inicial de instalação do programa Kormov.\r\n\r\n"
    "POSSÍVEIS MOTIVOS: \r\n\r\n"
    "- Sua Carga Inicial não está disponível no nosso servidor.\r\n\r\n"
    "- Seu Microcomputador/Rede Local possui bloqueio(s) do protocolo FTP, favor verificar com o "
    "suporte técnico de informática da sua empresa.\r\n\r\n");
inline const QString MsgArquivoCompactadoInexistente =
    QStringLiteral("Arquivo compactado não existe");
inline const QString MsgDownloadConcluido = QStringLiteral("Download executado com sucesso");
// Separate constants for the parts of an error notice: a header line, the support contact, a phone
// line and a note that the notice was written to a log.
inline const QString MsgCabecalhoErro =
    QStringLiteral("Durante o processamento da operação, foi encontrado o seguinte erro:");
inline const QString MsgContatoSuporte = QStringLiteral(
    "Favor anotar todo o conteúdo desta tela e entrar em contato com nosso \r\n"
    "Departamento de Informática - HelpKor");
inline const QString MsgTelefoneSuporte = QStringLiteral("Telefone: 0800 - 3141500");
inline const QString MsgNotificacaoGravada = QStringLiteral(
    "Para esclarecimentos posteriores, esta notificação foi gravada em arquivo de Log");

}  // namespace korconn
