/*
 * Applies an import file to the current sub-group's MOVIMENTO and MOVIMENTO_COB rows: the pass
 * that writes, after the pass that checked each line. IMPORTACAO reads the file line by line
 * inside one transaction, parses each line into the context's movement record and hands it to
 * aplicaLinha. aplicaLinha looks the person up and sends the line to Trata_Inclusao,
 * Trata_Alteracao or Trata_Exclusao. The handlers share the context (record, plan data, coverage
 * items, capital values) and rs_, the stored row of the line's person. While a file runs, pessoas_
 * holds every stored or already met (CPF, type), so a line for someone unknown runs no query.
 */
#include "kormov/import/Importacao.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LinhasMovimento.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/CoberturasDependentes.h"
#include "kormov/common/regras/Proposta.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/import/NumerosDaLinha.h"
#include "kormov/import/TrataCpfAceito.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace kormov {
namespace {

const QString kSemEmissao = QStringLiteral("00/00/0000");
const QString kDocumentoZerado = QStringLiteral("000000000000");

// A stored date ('yyyy/mm/dd' text) as a date; invalid when empty.
QDate dataArmazenada(const platform::db::Recordset& rs, const QString& coluna) {
    // Only the first ten characters are parsed, so text after the date is ignored; an empty or
    // differently shaped value gives an invalid date.
    return QDate::fromString(rs.text(coluna).left(10), QStringLiteral("yyyy/MM/dd"));
}

QString serialArmazenado(const platform::db::Recordset& rs, const QString& coluna) {
    return serialData(dataArmazenada(rs, coluna));
}

// The record's salary text holds cents: callers divide by 100 for currency units, or compare it
// with the stored value times 100.
double centavos(const QString& texto) {
    return numeroDoTexto(texto);
}

// Upper case one character for one, so that no record field moves.
QString maiusculas(const QString& linha) {
    // The intermediate file's lines are upper case already: those are kept
    // as they are, with no copy.
    const bool jaMaiuscula = std::none_of(linha.begin(), linha.end(), [](QChar c) {
        // Any character at or above 0x80, or any ASCII lower-case letter, means the line needs the
        // copy below.
        return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z');
    });
    if (jaMaiuscula) {
        return linha;
    }
    QString r = linha;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            // The common case, without the table look-up.
            if (u >= u'a' && u <= u'z') {
                c = QChar(static_cast<char16_t>(u - (u'a' - u'A')));
            }
            continue;
        }
        // Beyond ASCII, a letter takes its upper case only when that stays below 0x100, so every
        // character remains one character and the fixed positions of the record's fields do not
        // shift.
        const QChar m = c.toUpper();
        if (m.unicode() < 0x100) {
            c = m;
        }
    }
    return r;
}

// "ddmmyyyy" as "dd/mm/yyyy".
QString comBarras(const QString& ddmmaaaa) {
    // Trimmed first, so that leading blanks do not shift the slices; for example, "12345678" gives
    // "12/34/5678".
    const QString t = ddmmaaaa.trimmed();
    return t.mid(0, 2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4, 4);
}

// A short text written over a record field, in the storage the field holds
// when it is its own: the next line's parse then writes over it again
// instead of allocating it anew.
void poeTexto(QString& campo, QStringView valor) {
    // Only a buffer this string alone holds, and that is large enough for the value, is reused;
    // otherwise a plain copy of the value is assigned.
    if (!campo.isDetached() || campo.capacity() < valor.size()) {
        campo = valor.toString();
        return;
    }
    // Resizing within the capacity keeps the buffer, which the copy then fills.
    campo.resize(valor.size());
    std::copy(valor.begin(), valor.end(), campo.data());
}

void documentoEmBranco(RegistroMovimento& r) {
    // The number, digit and issuer are cleared, and the issue date takes the 00/00/0000 text that
    // stands for no issue.
    r.Documento_Numero = QString();
    r.Documento_Digito = QString();
    r.Documento_Orgao = QString();
    r.Documento_Emissao = kSemEmissao;
}

// Only "1" and "2" count as beneficiary codes; the callers replace anything else.
bool beneficiarioValido(const QString& b) {
    return b == u"1" || b == u"2";
}

QString textoFormatado(qint32 n) {
    // The final message's counts, with thousands separators.
    return Format(static_cast<double>(n), QStringLiteral("###,###,##0"));
}

}  // namespace

Importacao::Importacao(Contexto& ctx, EstadoImportacao& estado, AvisosImportacao& avisos)
    : ctx_(ctx), estado_(estado), avisos_(avisos) {}

// The columns the handlers read from rs_, built once as a function-local static.
const QString& Importacao::colunasSegurado() {
    static const QString colunas = QStringLiteral(
        "MOV_CODSBG, MOV_FLGDUPL, MOV_CPF_NOVO, MOV_NOME, MOV_DTNASC, MOV_MATRICULA, MOV_TPMOV, "
        "MOV_SEXO, MOV_ESTCIVIL, MOV_DOCTO_NUM, MOV_DOCTO_DIG, MOV_DOCTO_ORGAO, MOV_BENEF, "
        "MOV_DOCTO_EMISS, MOV_TIPO, MOV_PLANO, MOV_CARGO, MOV_SALARIO, MOV_ADMISSAO, "
        "MOV_DTINICVIG, MOV_CERTIFIC, MOV_CERTIFIC_TIT, MOV_BENEFANT, MOV_CPF, MOV_IDTITCONJ");
    return colunas;
}

void Importacao::carregaPlano(qint16 plano) {
    // The plan is read only when it differs from the plan loaded last, and remembered only when
    // the read succeeds, so a failed read is tried again by the next line that names that plan.
    if (plano != planoCarregado_ && Carrega_Dados_Plano(ctx_, ctx_.Subgrupo_Atual.Codigo, plano)) {
        planoCarregado_ = plano;
    }
}

QPair<qint64, int> Importacao::pessoaDoRegistro() const {
    const RegistroMovimento& r = ctx_.Registro_Movimento;
    // The record's CPF and person type as numbers: the key of pessoas_ and of the lookup below.
    return {inteiroLongoDoTexto(r.CPF), inteiroDoTexto(r.Tipo)};
}

bool Importacao::leSegurado() {
    const QPair<qint64, int> pessoa = pessoaDoRegistro();
    // While a file runs, a person missing from pessoas_ is known not to be stored: no query is
    // run, and rs_ is emptied so that no earlier person's row remains. Outside a run every call
    // queries the table.
    if (pessoas_ && !pessoas_->contains(pessoa)) {
        rs_ = platform::db::Recordset();
        return false;
    }
    // Run for every line: the text is made once.
    static const QString sql = QStringLiteral("SELECT ") + colunasSegurado() +
                               QStringLiteral(
                                   " FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                   "AND MOV_CPF = ? AND MOV_TIPO = ?");
    // rs_ keeps the stored row for aplicaLinha and the handlers it calls.
    rs_ = ctx_.Conexao_Banco.query(sql, {ctx_.Subgrupo_Atual.Codigo, pessoa.first, pessoa.second});
    return !rs_.empty();
}

bool Importacao::leTitular(const QString& cpf, qint16* plano) {
    // Fills ctx_.Dados_Titular from the sub-group's titular with that CPF. When none is stored,
    // the certificate and new CPF are zeroed so that callers write zeros rather than an earlier
    // titular's values. The plan is handed back only when asked for and found.
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_CERTIFIC, MOV_CPF_NOVO, MOV_PLANO FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 AND MOV_CPF = ?"),
        {ctx_.Subgrupo_Atual.Codigo, cpf.trimmed().toLongLong()});
    DadosTitular& titular = ctx_.Dados_Titular;
    if (rs.empty()) {
        titular.Certificado = 0;
        titular.CPF_Novo = 0;
        return false;
    }
    titular.Certificado = rs.number(QStringLiteral("MOV_CERTIFIC"));
    titular.CPF_Novo = rs.number(QStringLiteral("MOV_CPF_NOVO"));
    if (plano) {
        *plano = static_cast<qint16>(rs.number(QStringLiteral("MOV_PLANO")));
    }
    return true;
}

void Importacao::IMPORTACAO(const QString& caminho) {
    try {
        auto& banco = ctx_.Conexao_Banco;
        const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
        avisos_.mensagemEspera(QStringLiteral("Aguarde - Carregando ..."));
        auxiliar_.AbrirArquivo(caminho, ArquivoTXT::ParaLeitura, false);
        // Hides the progress, closes the file and removes it on every way out of the try block, a
        // throw included. It is built only after the file has opened, so a failure to open leaves
        // the file where it is.
        struct Encerra {
            ArquivoTXT& arquivo;
            QString caminho;
            AvisosImportacao& avisos;
            // The file holds personal data: it never outlives the pass.
            ~Encerra() {
                avisos.terminaProgresso();
                if (arquivo.aberto()) {
                    arquivo.FecharArquivo();
                }
                QFile::remove(caminho);
            }
        } encerra{auxiliar_, caminho, avisos_};
        avisos_.iniciaProgresso(QFile(caminho).size());

        // The count of the earlier pass is kept for the final message, and the counter restarts
        // for this pass's own lines.
        const qint32 processados = estado_.Qtd_Registros;
        estado_.Qtd_Registros = 0;
        qint64 lido = 0;
        {
            // Every write of the run, the flag resets included, belongs to this transaction; the
            // commit is reached only after the last line, and a throw skips it.
            platform::db::Transaction transacao(banco);
            // For a whole-population import every person's import flag is cleared first; each
            // person the file names sets it back (aplicaLinha, Trata_Inclusao), so afterwards the
            // people without it are the ones the file left out.
            if (estado_.Massa_Toda) {
                banco.execute(
                    QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGIMPORT = '' WHERE MOV_CODSBG = ?"),
                    {codigo});
            }
            // MOV_FLGDUPL marks the people this run has already reached: cleared for everyone
            // here, set to 'S' by each line that reaches a person, so a second line for the same
            // person finds 'S' and is rejected.
            banco.execute(
                QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGDUPL = 'N' WHERE MOV_CODSBG = ?"),
                {codigo});
            // Compared as the lookup compares: a stored CPF or type that is no
            // whole number is taken as the whole number below it, which at
            // worst costs a lookup that finds nothing.
            pessoas_.emplace();
            // Room for a person on every line, made once rather than grown
            // again and again over a large file.
            pessoas_->reserve(
                static_cast<qsizetype>(QFile(caminho).size() / kTamanhoLinhaMovimentoCob));
            // Every stored (CPF, type) of the sub-group is read once, so that leSegurado can skip
            // the query for people not stored.
            for (auto rs = banco.query(QStringLiteral("SELECT CAST(MOV_CPF AS INTEGER), "
                                                      "CAST(MOV_TIPO AS INTEGER) FROM MOVIMENTO "
                                                      "WHERE MOV_CODSBG = ?"),
                                       {codigo});
                 !rs.atEnd(); rs.moveNext()) {
                pessoas_->insert({rs.value(0).toLongLong(), rs.value(1).toInt()});
            }
            // pessoas_ is dropped on leaving the transaction block, whether or not it threw, so
            // later lookups outside a run query the table again.
            struct Esquece {
                std::optional<QSet<QPair<qint64, int>>>& pessoas;
                ~Esquece() { pessoas.reset(); }
            } esquece{pessoas_};
            while (!auxiliar_.AtEndOfStream()) {
                // Cleared for each line, since a duplicate rejection fills it.
                estado_.Erro_Linha.Texto_Erro_Linha.clear();
                const QString linha = auxiliar_.LerLinha(caminho, false);
                lido += linha.size();
                avisos_.progresso(lido);
                ++estado_.Qtd_Registros;
                avisos_.contador(estado_.Qtd_Registros);
                // Blank lines are counted but not applied.
                if (!soBrancos(linha)) {
                    // Coverage values are zeroed before the parse, so a line that does not fill a
                    // coverage does not carry the previous line's value.
                    for (CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
                        item.Valor = 0;
                        item.Valor_Anterior = 0;
                    }
                    Separa_Linha_Movimento_Cob(ctx_, maiusculas(linha));
                    const QPair<qint64, int> pessoa = pessoaDoRegistro();
                    aplicaLinha();
                    // The person is added whether or not the line was written, so a later line for
                    // them queries the table and finds any row this line wrote.
                    pessoas_->insert(pessoa);
                    // Applying a line seldom changes whom the record names.
                    const QPair<qint64, int> aplicada = pessoaDoRegistro();
                    // If the handler rewrote the CPF or the type, both keys stay in the set.
                    if (aplicada != pessoa) {
                        pessoas_->insert(aplicada);
                    }
                    // Emptied so the next line cannot see this person's stored row.
                    rs_ = platform::db::Recordset();
                }
                avisos_.processaEventos();
            }
            transacao.commit();
        }
        avisos_.terminaProgresso();

        // processados is the earlier pass's count, saved before the reset; the accepted and
        // discarded counts are the ones both passes advanced.
        platform::ui::msgBox(
            QStringLiteral("Processo de Importação Finalizado! \r") + QString(34, u' ') +
                QStringLiteral("\rTotal de registros processados -> ") +
                textoFormatado(processados) +
                QStringLiteral("\rTotal de registros aceitos     -> ") +
                textoFormatado(estado_.Qtd_Aceitos) +
                QStringLiteral("\rTotal de registros Desprezados  -> ") +
                textoFormatado(estado_.Qtd_Desprezados),
            platform::ui::Buttons::Ok, platform::ui::Icon::Information, kTituloPrograma);

        // After the whole file, sub-groups whose SBG_FLG_ACEITO is 'S' go through the CPF
        // treatment as well.
        if (ctx_.Subgrupo_Atual.SBG_FLG_ACEITO.trimmed() == u"S") {
            platform::ui::msgBox(QStringLiteral("Favor aguardar pois estaremos realizando um "
                                                "processamento ESPECIAL de identificação de CPFs."),
                                 platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                                 kTituloPrograma);
            TrataCpfAceito(ctx_, estado_, avisos_).TRATA_CPF_ACEITO();
        }
        // Any duplicate met during the run makes the window show the rejected list.
        if (estado_.Existe_Duplicado) {
            avisos_.exibeItensErro();
        }
    } catch (const platform::Error& e) {
        // Errors leave with IMPORTACAO added as their source; the cleanup objects have already run
        // by then.
        throw e.withSource(QStringLiteral("IMPORTACAO"));
    }
}

void Importacao::aplicaLinha() {
    RegistroMovimento& r = ctx_.Registro_Movimento;
    // Told apart now, with no copy of the field: the handlers write over it.
    bool inclusao = false;
    bool exclusao = false;
    {
        const QStringView movimento = QStringView(r.Tipo_Movimento).trimmed();
        // "0" (whole population) and "1" are both inclusions and "3" is an exclusion; anything
        // else, such as "2", is treated as an alteration.
        inclusao = movimento == u"0" || movimento == u"1";
        exclusao = movimento == u"3";
    }
    if (!leSegurado()) {
        if (inclusao) {
            Trata_Inclusao();
        }
        // An alteration or exclusion of nobody the first pass could check.
        return;
    }
    // 'S' means an earlier line of this run reached the person: the line is rejected, counted as
    // discarded and taken off the accepted count.
    if (rs_.text(QStringLiteral("MOV_FLGDUPL")) == u"S") {
        estado_.Existe_Duplicado = true;
        estado_.Erro_Linha.Texto_Erro_Linha = QStringLiteral("CPF duplicado");
        avisos_.rejeitado(r.Nome.trimmed(), estado_.Erro_Linha.Texto_Erro_Linha);
        ++estado_.Qtd_Desprezados;
        --estado_.Qtd_Aceitos;
        return;
    }
    // The stored CPF and type as the row holds them, so the updates below match that row exactly.
    const QVariantList pessoa{ctx_.Subgrupo_Atual.Codigo, rs_.value(QStringLiteral("MOV_CPF")),
                              rs_.value(QStringLiteral("MOV_TIPO"))};
    // An exclusion marks the person as reached before Trata_Exclusao changes or deletes the row.
    if (exclusao) {
        ctx_.Conexao_Banco.execute(QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGDUPL = 'S' "
                                                  "WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                                  "AND MOV_TIPO = ?"),
                                   pessoa);
        Trata_Exclusao();
        return;
    }
    ctx_.Conexao_Banco.execute(
        estado_.Massa_Toda
            ? QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGDUPL = 'S', MOV_FLGIMPORT = 'S' "
                             "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?")
            : QStringLiteral("UPDATE MOVIMENTO SET MOV_FLGDUPL = 'S' "
                             "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?"),
        pessoa);
    // Stored movement type 1 is an inclusion not yet sent: it is rewritten even when nothing
    // differs, so the line's data replaces it.
    const bool inclusaoPendente = rs_.number(QStringLiteral("MOV_TPMOV")) == 1;
    if (Existe_Alteracao() || inclusaoPendente) {
        // The stored new CPF goes to the record before Trata_Alteracao runs.
        r.CPF_Novo = digitos(rs_.number(QStringLiteral("MOV_CPF_NOVO")));
        Trata_Alteracao();
    }
}

void Importacao::Trata_Inclusao() {
    platform::withErrorSource(QStringLiteral("Trata Inclusao"), [&] {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
        // A new person gets fixed origin group and plan, movement type and certificate, written
        // into the record's own storage.
        poeTexto(r.Grupo_Origem, u"0");
        poeTexto(r.Plano_Origem, u"0");
        poeTexto(r.Tipo_Movimento, u"1");
        poeTexto(r.Certificado, u"0");
        r.Salario_Anterior = QStringLiteral("0");
        // Any beneficiary code other than 1 or 2 becomes 1, and that code is kept as the previous
        // beneficiary.
        if (!beneficiarioValido(r.Beneficiario.trimmed())) {
            r.Beneficiario = QStringLiteral("1");
        }
        ctx_.Beneficiario_Anterior = static_cast<quint8>(r.Beneficiario.trimmed().toInt());

        // A document number of twelve zeros or an issue date of eight zeros means there is no
        // document, so all four fields are blanked; otherwise the ddmmyyyy issue date gets its
        // slashes.
        if (r.Documento_Numero.trimmed() == kDocumentoZerado ||
            r.Documento_Emissao.trimmed() == u"00000000") {
            documentoEmBranco(r);
        } else {
            r.Documento_Emissao = comBarras(r.Documento_Emissao);
        }

        // A titular admitted since the last send, before the period, is
        // covered from a month earlier unless proposals are always required.
        QDate inicio = sbg.SBG_INICVIG;
        const QDate admissao = dataDoSerial(r.Admissao);
        // Every condition must hold: an invalid last-send or admission date keeps the period's own
        // start.
        if (r.Tipo.trimmed() == u"1" && sbg.SBG_DPS.trimmed() != u"S" &&
            sbg.SBG_DTULTENV.isValid() && admissao.isValid() && admissao >= sbg.SBG_DTULTENV &&
            admissao < sbg.SBG_INICVIG) {
            inicio = sbg.Vigencia_Menos_Mes;
        }
        r.Inicio_Vigencia = inicio_.de(inicio);
        // The movement date follows the start of cover.
        r.Data_Movimento = r.Inicio_Vigencia;
        // 'S' is the default; the titular's capital calculation may turn it to 'N'.
        r.Flag_Proposta = QStringLiteral("S");

        if (r.Tipo.trimmed() == u"1") {
            CALCULA_CAPITAL_TITULAR();
        } else {
            CALCULA_CAPITAL_DEPENDENTE();
        }
        // The duplicate flag is 'S' from the insert on, so a later line of this run for the same
        // person is rejected as a duplicate.
        r.Flag_Importacao = estado_.Massa_Toda ? QStringLiteral("S") : QString();
        r.Flag_Duplicado = QStringLiteral("S");

        // The movement row is written first, then its coverage rows.
        Atualizacao escritor(ctx_);
        escritor.TABELA_MOVIM_INCL(sbg.Codigo);
        escritor.TABELA_MOVIM_COB_INCL(sbg.Codigo);
    });
}

void Importacao::capitalPrincipal(qint16 idade) {
    RegistroMovimento& r = ctx_.Registro_Movimento;
    const DadosPlano& dados = ctx_.Dados_Plano;
    auto& valores = ctx_.Valores_Capital;
    // Salario_Calculo is set even when there is no main coverage; for example, "150000" cents
    // gives 1500.
    valores.Salario_Calculo = centavos(r.Salario) / 100;
    if (dados.Cobertura_Principal == 0) {
        return;
    }
    // Through the cache: the limits reach ctx_.Limites_Escala whether the answer is read or
    // remembered.
    escala_.Obtem_Limites_Escala(ctx_, ctx_.Subgrupo_Atual.Codigo,
                                 static_cast<qint16>(r.Plano.toInt()), idade, r.Cargo.trimmed(),
                                 valores.Salario_Calculo);
    const qint16 indice = Indice_Cobertura(ctx_, dados.Ramo_Principal, dados.Cobertura_Principal);
    // Index 0 means the plan's items lack the main coverage: the capital starts at 0, is still
    // bounded, and is stored in no item.
    double capital = indice != 0 ? ctx_.Coberturas_Plano.item(indice).Valor : 0;
    const LimitesEscala& limites = ctx_.Limites_Escala;
    // A salary multiple replaces the line's value with a capital computed from the salary, rounded
    // to whole units; the result is then bounded, minimum first, so with limits 10000 and 50000 a
    // value of 60000 gives 50000 and 5000 gives 10000.
    if (limites.MULTSAL != 0) {
        Calcula_Capital(ctx_, valores.Salario_Calculo, capital);
        capital = arredonda(capital, 0);
    }
    if (capital < limites.CAPMIN) {
        capital = limites.CAPMIN;
    }
    if (capital > limites.CAPMAX) {
        capital = limites.CAPMAX;
    }
    valores.Capital_Calculo = capital;
    valores.Capital_Cobertura = capitalComMilhares(capital);
    if (indice != 0) {
        ctx_.Coberturas_Plano.item(indice).Valor = capital;
    }
}

void Importacao::marcaExcedido() {
    auto& valores = ctx_.Valores_Capital;
    // 'S' when any item's value exceeds kLimiteCapitalProposta, 'N' otherwise.
    valores.Capital_Excedido = QStringLiteral("N");
    for (const CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
        if (item.Valor > kLimiteCapitalProposta) {
            valores.Capital_Excedido = QStringLiteral("S");
        }
    }
}

void Importacao::CALCULA_CAPITAL_TITULAR() {
    RegistroMovimento& r = ctx_.Registro_Movimento;
    // With Plano_Unico zero each line may name its own plan, which is loaded here; otherwise the
    // plan already loaded stays.
    if (ctx_.Subgrupo_Atual.Plano_Unico == 0) {
        carregaPlano(static_cast<qint16>(r.Plano.toInt()));
    }
    qint16 idade =
        Calcula_Idade(ctx_, dataDoSerial(r.Data_Nascimento), dataDoSerial(r.Inicio_Vigencia));
    // The age is capped at the plan's limit before the scale is read.
    if (idade > ctx_.Dados_Plano.Idade_Limite) {
        idade = ctx_.Dados_Plano.Idade_Limite;
    }
    capitalPrincipal(idade);
    marcaExcedido();
    const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
    // The proposal flag turns 'N' when a proposal is needed, unless the sub-group sets both
    // SBG_IMPRDPS and SBG_DPS to 'N'.
    if (Necessita_Proposta(ctx_) &&
        !(sbg.SBG_IMPRDPS.trimmed() == u"N" && sbg.SBG_DPS.trimmed() == u"N")) {
        r.Flag_Proposta = QStringLiteral("N");
    }
}

void Importacao::CALCULA_CAPITAL_DEPENDENTE() {
    RegistroMovimento& r = ctx_.Registro_Movimento;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // The titular's certificate goes to the record, or 0 when the titular is not stored.
    leTitular(r.CPF_Titular);
    r.Certificado_Titular = digitos(ctx_.Dados_Titular.Certificado);

    // The capitals follow the line's own plan and person type.
    const auto plano = static_cast<qint16>(r.Plano.toInt());
    if (ctx_.Subgrupo_Atual.Plano_Unico == 0) {
        carregaPlano(plano);
    }
    const int tipo = r.Tipo.trimmed().toInt();

    auto& itens = ctx_.Coberturas_Plano.Itens;
    // All values are zeroed, so coverages the titular does not hold start at 0.
    for (CoberturaPlano& item : itens) {
        item.Valor = 0;
    }
    // The titular's stored coverage rows (type 1) seed the items with the same branch and code.
    auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR FROM MOVIMENTO_COB "
                       "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND MOV_COB_TIPO = 1"),
        {codigo, r.CPF_Titular.trimmed().toLongLong()});
    for (; !rs.atEnd(); rs.moveNext()) {
        const qint16 ramo = inteiroCampo(rs, QStringLiteral("MOV_COB_RAMO"));
        const qint16 cobertura = inteiroCampo(rs, QStringLiteral("MOV_COB_COD"));
        for (CoberturaPlano& item : itens) {
            if (item.Ramo == ramo && item.Cobertura == cobertura) {
                item.Valor = numeroCampo(rs, QStringLiteral("MOV_COB_VALOR"));
            }
        }
    }
    auto& valores = ctx_.Valores_Capital;
    // Each item's capital is computed anew from the titular's value: it goes in as text through
    // Capital_Principal and comes back through Capital_Cobertura.
    for (CoberturaPlano& item : itens) {
        valores.Capital_Principal = textoNumeroPrograma(item.Valor);
        Calcula_Capital_Cobertura(ctx_, codigo, plano, tipo, item.Ramo, item.Cobertura);
        item.Valor = lerNumeroPrograma(valores.Capital_Cobertura);
    }
}

bool Importacao::ComparaCobert() {
    const RegistroMovimento& r = ctx_.Registro_Movimento;
    // The person's stored coverages, keyed by (branch, code), each with its current and previous
    // value.
    QHash<QPair<qint16, qint16>, QPair<double, double>> armazenadas;
    auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT "
                       "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                       "AND MOV_COB_TIPO = ?"),
        {ctx_.Subgrupo_Atual.Codigo, r.CPF.trimmed().toLongLong(), r.Tipo.trimmed().toInt()});
    for (; !rs.atEnd(); rs.moveNext()) {
        armazenadas.insert({inteiroCampo(rs, QStringLiteral("MOV_COB_RAMO")),
                            inteiroCampo(rs, QStringLiteral("MOV_COB_COD"))},
                           {numeroCampo(rs, QStringLiteral("MOV_COB_VALOR")),
                            numeroCampo(rs, QStringLiteral("MOV_COB_VALANT"))});
    }
    bool mudou = false;
    for (CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
        // A coverage not stored counts as 0 with a previous value of 0, so any nonzero value on
        // the line differs from it.
        const auto armazenada = armazenadas.value({item.Ramo, item.Cobertura}, {0, 0});
        if (armazenada.first != item.Valor) {
            // A differing item takes the stored previous value (MOV_COB_VALANT); items that match
            // keep what they had.
            item.Valor_Anterior = armazenada.second;
            mudou = true;
        }
    }
    return mudou;
}

bool Importacao::Existe_Alteracao() {
    bool difere = false;
    platform::withErrorSource(QStringLiteral("Existe Alteracao"), [&] {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        const auto& rs = rs_;
        // Name and registration are compared trimmed, sex and marital status as numbers, and the
        // birth date as a date.
        difere =
            r.Nome.trimmed() != rs.text(QStringLiteral("MOV_NOME")).trimmed() ||
            dataDoSerial(r.Data_Nascimento) != dataArmazenada(rs, QStringLiteral("MOV_DTNASC")) ||
            r.Sexo.trimmed().toInt() != rs.number(QStringLiteral("MOV_SEXO")) ||
            r.Estado_Civil.trimmed().toInt() != rs.number(QStringLiteral("MOV_ESTCIVIL")) ||
            r.Matricula.trimmed() != rs.text(QStringLiteral("MOV_MATRICULA")).trimmed();

        // The line's document: the stored one when the file gives none.
        if (r.Documento_Emissao.trimmed() == u"00000000") {
            r.Documento_Emissao = kSemEmissao;
        }
        // A line without a document number takes all four stored fields, so the document can
        // differ only when the file brings one.
        if (r.Documento_Numero.trimmed().isEmpty()) {
            r.Documento_Numero = rs.text(QStringLiteral("MOV_DOCTO_NUM"));
            r.Documento_Digito = rs.text(QStringLiteral("MOV_DOCTO_DIG")).trimmed();
            r.Documento_Orgao = rs.text(QStringLiteral("MOV_DOCTO_ORGAO")).trimmed();
            r.Documento_Emissao = rs.text(QStringLiteral("MOV_DOCTO_EMISS"));
        } else if (r.Documento_Emissao != kSemEmissao) {
            // A given issue date is turned from ddmmyyyy into slashed form before it is compared
            // with the stored text.
            r.Documento_Emissao = comBarras(r.Documento_Emissao);
        }
        difere =
            difere ||
            r.Documento_Numero.trimmed() != rs.text(QStringLiteral("MOV_DOCTO_NUM")).trimmed() ||
            r.Documento_Digito.trimmed() != rs.text(QStringLiteral("MOV_DOCTO_DIG")).trimmed() ||
            r.Documento_Orgao.trimmed() != rs.text(QStringLiteral("MOV_DOCTO_ORGAO")).trimmed() ||
            r.Documento_Emissao.trimmed() != rs.text(QStringLiteral("MOV_DOCTO_EMISS")).trimmed();

        // Spouses and dependants stop here: plan, job title, salary and coverages are compared
        // only for a titular.
        if (rs.number(QStringLiteral("MOV_TIPO")) != 1) {
            return;
        }
        // Salaries are compared in whole cents: the line's cents against the stored units times
        // 100, each rounded, so "150000" and a stored 1500 are equal.
        difere = difere || r.Plano.trimmed().toInt() != rs.number(QStringLiteral("MOV_PLANO")) ||
                 r.Cargo.trimmed() != rs.text(QStringLiteral("MOV_CARGO")).trimmed() ||
                 qRound64(centavos(r.Salario)) !=
                     qRound64(rs.number(QStringLiteral("MOV_SALARIO")) * 100);
        if (estado_.Layout_Com_Coberturas) {
            // Also records the previous values of the coverages that changed.
            difere = ComparaCobert() || difere;
        }
    });
    return difere;
}

void Importacao::Trata_Alteracao() {
    platform::withErrorSource(QStringLiteral("Trata Alteracao"), [&] {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        const SubgrupoAtual& sbg = ctx_.Subgrupo_Atual;
        const auto& rs = rs_;
        const bool titular = r.Tipo.trimmed() == u"1";

        // 1-2. The titular's certificate, new CPF and plan: an import never
        // moves a known titular, nor his family, to another plan.
        qint16 planoTitular = 0;
        // A titular is read by his own CPF, a spouse or dependant by the titular's CPF; when
        // found, the titular's stored plan replaces the line's plan.
        if (leTitular(titular ? r.CPF : r.CPF_Titular, &planoTitular)) {
            r.Plano = QString::number(planoTitular);
        }
        // Zero when the titular is not stored.
        r.Certificado_Titular = digitos(ctx_.Dados_Titular.Certificado);
        if (!titular) {
            r.CPF_Novo = digitos(ctx_.Dados_Titular.CPF_Novo);
        }

        // 3-4. What stays as stored.
        const double tipoArmazenado = rs.number(QStringLiteral("MOV_TPMOV"));
        // A pending inclusion (1) stays an inclusion so it is still sent as one; any other stored
        // type becomes an alteration (2).
        r.Tipo_Movimento = tipoArmazenado == 1 ? QStringLiteral("1") : QStringLiteral("2");
        r.Admissao = serialArmazenado(rs, QStringLiteral("MOV_ADMISSAO"));
        r.Inicio_Vigencia = serialArmazenado(rs, QStringLiteral("MOV_DTINICVIG"));
        r.Certificado = digitos(rs.number(QStringLiteral("MOV_CERTIFIC")));
        r.Data_Movimento = serialData(sbg.SBG_INICVIG);
        // The stored beneficiary, taken as 1 when it is neither 1 nor 2.
        QString beneficiarioArmazenado = digitos(rs.number(QStringLiteral("MOV_BENEF")));
        if (!beneficiarioValido(beneficiarioArmazenado)) {
            beneficiarioArmazenado = QStringLiteral("1");
        }
        // Import type 2 keeps the stored beneficiary over the file's.
        if (sbg.SBG_TPIMPORT == 2) {
            r.Beneficiario = beneficiarioArmazenado;
        }
        ctx_.Beneficiario_Anterior = static_cast<quint8>(rs.number(QStringLiteral("MOV_BENEFANT")));

        // 5-6.
        if (r.Documento_Numero.trimmed() == kDocumentoZerado ||
            r.Documento_Emissao.trimmed() == u"00000000") {
            documentoEmBranco(r);
        }
        // A line without a valid beneficiary code keeps the stored one.
        if (!beneficiarioValido(r.Beneficiario.trimmed())) {
            r.Beneficiario = beneficiarioArmazenado;
        }

        // 7. Salary in currency units from here on; a titular's capital anew.
        const double salario = centavos(r.Salario) / 100;
        if (titular) {
            if (sbg.Plano_Unico == 0) {
                carregaPlano(static_cast<qint16>(r.Plano.toInt()));
            }
            qint16 idade = Calcula_Idade(ctx_, dataDoSerial(r.Data_Nascimento),
                                         dataDoSerial(r.Inicio_Vigencia));
            if (idade > ctx_.Dados_Plano.Idade_Limite) {
                idade = ctx_.Dados_Plano.Idade_Limite;
            }
            if (!estado_.Layout_Com_Coberturas) {
                // A file without coverage columns keeps the stored optional
                // and derived coverages; only the main one is computed again.
                auto cob = ctx_.Conexao_Banco.query(
                    QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR "
                                   "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                   "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = 1"),
                    {sbg.Codigo, r.CPF.trimmed().toLongLong()});
                for (; !cob.atEnd(); cob.moveNext()) {
                    const qint16 ramo = inteiroCampo(cob, QStringLiteral("MOV_COB_RAMO"));
                    const qint16 codigo = inteiroCampo(cob, QStringLiteral("MOV_COB_COD"));
                    for (CoberturaPlano& item : ctx_.Coberturas_Plano.Itens) {
                        if (item.Ramo == ramo && item.Cobertura == codigo) {
                            item.Valor = numeroCampo(cob, QStringLiteral("MOV_COB_VALOR"));
                        }
                    }
                }
            }
            // After the stored values are loaded, only the main coverage is overwritten by the
            // recomputed capital.
            capitalPrincipal(idade);
        }
        // From here on the record's salary is text in currency units.
        r.Salario = textoMontante(salario);

        // 8-10.
        r.Flag_Proposta = QStringLiteral("S");
        marcaExcedido();
        // Run after the capital, so the previous values follow the final coverage values; its
        // result is one reason a titular may need a new proposal.
        const bool coberturaMudou = ComparaCobert();
        // A titular is checked for a proposal only when his inclusion is pending, a coverage
        // changed or the beneficiary changed.
        if (titular && (tipoArmazenado == 1 || coberturaMudou ||
                        beneficiarioArmazenado != r.Beneficiario.trimmed())) {
            if (Necessita_Proposta(ctx_) &&
                !(sbg.SBG_IMPRDPS.trimmed() == u"N" && sbg.SBG_DPS.trimmed() == u"N")) {
                r.Flag_Proposta = QStringLiteral("N");
            }
        }

        // 11. Inside the file's transaction.
        Atualizacao escritor(ctx_);
        escritor.TABELA_MOVIM_ALTER();
        // All of the person's stored coverage rows are deleted; a titular's are written anew from
        // the items and a dependant's are generated again.
        ctx_.Conexao_Banco.execute(
            QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE "
                           "MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                           "AND MOV_COB_TIPO = ?"),
            {sbg.Codigo, r.CPF.trimmed().toLongLong(), r.Tipo.trimmed().toInt()});
        if (titular) {
            escritor.TABELA_MOVIM_COB_ALTER(sbg.Codigo);
            // The titular's data is refreshed from the record before his dependants' coverages are
            // updated.
            DadosTitular& dados = ctx_.Dados_Titular;
            dados.Plano = static_cast<qint16>(r.Plano.toInt());
            dados.CPF = r.CPF.trimmed().toDouble();
            dados.Certificado = r.Certificado_Titular.toDouble();
            dados.CPF_Novo = r.CPF_Novo.trimmed().toDouble();
            Atualiza_Coberturas_Dependentes(ctx_, sbg.Codigo);
        } else {
            // A dependant's coverages follow his line's plan, loaded first when plans vary by
            // line.
            if (sbg.Plano_Unico == 0) {
                carregaPlano(static_cast<qint16>(r.Plano.toInt()));
            }
            Gera_Coberturas_Dependente(ctx_, sbg.Codigo, r.CPF_Titular,
                                       static_cast<qint16>(r.Plano.toInt()), r.CPF,
                                       static_cast<qint16>(r.Tipo.trimmed().toInt()));
        }
    });
}

// The stored movement type decides the outcome: 5 and 7 leave the row alone, 1 deletes it with its
// coverages, and any other type marks an exclusion.
void Importacao::excluiPessoa(const QString& cpf, int tipo, double tipoMovimento) {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    const QVariantList pessoa{codigo, cpf.trimmed().toLongLong(), tipo};
    // A transfer out or an exclusion already requested stays as it is.
    if (tipoMovimento == 5 || tipoMovimento == 7) {
        return;
    }
    if (tipoMovimento == 1) {
        // Never sent: the insurer does not know the person, who just goes.
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                     "AND MOV_TIPO = ?"),
                      pessoa);
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                     "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                      pessoa);
        return;
    }
    // Other types become a requested exclusion (7), dated at the start of the sub-group's period
    // and carrying the titular's certificate.
    banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 7, MOV_DTMOV = ?, "
                       "MOV_CERTIFIC_TIT = ? WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                       "AND MOV_TIPO = ?"),
        {Formata_Data_AMD(ctx_.Subgrupo_Atual.SBG_INICVIG),
         Formata_Campo_SQL(ctx_.Registro_Movimento.Certificado_Titular, QStringLiteral("N")),
         codigo, cpf.trimmed().toLongLong(), tipo});
}

void Importacao::Trata_Exclusao() {
    platform::withErrorSource(QStringLiteral("Trata Exclusao"), [&] {
        RegistroMovimento& r = ctx_.Registro_Movimento;
        const int tipo = r.Tipo.trimmed().toInt();
        // A spouse's or dependant's titular is the one stored with the
        // person: an exclusion line does not carry it.
        QString cpfTitular = r.CPF;
        if (tipo != 1) {
            // The titular identifier is 0 when rs_ is empty or has no such column, and then the
            // line's own CPF_Titular is used.
            const double armazenado =
                rs_.empty() || rs_.fieldIndex(QStringLiteral("MOV_IDTITCONJ")) < 0
                    ? 0
                    : rs_.number(QStringLiteral("MOV_IDTITCONJ"));
            cpfTitular = armazenado != 0 ? digitos(armazenado) : r.CPF_Titular;
        }
        leTitular(cpfTitular);
        // Zero when the titular is not stored; every exclusion below carries this certificate.
        r.Certificado_Titular = digitos(ctx_.Dados_Titular.Certificado);

        // The person's own stored movement type decides how they go.
        excluiPessoa(r.CPF, tipo, rs_.number(QStringLiteral("MOV_TPMOV")));
        if (tipo != 1) {
            return;
        }
        // A titular's spouses and dependants (MOV_IDTITCONJ equal to his CPF) are excluded with
        // him, each according to its own stored movement type.
        auto familia = ctx_.Conexao_Banco.query(
            QStringLiteral("SELECT MOV_CPF, MOV_TIPO, MOV_TPMOV FROM MOVIMENTO "
                           "WHERE MOV_CODSBG = ? AND MOV_IDTITCONJ = ? AND MOV_TIPO <> 1"),
            {ctx_.Subgrupo_Atual.Codigo, r.CPF.trimmed().toLongLong()});
        for (; !familia.atEnd(); familia.moveNext()) {
            excluiPessoa(digitos(familia.number(QStringLiteral("MOV_CPF"))),
                         static_cast<int>(familia.number(QStringLiteral("MOV_TIPO"))),
                         familia.number(QStringLiteral("MOV_TPMOV")));
        }
    });
}

}  // namespace kormov
