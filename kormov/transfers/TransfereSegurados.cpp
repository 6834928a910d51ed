/*
 * Moves the titulars of an origin plan, or a single titular chosen by CPF, to a destination group
 * and plan, followed by their spouses and dependants, all within one transaction. executa asks for
 * confirmation, runs move and reports either the counts or the error. move runs passaTitulares
 * before passaDependentes because a dependant moves only when its titular is already an active
 * insured of the destination plan. Each row fills ctx.Registro_Movimento and the plan's coverage
 * slots, which Atualizacao writes as an alteration in the same group or as an inclusion in another
 * group, where the origin rows are then marked or deleted.
 */
#include "kormov/transfers/TransfereSegurados.h"

#include "kormov/transfers/BarraAndamento.h"
#include "kormov/transfers/CamposMovimento.h"
#include "kormov/transfers/RegrasCapital.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/regras/CoberturasDependentes.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kormov {
namespace {

using platform::ui::Buttons;
using platform::ui::Icon;

// Every error raised in this file carries this source name.
const QString kFonte = QStringLiteral("Transfere_Segurados");
// The Flag_Principal value that marks a plan's main coverage.
const QString kPrincipal = QStringLiteral("S");

// A number column as the record's text: empty when the row holds none.
QString textoNumero(const platform::db::Recordset& rs, const QString& campo) {
    // Keeps null apart from 0: a null sex or civil state moves as an empty text, not as "0".
    return rs.isNull(campo) ? QString() : digitos(rs.number(campo));
}

// Every date read in this file fails under this file's source name.
QDate dataGravada(const platform::db::Recordset& rs, const QString& campo) {
    return kormov::dataGravada(rs, campo, kFonte);
}

// One stored coverage capital of a person: its current value and its previous value
// (MOV_COB_VALANT).
struct CapitalPessoa {
    double valor = 0;
    double anterior = 0;
};
using ChaveCobertura = std::pair<qint16, qint16>;  // branch, coverage
using CapitaisPessoa = std::map<ChaveCobertura, CapitalPessoa>;

// Reads every coverage row of one person of type `tipo` in the sub-group, keyed by branch and
// coverage; if a key repeats, the last row read wins.
CapitaisPessoa leCapitais(platform::db::Connection& banco, const QString& codsbg, double cpf,
                          int tipo) {
    auto rs = banco.query(
        QStringLiteral("SELECT MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, MOV_COB_VALANT "
                       "FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? "
                       "AND MOV_COB_TIPO = ?"),
        {codsbg, cpf, tipo});
    CapitaisPessoa capitais;
    for (; !rs.atEnd(); rs.moveNext()) {
        capitais[{inteiroCampo(rs, QStringLiteral("MOV_COB_RAMO")),
                  inteiroCampo(rs, QStringLiteral("MOV_COB_COD"))}] = {
            numeroCampo(rs, QStringLiteral("MOV_COB_VALOR")),
            numeroCampo(rs, QStringLiteral("MOV_COB_VALANT"))};
    }
    return capitais;
}

// Fills the movement record, and the coverage slots the person holds, from
// the row being moved; the movement date is the run's.
void Carrega_Registro_Movimento(Contexto& ctx, const platform::db::Recordset& rs,
                                const CapitaisPessoa& capitais, const QString& dataMovimento) {
    auto& r = ctx.Registro_Movimento;
    r.Tipo = digitos(numeroCampo(rs, QStringLiteral("MOV_TIPO")));
    r.CPF = digitos(numeroCampo(rs, QStringLiteral("MOV_CPF")));
    r.Nome = rs.text(QStringLiteral("MOV_NOME")).trimmed();
    r.Data_Nascimento = rs.text(QStringLiteral("MOV_DTNASC"));
    r.Inicio_Vigencia = rs.text(QStringLiteral("MOV_DTINICVIG"));
    r.Admissao = rs.text(QStringLiteral("MOV_ADMISSAO"));
    r.Documento_Emissao = rs.text(QStringLiteral("MOV_DOCTO_EMISS"));
    r.Sexo = textoNumero(rs, QStringLiteral("MOV_SEXO"));
    r.Estado_Civil = textoNumero(rs, QStringLiteral("MOV_ESTCIVIL"));
    r.Matricula = rs.text(QStringLiteral("MOV_MATRICULA")).trimmed();
    r.Documento_Numero = rs.text(QStringLiteral("MOV_DOCTO_NUM")).trimmed();
    r.Documento_Digito = rs.text(QStringLiteral("MOV_DOCTO_DIG")).trimmed();
    r.Documento_Orgao = rs.text(QStringLiteral("MOV_DOCTO_ORGAO")).trimmed();
    r.Cargo = rs.text(QStringLiteral("MOV_CARGO")).trimmed();
    r.Data_Movimento = dataMovimento;
    r.CPF_Titular = textoNumero(rs, QStringLiteral("MOV_IDTITCONJ"));
    // A row without the indicator moves as "0": a blank is no number to the writer.
    r.Beneficiario = rs.isNull(QStringLiteral("MOV_BENEF"))
                         ? QStringLiteral("0")
                         : digitos(rs.number(QStringLiteral("MOV_BENEF")));
    // Salaries go into the record as cents in eight digits; for example, 1234.5 becomes
    // "00123450".
    r.Salario_Anterior =
        Format(rs.number(QStringLiteral("MOV_SALARIO_ANT")) * 100, QStringLiteral("00000000"));
    r.Salario =
        Format(numeroCampo(rs, QStringLiteral("MOV_SALARIO")) * 100, QStringLiteral("00000000"));
    r.Certificado = digitos(rs.number(QStringLiteral("MOV_CERTIFIC")));
    r.Certificado_Titular = digitos(rs.number(QStringLiteral("MOV_CERTIFIC_TIT")));
    r.CPF_Novo = digitos(rs.number(QStringLiteral("MOV_CPF_NOVO")));
    // The destination row is the origin row moved: its import marks travel with it.
    r.Flag_Importacao = rs.text(QStringLiteral("MOV_FLGIMPORT"));
    r.Flag_Duplicado = rs.text(QStringLiteral("MOV_FLGDUPL"));
    // Slots for which the person has no stored capital are left as they are.
    for (auto& slot : ctx.Coberturas_Plano.Itens) {
        const auto achado = capitais.find({slot.Ramo, slot.Cobertura});
        if (achado != capitais.end()) {
            slot.Valor = achado->second.valor;
            slot.Valor_Anterior = achado->second.anterior;
        }
    }
}

}  // namespace

// The calling window's wait label, progress bar and pointer for the run,
// put back on every way out.
class TransfereSegurados::Andamento {
public:
    // Members are built in declaration order, so the wait cursor is up before the label shows; the
    // label and the bar come from the context and may be null.
    explicit Andamento(Contexto& ctx) : label_(ctx.Label_Mensagem), barra_(ctx.Barra_Progresso) {
        if (label_) {
            label_->setText(QStringLiteral("Transferindo"));
            label_->show();
            // repaint is used rather than update because the run blocks the event loop, so a
            // queued paint would not appear before the work begins.
            label_->repaint();
        }
    }
    // Runs on success and when an exception unwinds out of move alike; after it, the bar member
    // hides the bar.
    ~Andamento() {
        if (label_) {
            label_->clear();
        }
    }
    Andamento(const Andamento&) = delete;
    Andamento& operator=(const Andamento&) = delete;

    void inicia(int total) { barra_.inicia(total); }
    void avanca() { barra_.avanca(); }

private:
    platform::ui::WaitCursor cursor_;
    QPointer<QLabel> label_;
    BarraAndamento barra_;
};

namespace {

// Movement type of a row moved within its group: an unsent inclusion or
// transfer keeps its type, anything else becomes an alteration.
QString tipoMesmoGrupo(double tpmov) {
    // For example, a type 4 row stays 4, and a type 0 or 2 row becomes 2.
    if (tpmov == 1 || tpmov == 4) {
        return digitos(tpmov);
    }
    return QStringLiteral("2");
}

// Movement type of the row written in another group.
QString tipoOutroGrupo(double tpmov) {
    // An unsent inclusion (1) arrives as an inclusion; every other row arrives as type 4.
    return tpmov == 1 ? QStringLiteral("1") : QStringLiteral("4");
}

}  // namespace

// A blank CPF gives 0, which moves the whole origin plan. The destination code is the current
// policy prefix plus the group in four digits, and when the destination group equals the origin,
// the run rewrites rows in place.
TransfereSegurados::TransfereSegurados(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem,
                                       qint16 grupoDestino, qint16 planoDestino, const QString& cpf)
    : ctx_(ctx),
      grupoOrigem_(grupoOrigem),
      planoOrigem_(planoOrigem),
      grupoDestino_(grupoDestino),
      planoDestino_(planoDestino),
      cpf_(cpf.trimmed().isEmpty()
               ? 0
               : Formata_Campo_SQL(cpf.trimmed(), QStringLiteral("N")).toDouble()),
      codigoDestino_(ctx.Subgrupo_Atual.Codigo.left(9) +
                     Format(grupoDestino, QStringLiteral("0000"))),
      mesmoGrupo_(grupoDestino == grupoOrigem) {}

void TransfereSegurados::executa() {
    // Nothing is read and no transaction is opened until the user answers Yes.
    if (platform::ui::msgBox(
            QStringLiteral(
                "ATENÇÃO, ESTA TRANSFERÊNCIA NÃO PODERÁ SER DESFEITA. DESEJA CONTINUAR?"),
            Buttons::YesNo, Icon::Exclamation, kTituloPrograma) != platform::ui::Answer::Yes) {
        return;
    }
    ContagemTransferencia contagem;
    try {
        // An error leaves move before its commit, and no counts are shown; platform::Error is
        // caught first so that its own description is shown.
        contagem = move();
    } catch (const platform::Error& erro) {
        platform::ui::msgBox(erro.description(), Buttons::Ok, Icon::Exclamation, kTituloPrograma);
        return;
    } catch (const std::exception& erro) {
        platform::ui::msgBox(QString::fromLocal8Bit(erro.what()), Buttons::Ok, Icon::Exclamation,
                             kTituloPrograma);
        return;
    }
    const Mensagem mensagem = mensagemFinal(contagem);
    platform::ui::msgBox(mensagem.texto, Buttons::Ok, Icon::Exclamation, mensagem.titulo);
}

TransfereSegurados::Mensagem TransfereSegurados::mensagemFinal(
    const ContagemTransferencia& contagem) const {
    const QString kormov = platform::ui::kTituloPadrao;
    // Outcome messages: transfers without duplicates give the transferred count; transfers with
    // duplicates give only the duplicate count; duplicates alone give that count under the default
    // title.
    if (contagem.Transferidos > 0 && contagem.Duplicados == 0) {
        return {QStringLiteral("Transferência realizada. Transferidos = ") +
                    QString::number(contagem.Transferidos),
                kTituloPrograma};
    }
    if (contagem.Transferidos > 0) {
        return {QStringLiteral("Transferência não realizadas. Duplicados = ") +
                    QString::number(contagem.Duplicados),
                kTituloPrograma};
    }
    if (contagem.Duplicados > 0) {
        return {QStringLiteral("Não Houveram Transferências. Duplicados = ") +
                    QString::number(contagem.Duplicados),
                kormov};
    }
    // A CPF was given, but nothing was moved or counted, so that titular was not among the rows
    // this run moves.
    if (cpf_ != 0) {
        return {QStringLiteral("Segurado indisponível p/ Transferência"), kormov};
    }
    return {QStringLiteral("Não Houveram Transferências.  "), kormov};
}

ContagemTransferencia TransfereSegurados::move() {
    // Declared before the transaction so that it is destroyed after it: the label, bar and cursor
    // stay up until the transaction object is gone.
    Andamento andamento(ctx_);
    // Read once: the clock costs as much as a row's writes, and every row of
    // the one transaction carries the same day.
    dataMovimento_ = Formata_Data_AMD(QDate::currentDate());
    platform::db::Transaction transacao(ctx_.Conexao_Banco);
    ContagemTransferencia contagem;
    passaTitulares(contagem, andamento);
    // Titulars go first because the dependants pass finds its titulars among the destination rows
    // the first pass wrote or rewrote.
    passaDependentes(contagem, andamento);
    transacao.commit();
    return contagem;
}

// What one person's move writes: the capitals recomputed for the destination plan, the
// destination rows, and the marks left on the origin rows.
namespace {

// What the titular steps share during one run: the destination sub-group and plan, whether rows
// are rewritten in place, and the plan's coverage limits for titulars. It refers to the run's
// context and code, so it must not outlive them.
struct Destino {
    Contexto& ctx;
    const QString& codigo;
    qint16 plano;
    bool mesmoGrupo;
    // PLANO_LIMITE_COB of the destination plan for titulars.
    std::map<ChaveCobertura, LimiteCobertura> limites;
};

// In another group, a new coverage row is inserted in the destination; in the same group, the
// origin row is updated, and its previous value too only when trocaAnterior is set. The coverage
// type is always 1, the titular's.
void gravaCapital(const Destino& d, const QString& codigoOrigem, double cpf,
                  const CoberturaPlano& slot, double capital, double anterior, bool trocaAnterior) {
    auto& banco = d.ctx.Conexao_Banco;
    if (!d.mesmoGrupo) {
        banco.execute(QStringLiteral("INSERT INTO MOVIMENTO_COB (MOV_COB_CODSBG, MOV_COB_CPF, "
                                     "MOV_COB_TIPO, MOV_COB_RAMO, MOV_COB_COD, MOV_COB_VALOR, "
                                     "MOV_COB_VALANT) VALUES (?, ?, 1, ?, ?, ?, ?)"),
                      {d.codigo, cpf, slot.Ramo, slot.Cobertura, capital, anterior});
    } else if (trocaAnterior) {
        banco.execute(QStringLiteral("UPDATE MOVIMENTO_COB SET MOV_COB_VALOR = ?, "
                                     "MOV_COB_VALANT = ? WHERE MOV_COB_CODSBG = ? AND "
                                     "MOV_COB_CPF = ? AND MOV_COB_TIPO = 1 AND MOV_COB_RAMO = ? "
                                     "AND MOV_COB_COD = ?"),
                      {capital, anterior, codigoOrigem, cpf, slot.Ramo, slot.Cobertura});
    } else {
        banco.execute(QStringLiteral("UPDATE MOVIMENTO_COB SET MOV_COB_VALOR = ? "
                                     "WHERE MOV_COB_CODSBG = ? AND MOV_COB_CPF = ? AND "
                                     "MOV_COB_TIPO = 1 AND MOV_COB_RAMO = ? AND MOV_COB_COD = ?"),
                      {capital, codigoOrigem, cpf, slot.Ramo, slot.Cobertura});
    }
}

// Step A: the main capital of the titular against the destination scale.
void Grava_Movimento_Cob(Destino& d, const QString& codigoOrigem, double cpf,
                         const CapitaisPessoa& capitais, qint16 idade, const QString& cargo,
                         double salario) {
    auto& ctx = d.ctx;
    // A destination plan with no main coverage skips this step, and the slots keep what
    // Carrega_Registro_Movimento put in them.
    if (ctx.Dados_Plano.Cobertura_Principal == 0) {
        return;
    }
    // Read once per person, before the loop: the scale row depends on age, cargo and salary, and
    // capitalDoSalario and dentroDaEscala read it back from ctx.Limites_Escala.
    const bool temEscala = Obtem_Limites_Escala(ctx, d.codigo, d.plano, idade, cargo, salario);
    for (auto& slot : ctx.Coberturas_Plano.Itens) {
        if (slot.Flag_Principal != kPrincipal) {
            continue;
        }
        const auto achado = capitais.find({slot.Ramo, slot.Cobertura});
        if (achado == capitais.end()) {
            continue;
        }
        double capital = achado->second.valor;
        const double anterior = achado->second.anterior;
        // A stored main capital of 0 ends the step without any write.
        if (capital == 0) {
            return;
        }
        // Without a scale row the capital would become 0: the insured would
        // arrive uncovered. The whole run stops instead.
        if (!temEscala) {
            throw platform::Error(
                platform::erroPrograma, kFonte,
                QStringLiteral("O plano de destino não tem faixa de escala para o segurado de "
                               "CPF %1. Transferência não realizada!")
                    .arg(digitos(cpf)));
        }
        // The salary multiple comes first, then the scale; for example, with CAPMIN 10000 and
        // CAPMAX 200000, a computed 250000 is written as 200000.
        capital = dentroDaEscala(ctx.Limites_Escala, capitalDoSalario(ctx, salario, capital));
        excedeProposta(ctx, capital);
        gravaCapital(d, codigoOrigem, cpf, slot, capital, anterior, true);
        // After the write, the slot is cleared, and the return means only the first main coverage
        // the person holds is handled.
        slot.Valor = 0;
        slot.Valor_Anterior = 0;
        return;
    }
}

// Step B: the other capitals of the titular within the destination limits.
void Ajusta_Coberturas_Limite(Destino& d, const QString& codigoOrigem, double cpf,
                              const CapitaisPessoa& capitais) {
    for (auto& slot : d.ctx.Coberturas_Plano.Itens) {
        if (slot.Flag_Principal == kPrincipal) {
            continue;
        }
        const auto achado = capitais.find({slot.Ramo, slot.Cobertura});
        if (achado == capitais.end()) {
            continue;
        }
        double capital = achado->second.valor;
        // The previous value is taken even when no capital is written below.
        slot.Valor_Anterior = achado->second.anterior;
        const auto limite = d.limites.find({slot.Ramo, slot.Cobertura});
        if (limite != d.limites.end()) {
            // Coverages with no limit row keep their stored capital and are not tested against the
            // proposal threshold.
            capital = limite->second.aplica(capital);
            excedeProposta(d.ctx, capital);
        }
        // A capital of 0 writes nothing, so in another group no destination row is made for it.
        if (capital != 0) {
            slot.Valor = capital;
            gravaCapital(d, codigoOrigem, cpf, slot, capital, slot.Valor_Anterior, false);
        }
    }
}

// The origin row of a person moved to another group: an unsent inclusion
// is gone (it exists only in the destination), anything else is marked
// transferred out at the start of the current vigência.
void marcaOrigem(Contexto& ctx, double cpf, int tipo, double tpmov) {
    auto& banco = ctx.Conexao_Banco;
    const QString& codigo = ctx.Subgrupo_Atual.Codigo;
    // An unsent inclusion's movement and coverage rows are deleted, since the destination row
    // written just before stands in for them.
    if (tpmov == 1) {
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO_COB WHERE MOV_COB_CODSBG = ? AND "
                                     "MOV_COB_CPF = ? AND MOV_COB_TIPO = ?"),
                      {codigo, cpf, tipo});
        banco.execute(QStringLiteral("DELETE FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                     "AND MOV_TIPO = ? AND MOV_TPMOV = 1"),
                      {codigo, cpf, tipo});
        return;
    }
    const QDate& inicio = ctx.Subgrupo_Atual.SBG_INICVIG;
    // Only rows of types 0, 2 and 4 become 5; the date is the current vigência start, or null when
    // that date is invalid.
    banco.execute(
        QStringLiteral("UPDATE MOVIMENTO SET MOV_TPMOV = 5, MOV_FLAG_PROPOSTA = 'S', "
                       "MOV_DTMOV = ? WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND "
                       "MOV_TIPO = ? AND MOV_TPMOV IN (0, 2, 4)"),
        {inicio.isValid() ? QVariant(Formata_Data_AMD(inicio)) : QVariant(), codigo, cpf, tipo});
}

bool existe(platform::db::Connection& banco, const QString& sql, const QVariantList& parametros) {
    return !banco.scalar(sql, parametros).isNull();
}

enum class Passo { Titulares, Dependentes };

// The rows a pass moves: the active titulars, or spouses and dependants, of
// the origin plan; only one titular's family when the run is for one CPF.
platform::db::Recordset linhasDaOrigem(platform::db::Connection& banco, const QString& codsbg,
                                       qint16 plano, double cpf, Passo passo) {
    // Both passes take types 0, 1, 2 and 4, which leaves out rows transferred out (5) and rows
    // being excluded (7); for one CPF, the dependants pass matches on the titular's CPF.
    const bool titulares = passo == Passo::Titulares;
    QString sql = QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND ") +
                  (titulares ? QStringLiteral("MOV_TIPO = 1") : QStringLiteral("MOV_TIPO <> 1")) +
                  QStringLiteral(" AND MOV_PLANO = ? AND MOV_TPMOV IN (0, 1, 2, 4)");
    QVariantList parametros{codsbg, plano};
    if (cpf != 0) {
        sql += titulares ? QStringLiteral(" AND MOV_CPF = ?")
                         : QStringLiteral(" AND MOV_IDTITCONJ = ?");
        parametros << cpf;
    }
    return banco.query(sql, parametros);
}

}  // namespace

void TransfereSegurados::anotaOrigem(const platform::db::Recordset& rs, double tpmov) {
    auto& r = ctx_.Registro_Movimento;
    // A person moved on keeps the group and plan he first came from.
    if (tpmov == 4) {
        r.Grupo_Origem = digitos(rs.number(QStringLiteral("MOV_GRUPO_DE")));
        r.Plano_Origem = digitos(rs.number(QStringLiteral("MOV_PLANO_DE")));
    } else {
        r.Grupo_Origem = QString::number(grupoOrigem_);
        r.Plano_Origem = QString::number(planoOrigem_);
    }
}

void TransfereSegurados::passaTitulares(ContagemTransferencia& contagem, Andamento& andamento) {
    auto& banco = ctx_.Conexao_Banco;
    const QString codigoOrigem = ctx_.Subgrupo_Atual.Codigo;
    // This loads the destination plan into the context, so every slot and limit read later in the
    // pass belongs to the destination.
    if (!Carrega_Dados_Plano(ctx_, codigoDestino_, planoDestino_)) {
        throw platform::Error(platform::erroPrograma, kFonte,
                              QStringLiteral("Plano de Destino não encontrado."));
    }
    // The destination plan's own coverages, whatever plans the origin group has.
    Carrega_Coberturas_Plano(ctx_, codigoDestino_, planoDestino_);
    Destino destino{ctx_, codigoDestino_, planoDestino_, mesmoGrupo_, {}};
    {
        // The titulars' limits (PLL_TIPO_DEP = 1) are read once per run, keyed the same way as the
        // capitals.
        auto rs = banco.query(
            QStringLiteral("SELECT PLL_COD_RAMO, PLL_COD_COB, PLL_LIMITE_CAP_MIN, "
                           "PLL_LIMITE_CAP_MAX FROM PLANO_LIMITE_COB WHERE PLL_CODSBG = ? "
                           "AND PLL_TIPO_DEP = 1 AND PLL_PLANO = ?"),
            {codigoDestino_, planoDestino_});
        for (; !rs.atEnd(); rs.moveNext()) {
            destino.limites[{inteiroCampo(rs, QStringLiteral("PLL_COD_RAMO")),
                             inteiroCampo(rs, QStringLiteral("PLL_COD_COB"))}] = {
                rs.number(QStringLiteral("PLL_LIMITE_CAP_MIN")),
                numeroCampo(rs, QStringLiteral("PLL_LIMITE_CAP_MAX"))};
        }
    }

    auto rs = linhasDaOrigem(banco, codigoOrigem, planoOrigem_, cpf_, Passo::Titulares);
    // avanca sits in the for's step expression, so a row skipped by continue still advances the
    // bar.
    andamento.inicia(rs.recordCount());
    for (; !rs.atEnd(); rs.moveNext(), andamento.avanca()) {
        const double tpmov = numeroCampo(rs, QStringLiteral("MOV_TPMOV"));
        // Someone who came from the destination group is not sent back by this pass.
        if (tpmov == 4 && rs.number(QStringLiteral("MOV_GRUPO_DE")) == grupoDestino_) {
            continue;
        }
        // Age comes from the stored birth and vigência dates, capped at the plan's limit; with a
        // limit of 65, a 70-year-old is taken as 65 for the scale lookup.
        qint16 idade = Calcula_Idade(ctx_, dataGravada(rs, QStringLiteral("MOV_DTNASC")),
                                     dataGravada(rs, QStringLiteral("MOV_DTINICVIG")));
        if (idade > ctx_.Dados_Plano.Idade_Limite) {
            idade = ctx_.Dados_Plano.Idade_Limite;
        }
        ctx_.Idade_Calculada = idade;

        const double cpf = numeroCampo(rs, QStringLiteral("MOV_CPF"));
        // Coverage type 1: the titular's own rows.
        const CapitaisPessoa capitais = leCapitais(banco, codigoOrigem, cpf, 1);
        Carrega_Registro_Movimento(ctx_, rs, capitais, dataMovimento_);
        auto& r = ctx_.Registro_Movimento;
        // This check applies only between groups, since in the same group the titular's own row
        // would always match; a duplicate is counted, and nothing of the person is written.
        if (!mesmoGrupo_ && Verifica_CPF_Destino(ctx_, codigoOrigem, codigoDestino_, r.CPF)) {
            ++contagem.Duplicados;
            continue;
        }

        const QString cargo = textoCampo(rs, QStringLiteral("MOV_CARGO"));
        const double salario = numeroCampo(rs, QStringLiteral("MOV_SALARIO"));
        // The capitals are written before the movement row; step A comes before step B.
        Grava_Movimento_Cob(destino, codigoOrigem, cpf, capitais, idade, cargo, salario);
        Ajusta_Coberturas_Limite(destino, codigoOrigem, cpf, capitais);

        r.Plano = QString::number(planoDestino_);
        anotaOrigem(rs, tpmov);
        r.Flag_Proposta = QStringLiteral("S");
        // In the same group, the row is rewritten with the new plan and the salary as read;
        // otherwise, a new row goes to the destination and the origin row is then marked or
        // deleted.
        if (mesmoGrupo_) {
            r.Tipo_Movimento = tipoMesmoGrupo(tpmov);
            r.Salario = textoMontante(salario);
            Atualizacao(ctx_).TABELA_MOVIM_ALTER();
        } else {
            r.Tipo_Movimento = tipoOutroGrupo(tpmov);
            Atualizacao(ctx_).TABELA_MOVIM_INCL(codigoDestino_);
            marcaOrigem(ctx_, cpf, 1, tpmov);
        }
        ++contagem.Transferidos;
    }
}

void TransfereSegurados::passaDependentes(ContagemTransferencia& contagem, Andamento& andamento) {
    auto& banco = ctx_.Conexao_Banco;
    const QString codigoOrigem = ctx_.Subgrupo_Atual.Codigo;
    auto rs = linhasDaOrigem(banco, codigoOrigem, planoOrigem_, cpf_, Passo::Dependentes);
    andamento.inicia(rs.recordCount());
    for (; !rs.atEnd(); rs.moveNext(), andamento.avanca()) {
        const double tpmov = numeroCampo(rs, QStringLiteral("MOV_TPMOV"));
        const double cpf = numeroCampo(rs, QStringLiteral("MOV_CPF"));
        const int tipo = static_cast<int>(numeroCampo(rs, QStringLiteral("MOV_TIPO")));
        // MOV_IDTITCONJ is matched against the MOV_CPF of titular rows in the destination.
        const double titular = numeroCampo(rs, QStringLiteral("MOV_IDTITCONJ"));
        // A spouse or dependant follows a titular who is (now) an active
        // insured of the destination plan, never alone.
        if (!existe(banco,
                    QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_TIPO = 1 "
                                   "AND MOV_CPF = ? AND MOV_PLANO = ? "
                                   "AND MOV_TPMOV IN (0, 1, 2, 4) LIMIT 1"),
                    {codigoDestino_, titular, planoDestino_})) {
            continue;
        }
        // No capitals are passed because a dependant's coverages are generated again from its
        // titular by Gera_Coberturas_Dependente rather than copied.
        Carrega_Registro_Movimento(ctx_, rs, {}, dataMovimento_);
        auto& r = ctx_.Registro_Movimento;
        r.Plano = QString::number(planoDestino_);
        anotaOrigem(rs, tpmov);
        r.Certificado_Titular = digitos(rs.number(QStringLiteral("MOV_CERTIFIC_TIT")));
        r.Flag_Proposta = QStringLiteral("S");

        // Tested before anything of the person is written in the destination,
        // so a person already there keeps his coverages.
        if (!mesmoGrupo_ &&
            existe(banco,
                   QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                  "AND MOV_TIPO = ? LIMIT 1"),
                   {codigoDestino_, cpf, tipo})) {
            ++contagem.Duplicados;
            // The message is shown inside the open transaction, once for each duplicated person,
            // and the pass continues.
            platform::ui::msgBox(
                QStringLiteral("Titular ") + r.Certificado_Titular +
                QStringLiteral("transferido mas cônjuge não pois havia dupl. CPF "));
            continue;
        }
        Gera_Coberturas_Dependente(ctx_, codigoDestino_, digitos(titular), planoDestino_, r.CPF,
                                   static_cast<qint16>(tipo));
        if (mesmoGrupo_) {
            r.Tipo_Movimento = tipoMesmoGrupo(tpmov);
            r.Salario = textoMontante(numeroCampo(rs, QStringLiteral("MOV_SALARIO")));
            Atualizacao(ctx_).TABELA_MOVIM_ALTER();
        } else {
            r.Tipo_Movimento = tipoOutroGrupo(tpmov);
            Atualizacao(ctx_).TABELA_MOVIM_INCL(codigoDestino_);
            // The person's own type is passed, so only his origin rows are touched.
            marcaOrigem(ctx_, cpf, tipo, tpmov);
        }
        ++contagem.Transferidos;
    }
}

// Builds a run and executes it, confirmation included.
void Transfere_Segurados(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem, qint16 grupoDestino,
                         qint16 planoDestino, const QString& cpf) {
    TransfereSegurados(ctx, grupoOrigem, planoOrigem, grupoDestino, planoDestino, cpf).executa();
}

bool Verifica_CPF_Destino(Contexto& ctx, const QString& codigoOrigem, const QString& codigoDestino,
                          const QString& cpf) {
    Q_UNUSED(codigoOrigem);
    // Only titular rows of the destination sub-group count, and the CPF text is bound in
    // Formata_Campo_SQL's numeric form.
    return existe(ctx.Conexao_Banco,
                  QStringLiteral("SELECT 1 FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                                 "AND MOV_TIPO = 1 LIMIT 1"),
                  {codigoDestino, Formata_Campo_SQL(cpf, QStringLiteral("N"))});
}

}  // namespace kormov
