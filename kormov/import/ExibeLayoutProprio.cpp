/*
 * Turns a sub-group's own import layout into the rows the import window lists, one per field, each
 * with its start, size, type letter and a description made of its literals or of the mask its
 * format code names. EXIBE_LAYOUT_PROPRIO reads the coverage columns and the layout from the
 * database and hands the layout to linhasLayoutProprio, which builds the rows. The mask functions
 * map a layout's numeric format codes to the mask texts shown in the description column.
 */
#include "kormov/import/ExibeLayoutProprio.h"

#include "kormov/common/registros/LinhasMovimento.h"
#include "platform/errors/Error.h"

namespace kormov {
namespace {

QString numero(qint32 n) {
    return QString::number(n);
}

// Joins "name = 'value'" pairs, placing the n-th separator before the (n+1)-th pair, so the
// separator list needs exactly one entry fewer than the pairs; for example, Titular 'X' and
// Cônjuge 'Y' with "  /  " give "Titular = 'X'  /  Cônjuge = 'Y'".
QString literais(std::initializer_list<std::pair<const char*, const QString*>> pares,
                 std::initializer_list<const char*> separadores) {
    QString texto;
    auto separador = separadores.begin();
    bool primeiro = true;
    for (const auto& [nome, valor] : pares) {
        if (!primeiro) {
            texto += QString::fromUtf8(*separador++);
        }
        primeiro = false;
        texto += QString::fromUtf8(nome) + QStringLiteral(" = '") + *valor + u'\'';
    }
    return texto;
}

}  // namespace

// Codes 1 to 6 name a CPF mask; any other code gives an empty description.
QString mascaraCPF(qint32 codigo) {
    switch (codigo) {
        case 1:
            return QStringLiteral("999.999.999-99");
        case 2:
            return QStringLiteral("99999999999");
        case 3:
            return QStringLiteral("999999999-99");
        case 4:
            return QStringLiteral("ZZZZZZZZZZ9");
        case 5:
            return QStringLiteral("ZZZZZZZZ9-99");
        case 6:
            return QStringLiteral("ZZZ.ZZZ.ZZ9-99");
        default:
            return {};
    }
}

// Codes 1 to 5 name a salary mask; any other code gives an empty description.
QString mascaraSalario(qint32 codigo) {
    switch (codigo) {
        case 1:
            return QStringLiteral("99999999999999");
        case 2:
            return QStringLiteral("99999999999,99");
        case 3:
            return QStringLiteral("ZZZ.ZZZ.ZZ9,99");
        case 4:
            return QStringLiteral("ZZZZZZZZZZ9,99");
        case 5:
            return QStringLiteral("ZZ.ZZZ.ZZZ.ZZ9");
        default:
            return {};
    }
}

// Codes 1 to 10 name a date mask. Any other code shows "Formato inválido", except on the movement
// date's row, which stays blank.
QString mascaraData(qint32 codigo, bool dataMovimento) {
    switch (codigo) {
        case 1:
            return QStringLiteral("DDMMAAAA");
        case 2:
            return QStringLiteral("AAAAMMDD");
        case 3:
            return QStringLiteral("DD/MM/AAAA");
        case 4:
            return QStringLiteral("AAAA/MM/DD");
        case 5:
            return QStringLiteral("DDMMAA");
        case 6:
            return QStringLiteral("AAMMDD");
        case 7:
            return QStringLiteral("DD/MM/AA");
        case 8:
            return QStringLiteral("AA/MM/DD");
        case 9:
            return QStringLiteral("DD-JAN-AAAA");
        case 10:
            return QStringLiteral("DD-JAN-AA");
        default:
            return dataMovimento ? QString() : QStringLiteral("Formato inválido");
    }
}

// Fields whose size is zero are left out, while CPF, name, birth date, sex and marital status are
// always listed, whatever their size.
std::vector<LinhaLayoutProprio> linhasLayoutProprio(const LayoutProprio& l) {
    const QString alfa = QStringLiteral("A");
    const QString branco = QStringLiteral(" ");
    std::vector<LinhaLayoutProprio> linhas;
    // The size arrives as text so that the titular/spouse row can show a blank size; only the
    // position is turned into text here.
    const auto linha = [&](const char* campo, qint32 pos, const QString& tam, const QString& tipo,
                           const QString& descricao) {
        linhas.push_back({QString::fromUtf8(campo), numero(pos), tam, tipo, descricao});
    };

    // Movement type and person type are listed only when the layout gives them a size, and their
    // description shows the literals the file uses for each value.
    if (l.LAY_TAM_TPMOV != 0) {
        linha("Tp.Movimento", l.LAY_POS_TPMOV, numero(l.LAY_TAM_TPMOV), l.LAY_TIP_TPMOV,
              literais({{"Inclusao", &l.LAY_LIT_INCLUSAO},
                        {"Alteracao", &l.LAY_LIT_ALTERACAO},
                        {"Exclusao", &l.LAY_LIT_EXCLUSAO}},
                       {"  /  ", " /  "}));
    }
    if (l.LAY_TAM_TIPSEG != 0) {
        linha("Tipo Segurado", l.LAY_POS_TIPSEG, numero(l.LAY_TAM_TIPSEG), l.LAY_TIP_TIPSEG,
              literais({{"Titular", &l.LAY_LIT_TITULAR}, {"Cônjuge", &l.LAY_LIT_CONJUGE}},
                       {"  /  "}));
    }
    // The CPF is always typed "A" whatever the layout stores, and its description is the mask of
    // its format code.
    linha("CPF", l.LAY_POS_CPF, numero(l.LAY_TAM_CPF), alfa, mascaraCPF(l.LAY_FOR_CPF));
    linha("Nome", l.LAY_POS_NOMSEG, numero(l.LAY_TAM_NOMSEG), alfa, branco);
    linha("Data Nasc", l.LAY_POS_DATNAS, numero(l.LAY_TAM_DATNAS), alfa,
          mascaraData(l.LAY_FOR_DATNAS));
    // Sex and marital status keep the type letter the layout stores, unlike the plain text fields,
    // which are typed "A".
    linha("Sexo", l.LAY_POS_SEXO, numero(l.LAY_TAM_SEXO), l.LAY_TIP_SEXO,
          literais({{"Masculino", &l.LAY_LIT_MASCULINO}, {"Feminino", &l.LAY_LIT_FEMININO}},
                   {"  /  "}));
    linha("Est.Civil", l.LAY_POS_ESTCV, numero(l.LAY_TAM_ESTCV), l.LAY_TIP_ESTCV,
          literais({{"Solteiro", &l.LAY_LIT_SOLTEIRO},
                    {"Casado", &l.LAY_LIT_CASADO},
                    {"Viuvo", &l.LAY_LIT_VIUVO},
                    {"Desquitado", &l.LAY_LIT_DESQUITADO},
                    {"Divorciado", &l.LAY_LIT_DIVORCIADO},
                    {"Outros", &l.LAY_LIT_OUTROS}},
                   {"  /  ", " /  ", "  /  ", " / ", "  / "}));
    if (l.LAY_TAM_MATR != 0) {
        linha("Matricula", l.LAY_POS_MATR, numero(l.LAY_TAM_MATR), alfa, branco);
    }
    // The document's rows stand or fall with its number.
    if (l.LAY_TAM_RG != 0) {
        linha("RG", l.LAY_POS_RG, numero(l.LAY_TAM_RG), alfa, branco);
        linha("Dígito RG", l.LAY_POS_DIGRG, numero(l.LAY_TAM_DIGRG), alfa, branco);
        linha("Orgao Emissor", l.LAY_POS_ORGEMI, numero(l.LAY_TAM_ORGEMI), alfa, branco);
        linha("Data Emissao", l.LAY_POS_DATEMI, numero(l.LAY_TAM_DATEMI), alfa,
              mascaraData(l.LAY_FOR_DATEMI));
    }
    if (l.LAY_TAM_DATADM != 0) {
        linha("Admissão", l.LAY_POS_DATADM, numero(l.LAY_TAM_DATADM), alfa,
              mascaraData(l.LAY_FOR_DATADM));
    }
    if (l.LAY_TAM_PLANO != 0) {
        // Plan format code 1 shows "9999"; any other code shows "ZZZ9".
        linha("Plano", l.LAY_POS_PLANO, numero(l.LAY_TAM_PLANO), QStringLiteral("N"),
              l.LAY_FOR_PLANO == 1 ? QStringLiteral("9999") : QStringLiteral("ZZZ9"));
    }
    if (l.LAY_TAM_CARGO != 0) {
        linha("Cargo", l.LAY_POS_CARGO, numero(l.LAY_TAM_CARGO), alfa, branco);
    }
    if (l.LAY_TAM_SALARIO != 0) {
        linha("Salário", l.LAY_POS_SALARIO, numero(l.LAY_TAM_SALARIO), QStringLiteral("N"),
              mascaraSalario(l.LAY_FOR_SALARIO));
    }
    if (l.LAY_TAM_DTMOV != 0) {
        linha("Data Movimento", l.LAY_POS_DTMOV, numero(l.LAY_TAM_DTMOV), alfa,
              mascaraData(l.LAY_FOR_DTMOV, true));
    }
    // The titular/spouse identifier is listed when it has a position, not a size, and its size
    // column stays blank.
    if (l.LAY_POS_TITCJ != 0) {
        linha("Ident.Tit/CJ", l.LAY_POS_TITCJ, branco, alfa, branco);
    }
    return linhas;
}

std::vector<LinhaLayoutProprio> EXIBE_LAYOUT_PROPRIO(platform::db::Connection& banco,
                                                     const QString& codsbg) {
    // The coverage columns are checked before the layout is read: more than kSlotsCoberturaLinha
    // columns throws before any row is built.
    const auto colunas = leColunasCobertura(banco, codsbg);
    if (colunas.size() > static_cast<size_t>(kSlotsCoberturaLinha)) {
        throw platform::Error(platform::erroPrograma, QStringLiteral("Exibe Layout Próprio"),
                              textoColunasCoberturaDemais(static_cast<qsizetype>(colunas.size())));
    }
    const auto layout = leLayoutProprio(banco, codsbg);
    // A sub-group with no stored layout gives an empty list rather than an error.
    return layout ? linhasLayoutProprio(*layout) : std::vector<LinhaLayoutProprio>{};
}

}  // namespace kormov
