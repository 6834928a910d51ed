/*
 * Defines one X-macro per record class, each taking a callback X and a class tag C and expanding
 * to X(C, field) once per field, so one list feeds every place that needs that class's fields.
 * KORMOV_CAMPOS_CPY_Chave expands to nothing, so its class carries only the Key text. A field
 * added, removed or moved in a list reaches every expansion of that list at once, with no other
 * place to keep in step.
 */
#pragma once

// The one table of the received-file record classes: for each class, its own
// text fields in their declared order (the key text `Key` comes first in every
// class and is not listed). RegistrosRecebidos.h builds the classes from it.
// Field names are the columns the insurer's layout and the writers use.

// clang-format off
#define KORMOV_CAMPOS_CPY_Chave(X, C)

// Mestre's fields. Every line of a macro but its last ends in a backslash; dropping one ends the
// macro there and leaves the remaining X(C, ...) calls as stray text at file scope, which the
// compiler rejects.
#define KORMOV_CAMPOS_CPY_Mestre(X, C)                                                             \
    X(C, SBG_NOME)                                                                                 \
    X(C, SBG_ENDER) X(C, SBG_BAIRRO) X(C, SBG_CEP) X(C, SBG_CIDADE) X(C, SBG_ESTADO)               \
        X(C, SBG_TELEFONE) X(C, NOME_ESTIPUL) X(C, SBG_EMAIL) X(C, SBG_VERSAO)                     \
            X(C, SBG_TIPO_GRUPO_FAT) X(C, SBG_CGC) X(C, APOLICE_VG) X(C, APOLICE_AP) X(C, COD_CIA) \
                X(C, COD_UNID_EMIS) X(C, COD_RAMO) X(C, CORR_NOME) X(C, CORR_EMAIL)                \
                    X(C, CORR_SUSEP) X(C, ESTR_VENDA) X(C, ESTR_APOIO) X(C, ACAO_VENDA)            \
                        X(C, ACAO_APOIO) X(C, TP_LAYOUT) X(C, TP_RESPONS) X(C, DT_LIM_ENV)         \
                            X(C, DT_PROCESS) X(C, INICVIG) X(C, TERMVIG) X(C, CONTRIB) X(C, NOVO)  \
                                X(C, DPS) X(C, MATR) X(C, IMPRDPS) X(C, FLG_MIGR)                  \
                                    X(C, DTEMIS_FATURA)

// Cobertura: COB_PLANO first, then the PERC_COB_ fields, whose suffixes run MN, IEA, IPA, IPD,
// PRIT, HO, X1 to X4, MA, IP, DMH, DIT, MAJ, the same order as the TX_COB_ fields of Taxas. Each
// list is expanded on its own, so changing one suffix list does not change the other.
#define KORMOV_CAMPOS_CPY_Cobertura(X, C)                                                          \
    X(C, COB_PLANO)                                                                                \
    X(C, PERC_COB_MN) X(C, PERC_COB_IEA) X(C, PERC_COB_IPA) X(C, PERC_COB_IPD) X(C, PERC_COB_PRIT) \
        X(C, PERC_COB_HO) X(C, PERC_COB_X1) X(C, PERC_COB_X2) X(C, PERC_COB_X3) X(C, PERC_COB_X4)  \
            X(C, PERC_COB_MA) X(C, PERC_COB_IP) X(C, PERC_COB_DMH) X(C, PERC_COB_DIT)              \
                X(C, PERC_COB_MAJ)

// Plano: its CAPMAX_ and DEP_LIM_CAP_ suffixes end MAJ then DIT, the reverse of Cobertura and
// Taxas, so anything that pairs these fields across classes must go by name, not by position.
#define KORMOV_CAMPOS_CPY_Plano(X, C)                                                             \
    X(C, COD_PLANO)                                                                               \
    X(C, TIPO_ESCALA) X(C, TIPO_COBERT) X(C, TP_CONJUGE) X(C, TP_DEPEND) X(C, CAPMAX_MA)          \
        X(C, CAPMAX_IP) X(C, CAPMAX_DMH) X(C, CAPMAX_MAJ) X(C, CAPMAX_DIT) X(C, DEP_LIM_CAP_MN)   \
            X(C, DEP_LIM_CAP_IEA) X(C, DEP_LIM_CAP_IPA) X(C, DEP_LIM_CAP_IPD)                     \
                X(C, DEP_LIM_CAP_PRIT) X(C, DEP_LIM_CAP_HO) X(C, DEP_LIM_CAP_X1)                  \
                    X(C, DEP_LIM_CAP_X2) X(C, DEP_LIM_CAP_X3) X(C, DEP_LIM_CAP_X4)                \
                        X(C, DEP_LIM_CAP_MA) X(C, DEP_LIM_CAP_IP) X(C, DEP_LIM_CAP_DMH)           \
                            X(C, DEP_LIM_CAP_MAJ) X(C, DEP_LIM_CAP_DIT) X(C, IDADE_MIN)           \
                                X(C, IDADE_MAX) X(C, IDADE_IMPL) X(C, PLA_VAL_ASSIST1)            \
                                    X(C, PLA_VAL_ASSIST2) X(C, PLA_COD_SERV1) X(C, PLA_COD_SERV2) \
                                        X(C, PLA_IDC_COB_FILHO)

// Escala: IDADE_MIN also appears in Plano and CARGO in Vida; every expansion passes its own C
// along with each name, so X receives the class to tell such names apart.
#define KORMOV_CAMPOS_CPY_Escala(X, C)                                                         \
    X(C, ESC_PLANO)                                                                            \
    X(C, SAL_MIN) X(C, IDADE_MIN) X(C, CARGO) X(C, SAL_MAX) X(C, IDADE_ATE) X(C, MULT_SALARIO) \
        X(C, CAP_MIN) X(C, CAP_MAX)

// Taxas: after the PLANO_COBERT lead field come TIPO_DEPEND and the IDADE_DE and IDADE_ATE pair,
// then the TX_COB_ fields; IDADE_ATE also appears in Escala.
#define KORMOV_CAMPOS_CPY_Taxas(X, C)                                                              \
    X(C, PLANO_COBERT)                                                                             \
    X(C, TIPO_DEPEND) X(C, IDADE_DE) X(C, IDADE_ATE) X(C, TX_COB_MN) X(C, TX_COB_IEA)              \
        X(C, TX_COB_IPA) X(C, TX_COB_IPD) X(C, TX_COB_PRIT) X(C, TX_COB_HO) X(C, TX_COB_X1)        \
            X(C, TX_COB_X2) X(C, TX_COB_X3) X(C, TX_COB_X4) X(C, TX_COB_MA) X(C, TX_COB_IP)        \
                X(C, TX_COB_DMH) X(C, TX_COB_DIT) X(C, TX_COB_MAJ) X(C, TX_MED_VG) X(C, TX_MED_AP) \
                    X(C, TX_MED_TOT) X(C, TX_VAL_ASSIST1) X(C, TX_VAL_ASSIST2) X(C, TX_COD_SERV1)  \
                        X(C, TX_COD_SERV2)

// Vida: names are used verbatim and case matters, so codPlano here is a different token from
// COD_PLANO in Plano and Susep; renaming either changes only the name X receives for that list.
#define KORMOV_CAMPOS_CPY_Vida(X, C)                                                               \
    X(C, TPMOV)                                                                                    \
    X(C, CODSEG) X(C, TPCONJ) X(C, IDTITCONJ) X(C, NOMESEG) X(C, DTNAS) X(C, SEXO) X(C, ESTCIVIL)  \
        X(C, CPF) X(C, CARGO) X(C, ADMISSAO) X(C, MATRICULA) X(C, NUM_DOC) X(C, DIG_DOC)           \
            X(C, ORGAO_DOC) X(C, EMISS_DOC) X(C, DTINICVIG) X(C, codPlano) X(C, SALARIO)           \
                X(C, PR_AP) X(C, PR_VGA) X(C, PR_TOTAL) X(C, BENEF) X(C, QM) X(C, VAL_ASSIST1)     \
                    X(C, VAL_ASSIST2) X(C, COD_SERV1) X(C, COD_SERV2) X(C, ULT_POS) X(C, SINAL_VG) \
                        X(C, SINAL_AP) X(C, SINAL_TOT) X(C, SEQ_MOV) X(C, TP_MOV_MULT)

// Totalizador: TIPO_MOVIMENTO leads, followed by the TOT_QTDE_, TOT_PR_ and TOT_SINAL_ groups in
// that order.
#define KORMOV_CAMPOS_CPY_Totalizador(X, C)                                                      \
    X(C, TIPO_MOVIMENTO)                                                                         \
    X(C, TOT_QTDE_VG) X(C, TOT_QTDE_AP) X(C, TOT_QTDE_TOT) X(C, TOT_PR_A24HS) X(C, TOT_PR_AFUN)  \
        X(C, TOT_PR_VG) X(C, TOT_PR_AP) X(C, TOT_PR_TOTAL) X(C, TOT_SINAL_Q_VG)                  \
            X(C, TOT_SINAL_Q_AP) X(C, TOT_SINAL_Q_TOT) X(C, TOT_SINAL_V_VG) X(C, TOT_SINAL_V_AP) \
                X(C, TOT_SINAL_V_TOT)

// Resumo: the RES_SINAL_ fields come last, as the FAT_SINAL_ fields come after the totals in
// Faturas.
#define KORMOV_CAMPOS_CPY_Resumo(X, C)                                                      \
    X(C, ACERTO_COBR)                                                                       \
    X(C, ACERTO_DEVOL) X(C, PREMIO_LIQ) X(C, VALOR_IOF) X(C, PREMIO_BRUTO) X(C, PRO_LABORE) \
        X(C, RET_IMPOSTO) X(C, TOTAL_PAGAR) X(C, RES_SINAL_PR_LIQ) X(C, RES_SINAL_PR_BR)    \
            X(C, RES_SINAL_PR_TOT)

// Faturas: DT_EMISSAO leads, the TOT_ amounts follow the dates and LANC_FINANC and NUMERO_FAC, and
// the FAT_ fields close the list.
#define KORMOV_CAMPOS_CPY_Faturas(X, C)                                                       \
    X(C, DT_EMISSAO)                                                                          \
    X(C, DT_VENCTO) X(C, DT_INICVIG) X(C, DT_TERMVIG) X(C, LANC_FINANC) X(C, NUMERO_FAC)      \
        X(C, TOT_ACERTO_COBR) X(C, TOT_ACERTO_DEVOL) X(C, TOT_PREMIO_LIQ) X(C, TOT_VALOR_IOF) \
            X(C, TOT_PREMIO_BRUTO) X(C, TOT_PRO_LABORE) X(C, TOT_RET_IMPOSTO)                 \
                X(C, TOT_VALOR_PAGAR) X(C, FAT_SINAL_PR_LIQ) X(C, FAT_SINAL_PR_BR)            \
                    X(C, FAT_SINAL_PR_TOT) X(C, FAT_VALOR_SIAPE) X(C, FAT_STATUS_CANC)        \
                        X(C, FAT_TP_CONTRIB) X(C, FAT_CONTRIBUICAO)

// LAYOUT is grouped by hand, one stem per line or per line with its indented continuation, and
// unlike the other lists it has no lead field on a line of its own. Groups differ in which of the
// POS, TAM, TIP, FOR, DEC and LIT names they carry: DIG_RG has only a POS field, TITCJ has POS and
// FOR but no TAM, and LAY_LIT_FILHOS stands alone at the end.
#define KORMOV_CAMPOS_CPY_LAYOUT(X, C) \
    X(C, LAY_POS_TPMOV) X(C, LAY_TAM_TPMOV) X(C, LAY_TIP_TPMOV) X(C, LAY_LIT_INCLUSAO) \
        X(C, LAY_LIT_ALTERACAO) X(C, LAY_LIT_EXCLUSAO) \
    X(C, LAY_POS_TIPSEG) X(C, LAY_TAM_TIPSEG) X(C, LAY_TIP_TIPSEG) X(C, LAY_LIT_TITULAR) \
        X(C, LAY_LIT_CONJUGE) \
    X(C, LAY_POS_CPF) X(C, LAY_TAM_CPF) X(C, LAY_FOR_CPF) \
    X(C, LAY_POS_NOMSEG) X(C, LAY_TAM_NOMSEG) \
    X(C, LAY_POS_DATNAS) X(C, LAY_TAM_DATNAS) X(C, LAY_FOR_DATNAS) \
    X(C, LAY_POS_SEXO) X(C, LAY_TAM_SEXO) X(C, LAY_TIP_SEXO) X(C, LAY_LIT_MASCULINO) \
        X(C, LAY_LIT_FEMININO) \
    X(C, LAY_POS_ESTCV) X(C, LAY_TAM_ESTCV) X(C, LAY_TIP_ESTCV) X(C, LAY_LIT_SOLTEIRO) \
        X(C, LAY_LIT_CASADO) X(C, LAY_LIT_VIUVO) X(C, LAY_LIT_DESQUITADO) \
        X(C, LAY_LIT_DIVORCIADO) X(C, LAY_LIT_OUTROS) \
    X(C, LAY_POS_MATR) X(C, LAY_TAM_MATR) \
    X(C, LAY_POS_RG) X(C, LAY_TAM_RG) \
    X(C, LAY_POS_DIG_RG) \
    X(C, LAY_POS_ORGEMI) X(C, LAY_TAM_ORGEMI) \
    X(C, LAY_POS_DATEMI) X(C, LAY_TAM_DATEMI) X(C, LAY_FOR_DATEMI) \
    X(C, LAY_POS_PLANO) X(C, LAY_TAM_PLANO) X(C, LAY_FOR_PLANO) \
    X(C, LAY_POS_CARGO) X(C, LAY_TAM_CARGO) \
    X(C, LAY_POS_DATADM) X(C, LAY_TAM_DATADM) X(C, LAY_FOR_DATADM) \
    X(C, LAY_POS_SALARIO) X(C, LAY_TAM_SALARIO) X(C, LAY_DEC_SALARIO) X(C, LAY_FOR_SALARIO) \
    X(C, LAY_POS_CAPMN) X(C, LAY_TAM_CAPMN) X(C, LAY_DEC_CAPMN) X(C, LAY_FOR_CAPMN) \
    X(C, LAY_POS_CAPMA) X(C, LAY_TAM_CAPMA) X(C, LAY_DEC_CAPMA) X(C, LAY_FOR_CAPMA) \
    X(C, LAY_POS_CAPIP) X(C, LAY_TAM_CAPIP) X(C, LAY_DEC_CAPIP) X(C, LAY_FOR_CAPIP) \
    X(C, LAY_POS_CAPDMH) X(C, LAY_TAM_CAPDMH) X(C, LAY_DEC_CAPDMH) X(C, LAY_FOR_CAPDMH) \
    X(C, LAY_POS_CAPDIT) X(C, LAY_TAM_CAPDIT) X(C, LAY_DEC_CAPDIT) X(C, LAY_FOR_CAPDIT) \
    X(C, LAY_POS_CAPMAJ) X(C, LAY_TAM_CAPMAJ) X(C, LAY_DEC_CAPMAJ) X(C, LAY_FOR_CAPMAJ) \
    X(C, LAY_POS_DATMOV) X(C, LAY_TAM_DATMOV) X(C, LAY_FOR_DATMOV) \
    X(C, LAY_POS_TITCJ) X(C, LAY_FOR_TITCJ) \
    X(C, LAY_LIT_FILHOS)

// Boleto: CODIGO_BARRA and COD_BARRA are two separate fields; DESCRICAO_1 to DESCRICAO_9 follow in
// numeric order.
#define KORMOV_CAMPOS_CPY_Boleto(X, C)                                                            \
    X(C, PRODUTO)                                                                                 \
    X(C, COD_BCO) X(C, PARCELA) X(C, PARCELA_TOT) X(C, ACEITE) X(C, CARTEIRA) X(C, ESPECIE)       \
        X(C, MOEDA) X(C, QTDE_MOEDA) X(C, VAL_MOEDA) X(C, CEDENTE) X(C, NUMDOCTO) X(C, REF_CLI)   \
            X(C, ENDOSSO) X(C, DTVCTO) X(C, OBS_VCTO) X(C, DTEMIS) X(C, DTPROC) X(C, BAIXA_BCO)   \
                X(C, VAL_DOCTO) X(C, VAL_DESC) X(C, VAL_MULTA) X(C, VAL_DEDUCAO) X(C, VAL_ACRESC) \
                    X(C, VAL_TOTAL) X(C, LANCAM_FINANC) X(C, LOCPGTO1) X(C, LOCPGTO2)             \
                        X(C, CODIGO_BARRA) X(C, COD_BARRA) X(C, DESCRICAO_1) X(C, DESCRICAO_2)    \
                            X(C, DESCRICAO_3) X(C, DESCRICAO_4) X(C, DESCRICAO_5)                 \
                                X(C, DESCRICAO_6) X(C, DESCRICAO_7) X(C, DESCRICAO_8)             \
                                    X(C, DESCRICAO_9)

// Historico has only two fields and no lead line, yet still takes both macro arguments, since X is
// always called with C.
#define KORMOV_CAMPOS_CPY_Historico(X, C) X(C, HIST_COBR) X(C, HIST_DEVOL)

// Susep: COD_PLANO repeats a name from Plano and COD_RAMO one from Mestre.
#define KORMOV_CAMPOS_CPY_Susep(X, C) X(C, COD_PLANO) X(C, COD_RAMO) X(C, COD_COB) X(C, NUM_SUSEP)

// ArqTxtEnv: Ramo_Cob_Cap_Txt is the one mixed-case name among the _TXT fields and is used exactly
// as written.
#define KORMOV_CAMPOS_CPY_ArqTxtEnv(X, C)                                                  \
    X(C, CPF_TXT)                                                                          \
    X(C, NOME_TXT) X(C, DTNASC_TXT) X(C, SEXO_TXT) X(C, ESTCIVIL_TXT) X(C, MATRICULA_TXT)  \
        X(C, NUMDOC_TXT) X(C, DIG_DOC_TXT) X(C, ORGAO_TXT) X(C, EMISS_TXT) X(C, PLANO_TXT) \
            X(C, CARGO_TXT) X(C, ADMISSAO_TXT) X(C, SALARIO_TXT) X(C, Ramo_Cob_Cap_Txt)    \
                X(C, DTMOV_TXT) X(C, CPF_TIT_TXT) X(C, NUM_ITEM_TXT) X(C, BENEF_TXT)       \
                    X(C, GRUPO_DE_TXT) X(C, PLANO_DE_TXT) X(C, NUM_ITEM_PRINC_TXT)         \
                        X(C, CPF_NOVO_TXT)
// clang-format on
