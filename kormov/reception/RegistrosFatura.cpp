#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/Atualizacao.h"
#include "kormov/common/escrita/ValoresRecebidos.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/registros/LeituraRegistro.h"
#include "kormov/reception/Recepcao.h"
#include "platform/errors/Error.h"

namespace kormov {

namespace {

// The values and codes a rate line leaves blank are 0.
void zeroSeVazio(CPY_Taxas& t) {
    for (QString* campo :
         {&t.TX_VAL_ASSIST1, &t.TX_VAL_ASSIST2, &t.TX_COD_SERV1, &t.TX_COD_SERV2}) {
        if (campo->isEmpty()) {
            *campo = QStringLiteral("0");
        }
    }
}

// A received "dd/mm/yyyy" date, read by position, as its 8-digit day serial.
QString serialPorPosicao(const QString& campo) {
    // Rebuilds the text as yyyyMMdd and lets QDate::fromString validate it. For example,
    // "31/02/2020" becomes "20200231", which fails and raises 13.
    const QDate data = QDate::fromString(campo.mid(6, 4) + campo.mid(3, 2) + campo.left(2),
                                         QStringLiteral("yyyyMMdd"));
    if (!data.isValid()) {
        throw platform::Error(13, QStringLiteral("KORMOV"),
                              QStringLiteral("Tipos incompatíveis: data \"%1\"").arg(campo));
    }
    return serialData(data);
}

// Valor_Anterior starts equal to Valor, so a new entry carries no change from a previous value.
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
    leCampos(Linha_Atual, kTipoTotalizador, t);
    QString& tipo = t.TIPO_MOVIMENTO;
    if (numeroInicial(Data_Processamento_Arquivo) < numeroInicial(Data_Corte_Movimento)) {
        if (tipo == QLatin1String("07")) {
            tipo = QStringLiteral("10");
        } else if (tipo == QLatin1String("08")) {
            tipo = QStringLiteral("11");
        }
    }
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
    // totais[i] pairs with slots_[i] by index. A slot with branch 0 or a total not above 0 adds
    // nothing. For example, a total of "0" in the first slot adds no 930/19 entry.
    const auto totais = leGrupos(Linha_Atual, kCapitaisTotalAntigo);
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const auto [ramo, cobertura] = slots_[i];
        const double total = numeroInicial(totais[i].valor);
        if (ramo != 0 && total > 0) {
            lista.push_back(entrada(ramo, cobertura, total));
        }
    }
    leCampos(Linha_Atual, kTotaisAntigos, *ctx_.Registros_Recepcao.objTabTotalizador());
}

void Recepcao::Registro_07_Novo_SeparaDados() {
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    for (const GrupoCapital& g : leGrupos(Linha_Atual, kCapitaisTotalNovo)) {
        // Branch and coverage come from each group as received, so the new layout is not tied to a
        // fixed slot table.
        const int ramo = inteiroRecebido(g.ramo, 16);
        const int cobertura = inteiroRecebido(g.cobertura, 16);
        // Every group read is added, zero capitals included, unlike the old layout, which drops
        // them.
        lista.push_back(entrada(ramo, cobertura, inteiroRecebido(g.capital)));
    }
    leCampos(Linha_Atual, kTotaisNovos, *ctx_.Registros_Recepcao.objTabTotalizador());
}

void Recepcao::Registro_08() {
    auto& registros = ctx_.Registros_Recepcao;
    CPY_Resumo sinais;
    leCampos(Linha_Atual, kSinaisResumo, sinais);
    // Each repetition fills one summary record from offset (grupo - 1) * passo, so group 2 starts
    // one passo into the line.
    for (int grupo = 1; grupo <= kGruposResumo.vezes; ++grupo) {
        auto& r = registros.objTabResumo();
        leCampos(Linha_Atual, kGruposResumo.campos, *r, (grupo - 1) * kGruposResumo.passo);
        r->CODSBG(Chave_Linha.CODSBG);
        r->NUMFAT(Chave_Linha.NUMFAT);
        r->NUMREFAT(Chave_Linha.NUMREFAT);
        r->TIPO_REGISTRO(Chave_Linha.TIPO_REGISTRO);
        r->SEQUENCIA(Chave_Linha.SEQUENCIA);
        r->TIPO(QString::number(grupo));
        ctx_.Chave_Registro += QString::number(grupo);
        registraChaveParcial(ctx_.Chave_Registro);
        // The three sign fields are read once per line from kSinaisResumo and copied into every
        // group's record.
        r->RES_SINAL_PR_LIQ = sinais.RES_SINAL_PR_LIQ;
        r->RES_SINAL_PR_BR = sinais.RES_SINAL_PR_BR;
        r->RES_SINAL_PR_TOT = sinais.RES_SINAL_PR_TOT;
        registros.colResumo().Add(r, ctx_.Chave_Registro);
        Atualizacao(ctx_).ATUALIZA_RESUMO();
    }
}

void Recepcao::Registro_09() {
    // Set before any reading, so it stays set even if a date below raises 13.
    Fatura_Recebida = true;
    auto& registros = ctx_.Registros_Recepcao;
    auto& f = *registros.objTabFaturas();
    leCampos(Linha_Atual, kRegistro09, f);
    for (QString* data : {&f.DT_EMISSAO, &f.DT_VENCTO, &f.DT_INICVIG, &f.DT_TERMVIG}) {
        *data = serialPorPosicao(*data);
    }
    if (f.FAT_VALOR_SIAPE.isEmpty()) {
        f.FAT_VALOR_SIAPE = QStringLiteral("0");
    }
    const auto canceladas = leGrupos(Linha_Atual, kFaturasCanceladas);
    // Ties the fixed array of cancelled invoice numbers to the group count, so each group read has
    // a slot. An empty number is stored as "0".
    static_assert(std::tuple_size_v<decltype(ctx_.Faturas_Canceladas)> == kFaturasCanceladas.vezes);
    for (size_t i = 0; i < canceladas.size(); ++i) {
        const QString& numero = canceladas[i].valor;
        ctx_.Faturas_Canceladas[i] = numero.isEmpty() ? QStringLiteral("0") : numero;
    }
    // Only the new layout carries a contribution value. The old layout stores contribution "0" and
    // a blank contribution type.
    if (Layout_Novo) {
        leCampos(Linha_Atual, kContribuicao09, f);
        f.FAT_CONTRIBUICAO = QString::number(inteiroRecebido(f.FAT_CONTRIBUICAO, 16));
    } else {
        f.FAT_CONTRIBUICAO = QStringLiteral("0");
        f.FAT_TP_CONTRIB = QStringLiteral(" ");
    }
    // Every invoice received is stored as not cancelled.
    f.FAT_STATUS_CANC = QStringLiteral("N");
    chaveDoRegistro(f, f.Key);
    registros.colFaturas().Add(registros.objTabFaturas(), ctx_.Chave_Registro);
    Atualizacao atualizacao(ctx_);
    atualizacao.ATUALIZA_FATURA();
    // Runs after the invoice is written and Faturas_Canceladas has been filled from this line.
    atualizacao.MARCA_FATURA_CANCELADA();
}

void Recepcao::Registro_17() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& h = *registros.objTabHistorico();
    leCampos(Linha_Atual, kRegistro17, h);
    chaveDoRegistro(h, h.Key);
    registros.colHistorico().Add(registros.objTabHistorico(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_HISTORICO();
}

void Recepcao::Registro_05_Antigo() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& t = *registros.objTabTaxas();
    leCampos(Linha_Atual, kFaixaTaxas, t);
    const auto taxas = leGrupos(Linha_Atual, kTaxasAntigas);
    // Only the first rate group is copied into the record. The others reach the writer only
    // through the coverage list built below.
    t.TX_COB_MN = taxas[0].valor;
    leCampos(Linha_Atual, kMediasTaxas05, t);
    zeroSeVazio(t);
    chaveDoRegistro(t, t.Key);
    // The rates record is stored before the coverage list is rebuilt, and ATUALIZA_TAXAS runs only
    // after both.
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
    // Each tuple gives an index into taxas and the branch and coverage it lands on. Indices 5 to 9
    // are never listed, so those rates are read and dropped. Index 14 comes before 13, which gives
    // MAJ before DIT. Rates not above 0 are skipped.
    for (const auto& [indice, ramo, cobertura] : listadas) {
        const double taxa = numeroInicial(taxas[static_cast<size_t>(indice)].valor);
        if (taxa > 0) {
            lista.push_back(entrada(ramo, cobertura, taxa));
        }
    }
    Atualizacao(ctx_).ATUALIZA_TAXAS();
}

void Recepcao::Registro_19() {
    auto& registros = ctx_.Registros_Recepcao;
    auto& lista = ctx_.Coberturas_Plano.Itens;
    lista.clear();
    // Every group is added, zero rates included, with branch and coverage taken from the line.
    for (const GrupoTaxa& g : leGrupos(Linha_Atual, kGruposTaxa)) {
        const int ramo = inteiroRecebido(g.ramo, 16);
        const int cobertura = inteiroRecebido(g.cobertura, 16);
        lista.push_back(entrada(ramo, cobertura, inteiroRecebido(g.taxa)));
    }
    auto& t = *registros.objTabTaxas();
    chaveDoRegistro(t, t.Key);
    leCampos(Linha_Atual, kFaixaTaxas, t);
    leCampos(Linha_Atual, kMediasTaxas19, t);
    // Blank assistance values and service codes become "0" after the record has been stamped and
    // read.
    zeroSeVazio(t);
    registros.colTaxas().Add(registros.objTabTaxas(), ctx_.Chave_Registro);
    Atualizacao(ctx_).ATUALIZA_TAXAS();
}

}  // namespace kormov
