/*
 * Reads a person's movement rows in the current sub-group and turns the stored values into what
 * the entry window shows. Each read filters by the sub-group code held in the shared context, so a
 * change of sub-group changes every answer. linha and pessoa run the same three-key query: the
 * first feeds the status rules and the second the full load. titular feeds assumeTitular, which
 * writes both the shared titular data and the window's data. Dates pass through dataDoBanco and
 * leave as display text.
 */
#include "kormov/movement/LeituraPessoa.h"

#include "kormov/common/Contexto.h"
#include "kormov/common/escrita/FormataCampoSQL.h"
#include "kormov/common/formatacao/NumerosEDatas.h"

#include <QDate>
#include <QVariant>

namespace kormov {
namespace {

// A date read from the database ("yyyy/mm/dd", with or without a time).
QDate dataDoBanco(const QVariant& valor) {
    // NULL and text that no form parses both end as an invalid date.
    if (valor.isNull()) {
        return {};
    }
    if (valor.typeId() == QMetaType::QDate) {
        return valor.toDate();
    }
    // Only the first ten characters are parsed, so a time after the date is dropped. The three
    // forms are tried in turn, and the first valid one wins.
    const QString texto = valor.toString().left(10);
    for (const QString& forma : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd"),
                                 QStringLiteral("dd/MM/yyyy")}) {
        const QDate d = QDate::fromString(texto, forma);
        if (d.isValid()) {
            return d;
        }
    }
    return {};
}

QString dataTela(const QVariant& valor) {
    return Formata_Data_DMA(dataDoBanco(valor));
}

// Whole stored numbers (CPFs, plans, codes), NULL read as 0.
double numero(const platform::db::Recordset& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).toDouble();
}

QString texto(const platform::db::Recordset& rs, const char* campo) {
    return rs.text(QString::fromLatin1(campo));
}

const QString kLinhaDaPessoa =
    QStringLiteral("SELECT * FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = ?");

}  // namespace

LinhaLida LeituraPessoa::linha(double cpf, int tipo, QString& nome) const {
    const auto rs =
        ctx_.Conexao_Banco.query(kLinhaDaPessoa, {ctx_.Subgrupo_Atual.Codigo, cpf, tipo});
    LinhaLida l;
    // Only presence, movement type and certificate are taken, because decideStatus and
    // perguntaSemCertificado look at nothing else. `nome` is left untouched when there is no row.
    l.encontrada = !rs.empty();
    if (l.encontrada) {
        l.tpmov = static_cast<int>(numero(rs, "MOV_TPMOV"));
        l.certificado = numero(rs, "MOV_CERTIFIC");
        nome = texto(rs, "MOV_NOME").trimmed();
    }
    return l;
}

std::optional<PessoaLida> LeituraPessoa::pessoa(double cpf, int tipo) const {
    const QString& codsbg = ctx_.Subgrupo_Atual.Codigo;
    const auto rs = ctx_.Conexao_Banco.query(kLinhaDaPessoa, {codsbg, cpf, tipo});
    if (rs.empty()) {
        return std::nullopt;
    }
    PessoaLida p;
    p.cpfTitular = numero(rs, "MOV_IDTITCONJ");
    p.certificado = numero(rs, "MOV_CERTIFIC");
    p.cpfNovo = numero(rs, "MOV_CPF_NOVO");
    // This is computed, not stored: the CPF is matched against the sub-group's policy number and
    // this certificate.
    p.cpfAceito = Cpf_Aceito(codsbg, p.certificado, cpf);
    p.nome = texto(rs, "MOV_NOME").trimmed();
    p.numeroDocumento = texto(rs, "MOV_DOCTO_NUM").trimmed();
    p.digitoDocumento = texto(rs, "MOV_DOCTO_DIG").trimmed();
    p.orgao = texto(rs, "MOV_DOCTO_ORGAO").trimmed();
    // The issue date is kept as typed ("dd/mm/yyyy"); "00/00/0000" is none.
    const QString emissao = texto(rs, "MOV_DOCTO_EMISS").trimmed();
    // A text that no known form parses is kept as typed rather than dropped.
    if (emissao != QLatin1String("00/00/0000") && !emissao.isEmpty()) {
        const QDate data = dataDoBanco(emissao);
        p.emissao = data.isValid() ? Formata_Data_DMA(data) : emissao;
    }
    p.nascimento = dataTela(rs.value(QStringLiteral("MOV_DTNASC")));
    p.admissao = dataTela(rs.value(QStringLiteral("MOV_ADMISSAO")));
    // Stored codes count from 1 and list positions from 0, so code 2 becomes position 1. A NULL
    // code reads as 0 and becomes -1, meaning nothing chosen.
    p.sexo = static_cast<int>(numero(rs, "MOV_SEXO")) - 1;
    p.estadoCivil = static_cast<int>(numero(rs, "MOV_ESTCIVIL")) - 1;
    p.beneficiario = static_cast<int>(numero(rs, "MOV_BENEF")) - 1;
    p.matricula = texto(rs, "MOV_MATRICULA");
    p.salario = Format(numero(rs, "MOV_SALARIO"), QStringLiteral("######0.00"));
    p.demissao = dataTela(rs.value(QStringLiteral("MOV_DTMOV")));
    const QDate vigencia = dataDoBanco(rs.value(QStringLiteral("MOV_DTINICVIG")));
    p.vigencia = Formata_Data_DMA(vigencia);
    p.dataVigencia = Format(vigencia, QStringLiteral("yyyy/mm/dd"));
    p.plano = static_cast<qint16>(numero(rs, "MOV_PLANO"));
    p.planoDe = static_cast<qint16>(numero(rs, "MOV_PLANO_DE"));
    p.cargo = texto(rs, "MOV_CARGO");
    p.beneficiarioAnterior = static_cast<quint8>(numero(rs, "MOV_BENEFANT"));
    return p;
}

std::optional<qlonglong> LeituraPessoa::conjuge(double cpf) const {
    const QVariant conjuge = ctx_.Conexao_Banco.scalar(
        QStringLiteral("SELECT MOV_CPF FROM MOVIMENTO WHERE MOV_CODSBG = ? AND MOV_CPF = ? "
                       "AND MOV_TIPO = 2"),
        {ctx_.Subgrupo_Atual.Codigo, cpf});
    // A NULL scalar, as when no row matches, gives nothing; otherwise the stored CPF comes back as
    // a whole number.
    if (conjuge.isNull()) {
        return std::nullopt;
    }
    return conjuge.toLongLong();
}

std::optional<TitularLido> LeituraPessoa::titular(double cpf) const {
    const auto rs = ctx_.Conexao_Banco.query(
        QStringLiteral("SELECT MOV_SEXO, MOV_ESTCIVIL, MOV_CERTIFIC, MOV_CPF_NOVO, MOV_PLANO, "
                       "MOV_TPMOV, MOV_DTINICVIG, MOV_DTMOV FROM MOVIMENTO "
                       "WHERE MOV_CODSBG = ? AND MOV_CPF = ? AND MOV_TIPO = 1"),
        {ctx_.Subgrupo_Atual.Codigo, cpf});
    if (rs.empty()) {
        return std::nullopt;
    }
    TitularLido t;
    // Sex and marital status stay as stored codes, not list positions, because Conjuge_OK compares
    // them with codes 1 and 2.
    t.sexo = static_cast<int>(numero(rs, "MOV_SEXO"));
    t.estadoCivil = static_cast<int>(numero(rs, "MOV_ESTCIVIL"));
    t.certificado = numero(rs, "MOV_CERTIFIC");
    t.cpfNovo = numero(rs, "MOV_CPF_NOVO");
    t.plano = static_cast<qint16>(numero(rs, "MOV_PLANO"));
    t.inclusaoPendente = numero(rs, "MOV_TPMOV") == 1;
    // Only a pending inclusion (type 1) carries its own cover dates. For other types they stay
    // empty, and assumeTitular uses the period start instead.
    if (t.inclusaoPendente) {
        t.vigencia = dataTela(rs.value(QStringLiteral("MOV_DTINICVIG")));
        t.demissao = dataTela(rs.value(QStringLiteral("MOV_DTMOV")));
    }
    return t;
}

void LeituraPessoa::assumeTitular(double cpf, const TitularLido& t,
                                  DadosJanelaDigitacao& janela) const {
    janela.Sexo_Titular = t.sexo;
    janela.Estado_Civil_Titular = t.estadoCivil;
    ctx_.Dados_Titular.CPF = cpf;
    ctx_.Dados_Titular.Certificado = t.certificado;
    ctx_.Dados_Titular.CPF_Novo = t.cpfNovo;
    ctx_.Dados_Titular.Plano = t.plano;
    // In the other branch, Demissao_Titular keeps whatever value it already had.
    if (t.inclusaoPendente) {
        janela.Vigencia_Titular = t.vigencia;
        janela.Demissao_Titular = t.demissao;
    } else {
        janela.Vigencia_Titular = Formata_Data_DMA(ctx_.Subgrupo_Atual.SBG_INICVIG);
    }
}

bool LeituraPessoa::assumeTitular(double cpf, DadosJanelaDigitacao& janela) const {
    const auto t = titular(cpf);
    if (!t) {
        return false;
    }
    assumeTitular(cpf, *t, janela);
    return true;
}

}  // namespace kormov
