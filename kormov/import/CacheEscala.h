#pragma once

#include "kormov/common/regras/ValoresCapital.h"

#include <QHash>
#include <QString>

namespace kormov {

struct Contexto;

// The scale limits of an import, read once for every distinct question.
// An import asks the scale the same thing for line after line (a titular's
// plan, and only where the plan's scale type says so his job title, age or
// salary); the table does not change while the file is applied, so a
// repeated question takes the answer read before. Gives exactly what
// Obtem_Limites_Escala gives, with the same effect on the context.
class CacheEscala {
public:
    bool Obtem_Limites_Escala(Contexto& ctx, const QString& codsbg, qint16 plano, qint16 idade,
                              const QString& cargo, double salario);

private:
    struct Chave {
        QString codsbg;
        QString tipo;
        QString cargo;
        double salario = 0;
        qint16 plano = 0;
        qint16 idade = 0;
        bool operator==(const Chave&) const = default;
    };
    friend size_t qHash(const Chave& c, size_t seed) {
        return qHashMulti(seed, c.codsbg, c.tipo, c.cargo, c.salario, c.plano, c.idade);
    }
    struct Resposta {
        bool achou = false;
        LimitesEscala limites;
    };
    QHash<Chave, Resposta> respostas_;
};

}  // namespace kormov
