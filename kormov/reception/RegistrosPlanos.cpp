#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/common/regras/AjustaFlagsCoberturas.h"
#include "kormov/reception/Recepcao.h"

namespace kormov {

namespace {

// The fifteen coverage slots of the old layout: the record field, the branch
// (0 for the sub-group's accident branch), the coverage and its short code.
// The reserve slots have no branch and are never stored.
struct SlotAntigo {
    QString CPY_Cobertura::*campo;
    int ramo;
    int cobertura;
    // Passed as the last argument of ATUALIZA_COBERTURA; empty for the reserve slots.
    const char* codigo;
};

// Marker for slots whose branch is replaced by Ramo_AP when written.
constexpr int kRamoAcidentes = 0;
// Marker for the reserve slots. kOrdemGravacao leaves out indices 6 to 9, so Grava_Cobertura never
// reaches them.
constexpr int kReservado = -1;

// Built once on first use and shared by reading and writing, so slot numbers mean the same in
// both.
const std::array<SlotAntigo, 15>& Coberturas_Layout_Antigo() {
    static const std::array<SlotAntigo, 15> tabela = {{
        {&CPY_Cobertura::PERC_COB_MN, 930, 19, "MN"},
        {&CPY_Cobertura::PERC_COB_IEA, 930, 27, "IEA"},
        {&CPY_Cobertura::PERC_COB_IPA, 930, 35, "IPA"},
        {&CPY_Cobertura::PERC_COB_IPD, 930, 43, "IPD"},
        {&CPY_Cobertura::PERC_COB_PRIT, 930, 56, "PRIT"},
        {&CPY_Cobertura::PERC_COB_HO, 930, 57, "HO"},
        {&CPY_Cobertura::PERC_COB_X1, kReservado, 0, ""},
        {&CPY_Cobertura::PERC_COB_X2, kReservado, 0, ""},
        {&CPY_Cobertura::PERC_COB_X3, kReservado, 0, ""},
        {&CPY_Cobertura::PERC_COB_X4, kReservado, 0, ""},
        {&CPY_Cobertura::PERC_COB_MA, kRamoAcidentes, 27, "MA"},
        {&CPY_Cobertura::PERC_COB_IP, kRamoAcidentes, 35, "IP"},
        {&CPY_Cobertura::PERC_COB_DMH, kRamoAcidentes, 51, "DMH"},
        {&CPY_Cobertura::PERC_COB_DIT, kRamoAcidentes, 55, "DIT"},
        {&CPY_Cobertura::PERC_COB_MAJ, kRamoAcidentes, 54, "MAJ"},
    }};
    return tabela;
}

// The order the old layout's coverages are written in: MAJ before DIT.
constexpr std::array<int, 11> kOrdemGravacao = {0, 1, 2, 3, 4, 5, 10, 11, 12, 14, 13};

// The assistance services' values and codes a plan leaves blank are 0.
void zeroSeVazio(CPY_Plano& p) {
    for (QString* campo :
         {&p.PLA_VAL_ASSIST1, &p.PLA_VAL_ASSIST2, &p.PLA_COD_SERV1, &p.PLA_COD_SERV2}) {
        if (campo->isEmpty()) {
            *campo = QStringLiteral("0");
        }
    }
}

}  // namespace

void Recepcao::Registro_02() {
    if (Layout_Novo) {
        Registro_02_Novo();
    } else {
        Registro_02_Antigo();
    }
}

void Recepcao::Registro_02_Antigo() {
    auto& registros = ctx_.Registros_Recepcao;
    // A type 18 line has two dependant groups and keeps the line's invoice and re-invoice numbers.
    // Any other line has three groups and stores invoice 0.
    const bool daFatura = Chave_Linha.TIPO_REGISTRO == QLatin1String("18");
    const int ultimoTipo = daFatura ? 2 : 3;
    for (int dep = 1; dep <= ultimoTipo; ++dep) {
        auto& cobertura = registros.objTabCobertura();
        leCampos(Linha_Atual, kPlanoCoberturaAntiga, *cobertura);
        // Group dep is read from offset (dep - 1) * passo into the same record fields on each
        // turn.
        leCampos(Linha_Atual, kGruposPercentuaisAntigos.campos, *cobertura,
                 (dep - 1) * kGruposPercentuaisAntigos.passo);
        // The percentages are copied out of the record before it is stamped and added, and
        // Grava_Cobertura works from this copy.
        std::array<QString, 15> percentuais;
        for (size_t slot = 0; slot < percentuais.size(); ++slot) {
            percentuais[slot] = (*cobertura).*(Coberturas_Layout_Antigo()[slot].campo);
        }
        const QString plano = cobertura->COB_PLANO;
        cobertura->CODSBG(Chave_Linha.CODSBG);
        cobertura->NUMFAT(daFatura ? Chave_Linha.NUMFAT : QStringLiteral("0"));
        cobertura->NUMREFAT(daFatura ? Chave_Linha.NUMREFAT : QStringLiteral("0"));
        cobertura->TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
        cobertura->SEQUENCIA(Chave_Linha.SEQUENCIA);
        cobertura->TIPO_DEP(QString::number(dep));

        ctx_.Chave_Registro += QString::number(dep);
        registraChaveParcial(ctx_.Chave_Registro);
        registros.colCobertura().Add(cobertura, ctx_.Chave_Registro);
        Grava_Cobertura(static_cast<quint8>(dep), percentuais, plano);
    }
}

void Recepcao::Grava_Cobertura(quint8 Tip_Dep, const std::array<QString, 15>& percentuais,
                               const QString& plano) {
    Atualizacao atualizacao(ctx_);
    // Walks slots in kOrdemGravacao order. For example, slot 14 (MAJ) is written before slot 13
    // (DIT).
    for (const int slot : kOrdemGravacao) {
        const SlotAntigo& s = Coberturas_Layout_Antigo()[static_cast<size_t>(slot)];
        const QString& percentual = percentuais[static_cast<size_t>(slot)];
        // An empty or non-positive percentage writes no coverage for that slot.
        if (numeroInicial(percentual) <= 0) {
            continue;
        }
        // For example, slot 10 (MA) with a Ramo_AP of 817 is written as branch "817", coverage
        // "27".
        const int ramo = s.ramo == kRamoAcidentes ? ctx_.Subgrupo_Atual.Ramo_AP : s.ramo;
        atualizacao.ATUALIZA_COBERTURA(plano, QString::number(Tip_Dep), QString::number(ramo),
                                       QString::number(s.cobertura), percentual, QString(),
                                       QString(), QString::fromLatin1(s.codigo));
    }
}

void Recepcao::Registro_02_Novo() {
    auto& registros = ctx_.Registros_Recepcao;
    const bool daFatura = Chave_Linha.TIPO_REGISTRO == QLatin1String("18");
    auto& cobertura = registros.objTabCobertura();
    cobertura->CODSBG(Chave_Linha.CODSBG);
    cobertura->NUMFAT(daFatura ? Chave_Linha.NUMFAT : QStringLiteral("0"));
    cobertura->NUMREFAT(daFatura ? Chave_Linha.NUMREFAT : QStringLiteral("0"));
    cobertura->TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
    cobertura->SEQUENCIA(Chave_Linha.SEQUENCIA);
    // The new layout stores one coverage record per line, keyed with the suffix "1".
    ctx_.Chave_Registro += QStringLiteral("1");
    registraChaveParcial(ctx_.Chave_Registro);
    registros.colCobertura().Add(cobertura, ctx_.Chave_Registro);

    PlanoDependente cabeca;
    leCampos(Linha_Atual, kPlanoDependente, cabeca);
    Atualizacao atualizacao(ctx_);
    // Writes each group whose percentage is above 0, with branch, coverage and flags as received.
    for (const GrupoCobertura& g : leGrupos(Linha_Atual, kGruposCobertura)) {
        if (numeroInicial(g.percentual) > 0) {
            atualizacao.ATUALIZA_COBERTURA(cabeca.plano, cabeca.dependente, g.ramo, g.cobertura,
                                           g.percentual, g.principal, g.obrigatoria, g.descricao);
        }
    }
}

void Recepcao::Registro_03() {
    if (Layout_Novo) {
        Registro_03_Novo();
    } else {
        Registro_03_Antigo();
    }
}

void Recepcao::Registro_03_Antigo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& p = *registros.objTabPlano();
    leCampos(Linha_Atual, kRegistro03Antigo, p);
    zeroSeVazio(p);
    // The old layout carries no child coverage flag, so it is blank until Ajusta_Planos sets it.
    p.PLA_IDC_COB_FILHO = QStringLiteral(" ");
    chaveDoRegistro(p, p.Key);
    const auto plano = registros.colPlano().Add(registros.objTabPlano(), ctx_.Chave_Registro);

    Atualizacao atualizacao(ctx_);
    atualizacao.ATUALIZA_PLANO();

    const QString ramoAp = QString::number(ctx_.Subgrupo_Atual.Ramo_AP);
    const QString ramoVg = QStringLiteral("930");
    // The members are references, so limits are read from the plan record as stored by Add.
    const struct {
        bool titular;
        const QString& ramo;
        const char* cobertura;
        const QString& valor;
    } limites[] = {
        {true, ramoAp, "27", plano->CAPMAX_MA},
        {true, ramoAp, "35", plano->CAPMAX_IP},
        {true, ramoAp, "51", plano->CAPMAX_DMH},
        {true, ramoAp, "54", plano->CAPMAX_MAJ},
        {true, ramoAp, "55", plano->CAPMAX_DIT},
        {false, ramoAp, "27", plano->CAPMAX_MA},
        {false, ramoAp, "35", plano->CAPMAX_IP},
        {false, ramoAp, "51", plano->CAPMAX_DMH},
        {false, ramoAp, "54", plano->CAPMAX_MAJ},
        {false, ramoAp, "55", plano->CAPMAX_DIT},
        {false, ramoVg, "19", plano->DEP_LIM_CAP_MN},
        {false, ramoVg, "27", plano->DEP_LIM_CAP_IEA},
        {false, ramoVg, "35", plano->DEP_LIM_CAP_IPA},
        {false, ramoVg, "43", plano->DEP_LIM_CAP_IPD},
        {false, ramoVg, "56", plano->DEP_LIM_CAP_PRIT},
        {false, ramoVg, "57", plano->DEP_LIM_CAP_HO},
    };
    // When TP_DEPEND is "1", only the titular rows are written. Any other value also writes the
    // dependant rows under that TP_DEPEND. For example, a CAPMAX_MA of "50000" with TP_DEPEND "2"
    // writes Ramo_AP coverage 27 for type "1" and for type "2".
    const bool comDependentes = plano->TP_DEPEND != QLatin1String("1");
    for (const auto& l : limites) {
        // Limits not above 0 are skipped, and the minimum passed is always "0".
        if ((!l.titular && !comDependentes) || numeroInicial(l.valor) <= 0) {
            continue;
        }
        atualizacao.Atualiza_LimiteCobertura(Chave_Linha.CODSBG, plano->COD_PLANO,
                                             l.titular ? QStringLiteral("1") : plano->TP_DEPEND,
                                             l.ramo, QString::fromLatin1(l.cobertura),
                                             QStringLiteral("0"), l.valor);
    }
}

void Recepcao::Registro_03_Novo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& p = *registros.objTabPlano();
    leCampos(Linha_Atual, kRegistro03Novo, p);
    zeroSeVazio(p);
    chaveDoRegistro(p, p.Key);
    registros.colPlano().Add(registros.objTabPlano(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_PLANO();
}

void Recepcao::Registro_04() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& e = *registros.objTabEscala();
    leCampos(Linha_Atual, kRegistro04, e);
    chaveDoRegistro(e, e.Key);
    registros.colEscala().Add(registros.objTabEscala(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_ESCALA();
}

void Recepcao::Registro_05_Novo() {
    PlanoDependente cabeca;
    leCampos(Linha_Atual, kPlanoDependente, cabeca);
    Atualizacao atualizacao(ctx_);
    for (const GrupoLimite& g : leGrupos(Linha_Atual, kGruposLimite)) {
        // Only groups whose maximum is above 0 are written, with the minimum passed as received.
        if (numeroInicial(g.maximo) > 0) {
            atualizacao.Atualiza_LimiteCobertura(Chave_Linha.CODSBG, cabeca.plano,
                                                 cabeca.dependente, g.ramo, g.cobertura, g.minimo,
                                                 g.maximo);
        }
    }
}

void Recepcao::Registro_20() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& s = *registros.objTabSusep();
    leCampos(Linha_Atual, kRegistro20, s);
    chaveDoRegistro(s, s.Key);
    registros.colSusep().Add(registros.objTabSusep(), ctx_.Chave_Registro);
    Atualizacao(ctx_).Atualiza_Susep();
}

void Recepcao::Ajusta_Planos() {
    auto& banco = ctx_.Conexao_Banco;
    const QString& codigo = ctx_.Subgrupo_Atual.Codigo;
    // Every plan of the sub-group is first reset to 'I'. The next update then marks 'A' on plans
    // having a type 3 coverage outside any invoice, so the order of the two updates matters.
    banco.execute(QStringLiteral("UPDATE PLANO SET PLA_IDC_COB_FILHO = 'I' WHERE PLA_CODSBG = ?"),
                  {codigo});
    banco.execute(QStringLiteral("UPDATE PLANO SET PLA_IDC_COB_FILHO = 'A' WHERE PLA_CODSBG = ? "
                                 "AND EXISTS (SELECT 1 FROM PLANO_COBERTURA WHERE "
                                 "COB_CODSBG = PLA_CODSBG AND COB_PLANO = PLA_PLANO AND "
                                 "COB_TIPO = 3 AND COB_FATURA = 0 AND COB_REFATURA = 0)"),
                  {codigo});
    Ajusta_Flags_Coberturas(ctx_, codigo);

    // Marks coverage 27 of the given plan and branch as principal.
    const auto principal = [&](const QVariant& plano, int ramo) {
        banco.execute(QStringLiteral("UPDATE PLANO_COBERTURA SET COB_FLG_PRINC = 'S' WHERE "
                                     "COB_CODSBG = ? AND COB_PLANO = ? AND COB_COD_RAMO = ? AND "
                                     "COB_COD_COB = 27"),
                      {codigo, plano, ramo});
    };
    const platform::db::Recordset planos = banco.query(
        QStringLiteral("SELECT PLA_PLANO, PLA_TIPO_COBERT FROM PLANO WHERE PLA_CODSBG = ?"),
        {codigo});
    for (int i = 0; i < planos.recordCount(); ++i) {
        // Only plans whose PLA_TIPO_COBERT is "CN" get a principal coverage; other plans are left
        // as they are.
        if (planos.at(i, 1).toString() != QLatin1String("CN")) {
            continue;
        }
        const QVariant plano = planos.at(i, 0);
        // With sub-group branch 825 or 817, coverage 27 of that branch becomes principal. With
        // 930, a plan having no coverage under branch 930 gets coverage 27 marked under both 817
        // and 825, while a plan that has one gets no mark. Other branches change nothing.
        switch (ctx_.Subgrupo_Atual.SBG_RAMO) {
            case 825:
                principal(plano, 825);
                break;
            case 817:
                principal(plano, 817);
                break;
            case 930: {
                const bool temVida =
                    !banco
                         .query(QStringLiteral("SELECT 1 FROM PLANO_COBERTURA WHERE COB_CODSBG = ? "
                                               "AND COB_PLANO = ? AND COB_COD_RAMO = 930"),
                                {codigo, plano})
                         .empty();
                if (!temVida) {
                    principal(plano, 817);
                    principal(plano, 825);
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace kormov
