/*
 * Checks a typed sub-group code and, when it is accepted, records it in the release file for the
 * communication window. The code is normalised first, then checked against PARAMETRO so that the
 * test code and official codes never share an installation, then written to the file, and only
 * then is Codigo set. Every refusal shows a message and returns before anything is written.
 */
#include "kormov/startup/NovoSubgrupo.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/validacao/CodigoSubgrupo.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessageBox.h"

#include <QSaveFile>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::msgBox;

// Any row at all counts as found; the code is bound to the "?" placeholder.
bool existe(Contexto& contexto, const QString& sql, const QString& codigo) {
    return contexto.Conexao_Banco.query(sql, {codigo}).recordCount() != 0;
}

void gravaLiberado(const QString& codigo) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was; the text is encoded as Windows-1252 and ends with
    // CRLF.
    QSaveFile arquivo(caminhoLiberado());
    // A failed open, write or commit throws, so the caller never carries on without the file.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(platform::text::encodeWindows1252(codigo + QStringLiteral("\r\n"))) < 0 ||
        !arquivo.commit()) {
        throw platform::Error(
            platform::erroPrograma, QStringLiteral("frmMestre - Novo Subgrupo"),
            QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminhoLiberado()));
    }
}

}  // namespace

ResultadoNovoSubgrupo registraNovoSubgrupo(Contexto& contexto, const QString& digitado) {
    const std::optional<QString> normalizado = normalizaCodigoSubgrupo(digitado);
    // An empty optional means the typed text is not a well-formed 13-digit code.
    if (!normalizado) {
        msgBox(QStringLiteral("Apólice/Grupo inválido!\r\nInforme os 13 dígitos da Apólice/Grupo "
                              "(9 da apólice e 4 do grupo)."),
               Buttons::Ok, Icon::Exclamation, kTituloPrograma);
        return ResultadoNovoSubgrupo::Recusado;
    }
    const QString& codigo = *normalizado;
    const QString& teste = SubgrupoAtual::kCodigoTeste;
    // For an official code: a stored test code ends the program, and a code already stored is
    // refused; for the test code: any other stored code ends the program.
    if (codigo != teste) {
        if (existe(contexto,
                   QStringLiteral("SELECT SBG_CODSBG FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                   teste)) {
            msgBox(QStringLiteral("A versão instalada é apenas para teste. Favor desinstalá-la."));
            return ResultadoNovoSubgrupo::Encerrar;
        }
        if (existe(contexto,
                   QStringLiteral("SELECT SBG_CODSBG FROM PARAMETRO WHERE SBG_CODSBG = ?"),
                   codigo)) {
            msgBox(QStringLiteral("Apólice/Grupo informado já existe no banco de dados!"));
            return ResultadoNovoSubgrupo::Recusado;
        }
    } else if (existe(contexto,
                      QStringLiteral("SELECT SBG_CODSBG FROM PARAMETRO WHERE SBG_CODSBG <> ?"),
                      teste)) {
        msgBox(QStringLiteral("A versão instalada é oficial, não pode ser usada para teste."));
        return ResultadoNovoSubgrupo::Encerrar;
    }
    // Written only after every check has passed; if it throws, Codigo keeps its former value.
    gravaLiberado(codigo);
    contexto.Subgrupo_Atual.Codigo = SubgrupoAtual::kNovosGrupos;
    // Codigo now holds the new-code marker, not the typed code, which only the file carries.
    return ResultadoNovoSubgrupo::AbrirConexao;
}

}  // namespace kormov
