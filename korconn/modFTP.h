#pragma once

#include <QString>

// Every exchange with the insurer's FTP server. Each operation opens its own
// session, enters one remote folder, does one thing and raises on any failure
// (number 0x80040001, the library's message, source "Módulo FTP - " and the
// operation's title).
namespace korconn::modFTP {

// A download counts only when its length matches the size the server
// announced. Without an announced size, a file is refused unless the caller
// checks it whole by itself (an archive it extracts): aceitaSemTamanho.

// Downloads a remote file into a local folder under the same name.
void DownloadArquivoFTPParaDiretorio(const QString& arquivoRemoto, const QString& pastaRemota,
                                     const QString& pastaLocal);

// Downloads a remote file to a full local path. The file appears only when
// it is complete; an existing file of that path is replaced.
void DownloadArquivoFTP(const QString& arquivoRemoto, const QString& pastaRemota,
                        const QString& caminhoLocal, bool aceitaSemTamanho = false);

// One entry of a remote folder per call: the first call (primeiraChamada)
// starts a listing of the names ending in the suffix, the later calls go on
// with it. True when the entry found passes the accept test; its derived name
// is written to nome. False when no entry is left (nome unchanged) or the
// entry is not accepted (nome holds its derived name).
bool ListarArquivosVantora(const QString& pastaRemota, const QString& sufixo, QString& nome,
                           bool primeiraChamada);

void ExcluirArquivoFTP(const QString& arquivoRemoto, const QString& pastaRemota);

// Uploads the local file of the folder into the remote folder under its name.
void UploadArquivoFTP(const QString& pastaLocal, const QString& arquivo,
                      const QString& pastaRemota);

}  // namespace korconn::modFTP
