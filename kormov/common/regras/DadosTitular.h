#pragma once

#include <QtGlobal>

namespace kormov {

// The titular whose spouse or dependants are being brought in line with him.
struct DadosTitular {
    double CPF = 0;
    qint16 Plano = 0;
    double Certificado = 0;
    double CPF_Novo = 0;  // 0 when he has none
};

}  // namespace kormov
