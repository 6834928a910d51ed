/*
 * The raising side of the library's errors. Levantar throws platform::Error, and
 * LevantarErroExecucao picks the standard text for a run-time number. ComoErro converts a foreign
 * exception, and PonteiroAmpulheta sets and restores the wait cursor that ComFonte holds around a
 * routine.
 */
#include "korconn/Falhas.h"

#include "platform/com/Com.h"

#include <QCursor>
#include <QGuiApplication>

#include <new>

namespace korconn {

void Levantar(std::int32_t numero, const QString& descricao, const QString& fonte) {
    throw platform::Error(numero, fonte, descricao);
}

void LevantarErroExecucao(std::int32_t numero) {
    // No case needs a break because Levantar never returns. Any number not listed gets the generic
    // application text.
    switch (numero) {
        case erroArgumentoInvalido:
            Levantar(numero, QStringLiteral("Chamada de procedimento ou argumento inválido"));
        case erroArquivoNaoEncontrado:
            Levantar(numero, QStringLiteral("Arquivo não encontrado"));
        case erroAcessoArquivo:
            Levantar(numero, QStringLiteral("Erro de acesso ao caminho/arquivo"));
        case erroCaminhoNaoEncontrado:
            Levantar(numero, QStringLiteral("Caminho não encontrado"));
        case erroFormatoInvalido:
            Levantar(numero, QStringLiteral("Formato de arquivo inválido"));
        default:
            Levantar(numero, QStringLiteral("Erro definido pelo aplicativo ou pelo objeto"));
    }
}

platform::Error ComoErro(const std::exception& e) {
    // bad_alloc becomes error 7 with its standard text. Any other exception becomes E_FAIL with
    // its what() text, read in the local encoding.
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return platform::Error(7, QString(), QStringLiteral("Memória insuficiente"));
    }
    return platform::Error(platform::com::E_FAIL, QString(), QString::fromLocal8Bit(e.what()));
}

PonteiroAmpulheta::PonteiroAmpulheta() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ativo_ = true;
    }
}

PonteiroAmpulheta::~PonteiroAmpulheta() {
    // Restores only what the constructor set, and only while the GUI application still exists.
    if (ativo_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace korconn
