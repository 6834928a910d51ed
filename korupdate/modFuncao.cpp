/*
 * Wrappers over the connection library's routines that raise any failure again under the updater's
 * source. CaminhoAplicacao reads the library's shared state, which holds the program folder only
 * after SetarAppPath has stored it.
 */
#include "korupdate/modFuncao.h"

#include "korconn/Falhas.h"
#include "korconn/modFuncao.h"
#include "korconn/modGeral.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/WaitCursor.h"

namespace korupdate {

void ComOrigem(const QString& rotulo, const QString& titulo, const std::function<void()>& corpo) {
    try {
        corpo();
    } catch (const platform::Error& e) {
        throw e.withSource(rotulo + titulo);
    } catch (const std::exception& e) {
        // Other standard exceptions become platform::Error, so callers have one type to catch.
        throw korconn::ComoErro(e).withSource(rotulo + titulo);
    }
}

void SetarAppPath() {
    ComOrigem(RotuloGeral, QStringLiteral("Setar AppPath"), [] {
        const platform::ui::WaitCursor ampulheta;
        QString pasta = platform::programFolder();
        // The trailing separator lets paths be joined by plain concatenation, as in the program
        // folder plus "UPD".
        if (!pasta.endsWith(korconn::SeparadorCaminho)) {
            pasta += korconn::SeparadorCaminho;
        }
        // The library's modules the updater shares (log, clips) build their
        // paths on the same folder.
        korconn::Estado().CaminhoAplicacao = pasta;
    });
}

const QString& CaminhoAplicacao() {
    return korconn::Estado().CaminhoAplicacao;
}

QString RetirarArquivoDoPath(const QString& caminho) {
    QString nome;
    ComOrigem(RotuloGeral, QStringLiteral("Retirar Arquivo Do Path"), [&] {
        const qsizetype ultimo = caminho.lastIndexOf(korconn::SeparadorCaminho);
        // For "/opt/k/UPD/a_1.pkg" the last separator is at index 10, so the result is "a_1.pkg".
        nome = ultimo < 0 ? caminho : caminho.mid(ultimo + 1);
    });
    return nome;
}

void CentralizarFormulario(QWidget& janela, const QString& eixos) {
    ComOrigem(RotuloGeral, QStringLiteral("Centralizar Formulario"),
              [&] { korconn::CentralizarFormulario(janela, eixos); });
}

}  // namespace korupdate
