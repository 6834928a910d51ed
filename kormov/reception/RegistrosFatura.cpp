#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

QString seVazio(const QString& valor, const QString& padrao) {
    return valor.isEmpty() ? padrao : valor;
}

// A received "dd/mm/yyyy" date, read by position, as its 8-digit day serial.
QString serialPorPosicao(const QString& campo) {
    const QDate data = QDate::fromString(campo.mid(6, 4) + campo.mid(3, 2) + campo.left(2),
                                         QStringLiteral("yyyyMMdd"));
    if (!data.isValid()) {
        throw platform::Error(13, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: data \"%1\"").arg(campo));
    }
    return serialData(data);
}

CoberturaPlano entrada(int ramo, int cobertura, double valor) {
    CoberturaPlano c;
    c.Ramo = static_cast<qint16>(ramo);
    c.Cobertura = static_cast<qint16>(cobertura);
    c.Valor = valor;
    c.Valor_Anterior = valor;
    return c;
}

}  // namespace

void Recepcao::Registro_07() {
    auto& t = *ctx_.Registros_Recepcao.objTabTotalizador();
    QString tipo = corta(2);
    if (numeroInicial(Data_Processamento_Arquivo) < numeroInicial(Data_Corte_Movimento)) {
        if (tipo == QLatin1String("07")) {
            tipo = QStringLiteral("10");
        } else if (tipo == QLatin1String("08")) {
            tipo = QStringLiteral("11");
        }
    }
    t.TIPO_MOVIMENTO = tipo;
    if (Layout_Novo) {
        Registro_07_Novo_SeparaDados();
    } else {
        Registro_07_Antigo_SeparaDados();
    }
    chaveDoRegistro(t, t.Key);
    auto& registros = ctx_.Registros_Recepcao;
    registros.colTotalizador().Add(registros.objTabTotalizador(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_TOTALIZADOR();
}

void Recepcao::Registro_07_Antigo_SeparaDados() {
    Posicao = 36;
    const qint16 r = ctx_.Subgrupo_Atual.Ramo_AP;
    // The fifteen slots; the reserve ones are read and not used. These
    // totals store slot 14 as MAJ and slot 15 as DIT.
    const std::array<std::pair<int, int>, 15> slots_ = {{{930, 19},
                                                         {930, 27},
                                                         {930, 35},
                                                         {930, 43},
                                                         {930, 56},
                                                         {930, 57},
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {0, 0},
                                                         {r, 27},
                                                         {r, 35},
                                                         {r, 51},
                                                         {r, 54},
                                                         {r, 55}}};
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (const auto& [ramo, cobertura] : slots_) {
        const double total = numeroInicial(corta(10));
        if (ramo != 0 && total > 0) {
            lista.push_back(entrada(ramo, cobertura, total));
        }
    }
    auto& t = *ctx_.Registros_Recepcao.objTabTotalizador();
    t.TOT_QTDE_VG = corta(6);
    t.TOT_QTDE_AP = corta(6);
    t.TOT_QTDE_TOT = corta(6);
    t.TOT_PR_A24HS = corta(8);
    t.TOT_PR_AFUN = corta(8);
    t.TOT_PR_VG = corta(10);
    t.TOT_PR_AP = corta(10);
    t.TOT_PR_TOTAL = corta(10);
    for (QString* sinal : {&t.TOT_SINAL_Q_VG, &t.TOT_SINAL_Q_AP, &t.TOT_SINAL_Q_TOT,
                           &t.TOT_SINAL_V_VG, &t.TOT_SINAL_V_AP, &t.TOT_SINAL_V_TOT}) {
        *sinal = seVazio(corta(1), QStringLiteral(" "));
    }
}

void Recepcao::Registro_07_Novo_SeparaDados() {
    Posicao = 36;
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (int grupo = 0; grupo < 12; ++grupo) {
        const int ramo = inteiroRecebido(corta(4), 16);
        const int cobertura = inteiroRecebido(corta(3), 16);
        lista.push_back(entrada(ramo, cobertura, inteiroRecebido(corta(9))));
    }
    auto& t = *ctx_.Registros_Recepcao.objTabTotalizador();
    t.TOT_QTDE_VG = corta(6);
    t.TOT_QTDE_AP = corta(6);
    t.TOT_QTDE_TOT = corta(6);
    t.TOT_PR_A24HS = corta(8);
    t.TOT_PR_AFUN = corta(8);
    t.TOT_PR_VG = corta(10);
    t.TOT_PR_AP = corta(10);
    t.TOT_PR_TOTAL = corta(10);
    for (QString* sinal : {&t.TOT_SINAL_Q_VG, &t.TOT_SINAL_Q_AP, &t.TOT_SINAL_Q_TOT,
                           &t.TOT_SINAL_V_VG, &t.TOT_SINAL_V_AP, &t.TOT_SINAL_V_TOT}) {
        *sinal = seVazio(corta(1), QStringLiteral(" "));
    }
}

void Recepcao::Registro_08() {
    auto& registros = ctx_.Registros_Recepcao;
    const QString sinalLiq = seVazio(Linha_Atual.mid(273, 1).trimmed(), QStringLiteral(" "));
    const QString sinalBr = seVazio(Linha_Atual.mid(274, 1).trimmed(), QStringLiteral(" "));
    const QString sinalTot = seVazio(Linha_Atual.mid(275, 1).trimmed(), QStringLiteral(" "));
    for (int grupo = 1; grupo <= 3; ++grupo) {
        auto& r = registros.objTabResumo();
        r->ACERTO_COBR = corta(10);
        r->ACERTO_DEVOL = corta(10);
        r->PREMIO_LIQ = corta(10);
        r->VALOR_IOF = corta(10);
        r->PREMIO_BRUTO = corta(10);
        r->PRO_LABORE = corta(10);
        r->RET_IMPOSTO = corta(10);
        r->TOTAL_PAGAR = corta(10);
        r->CODSBG(Chave_Linha.CODSBG);
        r->NUMFAT(Chave_Linha.NUMFAT);
        r->NUMREFAT(Chave_Linha.NUMREFAT);
        r->TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
        r->SEQUENCIA(Chave_Linha.SEQUENCIA);
        r->TIPO(QString::number(grupo));
        ctx_.Chave_Registro += QString::number(grupo);
        registraChaveParcial(ctx_.Chave_Registro);
        r->RES_SINAL_PR_LIQ = sinalLiq;
        r->RES_SINAL_PR_BR = sinalBr;
        r->RES_SINAL_PR_TOT = sinalTot;
        registros.colResumo().Add(r, ctx_.Chave_Registro);
        Atualizacao(ctx_).ATUALIZA_RESUMO();
    }
}

void Recepcao::Registro_09() {
    Fatura_Recebida = true;
    auto& registros = ctx_.Registros_Recepcao;
    auto& f = *registros.objTabFaturas();
    f.DT_EMISSAO = serialPorPosicao(corta(10));
    f.DT_VENCTO = serialPorPosicao(corta(10));
    f.DT_INICVIG = serialPorPosicao(corta(10));
    f.DT_TERMVIG = serialPorPosicao(corta(10));
    f.LANC_FINANC = corta(11);
    f.NUMERO_FAC = corta(15);
    for (QString* valor :
         {&f.TOT_ACERTO_COBR, &f.TOT_ACERTO_DEVOL, &f.TOT_PREMIO_LIQ, &f.TOT_VALOR_IOF,
          &f.TOT_PREMIO_BRUTO, &f.TOT_PRO_LABORE, &f.TOT_RET_IMPOSTO, &f.TOT_VALOR_PAGAR}) {
        *valor = corta(10);
    }
    f.FAT_SINAL_PR_LIQ = seVazio(corta(1), QStringLiteral(" "));
    f.FAT_SINAL_PR_BR = seVazio(corta(1), QStringLiteral(" "));
    f.FAT_SINAL_PR_TOT = seVazio(corta(1), QStringLiteral(" "));
    f.FAT_VALOR_SIAPE = seVazio(corta(10), QStringLiteral("0"));
    for (auto& cancelada : ctx_.Faturas_Canceladas) {
        cancelada = seVazio(corta(9), QStringLiteral("0"));
    }
    if (Layout_Novo) {
        f.FAT_CONTRIBUICAO = QString::number(inteiroRecebido(corta(7), 16));
        f.FAT_TP_CONTRIB = corta(1);
    } else {
        f.FAT_CONTRIBUICAO = QStringLiteral("0");
        f.FAT_TP_CONTRIB = QStringLiteral(" ");
    }
    f.FAT_STATUS_CANC = QStringLiteral("N");
    chaveDoRegistro(f, f.Key);
    registros.colFaturas().Add(registros.objTabFaturas(), ctx_.Chave_Registro);
    Atualizacao atualizacao(ctx_);
    atualizacao.ATUALIZA_FATURA();
    atualizacao.MARCA_FATURA_CANCELADA();
}

void Recepcao::Registro_17() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& h = *registros.objTabHistorico();
    h.HIST_COBR = corta(100);
    h.HIST_DEVOL = corta(100);
    chaveDoRegistro(h, h.Key);
    registros.colHistorico().Add(registros.objTabHistorico(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_HISTORICO();
}

void Recepcao::Registro_05_Antigo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& t = *registros.objTabTaxas();
    t.PLANO_COBERT = corta(4);
    t.TIPO_DEPEND = corta(2);
    t.IDADE_DE = corta(2);
    t.IDADE_ATE = corta(2);
    std::array<QString, 15> taxas;
    for (auto& taxa : taxas) {
        taxa = corta(7);
    }
    t.TX_COB_MN = taxas[0];
    t.TX_MED_VG = corta(7);
    t.TX_MED_AP = corta(7);
    t.TX_MED_TOT = corta(7);
    t.TX_VAL_ASSIST1 = seVazio(corta(5), QStringLiteral("0"));
    t.TX_VAL_ASSIST2 = seVazio(corta(5), QStringLiteral("0"));
    t.TX_COD_SERV1 = seVazio(corta(2), QStringLiteral("0"));
    t.TX_COD_SERV2 = seVazio(corta(2), QStringLiteral("0"));
    chaveDoRegistro(t, t.Key);
    registros.colTaxas().Add(registros.objTabTaxas(), ctx_.Chave_Registro);

    const qint16 r = ctx_.Subgrupo_Atual.Ramo_AP;
    // MN, IEA, IPA, IPD, PRIT, then MA, IP, DMH, MAJ, DIT; HO and the
    // reserve rates are not stored.
    const std::array<std::tuple<int, int, int>, 10> listadas = {{{0, 930, 19},
                                                                 {1, 930, 27},
                                                                 {2, 930, 35},
                                                                 {3, 930, 43},
                                                                 {4, 930, 56},
                                                                 {10, r, 27},
                                                                 {11, r, 35},
                                                                 {12, r, 51},
                                                                 {14, r, 54},
                                                                 {13, r, 55}}};
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (const auto& [indice, ramo, cobertura] : listadas) {
        const double taxa = numeroInicial(taxas[static_cast<size_t>(indice)]);
        if (taxa > 0) {
            lista.push_back(entrada(ramo, cobertura, taxa));
        }
    }
    Atualizacao(ctx_).ATUALIZA_TAXAS();
}

void Recepcao::Registro_19() {
    auto& registros = ctx_.Registros_Recepcao;
    const QString plano = corta(4);
    const QString dependente = corta(2);
    const QString idadeDe = corta(2);
    const QString idadeAte = corta(2);
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (int grupo = 0; grupo < 12; ++grupo) {
        const int ramo = inteiroRecebido(cortaBruto(4), 16);
        const int cobertura = inteiroRecebido(cortaBruto(4), 16);
        const int taxa = inteiroRecebido(corta(7));
        cortaBruto(7);  // a second value, not stored
        lista.push_back(entrada(ramo, cobertura, taxa));
    }
    auto& t = *registros.objTabTaxas();
    chaveDoRegistro(t, t.Key);
    t.PLANO_COBERT = plano;
    t.TIPO_DEPEND = dependente;
    t.IDADE_DE = idadeDe;
    t.IDADE_ATE = idadeAte;
    t.TX_MED_VG = corta(7);
    t.TX_MED_AP = corta(7);
    t.TX_MED_TOT = corta(7);
    t.TX_VAL_ASSIST1 = seVazio(corta(5), QStringLiteral("0"));
    t.TX_VAL_ASSIST2 = seVazio(corta(5), QStringLiteral("0"));
    t.TX_COD_SERV1 = seVazio(corta(2), QStringLiteral("0"));
    t.TX_COD_SERV2 = seVazio(corta(2), QStringLiteral("0"));
    registros.colTaxas().Add(registros.objTabTaxas(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_TAXAS();
}

}  // namespace kormov
