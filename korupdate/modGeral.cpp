/*
 * Holds the updater's entry routine and its general helpers. Main creates the update object, sets
 * the application path and returns the object's KorMov result as the exit status. ListarArquivos
 * runs the library's listing under ComOrigem with RotuloGeral, reduces each match to its name and
 * keeps the library's layout with an empty element 0. TextoDoErro builds the report text that
 * TratarErro shows. MensagemDeSucesso shows the success box, and Finalizar removes the update
 * folder without letting any exception out.
 */
#include "korupdate/modGeral.h"

#include "korconn/modFindFile.h"
#include "korupdate/clsAtualizacao.h"
#include "korupdate/modFile.h"
#include "korupdate/modFuncao.h"
#include "platform/ui/MessageBox.h"

#include <memory>

namespace korupdate::modGeral {
namespace {

// The library's listing gives each match with its folder; here only the name.
void ListarArquivosEncontrados(const QString& pasta, const QString& padrao, QStringList& lista) {
    QStringList encontrados;
    std::int32_t quantidade = 0;
    // The library fills encontrados from index 1 and reports the match count in quantidade; index
    // 0 of encontrados is not read here.
    korconn::ListarArquivosEncontrados(pasta, padrao, encontrados, quantidade);
    // Cleared before the count check, so a call with no matches leaves lista empty rather than
    // holding an earlier call's names.
    lista.clear();
    if (quantidade == 0) {
        return;
    }
    // The empty element 0 keeps the matches at 1..quantidade, as in encontrados: three matches
    // give a list of four.
    lista.append(QString());
    for (std::int32_t i = 1; i <= quantidade; ++i) {
        lista.append(RetirarArquivoDoPath(encontrados.at(i)));
    }
}

void ExcluirDiretorioDeAtualizacao(const QString& pasta) {
    modFile::ExcluirDiretorio(pasta);
}

}  // namespace

int Main() {
    // The update object lives until KorMov returns and is destroyed when Main leaves.
    auto atualizacao = std::make_unique<clsAtualizacao>();
    SetarAppPath();
    return atualizacao->KorMov();
}

bool ListarArquivos(const QString& pasta, const QString& padrao, QStringList& lista) {
    bool encontrou = false;
    ComOrigem(RotuloGeral, QStringLiteral("Listar Arquivos"), [&] {
        ListarArquivosEncontrados(pasta, padrao, lista);
        // The test is for more than one element because element 0 is the empty placeholder: no
        // match leaves size 0, and one match gives size 2.
        encontrou = lista.size() > 1;
    });
    return encontrou;
}

QString TextoDoErro(const platform::Error& erro) {
    const QString fim = QStringLiteral("\r\n");
    return QStringLiteral("ATENÇÃO ...") + fim + fim + QStringLiteral("Processamento Encerrado") +
           fim + fim +
           QStringLiteral("Durante o processamento da operação, foi encontrado o seguinte erro:") +
           fim + fim + QStringLiteral("Número do Erro: ") + QString::number(erro.number()) + fim +
           QStringLiteral("Local do Erro: ") + erro.source() + fim +
           QStringLiteral("Descrição do Erro: ") + fim + erro.description() + fim + fim +
           QStringLiteral("Você deverá acessar novamente o KorMov.") + fim + fim +
           QStringLiteral("Em caso de dúvidas, favor anotar todo o conteúdo desta tela e") + fim +
           QStringLiteral("entrar em contato com nosso Departamento de Informática - HelpKor.") +
           fim + QStringLiteral("Telefone: 0800 - 3141500") + fim + fim;
}

void TratarErro(const platform::Error& erro) {
    platform::ui::msgBox(TextoDoErro(erro), platform::ui::Buttons::Ok, platform::ui::Icon::Critical,
                         TituloEmpresa);
}

void MensagemDeSucesso(const QString& operacao) {
    const QString fim = QStringLiteral("\r\n");
    // The title is both the caption of the box and the first line of its text.
    const QString titulo = TituloEmpresa + QStringLiteral(" - ") + operacao;
    platform::ui::msgBox(
        titulo + fim + fim + QStringLiteral("O processamento de ") + operacao +
            QStringLiteral(" foi concluído com sucesso") + fim + fim +
            QStringLiteral("O Sistema KorMov está disponível para operação.") + fim + fim +
            QStringLiteral("Em caso de dúvidas, favor entrar em contato com nosso Departamento "
                           "de Informática - HelKor.") +
            fim + QStringLiteral("Telefone: 0800 3141500") + fim,
        platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation, titulo);
}

void Finalizar(const QString& pasta) {
    try {
        ExcluirDiretorioDeAtualizacao(pasta);
    } catch (...) {
        // What cannot be deleted stays; the main program keeps the
        // installation locked while it does.
    }
}

}  // namespace korupdate::modGeral
