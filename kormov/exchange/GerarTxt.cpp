/*
 * Produces the file that carries a sub-group's pending movements to the insurer. First, titulars
 * who travel with a moving spouse or dependant are turned into alterations. The lines to send are
 * then counted. The file is streamed as a header, one encrypted line per movement with its
 * coverages, and a trailer of counts, into a save file under ENV that takes its final name only
 * when complete. Rows come from a LeituraSubgrupo already read when its comparavel flag holds, and
 * otherwise from fresh queries. The context's progress bar and message label, when set, follow the
 * writing.
 */
#include "kormov/exchange/GerarTxt.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/CriaDiretorio.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/DataBanco.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/Criptografa.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/exchange/LeituraSubgrupo.h"
#include "platform/errors/Error.h"
#include "platform/settings/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>

#include <limits>
#include <unordered_set>
#include <vector>

namespace kormov {
namespace {

using platform::db::Recordset;

const QString kFonte = QStringLiteral("FrmConexao - GerarTxt");

double num(const Recordset& rs, const QString& campo) {
    return rs.value(campo).toDouble();
}

// Reads as double, then truncates toward zero: 12.9 gives 12 and -3.7 gives -3.
qint64 inteiro(const Recordset& rs, const QString& campo) {
    return static_cast<qint64>(num(rs, campo));
}

// A stored small whole number as the variant's toInt() gives it, without a
// variant when the cell holds a whole number that fits.
int inteiroCurto(const Recordset& rs, int linha, int coluna) {
    // A whole value outside int's range falls back to the variant conversion.
    const std::optional<qint64> n = rs.wholeAt(linha, coluna);
    if (n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max()) {
        return static_cast<int>(*n);
    }
    return rs.at(linha, coluna).toInt();
}

// The columns the send file's line takes, by position in the rows read.
struct ColunasLinha {
    explicit ColunasLinha(const Recordset& rs) {
        // Column positions are looked up once by name so that the row loop reads cells by index. A
        // missing column stops generation with an error naming it.
        const auto indice = [&rs](const char* nome) {
            const int i = rs.fieldIndex(QString::fromLatin1(nome));
            if (i < 0) {
                throw platform::Error(
                    platform::erroPrograma, kFonte,
                    QStringLiteral("Campo inexistente: %1").arg(QString::fromLatin1(nome)));
            }
            return i;
        };
        tpmov = indice("MOV_TPMOV");
        tipo = indice("MOV_TIPO");
        cpf = indice("MOV_CPF");
        nome = indice("MOV_NOME");
        dtnasc = indice("MOV_DTNASC");
        sexo = indice("MOV_SEXO");
        estcivil = indice("MOV_ESTCIVIL");
        matricula = indice("MOV_MATRICULA");
        doctoNum = indice("MOV_DOCTO_NUM");
        doctoDig = indice("MOV_DOCTO_DIG");
        doctoOrgao = indice("MOV_DOCTO_ORGAO");
        doctoEmiss = indice("MOV_DOCTO_EMISS");
        plano = indice("MOV_PLANO");
        cargo = indice("MOV_CARGO");
        admissao = indice("MOV_ADMISSAO");
        salario = indice("MOV_SALARIO");
        dtinicvig = indice("MOV_DTINICVIG");
        dtmov = indice("MOV_DTMOV");
        idtitconj = indice("MOV_IDTITCONJ");
        certific = indice("MOV_CERTIFIC");
        benef = indice("MOV_BENEF");
        grupoDe = indice("MOV_GRUPO_DE");
        planoDe = indice("MOV_PLANO_DE");
        certificTit = indice("MOV_CERTIFIC_TIT");
        cpfNovo = indice("MOV_CPF_NOVO");
    }
    int tpmov, tipo, cpf, nome, dtnasc, sexo, estcivil, matricula, doctoNum, doctoDig, doctoOrgao,
        doctoEmiss, plano, cargo, admissao, salario, dtinicvig, dtmov, idtitconj, certific, benef,
        grupoDe, planoDe, certificTit, cpfNovo;
};

// Pads on the right to exactly largura characters and never cuts: "ABC" in 5 gives "ABC  ", while
// six characters in 5 throw.
QString campoFixo(const QString& valor, int largura, const char* nome) {
    if (valor.size() > largura) {
        throw platform::Error(
            platform::erroPrograma, kFonte,
            QStringLiteral("O valor \"%1\" de %2 não cabe em %3 posições do arquivo de envio.")
                .arg(valor, QString::fromUtf8(nome), QString::number(largura)));
    }
    return valor.leftJustified(largura, u' ');
}

// Pads with leading zeros and throws rather than cut: 42 in 7 gives "0000042", while 12345678 in 7
// throws.
QString zeros(qint64 valor, int largura) {
    const QString texto = QString::number(valor).rightJustified(largura, u'0');
    if (texto.size() > largura) {
        throw platform::Error(platform::erroPrograma, kFonte,
                              QStringLiteral("O número %1 não cabe em %2 posições do arquivo de "
                                             "envio.")
                                  .arg(texto, QString::number(largura)));
    }
    return texto;
}

// Lets the window repaint and take input between the long database steps.
void processa() {
    QCoreApplication::processEvents();
}

// The rows of titulars whose spouse or dependant moves while they have no
// pending movement of their own, decided on numbers as the engine compares
// them (an empty value matches nothing).
std::vector<int> titularesLevados(const LeituraSubgrupo& l) {
    // Makes two passes over the same rows. The first gathers titular CPFs named by a spouse or
    // dependant with movement 1, 2, 4 or 7, plus the CPFs of titulars with any nonzero movement.
    // The second picks titular rows at movement 0 whose CPF is in the first set and not the
    // second. For example, a dependant moving with titular 111 plus a titular row 111 at movement
    // 0 gives that row, unless another titular row for 111 has movement 2.
    const Recordset& m = l.movimentos;
    std::unordered_set<double> levados;
    std::unordered_set<double> comMovimento;
    for (int i = 0; i < m.recordCount(); ++i) {
        const auto& [cpf, tipo, tpmov, titular] = l.numeros[static_cast<size_t>(i)];
        if (!tipo || !tpmov) {
            continue;
        }
        if (*tipo != 1 && (*tpmov == 1 || *tpmov == 2 || *tpmov == 4 || *tpmov == 7)) {
            if (titular) {
                levados.insert(*titular);
            }
        } else if (*tipo == 1 && *tpmov != 0) {
            if (cpf) {
                comMovimento.insert(*cpf);
            }
        }
    }
    std::vector<int> linhas;
    if (levados.empty()) {
        return linhas;
    }
    for (int i = 0; i < m.recordCount(); ++i) {
        const auto& [cpf, tipo, tpmov, titular] = l.numeros[static_cast<size_t>(i)];
        if (tipo && *tipo == 1 && tpmov && *tpmov == 0 && cpf && levados.count(*cpf) != 0 &&
            comMovimento.count(*cpf) == 0) {
            linhas.push_back(i);
        }
    }
    return linhas;
}

}  // namespace

QString cabecalhoEnvio(const QString& codigo, const QString& cia, const QString& uop, qint64 ramo,
                       const QDate& hoje, const QDate& inicio, const QDate& termino) {
    // The fields in order: 0, the code in 13 places, company in 5, unit in 9, branch zero-filled
    // to 7, three dates each padded to 10, " V6.0" and 230 spaces. With ten-character dates, that
    // makes 300 characters.
    return QStringLiteral("0") + campoFixo(codigo, 13, "código do sub-grupo") +
           campoFixo(cia.trimmed(), 5, "companhia") + campoFixo(uop.trimmed(), 9, "unidade") +
           zeros(ramo, 7) + Formata_Data_DMA(hoje).leftJustified(10, u' ') +
           Formata_Data_DMA(inicio).leftJustified(10, u' ') +
           Formata_Data_DMA(termino).leftJustified(10, u' ') + QStringLiteral(" V6.0") +
           QString(230, u' ');
}

QString trailerEnvio(const ContagemEnvio& c) {
    // A 9, then five eight-digit counts (inclusions, alterations, exclusions, total, transfers)
    // and 209 spaces, 250 characters in all.
    return QStringLiteral("9") + zeros(c.inclusoes, 8) + zeros(c.alteracoes, 8) +
           zeros(c.exclusoes, 8) + zeros(c.total, 8) + zeros(c.transferencias, 8) +
           QString(209, u' ');
}

QString nomeArquivoEnvio(const QString& codigo, const QDateTime& momento) {
    // The sub-group code, an underscore, the moment formatted by Format with the given pattern,
    // and .txt.
    return codigo + u'_' + Format(momento, QStringLiteral("yyyymmddhhnnss")) +
           QStringLiteral(".txt");
}

std::optional<QString> GerarTxt(Contexto& ctx, const QDateTime& agora) {
    // Reads the sub-group itself and hands the reading to the overload below.
    LeituraSubgrupo lidos = LeituraSubgrupo::le(ctx.Conexao_Banco, ctx.Subgrupo_Atual.Codigo);
    return GerarTxt(ctx, lidos, agora);
}

std::optional<QString> GerarTxt(Contexto& ctx, LeituraSubgrupo& lidos, const QDateTime& agora) {
    auto& banco = ctx.Conexao_Banco;
    const QString codigo = ctx.Subgrupo_Atual.Codigo;

    // A titular whose spouse or dependant moves travels with them: without a
    // pending movement of his own he becomes an alteration.
    Recordset proprio;
    // rs is the shared reading's movements when those can be compared in memory. Otherwise it is
    // proprio, filled by a query after the database update.
    Recordset& rs = lidos.comparavel ? lidos.movimentos : proprio;
    std::vector<char> levado;
    int linhas = 0;
    if (lidos.comparavel) {
        // There is one flag per row, set for each carried titular, because rs itself keeps the old
        // movement code after the update.
        levado.assign(static_cast<size_t>(rs.recordCount()), 0);
        const std::vector<int> titulares = titularesLevados(lidos);
        std::optional<platform::db::Transaction> transacao;
        // A transaction is opened only when there is something to update and no caller's
        // transaction is already open. Inside enviaMovimento's transaction, the updates join that
        // one.
        if (!titulares.empty() && !banco.inTransaction()) {
            transacao.emplace(banco);
        }
        for (const int i : titulares) {
            // Rows are addressed by the rowid from the reading, so only the chosen rows change.
            banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 2 WHERE rowid = ?"),
                          {rs.at(i, lidos.rowid)});
            levado[static_cast<size_t>(i)] = 1;
        }
        if (transacao) {
            transacao->commit();
        }
    } else {
        // Without a comparable reading, one statement makes the same choice in SQL. Titular rows
        // at movement 0 become 2 when a moving spouse or dependant names their CPF and no moving
        // titular row of their own exists.
        banco.execute(
            QStringLiteral(
                "UPDATE MOVIMENTO SET MOV_TPMOV = 2 WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 "
                "AND MOV_TPMOV = 0 AND MOV_CPF IN (SELECT d.MOV_IDTITCONJ FROM MOVIMENTO d "
                "WHERE d.MOV_CODSBG = ? AND d.MOV_TIPO <> 1 AND d.MOV_TPMOV IN (1, 2, 4, 7) "
                "AND NOT EXISTS (SELECT 1 FROM MOVIMENTO t WHERE t.MOV_CODSBG = ? AND "
                "t.MOV_TIPO = 1 AND t.MOV_TPMOV <> 0 AND t.MOV_CPF = d.MOV_IDTITCONJ))"),
            {codigo, codigo, codigo});
    }
    processa();

    // The pending movements, in the order the engine gives the sub-group's
    // rows.
    const auto envia = [&](int linha) {
        // For a queried reading, every row is sent, since the query already filters. For a
        // comparable one, carried titulars and rows with movement 1, 2, 4 or 7 are sent, and a row
        // with no numeric movement never is.
        if (!lidos.comparavel) {
            return true;
        }
        if (levado[static_cast<size_t>(linha)] != 0) {
            return true;
        }
        const auto& tpmov = lidos.numeros[static_cast<size_t>(linha)].tpmov;
        return tpmov && (*tpmov == 1 || *tpmov == 2 || *tpmov == 4 || *tpmov == 7);
    };
    // The count is taken before any file is made, so an empty send leaves no file behind.
    if (lidos.comparavel) {
        for (int i = 0; i < rs.recordCount(); ++i) {
            linhas += envia(i) ? 1 : 0;
        }
    } else {
        proprio = banco.query(QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                             "AND MOV_TPMOV IN (1, 2, 4, 7)"),
                              {codigo});
        linhas = proprio.recordCount();
    }
    processa();
    // With nothing to send, the user is told and no name is returned, so the caller uploads
    // nothing.
    if (linhas == 0) {
        platform::ui::msgBox(
            QStringLiteral("Não há movimento a ser enviado para a vigência desta competência, "
                           "visto que não houve alteração na base de segurados em relação a "
                           "fatura anterior. Favor aguardar a emissão da fatura para "
                           "recepciona-la através do KORMOV. Qualquer dúvida, favor entrar em "
                           "contato com o nosso Departamento de Informática - HelpKor e informar "
                           "esta mensagem.\r\nTelefone: 0800-3141500"),
            platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloPrograma);
        return std::nullopt;
    }

    const QString nome = nomeArquivoEnvio(codigo, agora);
    Cria_Diretorio(platform::programPath(QStringLiteral("ENV")));
    const QString caminho = platform::programPath(QStringLiteral("ENV/") + nome);

    if (ctx.Barra_Progresso) {
        // The bar's maximum is the number of lines to send; it advances by one per movement
        // written.
        ctx.Barra_Progresso->setMaximum(linhas);
        ctx.Barra_Progresso->setValue(0);
        ctx.Barra_Progresso->show();
    }
    if (ctx.Label_Mensagem) {
        ctx.Label_Mensagem->setText(QStringLiteral("Aguarde"));
        ctx.Label_Mensagem->show();
    }

    const Recordset parametro =
        banco.query(QStringLiteral("SELECT SBG_CIA, SBG_UOP, SBG_RAMO FROM PARAMETRO "
                                   "WHERE SBG_CODSBG = ?"),
                    {codigo});
    // Without a PARAMETRO row for the code there is no header, and generation stops with an error
    // before the file is opened.
    if (parametro.empty()) {
        throw platform::Error(platform::erroPrograma, kFonte,
                              QStringLiteral("Não encontrado parâmetros do Grupo - Arquivo não "
                                             "gerado"));
    }

    // The coverage rows of every person, in the order the database gave them.
    QHash<std::pair<qint64, int>, std::vector<SlotCoberturaLinha>> coberturas;
    const Recordset& cob = lidos.coberturas;
    // Coverages are grouped by CPF and person type, keeping database order within each group; the
    // movement loop looks them up by the same pair.
    coberturas.reserve(cob.recordCount());
    for (int i = 0; i < cob.recordCount(); ++i) {
        coberturas[{static_cast<qint64>(cob.numberAt(i, 0)), inteiroCurto(cob, i, 1)}].push_back(
            {static_cast<qint16>(inteiroCurto(cob, i, 2)),
             static_cast<qint16>(inteiroCurto(cob, i, 3)), cob.numberAt(i, 4)});
    }

    // Written as it is made, in blocks: a whole group's file is never held
    // in memory. It takes its name only once complete.
    QSaveFile arquivo(caminho);
    // Builds the error with the file's own message, for open, write and commit failures alike.
    const auto falha = [&arquivo, &caminho] {
        return platform::Error(platform::erroPrograma, kFonte,
                               QStringLiteral("Não foi possível gravar o arquivo de envio %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    };
    // Unbuffered because grava and escreve do their own buffering in 64 KiB blocks.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw falha();
    }
    constexpr qsizetype kBloco = 1 << 16;
    QByteArray bloco;
    bloco.reserve(kBloco + 512);
    const auto grava = [&] {
        // A short write counts as failure. An uncommitted save file is discarded when it goes out
        // of scope, so no partial file takes the name.
        if (arquivo.write(bloco) != bloco.size()) {
            throw falha();
        }
        bloco.resize(0);
    };
    const auto escreve = [&](const QString& linha) {
        // Each line is encrypted to bytes and ends with CR LF; once the block reaches 64 KiB, it
        // goes to disk.
        bloco += CriptografaEmBytes(linha);
        bloco += "\r\n";
        if (bloco.size() >= kBloco) {
            grava();
        }
    };
    const auto& sbg = ctx.Subgrupo_Atual;
    escreve(cabecalhoEnvio(codigo, parametro.text(QStringLiteral("SBG_CIA")),
                           parametro.text(QStringLiteral("SBG_UOP")),
                           inteiro(parametro, QStringLiteral("SBG_RAMO")), agora.date(),
                           sbg.SBG_INICVIG, sbg.SBG_TERMVIG));

    ContagemEnvio contagem;
    // One shared empty list serves every person without coverage rows.
    static const std::vector<SlotCoberturaLinha> semCoberturas;
    const ColunasLinha col(rs);
    // The loop walks rs with its cursor, and rs.position() is the row index that envia and levado
    // use.
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        if (!envia(rs.position())) {
            continue;
        }
        DadosLinhaMovimentoCob d;
        // In a comparable reading, a carried titular is written as an alteration, since rs still
        // holds 0 for it. In a queried reading, the update has already made the column 2.
        d.Tipo_Movimento = lidos.comparavel && levado[static_cast<size_t>(rs.position())] != 0
                               ? 2
                               : static_cast<int>(static_cast<qint64>(rs.number(col.tpmov)));
        d.Tipo = static_cast<int>(static_cast<qint64>(rs.number(col.tipo)));
        d.CPF = static_cast<qint64>(rs.number(col.cpf));
        d.Nome = rs.text(col.nome);
        d.Data_Nascimento = dataBanco(rs.value(col.dtnasc));
        d.Sexo = static_cast<int>(static_cast<qint64>(rs.number(col.sexo)));
        d.Estado_Civil = static_cast<int>(static_cast<qint64>(rs.number(col.estcivil)));
        d.Matricula = rs.text(col.matricula);
        d.Documento_Numero = rs.text(col.doctoNum);
        d.Documento_Digito = rs.text(col.doctoDig);
        d.Documento_Orgao = rs.text(col.doctoOrgao);
        d.Documento_Emissao = rs.text(col.doctoEmiss);
        d.Plano = static_cast<int>(static_cast<qint64>(rs.number(col.plano)));
        d.Cargo = rs.text(col.cargo);
        d.Admissao = dataBanco(rs.value(col.admissao));
        d.Salario = rs.number(col.salario);
        const auto it = coberturas.constFind({d.CPF, d.Tipo});
        // Found by CPF and person type; when none is found, the empty list is used.
        d.Coberturas = it == coberturas.cend() ? semCoberturas : *it;
        d.Inicio_Vigencia = dataBanco(rs.value(col.dtinicvig));
        d.Inicio_Periodo = sbg.SBG_INICVIG;
        d.Data_Movimento = dataBanco(rs.value(col.dtmov));
        d.CPF_Titular = static_cast<qint64>(rs.number(col.idtitconj));
        d.Certificado = static_cast<qint64>(rs.number(col.certific));
        // Only the first character of the beneficiary text goes into the line.
        d.Beneficiario = rs.text(col.benef).left(1);
        d.Grupo_Origem = static_cast<int>(static_cast<qint64>(rs.number(col.grupoDe)));
        d.Plano_Origem = static_cast<int>(static_cast<qint64>(rs.number(col.planoDe)));
        d.Certificado_Titular = static_cast<qint64>(rs.number(col.certificTit));
        d.CPF_Novo = static_cast<qint64>(rs.number(col.cpfNovo));
        escreve(Monta_Linha_Envio(d));
        // Each line counts toward the total and toward the count for its movement code.
        switch (d.Tipo_Movimento) {
            case 1:
                ++contagem.inclusoes;
                break;
            case 2:
                ++contagem.alteracoes;
                break;
            case 7:
                ++contagem.exclusoes;
                break;
            case 4:
                ++contagem.transferencias;
                break;
            default:
                break;
        }
        ++contagem.total;
        if (ctx.Barra_Progresso) {
            ctx.Barra_Progresso->setValue(ctx.Barra_Progresso->value() + 1);
        }
        // The label is repainted every 256 lines rather than on each one.
        if (ctx.Label_Mensagem && (contagem.total % 256) == 0) {
            ctx.Label_Mensagem->repaint();
        }
    }
    escreve(trailerEnvio(contagem));

    // Flushes the last partial block; commit then gives the file its final name.
    grava();
    if (!arquivo.commit()) {
        throw falha();
    }
    // The bar and label are hidden only after a successful commit; an error leaves them shown.
    if (ctx.Barra_Progresso) {
        ctx.Barra_Progresso->hide();
    }
    if (ctx.Label_Mensagem) {
        ctx.Label_Mensagem->hide();
    }
    return nome;
}

}  // namespace kormov
