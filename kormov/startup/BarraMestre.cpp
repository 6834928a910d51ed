/*
 * Decides what a click on the main toolbar leads to. `clique` reads the current sub-group from the
 * shared context and compares the injected clock's date with the last-invoice date and the send
 * deadline. It shows any warning through the program's message boxes and returns an AcaoBarra for
 * the caller to carry out. Only "sair" skips the sub-group checks and always ends in Encerrar. For
 * the invoice key, a query on FATURA decides whether the invoice screen opens.
 */
#include "kormov/startup/BarraMestre.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/regras/SubgrupoBloqueado.h"
#include "platform/ui/MessageBox.h"

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;
using platform::ui::msgBox;

void aviso(const QString& texto) {
    msgBox(texto, Buttons::Ok, Icon::Exclamation, kTituloPrograma);
}
void informa(const QString& texto) {
    msgBox(texto, Buttons::Ok, Icon::Information, kTituloPrograma);
}

// True when FATURA has at least one row for the current sub-group code. Only the row count is
// used, so the selected columns and the ordering have no effect on the result.
bool temFatura(Contexto& contexto) {
    return contexto.Conexao_Banco
               .query(QStringLiteral("select FAT_FATURA, FAT_REFATURA, FAT_DTINICVIG, "
                                     "FAT_DTTERMVIG, FAT_STATUS_CANC  from FATURA where "
                                     "FAT_CODSBG = ? ORDER BY FAT_DTINICVIG DESC"),
                      {contexto.Subgrupo_Atual.Codigo})
               .recordCount() != 0;
}

}  // namespace

BarraMestre::BarraMestre(Contexto& contexto, Relogio hoje)
    : contexto_(contexto), hoje_(std::move(hoje)) {}

AcaoBarra BarraMestre::clique(const QString& chave, const QDate& Data_Limite_Envio) {
    const SubgrupoAtual& subgrupo = contexto_.Subgrupo_Atual;
    const bool sair = chave == kBotaoSair;
    // A sub-group still being created ignores every key but "sair", silently and before the clock
    // is read.
    if (subgrupo.Codigo == SubgrupoAtual::kNovoCodigo && !sair) {
        return AcaoBarra::Nada;
    }
    const QDate hoje = hoje_();
    if (!sair) {
        // Any key other than "sair" reaching this check needs a real sub-group. The locked code,
        // codes starting with "Novas" and the no-selection code all stop here with a warning.
        if (subgrupo.Codigo == SubgrupoAtual::kTravado ||
            subgrupo.Codigo.left(5) == QStringLiteral("Novas") ||
            subgrupo.Codigo == SubgrupoAtual::kNenhum) {
            aviso(QStringLiteral("Selecione a apólice/grupo desejado!"));
            return AcaoBarra::Nada;
        }
        // An invalid last-invoice date skips this rule. Example: last invoice on 10 March and
        // clock on 9 March shows both warnings and returns Nada.
        if (subgrupo.SBG_DTULTFAT.isValid() && hoje < subgrupo.SBG_DTULTFAT) {
            aviso(QStringLiteral("Atencao! Data do sistema menor que a data da fatura."));
            aviso(QStringLiteral("Apólice/grupo Bloqueado"));
            return AcaoBarra::Nada;
        }
    }
    // Only "sair" gets here with the locked code, since other keys already returned above, so it
    // ends without the deadline reminder.
    if (subgrupo.Codigo == SubgrupoAtual::kTravado) {
        return AcaoBarra::Encerrar;
    }
    // The reminder does not stop the click, which goes on to its action. The invoice key and
    // blocked sub-groups never see it. Example: deadline on the 5th and today the 6th shows it.
    if (chave != kBotaoFatura && Data_Limite_Envio.isValid() && hoje > Data_Limite_Envio &&
        !Subgrupo_Bloqueado(contexto_)) {
        informa(QStringLiteral("Data limite para envio excedida! Enviar movimentação ainda hoje!"));
    }
    if (chave == kBotaoManutencao) {
        return AcaoBarra::AbrirManutencao;
    }
    if (chave == kBotaoConexao) {
        return AcaoBarra::AbrirConexao;
    }
    if (chave == kBotaoLog) {
        return AcaoBarra::AbrirLog;
    }
    if (chave == kBotaoFatura) {
        if (!temFatura(contexto_)) {
            informa(QStringLiteral("Nenhuma fatura foi recebida para esta Apólice/Grupo."));
            return AcaoBarra::Nada;
        }
        return AcaoBarra::AbrirFatura;
    }
    // Keys that match no known button do nothing.
    return sair ? AcaoBarra::Encerrar : AcaoBarra::Nada;
}

}  // namespace kormov
