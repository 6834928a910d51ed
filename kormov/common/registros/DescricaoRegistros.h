#pragma once

#include "kormov/common/registros/RegistrosRecebidos.h"

#include <QString>

#include <span>

// Where each field of a received line lies: one table per record type (and
// per layout generation where they differ), read by LeituraRegistro.h and
// written by the test files' builder, so the two cannot drift apart. What a
// record does with a field beyond taking its text (dates, defaults for a
// blank field, numbers, fields built from two) stays with its handler.

namespace kormov {

// The type letter of a field says how its text is taken from its columns:
//   'A' trimmed of blanks at both ends, as almost every field is;
//   'B' as it stands, its blanks kept;
//   'L' trimmed, then held at its width with blanks on the right, so that a
//       blank field is blanks rather than empty.
inline constexpr char kAparado = 'A';
inline constexpr char kBruto = 'B';
inline constexpr char kLargo = 'L';

// One field: its first column (1-based, counted from the line's start, as
// the key's columns 1-33 are), its width, the text member it goes to and its
// type letter.
template <typename Registro>
struct CampoRecebido {
    int coluna;
    int largura;
    QString Registro::*campo;
    char tipo;
};

template <typename Registro>
using CamposRecebidos = std::span<const CampoRecebido<Registro>>;

// Fields repeated along a line: the table gives the first group's columns;
// group n (from 0) lies n * passo columns further.
template <typename Grupo, int N>
struct GruposRecebidos {
    static constexpr int vezes = N;
    CamposRecebidos<Grupo> campos;
    int passo;
};

// ---- The texts of a line that go to no record object ----

// The five parts of the key that opens every line.
struct ChaveRecebida {
    QString CODSBG;
    QString NUMFAT;
    QString NUMREFAT;
    QString TIPO_REGISTRO;
    QString SEQUENCIA;
};

// Plan and dependant type before the groups of the new layout's coverage
// and limit records.
struct PlanoDependente {
    QString plano;
    QString dependente;
};

// The record 00 telephone, kept as one text of area code and number.
struct TelefoneRecebido {
    QString ddd;
    QString numero;
};

// A repeated field that is a value alone: a capital, a sign, a rate, an
// invoice number.
struct ValorRecebido {
    QString valor;
};

// A coverage group of the new layout's record 02 (and 18).
struct GrupoCobertura {
    QString ramo;
    QString cobertura;
    QString percentual;
    QString principal;
    QString obrigatoria;
    QString descricao;
};

// A capital-limit group of the new layout's record 05.
struct GrupoLimite {
    QString ramo;
    QString cobertura;
    QString minimo;
    QString maximo;
};

// A coverage group with its capital: of a life (with the capital's sign) or
// of a movement type's totals in the new layout.
struct GrupoCapital {
    QString ramo;
    QString cobertura;
    QString capital;
    QString sinal;
};

// A rate group of record 19; the second value is not stored.
struct GrupoTaxa {
    QString ramo;
    QString cobertura;
    QString taxa;
    QString segundo;
};

// A capital column of the employer's file in the new layout's record 11.
struct GrupoColunaCapital {
    QString ramo;
    QString cobertura;
    QString posicao;
    QString tamanho;
    QString decimais;
    QString formato;
};

// clang-format off

// ---- Every line ----

inline constexpr CampoRecebido<ChaveRecebida> kChaveLinha[] = {
    {1, 13, &ChaveRecebida::CODSBG, 'A'},
    {14, 9, &ChaveRecebida::NUMFAT, 'A'},
    {23, 2, &ChaveRecebida::NUMREFAT, 'A'},
    {25, 2, &ChaveRecebida::TIPO_REGISTRO, 'A'},
    {27, 7, &ChaveRecebida::SEQUENCIA, 'A'},
};
// Where a line's own fields begin.
inline constexpr int kPrimeiraColunaDoRegistro = 34;

// ---- 00 and 01: header and parameters ----

inline constexpr CampoRecebido<CPY_Mestre> kRegistro00[] = {
    {34, 40, &CPY_Mestre::SBG_NOME, 'A'},
    {74, 50, &CPY_Mestre::SBG_ENDER, 'A'},
    {124, 20, &CPY_Mestre::SBG_BAIRRO, 'A'},
    {144, 8, &CPY_Mestre::SBG_CEP, 'A'},
    {152, 30, &CPY_Mestre::SBG_CIDADE, 'A'},
    {182, 2, &CPY_Mestre::SBG_ESTADO, 'A'},
    {196, 40, &CPY_Mestre::NOME_ESTIPUL, 'A'},
    {236, 60, &CPY_Mestre::SBG_EMAIL, 'A'},
    {296, 5, &CPY_Mestre::SBG_VERSAO, 'A'},
    {301, 1, &CPY_Mestre::SBG_TIPO_GRUPO_FAT, 'B'},
};
inline constexpr CampoRecebido<TelefoneRecebido> kTelefone00[] = {
    {184, 4, &TelefoneRecebido::ddd, 'A'},
    {188, 8, &TelefoneRecebido::numero, 'A'},
};

inline constexpr CampoRecebido<CPY_Mestre> kRegistro01[] = {
    {34, 15, &CPY_Mestre::SBG_CGC, 'A'},        {49, 9, &CPY_Mestre::APOLICE_VG, 'A'},
    {58, 9, &CPY_Mestre::APOLICE_AP, 'A'},      {67, 5, &CPY_Mestre::COD_CIA, 'A'},
    {72, 9, &CPY_Mestre::COD_UNID_EMIS, 'A'},   {81, 7, &CPY_Mestre::COD_RAMO, 'A'},
    {88, 40, &CPY_Mestre::CORR_NOME, 'A'},      {128, 60, &CPY_Mestre::CORR_EMAIL, 'A'},
    {188, 14, &CPY_Mestre::CORR_SUSEP, 'A'},    {202, 9, &CPY_Mestre::ESTR_VENDA, 'A'},
    {211, 9, &CPY_Mestre::ESTR_APOIO, 'A'},     {220, 9, &CPY_Mestre::ACAO_VENDA, 'A'},
    {229, 9, &CPY_Mestre::ACAO_APOIO, 'A'},     {238, 1, &CPY_Mestre::TP_LAYOUT, 'A'},
    {239, 1, &CPY_Mestre::TP_RESPONS, 'A'},     {240, 10, &CPY_Mestre::DT_LIM_ENV, 'A'},
    {250, 10, &CPY_Mestre::DT_PROCESS, 'A'},    {260, 10, &CPY_Mestre::INICVIG, 'A'},
    {270, 10, &CPY_Mestre::TERMVIG, 'A'},       {280, 1, &CPY_Mestre::CONTRIB, 'A'},
    {281, 1, &CPY_Mestre::NOVO, 'A'},           {282, 1, &CPY_Mestre::DPS, 'A'},
    {283, 1, &CPY_Mestre::MATR, 'A'},           {284, 1, &CPY_Mestre::IMPRDPS, 'A'},
    {285, 1, &CPY_Mestre::FLG_MIGR, 'A'},       {286, 10, &CPY_Mestre::DTEMIS_FATURA, 'A'},
};

// ---- 02 and 18: coverages; 05 of the new layout: capital limits; 20 ----

// Old layout: the plan, then one group of the fifteen percentages per
// dependant type (titular, spouse and, in record 02, the other dependants),
// in the slot order of the old coverage set.
inline constexpr CampoRecebido<CPY_Cobertura> kPlanoCoberturaAntiga[] = {
    {34, 4, &CPY_Cobertura::COB_PLANO, 'A'},
};
inline constexpr CampoRecebido<CPY_Cobertura> kPercentuaisAntigos[] = {
    {38, 5, &CPY_Cobertura::PERC_COB_MN, 'A'},   {43, 5, &CPY_Cobertura::PERC_COB_IEA, 'A'},
    {48, 5, &CPY_Cobertura::PERC_COB_IPA, 'A'},  {53, 5, &CPY_Cobertura::PERC_COB_IPD, 'A'},
    {58, 5, &CPY_Cobertura::PERC_COB_PRIT, 'A'}, {63, 5, &CPY_Cobertura::PERC_COB_HO, 'A'},
    {68, 5, &CPY_Cobertura::PERC_COB_X1, 'A'},   {73, 5, &CPY_Cobertura::PERC_COB_X2, 'A'},
    {78, 5, &CPY_Cobertura::PERC_COB_X3, 'A'},   {83, 5, &CPY_Cobertura::PERC_COB_X4, 'A'},
    {88, 5, &CPY_Cobertura::PERC_COB_MA, 'A'},   {93, 5, &CPY_Cobertura::PERC_COB_IP, 'A'},
    {98, 5, &CPY_Cobertura::PERC_COB_DMH, 'A'},  {103, 5, &CPY_Cobertura::PERC_COB_DIT, 'A'},
    {108, 5, &CPY_Cobertura::PERC_COB_MAJ, 'A'},
};
inline constexpr GruposRecebidos<CPY_Cobertura, 3> kGruposPercentuaisAntigos{kPercentuaisAntigos,
                                                                             75};

// New layout, records 02, 18 and 05.
inline constexpr CampoRecebido<PlanoDependente> kPlanoDependente[] = {
    {34, 4, &PlanoDependente::plano, 'A'},
    {38, 2, &PlanoDependente::dependente, 'A'},
};
inline constexpr CampoRecebido<GrupoCobertura> kGrupoCobertura[] = {
    {40, 4, &GrupoCobertura::ramo, 'A'},        {44, 4, &GrupoCobertura::cobertura, 'A'},
    {48, 5, &GrupoCobertura::percentual, 'A'},  {53, 1, &GrupoCobertura::principal, 'A'},
    {54, 1, &GrupoCobertura::obrigatoria, 'A'}, {55, 10, &GrupoCobertura::descricao, 'A'},
};
inline constexpr GruposRecebidos<GrupoCobertura, 12> kGruposCobertura{kGrupoCobertura, 25};

inline constexpr CampoRecebido<GrupoLimite> kGrupoLimite[] = {
    {40, 4, &GrupoLimite::ramo, 'A'},   {44, 4, &GrupoLimite::cobertura, 'A'},
    {48, 7, &GrupoLimite::minimo, 'A'}, {55, 7, &GrupoLimite::maximo, 'A'},
};
inline constexpr GruposRecebidos<GrupoLimite, 12> kGruposLimite{kGrupoLimite, 22};

inline constexpr CampoRecebido<CPY_Susep> kRegistro20[] = {
    {34, 4, &CPY_Susep::COD_PLANO, 'A'},
    {38, 4, &CPY_Susep::COD_RAMO, 'A'},
    {42, 4, &CPY_Susep::COD_COB, 'A'},
    {46, 20, &CPY_Susep::NUM_SUSEP, 'A'},
};

// ---- 03 and 04: plans and scales ----

inline constexpr CampoRecebido<CPY_Plano> kRegistro03Antigo[] = {
    {34, 4, &CPY_Plano::COD_PLANO, 'A'},         {38, 8, &CPY_Plano::TIPO_ESCALA, 'A'},
    {46, 2, &CPY_Plano::TIPO_COBERT, 'A'},       {48, 1, &CPY_Plano::TP_CONJUGE, 'L'},
    {49, 1, &CPY_Plano::TP_DEPEND, 'A'},         {50, 7, &CPY_Plano::CAPMAX_MA, 'A'},
    {57, 7, &CPY_Plano::CAPMAX_IP, 'A'},         {64, 7, &CPY_Plano::CAPMAX_DMH, 'A'},
    {71, 7, &CPY_Plano::CAPMAX_MAJ, 'A'},        {78, 7, &CPY_Plano::CAPMAX_DIT, 'A'},
    {85, 7, &CPY_Plano::DEP_LIM_CAP_MN, 'A'},    {92, 7, &CPY_Plano::DEP_LIM_CAP_IEA, 'A'},
    {99, 7, &CPY_Plano::DEP_LIM_CAP_IPA, 'A'},   {106, 7, &CPY_Plano::DEP_LIM_CAP_IPD, 'A'},
    {113, 7, &CPY_Plano::DEP_LIM_CAP_PRIT, 'A'}, {120, 7, &CPY_Plano::DEP_LIM_CAP_HO, 'A'},
    {127, 7, &CPY_Plano::DEP_LIM_CAP_X1, 'A'},   {134, 7, &CPY_Plano::DEP_LIM_CAP_X2, 'A'},
    {141, 7, &CPY_Plano::DEP_LIM_CAP_X3, 'A'},   {148, 7, &CPY_Plano::DEP_LIM_CAP_X4, 'A'},
    {155, 7, &CPY_Plano::DEP_LIM_CAP_MA, 'A'},   {162, 7, &CPY_Plano::DEP_LIM_CAP_IP, 'A'},
    {169, 7, &CPY_Plano::DEP_LIM_CAP_DMH, 'A'},  {176, 7, &CPY_Plano::DEP_LIM_CAP_DIT, 'A'},
    {183, 7, &CPY_Plano::DEP_LIM_CAP_MAJ, 'A'},  {190, 3, &CPY_Plano::IDADE_MIN, 'A'},
    {193, 3, &CPY_Plano::IDADE_MAX, 'A'},        {196, 3, &CPY_Plano::IDADE_IMPL, 'A'},
    {199, 5, &CPY_Plano::PLA_VAL_ASSIST1, 'A'},  {204, 5, &CPY_Plano::PLA_VAL_ASSIST2, 'A'},
    {209, 2, &CPY_Plano::PLA_COD_SERV1, 'A'},    {211, 2, &CPY_Plano::PLA_COD_SERV2, 'A'},
};
inline constexpr CampoRecebido<CPY_Plano> kRegistro03Novo[] = {
    {34, 4, &CPY_Plano::COD_PLANO, 'A'},         {38, 8, &CPY_Plano::TIPO_ESCALA, 'A'},
    {46, 2, &CPY_Plano::TIPO_COBERT, 'A'},       {48, 1, &CPY_Plano::TP_CONJUGE, 'L'},
    {49, 2, &CPY_Plano::TP_DEPEND, 'A'},         {51, 1, &CPY_Plano::PLA_IDC_COB_FILHO, 'A'},
    {52, 3, &CPY_Plano::IDADE_MIN, 'A'},         {55, 3, &CPY_Plano::IDADE_MAX, 'A'},
    {58, 3, &CPY_Plano::IDADE_IMPL, 'A'},        {61, 5, &CPY_Plano::PLA_VAL_ASSIST1, 'A'},
    {66, 5, &CPY_Plano::PLA_VAL_ASSIST2, 'A'},   {71, 2, &CPY_Plano::PLA_COD_SERV1, 'A'},
    {73, 2, &CPY_Plano::PLA_COD_SERV2, 'A'},
};

inline constexpr CampoRecebido<CPY_Escala> kRegistro04[] = {
    {34, 4, &CPY_Escala::ESC_PLANO, 'A'},     {38, 15, &CPY_Escala::SAL_MIN, 'A'},
    {53, 3, &CPY_Escala::IDADE_MIN, 'A'},     {56, 10, &CPY_Escala::CARGO, 'A'},
    {66, 15, &CPY_Escala::SAL_MAX, 'A'},      {81, 3, &CPY_Escala::IDADE_ATE, 'A'},
    {84, 4, &CPY_Escala::MULT_SALARIO, 'A'},  {88, 15, &CPY_Escala::CAP_MIN, 'A'},
    {103, 15, &CPY_Escala::CAP_MAX, 'A'},
};

// ---- 05 of the old layout and 19: rates ----

// The plan and age band both open with.
inline constexpr CampoRecebido<CPY_Taxas> kFaixaTaxas[] = {
    {34, 4, &CPY_Taxas::PLANO_COBERT, 'A'},
    {38, 2, &CPY_Taxas::TIPO_DEPEND, 'A'},
    {40, 2, &CPY_Taxas::IDADE_DE, 'A'},
    {42, 2, &CPY_Taxas::IDADE_ATE, 'A'},
};
// Old layout: the fifteen rates in slot order, then the averages.
inline constexpr CampoRecebido<ValorRecebido> kTaxaAntiga[] = {{44, 7, &ValorRecebido::valor, 'A'}};
inline constexpr GruposRecebidos<ValorRecebido, 15> kTaxasAntigas{kTaxaAntiga, 7};
inline constexpr CampoRecebido<CPY_Taxas> kMediasTaxas05[] = {
    {149, 7, &CPY_Taxas::TX_MED_VG, 'A'},      {156, 7, &CPY_Taxas::TX_MED_AP, 'A'},
    {163, 7, &CPY_Taxas::TX_MED_TOT, 'A'},     {170, 5, &CPY_Taxas::TX_VAL_ASSIST1, 'A'},
    {175, 5, &CPY_Taxas::TX_VAL_ASSIST2, 'A'}, {180, 2, &CPY_Taxas::TX_COD_SERV1, 'A'},
    {182, 2, &CPY_Taxas::TX_COD_SERV2, 'A'},
};
// Record 19: twelve rate groups, then the averages.
inline constexpr CampoRecebido<GrupoTaxa> kGrupoTaxa[] = {
    {44, 4, &GrupoTaxa::ramo, 'B'},
    {48, 4, &GrupoTaxa::cobertura, 'B'},
    {52, 7, &GrupoTaxa::taxa, 'A'},
    {59, 7, &GrupoTaxa::segundo, 'B'},
};
inline constexpr GruposRecebidos<GrupoTaxa, 12> kGruposTaxa{kGrupoTaxa, 22};
inline constexpr CampoRecebido<CPY_Taxas> kMediasTaxas19[] = {
    {308, 7, &CPY_Taxas::TX_MED_VG, 'A'},      {315, 7, &CPY_Taxas::TX_MED_AP, 'A'},
    {322, 7, &CPY_Taxas::TX_MED_TOT, 'A'},     {329, 5, &CPY_Taxas::TX_VAL_ASSIST1, 'A'},
    {334, 5, &CPY_Taxas::TX_VAL_ASSIST2, 'A'}, {339, 2, &CPY_Taxas::TX_COD_SERV1, 'A'},
    {341, 2, &CPY_Taxas::TX_COD_SERV2, 'A'},
};

// ---- 06: lives ----

// The part both generations share (columns 34-199).
inline constexpr CampoRecebido<CPY_Vida> kVidaComum[] = {
    {34, 2, &CPY_Vida::TPMOV, 'L'},       {36, 9, &CPY_Vida::CODSEG, 'A'},
    {45, 1, &CPY_Vida::TPCONJ, 'L'},      {46, 12, &CPY_Vida::IDTITCONJ, 'A'},
    {58, 40, &CPY_Vida::NOMESEG, 'L'},    {98, 8, &CPY_Vida::DTNAS, 'A'},
    {106, 1, &CPY_Vida::SEXO, 'L'},       {107, 1, &CPY_Vida::ESTCIVIL, 'L'},
    {108, 12, &CPY_Vida::CPF, 'A'},       {120, 10, &CPY_Vida::CARGO, 'A'},
    {130, 8, &CPY_Vida::ADMISSAO, 'B'},   {138, 15, &CPY_Vida::MATRICULA, 'A'},
    {153, 12, &CPY_Vida::NUM_DOC, 'A'},   {165, 1, &CPY_Vida::DIG_DOC, 'L'},
    {166, 6, &CPY_Vida::ORGAO_DOC, 'A'},  {172, 8, &CPY_Vida::EMISS_DOC, 'B'},
    {180, 8, &CPY_Vida::DTINICVIG, 'A'},  {188, 4, &CPY_Vida::codPlano, 'A'},
    {192, 8, &CPY_Vida::SALARIO, 'A'},
};
// Old layout: six capitals (MN, MA, IP, DMH, DIT, MAJ), the premiums and
// codes, then the six capitals' signs.
inline constexpr CampoRecebido<ValorRecebido> kCapitalVidaAntiga[] = {
    {200, 8, &ValorRecebido::valor, 'A'}};
inline constexpr GruposRecebidos<ValorRecebido, 6> kCapitaisVidaAntiga{kCapitalVidaAntiga, 8};
inline constexpr CampoRecebido<CPY_Vida> kVidaAntiga[] = {
    {248, 7, &CPY_Vida::PR_AP, 'A'},        {255, 7, &CPY_Vida::PR_VGA, 'A'},
    {262, 7, &CPY_Vida::PR_TOTAL, 'A'},     {269, 1, &CPY_Vida::BENEF, 'A'},
    {270, 2, &CPY_Vida::QM, 'A'},           {272, 5, &CPY_Vida::VAL_ASSIST1, 'A'},
    {277, 5, &CPY_Vida::VAL_ASSIST2, 'A'},  {282, 2, &CPY_Vida::COD_SERV1, 'A'},
    {284, 2, &CPY_Vida::COD_SERV2, 'A'},    {286, 1, &CPY_Vida::ULT_POS, 'A'},
    {287, 1, &CPY_Vida::SINAL_VG, 'L'},     {288, 1, &CPY_Vida::SINAL_AP, 'L'},
    {289, 1, &CPY_Vida::SINAL_TOT, 'L'},    {296, 3, &CPY_Vida::SEQ_MOV, 'A'},
    {299, 2, &CPY_Vida::TP_MOV_MULT, 'A'},
};
inline constexpr CampoRecebido<ValorRecebido> kSinalVidaAntiga[] = {
    {290, 1, &ValorRecebido::valor, 'L'}};
inline constexpr GruposRecebidos<ValorRecebido, 6> kSinaisVidaAntiga{kSinalVidaAntiga, 1};
// New layout: eight coverage groups, then the premiums and codes.
inline constexpr CampoRecebido<GrupoCapital> kCapitalVidaNova[] = {
    {200, 4, &GrupoCapital::ramo, 'A'},
    {204, 3, &GrupoCapital::cobertura, 'A'},
    {207, 8, &GrupoCapital::capital, 'A'},
    {215, 1, &GrupoCapital::sinal, 'A'},
};
inline constexpr GruposRecebidos<GrupoCapital, 8> kCapitaisVidaNova{kCapitalVidaNova, 16};
inline constexpr CampoRecebido<CPY_Vida> kVidaNova[] = {
    {328, 7, &CPY_Vida::PR_AP, 'A'},        {335, 7, &CPY_Vida::PR_VGA, 'A'},
    {342, 7, &CPY_Vida::PR_TOTAL, 'A'},     {349, 1, &CPY_Vida::BENEF, 'A'},
    {350, 2, &CPY_Vida::QM, 'A'},           {352, 5, &CPY_Vida::VAL_ASSIST1, 'A'},
    {357, 5, &CPY_Vida::VAL_ASSIST2, 'A'},  {362, 2, &CPY_Vida::COD_SERV1, 'A'},
    {364, 2, &CPY_Vida::COD_SERV2, 'A'},    {366, 1, &CPY_Vida::ULT_POS, 'A'},
    {367, 1, &CPY_Vida::SINAL_VG, 'L'},     {368, 1, &CPY_Vida::SINAL_AP, 'L'},
    {369, 1, &CPY_Vida::SINAL_TOT, 'L'},    {370, 3, &CPY_Vida::SEQ_MOV, 'A'},
    {373, 2, &CPY_Vida::TP_MOV_MULT, 'A'},
};

// ---- 07: a movement type's totals ----

inline constexpr CampoRecebido<CPY_Totalizador> kTipoTotalizador[] = {
    {34, 2, &CPY_Totalizador::TIPO_MOVIMENTO, 'A'},
};
// Old layout: fifteen capital totals in slot order, then the counts.
inline constexpr CampoRecebido<ValorRecebido> kCapitalTotalAntigo[] = {
    {36, 10, &ValorRecebido::valor, 'A'}};
inline constexpr GruposRecebidos<ValorRecebido, 15> kCapitaisTotalAntigo{kCapitalTotalAntigo, 10};
inline constexpr CampoRecebido<CPY_Totalizador> kTotaisAntigos[] = {
    {186, 6, &CPY_Totalizador::TOT_QTDE_VG, 'A'},     {192, 6, &CPY_Totalizador::TOT_QTDE_AP, 'A'},
    {198, 6, &CPY_Totalizador::TOT_QTDE_TOT, 'A'},    {204, 8, &CPY_Totalizador::TOT_PR_A24HS, 'A'},
    {212, 8, &CPY_Totalizador::TOT_PR_AFUN, 'A'},     {220, 10, &CPY_Totalizador::TOT_PR_VG, 'A'},
    {230, 10, &CPY_Totalizador::TOT_PR_AP, 'A'},      {240, 10, &CPY_Totalizador::TOT_PR_TOTAL, 'A'},
    {250, 1, &CPY_Totalizador::TOT_SINAL_Q_VG, 'L'},  {251, 1, &CPY_Totalizador::TOT_SINAL_Q_AP, 'L'},
    {252, 1, &CPY_Totalizador::TOT_SINAL_Q_TOT, 'L'}, {253, 1, &CPY_Totalizador::TOT_SINAL_V_VG, 'L'},
    {254, 1, &CPY_Totalizador::TOT_SINAL_V_AP, 'L'},  {255, 1, &CPY_Totalizador::TOT_SINAL_V_TOT, 'L'},
};
// New layout: twelve coverage groups (without a sign), then the counts.
inline constexpr CampoRecebido<GrupoCapital> kCapitalTotalNovo[] = {
    {36, 4, &GrupoCapital::ramo, 'A'},
    {40, 3, &GrupoCapital::cobertura, 'A'},
    {43, 9, &GrupoCapital::capital, 'A'},
};
inline constexpr GruposRecebidos<GrupoCapital, 12> kCapitaisTotalNovo{kCapitalTotalNovo, 16};
inline constexpr CampoRecebido<CPY_Totalizador> kTotaisNovos[] = {
    {228, 6, &CPY_Totalizador::TOT_QTDE_VG, 'A'},     {234, 6, &CPY_Totalizador::TOT_QTDE_AP, 'A'},
    {240, 6, &CPY_Totalizador::TOT_QTDE_TOT, 'A'},    {246, 8, &CPY_Totalizador::TOT_PR_A24HS, 'A'},
    {254, 8, &CPY_Totalizador::TOT_PR_AFUN, 'A'},     {262, 10, &CPY_Totalizador::TOT_PR_VG, 'A'},
    {272, 10, &CPY_Totalizador::TOT_PR_AP, 'A'},      {282, 10, &CPY_Totalizador::TOT_PR_TOTAL, 'A'},
    {292, 1, &CPY_Totalizador::TOT_SINAL_Q_VG, 'L'},  {293, 1, &CPY_Totalizador::TOT_SINAL_Q_AP, 'L'},
    {294, 1, &CPY_Totalizador::TOT_SINAL_Q_TOT, 'L'}, {295, 1, &CPY_Totalizador::TOT_SINAL_V_VG, 'L'},
    {296, 1, &CPY_Totalizador::TOT_SINAL_V_AP, 'L'},  {297, 1, &CPY_Totalizador::TOT_SINAL_V_TOT, 'L'},
};

// ---- 08, 09 and 17: the invoice's summary, header and history ----

// Three summary groups; the three signs after them serve all three.
inline constexpr CampoRecebido<CPY_Resumo> kResumo[] = {
    {34, 10, &CPY_Resumo::ACERTO_COBR, 'A'},   {44, 10, &CPY_Resumo::ACERTO_DEVOL, 'A'},
    {54, 10, &CPY_Resumo::PREMIO_LIQ, 'A'},    {64, 10, &CPY_Resumo::VALOR_IOF, 'A'},
    {74, 10, &CPY_Resumo::PREMIO_BRUTO, 'A'},  {84, 10, &CPY_Resumo::PRO_LABORE, 'A'},
    {94, 10, &CPY_Resumo::RET_IMPOSTO, 'A'},   {104, 10, &CPY_Resumo::TOTAL_PAGAR, 'A'},
};
inline constexpr GruposRecebidos<CPY_Resumo, 3> kGruposResumo{kResumo, 80};
inline constexpr CampoRecebido<CPY_Resumo> kSinaisResumo[] = {
    {274, 1, &CPY_Resumo::RES_SINAL_PR_LIQ, 'L'},
    {275, 1, &CPY_Resumo::RES_SINAL_PR_BR, 'L'},
    {276, 1, &CPY_Resumo::RES_SINAL_PR_TOT, 'L'},
};

inline constexpr CampoRecebido<CPY_Faturas> kRegistro09[] = {
    {34, 10, &CPY_Faturas::DT_EMISSAO, 'A'},        {44, 10, &CPY_Faturas::DT_VENCTO, 'A'},
    {54, 10, &CPY_Faturas::DT_INICVIG, 'A'},        {64, 10, &CPY_Faturas::DT_TERMVIG, 'A'},
    {74, 11, &CPY_Faturas::LANC_FINANC, 'A'},       {85, 15, &CPY_Faturas::NUMERO_FAC, 'A'},
    {100, 10, &CPY_Faturas::TOT_ACERTO_COBR, 'A'},  {110, 10, &CPY_Faturas::TOT_ACERTO_DEVOL, 'A'},
    {120, 10, &CPY_Faturas::TOT_PREMIO_LIQ, 'A'},   {130, 10, &CPY_Faturas::TOT_VALOR_IOF, 'A'},
    {140, 10, &CPY_Faturas::TOT_PREMIO_BRUTO, 'A'}, {150, 10, &CPY_Faturas::TOT_PRO_LABORE, 'A'},
    {160, 10, &CPY_Faturas::TOT_RET_IMPOSTO, 'A'},  {170, 10, &CPY_Faturas::TOT_VALOR_PAGAR, 'A'},
    {180, 1, &CPY_Faturas::FAT_SINAL_PR_LIQ, 'L'},  {181, 1, &CPY_Faturas::FAT_SINAL_PR_BR, 'L'},
    {182, 1, &CPY_Faturas::FAT_SINAL_PR_TOT, 'L'},  {183, 10, &CPY_Faturas::FAT_VALOR_SIAPE, 'A'},
};
// The ten invoices it cancels, then, in the new layout only, the contribution.
inline constexpr CampoRecebido<ValorRecebido> kFaturaCancelada[] = {
    {193, 9, &ValorRecebido::valor, 'A'}};
inline constexpr GruposRecebidos<ValorRecebido, 10> kFaturasCanceladas{kFaturaCancelada, 9};
inline constexpr CampoRecebido<CPY_Faturas> kContribuicao09[] = {
    {283, 7, &CPY_Faturas::FAT_CONTRIBUICAO, 'A'},
    {290, 1, &CPY_Faturas::FAT_TP_CONTRIB, 'A'},
};

inline constexpr CampoRecebido<CPY_Historico> kRegistro17[] = {
    {34, 100, &CPY_Historico::HIST_COBR, 'A'},
    {134, 100, &CPY_Historico::HIST_DEVOL, 'A'},
};

// ---- 10 and 11: the employer's own import layout ----

// Record 10 of both generations; column 217 is read by neither.
inline constexpr CampoRecebido<CPY_LAYOUT> kRegistro10[] = {
    {34, 4, &CPY_LAYOUT::LAY_POS_TPMOV, 'A'},       {38, 2, &CPY_LAYOUT::LAY_TAM_TPMOV, 'A'},
    {40, 1, &CPY_LAYOUT::LAY_TIP_TPMOV, 'A'},       {41, 10, &CPY_LAYOUT::LAY_LIT_INCLUSAO, 'A'},
    {51, 10, &CPY_LAYOUT::LAY_LIT_ALTERACAO, 'A'},  {61, 10, &CPY_LAYOUT::LAY_LIT_EXCLUSAO, 'A'},
    {71, 4, &CPY_LAYOUT::LAY_POS_TIPSEG, 'A'},      {75, 2, &CPY_LAYOUT::LAY_TAM_TIPSEG, 'A'},
    {77, 1, &CPY_LAYOUT::LAY_TIP_TIPSEG, 'A'},      {78, 10, &CPY_LAYOUT::LAY_LIT_TITULAR, 'A'},
    {88, 10, &CPY_LAYOUT::LAY_LIT_CONJUGE, 'A'},    {98, 4, &CPY_LAYOUT::LAY_POS_CPF, 'A'},
    {102, 2, &CPY_LAYOUT::LAY_TAM_CPF, 'A'},        {104, 1, &CPY_LAYOUT::LAY_FOR_CPF, 'A'},
    {105, 4, &CPY_LAYOUT::LAY_POS_NOMSEG, 'A'},     {109, 2, &CPY_LAYOUT::LAY_TAM_NOMSEG, 'A'},
    {111, 4, &CPY_LAYOUT::LAY_POS_DATNAS, 'A'},     {115, 2, &CPY_LAYOUT::LAY_TAM_DATNAS, 'A'},
    {117, 2, &CPY_LAYOUT::LAY_FOR_DATNAS, 'A'},     {119, 4, &CPY_LAYOUT::LAY_POS_SEXO, 'A'},
    {123, 2, &CPY_LAYOUT::LAY_TAM_SEXO, 'A'},       {125, 1, &CPY_LAYOUT::LAY_TIP_SEXO, 'A'},
    {126, 10, &CPY_LAYOUT::LAY_LIT_MASCULINO, 'A'}, {136, 10, &CPY_LAYOUT::LAY_LIT_FEMININO, 'A'},
    {146, 4, &CPY_LAYOUT::LAY_POS_ESTCV, 'A'},      {150, 2, &CPY_LAYOUT::LAY_TAM_ESTCV, 'A'},
    {152, 1, &CPY_LAYOUT::LAY_TIP_ESTCV, 'A'},      {153, 10, &CPY_LAYOUT::LAY_LIT_SOLTEIRO, 'A'},
    {163, 10, &CPY_LAYOUT::LAY_LIT_CASADO, 'A'},    {173, 10, &CPY_LAYOUT::LAY_LIT_VIUVO, 'A'},
    {183, 10, &CPY_LAYOUT::LAY_LIT_DESQUITADO, 'A'}, {193, 10, &CPY_LAYOUT::LAY_LIT_DIVORCIADO, 'A'},
    {203, 10, &CPY_LAYOUT::LAY_LIT_OUTROS, 'A'},    {213, 4, &CPY_LAYOUT::LAY_POS_MATR, 'A'},
    {218, 4, &CPY_LAYOUT::LAY_POS_RG, 'A'},         {222, 2, &CPY_LAYOUT::LAY_TAM_RG, 'A'},
    {224, 4, &CPY_LAYOUT::LAY_POS_DIG_RG, 'A'},     {228, 4, &CPY_LAYOUT::LAY_POS_ORGEMI, 'A'},
    {232, 1, &CPY_LAYOUT::LAY_TAM_ORGEMI, 'A'},     {233, 4, &CPY_LAYOUT::LAY_POS_DATEMI, 'A'},
    {237, 2, &CPY_LAYOUT::LAY_TAM_DATEMI, 'A'},     {239, 2, &CPY_LAYOUT::LAY_FOR_DATEMI, 'A'},
    {241, 2, &CPY_LAYOUT::LAY_TAM_MATR, 'A'},
};
// The fields from the plan to the salary: record 10 of the new layout
// carries them after its shared part, record 11 of the old one first.
inline constexpr CampoRecebido<CPY_LAYOUT> kPlanoASalario10Novo[] = {
    {243, 4, &CPY_LAYOUT::LAY_POS_PLANO, 'A'},   {247, 2, &CPY_LAYOUT::LAY_TAM_PLANO, 'A'},
    {249, 1, &CPY_LAYOUT::LAY_FOR_PLANO, 'A'},   {250, 4, &CPY_LAYOUT::LAY_POS_CARGO, 'A'},
    {254, 2, &CPY_LAYOUT::LAY_TAM_CARGO, 'A'},   {256, 4, &CPY_LAYOUT::LAY_POS_DATADM, 'A'},
    {260, 2, &CPY_LAYOUT::LAY_TAM_DATADM, 'A'},  {262, 2, &CPY_LAYOUT::LAY_FOR_DATADM, 'A'},
    {264, 4, &CPY_LAYOUT::LAY_POS_SALARIO, 'A'}, {268, 2, &CPY_LAYOUT::LAY_TAM_SALARIO, 'A'},
    {270, 2, &CPY_LAYOUT::LAY_DEC_SALARIO, 'A'}, {272, 1, &CPY_LAYOUT::LAY_FOR_SALARIO, 'A'},
    {273, 4, &CPY_LAYOUT::LAY_POS_TITCJ, 'A'},   {277, 1, &CPY_LAYOUT::LAY_FOR_TITCJ, 'A'},
};
inline constexpr CampoRecebido<CPY_LAYOUT> kRegistro11Antigo[] = {
    {34, 4, &CPY_LAYOUT::LAY_POS_PLANO, 'A'},    {38, 2, &CPY_LAYOUT::LAY_TAM_PLANO, 'A'},
    {40, 1, &CPY_LAYOUT::LAY_FOR_PLANO, 'A'},    {41, 4, &CPY_LAYOUT::LAY_POS_CARGO, 'A'},
    {45, 2, &CPY_LAYOUT::LAY_TAM_CARGO, 'A'},    {47, 4, &CPY_LAYOUT::LAY_POS_DATADM, 'A'},
    {51, 2, &CPY_LAYOUT::LAY_TAM_DATADM, 'A'},   {53, 2, &CPY_LAYOUT::LAY_FOR_DATADM, 'A'},
    {55, 4, &CPY_LAYOUT::LAY_POS_SALARIO, 'A'},  {59, 2, &CPY_LAYOUT::LAY_TAM_SALARIO, 'A'},
    {61, 2, &CPY_LAYOUT::LAY_DEC_SALARIO, 'A'},  {63, 1, &CPY_LAYOUT::LAY_FOR_SALARIO, 'A'},
    {64, 4, &CPY_LAYOUT::LAY_POS_CAPMN, 'A'},    {68, 2, &CPY_LAYOUT::LAY_TAM_CAPMN, 'A'},
    {70, 2, &CPY_LAYOUT::LAY_DEC_CAPMN, 'A'},    {72, 1, &CPY_LAYOUT::LAY_FOR_CAPMN, 'A'},
    {73, 4, &CPY_LAYOUT::LAY_POS_CAPMA, 'A'},    {77, 2, &CPY_LAYOUT::LAY_TAM_CAPMA, 'A'},
    {79, 2, &CPY_LAYOUT::LAY_DEC_CAPMA, 'A'},    {81, 1, &CPY_LAYOUT::LAY_FOR_CAPMA, 'A'},
    {82, 4, &CPY_LAYOUT::LAY_POS_CAPIP, 'A'},    {86, 2, &CPY_LAYOUT::LAY_TAM_CAPIP, 'A'},
    {88, 2, &CPY_LAYOUT::LAY_DEC_CAPIP, 'A'},    {90, 1, &CPY_LAYOUT::LAY_FOR_CAPIP, 'A'},
    {91, 4, &CPY_LAYOUT::LAY_POS_CAPDMH, 'A'},   {95, 2, &CPY_LAYOUT::LAY_TAM_CAPDMH, 'A'},
    {97, 2, &CPY_LAYOUT::LAY_DEC_CAPDMH, 'A'},   {99, 1, &CPY_LAYOUT::LAY_FOR_CAPDMH, 'A'},
    {100, 4, &CPY_LAYOUT::LAY_POS_CAPDIT, 'A'},  {104, 2, &CPY_LAYOUT::LAY_TAM_CAPDIT, 'A'},
    {106, 2, &CPY_LAYOUT::LAY_DEC_CAPDIT, 'A'},  {108, 1, &CPY_LAYOUT::LAY_FOR_CAPDIT, 'A'},
    {109, 4, &CPY_LAYOUT::LAY_POS_CAPMAJ, 'A'},  {113, 2, &CPY_LAYOUT::LAY_TAM_CAPMAJ, 'A'},
    {115, 2, &CPY_LAYOUT::LAY_DEC_CAPMAJ, 'A'},  {117, 1, &CPY_LAYOUT::LAY_FOR_CAPMAJ, 'A'},
    {118, 4, &CPY_LAYOUT::LAY_POS_DATMOV, 'A'},  {122, 2, &CPY_LAYOUT::LAY_TAM_DATMOV, 'A'},
    {124, 2, &CPY_LAYOUT::LAY_FOR_DATMOV, 'A'},  {126, 4, &CPY_LAYOUT::LAY_POS_TITCJ, 'A'},
    {130, 1, &CPY_LAYOUT::LAY_FOR_TITCJ, 'A'},
};
// Record 11 of the new layout: twelve capital columns, then the movement
// date's width and format.
inline constexpr CampoRecebido<GrupoColunaCapital> kColunaCapital[] = {
    {34, 4, &GrupoColunaCapital::ramo, 'A'},    {38, 3, &GrupoColunaCapital::cobertura, 'A'},
    {41, 4, &GrupoColunaCapital::posicao, 'A'}, {45, 4, &GrupoColunaCapital::tamanho, 'A'},
    {49, 2, &GrupoColunaCapital::decimais, 'A'}, {51, 2, &GrupoColunaCapital::formato, 'A'},
};
inline constexpr GruposRecebidos<GrupoColunaCapital, 12> kColunasCapital{kColunaCapital, 19};
inline constexpr CampoRecebido<CPY_LAYOUT> kDataMovimento11Novo[] = {
    {262, 2, &CPY_LAYOUT::LAY_TAM_DATMOV, 'A'},
    {264, 2, &CPY_LAYOUT::LAY_FOR_DATMOV, 'A'},
};

// ---- 12 to 16: the bank slip, filled line by line ----

inline constexpr CampoRecebido<CPY_Boleto> kRegistro12[] = {
    {34, 4, &CPY_Boleto::PRODUTO, 'A'},       {38, 5, &CPY_Boleto::COD_BCO, 'A'},
    {43, 2, &CPY_Boleto::PARCELA, 'A'},       {45, 2, &CPY_Boleto::PARCELA_TOT, 'A'},
    {47, 5, &CPY_Boleto::ACEITE, 'A'},        {52, 10, &CPY_Boleto::CARTEIRA, 'A'},
    {62, 10, &CPY_Boleto::ESPECIE, 'A'},      {72, 4, &CPY_Boleto::MOEDA, 'A'},
    {76, 10, &CPY_Boleto::QTDE_MOEDA, 'A'},   {86, 15, &CPY_Boleto::VAL_MOEDA, 'A'},
    {101, 16, &CPY_Boleto::CEDENTE, 'A'},     {117, 16, &CPY_Boleto::NUMDOCTO, 'A'},
    {133, 16, &CPY_Boleto::REF_CLI, 'A'},     {149, 9, &CPY_Boleto::ENDOSSO, 'A'},
    {158, 10, &CPY_Boleto::DTVCTO, 'A'},      {168, 15, &CPY_Boleto::OBS_VCTO, 'A'},
    {183, 10, &CPY_Boleto::DTEMIS, 'A'},      {193, 10, &CPY_Boleto::DTPROC, 'A'},
    {203, 10, &CPY_Boleto::BAIXA_BCO, 'A'},   {213, 13, &CPY_Boleto::VAL_DOCTO, 'A'},
    {226, 13, &CPY_Boleto::VAL_DESC, 'A'},    {239, 13, &CPY_Boleto::VAL_MULTA, 'A'},
    {252, 13, &CPY_Boleto::VAL_DEDUCAO, 'A'}, {265, 13, &CPY_Boleto::VAL_ACRESC, 'A'},
    {278, 13, &CPY_Boleto::VAL_TOTAL, 'A'},
};
inline constexpr CampoRecebido<CPY_Boleto> kRegistro13[] = {
    {34, 11, &CPY_Boleto::LANCAM_FINANC, 'A'},
    {45, 65, &CPY_Boleto::LOCPGTO1, 'A'},
    {110, 65, &CPY_Boleto::LOCPGTO2, 'A'},
    {175, 56, &CPY_Boleto::CODIGO_BARRA, 'A'},
    {231, 44, &CPY_Boleto::COD_BARRA, 'A'},
};
inline constexpr CampoRecebido<CPY_Boleto> kRegistro14[] = {
    {34, 71, &CPY_Boleto::DESCRICAO_1, 'A'},
    {105, 71, &CPY_Boleto::DESCRICAO_2, 'A'},
    {176, 71, &CPY_Boleto::DESCRICAO_3, 'A'},
};
inline constexpr CampoRecebido<CPY_Boleto> kRegistro15[] = {
    {34, 71, &CPY_Boleto::DESCRICAO_4, 'A'},
    {105, 71, &CPY_Boleto::DESCRICAO_5, 'A'},
    {176, 71, &CPY_Boleto::DESCRICAO_6, 'A'},
};
inline constexpr CampoRecebido<CPY_Boleto> kRegistro16[] = {
    {34, 71, &CPY_Boleto::DESCRICAO_7, 'A'},
    {105, 71, &CPY_Boleto::DESCRICAO_8, 'A'},
    {176, 71, &CPY_Boleto::DESCRICAO_9, 'A'},
};

// clang-format on

}  // namespace kormov
