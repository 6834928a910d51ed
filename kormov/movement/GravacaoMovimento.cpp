/*
 * Checks and writes one typed movement for the current sub-group. The window fills a TelaGravacao
 * and runs the checks, each giving a refusal or nothing; capitaisTitular also stores the main
 * capital. MOVE_CAMPOS then copies the screen into the shared Registro_Movimento and the coverage
 * values, and one of ROT_INCLUIR, ROT_ALTERAR or ROT_EXCLUIR writes it in one transaction, turning
 * any failure into a platform::Error that names the step. The include and alter routines keep the
 * proposal flag in flagPropostaGravada_, which lembretesProposta reads, so the reminders come
 * after the save.
 */
#include "kormov/movement/GravacaoMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/CoberturasDependentes.h"
#include "kormov/common/regras/Proposta.h"
#include "kormov/common/validacao/Validadores.h"
#include "kormov/movement/CaixasCapital.h"
#include "kormov/movement/RegrasStatus.h"
#include "kormov/movement/TelaDigitacao.h"
#include "kormov/movement/ValidacaoMovimento.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <cmath>

namespace kormov {
namespace {

const QString kImpressaoProposta = QStringLiteral(
    "Providenciar a impressão e o envio da Proposta de Adesão à Vantora com urgência");
const QString kEnvioProposta =
    QStringLiteral("Providenciar o envio da Proposta de Adesão à Vantora com urgência");
const QString kDemissaoPosterior = QStringLiteral(
    "Data de demissão deve ser anterior ao inicio de vigência da fatura de competência.");

// Uses the platform error's own description; any other exception gives its what() text, read in
// the local 8-bit encoding.
QString descricao(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const platform::Error*>(&e)) {
        return erro->description();
    }
    return QString::fromLocal8Bit(e.what());
}

// Days since the first day of the serial count, without leading zeros.
QString serialCurto(const QDate& data) {
    // An invalid or unset date writes "0". Example: the day after the serial start gives "1".
    return QString::number(data.isValid() ? inicioSerial().daysTo(data) : 0);
}

QVariant numeroSQL(const QString& texto) {
    // Trimmed before the "N" formatting, so padded record text binds as a number.
    return Formata_Campo_SQL(texto.trimmed(), QStringLiteral("N"));
}

}  // namespace

// Text that leCapital rejects gives 0, so a blank or mistyped box counts as a zero capital in
// every check below.
double valorCaixa(const QString& texto) {
    double valor = 0;
    return leCapital(texto.trimmed(), valor) ? valor : 0;
}

GravacaoMovimento::GravacaoMovimento(Contexto& ctx, EstadoDigitacao& estado)
    : ctx_(ctx), estado_(estado) {}

// ---------------------------------------------------------------- checks

std::optional<RecusaGravacao> GravacaoMovimento::limitesAcidentes(
    const TelaGravacao& tela, const QStringList& rotulos) const {
    // Runs only for an "AP" plan with a non-blank first caption and a chosen person type; tipo -1
    // skips it.
    if (ctx_.Dados_Plano.PLA_TIPO_COBERT != QLatin1String("AP") || rotulos.isEmpty() ||
        rotulos.first().trimmed().isEmpty() || tela.tipo < 0) {
        return std::nullopt;
    }
    const auto& lista = ctx_.Coberturas_Plano;
    // Only boxes that have both a screen box and a plan coverage are checked, and the caption
    // count also bounds the loop.
    const int caixas = std::min<int>(static_cast<int>(tela.capitais.size()), lista.count());
    for (int i = 1; i <= caixas && i <= rotulos.size(); ++i) {
        const auto& cobertura = lista.item(i);
        // By branch and coverage code, with the person type the limits are
        // received under: a caption never equals a stored description.
        const auto rs = ctx_.Conexao_Banco.query(
            QStringLiteral("SELECT PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB "
                           "WHERE PLL_CODSBG = ? AND PLL_PLANO = ? AND PLL_COD_RAMO = ? "
                           "AND PLL_COD_COB = ? AND PLL_TIPO_DEP = ?"),
            {ctx_.Subgrupo_Atual.Codigo, tela.plano.trimmed().toInt(), cobertura.Ramo,
             cobertura.Cobertura, tela.tipo + 1});
        // A coverage with no limit row for this plan and type has no limit.
        if (rs.empty()) {
            continue;
        }
        const double capital = valorCaixa(tela.capitais[static_cast<size_t>(i - 1)]);
        // Both bounds are inclusive. Example: limits 1000 to 50000 refuse 500 and 60000 but accept
        // 1000; the refusal moves the focus to box i.
        if (capital < rs.value(0).toDouble() || capital > rs.value(1).toDouble()) {
            return RecusaGravacao{
                QStringLiteral("Capital ") + rotulos.at(i - 1) + QStringLiteral(" fora do limite!"),
                i};
        }
    }
    return std::nullopt;
}

std::optional<QString> GravacaoMovimento::cpfNovoRecusado(const TelaGravacao& tela) const {
    const auto& sbg = ctx_.Subgrupo_Atual;
    const double cpf = tela.cpf.trimmed().toDouble();
    // Runs only when SBG_FLG_ACEITO is "S", the mode is not inclusion and Cpf_Aceito holds for the
    // typed CPF under the loaded certificate.
    if (sbg.SBG_FLG_ACEITO != QLatin1String("S") || estado_.Modo_Digitacao == modo::kIncluir ||
        !Cpf_Aceito(sbg.Codigo, estado_.Certificado_Lido, cpf)) {
        return std::nullopt;
    }
    const double novo = tela.cpfNovo.trimmed().toDouble();
    // Text that does not parse as a number also reads as 0, so it gets the same refusal.
    if (novo == 0) {
        return QStringLiteral("CPF Novo não informado");
    }
    QString copia = tela.cpfNovo;
    if (!Valida_CPF(copia)) {
        return QStringLiteral("CPF Novo inválido");
    }
    // The person's own row is no other insured holding that CPF.
    const QString outro = QStringLiteral(" AND NOT (MOV_CPF = ? AND MOV_TIPO = ?)");
    // Bound in the order of the query text: sub-group, new CPF, then the excluded pair of the
    // person's current CPF and stored type.
    const QVariantList chave{sbg.Codigo, static_cast<qlonglong>(novo), static_cast<qlonglong>(cpf),
                             tela.tipo + 1};
    auto& banco = ctx_.Conexao_Banco;
    if (!banco
             .query(QStringLiteral("SELECT MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                   "AND MOV_CPF = ?") +
                        outro,
                    chave)
             .empty()) {
        return QStringLiteral("Já existe segurado com este novo CPF");
    }
    // The second query finds another person who already has this number pending as their own new
    // CPF.
    if (!banco
             .query(QStringLiteral("SELECT MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                   "AND MOV_CPF_NOVO = ?") +
                        outro,
                    chave)
             .empty()) {
        return QStringLiteral("Já existe segurado com este CPF novo");
    }
    return std::nullopt;
}

std::optional<RecusaGravacao> GravacaoMovimento::capitaisTitular(const TelaGravacao& tela) {
    // Only a titular is checked here, and only when the plan has a main coverage.
    if (tela.tipo != kTitular || ctx_.Dados_Plano.Cobertura_Principal == 0) {
        return std::nullopt;
    }
    const auto& lista = ctx_.Coberturas_Plano;
    const auto& limites = ctx_.Limites_Escala;
    for (int i = 1; i <= lista.count(); ++i) {
        const auto& c = lista.item(i);
        // A coverage with no screen box is checked with the value already in the plan list.
        const double capital = i <= static_cast<int>(tela.capitais.size())
                                   ? valorCaixa(tela.capitais[static_cast<size_t>(i - 1)])
                                   : c.Valor;
        const QString nome = QStringLiteral("Capital ") + c.Descricao;
        // The main mandatory coverage is bounded by the scale's CAPMAX and CAPMIN. Its capital is
        // stored first, so Capital_Calculo is set even when the check refuses it; box 0 leaves the
        // focus where it is.
        if (c.Flag_Principal == QLatin1String("S") && c.Flag_Obrigatoria == QLatin1String("S")) {
            ctx_.Valores_Capital.Capital_Calculo = capital;
            if (capital > limites.CAPMAX) {
                return RecusaGravacao{nome + QStringLiteral("  maior que o máximo permitido"), 0};
            }
            if (capital < limites.CAPMIN) {
                return RecusaGravacao{nome + QStringLiteral(" menor que o mínimo permitido "), 0};
            }
            continue;
        }
        // In an "AP" plan, any coverage whose principal flag is not "N" is skipped here.
        if (ctx_.Dados_Plano.PLA_TIPO_COBERT == QLatin1String("AP") &&
            c.Flag_Principal != QLatin1String("N")) {
            continue;
        }
        // Looks up the limits for type 1, the titular, under this plan.
        const auto rs = ctx_.Conexao_Banco.query(
            QStringLiteral("SELECT PLL_LIMITE_CAP_MIN, PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB "
                           "WHERE PLL_CODSBG = ? AND PLL_COD_RAMO = ? AND PLL_COD_COB = ? "
                           "AND PLL_TIPO_DEP = ? AND PLL_PLANO = ?"),
            {ctx_.Subgrupo_Atual.Codigo, c.Ramo, c.Cobertura, 1, tela.plano.trimmed().toInt()});
        // With no limit row the range is 0 to 0, so any positive capital on that coverage is
        // refused as too large.
        const double minimo = rs.empty() ? 0 : rs.value(0).toDouble();
        const double maximo = rs.empty() ? 0 : rs.value(1).toDouble();
        if (capital > maximo) {
            return RecusaGravacao{nome + QStringLiteral(" maior que o permitido "), i};
        }
        // A zero capital passes the minimum. Example: with a minimum of 5000, 0 is accepted and
        // 3000 is refused.
        if (capital != 0 && capital < minimo) {
            return RecusaGravacao{nome + QStringLiteral(" menor que o permitido "), i};
        }
    }
    return std::nullopt;
}

std::optional<QString> GravacaoMovimento::dataDemissaoRecusada(const QString& texto) const {
    // Text that Valida_Data rejects gets the same message as a date that is too late.
    if (!Valida_Data(texto)) {
        return kDemissaoPosterior;
    }
    const QDate data = dataDaTela(texto);
    if (!data.isValid()) {
        return QStringLiteral("Data de Demissão Inválida");
    }
    // The demission date must fall strictly before the sub-group's start of vigência, so that same
    // day is refused.
    if (data >= ctx_.Subgrupo_Atual.SBG_INICVIG) {
        return kDemissaoPosterior;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the record

void GravacaoMovimento::MOVE_CAMPOS(const TelaGravacao& tela, const QString& modo) {
    // Turns list positions into 1-based codes, dates into serials and blank fields into "0", as
    // the writers expect.
    auto& r = ctx_.Registro_Movimento;
    const auto& sbg = ctx_.Subgrupo_Atual;
    const bool titular = tela.tipo == kTitular;
    r.CPF = tela.cpf;
    // A type outside the titular-to-dependant range leaves the record's type as it was.
    if (tela.tipo >= kTitular && tela.tipo <= kDependente) {
        r.Tipo = QString::number(tela.tipo + 1);
    }
    r.CPF_Titular = tela.idTitConj.isEmpty() ? QStringLiteral("0") : tela.idTitConj;
    r.Nome = tela.nome.trimmed();
    r.Data_Nascimento = serialData(leDataDMA(tela.dataNascimento));
    // Any other sex text, an empty one included, is stored as "2".
    r.Sexo = tela.sexo == QLatin1String("Masculino") ? QStringLiteral("1") : QStringLiteral("2");
    r.Estado_Civil = QString::number(tela.estadoCivil + 1);
    r.Matricula = tela.matricula.trimmed();
    r.Documento_Numero = tela.numeroDocumento.trimmed();
    r.Documento_Digito = tela.digitoDocumento.trimmed();
    r.Documento_Orgao = tela.orgao.trimmed();
    // An emission date that does not read as a day-month-year date is stored as "0"; a valid one
    // keeps its typed text.
    r.Documento_Emissao =
        leDataDMA(tela.emissao.trimmed()).isValid() ? tela.emissao.trimmed() : QStringLiteral("0");
    // An empty plan box keeps the plan already in the record.
    if (!tela.plano.isEmpty()) {
        r.Plano = tela.plano;
    }
    r.Cargo = tela.cargo;
    r.Beneficiario = QString::number(tela.beneficiario + 1);
    r.Salario = tela.salario.trimmed().isEmpty() ? QStringLiteral("0") : tela.salario;

    auto& lista = ctx_.Coberturas_Plano;
    for (int i = 1; i <= lista.count() && i <= static_cast<int>(tela.capitais.size()); ++i) {
        // Box i writes to the item found by its branch and coverage code, not by its position; a
        // pair that Indice_Cobertura does not find (0 or less) is dropped.
        const qint16 indice = Indice_Cobertura(ctx_, lista.item(i).Ramo, lista.item(i).Cobertura);
        if (indice > 0) {
            lista.item(indice).Valor = valorCaixa(tela.capitais[static_cast<size_t>(i - 1)]);
        }
    }

    r.Certificado = QString::number(estado_.Certificado_Lido);
    // A titular has no titular certificate; anyone else takes the loaded titular's certificate as
    // digits.
    r.Certificado_Titular = titular ? QStringLiteral("0") : digitos(ctx_.Dados_Titular.Certificado);
    // Only a titular's admission comes from the screen; anyone else is admitted at the sub-group's
    // start of vigência.
    r.Admissao = titular ? serialCurto(leDataDMA(tela.admissao)) : serialCurto(sbg.SBG_INICVIG);
    r.CPF_Novo = tela.cpfNovo;
    const QString vigencia = serialData(leDataDMA(tela.dataVigencia));
    // Example: an exclusion is movement 3, dated at the sub-group start. An alteration of a row
    // read as an inclusion (1) stays movement 1, dated at the typed vigência; any other alteration
    // becomes movement 2.
    if (modo == modo::kExcluir) {
        r.Tipo_Movimento = QStringLiteral("3");
        r.Data_Movimento = serialData(sbg.SBG_INICVIG);
    } else if (modo == modo::kAlterar) {
        const bool inclusao = estado_.Tipo_Movimento_Lido == 1;
        r.Tipo_Movimento = inclusao ? QStringLiteral("1") : QStringLiteral("2");
        r.Data_Movimento = inclusao ? vigencia : serialData(sbg.SBG_INICVIG);
    } else if (modo == modo::kIncluir) {
        r.Tipo_Movimento = QStringLiteral("1");
        r.Data_Movimento = vigencia;
    } else if (modo == modo::kDesfazer) {
        // The alteration that undoes an exclusion is dated like any other.
        r.Data_Movimento = serialData(sbg.SBG_INICVIG);
    }
    r.Inicio_Vigencia = vigencia;
    // Starts as "S"; regraProposta may lower it to "N" during the save.
    r.Flag_Proposta = QStringLiteral("S");
}

void GravacaoMovimento::capitalExcedido() {
    bool excedido = false;
    for (const auto& c : ctx_.Coberturas_Plano.Itens) {
        // Strictly greater: a value equal to kLimiteCapitalProposta does not count as exceeded.
        excedido = excedido || c.Valor > kLimiteCapitalProposta;
    }
    ctx_.Valores_Capital.Capital_Excedido = excedido ? QStringLiteral("S") : QStringLiteral("N");
}

bool GravacaoMovimento::algumCapitalMudou() const {
    for (const auto& c : ctx_.Coberturas_Plano.Itens) {
        // Compared with Valor_Anterior, which esqueceCoberturas sets to zero, so after a reset any
        // nonzero value counts as changed.
        if (c.Valor != c.Valor_Anterior) {
            return true;
        }
    }
    return false;
}

void GravacaoMovimento::regraProposta() {
    const auto& sbg = ctx_.Subgrupo_Atual;
    // Reset first, so a save that needs no proposal does not keep an earlier "S".
    estado_.Flag_Proposta_Necessaria = QStringLiteral("N");
    if (!Necessita_Proposta(ctx_)) {
        return;
    }
    // If either SBG_IMPRDPS or SBG_DPS differs from "N", the record's own flag becomes "N". The
    // reminder flag is raised only when both are "N".
    if (sbg.SBG_IMPRDPS != QLatin1String("N") || sbg.SBG_DPS != QLatin1String("N")) {
        ctx_.Registro_Movimento.Flag_Proposta = QStringLiteral("N");
    } else {
        estado_.Flag_Proposta_Necessaria = QStringLiteral("S");
    }
}

// ---------------------------------------------------------------- the writing routines

bool GravacaoMovimento::ROT_INCLUIR(bool titular) {
    auto& r = ctx_.Registro_Movimento;
    auto& banco = ctx_.Conexao_Banco;
    const QString& codsbg = ctx_.Subgrupo_Atual.Codigo;
    // Checked by sub-group, CPF and type, so the same CPF may be stored once for each type.
    const auto existente = banco.query(
        QStringLiteral("SELECT MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                       "AND MOV_TIPO = ?"),
        {codsbg, numeroSQL(r.CPF), numeroSQL(r.Tipo)});
    if (!existente.empty()) {
        platform::ui::msgBox(QStringLiteral("Já existe um segurado o CPF informado."),
                             platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                             kTituloPrograma);
        return false;
    }
    r.Grupo_Origem = QStringLiteral("0");
    r.Plano_Origem = QStringLiteral("0");
    r.Tipo_Movimento = QStringLiteral("1");
    r.Certificado = QStringLiteral("0");
    // Typed by hand: no previous salary, not imported, no duplicate.
    r.Salario_Anterior = QStringLiteral("0");
    r.Flag_Importacao = QStringLiteral("N");
    r.Flag_Duplicado = QStringLiteral("N");
    // Kept so that a later alteration can tell whether the beneficiary changed.
    ctx_.Beneficiario_Anterior = static_cast<quint8>(r.Beneficiario.trimmed().toInt());
    if (titular) {
        double salario = 0;
        // An unreadable salary stops the save before anything is written. Example: 1500.5 becomes
        // "150050".
        if (!leSalario(r.Salario, salario)) {
            throw platform::Error(kErroTiposIncompativeis, QStringLiteral("ROT_INCLUIR"),
                                  QStringLiteral("Tipos incompatíveis: \"%1\"").arg(r.Salario));
        }
        // Hundredths, as the inclusion writer takes the salary.
        r.Salario = QString::number(std::llround(salario * 100));
    }
    // The order matters: both calls read the values MOVE_CAMPOS left, and the flag is copied only
    // after regraProposta may have changed it.
    capitalExcedido();
    regraProposta();
    flagPropostaGravada_ = r.Flag_Proposta.texto();

    QString passo;
    // passo names the step in progress, so the error reports which writer failed; if either
    // throws, the transaction is never committed.
    try {
        platform::db::Transaction transacao(banco);
        Atualizacao escritor(ctx_);
        passo = QStringLiteral("TABELA_MOVIM_INCL");
        escritor.TABELA_MOVIM_INCL(codsbg);
        passo = QStringLiteral("TABELA_MOVIM_COB_INCL");
        escritor.TABELA_MOVIM_COB_INCL(codsbg);
        transacao.commit();
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, passo, descricao(e));
    }
    return true;
}

void GravacaoMovimento::ROT_ALTERAR(bool titular) {
    auto& r = ctx_.Registro_Movimento;
    auto& banco = ctx_.Conexao_Banco;
    const QString& codsbg = ctx_.Subgrupo_Atual.Codigo;
    const int lido = estado_.Tipo_Movimento_Lido;
    // Keeps the type read from the database when it is 1 (still an inclusion) or 4; any other type
    // becomes 2.
    r.Tipo_Movimento = lido == 1   ? QStringLiteral("1")
                       : lido == 4 ? QStringLiteral("4")
                                   : QStringLiteral("2");
    capitalExcedido();
    // The reminder follows this save only, never an earlier one.
    estado_.Flag_Proposta_Necessaria = QStringLiteral("N");
    // The proposal rule runs only for a titular, and only if it is an inclusion or a capital or
    // the beneficiary changed since the load; otherwise the flag stays as MOVE_CAMPOS set it.
    if (r.Tipo.trimmed() == QLatin1String("1")) {
        if (r.Tipo_Movimento == QLatin1String("1") || algumCapitalMudou() ||
            r.Beneficiario.trimmed().toInt() != ctx_.Beneficiario_Anterior) {
            regraProposta();
        }
    }
    flagPropostaGravada_ = r.Flag_Proposta.texto();
    double salario = 0;
    // A salary that cannot be read is written as it stands rather than failing.
    if (leSalario(r.Salario, salario)) {
        // Currency units, as the alteration writer takes the salary.
        r.Salario = textoMontante(salario);
    }

    QString passo;
    try {
        platform::db::Transaction transacao(banco);
        Atualizacao escritor(ctx_);
        passo = QStringLiteral("TABELA_MOVIM_ALTER");
        escritor.TABELA_MOVIM_ALTER();
        passo = QStringLiteral("DELEÇÃO DAS COBERTURAS DO SEGURADO");
        // The person's coverages are replaced: every row is deleted and then the current set is
        // written, all in the same transaction.
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
                                     "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                      {codsbg, numeroSQL(r.CPF), numeroSQL(r.Tipo)});
        passo = QStringLiteral("TABELA_MOVIM_COB_ALTER");
        escritor.TABELA_MOVIM_COB_ALTER(codsbg);
        // For a titular, the saved identity goes into Dados_Titular before
        // Atualiza_Coberturas_Dependentes runs, inside the transaction.
        if (titular) {
            auto& t = ctx_.Dados_Titular;
            t.CPF = r.CPF.trimmed().toDouble();
            t.Plano = static_cast<qint16>(r.Plano.trimmed().toInt());
            t.Certificado = r.Certificado.trimmed().toDouble();
            t.CPF_Novo = r.CPF_Novo.trimmed().toDouble();
            Atualiza_Coberturas_Dependentes(ctx_, codsbg);
        }
        transacao.commit();
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, passo, descricao(e));
    }
}

void GravacaoMovimento::ROT_EXCLUIR(bool titular) {
    auto& r = ctx_.Registro_Movimento;
    auto& banco = ctx_.Conexao_Banco;
    const QString& codsbg = ctx_.Subgrupo_Atual.Codigo;
    // Computed once from the record's serial date and used for every row marked below.
    const QVariant dataMovimento = Formata_Data_AMD(dataDoSerial(r.Data_Movimento));
    QString comando;
    // Removes the movement row and its coverage rows; comando keeps the last statement, so an
    // error names it.
    const auto apaga = [&](const QVariant& cpf, const QVariant& tipo) {
        comando = QStringLiteral(
            "DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
            "AND MOV_TIPO = ?");
        banco.execute(comando, {codsbg, cpf, tipo});
        comando = QStringLiteral(
            "DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? "
            "AND MOV_COB_CPF = ? AND MOV_COB_TIPO = ?");
        banco.execute(comando, {codsbg, cpf, tipo});
    };
    // Marks the row as movement 7 at the exclusion date rather than deleting it; its coverage rows
    // stay.
    const auto marca = [&](const QVariant& cpf, const QVariant& tipo) {
        comando = QStringLiteral(
            "UPDATE MOVIMENTO SET MOV_TPMOV = 7, MOV_DTMOV = ?, "
            "MOV_CERTIFIC_TIT = ? WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
            "AND MOV_TIPO = ?");
        banco.execute(comando,
                      {dataMovimento, numeroSQL(r.Certificado_Titular), codsbg, cpf, tipo});
    };
    try {
        platform::db::Transaction transacao(banco);
        // A person still read as an inclusion (1) is deleted outright; anyone else is marked 7.
        if (estado_.Tipo_Movimento_Lido == 1) {
            apaga(numeroSQL(r.CPF), numeroSQL(r.Tipo));
        } else {
            marca(numeroSQL(r.CPF), numeroSQL(r.Tipo));
        }
        // A titular's exclusion cascades to every row linked through MOV_IDTITCONJ whose type is
        // not 1, each deleted or marked according to its own MOV_TPMOV.
        if (titular) {
            comando = QStringLiteral(
                "SELECT MOV_CPF, MOV_TPMOV, MOV_TIPO FROM MOVIMENTO "
                "WHERE MOV_CODSBG = ? AND MOV_IDTITCONJ = ? "
                "AND MOV_TIPO <> 1");
            auto rs = banco.query(comando, {codsbg, numeroSQL(r.CPF)});
            // Copied before the loop, because the loop overwrites r.CPF and r.Certificado_Titular
            // with each linked row, leaving the record on the last one.
            const QString certificado = r.Certificado;
            for (; !rs.atEnd(); rs.moveNext()) {
                r.CPF = digitos(numeroCampo(rs, QStringLiteral("MOV_CPF")));
                r.Certificado_Titular = certificado;
                // Each spouse and dependant row with its own type.
                const QVariant tipo =
                    static_cast<qlonglong>(numeroCampo(rs, QStringLiteral("MOV_TIPO")));
                if (numeroCampo(rs, QStringLiteral("MOV_TPMOV")) == 1) {
                    apaga(numeroSQL(r.CPF), tipo);
                } else {
                    marca(numeroSQL(r.CPF), tipo);
                }
            }
        }
        // Cleared so that a failed commit reports only the routine name.
        comando.clear();
        transacao.commit();
    } catch (const std::exception& e) {
        throw platform::Error(platform::erroPrograma, QStringLiteral("ROT_EXCLUIR") + comando,
                              descricao(e));
    }
}

QStringList GravacaoMovimento::lembretesProposta(const QString& modo) const {
    QStringList lembretes;
    if (modo == modo::kExcluir) {
        return lembretes;
    }
    const auto& sbg = ctx_.Subgrupo_Atual;
    // Reads the flag saved for the person, not the shared record, which a cascade may have
    // changed.
    if (flagPropostaGravada_ == QLatin1String("N")) {
        lembretes << kImpressaoProposta;
    }
    // When DPS is "S" and IMPRDPS is "N", the envio reminder follows an inclusion or any changed
    // capital; otherwise it follows the flag set by regraProposta.
    const bool declaracaoSemImpressao =
        sbg.SBG_DPS == QLatin1String("S") && sbg.SBG_IMPRDPS == QLatin1String("N");
    if (!declaracaoSemImpressao) {
        if (estado_.Flag_Proposta_Necessaria == QLatin1String("S")) {
            lembretes << kEnvioProposta;
        }
    } else if (modo == modo::kIncluir || algumCapitalMudou()) {
        lembretes << kEnvioProposta;
    }
    return lembretes;
}

}  // namespace kormov
