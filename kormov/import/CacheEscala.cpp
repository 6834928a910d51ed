#include "kormov/import/CacheEscala.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/regras/Capital.h"

namespace kormov {

bool CacheEscala::Obtem_Limites_Escala(Contexto& ctx, const QString& codsbg, qint16 plano,
                                       qint16 idade, const QString& cargo, double salario) {
    // Only what the scale type compares is part of the question: the same
    // plan and title with another salary asks a job-title scale nothing new.
    const QString& tipo = ctx.Dados_Plano.PLA_TIPO_ESCALA;
    Chave chave{codsbg, tipo, QString(), 0, plano, 0};
    if (tipo == u"CGMS" || tipo == u"CG" || tipo == u"CGFE") {
        chave.cargo = cargo;
    }
    if (tipo == u"FEMS" || tipo == u"FE" || tipo == u"CGFE") {
        chave.idade = idade;
    }
    const bool porSalario = tipo == u"FS";
    if (porSalario) {
        // 0 and -0 ask the same.
        chave.salario = salario == 0 ? 0.0 : salario;
    }
    const auto achada = respostas_.constFind(chave);
    if (achada == respostas_.constEnd()) {
        const bool achou = kormov::Obtem_Limites_Escala(ctx, codsbg, plano, idade, cargo, salario);
        respostas_.insert(chave, {achou, ctx.Limites_Escala});
        return achou;
    }
    ctx.Limites_Escala = achada->limites;
    if (porSalario) {
        ctx.Valores_Capital.Salario_Calculo = salario;
    }
    return achada->achou;
}

}  // namespace kormov
