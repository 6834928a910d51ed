/*
 * Validates the person typed on the movement entry window and computes the titular's cover start,
 * age and main capital. Dados_Func_OK runs the shared checks, loads the chosen plan into the
 * context, then applies the rule for the person type. Dados_Plano_Escala_OK then uses the age and
 * plan that step left in the context to find the scale row. The rules read and write a
 * TelaDigitacao copy of the screen, the window data and the shared context (cover date, computed
 * age, coverage limits and capital values). Each refusal shows a box and returns false at once.
 */
#include "kormov/movement/ValidacaoMovimento.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/regras/Capital.h"
#include "kormov/common/regras/CarregaPlano.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <QRegularExpression>

namespace kormov {
namespace {

// Exact match of a code against a list, used by the scale-type tests.
bool eh(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* item : lista) {
        if (valor == QLatin1String(item)) {
            return true;
        }
    }
    return false;
}

QString dataAMD(const QDate& data) {
    return Format(data, QStringLiteral("yyyy/mm/dd"));
}

// Reads the window's stored cover date, which is kept as year/month/day; an unparsable text gives
// an invalid date.
QDate dataAMDTexto(const QString& texto) {
    return QDate::fromString(texto.left(10), QStringLiteral("yyyy/MM/dd"));
}

}  // namespace

// The separators at positions 2 and 5 are not checked; only the three number parts are. Day 31
// with month 02 parses as numbers but gives an invalid QDate.
QDate dataDaTela(const QString& texto) {
    bool okDia = false;
    bool okMes = false;
    bool okAno = false;
    const int dia = texto.mid(0, 2).toInt(&okDia);
    const int mes = texto.mid(3, 2).toInt(&okMes);
    const int ano = texto.mid(6, 4).toInt(&okAno);
    if (!okDia || !okMes || !okAno) {
        return {};
    }
    return QDate(ano, mes, dia);
}

bool leSalario(const QString& texto, double& valor) {
    // Accepts digits with at most one comma or point and optional digits after it, or a mark
    // followed by digits. So '12', '12,5', '12.' and ',5' pass, while '1.234,56', a sign or
    // letters fail. The comma is turned into a point before conversion.
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d+([.,]\d*)?|[.,]\d+)\s*$)"));
    if (!forma.match(texto).hasMatch()) {
        return false;
    }
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

bool escalaExigeSalario(const QString& tipoEscala) {
    return eh(tipoEscala, {"FS", "MS", "FSMS", "CGMS", "FEMS"});
}

bool escalaPorCargo(const QString& tipoEscala) {
    return eh(tipoEscala, {"CG", "CGMS", "CGFE"});
}

ValidacaoMovimento::ValidacaoMovimento(Contexto& ctx, EstadoDigitacao& estado,
                                       DadosJanelaDigitacao& janela)
    : ctx_(ctx),
      estado_(estado),
      janela_(janela),
      agora_([] { return QDateTime::currentDateTime(); }) {}

// The box is shown before the focus is set. The false return lets callers write `return
// recusa(...)`.
bool ValidacaoMovimento::recusa(TelaDigitacao& tela, const QString& mensagem, Campo foco) {
    platform::ui::msgBox(mensagem, platform::ui::Buttons::Ok, platform::ui::Icon::Exclamation,
                         kTituloPrograma);
    tela.foco = foco;
    return false;
}

bool ValidacaoMovimento::Dados_Func_OK(TelaDigitacao& tela) {
    // Clears the outputs of an earlier run, so an old focus or type reset is not applied again.
    tela.foco = Campo::Nenhum;
    tela.voltaTitular = false;
    if (tela.tipo < 0) {
        return recusa(tela, QStringLiteral("Tipo é obrigatório"), Campo::CmbTipo);
    }
    if (tela.nome.trimmed().isEmpty()) {
        return recusa(tela, QStringLiteral("O Preenchimento do Nome é obrigatório"),
                      Campo::TxtNome);
    }
    const QDate nascimento = dataDaTela(tela.dataNascimento);
    if (!Valida_Data(tela.dataNascimento) || !nascimento.isValid()) {
        return recusa(tela, QStringLiteral("Data de Nascimento inválida"), Campo::TxtDatanasc);
    }
    // The birth date is taken at midnight, so today passes and only a later day is refused.
    if (QDateTime(nascimento, QTime(0, 0)) > agora_()) {
        return recusa(tela, QStringLiteral("Data de Nascimento Não Permitida"), Campo::TxtDatanasc);
    }
    if (tela.sexo < 0) {
        return recusa(tela, QStringLiteral("Sexo do Segurado não Informado"), Campo::CmbSexo);
    }
    if (tela.tipo == kTitular) {
        // An empty salary is written back to the screen as '0', so the window shows the value that
        // was checked.
        if (tela.salario.isEmpty()) {
            tela.salario = QStringLiteral("0");
        }
        double salario = 0;
        if (!leSalario(tela.salario, salario)) {
            return recusa(tela, QStringLiteral("Salário não numérico"));
        }
        if (salario == 0 && escalaExigeSalario(ctx_.Dados_Plano.PLA_TIPO_ESCALA)) {
            return recusa(tela, QStringLiteral("Salario Invalido"));
        }
        // The text is rewritten to a point only where the settings use a point; the numeric check
        // above already accepted either mark.
        if (Separador_Decimal() == QLatin1String(".")) {
            tela.salario.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        if (salario > 999999.99) {
            return recusa(tela, QStringLiteral("Salário superior ao permitido "));
        }
    }
    if (tela.plano.isEmpty()) {
        return recusa(tela, QStringLiteral("O número do Plano é Obrigatório"), Campo::CmbPlano);
    }
    // A missing plan is reported by the load itself.
    if (!Carrega_Dados_Plano(ctx_, ctx_.Subgrupo_Atual.Codigo,
                             static_cast<qint16>(tela.plano.toInt()))) {
        return false;
    }
    // The plan load comes first because the type rules and the age check read ctx_.Dados_Plano.
    // Any position other than titular or spouse goes to the dependant rule.
    bool aceito = false;
    switch (tela.tipo) {
        case kTitular:
            aceito = Titular_ok(tela);
            break;
        case kConjuge:
            aceito = Conjuge_OK(tela);
            break;
        default:
            aceito = Dependente_OK(tela);
            break;
    }
    if (!aceito) {
        return false;
    }
    // This flag is set only when every rule has passed.
    estado_.Dados_Confirmados = true;
    return true;
}

// The screen gets day/month/year and the window data gets year/month/day; Titular_ok later reads
// the window data back.
void ValidacaoMovimento::defineVigencia(TelaDigitacao& tela, const QDate& data) {
    tela.dataVigencia = Formata_Data_DMA(data);
    janela_.Data_Vigencia = dataAMD(data);
}

bool ValidacaoMovimento::idadeOk() {
    const auto& sbg = ctx_.Subgrupo_Atual;
    const auto& plano = ctx_.Dados_Plano;
    const QString& modo = estado_.Modo_Digitacao;
    // Exclusions skip the age limits entirely.
    if (modo == modo::kExcluir) {
        return true;
    }
    const auto acima = [] {
        platform::ui::msgBox(QStringLiteral("Idade acima do limite"), platform::ui::Buttons::Ok,
                             platform::ui::Icon::Exclamation, kTituloPrograma);
        return false;
    };
    if (ctx_.Idade_Calculada < plano.Idade_Minima) {
        platform::ui::msgBox(QStringLiteral("Idade abaixo do limite"), platform::ui::Buttons::Ok,
                             platform::ui::Icon::Exclamation, kTituloPrograma);
        return false;
    }
    // A sub-group whose migration flag is not 'N' checks only the minimum age.
    if (sbg.SBG_FLG_MIGR != QLatin1String("N")) {
        return true;
    }
    if (sbg.SBG_NOVO == QLatin1String("S")) {
        return ctx_.Idade_Calculada > plano.Idade_Maxima ? acima() : true;
    }
    if (sbg.SBG_NOVO == QLatin1String("N")) {
        // A new inclusion, or a row still of type 1, must fit within the plan's maximum age.
        if (modo == modo::kIncluir || estado_.Tipo_Movimento_Lido == 1) {
            return ctx_.Idade_Calculada > plano.Idade_Maxima ? acima() : true;
        }
        // An insured already registered grows older in the plan: the scale
        // takes him at the plan's limit age.
        if (ctx_.Idade_Calculada > plano.Idade_Limite) {
            // This rewrites the shared age that the scale lookup uses later. With age 70 and limit
            // 65, the scale is read at 65.
            ctx_.Idade_Calculada = plano.Idade_Limite;
        }
    }
    return true;
}

bool ValidacaoMovimento::Titular_ok(TelaDigitacao& tela) {
    const auto& sbg = ctx_.Subgrupo_Atual;
    const QString& modo = estado_.Modo_Digitacao;
    // Cover start and admission are checked only for an inclusion or a pending inclusion. In other
    // cases, the cover date loaded with the person stays in the window data.
    if (modo == modo::kIncluir || estado_.Tipo_Movimento_Lido == 1) {
        if (tela.admissao.isEmpty()) {
            return recusa(tela, QStringLiteral("Data de Admissão é obrigatória"),
                          Campo::TxtAdmissao);
        }
        if (!Valida_Data(tela.admissao)) {
            return recusa(tela, QStringLiteral("Data de Admissão inválida"), Campo::TxtAdmissao);
        }
        const QDate admissao = dataDaTela(tela.admissao);
        if (admissao > sbg.SBG_TERMVIG) {
            return recusa(
                tela,
                QStringLiteral("Data de Admissão Não Permitida (maior que término de vigência)"),
                Campo::TxtAdmissao);
        }
        // Admitted between the last send and the period start: covered
        // from the month before, which that send did not reach.
        const bool semDps = sbg.SBG_DPS != QLatin1String("S");
        if (semDps && admissao >= sbg.SBG_DTULTENV && admissao < sbg.SBG_INICVIG) {
            defineVigencia(tela, sbg.Vigencia_Menos_Mes);
        } else {
            defineVigencia(tela, sbg.SBG_INICVIG);
        }
        // The cover date is shown only where the sub-group's DPS flag is not 'S', or in exclusion
        // mode.
        tela.dataVigenciaVisivel = semDps || modo == modo::kExcluir;
    }
    const QDate nascimento = dataDaTela(tela.dataNascimento);
    const QDate admissao = dataDaTela(tela.admissao);
    // This check runs in every mode, but an empty or unreadable admission skips it. The focus goes
    // to the admission in inclusion mode and to the birth date otherwise.
    if (admissao.isValid() && nascimento >= admissao) {
        return recusa(
            tela,
            QStringLiteral("Data de Admissão não permitida (Maior ou igual a data de nascimento)"),
            modo == modo::kIncluir ? Campo::TxtAdmissao : Campo::TxtDatanasc);
    }
    const QDate vigencia = dataAMDTexto(janela_.Data_Vigencia);
    // The window's cover date must parse, whether it was set above or by the load; otherwise this
    // raises error 13 instead of refusing.
    if (!vigencia.isValid()) {
        throw platform::Error(13, QStringLiteral("frmPrincipal"),
                              QStringLiteral("Tipos incompatíveis"));
    }
    // The age is taken at the cover start. idadeOk shows its own box, so the focus is left on
    // none.
    Calcula_Idade(ctx_, nascimento, vigencia);
    if (!idadeOk()) {
        tela.foco = Campo::Nenhum;
        return false;
    }
    if (escalaPorCargo(ctx_.Dados_Plano.PLA_TIPO_ESCALA) && tela.cargo.isEmpty()) {
        return recusa(tela, QStringLiteral("O cargo é obrigatório"), Campo::Cmb_Cargo);
    }
    return true;
}

bool ValidacaoMovimento::Conjuge_OK(TelaDigitacao& tela) {
    if (tela.idTitConj.isEmpty()) {
        return recusa(tela, QStringLiteral("CPF do Titular é obrigatorio"), Campo::TxtCPF);
    }
    if (ctx_.Dados_Plano.PLA_TPDEPEND != 2) {
        recusa(tela, QStringLiteral("Plano não contempla cobertura Cônjuge"));
        tela.voltaTitular = true;
        return false;
    }
    // The titular's sex and marital status are stored codes, not positions. Code 2 pairs with
    // position kFeminino and code 1 with kMasculino; code 2 is also the married status of position
    // kCasado.
    if ((tela.sexo == kFeminino && janela_.Sexo_Titular == 2) ||
        (tela.sexo == kMasculino && janela_.Sexo_Titular == 1)) {
        return recusa(tela, QStringLiteral("Sexo igual ao do titular"));
    }
    if (tela.estadoCivil != kCasado && janela_.Estado_Civil_Titular == 2) {
        return recusa(tela, QStringLiteral("Estado civil incoerente - o titular é casado"),
                      Campo::CmbEstcivil);
    }
    if (tela.estadoCivil == kCasado && janela_.Estado_Civil_Titular != 2) {
        return recusa(tela,
                      QStringLiteral("Estado civil incoerente - o titular não é casado. Favor "
                                     "alterar o estado civil do titular."),
                      Campo::CmbEstcivil);
    }
    // A spouse always starts at the period start, and the spouse's age is taken at that date.
    defineVigencia(tela, ctx_.Subgrupo_Atual.SBG_INICVIG);
    Calcula_Idade(ctx_, dataDaTela(tela.dataNascimento), ctx_.Subgrupo_Atual.SBG_INICVIG);
    return idadeOk();
}

bool ValidacaoMovimento::Dependente_OK(TelaDigitacao& tela) {
    if (tela.idTitConj.isEmpty()) {
        return recusa(tela, QStringLiteral("CPF do Titular é obrigatorio"), Campo::TxtCPF);
    }
    // Only a plan whose dependant flag is 3 admits dependants; the refusal also sends the type
    // list back to titular.
    if (ctx_.Dados_Plano.PLA_TPDEPEND != 3) {
        recusa(tela, QStringLiteral("Dependente não pode ser informado"));
        tela.voltaTitular = true;
        return false;
    }
    return true;
}

bool ValidacaoMovimento::Dados_Plano_Escala_OK(TelaDigitacao& tela) {
    tela.foco = Campo::Nenhum;
    const auto plano = static_cast<qint16>(tela.plano.toInt());
    const QString& tipoEscala = ctx_.Dados_Plano.PLA_TIPO_ESCALA;
    // Only titulars of plans whose coverage type is not 'AP' get a scale row and capital. Everyone
    // else goes straight to the plan display.
    if (ctx_.Dados_Plano.PLA_TIPO_COBERT != QLatin1String("AP") && tela.tipo == kTitular) {
        double salario = 0;
        if (!leSalario(tela.salario, salario)) {
            return recusa(tela, QStringLiteral("Salário não numérico"));
        }
        // Uses the age left by Dados_Func_OK, which idadeOk may have held at the plan's limit age.
        if (!Obtem_Limites_Escala(ctx_, ctx_.Subgrupo_Atual.Codigo, plano, ctx_.Idade_Calculada,
                                  tela.cargo, salario)) {
            QString mensagem;
            if (eh(tipoEscala, {"FE", "FEMS"})) {
                mensagem = QStringLiteral("Idade incompatível com o plano");
            } else if (eh(tipoEscala, {"CG", "CGMS"})) {
                mensagem = QStringLiteral("Cargo incompatível com o plano");
            } else if (tipoEscala == QLatin1String("CGFE")) {
                mensagem = QStringLiteral("Cargo/Idade incompatível com o plano");
            } else if (tipoEscala == QLatin1String("FS")) {
                mensagem = QStringLiteral("Salário incompatível com o plano");
            } else {
                // A plan chosen by its number alone without a scale row would
                // give every insured a capital of 0.
                mensagem = QStringLiteral("Plano sem escala de capital cadastrada");
            }
            return recusa(tela, mensagem);
        }
        const auto& limites = ctx_.Limites_Escala;
        int principal = 0;
        // Coverages are counted from 1. Every coverage flagged as main gets the scale limits, and
        // the last one found receives the capital.
        for (int i = 1; i <= ctx_.Coberturas_Plano.count(); ++i) {
            auto& cobertura = ctx_.Coberturas_Plano.item(i);
            if (cobertura.Flag_Principal == QLatin1String("S")) {
                cobertura.Capital_Minimo = limites.CAPMIN;
                cobertura.Capital_Maximo = limites.CAPMAX;
                principal = i;
            }
        }
        if (principal != 0) {
            auto& valores = ctx_.Valores_Capital;
            valores.Salario_Calculo = salario;
            valores.Capital_Calculo = ctx_.Coberturas_Plano.item(principal).Valor;
            Calcula_Capital(ctx_, valores.Salario_Calculo, valores.Capital_Calculo);
            CapitalPrincipal capital;
            capital.indice = principal;
            capital.texto = Format(valores.Capital_Calculo, QStringLiteral("#,##0"));
            // The capital box is locked where the capital follows a salary multiple or the scale
            // allows only a single value.
            capital.bloqueia = limites.MULTSAL != 0 || limites.CAPMIN == limites.CAPMAX;
            tela.capitalPrincipal = capital;
        }
    }
    // Without a main window, the plan display is skipped and the result is still true.
    if (ctx_.frmMestre) {
        ctx_.frmMestre->Exibe_Dados_Plano(plano);
    }
    return true;
}

}  // namespace kormov
