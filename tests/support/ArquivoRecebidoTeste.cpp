/*
 * Builds received invoice files for tests as lines of fixed-width fields. CamposFixos appends
 * fields left to right, padding text with spaces and numbers with leading zeros, and throws when a
 * value is wider than its field. CamposDescritos writes values at the columns given by the kormov
 * record descriptions. ArquivoRecebidoTeste collects lines, each one prefixed by a key made of
 * codsbg, invoice, refatura, record type and sequence. The registroNN methods fill described
 * records, and the camposNN methods return hand-built field text. bytes() passes each line through
 * Criptografa and Windows-1252 and ends it with CRLF; grava writes those bytes to a file and
 * compactado packs them into a zip.
 */
#include "tests/support/ArquivoRecebidoTeste.h"

#include "kormov/common/registros/Criptografa.h"
#include "platform/text/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <stdexcept>

namespace testsupport {

// Values are never cut to fit: "AB" at width 4 becomes "AB  ", but a five-character value at width
// 4 throws std::invalid_argument.
CamposFixos& CamposFixos::texto(const QString& valor, int largura) {
    if (valor.size() > largura) {
        throw std::invalid_argument("campo maior que sua largura: " + valor.toStdString());
    }
    linha_ += valor.leftJustified(largura, QLatin1Char(' '));
    return *this;
}

// Left-pads with zeros to the width, so 930 at width 4 gives "0930"; a number with more digits
// than the width reaches texto at full length and throws.
CamposFixos& CamposFixos::numero(qint64 valor, int largura) {
    return texto(QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')), largura);
}

// Unlike texto, nothing is checked; a width of zero appends nothing.
CamposFixos& CamposFixos::branco(int largura) {
    linha_ += QString(largura, QLatin1Char(' '));
    return *this;
}

// Always throws std::invalid_argument, whose message names a value for a field that the record's
// description lacks.
void CamposDescritos::foraDaDescricao() {
    throw std::invalid_argument("valor de um campo que a descrição do registro não tem");
}

// The value is formatted through CamposFixos first, so the width checks and padding apply here
// too. It then overwrites that span of linha_, and where fields overlap, the later write wins.
void CamposDescritos::escreve(int coluna, int largura, const QString& texto, bool ehNumero,
                              qint64 numero) {
    CamposFixos campo;
    if (ehNumero) {
        campo.numero(numero, largura);
    } else {
        campo.texto(texto, largura);
    }
    // The column is counted from primeiraColuna_. With primeiraColuna_ 1, column 5 at width 3
    // fills offsets 4 to 6, and a line two characters long is first grown to 7 with spaces.
    const qsizetype inicio = coluna - primeiraColuna_;
    if (linha_.size() < inicio + largura) {
        linha_.resize(inicio + largura, QLatin1Char(' '));
    }
    linha_.replace(inicio, largura, campo.linha());
}

ArquivoRecebidoTeste::ArquivoRecebidoTeste(QString codsbg, qint64 fatura, int refatura,
                                           bool layoutNovo)
    : codsbg_(std::move(codsbg)), fatura_(fatura), refatura_(refatura), layoutNovo_(layoutNovo) {}

QString ArquivoRecebidoTeste::chave(const QString& tipo, int sequencia) const {
    using K = kormov::ChaveRecebida;
    // The key starts at column 1 and is built from this file's fixed identity plus the record type
    // and the running sequence.
    CamposDescritos k(1);
    k.poe(kormov::kChaveLinha, {{&K::CODSBG, codsbg_},
                                {&K::NUMFAT, fatura_},
                                {&K::NUMREFAT, refatura_},
                                {&K::TIPO_REGISTRO, tipo},
                                {&K::SEQUENCIA, sequencia}});
    return k.linha();
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::linha(const QString& tipo, const QString& campos) {
    // The sequence is the number of lines already added, so the first line gets 0, and raw lines
    // from linhaCrua also advance it.
    linhas_ << chave(tipo, static_cast<int>(linhas_.size())) + campos;
    return *this;
}

// Kept exactly as given, with no key, yet it still counts toward the sequence of every later keyed
// line.
ArquivoRecebidoTeste& ArquivoRecebidoTeste::linhaCrua(const QString& linha) {
    linhas_ << linha;
    return *this;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro00(const Cabecalho& c) {
    // Only a null version takes the layout default, "V.7.0" for the new layout and "V.6.0" for the
    // old; an empty but non-null QString is written as given.
    const QString versao = c.versao.isNull()
                               ? (layoutNovo_ ? QStringLiteral("V.7.0") : QStringLiteral("V.6.0"))
                               : c.versao;
    using M = kormov::CPY_Mestre;
    using T = kormov::TelefoneRecebido;
    CamposDescritos f;
    f.poe(kormov::kRegistro00, {{&M::SBG_NOME, c.nome},
                                {&M::SBG_ENDER, c.endereco},
                                {&M::SBG_BAIRRO, c.bairro},
                                {&M::SBG_CEP, c.cep},
                                {&M::SBG_CIDADE, c.cidade},
                                {&M::SBG_ESTADO, c.estado},
                                {&M::NOME_ESTIPUL, c.estipulante},
                                {&M::SBG_EMAIL, c.email},
                                {&M::SBG_VERSAO, versao},
                                {&M::SBG_TIPO_GRUPO_FAT, c.tipoGrupoFat}});
    // The phone fields go into the same CamposDescritos, so they land in the same line as the
    // header fields.
    f.poe(kormov::kTelefone00, {{&T::ddd, c.ddd}, {&T::numero, c.telefone}});
    return linha(QStringLiteral("00"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro01(const Parametros& p) {
    using M = kormov::CPY_Mestre;
    CamposDescritos f;
    f.poe(kormov::kRegistro01, {{&M::SBG_CGC, p.cgc},
                                {&M::APOLICE_VG, p.apoliceVg},
                                {&M::APOLICE_AP, p.apoliceAp},
                                {&M::COD_CIA, p.cia},
                                {&M::COD_UNID_EMIS, p.unidade},
                                {&M::COD_RAMO, p.ramo},
                                {&M::CORR_NOME, p.corretor},
                                {&M::CORR_EMAIL, p.emailCorretor},
                                {&M::CORR_SUSEP, p.susep},
                                {&M::ESTR_VENDA, p.estrVenda},
                                {&M::ESTR_APOIO, p.estrApoio},
                                {&M::ACAO_VENDA, p.acaoVenda},
                                {&M::ACAO_APOIO, p.acaoApoio},
                                {&M::TP_LAYOUT, p.tpLayout},
                                {&M::TP_RESPONS, p.tpResp},
                                {&M::DT_LIM_ENV, p.limiteEnvio},
                                {&M::DT_PROCESS, p.processamento},
                                {&M::INICVIG, p.inicio},
                                {&M::TERMVIG, p.termino},
                                {&M::CONTRIB, p.contrib},
                                {&M::NOVO, p.novo},
                                {&M::DPS, p.dps},
                                {&M::MATR, p.matr},
                                {&M::IMPRDPS, p.imprdps},
                                {&M::FLG_MIGR, p.migracao},
                                {&M::DTEMIS_FATURA, p.emissao}});
    return linha(QStringLiteral("01"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro02Novo(int plano, int tipoDep,
                                                           const std::vector<Cobertura>& cob,
                                                           const QString& tipo) {
    using P = kormov::PlanoDependente;
    using G = kormov::GrupoCobertura;
    CamposDescritos f;
    f.poe(kormov::kPlanoDependente, {{&P::plano, plano}, {&P::dependente, tipoDep}});
    // Every group slot of the description is written; slots past cob.size() get an empty value
    // list, and entries past the slot count are ignored.
    for (size_t i = 0; i < kormov::kGruposCobertura.vezes; ++i) {
        if (i < cob.size()) {
            const Cobertura& c = cob[i];
            f.poeGrupo(kormov::kGruposCobertura, i,
                       {{&G::ramo, c.ramo},
                        {&G::cobertura, c.cobertura},
                        {&G::percentual, c.percentual},
                        {&G::principal, c.principal},
                        {&G::obrigatoria, c.obrigatoria},
                        {&G::descricao, c.descricao}});
        } else {
            f.poeGrupo(kormov::kGruposCobertura, i, {});
        }
    }
    return linha(tipo, f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro02Antigo(
    int plano, const std::vector<PercentuaisAntigos>& grupos, const QString& tipo) {
    using C = kormov::CPY_Cobertura;
    CamposDescritos f;
    f.poe(kormov::kPlanoCoberturaAntiga, {{&C::COB_PLANO, plano}});
    const auto& porDependente = kormov::kGruposPercentuaisAntigos;
    for (size_t g = 0; g < grupos.size(); ++g) {
        std::vector<CamposDescritos::Valor<C>> percentuais;
        for (size_t i = 0; i < porDependente.campos.size(); ++i) {
            // at() throws std::out_of_range if the description lists more percentage fields than
            // one PercentuaisAntigos holds.
            percentuais.emplace_back(porDependente.campos[i].campo, grupos[g].at(i));
        }
        // Each group is the same field list shifted by passo columns, so group 2 starts 2 × passo
        // columns after group 0.
        f.poe<C>(porDependente.campos, percentuais, static_cast<int>(g) * porDependente.passo);
    }
    return linha(tipo, f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro03(const Plano& p) {
    using P = kormov::CPY_Plano;
    std::vector<CamposDescritos::Valor<P>> valores{
        {&P::COD_PLANO, p.plano},         {&P::TIPO_ESCALA, p.tipoEscala},
        {&P::TIPO_COBERT, p.tipoCobert},  {&P::TP_CONJUGE, p.tpConjuge},
        {&P::TP_DEPEND, p.tpDepend},      {&P::IDADE_MIN, p.idadeMin},
        {&P::IDADE_MAX, p.idadeMax},      {&P::IDADE_IMPL, p.idadeImpl},
        {&P::PLA_VAL_ASSIST1, p.assist1}, {&P::PLA_VAL_ASSIST2, p.assist2},
        {&P::PLA_COD_SERV1, p.serv1},     {&P::PLA_COD_SERV2, p.serv2}};
    // The new layout adds a single field. The old one adds five maximum capitals and fifteen
    // dependent limits, taken by index from p.capMax and p.limDep, and the description chosen
    // below must be the one for the same layout.
    if (layoutNovo_) {
        valores.emplace_back(&P::PLA_IDC_COB_FILHO, p.cobFilho);
    } else {
        const std::array<QString P::*, 5> maximos{&P::CAPMAX_MA, &P::CAPMAX_IP, &P::CAPMAX_DMH,
                                                  &P::CAPMAX_MAJ, &P::CAPMAX_DIT};
        const std::array<QString P::*, 15> limites{
            &P::DEP_LIM_CAP_MN,   &P::DEP_LIM_CAP_IEA, &P::DEP_LIM_CAP_IPA, &P::DEP_LIM_CAP_IPD,
            &P::DEP_LIM_CAP_PRIT, &P::DEP_LIM_CAP_HO,  &P::DEP_LIM_CAP_X1,  &P::DEP_LIM_CAP_X2,
            &P::DEP_LIM_CAP_X3,   &P::DEP_LIM_CAP_X4,  &P::DEP_LIM_CAP_MA,  &P::DEP_LIM_CAP_IP,
            &P::DEP_LIM_CAP_DMH,  &P::DEP_LIM_CAP_DIT, &P::DEP_LIM_CAP_MAJ};
        for (size_t i = 0; i < maximos.size(); ++i) {
            valores.emplace_back(maximos[i], p.capMax[i]);
        }
        for (size_t i = 0; i < limites.size(); ++i) {
            valores.emplace_back(limites[i], p.limDep[i]);
        }
    }
    CamposDescritos f;
    f.poe<P>(layoutNovo_ ? kormov::CamposRecebidos<P>(kormov::kRegistro03Novo)
                         : kormov::CamposRecebidos<P>(kormov::kRegistro03Antigo),
             valores);
    return linha(QStringLiteral("03"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro04(const Escala& e) {
    using E = kormov::CPY_Escala;
    CamposDescritos f;
    f.poe(kormov::kRegistro04, {{&E::ESC_PLANO, e.plano},
                                {&E::SAL_MIN, e.salarioMin},
                                {&E::IDADE_MIN, e.idadeMin},
                                {&E::CARGO, e.cargo},
                                {&E::SAL_MAX, e.salarioMax},
                                {&E::IDADE_ATE, e.idadeAte},
                                {&E::MULT_SALARIO, e.multSalario},
                                {&E::CAP_MIN, e.capMin},
                                {&E::CAP_MAX, e.capMax}});
    return linha(QStringLiteral("04"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro05Novo(int plano, int tipoDep,
                                                           const std::vector<Limite>& limites) {
    using P = kormov::PlanoDependente;
    using G = kormov::GrupoLimite;
    CamposDescritos f;
    f.poe(kormov::kPlanoDependente, {{&P::plano, plano}, {&P::dependente, tipoDep}});
    for (size_t i = 0; i < kormov::kGruposLimite.vezes; ++i) {
        if (i < limites.size()) {
            const Limite& l = limites[i];
            f.poeGrupo(kormov::kGruposLimite, i,
                       {{&G::ramo, l.ramo},
                        {&G::cobertura, l.cobertura},
                        {&G::minimo, l.minimo},
                        {&G::maximo, l.maximo}});
        } else {
            f.poeGrupo(kormov::kGruposLimite, i, {});
        }
    }
    return linha(QStringLiteral("05"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro06(const Vida& v) {
    using V = kormov::CPY_Vida;
    CamposDescritos f;
    f.poe(kormov::kVidaComum, {{&V::TPMOV, v.tpmov},
                               {&V::CODSEG, v.certificado},
                               {&V::TPCONJ, v.tipo},
                               {&V::IDTITCONJ, v.cpfTitular},
                               {&V::NOMESEG, v.nome},
                               {&V::DTNAS, v.nascimento},
                               {&V::SEXO, v.sexo},
                               {&V::ESTCIVIL, v.estadoCivil},
                               {&V::CPF, v.cpf},
                               {&V::CARGO, v.cargo},
                               {&V::ADMISSAO, v.admissao},
                               {&V::MATRICULA, v.matricula},
                               {&V::NUM_DOC, v.documento},
                               {&V::DIG_DOC, v.digito},
                               {&V::ORGAO_DOC, v.orgao},
                               {&V::EMISS_DOC, v.emissao},
                               {&V::DTINICVIG, v.inicio},
                               {&V::codPlano, v.plano},
                               {&V::SALARIO, v.salario}});
    if (layoutNovo_) {
        using G = kormov::GrupoCapital;
        for (size_t i = 0; i < kormov::kCapitaisVidaNova.vezes; ++i) {
            // Lives with fewer capitals than slots get zero-valued entries with an empty sign for
            // the rest.
            const Capital c = i < v.capitais.size() ? v.capitais[i] : Capital{0, 0, 0, QString()};
            f.poeGrupo(kormov::kCapitaisVidaNova, i,
                       {{&G::ramo, c.ramo},
                        {&G::cobertura, c.cobertura},
                        {&G::capital, c.valor},
                        {&G::sinal, c.sinal}});
        }
    } else {
        using R = kormov::ValorRecebido;
        // The old layout keeps values and signs in two separate group lists, written slot by slot;
        // missing entries become 0 and a single space.
        for (size_t i = 0; i < kormov::kCapitaisVidaAntiga.vezes; ++i) {
            const bool dado = i < v.capitais.size();
            f.poeGrupo(kormov::kCapitaisVidaAntiga, i,
                       {{&R::valor, dado ? v.capitais[i].valor : 0}});
            f.poeGrupo(kormov::kSinaisVidaAntiga, i,
                       {{&R::valor, dado ? v.capitais[i].sinal : QStringLiteral(" ")}});
        }
    }
    // The fields both layouts share go first, then the ones from the description of the layout in
    // use.
    f.poe<V>(layoutNovo_ ? kormov::CamposRecebidos<V>(kormov::kVidaNova)
                         : kormov::CamposRecebidos<V>(kormov::kVidaAntiga),
             {{{&V::PR_AP, v.premioAp},
               {&V::PR_VGA, v.premioVg},
               {&V::PR_TOTAL, v.premioTotal},
               {&V::BENEF, v.beneficiario},
               {&V::QM, v.meses},
               {&V::VAL_ASSIST1, v.assist1},
               {&V::VAL_ASSIST2, v.assist2},
               {&V::COD_SERV1, v.serv1},
               {&V::COD_SERV2, v.serv2},
               {&V::ULT_POS, v.ultimaPosicao},
               {&V::SINAL_VG, v.sinalVg},
               {&V::SINAL_AP, v.sinalAp},
               {&V::SINAL_TOT, v.sinalTotal},
               {&V::SEQ_MOV, v.sequencia},
               {&V::TP_MOV_MULT, v.multiplo}}});
    return linha(QStringLiteral("06"), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro20(int plano, int ramo, int cobertura,
                                                       const QString& susep) {
    using S = kormov::CPY_Susep;
    CamposDescritos f;
    f.poe(kormov::kRegistro20, {{&S::COD_PLANO, plano},
                                {&S::COD_RAMO, ramo},
                                {&S::COD_COB, cobertura},
                                {&S::NUM_SUSEP, susep}});
    return linha(QStringLiteral("20"), f.linha());
}

// A record written by hand, not from a description. The new layout is "01", twelve (4, 3, 9)
// groups of which the last nine are zeros, then three 6-digit, two 8-digit and three 10-digit
// numbers, then six sign characters, 264 characters in all. The old layout gives 222 characters.
QString ArquivoRecebidoTeste::campos07(bool layoutNovo) {
    CamposFixos f;
    if (layoutNovo) {
        f.texto(QStringLiteral("01"), 2);
        f.numero(930, 4).numero(19, 3).numero(150000, 9);
        f.numero(930, 4).numero(27, 3).numero(0, 9);
        f.numero(817, 4).numero(35, 3).numero(75000, 9);
        for (int i = 3; i < 12; ++i) {
            f.numero(0, 4).numero(0, 3).numero(0, 9);
        }
        f.numero(10, 6).numero(8, 6).numero(18, 6);
        f.numero(1250, 8).numero(0, 8).numero(123456, 10).numero(99, 10).numero(123555, 10);
        for (const char* sinal : {" ", " ", " ", "-", " ", "-"}) {
            f.texto(QString::fromLatin1(sinal), 1);
        }
        return f.linha();
    }
    f.texto(QStringLiteral("07"), 2);
    for (const qint64 c : {100000, 0, 0, 0, 0, 5, 7, 7, 7, 7, 20000, 0, 0, 3000, 4000}) {
        f.numero(c, 10);
    }
    f.numero(1, 6).numero(1, 6).numero(2, 6);
    f.numero(0, 8).numero(0, 8).numero(100, 10).numero(200, 10).numero(300, 10);
    f.branco(6);
    return f.linha();
}

QString ArquivoRecebidoTeste::campos08() {
    CamposFixos f;
    for (int g = 1; g <= 3; ++g) {
        for (int i = 1; i <= 8; ++i) {
            // Twenty-four 10-digit values, 1001 to 1008, 2001 to 2008 and 3001 to 3008, followed
            // by three sign characters.
            f.numero(g * 1000 + i, 10);
        }
    }
    f.texto(QStringLiteral("-"), 1).texto(QStringLiteral(" "), 1).texto(QStringLiteral("+"), 1);
    return f.linha();
}

QString ArquivoRecebidoTeste::campos09(bool layoutNovo, qint64 cancelada) {
    CamposFixos f;
    f.texto(QStringLiteral("26/01/2010"), 10)
        .texto(QStringLiteral("10-02-2010"), 10)
        .texto(QStringLiteral("01/02/2010"), 10)
        .texto(QStringLiteral("28/02/2010"), 10);
    f.texto(QStringLiteral("12345678901"), 11).texto(QStringLiteral("FAC-778899"), 15);
    for (int i = 1; i <= 8; ++i) {
        f.numero(i * 100, 10);
    }
    f.texto(QStringLiteral("-"), 1).branco(1).branco(1).branco(10);
    // The only field a caller chooses, nine digits wide, so a value over 999999999 throws.
    f.numero(cancelada, 9);
    for (int i = 1; i < 10; ++i) {
        f.branco(9);
    }
    // Only the new layout has these last eight characters.
    if (layoutNovo) {
        f.numero(150, 7).texto(QStringLiteral("P"), 1);
    }
    return f.linha();
}

QString ArquivoRecebidoTeste::campos19(const QString& assistencia, const QString& servico) {
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    // The first group's codes are written as text with leading spaces, unlike the zero-padded
    // codes of the next two groups.
    f.texto(QStringLiteral(" 930"), 4)
        .texto(QStringLiteral("  19"), 4)
        .numero(12345, 7)
        .numero(0, 7);
    f.texto(QStringLiteral("0930"), 4).texto(QStringLiteral("0027"), 4).numero(500, 7).numero(0, 7);
    f.texto(QStringLiteral("0817"), 4).texto(QStringLiteral("0035"), 4).numero(0, 7).numero(0, 7);
    for (int i = 3; i < 12; ++i) {
        f.numero(0, 4).numero(0, 4).numero(0, 7).numero(0, 7);
    }
    // assistencia and servico are written as texts of widths 5 and 2, so anything longer throws.
    f.numero(12345, 7).numero(10, 7).numero(12355, 7).texto(assistencia, 5).branco(5);
    f.texto(servico, 2).branco(2);
    return f.linha();
}

// Written only by corpoDaFatura, and only for the old layout, before the lives.
QString ArquivoRecebidoTeste::campos05Antigo() {
    CamposFixos f;
    f.numero(1, 4).numero(1, 2).numero(18, 2).numero(65, 2);
    for (const qint64 t : {12345, 0, 0, 0, 0, 777, 1, 1, 1, 1, 200, 0, 0, 300, 400}) {
        f.numero(t, 7);
    }
    f.numero(1, 7).numero(2, 7).numero(3, 7).branco(5).branco(5).branco(2).branco(2);
    return f.linha();
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::registro17(const QString& cobranca,
                                                       const QString& devolucao) {
    using H = kormov::CPY_Historico;
    CamposDescritos f;
    f.poe(kormov::kRegistro17, {{&H::HIST_COBR, cobranca}, {&H::HIST_DEVOL, devolucao}});
    return linha(QStringLiteral("17"), f.linha());
}

const std::vector<ArquivoRecebidoTeste::CampoBoleto>& ArquivoRecebidoTeste::camposBoleto() {
    using B = kormov::CPY_Boleto;
    // Built once. It maps each Boleto member to record 12 or 13, with its width, its column name
    // and its reception field; records 14 to 16 have no entries because their values come from
    // instrucoes.
    static const std::vector<CampoBoleto> campos{
        {12, 4, &Boleto::produto, "BOL_PRODUTO", &B::PRODUTO},
        {12, 5, &Boleto::banco, "BOL_COD_BANCO", &B::COD_BCO},
        {12, 2, &Boleto::parcela, "BOL_PARCELA", &B::PARCELA},
        {12, 2, &Boleto::parcelas, "BOL_PARCELA_TOT", &B::PARCELA_TOT},
        {12, 5, &Boleto::aceite, "BOL_ACEITE", &B::ACEITE},
        {12, 10, &Boleto::carteira, "BOL_CARTEIRA", &B::CARTEIRA},
        {12, 10, &Boleto::especie, "BOL_ESPECIE", &B::ESPECIE},
        {12, 4, &Boleto::moeda, "BOL_MOEDA", &B::MOEDA},
        {12, 10, &Boleto::quantidade, "BOL_QTDE", &B::QTDE_MOEDA},
        {12, 15, &Boleto::valorMoeda, "BOL_VAL_MOEDA", &B::VAL_MOEDA},
        {12, 16, &Boleto::cedente, "BOL_CEDENTE", &B::CEDENTE},
        {12, 16, &Boleto::nossoNumero, "BOL_NUMDOCTO", &B::NUMDOCTO},
        {12, 16, &Boleto::referencia, "BOL_NUMREFCLI", &B::REF_CLI},
        {12, 9, &Boleto::endosso, "BOL_ENDOSSO", &B::ENDOSSO},
        {12, 10, &Boleto::vencimento, "BOL_DTVENCTO", &B::DTVCTO},
        {12, 15, &Boleto::obsVencimento, "BOL_OBS_VENCTO", &B::OBS_VCTO},
        {12, 10, &Boleto::emissao, "BOL_DTEMISS", &B::DTEMIS},
        {12, 10, &Boleto::processamento, "BOL_DTPROC", &B::DTPROC},
        {12, 10, &Boleto::usoBanco, "BOL_BAIXA_BCO", &B::BAIXA_BCO},
        {12, 13, &Boleto::valorDocumento, "BOL_VAL_DOCTO", &B::VAL_DOCTO},
        {12, 13, &Boleto::desconto, "BOL_VAL_DESC", &B::VAL_DESC},
        {12, 13, &Boleto::multa, "BOL_VAL_MULTA", &B::VAL_MULTA},
        {12, 13, &Boleto::deducao, "BOL_VAL_DEDUCAO", &B::VAL_DEDUCAO},
        {12, 13, &Boleto::acrescimo, "BOL_VAL_ACRES", &B::VAL_ACRESC},
        {12, 13, &Boleto::valorCobrado, "BOL_VAL_TOTAL", &B::VAL_TOTAL},
        {13, 11, &Boleto::lancamento, "BOL_LANCAM_FINAN", &B::LANCAM_FINANC},
        {13, 65, &Boleto::local1, "BOL_LOCPGTO_1", &B::LOCPGTO1},
        {13, 65, &Boleto::local2, "BOL_LOCPGTO_2", &B::LOCPGTO2},
        {13, 56, &Boleto::linhaDigitavel, "BOL_BARRAS", &B::CODIGO_BARRA},
        {13, 44, &Boleto::codigoBarras, "BOL_COD_BARRAS", &B::COD_BARRA},
    };
    return campos;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::parteBoleto(int tipo, const Boleto& b) {
    using B = kormov::CPY_Boleto;
    const kormov::CamposRecebidos<B> partes[] = {kormov::kRegistro12, kormov::kRegistro13,
                                                 kormov::kRegistro14, kormov::kRegistro15,
                                                 kormov::kRegistro16};
    // tipo must lie in 12 to 16, since it indexes the five descriptions directly.
    const kormov::CamposRecebidos<B> parte = partes[tipo - 12];
    std::vector<CamposDescritos::Valor<B>> valores;
    if (tipo <= 13) {
        for (const CampoBoleto& c : camposBoleto()) {
            if (c.tipo != tipo) {
                continue;
            }
            // The widths this builder knows stand apart from the reception's.
            for (const auto& lido : parte) {
                // A width that differs from the description throws std::logic_error, naming the
                // column.
                if (lido.campo == c.registro && lido.largura != c.largura) {
                    throw std::logic_error(std::string("largura do boleto diverge: ") + c.coluna);
                }
            }
            valores.emplace_back(c.registro, b.*c.campo);
        }
    } else {
        for (size_t i = 0; i < parte.size(); ++i) {
            // Three instructions per record: tipo 15 with i 0 reads instrucoes[3].
            valores.emplace_back(parte[i].campo,
                                 b.instrucoes[static_cast<size_t>(tipo - 14) * 3 + i]);
        }
    }
    CamposDescritos f;
    f.poe<B>(parte, valores);
    // The record type is tipo written in decimal, such as "12".
    return linha(QStringLiteral("%1").arg(tipo), f.linha());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::boleto(const Boleto& b) {
    for (int tipo = 12; tipo <= 16; ++tipo) {
        parteBoleto(tipo, b);
    }
    return *this;
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::faturaCompleta(const std::vector<Vida>& vidas,
                                                           const Boleto& b) {
    // Takes definicaoMinima's default header and parameters.
    definicaoMinima();
    return corpoDaFatura(vidas, b);
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::corpoDaFatura(const std::vector<Vida>& vidas,
                                                          const Boleto& b) {
    // The order of records is 05 (old layout only), one 06 per life, 07, 08, 09, then 18, which
    // reuses the 02 builders, then 19 (new layout only), the boleto records 12 to 16, and finally
    // 17.
    if (!layoutNovo_) {
        linha(QStringLiteral("05"), campos05Antigo());
    }
    for (const Vida& v : vidas) {
        registro06(v);
    }
    linha(QStringLiteral("07"), campos07(layoutNovo_));
    linha(QStringLiteral("08"), campos08());
    linha(QStringLiteral("09"), campos09(layoutNovo_));
    if (layoutNovo_) {
        registro02Novo(1, 1,
                       {Cobertura{930, 19, 9900, QStringLiteral("S"), QStringLiteral("S"),
                                  QStringLiteral("MN FAT")}},
                       QStringLiteral("18"));
        linha(QStringLiteral("19"), campos19());
    } else {
        PercentuaisAntigos t{};
        t[0] = 5000;
        registro02Antigo(1, {t, t}, QStringLiteral("18"));
    }
    boleto(b);
    // "Ç" is within Windows-1252, so it survives encoding; the return record is left empty.
    return registro17(QStringLiteral("COBRANÇA DE 01/2010 RECEBIDA"), QString());
}

ArquivoRecebidoTeste& ArquivoRecebidoTeste::definicaoMinima(const Cabecalho& c,
                                                            const Parametros& p) {
    // Order: 00, 01, 02, 03, 04, and 05 only for the new layout. The new layout writes 02 twice,
    // for dependent types 1 and 2. In the first, slot 0 is a default Cobertura and slot 1 is
    // filled.
    registro00(c).registro01(p);
    if (layoutNovo_) {
        registro02Novo(1, 1,
                       {Cobertura{}, Cobertura{930, 27, 20000, QStringLiteral("N"),
                                               QStringLiteral("N"), QStringLiteral("IEA")}});
        registro02Novo(1, 2,
                       {Cobertura{930, 19, 5000, QStringLiteral("S"), QStringLiteral("S"),
                                  QStringLiteral("MN")}});
    } else {
        PercentuaisAntigos titular{};
        titular[0] = 10000;
        titular[1] = 20000;
        PercentuaisAntigos conjuge{};
        conjuge[0] = 5000;
        // Old layout: three dependent groups, the third left at its default values.
        registro02Antigo(1, {titular, conjuge, PercentuaisAntigos{}});
    }
    registro03(Plano{});
    registro04(Escala{});
    if (layoutNovo_) {
        registro05Novo(1, 1, {Limite{}});
    }
    return *this;
}

QByteArray ArquivoRecebidoTeste::bytes() const {
    QByteArray saida;
    for (const QString& l : linhas_) {
        // Each line is passed through Criptografa before encoding, and characters outside
        // Windows-1252 become '?'. Every line ends with CRLF, the last one included.
        saida += platform::text::encodeWindows1252(kormov::Criptografa(l));
        saida += "\r\n";
    }
    return saida;
}

QString ArquivoRecebidoTeste::grava(const QString& path) const {
    QFile arquivo(path);
    // Either a failed open or a failed write throws std::runtime_error; on success the path is
    // returned so the caller can use it at once.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(bytes()) < 0) {
        throw std::runtime_error("não foi possível gravar " + path.toStdString());
    }
    return path;
}

QByteArray ArquivoRecebidoTeste::compactado(const QString& prefixo) const {
    // The folder and the archive in it are removed when the function returns, so the archive is
    // read back before that.
    const QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("fatura.zsg"));
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (zip == nullptr) {
        throw std::runtime_error("zip_open: " + std::to_string(erro));
    }
    // The buffer stays alive until the archive is written.
    const QByteArray dados = bytes();
    // The entry is named prefix + codsbg + ".TXT" in Latin-1 bytes, and ZIP_FL_ENC_RAW stores
    // those bytes as they are.
    const QByteArray nome = (prefixo + codsbg_ + QStringLiteral(".TXT")).toLatin1();
    // A last argument of 0 leaves the buffer owned by dados, not by libzip.
    zip_source_t* fonte = zip_source_buffer(zip, dados.constData(), dados.size(), 0);
    if (fonte == nullptr || zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_RAW) < 0) {
        // When adding fails, the archive has not taken the source, so it is freed here before the
        // archive is dropped.
        zip_source_free(fonte);
        zip_discard(zip);
        throw std::runtime_error("zip_file_add");
    }
    // zip_close is what writes the file; when it fails, the archive is still open and is
    // discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close");
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    }
    // Returns the bytes of the whole archive file.
    return arquivo.readAll();
}

}  // namespace testsupport
