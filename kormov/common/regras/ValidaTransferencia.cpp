/*
 * Checks whether insured people may move from a plan of the current sub-group to a plan of a group
 * of the same policy. Valida_Transferencia reads both plans with lePlano and runs its checks in a
 * fixed order, stopping at the first refusal. recusa shows that refusal to the user and returns
 * false. The destination's scale type decides which checks run: Valida_Escala_Cargo_Idade and
 * Valida_Escala_Salario. Both take their people from pessoas: every row of the origin plan for CPF
 * 0, or else one titular. The salary check also leaves the last salary in
 * Valores_Capital.Salario_Calculo.
 */
#include "kormov/common/regras/ValidaTransferencia.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/Mensagens.h"
#include "kormov/common/escrita/FieldValues.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"
#include "kormov/common/validacao/Validadores.h"
#include "platform/errors/Error.h"
#include "platform/ui/MessageBox.h"

#include <QDate>

namespace kormov {
namespace {

// Scale types a transfer accepts on either plan; the plan's value is trimmed before it is looked
// up here.
const QStringList kEscalasConhecidas{
    QStringLiteral("FSMS"), QStringLiteral("FS"),   QStringLiteral("FEMS"), QStringLiteral("CG"),
    QStringLiteral("CGMS"), QStringLiteral("CGFE"), QStringLiteral("MS"),   QStringLiteral("CP"),
    QStringLiteral("PC"),   QStringLiteral("FE")};

// The three plan columns the transfer checks need.
struct Plano {
    QString escala;
    QString cobertura;
    qint16 tpconj = 0;
};

// The sub-group of a group of the current policy.
QString codigoDoGrupo(const Contexto& ctx, qint16 grupo) {
    // The first 9 characters of the current code are the policy, and the group, formatted with
    // "0000", fills the last 4.
    return ctx.Subgrupo_Atual.Codigo.left(9) + Format(grupo, QStringLiteral("0000"));
}

// dados is written only when the row exists; on false it keeps what it held.
bool lePlano(Contexto& ctx, const QString& codsbg, qint16 plano, Plano& dados) {
    const auto rs = ctx.Conexao_Banco.query(
        QStringLiteral("SELECT PLA_TIPO_ESCALA, PLA_TIPO_COBERT, PLA_TPCONJ FROM PLANO "
                       "WHERE PLA_CODSBG = ? AND PLA_PLANO = ?"),
        {codsbg, plano});
    if (rs.empty()) {
        return false;
    }
    dados.escala = textoCampo(rs, QStringLiteral("PLA_TIPO_ESCALA")).trimmed();
    dados.cobertura = textoCampo(rs, QStringLiteral("PLA_TIPO_COBERT")).trimmed();
    dados.tpconj = inteiroCampo(rs, QStringLiteral("PLA_TPCONJ"));
    return true;
}

// Always answers false, so a check can refuse with return recusa(...).
bool recusa(const QString& motivo) {
    platform::ui::msgBox(motivo, platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                         kTituloPrograma);
    return false;
}

// Only these pairs of different coverage types cannot move into each other.
bool coberturasIncompativeis(const QString& origem, const QString& destino) {
    // Equal types always move, including types outside the four below.
    if (origem == destino) {
        return false;
    }
    const auto em = [&](std::initializer_list<const char*> tipos) {
        for (const char* t : tipos) {
            if (destino == QLatin1String(t)) {
                return true;
            }
        }
        return false;
    };
    // AP moves only into AP, while LE, VG and CN move into each other: VG into CN is allowed, VG
    // into AP is refused. An origin type outside these four is never refused here.
    if (origem == QLatin1String("AP")) {
        return true;
    }
    if (origem == QLatin1String("LE")) {
        return !em({"VG", "CN"});
    }
    if (origem == QLatin1String("VG")) {
        return !em({"CN", "LE"});
    }
    if (origem == QLatin1String("CN")) {
        return !em({"VG", "LE"});
    }
    return false;
}

// The stored people a transfer moves: every row of the origin plan, or the one titular.
platform::db::Recordset pessoas(Contexto& ctx, const QString& codsbg, qint16 planoOrigem,
                                double cpf, const QString& colunas) {
    // For CPF 0 every row of the plan comes back, dependants included; otherwise only the titular
    // row with that CPF. colunas goes into the SQL text as given, and the values go as parameters.
    QString sql = QStringLiteral("SELECT ") + colunas +
                  QStringLiteral(" FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_PLANO = ?");
    QVariantList parametros{codsbg, planoOrigem};
    if (cpf != 0) {
        sql += QStringLiteral(" AND MOV_TIPO = 1 AND MOV_CPF = ?");
        parametros << cpf;
    }
    return ctx.Conexao_Banco.query(sql, parametros);
}

QDate dataCampo(const platform::db::Recordset& rs, const QString& campo) {
    // Dates are stored as text in "yyyy/MM/dd"; anything else, blanks included, raises an error
    // rather than giving an invalid date to the age computation.
    const QString t = textoCampo(rs, campo).trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        throw platform::Error(kErroTiposIncompativeis, QStringLiteral("KORMOV"),
                              QStringLiteral("Data inválida em %1: \"%2\"").arg(campo, t));
    }
    return d;
}

}  // namespace

bool Plano_Possui_Dependentes(Contexto& ctx, qint16 plano) {
    // Any row of the current sub-group's plan whose type is not 1 counts; LIMIT 1 stops at the
    // first.
    return !ctx.Conexao_Banco
                .query(QStringLiteral("SELECT MOV_TIPO FROM MOVIMENTO WHERE MOV_CODSBG = ? "
                                      "AND MOV_PLANO = ? AND MOV_TIPO <> 1 LIMIT 1"),
                       {ctx.Subgrupo_Atual.Codigo, plano})
                .empty();
}

bool Valida_Escala_Cargo_Idade(Contexto& ctx, qint16 grupoDestino, qint16 planoDestino,
                               qint16 planoOrigem, quint8 modo, double cpf) {
    // modo 1 and 3 check the job title, 2 and 3 the age. Any other value checks neither, so each
    // person then only needs some scale row of the destination plan.
    const bool porCargo = modo == 1 || modo == 3;
    const bool porIdade = modo == 2 || modo == 3;
    auto rs = pessoas(ctx, ctx.Subgrupo_Atual.Codigo, planoOrigem, cpf,
                      QStringLiteral("MOV_TIPO, MOV_PLANO, MOV_CPF, MOV_CARGO, MOV_DTNASC, "
                                     "MOV_DTINICVIG"));
    // Blank titles are checked for all people before any scale query; the recordset is then
    // rewound for the second pass.
    if (porCargo) {
        // A job title stored as blanks is as missing as an empty one.
        for (; !rs.atEnd(); rs.moveNext()) {
            if (rs.text(QStringLiteral("MOV_CARGO")).trimmed().isEmpty()) {
                return false;
            }
        }
        rs.moveFirst();
    }
    const QString destino = codigoDoGrupo(ctx, grupoDestino);
    // Each person needs at least one matching scale row of the destination plan; an origin plan
    // without people passes.
    for (; !rs.atEnd(); rs.moveNext()) {
        QString sql =
            QStringLiteral("SELECT ESC_CARGO FROM ESCALA WHERE ESC_CODSBG = ? AND ESC_PLANO = ?");
        QVariantList parametros{destino, planoDestino};
        if (porCargo) {
            // Titles compare without surrounding blanks and without case, so "Gerente " matches
            // "GERENTE".
            sql += QStringLiteral(" AND TRIM(ESC_CARGO) = TRIM(?) COLLATE NOCASE");
            parametros << textoCampo(rs, QStringLiteral("MOV_CARGO"));
        }
        if (porIdade) {
            // The age is computed from MOV_DTNASC and MOV_DTINICVIG and must lie within the row's
            // band, both ends included.
            const qint16 idade = Calcula_Idade(ctx, dataCampo(rs, QStringLiteral("MOV_DTNASC")),
                                               dataCampo(rs, QStringLiteral("MOV_DTINICVIG")));
            sql += QStringLiteral(" AND ESC_IDADE_MIN <= ? AND ESC_IDADE_MAX >= ?");
            parametros << idade << idade;
        }
        if (ctx.Conexao_Banco.query(sql + QStringLiteral(" LIMIT 1"), parametros).empty()) {
            return false;
        }
    }
    return true;
}

bool Valida_Escala_Salario(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem,
                           const QString& tipoEscalaDestino, qint16 planoDestino,
                           qint16 grupoDestino, double cpf) {
    auto rs = pessoas(ctx, codigoDoGrupo(ctx, grupoOrigem), planoOrigem, cpf,
                      QStringLiteral("MOV_SALARIO"));
    // Any person with salary 0 causes a refusal, whatever the destination scale type.
    for (; !rs.atEnd(); rs.moveNext()) {
        if (numeroCampo(rs, QStringLiteral("MOV_SALARIO")) == 0) {
            return false;
        }
    }
    // The salary-multiple scales only need a salary.
    if (tipoEscalaDestino != QLatin1String("FS")) {
        return true;
    }
    // An FS destination with nobody to place is refused, unlike the other salary scales, which
    // returned true above.
    if (rs.empty()) {
        return false;
    }
    const QString destino = codigoDoGrupo(ctx, grupoDestino);
    // Each salary must fall inside a band of the destination plan, both ends included;
    // Salario_Calculo is left holding the last salary checked.
    for (rs.moveFirst(); !rs.atEnd(); rs.moveNext()) {
        const double salario = numeroCampo(rs, QStringLiteral("MOV_SALARIO"));
        ctx.Valores_Capital.Salario_Calculo = salario;
        const auto faixa = ctx.Conexao_Banco.query(
            QStringLiteral("SELECT ESC_SALARIO_MIN FROM ESCALA WHERE ESC_CODSBG = ? "
                           "AND ESC_PLANO = ? AND ESC_SALARIO_MIN <= ? AND ESC_SALARIO_MAX >= ? "
                           "LIMIT 1"),
            {destino, planoDestino, salario, salario});
        if (faixa.empty()) {
            return false;
        }
    }
    return true;
}

bool Valida_Transferencia(Contexto& ctx, qint16 grupoOrigem, qint16 planoOrigem,
                          qint16 grupoDestino, qint16 planoDestino, const QString& cpfTexto) {
    // A CPF text that gives 0 makes every check cover all people of the origin plan.
    const double cpf = Formata_Campo_SQL(cpfTexto, QStringLiteral("N")).toDouble();

    Plano origem;
    Plano destino;
    if (!lePlano(ctx, ctx.Subgrupo_Atual.Codigo, planoOrigem, origem)) {
        return recusa(QStringLiteral("Plano de Origem Inválido"));
    }
    if (!lePlano(ctx, codigoDoGrupo(ctx, grupoDestino), planoDestino, destino)) {
        return recusa(QStringLiteral("Plano de Destino Inválido"));
    }
    if (!kEscalasConhecidas.contains(origem.escala)) {
        return recusa(QStringLiteral("Escala de Origem Invalida"));
    }
    if (!kEscalasConhecidas.contains(destino.escala)) {
        return recusa(QStringLiteral("Escala de Destino Invalida"));
    }
    // Only a move out of an optional spouse coverage (2) into any other kind, from a plan that has
    // spouses or dependants, is refused.
    if (origem.tpconj == 2 && destino.tpconj != 2 && Plano_Possui_Dependentes(ctx, planoOrigem)) {
        return recusa(QStringLiteral("Plano de Origem possui Cônjuge/Dependentes"));
    }
    if (coberturasIncompativeis(origem.cobertura, destino.cobertura)) {
        return recusa(
            QStringLiteral("Transferencia não permitida devido tipo de cobertura incompativel"));
    }
    // Accident-only plans carry no scale that could refuse anyone.
    if (origem.cobertura == QLatin1String("AP") || destino.cobertura == QLatin1String("AP")) {
        return true;
    }

    const QString& escala = destino.escala;
    const auto eh = [&](std::initializer_list<const char*> tipos) {
        for (const char* t : tipos) {
            if (escala == QLatin1String(t)) {
                return true;
            }
        }
        return false;
    };
    // A destination scale can trigger more than one check: CGMS runs the title and salary checks,
    // FEMS the age and salary checks, and CP and PC run none.
    if (eh({"CG", "CGMS"}) &&
        !Valida_Escala_Cargo_Idade(ctx, grupoDestino, planoDestino, planoOrigem, 1, cpf)) {
        return recusa(QStringLiteral("Transferencia não permitida devido a cargos incompatíveis"));
    }
    if (eh({"FE", "FEMS"}) &&
        !Valida_Escala_Cargo_Idade(ctx, grupoDestino, planoDestino, planoOrigem, 2, cpf)) {
        return recusa(
            QStringLiteral("Transferencia não permitida devido a faixa etárias incompatíveis"));
    }
    if (eh({"CGFE"}) &&
        !Valida_Escala_Cargo_Idade(ctx, grupoDestino, planoDestino, planoOrigem, 3, cpf)) {
        return recusa(QStringLiteral(
            "Transferencia não permitida devido a cargo e/ou faixa etárias incompatíveis"));
    }
    // Only an FS destination checks salary bands; the other salary scales just need every salary
    // to be non-zero.
    if (eh({"MS", "FEMS", "FSMS", "CGMS", "FS"}) &&
        !Valida_Escala_Salario(ctx, grupoOrigem, planoOrigem, escala, planoDestino, grupoDestino,
                               cpf)) {
        return recusa(
            QStringLiteral("Transferencia não permitida devido a salarios incompatíveis"));
    }
    // Two pairs of differing scale types are refused even after every scale check has passed: CG
    // into FE, and CGFE into MS. A CG plan moving into an FE plan whose ages all fit still fails
    // here.
    if (origem.escala == destino.escala) {
        return true;
    }
    if (escala == QLatin1String("FE") && origem.escala == QLatin1String("CG")) {
        return recusa(QStringLiteral(
            "Transferencia não permitida devido incompatibilidade entre escalas CG e FE"));
    }
    if (escala == QLatin1String("MS") && origem.escala == QLatin1String("CGFE")) {
        return recusa(QStringLiteral(
            "Transferencia não permitida devido incompatibilidade entre escalas CGFE e MS"));
    }
    return true;
}

}  // namespace kormov
