#pragma once

#include <QString>
#include <QTime>

namespace kormov {

// The values of the next CONTROLES row. It lives for the whole run of the
// program and is never reset as a whole: a field a caller does not set for a
// row repeats the previous row's value.
struct DadosLog {
    qint32 LOG_SEQUENCIA = 0;  // rows of the current run; Grava_Controle adds 1 first
    QString LOG_HORA;          // the time the run started, "hh:mm:ss"
    qint16 LOG_STATUS = 0;     // 1 OK, 2 not OK, 3 OK with a remark
    QString LOG_OBS;
    QString LOG_CPF;
    QString LOG_NOME;
    QString LOG_TITCONJ;
    QString LOG_ENVIADO;
    QString LOG_RECEBIDO;

    // What a caller does when a send or receive run starts: the sequence
    // back to 0, the start time, one blank in each person field.
    void iniciaExecucao(const QTime& agora = QTime::currentTime());
};

}  // namespace kormov
