/*
 * Runs one import for the current sub-group without any window. executa chooses the first pass by
 * the sub-group's SBG_TPIMPORT: 3 is the old fixed layout, 2 is the sub-group's own layout, and
 * any other value is the default layout. Each pass leaves its intermediate file path and its line
 * count in the shared EstadoImportacao, and Importacao applies that file only when the count is
 * positive. segurosAusentes and excluiAusentes both work on MOVIMENTO rows whose MOV_FLGIMPORT is
 * empty. Because segurosAusentes marks the rows it spares with 'S', it must run before
 * excluiAusentes or those rows would be excluded too.
 */
#include "kormov/import/ImportacaoArquivo.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/database/Esquema64.h"
#include "kormov/import/Importacao.h"
#include "kormov/import/LayoutAntigo.h"
#include "kormov/import/ValidacaoImportacao.h"
#include "kormov/import/ValidacaoLayoutProprio.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QSet>

namespace kormov {
namespace {

// The own layout's first pass; false when nothing is to be applied.
bool passaLayoutProprio(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos,
                        const QString& caminho) {
    // A false result returns at once, so a refused layout never also gets the blank-file message
    // below.
    if (!ValidacaoLayoutProprio(ctx, estado, avisos).LAYOUT_PROPRIO_OK(caminho)) {
        return false;
    }
    // A file that passed the layout check but had no lines gets this message and still returns
    // true. It is executa's own Qtd_Registros check that then interrupts the run.
    if (estado.Qtd_Registros < 1) {
        platform::ui::msgBox(QStringLiteral("O arquivo está em branco.\r\n\r\nFavor verificar."),
                             platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                             kTituloPrograma);
    }
    return true;
}

}  // namespace

ImportacaoArquivo::ImportacaoArquivo(Contexto& ctx, AvisosImportacao& avisos)
    : ctx_(ctx), avisos_(avisos) {}

void ImportacaoArquivo::carregaCoberturas() {
    // The loaded list is trimmed straight after, before any pass reads ctx_.Coberturas_Plano.
    Carrega_Coberturas_Plano(ctx_, QString());
    // Across plans one coverage may be main in one and optional in another:
    // it keeps its first entry, so that a person gets one row per coverage.
    auto& itens = ctx_.Coberturas_Plano.Itens;
    // Keyed by the exact (Ramo, Cobertura) pair. For example, items (1,10), (2,10), (1,10) keep
    // the first two and drop the third.
    QSet<QPair<qint16, qint16>> vistas;
    // std::erase_if removes in place and visits items in order, which is what makes the first
    // entry of a pair the one that survives.
    std::erase_if(itens, [&vistas](const CoberturaPlano& item) {
        const QPair<qint16, qint16> chave{item.Ramo, item.Cobertura};
        if (vistas.contains(chave)) {
            return true;
        }
        vistas.insert(chave);
        return false;
    });
}

ImportacaoArquivo::Resultado ImportacaoArquivo::executa(const QString& caminho, bool massaToda) {
    estado_.iniciaExecucao(massaToda);
    // Set after iniciaExecucao, so the first pass sees the user's file here.
    estado_.Caminho_Arquivo_Carga = caminho;
    const qint16 layout = ctx_.Subgrupo_Atual.SBG_TPIMPORT;
    // Runs for every layout, before whichever pass reads the file.
    garanteIndices(ctx_.Conexao_Banco);
    carregaCoberturas();

    // The return values of the old and default passes are not consulted: only Qtd_Registros below
    // decides whether the second pass runs.
    if (layout == 3) {
        LayoutAntigo(ctx_, estado_, avisos_).LAYOUT_ANTIGO_OK(caminho);
    } else if (layout == 2) {
        // A refused layout or a file without lines has told the user why.
        if (!passaLayoutProprio(ctx_, estado_, avisos_, caminho)) {
            // No second pass will read the intermediate file, so it is deleted. An empty
            // Arquivo_Caminho means there is nothing to delete.
            if (!estado_.Arquivo_Caminho.isEmpty()) {
                QFile::remove(estado_.Arquivo_Caminho);
            }
            return Resultado::Interrompida;
        }
    } else {
        ValidacaoImportacao(ctx_, estado_, avisos_).LAYOUT_VANTORA_OK(caminho);
    }
    // Applies to all three layouts. The old layout counts every line, so only a file with no lines
    // at all stops there.
    if (estado_.Qtd_Registros < 1) {
        if (!estado_.Arquivo_Caminho.isEmpty()) {
            QFile::remove(estado_.Arquivo_Caminho);
        }
        return Resultado::Interrompida;
    }
    // From here Caminho_Arquivo_Carga names the intermediate file, not the user's file.
    estado_.Caminho_Arquivo_Carga = estado_.Arquivo_Caminho;
    Importacao(ctx_, estado_, avisos_).IMPORTACAO(estado_.Arquivo_Caminho);
    return Resultado::Aplicada;
}

std::vector<ImportacaoArquivo::Ausente> ImportacaoArquivo::segurosAusentes() {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // ORDER BY MOV_NOME gives the returned list its name order.
    auto rs = banco.query(QStringLiteral("SELECT MOV_TIPO, MOV_NOME, MOV_CPF, MOV_TPMOV "
                                         "FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                         "AND MOV_FLGIMPORT = '' ORDER BY MOV_NOME"),
                          {codigo});
    // A set, so each row's check is a hash lookup rather than a scan of the list.
    const QSet<QString> desprezados(estado_.CPF_Desprezados.cbegin(),
                                    estado_.CPF_Desprezados.cend());
    std::vector<Ausente> ausentes;
    // All flag updates share this transaction and commit together once every row has been walked.
    platform::db::Transaction transacao(banco);
    for (; !rs.atEnd(); rs.moveNext()) {
        const double cpf = rs.number(QStringLiteral("MOV_CPF"));
        const double tipo = rs.number(QStringLiteral("MOV_TIPO"));
        const double tipoMovimento = rs.number(QStringLiteral("MOV_TPMOV"));
        // MOV_CPF comes back as a number without leading zeros, so this rebuilds the 11-digit key
        // used for the rejected-set lookup. For example, 1234567890.0 becomes "01234567890".
        const QString onze = QString::number(cpf, 'f', 0).rightJustified(11, QLatin1Char('0'));
        // Movement types 5 and 7 are always spared. A rejected CPF is spared only when this run
        // rejected at least one line.
        const bool poupado = tipoMovimento == 5 || tipoMovimento == 7 ||
                             (estado_.Qtd_Desprezados > 0 && desprezados.contains(onze));
        if (poupado) {
            // Whoever is not shown is marked, so the exclusion never reaches him.
            banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGIMPORT = 'S' "
                                         "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
                          {codigo, cpf, tipo});
        } else {
            // Unlike the lookup key, the listed CPF is not padded, so it has no leading zeros.
            ausentes.push_back({QString::number(cpf, 'f', 0), QString::number(tipo, 'f', 0),
                                rs.text(QStringLiteral("MOV_NOME"))});
        }
        avisos_.processaEventos();
    }
    // Nothing is excluded here: only the spared rows change.
    transacao.commit();
    return ausentes;
}

void ImportacaoArquivo::excluiAusentes() {
    auto& banco = ctx_.Conexao_Banco;
    // Same filter as segurosAusentes, so it reaches the rows that segurosAusentes left unflagged.
    auto rs = banco.query(QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_IDTITCONJ FROM MOVIMENTO "
                                         "WHERE MOV_CODSBG = ? AND MOV_FLGIMPORT = ''"),
                          {ctx_.Subgrupo_Atual.Codigo});
    // A single Importacao serves every row. leSegurado and Trata_Exclusao take no arguments, so
    // each row's keys go into ctx_.Registro_Movimento before the calls.
    Importacao importacao(ctx_, estado_, avisos_);
    platform::db::Transaction transacao(banco);
    for (; !rs.atEnd(); rs.moveNext()) {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        r.CPF = QString::number(rs.number(QStringLiteral("MOV_CPF")), 'f', 0);
        r.Tipo = QString::number(rs.number(QStringLiteral("MOV_TIPO")), 'f', 0);
        // The 'f' format with 0 decimals writes a whole number with no exponent or fraction; for
        // example, 12345678901.0 becomes "12345678901".
        r.CPF_Titular = QString::number(rs.number(QStringLiteral("MOV_IDTITCONJ")), 'f', 0);
        // Read again: a titular excluded before may have taken this person along.
        if (importacao.leSegurado()) {
            importacao.Trata_Exclusao();
        }
        avisos_.processaEventos();
    }
    // Every exclusion made in the loop commits together here.
    transacao.commit();
}

}  // namespace kormov
